// VOD IZI: its tables against the stated counts, its paytable with the any-five-pigs pay, the expanding
// wild pig on fixed windows, its win jingles and the pigs' animation frames.
#include <gtest/gtest.h>

#include "casino/player_record.h"
#include "engine/clock.h"
#include "machines/animated/pig_pen.h"
#include "tests/machines/animated/five_reel_game_access.h"

namespace {

using five_reel::SymbolList;
using five_reel::Window;
constexpr int W = PigPenScreen::kWild;

// The machine with its jingle choice in reach.
struct PigPen : PigPenScreen {
    using PigPenScreen::chooseWinJingle;
    using PigPenScreen::startShowWinsAnimations;
    using PigPenScreen::updateShowWinsAnimations;
};

// Cells are addressed through cellOf, so the tests can write windows as they look on screen
// without knowing the storage order.
Window rows(std::array<int, 5> top, std::array<int, 5> middle, std::array<int, 5> bottom) {
    Window w{};
    for (int reel = 0; reel < 5; ++reel) {
        w[five_reel::cellOf(reel, 0)] = top[reel];
        w[five_reel::cellOf(reel, 1)] = middle[reel];
        w[five_reel::cellOf(reel, 2)] = bottom[reel];
    }
    return w;
}

// Each test starts with the same random sequence and a fresh global player record. The seed is
// unpinned before it is set and pinned afterwards; TearDown unpins it again so the fixed seed does
// not carry over into other suites of the same run.
class PigPenTest : public ::testing::Test {
protected:
    void SetUp() override {
        pinRandomSeed(false);
        seedRandom(41);
        pinRandomSeed(true);
        initPlayerRecord(currentPlayer);
    }
    void TearDown() override { pinRandomSeed(false); }
    ManualClock clock{1000};
};

TEST(PigPenData, TablesHoldTheStatedCounts) {
    const auto& reels = PigPenScreen::rules().reels;
    for (int reel = 0; reel < 5; ++reel) {
        const auto counts = five_reel::symbolCounts(reels[reel]);
        // Reels 1 and 5 share one set of counts and the three between them another.
        const auto& expected =
            reel == 0 || reel == 4 ? PigPenScreen::kOuterCounts : PigPenScreen::kInnerCounts;
        for (int symbol = 0; symbol < 10; ++symbol) {
            EXPECT_EQ(counts[symbol], expected[symbol]) << "reel " << reel << ", symbol " << symbol;
        }
    }
    // Counts alone would accept the stops in any order, so the two ends of one inner strip are
    // checked as well: it begins with symbol 1 and has a 9 at index 99.
    EXPECT_EQ(reels[1][0], 1) << "ascending runs";
    EXPECT_EQ(reels[1][99], 9);
}

// Here 5, 7, 8 and 9 are the pigs, and the wild counts as one too.
TEST(PigPenData, LinePays) {
    struct Case {
        const char* name;
        SymbolList line;
        int coins;
        int64_t win;
        int symbol;
        int cells;
    };
    // Five mixed pigs pay 15 a coin only when no ordinary run pays, even if the run is worth less:
    // 5 5 7 8 9 gives 5 for the pair, and 9 W 7 W 8 at 2 coins gives 20, not 30. The mixed pay
    // reports the symbol on reel 5, so 7 5 9 W 8 names 8. Wilds extend a run without doubling it.
    const Case cases[] = {
        {"cool, wild, cool: three cool pigs", {7, W, 7, 1, 1}, 1, 40, 7, 3},
        {"five pigs with no paying run", {5, 7, 8, 9, 5}, 1, 15, 5, 5},
        {"five pigs with a nerd pair pay only the pair", {5, 5, 7, 8, 9}, 1, 5, 5, 2},
        {"five pigs through a wild", {9, W, 7, W, 8}, 2, 20, 9, 2},
        {"five pigs, the reel-5 symbol shown", {7, 5, 9, W, 8}, 1, 15, 8, 5},
        {"five 4s at 5 coins", {4, 4, 4, 4, 4}, 5, 750, 4, 5},
        {"two 1s pay nothing", {1, 1, 2, 3, 4}, 1, 0, 0, 0},
        {"a wild fills a plain run, undoubled", {3, W, W, W, 3}, 1, 100, 3, 5},
        {"five cool pigs through wilds", {7, W, W, W, 7}, 1, 2000, 7, 5},
        {"four pigs and a plain symbol", {5, 7, 8, 9, 1}, 1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const auto pay = PigPenScreen::rules().evaluateLine(c.line, c.coins);
        EXPECT_EQ(pay.win, c.win) << c.name;
        EXPECT_EQ(pay.symbol, c.symbol) << c.name;
        EXPECT_EQ(pay.cells, c.cells) << c.name;
    }
}

// The wild lands in the top cell of reel 2 while the single line played runs through the middle
// row. It still counts there, turning 7 1 7 into 7 W 7 for 40.
TEST_F(PigPenTest, AWildPigOnReelTwoStandsOnEveryLineAndSpreadsWhereARunPays) {
    PigPen m;
    FiveReelGameTestAccess::setReelWindow(m, rows({2, W, 3, 4, 2}, {7, 1, 7, 1, 1}, {3, 2, 4, 3, 1}));
    FiveReelGameTestAccess::setLines(m, 1);
    FiveReelGameTestAccess::setBetPerLine(m, 1);
    // The jingle depends on what evaluate finds, so evaluate has to run first.
    m.evaluate();
    m.chooseWinJingle();
    EXPECT_EQ(m.win, 40);
    EXPECT_EQ(FiveReelGameTestAccess::lineSymbol(m)[0], 7);
    EXPECT_EQ(FiveReelGameTestAccess::lineRun(m)[0], 3);
    // After a paying run the window itself is rewritten: all of reel 2 shows the wild, replacing
    // the 1 and the 2 below it.
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(FiveReelGameTestAccess::reelWindow(m)[five_reel::cellOf(1, row)], W) << "row " << row;
    // Spreading does not light the whole reel; only the three cells on the winning line are
    // highlighted.
    std::array<int, 15> lit{};
    lit[five_reel::cellOf(0, 1)] = lit[five_reel::cellOf(1, 1)] = lit[five_reel::cellOf(2, 1)] = 1;
    EXPECT_EQ(FiveReelGameTestAccess::cellHighlight(m), lit);
    EXPECT_EQ(m.jingleIndex, 8);
}

// Reel 1 shows 2 7 3 and reel 2 shows 3 1 2, with no match between cells in the same or adjacent
// rows, so no run reaches the wild on reel 3. It must then stay in its top cell, with the 7
// beneath it untouched, even with all nine lines played.
TEST_F(PigPenTest, AWildPigBeyondABrokenRunStaysOneCell) {
    PigPen m;
    FiveReelGameTestAccess::setReelWindow(m, rows({2, 3, W, 4, 2}, {7, 1, 7, 1, 1}, {3, 2, 4, 3, 1}));
    FiveReelGameTestAccess::setLines(m, 9);
    FiveReelGameTestAccess::setBetPerLine(m, 1);
    m.evaluate();
    m.chooseWinJingle();
    EXPECT_EQ(m.win, 0);
    EXPECT_EQ(FiveReelGameTestAccess::reelWindow(m)[five_reel::cellOf(2, 0)], W);
    EXPECT_EQ(FiveReelGameTestAccess::reelWindow(m)[five_reel::cellOf(2, 1)], 7);
    EXPECT_EQ(m.jingleIndex, 0) << "no win, no jingle";
}

TEST_F(PigPenTest, WinJinglesByTheBestSymbol) {
    struct Case {
        const char* name;
        Window window;
        int jingle;
    };
    // The first window wins with a pair of 9s and a pair of 7s, and the 9s decide the jingle. For
    // the plain symbols the length matters: five 1s give jingle 6, three give none.
    const Case cases[] = {
        {"rich over cool", rows({9, 9, 1, 2, 3}, {7, 7, 2, 3, 1}, {1, 2, 3, 4, 1}), 7},
        {"pretty", rows({8, 8, 1, 2, 3}, {1, 2, 3, 4, 1}, {2, 3, 4, 1, 2}), 9},
        {"nerd", rows({1, 2, 3, 4, 1}, {5, 5, 1, 2, 3}, {2, 3, 4, 1, 2}), 10},
        {"five 3s", rows({1, 2, 3, 4, 1}, {3, 3, 3, 3, 3}, {2, 3, 4, 1, 2}), 5},
        {"five 1s", rows({2, 3, 4, 1, 2}, {1, 1, 1, 1, 1}, {3, 4, 1, 2, 3}), 6},
        {"three 1s", rows({2, 3, 4, 1, 2}, {1, 1, 1, 3, 2}, {3, 4, 2, 2, 3}), 0},
    };
    for (const Case& c : cases) {
        // A new machine for each case keeps the previous window's win and jingle from leaking into
        // the next.
        PigPen m;
        FiveReelGameTestAccess::setReelWindow(m, c.window);
        FiveReelGameTestAccess::setLines(m, 9);
        FiveReelGameTestAccess::setBetPerLine(m, 1);
        m.evaluate();
        m.chooseWinJingle();
        EXPECT_EQ(m.jingleIndex, c.jingle) << c.name;
    }
}

// Checks the frame counters alone, with the clock moved by hand and no drawing.
TEST_F(PigPenTest, AnimationFrames) {
    PigPen m;
    m.startShowWinsAnimations(clock.now());
    EXPECT_EQ(m.nerdFrame, 1);
    EXPECT_EQ(m.coolFrame, 0);
    std::vector<int> wild{m.wildFrame};
    std::vector<int> nerd{m.nerdFrame};
    for (int i = 0; i < 20; ++i) {
        // Each 101 ms step moves the wild by one frame. It runs forward and back, showing both
        // ends twice: 7 8 8 7 on top, 1 0 0 1 at the bottom.
        clock.advance(101);
        m.updateShowWinsAnimations(clock.now());
        wild.push_back(m.wildFrame);
    }
    EXPECT_EQ(wild, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 8, 7, 6, 5, 4, 3, 2, 1, 0, 0, 1, 2}));
    // A second machine starts its animations at the current time, so the slower pigs are measured
    // from their first frames. The first nerd entry was taken from m, which starts on the same
    // frame.
    PigPen n;
    n.startShowWinsAnimations(clock.now());
    for (int i = 0; i < 6; ++i) {
        clock.advance(201);
        n.updateShowWinsAnimations(clock.now());
        nerd.push_back(n.nerdFrame);
    }
    EXPECT_EQ(nerd, (std::vector<int>{1, 2, 3, 4, 5, 1, 2}));
    // Six updates of 201 ms cover 1206 ms, yet the rich pig moves only six frames, from 1 round to
    // 2: an update advances a pig by one frame at most and does not catch up on extra time. The
    // nerd, pretty and rich pigs wrap back to frame 1, while the cool pig passes through 0.
    EXPECT_EQ(n.prettyFrame, 3);  // 1 2 3 4 1 2 3
    EXPECT_EQ(n.richFrame, 2);    // six 150 ms steps: 2 3 4 5 1 2
    EXPECT_EQ(n.coolFrame, 0);    // 1 2 3 4 5 0
}

}  // namespace
