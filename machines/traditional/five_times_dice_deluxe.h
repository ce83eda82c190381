#pragma once
// 5 VEVOD IZIZ URIRIR (screen id 0): one payline, 1 to 3 coins, symbol 8 a wild that multiplies the
// pay by 5 (one wild) or 25 (two), and the nudge.
#include <array>

#include "machines/traditional/nudge_machine.h"

class FiveTimesDiceDeluxeScreen : public NudgeMachine {
public:
    static constexpr int kScreenId = 0;
    static constexpr int kWild = 8;

    // Symbol per stop; 1 is the blank, 2-7 the paying symbols, 8 the wild.
    static constexpr std::array kReelStrip{1, 4, 1, 5, 1, 7, 1, 3, 1, 2, 1, 6, 1, 8, 1, 2, 1, 5, 1, 3, 1,
                                           3, 1, 7, 1, 4, 1, 8, 1, 2, 1, 3, 1, 4, 1, 6, 1, 2, 1, 4, 1};
    // Draws per stop, one table per reel (0: never drawn; reel 2 shows stop 9 only after a nudge).
    static constexpr std::array<int, 64> kReel1StopWeights = three_reel::weightTable<64>(
        std::array<int, kReelStrip.size()>{2, 1, 1, 1, 2, 1, 2, 1, 1, 2, 2, 2, 2, 0, 2, 2, 2, 1, 2, 1, 3,
                                           1, 1, 0, 2, 0, 3, 1, 2, 2, 1, 1, 1, 1, 2, 2, 2, 3, 3, 0, 3});
    static constexpr std::array<int, 64> kReel2StopWeights = three_reel::weightTable<64>(
        std::array<int, kReelStrip.size()>{2, 1, 1, 1, 2, 0, 2, 2, 2, 0, 2, 2, 2, 1, 1, 1, 2, 1, 2, 2, 4,
                                           2, 2, 1, 2, 1, 3, 0, 2, 1, 1, 1, 2, 2, 2, 2, 2, 1, 1, 0, 3});
    static constexpr std::array<int, 64> kReel3StopWeights = three_reel::weightTable<64>(
        std::array<int, kReelStrip.size()>{2, 1, 1, 1, 2, 1, 2, 1, 1, 2, 2, 2, 2, 0, 2, 2, 2, 1, 2, 0, 3,
                                           1, 1, 0, 2, 1, 3, 1, 2, 2, 0, 0, 2, 2, 2, 2, 2, 3, 3, 0, 3});
    static constexpr std::array<three_reel::NudgeStop, 6> kNudgeStops{
        {{2, -1}, {22, -1}, {38, -1}, {8, +1}, {30, +1}, {32, +1}}};

    // What the placeholder art writes on each symbol (index = symbol id; 1 is the blank).
    static constexpr std::array<const char*, 9> kSymbolNames{"",       "",      "BAR",    "2BAR",   "3BAR",
                                                             "CHERRY", "RED 7", "BLUE 7", "5X WILD"};
    // The paytable page, top to bottom: each row's line is paid as the paytable pays it.
    static constexpr three_reel::PageRow kPageRows[] = {
        {"5X 5X 5X", {8, 8, 8}},
        {"ANY MIX OF RED 7, BLUE 7, 5X", {6, 7, 6}},
        {nullptr, {4, 4, 4}},
        {nullptr, {3, 3, 3}},
        {nullptr, {2, 2, 2}},
        {nullptr, {5, 5, 5}},
        {"ANY BARS AND BLUE 7", {2, 3, 7}},
        {"ANY 2 CHERRY", {5, 5, 1}},
        {"ANY 1 CHERRY", {5, 1, 1}},
        {"5X WILD: ONE PAYS 5 TIMES, TWO PAY 25 TIMES"},
    };

    static int evaluateLine(const three_reel::Symbols& symbols, int coins);
    static const three_reel::MachineRules& rules();

    FiveTimesDiceDeluxeScreen();
};
