// DIZUZADI RAVAZU VEVODE's data (its rows are tested with ROZUVARO DIDURI's).
#include <gtest/gtest.h>

#include "machines/traditional/precious_metals_deluxe.h"
#include "tests/machines/traditional/machine_checks.h"

using three_reel::Jingle;

TEST(PreciousMetalsDeluxe, WeightTables) {
    const auto& rules = PreciousMetalsDeluxeScreen::rules();
    // One table serves all three reels. These stop weights add up to 64, and so do the symbol
    // counts below, so a weight changed in one map needs the matching change in the other.
    const std::map<int, int> perStop = {
        {0, 2},  {1, 1},  {2, 2},  {3, 2},  {4, 2},  {5, 1},  {6, 3},  {7, 3},  {8, 2},  {9, 1},  {10, 2},
        {11, 1}, {12, 1}, {13, 2}, {14, 2}, {15, 1}, {16, 3}, {17, 2}, {18, 2}, {19, 2}, {20, 2}, {21, 1},
        {22, 2}, {23, 2}, {24, 3}, {25, 2}, {26, 3}, {27, 2}, {28, 3}, {29, 1}, {30, 2}, {31, 1}, {32, 3}};
    for (int reel = 0; reel < 3; ++reel) {
        expectWeightTable(rules, reel, perStop, {{1, 39}, {2, 6}, {3, 4}, {4, 5}, {5, 2}, {6, 5}, {7, 3}});
    }
}

TEST(PreciousMetalsDeluxe, NudgesMoveBlanksToTheirNeighbours) {
    const auto& rules = PreciousMetalsDeluxeScreen::rules();
    // Both directions are covered: 2 to 3 and 22 to 23 go up a stop, 12 to 11 and 18 to 17 go down
    // one.
    const NudgeCase cases[] = {{2, 3, 2}, {22, 23, 6}, {12, 11, 6}, {18, 17, 2}};
    expectNudges(rules, cases);
}

TEST(PreciousMetalsDeluxe, MachineDataAndJingles) {
    const auto& rules = PreciousMetalsDeluxeScreen::rules();
    expectMachineData(rules, {10, 3, 8, {2000, 200, 100}, 7, 4});
    EXPECT_EQ(rules.spinBuzzVoices, 2);
    EXPECT_TRUE(rules.betKeysOnPaytablePage);
    EXPECT_EQ(three_reel::jingleFor(rules.jingles, 2000, 1), Jingle::Jackpot);  // 7, 7, 7 at every bet
    // The win is judged per coin: 6,000 over three coins is 2,000, which just reaches the jackpot
    // limit. In the same way 200 and 100 reach theirs, while 40 stays below the lowest.
    EXPECT_EQ(three_reel::jingleFor(rules.jingles, 6000, 3), Jingle::Jackpot);
    EXPECT_EQ(three_reel::jingleFor(rules.jingles, 200, 1), Jingle::BigPay1);  // 5, 7, 5
    EXPECT_EQ(three_reel::jingleFor(rules.jingles, 100, 1), Jingle::BigPay2);  // 3, 3, 7
    EXPECT_EQ(three_reel::jingleFor(rules.jingles, 40, 1), Jingle::None);      // 4, 4, 4
}
