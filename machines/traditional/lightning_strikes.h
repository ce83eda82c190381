#pragma once
// VIVURUZUD EDIVORI (screen id 6): the lightning layer; 6 pays with one, two or three on the line, a 7
// doubles a pay, two multiply it by four, three pay the top award.
#include <array>

#include "machines/traditional/lightning_machine.h"

class LightningStrikesScreen : public LightningMachine {
public:
    static constexpr int kScreenId = 6;

    // Symbol per stop; 1 is the blank, 2-4 the bars, 7 wild on stops 9 and 21.
    static constexpr std::array<int, kStops> kReelStrip{1, 3, 1, 2, 1, 6, 1, 5, 1, 7, 1, 4, 1,
                                                        6, 1, 4, 1, 5, 1, 2, 1, 7, 1, 3, 1};
    // Draws per stop out of 100: the outer reels never stop on 8 or 22, the middle one never on 10 or 20.
    static constexpr std::array<int, 100> kOuterStopWeights = three_reel::weightTable<100>(
        std::array<int, kStops>{7, 6, 5, 8, 5, 1, 5, 4, 0, 1, 1, 6, 5, 0, 6, 5, 6, 3, 6, 8, 1, 1, 0, 6, 4});
    static constexpr std::array<int, 100> kMiddleStopWeights = three_reel::weightTable<100>(
        std::array<int, kStops>{7, 6, 5, 8, 5, 1, 5, 4, 1, 1, 0, 6, 5, 0, 6, 5, 6, 3, 6, 8, 0, 1, 1, 6, 4});

    // What the placeholder art writes on each symbol (index = symbol id; 1 is the blank).
    static constexpr std::array<const char*, 8> kSymbolNames{"",     "",     "BAR",   "2BAR",
                                                             "3BAR", "BOLT", "CLOUD", "7"};
    // The paytable page, top to bottom: each row's line is paid as the paytable pays it.
    static constexpr three_reel::PageRow kPageRows[] = {
        {nullptr, {7, 7, 7}},
        {"ANY 3 WILD", {}, {10, 8, 10}},
        {nullptr, {5, 5, 5}},
        {nullptr, {4, 4, 4}},
        {nullptr, {3, 3, 3}},
        {nullptr, {2, 2, 2}},
        {nullptr, {6, 6, 6}},
        {"ANY 3 BARS", {2, 2, 3}},
        {"ANY 2 CLOUD", {6, 6, 1}},
        {"ANY 1 CLOUD", {6, 1, 1}},
        {"7 WILD: ONE PAYS 2 TIMES, TWO PAY 4 TIMES"},
        {"A STRUCK REEL IS WILD"},
    };

    static std::string cellLabel(int /*reel*/, int stop) { return stopLabel(kReelStrip, kSymbolNames, stop); }
    static int spinPay(const three_reel::Spin& spin);
    static const three_reel::MachineRules& rules();

    LightningStrikesScreen();
};
