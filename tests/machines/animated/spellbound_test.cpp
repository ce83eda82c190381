// VOZIZARORU: its tables against the stated counts, its paytable with the spellbook wild and the scatter,
// the spellbook standing on every line through its reel without changing the window, highlights by line
// count, the scatter pay, its win jingles, animation steps and its own payline pieces for lines 8 and 9.
#include <gtest/gtest.h>

#include "casino/player_record.h"
#include "engine/clock.h"
#include "machines/animated/spellbound.h"
#include "tests/machines/animated/five_reel_game_access.h"

namespace {

using five_reel::SymbolList;
using five_reel::Window;
constexpr int B = SpellboundScreen::kSpellbook;
constexpr int S = SpellboundScreen::kScatter;

// The using declarations make these members callable from the tests, which can then run one step
// of the screen without playing a whole spin.
struct Spellbound : SpellboundScreen {
    using SpellboundScreen::chooseWinJingle;
    using SpellboundScreen::startShowWinsAnimations;
    using SpellboundScreen::updateShowWinsAnimations;
};

// Takes the window as it is read on the screen, row by row, and stores it through cellOf, so the
// tests do not depend on the order of the cells in memory.
Window rows(std::array<int, 5> top, std::array<int, 5> middle, std::array<int, 5> bottom) {
    Window w{};
    for (int reel = 0; reel < 5; ++reel) {
        w[five_reel::cellOf(reel, 0)] = top[reel];
        w[five_reel::cellOf(reel, 1)] = middle[reel];
        w[five_reel::cellOf(reel, 2)] = bottom[reel];
    }
    return w;
}

class SpellboundTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The seed is set between releasing and restoring the pin, and the pin then holds until
        // TearDown releases it. The player record is global, so it is reset here to keep one
        // test's statistics out of the next.
        pinRandomSeed(false);
        seedRandom(42);
        pinRandomSeed(true);
        initPlayerRecord(currentPlayer);
    }
    void TearDown() override { pinRandomSeed(false); }
    // Evaluates a window at `lines` lines and 1 coin a line.
    void evaluate(Spellbound& m, const Window& window, int lines) {
        FiveReelGameTestAccess::setReelWindow(m, window);
        FiveReelGameTestAccess::setLines(m, lines);
        FiveReelGameTestAccess::setBetPerLine(m, 1);
        // At 1 coin a line the total bet equals the number of lines. The two must agree because
        // line wins scale with the bet per line and scatter wins with the total bet.
        FiveReelGameTestAccess::setTotalBet(m, lines);
        m.evaluate();
        // The jingle is picked from the evaluated window, so this has to follow evaluate().
        m.chooseWinJingle();
    }
    // Time stands still until a test advances this clock, which makes the 100 ms animation limit
    // testable to the millisecond.
    ManualClock clock{1000};
};

TEST(SpellboundData, TablesHoldTheStatedCounts) {
    const auto& reels = SpellboundScreen::rules().reels;
    // The reels are symmetrical: 1 and 5 share one set of counts, 2 and 4 another, and reel 3 has
    // its own.
    const std::array<int, 11>* expected[5] = {
        &SpellboundScreen::kOuterCounts, &SpellboundScreen::kSecondFourthCounts,
        &SpellboundScreen::kMiddleCounts, &SpellboundScreen::kSecondFourthCounts,
        &SpellboundScreen::kOuterCounts};
    for (int reel = 0; reel < 5; ++reel) {
        const auto counts = five_reel::symbolCounts(reels[reel]);
        for (int symbol = 0; symbol < 11; ++symbol) {
            EXPECT_EQ(counts[symbol], (*expected[reel])[symbol]) << "reel " << reel << ", symbol " << symbol;
        }
    }
    EXPECT_EQ(SpellboundScreen::rules().sheetRowHeight, 100);
    EXPECT_EQ(SpellboundScreen::rules().lines[7], (five_reel::LineRows{0, 1, 1, 1, 0}));
    EXPECT_EQ(SpellboundScreen::rules().layout.numberBoxYs[8], 271);
}

TEST(SpellboundData, LinePaysAndScatterPays) {
    struct Case {
        const char* name;
        SymbolList line;
        int64_t win;
        int symbol;
        int cells;
    };
    // The book stands in for a symbol without raising its pay: 6 B 6 pays the plain 5 for three
    // 6s. It does not carry a run past a scatter either, so 7 B S 7 7 is a run of two 7s, which
    // pays nothing although two more 7s follow.
    const Case cases[] = {
        {"two potions", {2, 2, 6, 7, 8}, 5, 2, 2},
        {"two 6s pay nothing", {6, 6, 1, 7, 8}, 0, 0, 0},
        {"two hats", {4, 4, 1, 2, 3}, 5, 4, 2},
        {"a spellbook makes three 6s, undoubled", {6, B, 6, 7, 8}, 5, 6, 3},
        {"five crystal balls through books", {1, B, B, B, 1}, 200, 1, 5},
        {"a scatter takes no book", {S, B, B, B, S}, 0, 0, 0},
        {"scatters pay nothing on a line", {S, S, S, S, S}, 0, 0, 0},
        {"a book stops at a scatter", {7, B, S, 7, 7}, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const auto pay = SpellboundScreen::rules().evaluateLine(c.line, 1);
        EXPECT_EQ(pay.win, c.win) << c.name;
        EXPECT_EQ(pay.symbol, c.symbol) << c.name;
        EXPECT_EQ(pay.cells, c.cells) << c.name;
    }
    // The index is the number of scatters and the value a multiple of the total bet. Six scatters
    // pay the same 100 as five, so a count above five stays within the table.
    const int multiples[7] = {0, 0, 0, 2, 10, 100, 100};
    for (int count = 0; count < 7; ++count)
        EXPECT_EQ(SpellboundScreen::scatterPays(count), multiples[count]) << count;
}

TEST_F(SpellboundTest, ASpellbookStandsOnEveryLineOfItsReelWithoutChangingTheWindow) {
    Spellbound m;
    // A book in row 0 of reel 2; line 1 (row 1) reads it as wild and pays three crystal balls.
    const Window window = rows({6, B, 7, 8, 9}, {1, 5, 1, 6, 7}, {7, 8, 9, 6, 7});
    evaluate(m, window, 1);
    EXPECT_EQ(m.win, 20);
    EXPECT_EQ(FiveReelGameTestAccess::lineRun(m)[0], 3);
    EXPECT_EQ(FiveReelGameTestAccess::reelWindow(m), window) << "the window keeps its symbols";
    // The lit cell still shows a 5. The highlight follows the cells of the paying line and not the
    // place where the book itself stands.
    EXPECT_EQ(FiveReelGameTestAccess::cellHighlight(m)[five_reel::cellOf(1, 1)], 1)
        << "the line's own cell on reel 2 is lit";
    EXPECT_EQ(FiveReelGameTestAccess::cellHighlight(m)[five_reel::cellOf(1, 0)], 0)
        << "the book outside the run is not, with one line";
    EXPECT_EQ(m.jingleIndex, 8);
}

TEST_F(SpellboundTest, BooksOnReelsTwoToFourMakeEveryLineAtLeastFourOfItsFirstSymbol) {
    Spellbound m;
    // Reels 2, 3 and 4 each hold a book in a different row, so a line reads three wilds after its
    // first symbol, whatever its path. The test asks for at least four because a line can also
    // match on reel 5: one that starts on the bottom 7 and ends on a 7 has a run of five.
    evaluate(m, rows({6, B, 7, 8, 9}, {1, 5, B, 6, 7}, {7, 8, 9, B, 7}), 9);
    for (int line = 0; line < 9; ++line)
        EXPECT_GE(FiveReelGameTestAccess::lineRun(m)[line], 4) << "line " << line + 1;
    // With all nine lines every book on reels 2-4 is lit, paid or not.
    EXPECT_EQ(FiveReelGameTestAccess::cellHighlight(m)[five_reel::cellOf(1, 0)], 1);
    EXPECT_EQ(FiveReelGameTestAccess::cellHighlight(m)[five_reel::cellOf(2, 1)], 1);
    EXPECT_EQ(FiveReelGameTestAccess::cellHighlight(m)[five_reel::cellOf(3, 2)], 1);
}

TEST_F(SpellboundTest, ScattersPayAnywhereTimesTheTotalBet) {
    struct Case {
        const char* name;
        Window window;
        int lines;
        int64_t win;
        int shown;
    };
    // The other symbols form no paying line, so the win is the scatter pay alone: 2 x 1 for three
    // scatters at one line and 10 x 9 = 90 for four at nine lines. In the first case no scatter is
    // on the middle row, the one line played.
    const Case cases[] = {
        {"three on unplayed lines", rows({S, 6, S, 7, S}, {7, 8, 6, 9, 8}, {8, 9, 7, 6, 9}), 1, 2, 1},
        {"four at nine lines", rows({S, 6, S, 7, S}, {7, S, 6, 9, 8}, {8, 9, 7, 6, 9}), 9, 90, 1},
        {"two pay nothing", rows({S, 6, 7, 7, S}, {7, 8, 6, 9, 8}, {8, 9, 7, 6, 9}), 9, 0, 0},
    };
    for (const Case& c : cases) {
        Spellbound m;
        evaluate(m, c.window, c.lines);
        EXPECT_EQ(m.win, c.win) << c.name;
        EXPECT_EQ(FiveReelGameTestAccess::showScatter(m), c.shown) << c.name;
        // Cell 0 holds a scatter in each case, so it must light up exactly when the scatters pay.
        EXPECT_EQ(FiveReelGameTestAccess::cellHighlight(m)[0], c.shown) << c.name;
    }
}

TEST_F(SpellboundTest, WinJingles) {
    struct Case {
        const char* name;
        Window window;
        int jingle;
    };
    // The first three windows share a bottom row with three crystal balls. Removing the potions
    // from the top row and then the 5s from the middle row uncovers the next jingle, which shows
    // the order of precedence 6, 7, 8. The hats win on the middle row but have no jingle, so 0
    // does not mean that nothing was won.
    const Case cases[] = {
        {"potion first", rows({2, 2, 6, 7, 8}, {5, 5, 6, 7, 8}, {1, 1, 1, 9, 6}), 6},
        {"5 before the crystal ball", rows({6, 7, 8, 9, 6}, {5, 5, 6, 7, 8}, {1, 1, 1, 9, 6}), 7},
        {"crystal ball", rows({6, 7, 8, 9, 6}, {7, 8, 6, 7, 8}, {1, 1, 1, 9, 6}), 8},
        {"hats play none", rows({6, 7, 8, 9, 6}, {4, 4, 4, 7, 8}, {7, 8, 6, 9, 6}), 0},
    };
    for (const Case& c : cases) {
        Spellbound m;
        evaluate(m, c.window, 9);
        EXPECT_EQ(m.jingleIndex, c.jingle) << c.name;
    }
}

TEST_F(SpellboundTest, AnimationSteps) {
    Spellbound m;
    m.startShowWinsAnimations(clock.now());
    for (int i = 0; i < 12; ++i) {
        // 101 ms is just over the limit, so each update takes exactly one step.
        clock.advance(101);
        m.updateShowWinsAnimations(clock.now());
    }
    // After 12 steps the looping pictures have wrapped round to 5, 3 and 0. The spellbook's
    // counter has not wrapped and still reads 12.
    EXPECT_EQ(m.crystalFrame, 12 % 7);
    EXPECT_EQ(m.potionFrame, 12 % 9);
    EXPECT_EQ(m.hatFrame, 12 % 6);
    EXPECT_EQ(m.spellbookStep, 12);
    // This also proves that a step restarts the timer from the current time. If the 1 ms left over
    // from each step were carried along, the 12 ms saved up plus these 100 would cause a
    // thirteenth step.
    clock.advance(100);
    m.updateShowWinsAnimations(clock.now());
    EXPECT_EQ(m.spellbookStep, 12) << "a step needs more than 100 ms";
}

TEST(FiveReelPaylinePieces, StandardAndOwnLines) {
    using Piece = five_reel::PaylinePiece;
    // An expected piece is the left and right column cut from the line's picture, followed by the
    // x and y at which it is drawn.
    struct Case {
        const char* name;
        const five_reel::PaylinePieces& line;
        int run;
        std::vector<std::array<int, 4>> pieces;
    };
    const auto& standard = five_reel::kStandardPaylinePieces;
    const auto& own = SpellboundScreen::rules().paylines;
    const Case cases[] = {
        {"line 1, run 2: the whole picture", standard[0], 2, {{0, 493, 208, 203}}},
        {"line 1, run 3", standard[0], 3, {{0, 134, 208, 203}, {243, 486, 451, 203}}},
        {"line 4, run 4", standard[3], 4, {{0, 134, 208, 50}, {243, 256, 451, 40}, {365, 486, 573, 50}}},
        {"line 5, run 5", standard[4], 5, {{0, 134, 208, 86}, {243, 256, 451, 94}, {365, 377, 573, 89}}},
        {"line 8 from Payline9, run 5",
         standard[7],
         5,
         {{0, 139, 208, 101}, {250, 264, 451, 101}, {373, 384, 574, 101}}},
        {"line 9 from Payline8, run 3", standard[8], 3, {{0, 142, 201, 153}, {243, 486, 451, 150}}},
        {"own line 8, run 3", own[7], 3, {{0, 141, 201, 50}, {250, 486, 451, 50}}},
        {"own line 8, run 4", own[7], 4, {{0, 142, 201, 50}, {250, 264, 451, 50}, {373, 493, 574, 50}}},
        {"own line 9, run 5", own[8], 5, {{0, 134, 208, 205}, {243, 256, 451, 205}, {365, 377, 573, 205}}},
    };
    for (const Case& c : cases) {
        std::vector<std::array<int, 4>> got;
        for (const Piece& p : five_reel::paylinePieces(c.line, c.run, 493))
            got.push_back({p.left, p.right, p.x, p.y});
        EXPECT_EQ(got, c.pieces) << c.name;
    }
    EXPECT_STREQ(own[7].file, "..\\gfx\\SlotPaylines\\Payline8.PSD");
    EXPECT_STREQ(standard[7].file, "..\\gfx\\SlotPaylines\\Payline9.PSD");
}

}  // namespace
