// ROZUVARO DIDURI's data and paytable (up to five coins), and DIZUZADI RAVAZU VEVODE's, which shares
// its rows with a top award of 2,000 per coin.
#include <gtest/gtest.h>

#include "machines/traditional/precious_metals.h"
#include "machines/traditional/precious_metals_deluxe.h"
#include "tests/machines/traditional/machine_checks.h"

using three_reel::Jingle;

TEST(PreciousMetals, PaytableRows) {
    // Each row gives the symbols, the coins bet and the whole win, not the win per coin: three 5s
    // at four coins give 4 * 200 = 800. A 7 completes a line of another symbol, so 7, 7, 5 pays
    // the same 200 per coin, but it does not replace a blank.
    const PayCase cases[] = {
        {{7, 7, 7}, 1, 1000}, {{7, 7, 7}, 3, 3000}, {{7, 7, 7}, 5, 5000},  // per coin at every bet
        {{7, 7, 5}, 1, 200},  {{5, 5, 5}, 4, 800},  {{7, 7, 3}, 1, 100},  {{3, 3, 3}, 5, 500},
        {{7, 7, 4}, 1, 40},   {{4, 4, 4}, 2, 80},  // 4s before any of 3-5
        {{7, 3, 4}, 1, 20},   {{3, 4, 5}, 5, 100},  {{7, 7, 6}, 1, 20},   {{6, 6, 6}, 3, 60},
        {{7, 7, 2}, 1, 10},   {{2, 2, 2}, 5, 50},   {{2, 6, 7}, 1, 5},    {{2, 6, 6}, 4, 20},
        {{2, 3, 6}, 1, 2},    {{7, 2, 5}, 1, 2},    {{5, 6, 4}, 5, 10},  // no blank on the line
        {{7, 7, 1}, 1, 0},    {{5, 5, 1}, 5, 0},    {{1, 1, 1}, 3, 0},    {{7, 7, 7}, 0, 0},
    };
    expectPays(PreciousMetalsScreen::evaluateLine, cases);
}

TEST(PreciousMetals, DeluxeSharesTheRowsWithATopAwardOf2000) {
    // The order of the symbols does not matter: 5, 7, 5 and 3, 3, 7 pay as lines of 5s and 3s
    // wherever the 7 stands.
    const PayCase cases[] = {
        {{7, 7, 7}, 1, 2000}, {{7, 7, 7}, 2, 4000}, {{7, 7, 7}, 3, 6000}, {{5, 7, 5}, 1, 200},
        {{3, 3, 7}, 1, 100},  {{4, 4, 4}, 1, 40},   {{3, 4, 5}, 1, 20},   {{3, 3, 4}, 1, 20},
        {{6, 6, 7}, 1, 20},   {{7, 7, 2}, 1, 10},   {{2, 6, 2}, 1, 5},    {{2, 6, 7}, 1, 5},
        {{2, 3, 6}, 1, 2},    {{7, 7, 1}, 1, 0},    {{7, 7, 7}, 0, 0},
    };
    expectPays(PreciousMetalsDeluxeScreen::evaluateLine, cases);
    // Every line below three wilds pays alike on both machines.
    for (int a = 1; a <= 7; ++a) {
        for (int b = 1; b <= 7; ++b) {
            // The third symbol runs to 6 and not 7, which keeps 7, 7, 7 out of the comparison:
            // there the two machines differ, with 1,000 against 2,000 per coin. The loops compare
            // 7 * 7 * 6 = 294 lines, at three coins.
            for (int c = 1; c <= 6; ++c) {
                EXPECT_EQ(PreciousMetalsDeluxeScreen::evaluateLine({a, b, c}, 3),
                          PreciousMetalsScreen::evaluateLine({a, b, c}, 3));
            }
        }
    }
}

TEST(PreciousMetals, WeightTables) {
    const auto& rules = PreciousMetalsScreen::rules();
    // The weights of the 25 stops add up to 64, the same total as the symbol counts below. All
    // three reels are checked against this one table.
    const std::map<int, int> perStop = {{0, 2},  {1, 1},  {2, 2},  {3, 5},  {4, 2},  {5, 2},  {6, 2},
                                        {7, 3},  {8, 2},  {9, 2},  {10, 2}, {11, 4}, {12, 3}, {13, 2},
                                        {14, 3}, {15, 1}, {16, 3}, {17, 5}, {18, 3}, {19, 2}, {20, 3},
                                        {21, 4}, {22, 2}, {23, 2}, {24, 2}};
    for (int reel = 0; reel < 3; ++reel) {
        expectWeightTable(rules, reel, perStop, {{1, 31}, {2, 10}, {3, 4}, {4, 5}, {5, 2}, {6, 8}, {7, 4}});
    }
}

TEST(PreciousMetals, MachineDataAndJingles) {
    const auto& rules = PreciousMetalsScreen::rules();
    expectMachineData(rules, {11, 5, 16, {1000, 200, 100}, 6, 0});
    EXPECT_TRUE(rules.betKeysOnPaytablePage);
    EXPECT_EQ(three_reel::jingleFor(rules.jingles, 5000, 5), Jingle::Jackpot);  // 7, 7, 7 at five coins
    // The limits are per coin, so a large bet does not earn a bigger jingle by itself: 500 at five
    // coins is 100 each and just reaches the lower limit.
    EXPECT_EQ(three_reel::jingleFor(rules.jingles, 500, 5), Jingle::BigPay2);   // 3, 3, 3 at five coins
    EXPECT_EQ(three_reel::jingleFor(rules.jingles, 1000, 5), Jingle::BigPay1);
    // At five coins 495 is 99 each, one short of the lowest limit of 100.
    EXPECT_EQ(three_reel::jingleFor(rules.jingles, 495, 5), Jingle::None);
}
