// 5 VEVOD IZIZ URIRIR's data and paytable, with lines of 6s, 7s and wilds paying the 6s' award.
#include <gtest/gtest.h>

#include "machines/traditional/five_times_dice_deluxe.h"
#include "tests/machines/traditional/machine_checks.h"

using three_reel::Jingle;

// Pins a nudge machine with a multiplying wild: its line awards, its three differing reel tables,
// the blanks that move after the reels stop, and its jingles. Line awards are checked on symbols
// alone, while the nudge and weight checks work on the strip and the tables in the machine's
// rules. The shared helpers compare each against literal values, so a deliberate change to the
// machine's data has to be repeated here.
TEST(FiveTimesDiceDeluxe, PaytableRows) {
    const PayCase cases[] = {
        {{8, 8, 8}, 1, 2500},
        {{8, 8, 8}, 2, 5000},
        {{8, 8, 8}, 3, 10000},
        {{6, 6, 6}, 1, 250},
        {{6, 6, 6}, 2, 500},
        {{6, 6, 6}, 3, 1000},
        {{6, 6, 8}, 1, 1250},
        {{6, 6, 8}, 3, 5000},
        {{6, 8, 8}, 1, 6250},
        {{6, 8, 8}, 3, 25000},
        // Lines holding a 7 among 6s, 7s and wilds pay as the 6s' row.
        {{7, 7, 7}, 1, 250},
        {{7, 7, 7}, 3, 1000},
        {{6, 7, 8}, 1, 1250},
        {{6, 6, 7}, 2, 500},
        {{7, 7, 8}, 3, 5000},
        {{7, 8, 8}, 1, 6250},
        {{4, 8, 4}, 1, 150},
        {{4, 4, 4}, 1, 30},
        {{8, 8, 4}, 1, 750},
        {{3, 3, 3}, 2, 40},
        {{3, 8, 3}, 1, 100},
        {{2, 2, 2}, 1, 10},
        {{5, 5, 5}, 1, 10},
        {{5, 5, 8}, 1, 50},
        {{5, 8, 8}, 1, 250},  // 5s before two of 5-or-wild
        {{2, 3, 8}, 1, 25},
        {{2, 3, 4}, 3, 15},
        {{7, 7, 4}, 1, 5},
        {{2, 7, 3}, 1, 5},
        {{5, 5, 1}, 1, 5},
        {{5, 8, 1}, 1, 25},
        {{8, 8, 1}, 1, 125},
        {{8, 5, 6}, 2, 50},
        {{5, 1, 1}, 1, 2},
        {{5, 6, 7}, 3, 6},
        {{8, 1, 1}, 1, 0},
        {{7, 7, 1}, 1, 0},
        {{6, 6, 1}, 3, 0},
        {{8, 8, 8}, 0, 0},
    };
    // In winning lines with another symbol, each 8 multiplies the award by 5: 4, 4, 4 pays 30, one
    // wild makes it 150 and two make it 750. The base can depend on the coins: 6, 6, 6 pays 1000
    // at three coins, not 750, so 6, 8, 8 pays 25 x 1000 = 25000. A lone wild with two blanks pays
    // nothing.
    expectPays(FiveTimesDiceDeluxeScreen::evaluateLine, cases);
}

TEST(FiveTimesDiceDeluxe, WeightTables) {
    const auto& rules = FiveTimesDiceDeluxeScreen::rules();
    expectWeightTable(
        rules, 0,
        {{0, 2},  {1, 1},  {2, 1},  {3, 1},  {4, 2},  {5, 1},  {6, 2},  {7, 1},  {8, 1},  {9, 2},  {10, 2},
         {11, 2}, {12, 2}, {13, 0}, {14, 2}, {15, 2}, {16, 2}, {17, 1}, {18, 2}, {19, 1}, {20, 3}, {21, 1},
         {22, 1}, {23, 0}, {24, 2}, {25, 0}, {26, 3}, {27, 1}, {28, 2}, {29, 2}, {30, 1}, {31, 1}, {32, 1},
         {33, 1}, {34, 2}, {35, 2}, {36, 2}, {37, 3}, {38, 3}, {39, 0}, {40, 3}},
        {{1, 41}, {2, 9}, {3, 4}, {4, 2}, {5, 2}, {6, 4}, {7, 1}, {8, 1}});
    // The symbol counts are those of the stops as drawn, before any nudge. On this reel stops 8,
    // 37 and 38 hold 2 + 1 + 1 = 4 entries that end up showing a 2, yet symbol 2 is listed with 3.
    expectWeightTable(
        rules, 1,
        {{0, 2},  {1, 1},  {2, 1},  {3, 1},  {4, 2},  {5, 0},  {6, 2},  {7, 2},  {8, 2},  {9, 0},  {10, 2},
         {11, 2}, {12, 2}, {13, 1}, {14, 1}, {15, 1}, {16, 2}, {17, 1}, {18, 2}, {19, 2}, {20, 4}, {21, 2},
         {22, 2}, {23, 1}, {24, 2}, {25, 1}, {26, 3}, {27, 0}, {28, 2}, {29, 1}, {30, 1}, {31, 1}, {32, 2},
         {33, 2}, {34, 2}, {35, 2}, {36, 2}, {37, 1}, {38, 1}, {39, 0}, {40, 3}},
        {{1, 42}, {2, 3}, {3, 7}, {4, 4}, {5, 2}, {6, 4}, {7, 1}, {8, 1}});
    expectWeightTable(
        rules, 2,
        {{0, 2},  {1, 1},  {2, 1},  {3, 1},  {4, 2},  {5, 1},  {6, 2},  {7, 1},  {8, 1},  {9, 2},  {10, 2},
         {11, 2}, {12, 2}, {13, 0}, {14, 2}, {15, 2}, {16, 2}, {17, 1}, {18, 2}, {19, 0}, {20, 3}, {21, 1},
         {22, 1}, {23, 0}, {24, 2}, {25, 1}, {26, 3}, {27, 1}, {28, 2}, {29, 2}, {30, 0}, {31, 0}, {32, 2},
         {33, 2}, {34, 2}, {35, 2}, {36, 2}, {37, 3}, {38, 3}, {39, 0}, {40, 3}},
        {{1, 41}, {2, 9}, {3, 2}, {4, 4}, {5, 2}, {6, 4}, {7, 1}, {8, 1}});
}

TEST(FiveTimesDiceDeluxe, NudgesMoveBlanksToTheirNeighbours) {
    const auto& rules = FiveTimesDiceDeluxeScreen::rules();
    // Nudges go both ways here: stop 2 moves back to 1, stop 8 on to 9. The fields are the stop
    // drawn, the stop after the nudge and the symbol then shown.
    const NudgeCase cases[] = {{2, 1, 4}, {22, 21, 3}, {38, 37, 2}, {8, 9, 2}, {30, 31, 3}, {32, 33, 4}};
    expectNudges(rules, cases);
    // A stop that is not in the nudge list stays where it is.
    EXPECT_EQ(three_reel::stopAfterNudge(rules, 4), 4);
    // Reel 2 never draws stop 9: a nudge from 8 is the only way there.
    for (const int stop : rules.stopWeights[1]) EXPECT_NE(stop, 9);
}

TEST(FiveTimesDiceDeluxe, MachineDataAndJingles) {
    const auto& rules = FiveTimesDiceDeluxeScreen::rules();
    expectMachineData(rules, {0, 3, 8, {2500, 250, 100}, 7, 4});
    EXPECT_EQ(rules.spinBuzzVoices, 2);
    EXPECT_FALSE(rules.betKeysOnPaytablePage);
    EXPECT_EQ(three_reel::jingleFor(rules.jingles, 250, 1), Jingle::BigPay1);   // 6, 6, 6
    EXPECT_EQ(three_reel::jingleFor(rules.jingles, 150, 1), Jingle::BigPay2);   // 4, 8, 4
    EXPECT_EQ(three_reel::jingleFor(rules.jingles, 2500, 1), Jingle::Jackpot);  // 8, 8, 8
    // 297 on three coins is 99 a coin, one short of the 100 that BigPay2 asks for.
    EXPECT_EQ(three_reel::jingleFor(rules.jingles, 297, 3), Jingle::None);
}
