#pragma once
// DOZO RI (screen id 4): one payline, 1 to 3 coins, symbol 6 wild (it also pays by itself).
#include <array>

#include "machines/traditional/three_reel_machine.h"

class DejaVuScreen : public ThreeReelMachine {
public:
    static constexpr int kScreenId = 4;
    static constexpr int kWild = 6;

    // Symbol per stop; 1 is the blank, 2-5 the paying symbols, 6 the wild.
    static constexpr std::array kReelStrip{1, 6, 1, 5, 1, 2, 1, 3, 1, 3, 1, 4, 1, 6, 1, 4, 1, 5, 1, 2, 1};
    // Draws per stop: the wild comes up once in 64 on every reel, at stop 1 on the outer reels and
    // at stop 13 on the middle one.
    static constexpr std::array<int, 64> kOuterStopWeights = three_reel::weightTable<64>(
        std::array<int, kReelStrip.size()>{4, 1, 4, 1, 4, 2, 4, 3, 5, 2, 4, 3, 4, 0, 4, 3, 4, 2, 4, 2, 4});
    static constexpr std::array<int, 64> kMiddleStopWeights = three_reel::weightTable<64>(
        std::array<int, kReelStrip.size()>{4, 0, 4, 2, 4, 2, 4, 2, 5, 3, 4, 3, 4, 1, 4, 3, 4, 1, 4, 2, 4});

    // What the placeholder art writes on each symbol (index = symbol id; 1 is the blank).
    static constexpr std::array<const char*, 7> kSymbolNames{"", "", "BELL", "PLUM", "LEMON", "STAR", "WILD"};
    // The paytable page, top to bottom: each row's line is paid as the paytable pays it.
    static constexpr three_reel::PageRow kPageRows[] = {
        {nullptr, {6, 6, 6}},
        {nullptr, {5, 5, 5}},
        {nullptr, {2, 2, 2}},
        {nullptr, {3, 3, 3}},
        {nullptr, {4, 4, 4}},
        {"ANY 2 WILD", {6, 6, 1}},
        {"ANY 3 SYMBOLS", {2, 3, 4}},
        {"ANY 1 WILD", {6, 1, 1}},
        {"WILD STANDS FOR ANY SYMBOL IN THREE ALIKE"},
    };

    static int evaluateLine(const three_reel::Symbols& symbols, int coins);
    static const three_reel::MachineRules& rules();

    DejaVuScreen();
};
