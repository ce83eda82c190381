// QUORVEX SUPER SEVENS's data and paytable.
#include <gtest/gtest.h>

#include "machines/traditional/quorvex_super_sevens.h"
#include "tests/machines/traditional/machine_checks.h"

using three_reel::Jingle;

TEST(QuorvexSuperSevens, PaytableRows) {
    // Each 7 on a paying line of another symbol multiplies the award by seven. Three 5s pay 50 per
    // coin, one 7 among them makes 350, and two make 50 * 49 = 2,450. A lone 6 with one wild
    // follows the same pattern, from 5 to 35. Wilds beside a blank pay nothing unless a 6 is on
    // the line.
    const PayCase cases[] = {
        {{7, 7, 7}, 1, 4000}, {{7, 7, 7}, 2, 8000}, {{7, 7, 7}, 3, 10000},  // not 12,000 at three coins
        {{7, 5, 5}, 1, 350},  {{7, 5, 5}, 3, 1050}, {{7, 7, 5}, 1, 2450},  {{5, 5, 5}, 2, 100},
        {{7, 4, 4}, 1, 210},  {{7, 7, 4}, 1, 1470}, {{4, 4, 4}, 1, 30},    {{3, 3, 3}, 1, 20},
        {{7, 7, 6}, 1, 490},  {{6, 6, 7}, 1, 70},   {{6, 6, 6}, 1, 10},  // 6s before the lone-6 rows
        {{7, 7, 2}, 1, 490},  {{2, 2, 2}, 3, 30},                        // 2s before any bar
        {{7, 2, 3}, 1, 35},   {{2, 3, 4}, 3, 15},   {{4, 4, 3}, 1, 5},     {{6, 6, 1}, 2, 10},
        {{6, 2, 6}, 1, 5},                         // two 6, no wild
        {{6, 7, 1}, 1, 35},   {{1, 6, 7}, 2, 70},  // one 6 and one wild
        {{6, 1, 1}, 1, 2},    {{5, 6, 4}, 3, 6},   // one 6, no wild
        {{7, 7, 1}, 1, 0},    {{7, 1, 1}, 1, 0},    {{5, 5, 1}, 3, 0},     {{7, 7, 7}, 0, 0},
    };
    expectPays(QuorvexSuperSevensScreen::evaluateLine, cases);
}

TEST(QuorvexSuperSevens, WeightTables) {
    const auto& rules = QuorvexSuperSevensScreen::rules();
    // The reels have separate tables here, each with a total of 64. The counts 13, 7 and 4 change
    // places among symbols 2, 3 and 4 from reel to reel, while symbols 1, 5, 6 and 7 keep theirs.
    // The first and third tables leave out stop 17, the middle one stop 11.
    expectWeightTable(rules, 0, {{0, 2},  {1, 2},  {2, 2},  {3, 1},  {4, 3},  {5, 2},  {6, 3},  {7, 7},
                                 {8, 3},  {9, 4},  {10, 2}, {11, 1}, {12, 3}, {13, 2}, {14, 2}, {15, 2},
                                 {16, 3}, {18, 2}, {19, 2}, {20, 2}, {21, 3}, {22, 3}, {23, 6}, {24, 2}},
                      {{1, 32}, {2, 13}, {3, 7}, {4, 4}, {5, 4}, {6, 3}, {7, 1}});
    expectWeightTable(rules, 1, {{0, 2},  {1, 3},  {2, 2},  {3, 2},  {4, 3},  {5, 2},  {6, 3},  {7, 2},
                                 {8, 3},  {9, 6},  {10, 2}, {12, 3}, {13, 4}, {14, 2}, {15, 2}, {16, 3},
                                 {17, 1}, {18, 2}, {19, 1}, {20, 2}, {21, 7}, {22, 3}, {23, 2}, {24, 2}},
                      {{1, 32}, {2, 4}, {3, 13}, {4, 7}, {5, 4}, {6, 3}, {7, 1}});
    expectWeightTable(rules, 2, {{0, 2},  {1, 7},  {2, 2},  {3, 1},  {4, 3},  {5, 2},  {6, 3},  {7, 3},
                                 {8, 3},  {9, 2},  {10, 2}, {11, 1}, {12, 3}, {13, 6}, {14, 2}, {15, 2},
                                 {16, 3}, {18, 2}, {19, 2}, {20, 2}, {21, 2}, {22, 3}, {23, 4}, {24, 2}},
                      {{1, 32}, {2, 7}, {3, 4}, {4, 13}, {5, 4}, {6, 3}, {7, 1}});
}

TEST(QuorvexSuperSevens, MachineDataAndJingles) {
    const auto& rules = QuorvexSuperSevensScreen::rules();
    expectMachineData(rules, {8, 3, 16, {1000, 300, 100}, 6, 0});
    // Divided by the coins, 1,050 is 350, above the limit of 300 but below 1,000. The 210 at one
    // coin falls between 100 and 300, and 297 at three coins is 99, just under the lowest limit.
    EXPECT_EQ(three_reel::jingleFor(rules.jingles, 1050, 3), Jingle::BigPay1);  // 7, 5, 5 at three coins
    EXPECT_EQ(three_reel::jingleFor(rules.jingles, 10000, 3), Jingle::Jackpot);
    EXPECT_EQ(three_reel::jingleFor(rules.jingles, 210, 1), Jingle::BigPay2);
    EXPECT_EQ(three_reel::jingleFor(rules.jingles, 297, 3), Jingle::None);
}
