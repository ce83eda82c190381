// RODUZ OREVI's data and paytable.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "machines/traditional/wacky_reels.h"
#include "tests/machines/traditional/machine_checks.h"

using three_reel::Jingle;

TEST(WackyReels, PaytableRows) {
    // The 6 is wild: {6, 6, 5} pays as three 5s, 100 a coin. Any mix of 2, 3 and 4 pays 5, and a 6
    // may stand in, as in {6, 2, 3}. On a line that makes nothing else, a 6 still pays 2 a coin,
    // and two of them pay no more than one: {6, 1, 1} and {6, 6, 1} both give 2. {2, 3, 5} shows
    // that a 5 breaks the mix.
    const PayCase cases[] = {
        {{6, 6, 6}, 1, 500}, {{6, 6, 6}, 3, 1500},  // per coin at every bet
        {{5, 5, 5}, 1, 100}, {{5, 6, 5}, 1, 100},  {{6, 6, 5}, 3, 300}, {{4, 4, 6}, 1, 50},
        {{3, 3, 3}, 1, 20},  {{2, 6, 2}, 1, 10},   {{6, 6, 2}, 2, 20},  {{2, 3, 4}, 1, 5},
        {{6, 2, 3}, 1, 5},   {{3, 3, 4}, 3, 15},   {{6, 1, 1}, 1, 2},   {{6, 6, 1}, 1, 2},
        {{5, 6, 1}, 3, 6},   {{5, 5, 1}, 1, 0},    {{2, 3, 5}, 2, 0},   {{1, 1, 1}, 3, 0},
        {{6, 6, 6}, 0, 0},
    };
    expectPays(WackyReelsScreen::evaluateLine, cases);
}

TEST(WackyReels, WeightTables) {
    const auto& rules = WackyReelsScreen::rules();
    // Stop 2 is listed with 0 because it exists on the strip but is never drawn here. Reel 3 takes
    // one draw from stop 1, a 6, and gives it to stop 2, a blank, so its 6s fall from 3 to 2 and
    // its blanks rise from 37 to 38.
    const std::map<int, int> first = {{0, 4},  {1, 3},  {2, 0},  {3, 2},  {4, 4},  {5, 3},  {6, 4},
                                      {7, 2},  {8, 2},  {9, 4},  {10, 1}, {11, 2}, {12, 4}, {13, 2},
                                      {14, 2}, {15, 2}, {16, 4}, {17, 2}, {18, 4}, {19, 1}, {20, 2},
                                      {21, 2}, {22, 5}, {23, 2}, {24, 1}};
    expectWeightTable(rules, 0, first, {{1, 37}, {2, 6}, {3, 6}, {4, 5}, {5, 7}, {6, 3}});
    expectWeightTable(rules, 1, first, {{1, 37}, {2, 6}, {3, 6}, {4, 5}, {5, 7}, {6, 3}});
    expectWeightTable(rules, 2,
                      {{0, 4},  {1, 2},  {2, 1},  {3, 2},  {4, 4},  {5, 3},  {6, 4},  {7, 2},  {8, 2},
                       {9, 4},  {10, 1}, {11, 2}, {12, 4}, {13, 2}, {14, 2}, {15, 2}, {16, 4}, {17, 2},
                       {18, 4}, {19, 1}, {20, 2}, {21, 2}, {22, 5}, {23, 2}, {24, 1}},
                      {{1, 38}, {2, 6}, {3, 6}, {4, 5}, {5, 7}, {6, 2}});
}

TEST(WackyReels, NudgesMoveBlanksToTheirNeighbours) {
    const auto& rules = WackyReelsScreen::rules();
    // The first number is the blank the reel stopped on, the second the stop it is nudged to.
    // Blanks 2, 10 and 20 move one stop on, while 8, 14 and 24 move one back.
    const NudgeCase cases[] = {{2, 3, 2}, {10, 11, 4}, {20, 21, 3}, {8, 7, 3}, {14, 13, 2}, {24, 23, 4}};
    expectNudges(rules, cases);
    // Reels 1 and 2 never show stop 2 (nothing draws it and no nudge leads there); reel 3 draws it once.
    for (const int stop : rules.stopWeights[0]) EXPECT_NE(stop, 2);
    for (const int stop : rules.stopWeights[1]) EXPECT_NE(stop, 2);
    // The weight table holds one entry per draw, so counting the 2s gives that stop's weight.
    EXPECT_EQ(std::count(rules.stopWeights[2].begin(), rules.stopWeights[2].end(), 2), 1);
}

TEST(WackyReels, MachineDataAndJingles) {
    const auto& rules = WackyReelsScreen::rules();
    expectMachineData(rules, {14, 3, 8, {500, 100, 0}, 7, 4});
    EXPECT_EQ(rules.spinBuzzVoices, 2);
    EXPECT_TRUE(rules.betKeysOnPaytablePage);
    EXPECT_EQ(std::string(rules.files.paytableButton), "..\\gfx\\DizazAvarir\\payglass.PSD");
    EXPECT_EQ(std::string(rules.files.closeButton), "..\\gfx\\DizazAvarir\\reels.PSD");
    // There is no second big-pay jingle on this machine, so a win below 100 a coin stays silent.
    // That is why 150 at three coins, 50 a coin, rings nothing in the last check.
    EXPECT_EQ(rules.files.bigPayJingle2, nullptr);
    EXPECT_EQ(three_reel::jingleFor(rules.jingles, 1500, 3), Jingle::Jackpot);
    EXPECT_EQ(three_reel::jingleFor(rules.jingles, 100, 1), Jingle::BigPay1);
    EXPECT_EQ(three_reel::jingleFor(rules.jingles, 150, 3), Jingle::None);  // 4, 4, 6 at three coins
}
