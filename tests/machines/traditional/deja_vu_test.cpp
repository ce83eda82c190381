// DOZO RI's data and paytable.
#include <gtest/gtest.h>

#include "machines/traditional/deja_vu.h"
#include "tests/machines/traditional/machine_checks.h"

using three_reel::Jingle;

// Pins a three-reel machine's paytable, reel weights, common data and jingle choice to literal
// values, so a changed award or table entry fails here. The cases go through the shared helpers in
// machine_checks.h, and the tests keep no state between them. Symbol 6 is the wild, and awards
// scale with the coins except three wilds, which pay 10000 at three coins, not 3000.
TEST(DejaVu, PaytableRows) {
    const PayCase cases[] = {
        {{6, 6, 6}, 1, 1000}, {{6, 6, 6}, 2, 2000}, {{6, 6, 6}, 3, 10000},  // three wilds
        {{6, 6, 5}, 1, 600},  {{5, 6, 5}, 2, 1200}, {{5, 5, 5}, 3, 1800},   // 5s before two wilds
        {{6, 2, 2}, 1, 375},  {{6, 6, 2}, 1, 375},  {{2, 2, 2}, 2, 750},   {{3, 3, 3}, 1, 225},
        {{3, 6, 6}, 3, 675},  {{4, 4, 4}, 3, 225},  {{6, 6, 4}, 1, 75},    {{6, 6, 1}, 1, 45},
        {{1, 6, 6}, 3, 135},  // exactly two wilds
        {{6, 2, 3}, 1, 15},   {{2, 3, 4}, 1, 15},   {{5, 4, 3}, 2, 30},    {{6, 5, 4}, 3, 45},
        {{6, 1, 2}, 1, 6},    {{1, 1, 6}, 2, 12},  // exactly one wild
        {{2, 2, 1}, 1, 0},    {{5, 5, 1}, 3, 0},    {{1, 1, 1}, 3, 0},     {{6, 6, 6}, 0, 0},
    };
    expectPays(DejaVuScreen::evaluateLine, cases);
}

TEST(DejaVu, WeightTables) {
    const auto& rules = DejaVuScreen::rules();
    // A stop missing from these maps must not occur in the table at all: 13 on the outer reels, 1
    // on the middle one. The counts add up to 64, so the single 6 is one draw in 64.
    const std::map<int, int> outer = {{0, 4},  {1, 1},  {2, 4},  {3, 1},  {4, 4},  {5, 2},  {6, 4},
                                      {7, 3},  {8, 5},  {9, 2},  {10, 4}, {11, 3}, {12, 4}, {14, 4},
                                      {15, 3}, {16, 4}, {17, 2}, {18, 4}, {19, 2}, {20, 4}};
    const std::map<int, int> middle = {{0, 4},  {2, 4},  {3, 2},  {4, 4},  {5, 2},  {6, 4},  {7, 2},
                                       {8, 5},  {9, 3},  {10, 4}, {11, 3}, {12, 4}, {13, 1}, {14, 4},
                                       {15, 3}, {16, 4}, {17, 1}, {18, 4}, {19, 2}, {20, 4}};
    const std::map<int, int> symbols{{1, 45}, {2, 4}, {3, 5}, {4, 6}, {5, 3}, {6, 1}};
    expectWeightTable(rules, 0, outer, symbols);
    expectWeightTable(rules, 1, middle, symbols);
    expectWeightTable(rules, 2, outer, symbols);
}

TEST(DejaVu, MachineDataAndJingles) {
    const auto& rules = DejaVuScreen::rules();
    expectMachineData(rules, {4, 3, 16, {600, 225, 75}, 6, 0});
    EXPECT_TRUE(rules.nudgeStops.empty());
    EXPECT_FALSE(rules.betKeysOnPaytablePage);
    EXPECT_EQ(three_reel::jingleFor(rules.jingles, 1000, 1), Jingle::Jackpot);  // 6, 6, 6 at one coin
    // The thresholds are per coin: 225 on three coins is 75 a coin, just enough for BigPay2, while
    // 135 is 45 and stays silent.
    EXPECT_EQ(three_reel::jingleFor(rules.jingles, 225, 3), Jingle::BigPay2);   // 4, 4, 4 at three coins
    EXPECT_EQ(three_reel::jingleFor(rules.jingles, 675, 3), Jingle::BigPay1);
    EXPECT_EQ(three_reel::jingleFor(rules.jingles, 135, 3), Jingle::None);
}
