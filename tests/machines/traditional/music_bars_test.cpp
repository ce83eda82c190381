// ZODED ARAD's data and paytable, and its short jingles.
#include <gtest/gtest.h>

#include "machines/traditional/music_bars.h"
#include "tests/machines/traditional/machine_checks.h"

using three_reel::Jingle;

// Pins a nudge machine whose wild, symbol 6, stands in for other symbols without multiplying the
// award. Its pay rows, the one weight table shared by all reels, the nudges and the jingle limits
// are compared with literal values through the shared helpers. Three wilds pay 5000 at three
// coins, not 1500. Rows overlap, so their order matters: 6, 6, 2 pays 10 as three 2s.
TEST(MusicBars, PaytableRows) {
    const PayCase cases[] = {
        {{6, 6, 6}, 1, 500}, {{6, 6, 6}, 2, 1000}, {{6, 6, 6}, 3, 5000}, {{5, 6, 5}, 1, 200},
        {{5, 5, 5}, 3, 600}, {{4, 4, 6}, 2, 100},  {{4, 4, 4}, 1, 50},   {{3, 3, 3}, 1, 25},
        {{2, 2, 2}, 1, 10},  {{6, 6, 2}, 1, 10},  // 2s before two wilds
        {{2, 3, 4}, 1, 5},   {{6, 2, 3}, 1, 5},    {{4, 3, 4}, 3, 15},   {{6, 6, 1}, 1, 5},
        {{1, 6, 6}, 3, 15},  {{6, 1, 1}, 1, 2},    {{5, 6, 3}, 2, 4},    {{5, 5, 1}, 1, 0},
        {{2, 3, 5}, 3, 0},   {{1, 1, 1}, 3, 0},    {{6, 6, 6}, 0, 0},
    };
    expectPays(MusicBarsScreen::evaluateLine, cases);
}

TEST(MusicBars, WeightTables) {
    const auto& rules = MusicBarsScreen::rules();
    const std::map<int, int> perStop = {{0, 3},  {1, 3},  {2, 3},  {3, 1},  {4, 3},  {5, 1},  {6, 2},
                                        {7, 2},  {8, 3},  {9, 2},  {10, 3}, {11, 3}, {12, 2}, {13, 3},
                                        {14, 3}, {15, 2}, {16, 2}, {17, 2}, {18, 3}, {19, 2}, {20, 2},
                                        {21, 1}, {22, 2}, {23, 3}, {24, 3}, {25, 3}, {26, 2}};
    for (int reel = 0; reel < 3; ++reel) {
        // All 27 stops can be drawn on each reel, and the symbol counts add up to the 64 entries.
        expectWeightTable(rules, reel, perStop, {{1, 36}, {2, 9}, {3, 7}, {4, 6}, {5, 4}, {6, 2}});
    }
}

TEST(MusicBars, NudgesAlwaysGoToTheNextStop) {
    const auto& rules = MusicBarsScreen::rules();
    const NudgeCase cases[] = {{0, 1, 3}, {10, 11, 2}, {16, 17, 4}};
    expectNudges(rules, cases);
    // Every nudge adds one to the stop, so the last stop must not be listed: it has no next one on
    // the strip.
    for (const auto& n : rules.nudgeStops) EXPECT_EQ(n.direction, +1) << "stop " << n.stop;
}

TEST(MusicBars, MachineDataAndJingles) {
    const auto& rules = MusicBarsScreen::rules();
    // The third threshold, 0, means there is no BigPay2: a win of 9 on one coin is above 0 yet
    // gives no jingle.
    expectMachineData(rules, {7, 3, 8, {500, 10, 0}, 7, 4});
    EXPECT_EQ(rules.spinBuzzVoices, 2);
    EXPECT_EQ(rules.files.bigPayJingle1, nullptr);  // the short jingles are sound effects
    EXPECT_EQ(rules.files.bigPayJingle2, nullptr);
    struct Case {
        int64_t win;
        int coins;
        Jingle jingle;
    };
    // The cases sit on both sides of each limit, per coin: 29 on three coins is under 10 a coin,
    // 30 is exactly 10, and 1497 is 499, one short of the jackpot.
    const Case cases[] = {{9, 1, Jingle::None},       {10, 1, Jingle::BigPay1},  {499, 1, Jingle::BigPay1},
                          {500, 1, Jingle::Jackpot},  {29, 3, Jingle::None},     {30, 3, Jingle::BigPay1},
                          {1497, 3, Jingle::BigPay1}, {5000, 3, Jingle::Jackpot}};
    for (const Case& c : cases) {
        EXPECT_EQ(three_reel::jingleFor(rules.jingles, c.win, c.coins), c.jingle)
            << c.win << " on " << c.coins;
    }
}
