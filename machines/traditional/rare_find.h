#pragma once
// DERI RIDI (screen id 12): one payline, 1 to 3 coins, no wild; the reference three-reel machine.
#include <array>

#include "machines/traditional/three_reel_machine.h"

class RareFindScreen : public ThreeReelMachine {
public:
    static constexpr int kScreenId = 12;

    // Symbol per stop; 1 is the blank, 2-4 the bars, 6 pays anywhere on the line.
    static constexpr std::array kReelStrip{1, 5, 1, 7, 1, 3, 1, 2, 1, 6, 1, 5, 1, 4, 1,
                                           8, 1, 8, 1, 3, 1, 4, 1, 7, 1, 6, 1, 2, 1};
    // One table for all three reels: the stops in ascending order, each as often as it is drawn.
    static constexpr std::array<int, 64> kStopWeights{
        0,  1,  1,  2,  2,  3,  4,  4,  5,  5,  5,  5,  6,  6,  7,  7,  7,  7,  7,  7,  7,  8,
        9,  9,  10, 11, 11, 12, 13, 13, 13, 13, 14, 14, 15, 16, 16, 17, 18, 19, 19, 19, 19, 19,
        20, 21, 21, 21, 22, 22, 23, 23, 24, 25, 25, 26, 26, 27, 27, 27, 27, 27, 27, 28};

    // What the placeholder art writes on each symbol (index = symbol id; 1 is the blank).
    static constexpr std::array<const char*, 9> kSymbolNames{"",    "",     "BAR", "2BAR", "3BAR",
                                                             "GEM", "FIND", "7",   "RARE"};
    // The paytable page, top to bottom: each row's line is paid as the paytable pays it.
    static constexpr three_reel::PageRow kPageRows[] = {
        {nullptr, {8, 8, 8}},      {nullptr, {7, 7, 7}},      {nullptr, {5, 5, 5}}, {nullptr, {4, 4, 4}},
        {nullptr, {3, 3, 3}},      {nullptr, {2, 2, 2}},      {nullptr, {6, 6, 6}}, {"ANY 3 BARS", {2, 2, 3}},
        {"ANY 2 FIND", {6, 6, 1}}, {"ANY 1 FIND", {6, 1, 1}},
    };

    static int evaluateLine(const three_reel::Symbols& symbols, int coins);
    static const three_reel::MachineRules& rules();

    RareFindScreen();
};
