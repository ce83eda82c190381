// DERI RIDI's data and paytable.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <map>
#include <vector>

#include "machines/machine_art.h"
#include "machines/traditional/rare_find.h"
#include "tests/machines/traditional/machine_checks.h"

TEST(RareFind, PaytableRows) {
    struct Case {
        three_reel::Symbols symbols;
        int coins;
        int win;
    };
    // Three 8s pay 500 per coin for one or two coins but 5,000 at three, more than three times
    // 500. The 8 does not complete other lines: 6, 8, 8 pays just the 2 per coin of a single 6,
    // and 8, 8, 7 pays nothing.
    const Case cases[] = {
        {{8, 8, 8}, 1, 500}, {{8, 8, 8}, 2, 1000}, {{8, 8, 8}, 3, 5000}, {{7, 7, 7}, 1, 200},
        {{7, 7, 7}, 3, 600}, {{5, 5, 5}, 2, 200},  {{4, 4, 4}, 3, 150},  {{3, 3, 3}, 1, 25},
        {{2, 2, 2}, 2, 20},  {{6, 6, 6}, 3, 30},   {{2, 3, 4}, 1, 5},    {{4, 2, 2}, 3, 15},
        {{3, 3, 4}, 2, 10},  {{6, 1, 6}, 1, 5},    {{6, 6, 1}, 3, 15},   {{1, 1, 6}, 1, 2},
        {{6, 8, 8}, 2, 4},   {{6, 6, 2}, 1, 5},    {{1, 1, 1}, 3, 0},    {{8, 8, 7}, 3, 0},
        {{2, 3, 5}, 3, 0},   {{5, 5, 1}, 1, 0},    {{8, 8, 8}, 0, 0},    {{2, 3, 1}, 2, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RareFindScreen::evaluateLine(c.symbols, c.coins), c.win)
            << c.symbols[0] << "," << c.symbols[1] << "," << c.symbols[2] << " with " << c.coins << " coins";
    }
}

TEST(RareFind, StripHoldsEachSymbolTwiceBetweenBlanks) {
    const auto& strip = RareFindScreen::kReelStrip;
    std::map<int, int> seen;
    for (size_t stop = 0; stop < strip.size(); ++stop) {
        // A symbol not seen before starts at zero in the map, so one that is absent from the strip
        // fails the count below with 0.
        ++seen[strip[stop]];
        if (stop % 2 == 0) {
            EXPECT_EQ(strip[stop], 1) << "stop " << stop;
        }
    }
    // Fifteen blanks and seven symbols twice each make 29 stops. The strip begins and ends with a
    // blank, so two blanks meet where it closes into a ring.
    EXPECT_EQ(seen[1], 15);
    for (int symbol = 2; symbol <= 8; ++symbol) EXPECT_EQ(seen[symbol], 2) << "symbol " << symbol;
}

TEST(RareFind, WeightTablesGiveTheStatedCounts) {
    const auto& rules = RareFindScreen::rules();
    // The 29 weights add up to 64, as do the symbol counts, and the three reels share them.
    const std::map<int, int> perStop = {
        {0, 1},  {1, 2},  {2, 2},  {3, 1},  {4, 2},  {5, 4},  {6, 2},  {7, 7},  {8, 1},  {9, 2},
        {10, 1}, {11, 2}, {12, 1}, {13, 4}, {14, 2}, {15, 1}, {16, 2}, {17, 1}, {18, 1}, {19, 5},
        {20, 1}, {21, 3}, {22, 2}, {23, 2}, {24, 1}, {25, 2}, {26, 2}, {27, 6}, {28, 1}};
    for (int reel = 0; reel < 3; ++reel) {
        expectWeightTable(rules, reel, perStop,
                          {{1, 22}, {2, 13}, {3, 9}, {4, 7}, {5, 4}, {6, 4}, {7, 3}, {8, 2}});
    }
}

TEST(RareFind, MachineData) {
    const auto& rules = RareFindScreen::rules();
    EXPECT_EQ(rules.screenId, 12);
    EXPECT_EQ(rules.maxCoins, 3);
    EXPECT_EQ(rules.vipPointsPerSpin, 16);
    EXPECT_EQ(rules.jingles.jackpot, 500);
    EXPECT_EQ(rules.jingles.bigPay1, 100);
    // A lower limit of 0 goes together with the null file name below: this machine has no second
    // big-pay jingle.
    EXPECT_EQ(rules.jingles.bigPay2, 0);
    EXPECT_EQ(rules.files.bigPayJingle2, nullptr);
    EXPECT_EQ(rules.states.idle, 1);
    EXPECT_EQ(rules.states.roundOver, 6);
}

TEST(RareFind, StripPictureCellsLineUpWithTheReelWindows) {
    const auto& rules = RareFindScreen::rules();
    const std::vector<int> cells = three_reel::stripPictureStops(rules);
    const int stops = static_cast<int>(rules.reelStrip.size());
    // The cells are indexed below, so a wrong length has to end the test here.
    ASSERT_EQ(static_cast<int>(cells.size()),
              three_reel::kStripLeadStops + stops + three_reel::kStripTrailStops);
    // The picture repeats the end of the strip above stop 0, so a window at stop 0 still has
    // something to show over it. With 29 stops the first cell is stop 27 and the third is stop 0.
    EXPECT_EQ(cells[0], stops - 2);
    EXPECT_EQ(cells[2], 0);
    const std::vector<StripArt> art = machineStripArt();
    const auto found = std::find_if(art.begin(), art.end(),
                                    [&](const StripArt& a) { return a.gamePath == rules.files.reelStrip; });
    // The entry is used through the iterator right after this, so a missing picture must end the
    // test first.
    ASSERT_NE(found, art.end());
    const StripArt& strip = *found;
    ASSERT_EQ(strip.stopLabels.size(), cells.size());
    const int pictureRows = strip.pictureHeight();
    for (int stop = 0; stop < stops; ++stop) {
        // The pitch is multiplied before the fraction is cut, so the lost half rows do not add up
        // along the strip.
        const int top = ThreeReelMachine::kStripTop + static_cast<int>(ThreeReelMachine::kReelPitch * stop);
        // The window, and a nudge of 34 rows down the picture, stay inside it.
        EXPECT_LE(top + ThreeReelMachine::kReelHeight + 34, pictureRows) << "stop " << stop;
        EXPECT_GE(top, 0) << "stop " << stop;
        // The stop's cell is centred on the window's middle row, under the payline.
        const int cell = stop + three_reel::kStripLeadStops;
        const int cellMiddle = (strip.cellTop(cell) + strip.cellTop(cell + 1)) / 2;
        // One row of difference is allowed, because the window's top and both halvings are rounded
        // down to whole rows.
        EXPECT_LE(std::abs(cellMiddle - (top + ThreeReelMachine::kReelHeight / 2)), 1) << "stop " << stop;
        EXPECT_EQ(cells[static_cast<size_t>(cell)], stop);
    }
}
