// The five-line layer on 5 DIDER EDOZ 5 ORIZ: the line pay's rows, the rows with the seam rule, the
// lines read from the stops (lines not played not read), the strip picture laid out as the lines read,
// and the indicators drawn under the paytable button.
#include <gtest/gtest.h>

#include <memory>

#include "casino/player_record.h"
#include "engine/clock.h"
#include "engine/display.h"
#include "engine/surface.h"
#include "machines/traditional/five_times_dice_five_line.h"
#include "tests/machines/reel_money_access.h"
#include "tests/machines/traditional/machine_checks.h"
#include "tests/machines/traditional/three_reel_game_access.h"

namespace {

using Screen5 = FiveTimesDiceFiveLineScreen;

// Checks a game that pays up to five lines over three visible rows, from the award of a single
// line up to the drawn indicators. Symbols on a line give its pay, stops give the rows and so the
// lines, and the number of lines played decides which pays are summed. The strip has a blank at
// each end, and the rows and the strip picture both step over the second one where the ends meet.
// The drawing fixture fills the global display with plain colours, so one pixel shows which
// picture is on top.
TEST(FiveLine, LinePayRows) {
    struct Case {
        three_reel::Symbols line;
        int pay;
    };
    const Case cases[] = {
        {{8, 8, 8}, 8000}, {{8, 6, 6}, 300}, {{6, 6, 6}, 60},  {{7, 7, 7}, 50},  {{6, 7, 7}, 40},
        {{7, 4, 4}, 30},   {{4, 4, 4}, 30},  {{7, 3, 3}, 20},  {{2, 2, 7}, 10},  {{5, 5, 5}, 10},
        {{7, 3, 2}, 5},    {{2, 3, 4}, 5},   {{5, 5, 1}, 5},   {{5, 8, 1}, 25},  {{5, 1, 1}, 1},
        {{8, 8, 1}, 25},   {{8, 8, 5}, 250}, {{8, 8, 4}, 750}, {{4, 4, 8}, 150}, {{8, 8, 2}, 250},
        {{8, 1, 1}, 0},    {{6, 6, 1}, 0},   {{1, 1, 1}, 0},   {{2, 8, 4}, 25},  {{8, 6, 7}, 200},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Screen5::linePay(c.line), c.pay) << c.line[0] << "," << c.line[1] << "," << c.line[2];
    }
}

TEST(FiveLine, RowsJoinTheBlanksAtTheSeam) {
    const three_reel::Spin spin{Screen5::kReelStrip, {0, 28, 5}, 2};
    EXPECT_EQ(spin.rowAbove(0), 7);  // stop 27, not the blank of stop 28
    EXPECT_EQ(spin.rowBelow(0), 4);
    EXPECT_EQ(spin.rowBelow(1), 4);  // stop 1, not the blank of stop 0
    EXPECT_EQ(spin.rowAbove(1), 7);
    EXPECT_EQ(spin.rowAbove(2), 1);
    EXPECT_EQ(spin.rowBelow(2), 1);
    EXPECT_EQ(three_reel::lineSymbols(spin, 2), (three_reel::Symbols{7, 7, 1}));
    EXPECT_EQ(three_reel::lineSymbols(spin, 4), (three_reel::Symbols{7, 1, 1}));
    EXPECT_EQ(three_reel::lineSymbols(spin, 5), (three_reel::Symbols{4, 1, 1}));
}

TEST(FiveLine, LinesPlayedAreSummedAndTheOthersNotRead) {
    // Stops 4, 3, 2: blank, wild, blank on the centre row; line 4 reads three wilds, line 5 2, 8, 4.
    const StopCase cases[] = {
        {{4, 3, 2}, 1, 0},    {{4, 3, 2}, 2, 0},     {{4, 3, 2}, 3, 0},     {{4, 3, 2}, 4, 8000},
        {{4, 3, 2}, 5, 8025}, {{3, 17, 17}, 1, 300}, {{3, 17, 17}, 5, 300}, {{0, 10, 10}, 1, 0},
        {{0, 10, 28}, 2, 50},  // line 2 reads 7 (stop 27) above reel 1 on stop 0
        {{4, 3, 2}, 0, 0},
    };
    expectStopPays(Screen5::rules(), cases);
    const auto& j = Screen5::rules().jingles;
    // The total win is weighed against all the lines played: 8025 over 5 is 1605, above the
    // jackpot's 800, but 300 over 5 is 60, under the lowest threshold of 100.
    EXPECT_EQ(three_reel::jingleFor(j, 8025, 5), three_reel::Jingle::Jackpot);
    EXPECT_EQ(three_reel::jingleFor(j, 300, 5), three_reel::Jingle::None);
    EXPECT_EQ(three_reel::jingleFor(j, 8000, 1), three_reel::Jingle::Jackpot);
}

TEST(FiveLine, WeightTableAndMachineData) {
    const auto& rules = Screen5::rules();
    std::map<int, int> counts;
    // The index is the stop. Zeros mark stops that are never drawn (18, 19, 20 and 28), though 18
    // to 20 still take their place on the strip, and 28 is still stepped over by the seam rule.
    // The same table serves all three reels.
    const int perStop[] = {3, 2, 1, 1, 1, 5, 3, 2, 3, 1, 3, 4, 3, 1, 5,
                           5, 5, 2, 0, 0, 0, 3, 2, 1, 4, 2, 1, 1, 0};
    for (int stop = 0; stop < 29; ++stop) counts[stop] = perStop[stop];
    const std::map<int, int> symbols{{1, 34}, {2, 10}, {3, 7}, {4, 4}, {5, 2}, {6, 4}, {7, 2}, {8, 1}};
    for (int reel = 0; reel < 3; ++reel) expectWeightTable(rules, reel, counts, symbols);
    expectMachineData(rules, {1, 5, 8, {800, 500, 100}, 7, 0});
    EXPECT_EQ(rules.states.evaluate, 5);
    EXPECT_EQ(rules.spinBuzzVoices, 2);
    EXPECT_TRUE(rules.rowsJoinAtSeam);
}

TEST(FiveLine, StripPictureShowsWhatTheLinesRead) {
    const std::vector<int> cells = three_reel::stripPictureStops(Screen5::rules());
    // Two lead-in cells, the 29 stops and three cells after them, so stop n sits at cell n + 2.
    // This is an ASSERT because the checks below index up to cell 33.
    ASSERT_EQ(cells.size(), 2u + 29u + 3u);
    EXPECT_EQ(cells[0], 26);
    EXPECT_EQ(cells[1], 27);  // above stop 0
    EXPECT_EQ(cells[2], 0);
    EXPECT_EQ(cells[30], 28);
    EXPECT_EQ(cells[31], 1);  // below stop 28
    EXPECT_EQ(cells[32], 2);
    EXPECT_EQ(cells[33], 3);
}

class FiveLineDrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        pinRandomSeed(false);
        seedRandom(9);
        pinRandomSeed(true);
        initPlayerRecord(currentPlayer);
        // The pixel format comes before the surfaces, which are created against the global
        // display, and the screen comes last. TearDown releases them in the reverse order.
        display.pixelFormat = std::make_unique<PixelFormat>();
        display.pixelFormat->setMasks(32, 0xFF0000, 0x00FF00, 0x0000FF);
        display.backSurface = std::make_unique<Surface>();
        display.backSurface->create(&display, 800, 600);
        m = std::make_unique<Screen5>();
        ReelMoneyTestAccess::setInsertMoneyOpen(*m, 0);
        m->lineIndicatorPicture = filled(800, 600, 0x111111);
        ThreeReelGameTestAccess::paytableButtonPicture(*m) = filled(71, 48, 0x222222);
    }
    void TearDown() override {
        m.reset();
        display.backSurface.reset();
        display.pixelFormat.reset();
        initPlayerRecord(currentPlayer);
        pinRandomSeed(false);
    }
    static std::unique_ptr<Surface> filled(int w, int h, uint32_t colour) {
        auto s = std::make_unique<Surface>();
        s->create(&display, w, h);
        s->fill(colour);
        return s;
    }
    static uint32_t pixel(int x, int y) {
        // Reads the row as 32-bit pixels, which holds only for the 32-bit format set in SetUp. The
        // mask drops the top byte, leaving the colour.
        return reinterpret_cast<uint32_t*>(display.backSurface->row(y))[x] & 0xFFFFFF;
    }
    ManualClock clock{100};
    std::unique_ptr<Screen5> m;
};

TEST_F(FiveLineDrawTest, IndicatorsLitPerLineUnderThePaytableButton) {
    struct Probe {
        int line;
        Point at;
    };
    const Probe probes[] = {{1, {400, 150}}, {2, {400, 100}}, {3, {400, 240}}, {4, {10, 250}},
                            {4, {660, 5}},   {5, {10, 5}},    {5, {700, 260}}};
    for (int coins = 0; coins <= 5; ++coins) {
        ThreeReelGameTestAccess::setCoins(*m, coins);
        // Clearing before each draw makes a lit pixel come from this draw and not from the
        // previous number of lines.
        display.backSurface->fill(0);
        m->draw();
        for (const Probe& p : probes) {
            // Compares two truths, so an indicator that is lit too early fails just as one that
            // stays dark. With 0 coins every probe must be dark.
            EXPECT_EQ(pixel(p.at.x, p.at.y) == 0x111111, p.line <= coins)
                << "line " << p.line << " with " << coins << " lines";
        }
        EXPECT_EQ(pixel(730, 30), 0x222222u) << "the paytable button stays over line 4's indicator";
    }
}

}  // namespace
