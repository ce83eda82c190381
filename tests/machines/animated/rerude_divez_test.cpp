// RERUDE DIVEZ's data: its table against the stated counts, its paytable through the shared line pay
// with the edge cases of the wild and the scatter, and its sheet rows.
#include <gtest/gtest.h>

#include "engine/display.h"
#include "machines/animated/rerude_divez.h"

namespace {

using five_reel::SymbolList;
// Short names keep the line tables below readable; in the case names, W and S stand for these two
// symbols.
constexpr int W = RerudeDivezScreen::kWild;
constexpr int S = RerudeDivezScreen::kScatter;

TEST(RerudeDivez, TableHoldsTheStatedCountsInTheirRuns) {
    const auto counts = five_reel::symbolCounts(RerudeDivezScreen::kReel);
    // The counts add up to 100, matching a table whose last entry is 99, and symbol 0 must not
    // occur. Raising one count means lowering another.
    const int expected[13] = {0, 17, 19, 6, 3, 3, 13, 10, 10, 9, 5, 3, 2};
    for (int symbol = 0; symbol < 13; ++symbol)
        EXPECT_EQ(counts[symbol], expected[symbol]) << "symbol " << symbol;
    // The runs keep their order: what a 15-bit draw favours depends on it (entries 0-67 come up more).
    EXPECT_EQ(RerudeDivezScreen::kReel[0], 2);
    // The nineteen 2s fill entries 0-18, so the 1s must begin at entry 19.
    EXPECT_EQ(RerudeDivezScreen::kReel[19], 1);
    EXPECT_EQ(RerudeDivezScreen::kReel[99], 12);
    for (const auto& reel : RerudeDivezScreen::rules().reels) EXPECT_EQ(reel, RerudeDivezScreen::kReel);
}

TEST(RerudeDivez, LinePays) {
    // A line that pays nothing must report symbol 0 and 0 cells along with a win of 0, so that a
    // run too short to pay is not shown as a winner.
    struct Case {
        const char* name;
        SymbolList line;
        int coins;
        bool free;
        int64_t win;
        int symbol;
        int cells;
    };
    // Wilds inside a symbol's run double its pay once, however many there are: 3 W W W 3 gives 225
    // x 2 = 450. A run led by wilds is priced both ways and the larger pay wins, so W W W 4 1
    // keeps the wilds' 150 and reports 3 cells, not 4.
    const Case cases[] = {
        {"W W 3 3 9: four 3s with two wilds, the doubled 70 beats the wilds' 10",
         {W, W, 3, 3, 9},
         1,
         false,
         140,
         3,
         4},
        {"3 W W W 3: five 3s, three wilds; 150 < 225, doubled", {3, W, W, W, 3}, 1, false, 450, 3, 5},
        {"W W S: a wild-only run of two", {W, W, S, 1, 1}, 1, false, 10, W, 2},
        {"S S S on a line pays nothing", {S, S, S, 1, 1}, 1, false, 0, 0, 0},
        {"10 10 10 W 4: four 10s doubled", {10, 10, 10, W, 4}, 1, false, 600, 10, 4},
        {"1 W: a two-run of a three-minimum symbol pays nothing, not shown",
         {1, W, 2, 3, 3},
         1,
         false,
         0,
         0,
         0},
        {"five wilds at 5 coins", {W, W, W, W, W}, 5, false, 15000, W, 5},
        {"five wilds at 5 coins in the free spins", {W, W, W, W, W}, 5, true, 45000, W, 5},
        {"W W W 4: the wilds' 150 beats four 4s' 75", {W, W, W, 4, 1}, 1, false, 150, W, 3},
        {"2 2: a two-run pays", {2, 2, 3, 4, 5}, 2, false, 4, 2, 2},
        {"2 2 in the free spins", {2, 2, 3, 4, 5}, 1, true, 6, 2, 2},
        {"W S: one wild pays nothing", {W, S, S, S, S}, 1, false, 0, 0, 0},
        {"S W: the scatter takes no wild", {S, W, W, 1, 1}, 1, false, 0, 0, 0},
        {"5 5 5 5 5", {5, 5, 5, 5, 5}, 1, false, 750, 5, 5},
        {"5 W: two 5s, doubled", {5, W, 1, 1, 1}, 1, false, 4, 5, 2},
        {"W 10: one wild leads into 10s", {W, 10, 10, 3, 3}, 1, false, 100, 10, 3},
    };
    const auto& rule = RerudeDivezScreen::rules().pay;
    for (const Case& c : cases) {
        // The last argument multiplies the finished win: two 2s at 1 coin pay 2 x 3 = 6, and five
        // wilds at 5 coins rise from 15000 to 45000.
        const auto pay = five_reel::payLine(c.line, rule, c.coins, c.free ? 3 : 1);
        EXPECT_EQ(pay.win, c.win) << c.name;
        EXPECT_EQ(pay.symbol, c.symbol) << c.name;
        EXPECT_EQ(pay.cells, c.cells) << c.name;
    }
}

TEST(RerudeDivez, ShortestPayingRuns) {
    const auto& rule = RerudeDivezScreen::rules().pay;
    for (int symbol = 1; symbol <= 12; ++symbol) {
        // 0 stands for a symbol without a line pay. The runs of two agree with LinePays, where 2 2
        // and 5 W pay but 1 W does not.
        const int expected = symbol == 12                                                   ? 0
                             : (symbol == 2 || symbol == 5 || symbol == 10 || symbol == 11) ? 2
                                                                                            : 3;
        EXPECT_EQ(five_reel::shortestPayingRun(rule.pays, symbol), expected) << "symbol " << symbol;
    }
}

TEST(RerudeDivez, SheetRowsAndStates) {
    const auto& r = RerudeDivezScreen::rules();
    // Sheet rows do not follow the symbol numbers. Numbers just outside 1-12 must give -1, because
    // 0 is a real row.
    EXPECT_EQ(r.symbolRow(11), 0);
    EXPECT_EQ(r.symbolRow(3), 10);
    EXPECT_EQ(r.symbolRow(0), -1);
    EXPECT_EQ(r.symbolRow(13), -1);
    EXPECT_EQ(r.sheetRowHeight, 101);
    EXPECT_EQ(r.states.spinning, 4);
    EXPECT_EQ(r.states.showWins, 6);
    EXPECT_EQ(r.states.collect, 7);
    EXPECT_EQ(r.states.freeSpinStart, 3);
    EXPECT_EQ(r.states.freeSpinsComplete, 5);
}

TEST(CupidFontGlyphs, DigitsOnly) {
    CupidFont font(&display, "missing.psd");
    EXPECT_EQ(font.glyphIndex('0'), 0);
    EXPECT_EQ(font.glyphIndex('9'), 9);
    // An unsupported character has no glyph and a width of 0, so it adds nothing to a text's
    // width.
    EXPECT_EQ(font.glyphIndex(','), -1);
    EXPECT_EQ(font.glyphWidth('1'), 27);
    EXPECT_EQ(font.glyphWidth('7'), 28);
    EXPECT_EQ(font.glyphWidth(','), 0);
}

}  // namespace
