// VERU ZARO's data and paytable.
#include <gtest/gtest.h>

#include "machines/traditional/wild_dice.h"
#include "tests/machines/traditional/machine_checks.h"

using three_reel::Jingle;

TEST(WildDice, PaytableRows) {
    // The 11 is wild, and many lines fit several rows, so the order of the rows matters. {11, 11,
    // 3} could be three 3s for 120 or 3s and 5s for 90, and takes the 120. {11, 11, 2} would be
    // worth 30 as three 2s but gets 60 for its two wilds, a row that pays even beside a blank. A
    // single wild with two blanks pays nothing. Only three wilds gain extra from the third coin,
    // 10000 instead of 3000.
    const PayCase cases[] = {
        {{11, 11, 11}, 1, 1000}, {{11, 11, 11}, 2, 2000}, {{11, 11, 11}, 3, 10000}, {{11, 11, 6}, 1, 600},
        {{7, 7, 7}, 1, 600},     {{8, 11, 8}, 2, 1200},   {{9, 9, 11}, 1, 600},     {{6, 6, 6}, 3, 1800},
        {{6, 7, 8}, 1, 180},     {{6, 7, 11}, 1, 180},    {{9, 8, 9}, 1, 180},      {{3, 3, 3}, 1, 120},
        {{11, 11, 3}, 1, 120},  // 3s before 3s-and-5s
        {{5, 5, 5}, 1, 90},      {{3, 5, 5}, 1, 90},      {{11, 11, 5}, 1, 90},     {{4, 4, 4}, 1, 60},
        {{3, 4, 4}, 1, 60},      {{11, 11, 4}, 1, 60},                            // row 6 before two wilds
        {{11, 11, 2}, 1, 60},    {{11, 11, 10}, 1, 60},   {{11, 11, 1}, 2, 120},  // exactly two wilds
        {{2, 2, 2}, 1, 30},      {{2, 3, 3}, 3, 90},      {{10, 10, 11}, 1, 30},    {{10, 10, 10}, 1, 30},
        {{10, 10, 1}, 1, 15},    {{10, 11, 1}, 1, 15},    {{10, 4, 10}, 2, 30},     {{2, 4, 5}, 1, 5},
        {{3, 4, 5}, 1, 5},       {{2, 11, 5}, 3, 15},     {{10, 1, 1}, 1, 2},       {{10, 6, 2}, 3, 6},
        {{11, 1, 1}, 1, 0},      {{2, 3, 1}, 1, 0},       {{6, 7, 1}, 3, 0},        {{11, 11, 11}, 0, 0},
    };
    expectPays(WildDiceScreen::evaluateLine, cases);
}

TEST(WildDice, WeightTables) {
    const auto& rules = WildDiceScreen::rules();
    const std::map<int, int> symbols{{1, 32}, {2, 9}, {3, 3}, {4, 7},  {5, 4}, {6, 2},
                                     {7, 1},  {8, 1}, {9, 2}, {10, 2}, {11, 1}};
    // Stops 23, 33 and 35 are left out of the outer reels' list, while reel 2 draws each of them
    // once and leaves out 9, 13 and 17 instead. All three lists still add up to 64 and give the
    // same symbol counts, so one symbol table serves every reel.
    const std::map<int, int> outer = {{0, 3},  {1, 5},  {2, 2},  {3, 1},  {4, 2},  {5, 1},  {6, 3},  {7, 3},
                                      {8, 2},  {9, 1},  {10, 1}, {11, 1}, {12, 2}, {13, 1}, {14, 1}, {15, 1},
                                      {16, 2}, {17, 1}, {18, 1}, {19, 2}, {20, 1}, {21, 2}, {22, 1}, {24, 1},
                                      {25, 1}, {26, 1}, {27, 4}, {28, 2}, {29, 1}, {30, 1}, {31, 4}, {32, 1},
                                      {34, 1}, {36, 1}, {37, 2}, {38, 2}, {39, 1}, {40, 1}};
    expectWeightTable(rules, 0, outer, symbols);
    expectWeightTable(
        rules, 1, {{0, 3},  {1, 4},  {2, 2},  {3, 1},  {4, 2},  {5, 1},  {6, 3},  {7, 4},  {8, 2},  {10, 1},
                   {11, 2}, {12, 2}, {14, 1}, {15, 1}, {16, 2}, {18, 1}, {19, 2}, {20, 1}, {21, 1}, {22, 1},
                   {23, 1}, {24, 1}, {25, 1}, {26, 1}, {27, 5}, {28, 2}, {29, 1}, {30, 1}, {31, 3}, {32, 1},
                   {33, 1}, {34, 1}, {35, 1}, {36, 1}, {37, 2}, {38, 2}, {39, 1}, {40, 1}},
        symbols);
    expectWeightTable(rules, 2, outer, symbols);
}

TEST(WildDice, MachineDataAndJingles) {
    const auto& rules = WildDiceScreen::rules();
    expectMachineData(rules, {16, 3, 16, {1000, 600, 120}, 6, 0});
    // Each bet is chosen to land on an edge once divided by its coins: 1800 / 3 = 600 and 2000 / 2
    // = 1000. One step lower in the paytable, 90 at one coin, is silent.
    EXPECT_EQ(three_reel::jingleFor(rules.jingles, 1800, 3), Jingle::BigPay1);  // 6, 6, 6 at three coins
    EXPECT_EQ(three_reel::jingleFor(rules.jingles, 120, 1), Jingle::BigPay2);   // 3, 3, 3 at one coin
    EXPECT_EQ(three_reel::jingleFor(rules.jingles, 2000, 2), Jingle::Jackpot);
    EXPECT_EQ(three_reel::jingleFor(rules.jingles, 90, 1), Jingle::None);
}
