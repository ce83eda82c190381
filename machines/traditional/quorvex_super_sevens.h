#pragma once
// QUORVEX SUPER SEVENS (screen id 8): one payline, 1 to 3 coins, symbol 7 a wild that multiplies the
// pay by 7 (one wild) or 49 (two).
#include <array>

#include "machines/traditional/three_reel_machine.h"

class QuorvexSuperSevensScreen : public ThreeReelMachine {
public:
    static constexpr int kScreenId = 8;
    static constexpr int kWild = 7;

    // Symbol per stop; 1 is the blank, 2-4 the bars, 5 and 6 pay, 7 the wild.
    static constexpr std::array kReelStrip{1, 4, 1, 6, 1, 5, 1, 2, 1, 3, 1, 7, 1,
                                           4, 1, 5, 1, 7, 1, 6, 1, 3, 1, 2, 1};
    // Draws per stop, one table per reel: each reel favours a different bar (left 2, middle 3,
    // right 4); the wild comes up once in 64, at stop 11 on the outer reels and 17 in the middle.
    static constexpr std::array<int, 64> kLeftStopWeights =
        three_reel::weightTable<64>(std::array<int, kReelStrip.size()>{2, 2, 2, 1, 3, 2, 3, 7, 3, 4, 2, 1, 3,
                                                                       2, 2, 2, 3, 0, 2, 2, 2, 3, 3, 6, 2});
    static constexpr std::array<int, 64> kMiddleStopWeights =
        three_reel::weightTable<64>(std::array<int, kReelStrip.size()>{2, 3, 2, 2, 3, 2, 3, 2, 3, 6, 2, 0, 3,
                                                                       4, 2, 2, 3, 1, 2, 1, 2, 7, 3, 2, 2});
    static constexpr std::array<int, 64> kRightStopWeights =
        three_reel::weightTable<64>(std::array<int, kReelStrip.size()>{2, 7, 2, 1, 3, 2, 3, 3, 3, 2, 2, 1, 3,
                                                                       6, 2, 2, 3, 0, 2, 2, 2, 2, 3, 4, 2});

    // What the placeholder art writes on each symbol (index = symbol id; 1 is the blank).
    static constexpr std::array<const char*, 8> kSymbolNames{"",     "",      "BAR",    "2BAR",
                                                             "3BAR", "SEVEN", "CHERRY", "7X WILD"};
    // The paytable page, top to bottom: each row's line is paid as the paytable pays it.
    static constexpr three_reel::PageRow kPageRows[] = {
        {"7X 7X 7X", {7, 7, 7}},
        {nullptr, {5, 5, 5}},
        {"1 CHERRY AND 1 7X", {6, 7, 1}},
        {nullptr, {4, 4, 4}},
        {nullptr, {3, 3, 3}},
        {nullptr, {6, 6, 6}},
        {nullptr, {2, 2, 2}},
        {"ANY 3 BARS", {2, 2, 3}},
        {"ANY 2 CHERRY", {6, 6, 1}},
        {"ANY 1 CHERRY", {6, 1, 1}},
        {"7X WILD: ONE PAYS 7 TIMES, TWO PAY 49 TIMES"},
    };

    static int evaluateLine(const three_reel::Symbols& symbols, int coins);
    static const three_reel::MachineRules& rules();

    QuorvexSuperSevensScreen();
};
