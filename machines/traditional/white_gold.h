#pragma once
// RIDEV EVIR (screen id 15): one payline, 1 to 3 coins; the doubler (6), which only reel 3 shows,
// stands in for any symbol on the line and doubles every pay it takes part in. Reel 3 is drawn from a
// strip picture of its own, with the doubler's art.
#include <array>
#include <string>

#include "machines/traditional/three_reel_machine.h"

class WhiteGoldScreen : public ThreeReelMachine {
public:
    static constexpr int kScreenId = 15;
    static constexpr int kDoubler = 6;
    static constexpr int kDoublerStop = 7;

    // Symbol per stop; 1 is the blank, 2-4 the bars, 5 the top symbol, 6 the doubler.
    static constexpr std::array kReelStrip{1, 4, 1, 2, 1, 3, 1, 6, 1, 4, 1, 2, 1, 5, 1, 3, 1};
    // Draws per stop: reels 1 and 2 never stop on the doubler, reel 3 twice in 64.
    static constexpr std::array<int, 64> kReel12StopWeights = three_reel::weightTable<64>(
        std::array<int, kReelStrip.size()>{4, 3, 4, 7, 4, 4, 4, 0, 4, 3, 4, 6, 4, 2, 4, 3, 4});
    static constexpr std::array<int, 64> kReel3StopWeights = three_reel::weightTable<64>(
        std::array<int, kReelStrip.size()>{4, 3, 4, 7, 4, 4, 4, 2, 4, 3, 4, 6, 4, 2, 4, 3, 2});

    // What the placeholder art writes on each symbol (index = symbol id; 1 is the blank). Reels 1 and 2
    // show the doubler's stop too (never on the line), so it is not mistaken for a blank.
    static constexpr std::array<const char*, 7> kSymbolNames{"",     "",     "BAR",    "2BAR",
                                                             "3BAR", "GOLD", "DOUBLER"};
    // The paytable page, top to bottom: each row's line is paid as the paytable pays it.
    static constexpr three_reel::PageRow kPageRows[] = {
        {nullptr, {5, 5, 5}},      {nullptr, {4, 4, 4}},
        {nullptr, {3, 3, 3}},      {nullptr, {2, 2, 2}},
        {"ANY 3 BARS", {2, 2, 3}}, {"ANY 2 GOLD", {5, 5, 1}},
        {"ANY 1 GOLD", {5, 1, 1}}, {"DOUBLER: WILD, DOUBLES THE PAY"},
    };
    static std::string cellLabel(int reel, int stop);

    static int evaluateLine(const three_reel::Symbols& symbols, int coins);
    static const three_reel::MachineRules& rules();

    WhiteGoldScreen();
};
