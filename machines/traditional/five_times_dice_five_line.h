#pragma once
// 5 DIDER EDOZ 5 ORIZ (screen id 1): the five-line layer, one coin per line. Each line is paid by its
// own combination; a wild (8) on a line multiplies its pay by 5, two by 25, three pay 8,000.
#include <array>

#include "machines/traditional/five_line_machine.h"

class FiveTimesDiceFiveLineScreen : public FiveLineMachine {
public:
    static constexpr int kScreenId = 1;
    static constexpr int kWild = 8;
    static constexpr const char* kLineIndicatorFile = "..\\gfx\\5X5Line\\5LReelPlateHighlight.psd";

    // Symbol per stop; 1 is the blank, 2, 3, 4 and 7 a group, 6 and 7 a pair, 8 the wild.
    static constexpr std::array kReelStrip{1, 4, 1, 8, 1, 2, 1, 6, 1, 7, 1, 3, 1, 5, 1,
                                           2, 1, 6, 1, 8, 1, 3, 1, 5, 1, 4, 1, 7, 1};
    // One table for the three reels; stops 18-20 and 28 never come up, so the wild of stop 19 never shows.
    static constexpr std::array<int, 64> kStopWeights =
        three_reel::weightTable<64>(std::array<int, kReelStrip.size()>{
            3, 2, 1, 1, 1, 5, 3, 2, 3, 1, 3, 4, 3, 1, 5, 5, 5, 2, 0, 0, 0, 3, 2, 1, 4, 2, 1, 1, 0});

    // What the placeholder art writes on each symbol (index = symbol id; 1 is the blank).
    static constexpr std::array<const char*, 9> kSymbolNames{"",       "",      "BAR",    "2BAR", "3BAR",
                                                             "CHERRY", "RED 7", "BLUE 7", "5X"};
    // The paytable page, top to bottom: each row's line is paid as the paytable pays it.
    static constexpr three_reel::PageRow kPageRows[] = {
        {nullptr, {8, 8, 8}},
        {nullptr, {6, 6, 6}},
        {nullptr, {7, 7, 7}},
        {"ANY RED 7 AND BLUE 7", {6, 7, 6}},
        {"ANY 2 5X", {8, 8, 1}},
        {nullptr, {4, 4, 4}},
        {nullptr, {3, 3, 3}},
        {nullptr, {2, 2, 2}},
        {nullptr, {5, 5, 5}},
        {"ANY BARS AND BLUE 7", {2, 3, 7}},
        {"ANY 2 CHERRY", {5, 5, 1}},
        {"ANY 1 CHERRY", {5, 1, 1}},
        {"5X WILD: ONE PAYS 5 TIMES, TWO PAY 25 TIMES"},
        {"BLUE 7 STANDS FOR ANY BAR"},
        {"ONE COIN PER LINE, UP TO FIVE LINES"},
    };

    // The pay of one line's three symbols.
    static int linePay(const three_reel::Symbols& line);
    static const three_reel::MachineRules& rules();

    FiveTimesDiceFiveLineScreen();
};
