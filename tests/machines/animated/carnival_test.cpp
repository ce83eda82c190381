// ZUZEZURI: its tables, the line pay as a table, the feature pays and highlights, the count-up, the
// bell-ringer on a pinned generator, the shooting gallery (set-up, aim, bullets, closing choice, booking),
// settling and leaving, a missing carny frame through the real main loop, and the ledger property.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <thread>
#include <vector>

#include "casino/game.h"
#include "casino/player_record.h"
#include "casino/save_files.h"
#include "casino/screen_factory.h"
#include "casino/shell_game_support.h"
#include "engine/display.h"
#include "engine/messagebox.h"
#include "engine/window.h"
#include "machines/animated/carnival.h"
#include "tests/machines/animated/five_reel_game_access.h"
#include "tests/machines/animated/five_reel_screen_support.h"
#include "tests/machines/reel_money_access.h"

namespace {

namespace fs = std::filesystem;
using five_reel::SymbolList;
using fivereeltest::Forced;
using fivereeltest::rows;
using Carnival = Forced<CarnivalScreen>;
using G = ShootingGallery;

// The wild's symbol number. The line-pay case names write it either as W or as 1.
constexpr int W = CarnivalScreen::kWild;

// No line wins on any of the nine lines, no feature, no bell-ringer.
const five_reel::Window kBlank = rows({2, 3, 2, 3, 2}, {4, 5, 4, 5, 4}, {6, 2, 6, 2, 6});

// Overlays symbols on the top row of a window. The window comes in by value, so kBlank itself
// stays as it is and can be reused by the next case.
five_reel::Window withTop(five_reel::Window w, std::array<int, 5> top) {
    for (int reel = 0; reel < 5; ++reel) {
        // Zero means "leave this reel alone"; it is free for that because the symbols are numbered
        // from 1.
        if (top[static_cast<size_t>(reel)] != 0)
            w[static_cast<size_t>(five_reel::cellOf(reel, 0))] = top[static_cast<size_t>(reel)];
    }
    return w;
}

// Compares the symbol counts of each strip with kCounts. The sum of 100 runs over symbols 1 to 12
// of one reel, so one more stop for a symbol must be taken from another on the same reel.
TEST(Zuzezuri, TablesHoldTheStatedCounts) {
    const auto& rules = CarnivalScreen::rules();
    for (int reel = 0; reel < 5; ++reel) {
        const auto counts = five_reel::symbolCounts(rules.reels[static_cast<size_t>(reel)]);
        int total = 0;
        for (int symbol = 1; symbol <= 12; ++symbol) {
            EXPECT_EQ(counts[static_cast<size_t>(symbol)],
                      CarnivalScreen::kCounts[static_cast<size_t>(reel)][static_cast<size_t>(symbol)])
                << reel << " " << symbol;
            total += counts[static_cast<size_t>(symbol)];
        }
        EXPECT_EQ(total, 100) << reel;
    }
    // The row depends on the reel as well as on the symbol: the bell has row 10 on the first reel
    // but 11 on the last, where the wild has row 12.
    EXPECT_EQ(rules.symbolRow(CarnivalScreen::kBell, 0), 10);
    EXPECT_EQ(rules.symbolRow(CarnivalScreen::kBell, 4), 11);
    EXPECT_EQ(rules.symbolRow(W, 4), 12);
}

TEST(Zuzezuri, LinePays) {
    // The symbol and cell count show which of the competing pays was chosen, which the amount
    // alone cannot: in the tie case both are worth 20. A line without a pay reports 0 for both.
    struct Case {
        const char* name;
        SymbolList line;
        int coins;
        int64_t win;
        int symbol;
        int cells;
    };
    // A line pays the better of two readings, never their sum: the leading wilds on their own, or
    // the first other symbol with those wilds standing for it. W W 5 5 2 is worth 20 as two wilds
    // and 80 as four 5s, so it pays 80. Symbols 9 and 10 end the wild run but leave its pay, while
    // a 12 after four wilds takes even the 500 away. The result then scales with the coins: five
    // 6s are 250 a coin, 1,250 at 5.
    const Case cases[] = {
        {"a single 7 on reel 1", {7, 2, 3, 4, 5}, 1, 2, 7, 1},
        {"a single 8 at 3 coins", {8, 2, 3, 4, 5}, 3, 6, 8, 1},
        {"W W 9: two wilds, the 9 ends the run", {W, W, 9, 2, 3}, 1, 20, W, 2},
        {"a wild then a 10 pays the wild alone", {W, 10, 2, 3, 4}, 2, 4, W, 1},
        {"four wilds and a 3: W 500 beats P 100", {W, W, W, W, 3}, 1, 500, W, 4},
        {"four wilds and a 12 pay nothing", {W, W, W, W, 12}, 1, 0, 0, 0},
        {"five wilds", {W, W, W, W, W}, 2, 5000, W, 5},
        {"2 1 2 3 3: three 2s, no wild pay", {2, W, 2, 3, 3}, 1, 5, 2, 3},
        {"1 1 2 2 2: five 2s beat W 20", {W, W, 2, 2, 2}, 1, 50, 2, 5},
        {"W 2 5: W 2 beats an unlisted run of two", {W, 2, 5, 5, 5}, 1, 2, W, 1},
        {"W 7 2: two 7s 10 beat W 2", {W, 7, 2, 3, 4}, 1, 10, 7, 2},
        {"W W 8 4: three 8s 25 beat W 20", {W, W, 8, 4, 4}, 1, 25, 8, 3},
        {"W W 5 5 2: four 5s 80 beat W 20", {W, W, 5, 5, 2}, 1, 80, 5, 4},
        {"a tie takes P: W W 2 2 is four 2s, 20 against W 20", {W, W, 2, 2, 3}, 1, 20, 2, 4},
        {"W 4 4: three 4s 15 beat W 2", {W, 4, 4, 2, 2}, 1, 15, 4, 3},
        {"9 9 9 on a line pays nothing", {9, 9, 9, 9, 9}, 1, 0, 0, 0},
        {"12 W W: a run of 12 pays nothing", {12, W, W, 2, 2}, 1, 0, 0, 0},
        {"2 2: below the shortest run", {2, 2, 3, 4, 5}, 1, 0, 0, 0},
        {"6 6 6 6 6 at 5 coins", {6, 6, 6, 6, 6}, 5, 1250, 6, 5},
    };
    const auto& rules = CarnivalScreen::rules();
    for (const Case& c : cases) {
        const auto pay = rules.evaluateLine(c.line, c.coins);
        EXPECT_EQ(pay.win, c.win) << c.name;
        EXPECT_EQ(pay.symbol, c.symbol) << c.name;
        EXPECT_EQ(pay.cells, c.cells) << c.name;
    }
}

TEST(Zuzezuri, PaylinePiecesLeaveOutTheBoxedCells) {
    const auto& line6 = CarnivalScreen::kPaylineCuts[5];
    const auto one = CarnivalScreen::cutPayline(line6, 1, 493);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].right, 493);
    const auto three = CarnivalScreen::cutPayline(line6, 3, 493);
    ASSERT_EQ(three.size(), 3u);  // connectors 1, 2 and the rest after 2
    EXPECT_EQ(three[2].left, 247);
    EXPECT_EQ(three[2].x, 452);
    const auto five = CarnivalScreen::cutPayline(line6, 5, 493);
    ASSERT_EQ(five.size(), 4u);
    EXPECT_EQ(five[2].y, 96);
    // The third piece sits at y 95 for a run of four and at 96 for five, so pieces worked out for
    // one run length cannot be reused for another.
    EXPECT_EQ(CarnivalScreen::cutPayline(line6, 4, 493)[2].y, 95);
}

// The glyphs are stored 1 to 9 and then 0, so digit d has index d - 1 and 0 has index 9. A text is
// as wide as the sum of its glyphs, with no gap added between them.
TEST(Zuzezuri, TokenFontGlyphs) {
    TokenFont font(&display);
    EXPECT_EQ(font.glyphIndex('1'), 0);
    EXPECT_EQ(font.glyphIndex('0'), 9);
    EXPECT_EQ(font.glyphIndex('5'), 4);
    // A comma gets index 0, the same as the digit 1; only its width of 0 tells the two apart.
    EXPECT_EQ(font.glyphIndex(','), 0);
    EXPECT_EQ(font.glyphWidth(','), 0);
    EXPECT_EQ(font.textWidth("105"), 21 + 28 + 29);
    CarnyBonusFont carny(&display);
    EXPECT_EQ(carny.glyphIndex('0'), 9);
    EXPECT_EQ(carny.textWidth("0123456789"), 43 + 29 + 38 + 38 + 44 + 42 + 40 + 36 + 40 + 40);
}

// The step is chosen anew from what is still owed: 501 gives one step of 10, 491 down to 101 gives
// steps of 5, and from 96 on the steps are 1. That is 1 + 79 + 96 = 176 steps. A step of 0 would
// keep this loop from ending.
TEST(Zuzezuri, CountUpStepsFollowTheRest) {
    int64_t rest = 501;
    std::vector<int> steps;
    while (rest > 0) {
        const int step = five_reel::countUpStep(rest, CarnivalScreen::rules().countUp);
        steps.push_back(step);
        rest -= step;
    }
    EXPECT_EQ(steps.front(), 10);
    EXPECT_EQ(std::count(steps.begin(), steps.end(), 10), 1);
    EXPECT_EQ(std::count(steps.begin(), steps.end(), 5), 79);  // 491 down to 96
    EXPECT_EQ(std::count(steps.begin(), steps.end(), 1), 96);
}

// Amounts asserted in these tests start from 1,000 credits, unless ready is given another number,
// and from a bankroll of 5,000. A credit is worth 0.05 until a test sets denomination 2, where it
// is worth 0.25.
class ZuzezuriScreen : public fivereeltest::ScreenTest {};

// Feature symbols pay by adjacent reels, not by lines, and the run need not begin on reel 1. With
// 9 credits bet, three reels pay 3 × 9 = 27, four pay 25 × 9 = 225 and five pay 100 × 9 = 900.
TEST_F(ZuzezuriScreen, FeaturePaysAndHighlights) {
    constexpr int N = 9;
    constexpr int T = 10;
    constexpr int E = 11;
    struct Case {
        const char* name;
        std::array<int, 5> top;
        std::array<int, 5> bottom;
        int64_t win;  // at 9 lines × 1 coin
        int armed;
    };
    const Case cases[] = {
        {"9s on reels 1, 2, 3 and 5", {N, N, N, 0, N}, {}, 27, 1},
        {"9s on reels 1, 2, 4 and 5", {N, N, 0, N, N}, {}, 0, 0},
        {"9s on reels 2-5", {0, N, N, N, N}, {}, 225, 1},
        {"9s on every reel", {N, N, N, N, N}, {}, 900, 1},
        {"10s and 11s on reels 1-3", {T, T, T, 0, 0}, {E, E, E, 0, 0}, 54, 1},
        {"10s on reels 1 and 2 only", {T, T, 0, 0, 0}, {}, 0, 0},
    };
    for (const Case& c : cases) {
        // A new machine for each case, so that no highlight or armed bonus carries over from the
        // case before.
        Carnival m;
        ready(m);
        auto window = withTop(kBlank, c.top);
        // The bottom row lets a second feature win in the same window: 10s on top and 11s below
        // pay 27 + 27 = 54, yet the bonus is armed once, not twice.
        for (int reel = 0; reel < 5; ++reel) {
            if (c.bottom[static_cast<size_t>(reel)] != 0)
                window[static_cast<size_t>(five_reel::cellOf(reel, 2))] = c.bottom[static_cast<size_t>(reel)];
        }
        spin(m, window);
        EXPECT_EQ(m.win, c.win) << c.name;
        EXPECT_EQ(m.bonusTriggered, c.armed) << c.name;
        EXPECT_EQ(FiveReelGameTestAccess::showScatter(m), c.armed) << c.name;
        // Once a feature wins, every feature symbol in the window lights up, even one outside the
        // paying run: in the first case the 9 on reel 5 is lit although only reels 1 to 3 pay.
        // Without a win none is lit.
        for (int cell = 0; cell < five_reel::kCellCount; ++cell) {
            const int s = window[static_cast<size_t>(cell)];
            const bool feature = s == N || s == T || s == E;
            EXPECT_EQ(FiveReelGameTestAccess::cellHighlight(m)[static_cast<size_t>(cell)],
                      feature && c.armed ? 1 : 0)
                << c.name << " cell " << cell;
        }
    }
}

TEST_F(ZuzezuriScreen, LinesLightTheirRunAndWildsAndEightsPickTheJingle) {
    Carnival m;
    ready(m);
    // Line 1 (middle): W W W W 3 pays the wilds over four cells; a single 7 on reel 1 of line 2.
    auto window = rows({7, 3, 2, 3, 2}, {W, W, W, W, 3}, {6, 2, 6, 2, 6});
    spin(m, window);
    EXPECT_EQ(FiveReelGameTestAccess::lineSymbol(m)[0], W);
    EXPECT_EQ(FiveReelGameTestAccess::lineRun(m)[0], 4);
    EXPECT_EQ(FiveReelGameTestAccess::lineSymbol(m)[1], 7);
    EXPECT_EQ(FiveReelGameTestAccess::lineRun(m)[1], 1);
    // Highlights follow the length of the run. The single 7 is lit but not its right neighbour,
    // and on the middle row the 3 that ends the four wilds stays dark.
    EXPECT_EQ(FiveReelGameTestAccess::cellHighlight(m)[five_reel::cellOf(0, 0)], 1);
    EXPECT_EQ(FiveReelGameTestAccess::cellHighlight(m)[five_reel::cellOf(1, 0)], 0);
    EXPECT_EQ(FiveReelGameTestAccess::cellHighlight(m)[five_reel::cellOf(4, 1)], 0);
    EXPECT_TRUE(m.lineHasWild(0));
    EXPECT_FALSE(m.lineHasWild(1));
    EXPECT_EQ(m.jingleIndex, 16);
}

// Puts the machine straight into ShowWins with 501 owed, so no spin is needed. Every credit taken
// off the win must turn up in both credits and paid: 100 + 501 = 601.
TEST_F(ZuzezuriScreen, ShowWinsCountsUpAndWaitsForAClick) {
    Carnival m;
    ready(m, 100);
    FiveReelGameTestAccess::setState(m, CarnivalScreen::kShowWins);
    ReelMoneyTestAccess::setWin(m, 501);
    std::vector<int64_t> rests;
    // The limit of 1000 frames makes a stuck count-up fail the checks below instead of hanging the
    // test; 176 steps are enough for 501.
    for (int i = 0; i < 1000 && m.win > 0; ++i) {
        frame(m, 101);
        rests.push_back(m.win);
    }
    EXPECT_EQ(rests.front(), 491);
    EXPECT_EQ(m.credits, 601);
    EXPECT_EQ(m.paid, 501);
    for (int i = 0; i < 50; ++i) frame(m, 100);
    EXPECT_EQ(m.spinState, CarnivalScreen::kShowWins) << "no bonus: the round waits for input";
}

// One click does different things depending on the state, on what is still owed and on whether the
// gallery is armed, so the table drives collectOrReset directly with each combination.
TEST_F(ZuzezuriScreen, SettlingAClickAsATable) {
    using Input = FiveReelGame::Input;
    struct Case {
        int state;
        int64_t win;
        int armed;
        Input from;
        int next;
    };
    // With a win owed and no bonus the click stops at Collected, and it takes a second click to
    // reach state 1. An armed bonus skips Collected and goes to the intro. With nothing owed the
    // round ends at once. Both intros ignore the click.
    const Case cases[] = {
        {CarnivalScreen::kShowWins, 30, 0, Input::Click, CarnivalScreen::kCollected},
        {CarnivalScreen::kShowWins, 30, 1, Input::Click, CarnivalScreen::rules().bonus.introState},
        {CarnivalScreen::kShowWins, 0, 0, Input::Click, 1},
        {CarnivalScreen::kCollected, 0, 0, Input::Click, 1},
        {CarnivalScreen::rules().bonus.introState, 0, 1, Input::Click,
         CarnivalScreen::rules().bonus.introState},
        {CarnivalScreen::kBellRingerIntro, 30, 0, Input::Click, CarnivalScreen::kBellRingerIntro},
    };
    for (const Case& c : cases) {
        Carnival m;
        ready(m, 100);
        FiveReelGameTestAccess::setState(m, c.state);
        ReelMoneyTestAccess::setWin(m, c.win);
        FiveReelGameTestAccess::setBonusTriggered(m, c.armed);
        m.collectOrReset(c.from);
        EXPECT_EQ(m.spinState, c.next) << c.state << " " << c.win << " " << c.armed;
    }
    // Keys leave ShowWins alone while the gallery is armed.
    Carnival m;
    ready(m, 100);
    FiveReelGameTestAccess::setLines(m, 9);
    FiveReelGameTestAccess::setState(m, CarnivalScreen::kShowWins);
    ReelMoneyTestAccess::setWin(m, 30);
    FiveReelGameTestAccess::setBonusTriggered(m, 1);
    for (int key : {13, int{'M'}, int{'n'}}) m.handleKey(key);
    EXPECT_EQ(m.spinState, CarnivalScreen::kShowWins);
    EXPECT_EQ(m.win, 30);
    // The pay table owns the clicks: the coin buttons and box B do nothing under it.
    FiveReelGameTestAccess::setBonusTriggered(m, 0);
    // With the win and the armed bonus cleared, the open pay table is the only thing left that can
    // hold back the clicks that follow.
    ReelMoneyTestAccess::setWin(m, 0);
    FiveReelGameTestAccess::setPaytableOpen(m, 1);
    clickOn(m, m.machineRules().layout.insertMoneyB);
    EXPECT_EQ(m.insertMoneyOpen, 0);
    clickOn(m, m.machineRules().layout.coinButtons[0]);
    EXPECT_EQ(m.spinState, CarnivalScreen::kShowWins);
    clickOn(m, m.machineRules().layout.paytableClose);
    EXPECT_EQ(FiveReelGameTestAccess::paytableOpen(m), 0);
}

// Changing the denomination first cashes out what is held, since credits of the old value cannot
// be carried into the new one: 40 × 0.05 = 2 goes to the bankroll, giving 5,002, and the credits
// drop to 0.
TEST_F(ZuzezuriScreen, TheDenominationButtonWorksWithTheDropdownOpen) {
    Carnival m;
    ready(m, 40);
    m.dropdownOpen = 1;
    clickOn(m, m.machineRules().layout.denomination);
    EXPECT_EQ(m.denominationIndex, 1);
    EXPECT_EQ(m.credits, 0);
    EXPECT_EQ(currentPlayer.bankroll, 5002);
}

TEST_F(ZuzezuriScreen, InsertingAtOrAboveTheCreditCapBuysNothing) {
    // 10,000 tests the cap itself. 12,000 shows that credits already above it are kept and not
    // trimmed. In both cases Enter closes the popup without charging the bankroll.
    for (const int64_t held : {10000, 12000}) {
        Carnival m;
        ready(m, held);
        ReelMoneyTestAccess::setInsertMoneyOpen(m, 1);
        for (char c : std::string("100")) m.handleKey(c);
        m.handleKey(13);
        EXPECT_EQ(m.credits, held);
        EXPECT_EQ(currentPlayer.bankroll, 5000);
        EXPECT_EQ(m.insertMoneyOpen, 0);
    }
}

// Enter repeats the last bet, spread over the lines chosen now by integer division. When that
// leaves no coin for a line, the machine has to stay in state 1 with its credits untouched rather
// than spin for nothing.
TEST_F(ZuzezuriScreen, EnterWithAQuotientOfZeroStartsNoSpin) {
    Carnival m;
    ready(m, 100);
    FiveReelGameTestAccess::setLines(m, 9);
    FiveReelGameTestAccess::setLastBet(m, 5);  // 5 / 9 = 0 coins a line
    m.handleKey(13);
    EXPECT_EQ(m.spinState, 1);
    EXPECT_EQ(m.credits, 100);
}

// Two bell rows in one spin. Their awards are fixed when the spin ends but reach the credits only
// when the animation finishes, and they bypass the win and its count-up entirely.
TEST_F(ZuzezuriScreen, TheBellRingerPaysTwoRowsIntoTheCreditsAtOnce) {
    constexpr int B = CarnivalScreen::kBell;
    Carnival m;
    ready(m);
    ReelMoneyTestAccess::setDenomination(m, 2);
    auto window = kBlank;
    window[five_reel::cellOf(0, 1)] = B;
    window[five_reel::cellOf(4, 1)] = B;
    window[five_reel::cellOf(0, 0)] = B;
    window[five_reel::cellOf(4, 0)] = B;
    spin(m, window, 4);  // 9 lines × 5 coins
    ASSERT_EQ(m.spinState, CarnivalScreen::kBellRingerIntro);
    EXPECT_EQ(m.win, 0);
    EXPECT_EQ(m.bellRow, (std::array<int, 3>{1, 1, 0}));
    for (int row : {0, 1}) {
        // The bet is 9 × 5 = 45, and each row draws its own award of 2, 3 or 4 times that.
        const int award = m.bellAward[static_cast<size_t>(row)];
        EXPECT_TRUE(award == 90 || award == 135 || award == 180) << row << " " << award;
    }
    EXPECT_EQ(m.bellAward[2], 0);
    const int64_t total = m.bellAward[0] + m.bellAward[1];
    // Read after the bet was taken and before the animation ends, so the later difference is the
    // award alone.
    const int64_t credits = m.credits;
    EXPECT_EQ(currentPlayer.stat(PlayerStat::SpinsLost, 35), 1) << "the award is no spin win";
    const float wonLoss = currentPlayer.statFloat(PlayerStat::WonLoss, 35);
    // The intro: 1500 ms, reels hidden.
    frame(m, 1500);
    EXPECT_EQ(m.spinState, CarnivalScreen::kBellRingerIntro);
    m.handleClick(300, 300);
    EXPECT_EQ(m.spinState, CarnivalScreen::kBellRingerIntro) << "a click before the award does nothing";
    // The intro ends when more than 1500 ms have passed, not at exactly 1500; this last
    // millisecond tips it over.
    frame(m, 1);
    ASSERT_EQ(m.spinState, CarnivalScreen::kBellRinger);
    int steps = 0;
    // Frames of 51 ms each move the animation by one step. It comes to rest on frames 15 and 19,
    // the last of the 16 ringer and 20 token pictures counted from 0.
    while (!m.bellDone && steps < 100) {
        frame(m, 51);
        ++steps;
    }
    EXPECT_EQ(steps, 33);
    EXPECT_EQ(m.bellFrame, 15);
    EXPECT_EQ(m.tokenFrame, 19);
    // The award counts as bonus credits and in the won/loss figure, at 0.25 a credit, but not as a
    // spin win: paid stays 0 and the three records checked below do not move. The gallery differs
    // here, as its total does set LargestBonusWin.
    EXPECT_EQ(m.credits, credits + total);
    EXPECT_EQ(m.paid, 0);
    EXPECT_EQ(m.bonusCredits, std::vector<int64_t>{total});
    EXPECT_FLOAT_EQ(currentPlayer.statFloat(PlayerStat::WonLoss, 35), wonLoss + total * 0.25f);
    EXPECT_EQ(currentPlayer.stat(PlayerStat::LargestWin, 35), 0);
    EXPECT_EQ(currentPlayer.stat(PlayerStat::HighPays, 35), 0);
    EXPECT_EQ(currentPlayer.stat(PlayerStat::LargestBonusWin, 35), 0);
    // Nothing else won: back to Idle after the 2000 ms wait.
    frame(m, 1000);
    EXPECT_EQ(m.spinState, CarnivalScreen::kBellRinger);
    // 1000 + 1001 ms is just past the 2000 ms wait. No line won, so the round goes straight to
    // state 1 and ShowWins is never entered.
    frame(m, 1001);
    EXPECT_EQ(m.spinState, 1);
    EXPECT_EQ(m.lastBet, 45);
}

// A click cuts the wait after the award short and leads to ShowWins, where the untouched machine
// would have gone to state 1 by itself. The 3000 ms at the end outlast that wait, so they show
// that no timer is still running.
TEST_F(ZuzezuriScreen, AClickAfterTheBellAwardGoesToShowWins) {
    constexpr int B = CarnivalScreen::kBell;
    Carnival m;
    ready(m);
    auto window = kBlank;
    window[five_reel::cellOf(0, 2)] = B;
    window[five_reel::cellOf(4, 2)] = B;
    spin(m, window);
    frame(m, 1501);
    // 40 is a little above the 33 steps the animation needs.
    for (int i = 0; i < 40 && !m.bellDone; ++i) frame(m, 51);
    ASSERT_EQ(m.bellDone, 1);
    m.handleClick(300, 300);
    EXPECT_EQ(m.spinState, CarnivalScreen::kShowWins);
    frame(m, 3000);
    EXPECT_EQ(m.spinState, CarnivalScreen::kShowWins) << "ShowWins waits for the next click";
}

// The bell-ringer's award is drawn with its spin: leaving at any moment of the feature pays it, and the
// player ends as one who watched it out and left during the count-up.
TEST_F(ZuzezuriScreen, LeavingDuringTheBellRingerPaysItsAwardAsIfPlayedOut) {
    constexpr int B = CarnivalScreen::kBell;
    const auto window = rows({7, 3, 2, 3, 2}, {B, 5, 4, 5, B}, {6, 2, 6, 2, 6});  // single 7s, a bell row
    // The order of these values matters: leaveAt compares them with > and >=, so each later moment
    // plays through the stretches before it.
    enum Moment { kReelsTurning, kIntro, kRinging, kAwardShown, kPlayedOut };
    // Everything that leaving could book differently, gathered so that the runs can be compared
    // field by field.
    struct Outcome {
        int32_t bankroll = 0;
        float wonLoss = 0;
        int32_t spinsWon = 0;
        int32_t vipPoints = 0;
        std::vector<int64_t> bonusBooked;
    };
    const auto leaveAt = [&](Moment moment) {
        // The player record is global, so each run resets it; otherwise bankroll and statistics
        // would add up from one run to the next.
        initPlayerRecord(currentPlayer);
        currentPlayer.bankroll = 5000;
        setRandomSource([] { return 1; });  // the row's award 3 × the bet
        Carnival m;
        ready(m);
        m.forced.push_back(window);
        clickOn(m, m.machineRules().layout.lineButtons[4]);
        clickOn(m, m.machineRules().layout.coinButtons[0]);
        runWhile(m, 2);
        // The window is the queued one.
        while (m.spinState == 3 && FiveReelGameTestAccess::reelsStopped(m) < 2) frame(m);
        // Each condition plays one stretch further. The reels stop and bring the intro, then 1501
        // ms end the intro and the ringing begins.
        if (moment > kReelsTurning) runWhile(m, 3);
        if (moment > kIntro) frame(m, 1501);
        // Equality is meant here: ten steps leave the animation unfinished, well short of its 33,
        // while the later moments run on until the award is paid.
        if (moment == kRinging) {
            for (int i = 0; i < 10; ++i) frame(m, 51);
        }
        if (moment >= kAwardShown) {
            for (int i = 0; i < 100 && !m.bellDone; ++i) frame(m, 51);
        }
        // The single 7s have won something, so this path ends in ShowWins. One count-up step then
        // leaves the money split between credits and win, and leaving has to collect both parts.
        if (moment == kPlayedOut) {
            runWhile(m, CarnivalScreen::kBellRinger, 51);
            EXPECT_EQ(m.spinState, CarnivalScreen::kShowWins);
            frame(m, 101);  // a first step of the count-up
        }
        const int expectedState[] = {3, CarnivalScreen::kBellRingerIntro, CarnivalScreen::kBellRinger,
                                     CarnivalScreen::kBellRinger, CarnivalScreen::kShowWins};
        EXPECT_EQ(m.spinState, expectedState[moment]) << moment;
        EXPECT_EQ(m.bellDone, moment >= kAwardShown ? 1 : 0) << moment;
        m.handleKey(27);
        m.settleBeforeLeaving();
        setRandomSource(nullptr);
        // Nothing may stay behind in the machine, whether it was already in the credits or still
        // owed as a win.
        EXPECT_EQ(m.credits + m.win, 0) << moment;
        return Outcome{currentPlayer.bankroll, currentPlayer.statFloat(PlayerStat::WonLoss, 35),
                       currentPlayer.stat(PlayerStat::SpinsWon, 35), currentPlayer.vipPoints, m.bonusCredits};
    };
    // The run that was played out is the yardstick. Its award is 3 × 9 = 27, and the one spin won
    // comes from the 7s, because the bell award does not count as a spin win.
    const Outcome played = leaveAt(kPlayedOut);
    EXPECT_EQ(played.bonusBooked, std::vector<int64_t>{27});
    EXPECT_EQ(played.spinsWon, 1);
    for (const Moment moment : {kReelsTurning, kIntro, kRinging, kAwardShown}) {
        const Outcome left = leaveAt(moment);
        EXPECT_EQ(left.bonusBooked, played.bonusBooked) << moment;
        EXPECT_EQ(left.bankroll, played.bankroll) << moment;
        EXPECT_FLOAT_EQ(left.wonLoss, played.wonLoss) << moment;
        EXPECT_EQ(left.spinsWon, played.spinsWon) << moment;
        EXPECT_EQ(left.vipPoints, played.vipPoints) << moment;
    }
}

// ---- the gallery ----

TEST(ShootingGallery, SetUpPlacesFourBulletTargetsAndThirtySixPrizes) {
    pinRandomSeed(false);
    // Several seeds, because the numbers of targets and their values must hold wherever the draws
    // put them.
    for (uint32_t seed : {1u, 7u, 99u, 12345u}) {
        seedRandom(seed);
        G g;
        g.setUp(1000);
        std::vector<int> bullets;
        int prizes = 0;
        for (const auto& t : g.targets) {
            if (t.kind == G::kBulletTarget) {
                bullets.push_back(t.value);
            } else {
                ++prizes;
                EXPECT_GE(t.value, 10);
                EXPECT_LE(t.value, 99);
            }
            EXPECT_EQ(t.standing, 1);
        }
        // The bullet targets land in drawn places, so their values are sorted before the
        // comparison. Together they give 9 bullets, which with the 5 at the start makes 14 shots
        // at most.
        std::sort(bullets.begin(), bullets.end());
        EXPECT_EQ(bullets, (std::vector<int>{2, 2, 2, 3})) << seed;
        EXPECT_EQ(prizes, 36) << seed;
        EXPECT_EQ(g.bullets, 5);
        EXPECT_EQ(g.state, G::kAim);
        EXPECT_EQ(g.targets[0].x, 940);
        EXPECT_EQ(g.targets[11].x, 0);
        // The tenth target of this row stands nine steps of 135 to the left of 935, at -280, so it
        // starts outside the part that can be hit.
        EXPECT_EQ(g.targets[29].x, 935 - 135 * 9);
        EXPECT_EQ(g.targets[30].y, 109);
    }
}

TEST(ShootingGallery, TargetAt) {
    // All targets are first parked at x 2000, out of reach, so that only the four placed below can
    // answer a shot.
    G g;
    for (auto& t : g.targets) {
        t.x = 2000;
        t.standing = 1;
    }
    g.targets[3] = {300, 366, G::kPrize, 10, 1, 0};   // front row
    g.targets[15] = {320, 291, G::kPrize, 10, 1, 0};  // overlaps it from row 2
    g.targets[25] = {100, 215, G::kPrize, 10, 1, 0};  // across the carny's box and the left limit
    g.targets[35] = {600, 109, G::kPrize, 10, 1, 0};  // across the right limit
    struct Case {
        int x, y, expected;
    };
    // A lower index lies nearer the front and wins where targets overlap. At (350, 380) both 3 and
    // 15 are under the point and 3 is hit; at (350, 300) the shot passes above target 3, whose top
    // is at 366, and reaches 15. The carny's box and the side limits at 112 and 680 come before
    // any target.
    const Case cases[] = {
        {350, 380, 3},   // both rows: the front one
        {350, 370, 3},   // both rows
        {350, 300, 15},  // only row 2
        {300, 380, -1},  // edges are not inside
        {150, 230, 25},  // above the carny's box
        {150, 260, -1},  // the carny's box
        {112, 230, -1},  // the left limit
        {113, 230, 25},  // just inside it
        {679, 150, 35},  // just inside the right limit
        {680, 150, -1},  // the right limit
    };
    for (const Case& c : cases) EXPECT_EQ(g.targetAt(c.x, c.y), c.expected) << c.x << "," << c.y;
    // Whether a target stands is part of the search itself. Checking it only after a target was
    // found would let a fallen one shield the row behind it.
    g.targets[3].standing = 0;
    EXPECT_EQ(g.targetAt(350, 380), 15) << "a fallen target is passed";
}

TEST(ShootingGallery, ClosingAnimationByTotal) {
    // Each of the limits 275, 300 and 345 is tried on both sides; the total that equals a limit
    // already gets the better animation.
    const std::pair<int, G::Carny> cases[] = {{274, G::Carny::Maybe},   {275, G::Carny::Shootin},
                                              {299, G::Carny::Shootin}, {300, G::Carny::Oakley},
                                              {344, G::Carny::Oakley},  {345, G::Carny::Deadeye}};
    for (const auto& [total, carny] : cases) EXPECT_EQ(G::closingFor(total), carny) << total;
}

// Shoots the targets in index order (each at its own place), running the states between shots.
struct GalleryRun {
    G g;
    uint32_t now = 1000;
    std::vector<int> jingles;
    int most = 0;
    GalleryRun() {
        // The sounds go into one list in the order they come. The airgun is entered as 11, a
        // number none of the checks below looks for.
        g.sounds.jingle = [this](int index, int) { jingles.push_back(index); };
        g.sounds.jinglePlaying = [] { return true; };
        g.sounds.airgun = [this] { jingles.push_back(11); };
    }
    void settle() {
        // Runs until the player can aim again or the gallery is over. The bullets are read after
        // every update, because a target's extra bullets may arrive in any state along the way.
        for (int i = 0; i < 100000 && g.state != G::kAim && g.state != G::kEnd; ++i) {
            now += 10;
            g.update(now);
            most = std::max(most, g.bullets);
        }
    }
    // Brings one target into reach and moves the others away first, as a nearer one could
    // otherwise take the shot. Each call is therefore exactly one hit on the target asked for.
    void shootAt(int target) {
        auto& t = g.targets[static_cast<size_t>(target)];
        t.x = 300;  // in reach
        for (int i = 0; i < G::kTargets; ++i) {
            if (i != target) g.targets[static_cast<size_t>(i)].x = 2000;
        }
        g.shoot(t.x + 50, t.y + 40);
        most = std::max(most, g.bullets);
        settle();
    }
};

// Shooting the bullet targets first gives the highest count. The first one takes 5 to 5 - 1 + 3 =
// 7, and the other three add 2 - 1 each, up to 10. Those ten bullets then hit ten prizes of 50,
// for a total of 500.
TEST(ShootingGallery, BulletTargetsFirstGiveTenBulletsAndTones) {
    GalleryRun run;
    pinRandomSeed(false);
    seedRandom(5);
    run.g.setUp(run.now);
    // Make the first four targets the bullet ones.
    for (int i = 0; i < G::kTargets; ++i) {
        auto& t = run.g.targets[static_cast<size_t>(i)];
        t.kind = i < 4 ? G::kBulletTarget : G::kPrize;
        t.value = i < 4 ? G::kBulletTargets[static_cast<size_t>(i)] : 50;
    }
    run.g.shoot(150, 260);  // the carny: a miss costs nothing
    EXPECT_EQ(run.g.bullets, 5);
    EXPECT_EQ(run.g.state, G::kAim);
    run.shootAt(0);
    EXPECT_EQ(run.g.bullets, 7);
    EXPECT_EQ(std::count(run.jingles.begin(), run.jingles.end(), 6), 1);
    EXPECT_EQ(std::count(run.jingles.begin(), run.jingles.end(), 8), 1);
    EXPECT_EQ(std::count(run.jingles.begin(), run.jingles.end(), 2), 1) << "the bullets animation";
    for (int i = 1; i < 4; ++i) run.shootAt(i);
    EXPECT_EQ(run.most, 10);
    EXPECT_EQ(run.g.state, G::kAim);
    int target = 4;
    while (run.g.state == G::kAim && run.g.bullets > 0) run.shootAt(target++);
    // Counts the prizes shot, since the numbering went on from target 4.
    EXPECT_EQ(target - 4, 10);
    EXPECT_EQ(run.g.bonusTotal, 500);
    EXPECT_EQ(run.g.state, G::kEnd);
    EXPECT_EQ(run.jingles.back(), 3) << "deadeye for 500";
}

// The check for the end must come after the bonus bullets are added. The last bullet leaves 1 - 1
// = 0 for a moment, then the target brings 2, enough for two more prizes: 4 × 10 + 2 × 10 = 60.
TEST(ShootingGallery, ALastBulletOnABulletTargetKeepsTheGalleryGoing) {
    GalleryRun run;
    pinRandomSeed(false);
    seedRandom(5);
    run.g.setUp(run.now);
    for (int i = 0; i < G::kTargets; ++i) {
        auto& t = run.g.targets[static_cast<size_t>(i)];
        t.kind = i == 4 ? G::kBulletTarget : G::kPrize;
        t.value = i == 4 ? 2 : 10;
    }
    for (int i = 0; i < 4; ++i) run.shootAt(i);
    ASSERT_EQ(run.g.bullets, 1);
    run.shootAt(4);
    EXPECT_EQ(run.g.state, G::kAim);
    EXPECT_EQ(run.g.bullets, 2);
    run.shootAt(5);
    run.shootAt(6);
    EXPECT_EQ(run.g.state, G::kEnd);
    EXPECT_EQ(run.g.bonusTotal, 60);
}

TEST(ShootingGallery, CarnyFramesStayWithinTheLoadedOnes) {
    // Frame numbers start at 0, so the last frame must be below the number of pictures; an equal
    // value would read past the loaded ones.
    for (const auto& a : G::kCarnyAnimations) EXPECT_LT(a.lastFrame, a.frames);
    G g;
    // The closing show is entered directly: no bullets left and a total of 400, which is above 345
    // and so picks deadeye.
    g.state = G::kCarnyShow;
    g.bullets = 0;
    g.bonusTotal = 400;  // deadeye
    g.carnyTime = 0;
    uint32_t now = 0;
    int steps = 0;
    int highest = 0;
    while (g.state == G::kCarnyShow && steps < 1000) {
        now += 77;  // a step comes from 77 ms for deadeye (76.8823)
        g.update(now);
        // The frame is read only while the animation runs, so that whatever the counter holds
        // after the end does not count. 84 steps lead from frame 0 to 84 and the 85th closes the
        // gallery.
        if (g.isCarnyAnimating()) highest = std::max(highest, g.carnyFrame);
        ++steps;
    }
    EXPECT_EQ(highest, 84);
    EXPECT_EQ(steps, 85);
    EXPECT_EQ(g.state, G::kEnd);
    EXPECT_FALSE(g.isCarnyAnimating());
    G slow;
    slow.state = G::kCarnyShow;
    slow.bonusTotal = 400;
    slow.update(76);
    EXPECT_EQ(slow.carnyFrame, 0) << "76 ms is not more than 76.8823";
}

TEST(ShootingGallery, ExpectedTotalUnderBlindShots) {
    // A prize is 10 plus a draw from 32,768 values modulo 90. These make 364 full rounds, each
    // summing to 4,005, and 8 left over, 0 to 7, summing to 28. The mean is about 54.49, slightly
    // below the 54.5 of an even spread.
    EXPECT_NEAR(static_cast<double>(G::meanPrize()), 10 + (364.0 * 4005 + 28) / 32768, 1e-12);
    const double hits = static_cast<double>(G::expectedPrizesHit());
    // Every bullet target returns more bullets than the one it costs, so a gallery hits at least 5
    // prizes. The upper bound is the 14 bullets there can be in all.
    EXPECT_GT(hits, 5.0);
    EXPECT_LT(hits, 14.0);
}

// The whole path of an armed round: the line win is counted up, the intro runs, the gallery is
// shot empty, and its total returns to ShowWins as a new win to be counted up. The machine's
// spinState takes the gallery's own state numbers while it is open.
TEST_F(ZuzezuriScreen, TheGalleryFollowsTheCountUpAndIsBooked) {
    Carnival m;
    ready(m);
    ReelMoneyTestAccess::setDenomination(m, 2);
    spin(m, withTop(kBlank, {9, 9, 9, 0, 0}));
    ASSERT_EQ(m.spinState, CarnivalScreen::kShowWins);
    EXPECT_EQ(m.win, 27);
    runWhile(m, CarnivalScreen::kShowWins);
    ASSERT_EQ(m.spinState, CarnivalScreen::rules().bonus.introState);
    EXPECT_EQ(m.credits, 1000 - 9 + 27);
    const float wonLoss = currentPlayer.statFloat(PlayerStat::WonLoss, 35);
    runWhile(m, CarnivalScreen::rules().bonus.introState);
    ASSERT_EQ(m.spinState, G::kAim);
    // Paid was 27 after the first count-up and is cleared for the gallery, which is why it equals
    // the gallery total alone at the end.
    EXPECT_EQ(m.paid, 0);
    for (int i = 0; i < 200000 && m.spinState >= G::kAim && m.spinState <= G::kHitResult; ++i) {
        if (m.spinState == G::kAim) {
            // Aim at the first standing target in reach.
            for (int t = 0; t < G::kTargets; ++t) {
                const auto& target = m.gallery.targets[static_cast<size_t>(t)];
                const int x = target.x + 57;
                const int y = target.y + 46;
                // The target found must be this very one, as a nearer target may cover its middle.
                // Only one shot is fired per frame.
                if (m.gallery.targetAt(x, y) == t) {
                    m.handleClick(x, y);
                    break;
                }
            }
        }
        frame(m, 20);
    }
    ASSERT_EQ(m.spinState, CarnivalScreen::kShowWins);
    const int64_t total = m.gallery.bonusTotal;
    // At least five prizes of at least 10 each are hit in every gallery, whatever the draws.
    EXPECT_GE(total, 50);
    EXPECT_EQ(m.win, total);
    // The bonus is disarmed here; left armed, the next end of ShowWins would open the gallery
    // again.
    EXPECT_EQ(m.bonusTriggered, 0);
    EXPECT_EQ(m.bonusCredits, std::vector<int64_t>{total});
    EXPECT_EQ(currentPlayer.stat(PlayerStat::LargestBonusWin, 35), total);
    // The total is booked in the statistics the moment the gallery closes, before the count-up has
    // moved any of it into the credits.
    EXPECT_FLOAT_EQ(currentPlayer.statFloat(PlayerStat::WonLoss, 35), wonLoss + total * 0.25f);
    for (int i = 0; i < 2000 && m.win > 0; ++i) frame(m);
    EXPECT_EQ(m.credits, 1000 - 9 + 27 + total);
    EXPECT_EQ(m.paid, total);
    for (int i = 0; i < 20; ++i) frame(m, 100);
    EXPECT_EQ(m.spinState, CarnivalScreen::kShowWins);
    m.handleClick(1, 590);
    EXPECT_EQ(m.spinState, 1);
}

// The gallery's total depends on shots still to come, so leaving early drops it, unlike the bell
// award, which is settled by the spin.
TEST_F(ZuzezuriScreen, LeavingInTheGalleryForfeitsItsTotal) {
    Carnival m;
    ready(m);
    spin(m, withTop(kBlank, {9, 9, 9, 0, 0}));
    m.handleClick(1, 590);  // pays the rest, straight into the intro
    ASSERT_EQ(m.spinState, CarnivalScreen::rules().bonus.introState);
    runWhile(m, CarnivalScreen::rules().bonus.introState);
    ASSERT_EQ(m.spinState, G::kAim);
    m.gallery.bonusTotal = 120;
    const int bank = currentPlayer.bankroll;
    m.settleBeforeLeaving();
    // 1,018 credits at 0.05 are 50.9, and the cast cuts this to 50. The 120 from the gallery is
    // not in the sum.
    EXPECT_EQ(currentPlayer.bankroll, bank + static_cast<int>((1000 - 9 + 27) * 0.05f));
    EXPECT_TRUE(m.bonusCredits.empty());
}

// The common menu's panels take clicks in the gallery, so they are drawn over the booth; none is drawn
// while it is shut. The booth shows no nameplate, with a panel open or not.
TEST_F(ZuzezuriScreen, TheGalleryDrawsTheMenusOpenPanels) {
    display.pixelFormat = std::make_unique<PixelFormat>();
    display.pixelFormat->setMasks(32, 0xFF0000, 0x00FF00, 0x0000FF);
    display.backSurface = std::make_unique<Surface>();
    display.backSurface->create(&display, 800, 600);
    // Gives each picture its own flat colour, so that a single pixel tells which one was drawn
    // there. The pictures are 40 by 40, and the places in the table must lie within that size of
    // their corner.
    const auto filled = [](uint32_t colour) {
        auto s = std::make_unique<Surface>();
        s->create(&display, 40, 40);
        s->fill(colour);
        return s;
    };
    const auto pixel = [](Point at) {
        // The top byte is masked off because only the three colour bytes are compared.
        return reinterpret_cast<uint32_t*>(display.backSurface->row(at.y))[at.x] & 0xFFFFFF;
    };
    struct Case {
        const char* name;
        // A pointer to member lets one loop open a different panel in each case.
        int Screen::*flag;
        Point place;  // inside the panel's picture
        uint32_t colour;
    };
    const Case cases[] = {
        {"the dropdown", &Screen::dropdownOpen, {10, 10}, 0x111111},
        {"the game list", &Screen::gameListOpen, {140, 10}, 0x222222},
        {"the options panel", &Screen::optionsOpen, {140, 10}, 0x333333},
        {"the exit popup", &Screen::exitPopupOpen, {300, 270}, 0x444444},
    };
    for (const Case& c : cases) {
        Carnival m;
        ready(m);
        // All pictures are supplied in every case. A closed panel is then absent because it was
        // not drawn, not because it had nothing to draw.
        m.dropdownPictures[Screen::kDropdownOpen] = filled(0x111111);
        m.gameListPicture = filled(0x222222);
        m.optionsPictures[Screen::kOptionsOn] = filled(0x333333);
        m.optionsPictures[Screen::kOptionsOff] = filled(0x333333);
        m.exitPopupPictures[Screen::kExitPlain] = filled(0x444444);
        m.nameplatePicture = filled(0x555555);
        const Point nameplate{10, 530};
        FiveReelGameTestAccess::setState(m, G::kAim);
        display.backSurface->fill(0);
        m.draw();
        EXPECT_NE(pixel(c.place), c.colour) << c.name << " shut";
        EXPECT_NE(pixel(nameplate), 0x555555u) << c.name << " shut";
        m.*(c.flag) = 1;
        if (c.flag != &Screen::dropdownOpen) m.dropdownOpen = 1;  // a panel opens from the dropdown
        display.backSurface->fill(0);
        m.draw();
        EXPECT_EQ(pixel(c.place), c.colour) << c.name;
        EXPECT_NE(pixel(nameplate), 0x555555u) << c.name;
        EXPECT_EQ(m.spinState, G::kAim) << c.name;
    }
    // The display is global and outlives the test, so the surfaces made here are released again.
    display.backSurface.reset();
    display.pixelFormat.reset();
}

// The popup may stay open through the count-up and the intro, but it has to be gone before the
// gallery takes clicks. The typed 5 is thrown away, not bought, so the bankroll stays at 5,000.
TEST_F(ZuzezuriScreen, APopupOpenedDuringTheCountUpClosesWhenTheGalleryStarts) {
    Carnival m;
    ready(m);
    spin(m, withTop(kBlank, {9, 9, 9, 0, 0}));
    ASSERT_EQ(m.spinState, CarnivalScreen::kShowWins);
    clickOn(m, m.machineRules().layout.insertMoneyB);
    ASSERT_EQ(m.insertMoneyOpen, 1);
    m.handleKey('5');
    runWhile(m, CarnivalScreen::kShowWins);
    ASSERT_EQ(m.spinState, CarnivalScreen::rules().bonus.introState);
    EXPECT_EQ(m.insertMoneyOpen, 1);
    runWhile(m, CarnivalScreen::rules().bonus.introState);
    ASSERT_EQ(m.spinState, G::kAim);
    EXPECT_EQ(m.insertMoneyOpen, 0);
    EXPECT_TRUE(m.moneyDigits.empty());
    EXPECT_EQ(currentPlayer.bankroll, 5000);
    // Shots hit the booth, not the popup.
    for (int t = 0; t < G::kTargets; ++t) {
        const auto& target = m.gallery.targets[static_cast<size_t>(t)];
        if (m.gallery.targetAt(target.x + 57, target.y + 46) != t) continue;
        m.handleClick(target.x + 57, target.y + 46);
        break;
    }
    // The state moved on from Aim, so the click was a shot that hit.
    EXPECT_EQ(m.spinState, G::kHit);
}

// One window triggers both features, three 9s on top and a bell row in the middle, so the property
// covers bell award, gallery and line wins together.
TEST_F(ZuzezuriScreen, LedgerMovesOnlyByBetsAndWinsFeaturesIncluded) {
    constexpr int B = CarnivalScreen::kBell;
    auto trigger = withTop(kBlank, {9, 9, 9, 0, 0});
    trigger[five_reel::cellOf(0, 1)] = B;
    trigger[five_reel::cellOf(4, 1)] = B;
    std::vector<Point> places;
    // A grid of 9 × 4 points between the side limits of the booth gives the random play shots that
    // can land.
    for (int x = 150; x < 680; x += 60) {
        for (int y : {150, 250, 320, 400}) places.push_back({x, y});
    }
    fivereeltest::ledgerProperty<CarnivalScreen>(trigger, places, clock, 40, 4000);
}

// ---- a missing carny frame ----

class ZuzezuriLoading : public ::testing::Test {
protected:
    void SetUp() override {
        shelltest::resetProbeLog();
        resetGameState();
        currentPlayer = PlayerRecord{};
        shelltest::useProbesForShellScreens();
        // Only the carnival is built for real; the other screens are probes, so a load failure
        // seen here belongs to this machine.
        overrideScreenBuilder(CarnivalScreen::kScreenId, buildPlain<CarnivalScreen>);
    }
    void TearDown() override {
        // An ASSERT that fails midway leaves the test with the game still running, and this flag
        // makes sure it is shut down then, and only then.
        if (running) gameShutdown();
        clearScreenBuilderOverrides();
        resetGameState();
        initPlayerRecord(currentPlayer);
        clearShownMessageBoxes();
    }
    // Every frame the machine cannot run without, but one.
    void writeFrames(const std::string& missing) {
        const auto put = [&](const std::string& gamePath) {
            if (gamePath == missing) return;
            std::string rel = gamePath.substr(3);  // past "..\"
            std::replace(rel.begin(), rel.end(), '\\', '/');
            const auto path = tree.root() / rel;
            fs::create_directories(path.parent_path());
            // The same small picture is copied under every name, as these tests depend on a file
            // being there and not on what it shows.
            fs::copy_file(SV_FIXTURES "/psd/magick_rgba_3x2.psd", path, fs::copy_options::overwrite_existing);
        };
        char name[160];
        for (int ringer = 1; ringer <= 2; ++ringer) {
            for (int i = 1; i <= 16; ++i) {
                std::snprintf(name, sizeof name, "..\\gfx\\Carnival\\AnimationFrames\\bellRinger%d.%02d.PSD",
                              ringer, i);
                put(name);
            }
        }
        for (int i = 1; i <= 20; ++i) {
            std::snprintf(name, sizeof name, "..\\gfx\\Carnival\\CarnivalTokenAnim\\Anims\\TokenAnim%04d.PSD",
                          i);
            put(name);
        }
        // The names are built from the game's own table, so a change to the animations there
        // carries over to the files written here.
        for (const auto& a : G::kCarnyAnimations) {
            for (int i = 0; i < a.frames; ++i) {
                std::snprintf(name, sizeof name, a.pattern, a.firstFile + i);
                put(name);
            }
        }
    }

    // Writes the player file and the note of the last player, both with the same file name, before
    // the game starts. A failing ASSERT in here ends this helper only, not the calling test.
    void savePlayer(int bankroll) {
        PlayerRecord r;
        initPlayerRecord(r);
        std::strcpy(r.saveFileName, "SVK00000042.sav");
        std::strcpy(r.firstName, "Ann");
        r.bankroll = bankroll;
        ASSERT_TRUE(savePlayerFile(r));
        ASSERT_TRUE(writeLastPlayerInfo("SVK00000042.sav"));
    }
    // Reads the bankroll straight from the bytes on disk, at offset 116, so that the game's own
    // loading code cannot hide a wrong save. A file that is not 12,000 bytes long gives -1, which
    // matches no expected amount.
    int savedBankroll() {
        std::ifstream file(tree.root() / "SavedGames" / "SVK00000042.sav", std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        if (bytes.size() != 12000) return -1;
        int32_t v;
        std::memcpy(&v, bytes.data() + 116, 4);
        return v;
    }

    shelltest::GameTree tree;
    ManualClock clock{100000};
    bool running = false;
};

TEST_F(ZuzezuriLoading, AMissingCarnyFrameIsShownAndTheProgramEndsWithThePlayerSaved) {
    const std::string missing = "..\\gfx\\Carnival\\Anims\\deadeye\\deadeye085.PSD";
    writeFrames(missing);
    savePlayer(5000);
    ASSERT_TRUE(gameStartup());
    running = true;
    ASSERT_TRUE(shelltest::settle());
    clearShownMessageBoxes();
    // The file on disk still says 5,000. Finding 4,321 there at the end can only come from a save
    // made after this line.
    currentPlayer.bankroll = 4321;
    currentScreen->requestSwitch(CarnivalScreen::kScreenId);
    ASSERT_TRUE(gameFrame());
    while (loadingInProgress()) std::this_thread::yield();
    ASSERT_EQ(currentScreen->id, CarnivalScreen::kScreenId);
    // The loading thread only records the failure; the first frame after it shows the message and
    // returns false to end the main loop.
    EXPECT_FALSE(gameFrame()) << "the program ends";
    ASSERT_EQ(shownMessageBoxes().size(), 1u);
    EXPECT_EQ(shownMessageBoxes()[0].text, "Couldn't load image: " + missing);
    EXPECT_EQ(shownMessageBoxes()[0].title, "ERROR");
    gameShutdown();
    // Cleared so that TearDown does not shut the game down a second time.
    running = false;
    EXPECT_EQ(currentScreen, nullptr);
    EXPECT_EQ(savedBankroll(), 4321);
}

// The counterpart with all frames written. It shows that the message and the early end above come
// from the one absent picture and not from the way this fixture is set up.
TEST_F(ZuzezuriLoading, EveryFrameInPlaceLoadsWithoutAMessage) {
    writeFrames("");
    savePlayer(5000);
    ASSERT_TRUE(gameStartup());
    running = true;
    ASSERT_TRUE(shelltest::settle());
    clearShownMessageBoxes();
    currentScreen->requestSwitch(CarnivalScreen::kScreenId);
    ASSERT_TRUE(gameFrame());
    while (loadingInProgress()) std::this_thread::yield();
    ASSERT_EQ(currentScreen->id, CarnivalScreen::kScreenId);
    EXPECT_TRUE(gameFrame()) << "the machine runs on";
    EXPECT_FALSE(currentScreen->hasFatalLoadFailure()) << currentScreen->fatalLoadText;
    EXPECT_TRUE(shownMessageBoxes().empty());
}

}  // namespace
