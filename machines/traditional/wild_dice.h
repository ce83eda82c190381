#pragma once
// VERU ZARO (screen id 16): one payline, 1 to 3 coins, symbol 11 wild (no multiplier).
#include <array>

#include "machines/traditional/three_reel_machine.h"

class WildDiceScreen : public ThreeReelMachine {
public:
    static constexpr int kScreenId = 16;
    static constexpr int kWild = 11;

    // Symbol per stop; 1 is the blank, 2-10 the paying symbols, 11 the wild.
    static constexpr std::array kReelStrip{1, 2, 1, 10, 1,  6, 1, 4, 1, 7, 1, 3, 1,  11, 1, 9, 1, 8, 1, 5, 1,
                                           3, 1, 7, 1,  10, 1, 2, 1, 6, 1, 4, 1, 11, 1,  8, 1, 5, 1, 9, 1};
    // Draws per stop: the wild comes up once in 64 on every reel, at stop 13 on the outer reels and
    // at stop 33 on the middle one.
    static constexpr std::array<int, 64> kOuterStopWeights = three_reel::weightTable<64>(
        std::array<int, kReelStrip.size()>{3, 5, 2, 1, 2, 1, 3, 3, 2, 1, 1, 1, 2, 1, 1, 1, 2, 1, 1, 2, 1,
                                           2, 1, 0, 1, 1, 1, 4, 2, 1, 1, 4, 1, 0, 1, 0, 1, 2, 2, 1, 1});
    static constexpr std::array<int, 64> kMiddleStopWeights = three_reel::weightTable<64>(
        std::array<int, kReelStrip.size()>{3, 4, 2, 1, 2, 1, 3, 4, 2, 0, 1, 2, 2, 0, 1, 1, 2, 0, 1, 2, 1,
                                           1, 1, 1, 1, 1, 1, 5, 2, 1, 1, 3, 1, 1, 1, 1, 1, 2, 2, 1, 1});

    // What the placeholder art writes on each symbol (index = symbol id; 1 is the blank).
    static constexpr std::array<const char*, 12> kSymbolNames{"",         "",          "ONE",     "TWO",
                                                              "THREE",    "FOUR",      "RED DIE", "BLUE DIE",
                                                              "GOLD DIE", "GREEN DIE", "CHERRY",  "WILD"};
    // The paytable page, top to bottom: each row's line is paid as the paytable pays it.
    static constexpr three_reel::PageRow kPageRows[] = {
        {nullptr, {11, 11, 11}},
        {"3 RED, BLUE, GOLD OR GREEN DIE", {6, 6, 6}},
        {"ANY 3 COLOURED DICE", {6, 7, 8}},
        {nullptr, {3, 3, 3}},
        {"ANY TWO AND FOUR", {3, 5, 3}},
        {"ANY TWO AND THREE", {3, 4, 3}},
        {"ANY 2 WILD", {11, 11, 1}},
        {"ANY ONE AND TWO", {2, 3, 2}},
        {nullptr, {10, 10, 10}},
        {"ANY 2 CHERRY", {10, 10, 1}},
        {"ANY ONE, TWO, THREE, FOUR", {2, 4, 5}},
        {"ANY 1 CHERRY", {10, 1, 1}},
        {"WILD STANDS FOR ANY SYMBOL"},
    };

    static int evaluateLine(const three_reel::Symbols& symbols, int coins);
    static const three_reel::MachineRules& rules();

    WildDiceScreen();
};
