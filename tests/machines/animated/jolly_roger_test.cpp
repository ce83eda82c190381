// DOZEZ OVAZO: its table against the counts, its paytable through the shared line pay, scatter pays and
// arming, collecting as a table, the way into the cannon bonus and its award in the record, leaving
// during the bonus, and the ledger property with the bonus.
#include <gtest/gtest.h>

#include "machines/animated/jolly_roger.h"
#include "tests/machines/animated/five_reel_game_access.h"
#include "tests/machines/animated/five_reel_screen_support.h"
#include "tests/machines/reel_money_access.h"

namespace {

using five_reel::SymbolList;
using fivereeltest::Forced;
using fivereeltest::rows;
using Input = FiveReelGame::Input;
using Jolly = Forced<JollyRogerScreen>;

// Both constants come from the machine class, so the windows and pay tables below follow its
// numbering if the wild or the scatter is renumbered; the other symbols are written as plain
// numbers.
constexpr int W = JollyRogerScreen::kWild;
constexpr int S = JollyRogerScreen::kScatter;

// No line wins on any line, and no scatter.
const five_reel::Window kBlank = rows({1, 2, 1, 2, 1}, {3, 4, 3, 4, 3}, {5, 6, 5, 6, 5});
// Three scatters, no line win.
const five_reel::Window kThreeScatters = rows({S, 2, 1, 2, 1}, {3, S, 3, 4, 3}, {5, 6, S, 6, 5});

// The expected counts add up to 100 stops, with symbol 0 listed at zero so that an empty or unset
// stop on the strip would show up as a failure.
TEST(DozezOvazo, TableHoldsTheStatedCounts) {
    const auto counts = five_reel::symbolCounts(JollyRogerScreen::kReel);
    const int expected[11] = {0, 20, 20, 13, 10, 10, 8, 6, 5, 5, 3};
    for (int symbol = 0; symbol <= 10; ++symbol) EXPECT_EQ(counts[symbol], expected[symbol]) << symbol;
    // All the reels must carry the same strip, which is why counting kReel once above is enough.
    for (const auto& reel : JollyRogerScreen::rules().reels) EXPECT_EQ(reel, JollyRogerScreen::kReel);
}

// Calls evaluateLine directly, with no machine or window, and checks three results together: the
// win, the symbol credited with it and the number of cells in the run. A right amount credited to
// the wrong symbol or length still fails.
TEST(DozezOvazo, LinePays) {
    struct Case {
        const char* name;
        SymbolList line;
        int coins;
        int64_t win;
        int symbol;
        int cells;
    };
    // Wins scale with the coins, and a wild inside another symbol's run doubles it once, however
    // many wilds there are. Where two readings of a line compete, the larger pays: W W W W 8 is
    // 5000 as doubled 8s against 1000 for four wilds, while W W W W 1 keeps the 1000 because
    // doubled 1s give only 100. In 7 W W W 2 the wilds win although their run starts on reel 2. A
    // scatter ends a run and never joins one.
    const Case cases[] = {
        {"five wilds", {W, W, W, W, W}, 1, 10000, W, 5},
        {"four wilds ended by the scatter", {W, W, W, W, S}, 1, 1000, W, 4},
        {"four wilds and a 1: the wilds' 1000 beats 1s' doubled 100", {W, W, W, W, 1}, 1, 1000, W, 4},
        {"four wilds and a 1 at 5 coins", {W, W, W, W, 1}, 5, 5000, W, 4},
        {"W W W W 8: five 8s doubled", {W, W, W, W, 8}, 1, 5000, 8, 5},
        {"1 W: two 1s doubled", {1, W, 4, 5, 6}, 1, 4, 1, 2},
        {"3 3 W 3 3: doubled", {3, 3, W, 3, 3}, 1, 400, 3, 5},
        {"7 W W W 2: the three wilds over three cells", {7, W, W, W, 2}, 1, 100, W, 3},
        {"a scatter leads: nothing", {S, W, W, W, W}, 1, 0, 0, 0},
        {"W S: nothing", {W, S, 1, 1, 1}, 1, 0, 0, 0},
        {"a single wild pays nothing", {W, 2, 3, 4, 5}, 1, 0, 0, 0},
        {"8 8 8", {8, 8, 8, 1, 2}, 2, 100, 8, 3},
        {"2 2: below its shortest run", {2, 2, 3, 4, 5}, 1, 0, 0, 0},
    };
    const auto& rules = JollyRogerScreen::rules();
    for (const Case& c : cases) {
        const auto pay = rules.evaluateLine(c.line, c.coins);
        EXPECT_EQ(pay.win, c.win) << c.name;
        EXPECT_EQ(pay.symbol, c.symbol) << c.name;
        EXPECT_EQ(pay.cells, c.cells) << c.name;
    }
}

class DozezOvazoScreen : public fivereeltest::ScreenTest {};

// Scatter pay multiplies the whole bet, here 9 coins: 2, 5, 20 and 50 times give 18, 45, 180 and
// 450. Two scatters pay without arming the bonus; from three on it is armed with two shots per
// scatter.
TEST_F(DozezOvazoScreen, ScattersPayAndArm) {
    struct Case {
        int scatters;
        int64_t win;  // at 9 lines × 1 coin
        int armed;
        int shots;
    };
    const Case cases[] = {{2, 18, 0, 0}, {3, 45, 1, 6}, {4, 180, 1, 8}, {5, 450, 1, 10}};
    for (const Case& c : cases) {
        Jolly m;
        ready(m);
        auto window = kBlank;
        // Cells are stored reel by reel, three to a reel, so index 3 * i is the top cell of reel i
        // + 1. The rest of kBlank stays, which keeps line wins out of the expected amount.
        for (int i = 0; i < c.scatters; ++i) window[static_cast<size_t>(3 * i)] = S;  // top row, reels 1-5
        spin(m, window);
        EXPECT_EQ(m.win, c.win) << c.scatters;
        EXPECT_EQ(FiveReelGameTestAccess::showScatter(m), 1) << c.scatters;
        EXPECT_EQ(m.bonusTriggered, c.armed) << c.scatters;
        EXPECT_EQ(m.cannon.shotsLeft, c.shots) << c.scatters;
    }
}

// Puts the machine straight into each state instead of spinning, so a row depends only on state,
// win, armed flag and input.
TEST_F(DozezOvazoScreen, CollectOrResetAsATable) {
    constexpr int kShowWins = 5;
    constexpr int kIdle = 1;
    struct Case {
        int state;
        int64_t win;
        int armed;
        Input from;
        int next;
    };
    // Click and key part ways when a win is waiting and the bonus is armed: the click pays and
    // goes straight into the intro, the key pays and stops at kCollected first. With nothing left
    // to pay, both enter the intro. The last two rows show that the intro and state 2 ignore the
    // call.
    const Case cases[] = {
        {kShowWins, 30, 0, Input::Click, JollyRogerScreen::kCollected},
        {kShowWins, 30, 1, Input::Click, JollyRogerScreen::rules().bonus.introState},
        {kShowWins, 30, 1, Input::Key, JollyRogerScreen::kCollected},
        {kShowWins, 30, 0, Input::Key, JollyRogerScreen::kCollected},
        {kShowWins, 0, 0, Input::Click, kIdle},
        {kShowWins, 0, 1, Input::Click, JollyRogerScreen::rules().bonus.introState},
        {kShowWins, 0, 1, Input::Key, JollyRogerScreen::rules().bonus.introState},
        {JollyRogerScreen::kCollected, 0, 0, Input::Key, kIdle},
        {JollyRogerScreen::rules().bonus.introState, 0, 1, Input::Click,
         JollyRogerScreen::rules().bonus.introState},
        {2, 0, 0, Input::Click, 2},
    };
    for (const Case& c : cases) {
        Jolly m;
        ready(m, 100);
        FiveReelGameTestAccess::setState(m, c.state);
        ReelMoneyTestAccess::setWin(m, c.win);
        FiveReelGameTestAccess::setBonusTriggered(m, c.armed);
        m.collectOrReset(c.from);
        EXPECT_EQ(m.spinState, c.next) << c.state << " " << c.win << " " << c.armed;
        // Leaving the show must pay the whole win at once, whichever state comes next.
        if (c.state == kShowWins) {
            EXPECT_EQ(m.credits, 100 + c.win);
        }
    }
}

TEST_F(DozezOvazoScreen, TheBonusFollowsTheCountUpAndIsBookedInCredits) {
    Jolly m;
    ready(m);
    // A denomination other than the opening 5 cents separates credits from dollars: at 25 cents a
    // credit, an amount booked in the wrong unit no longer matches.
    ReelMoneyTestAccess::setDenomination(m, 2);
    spin(m, kThreeScatters);
    ASSERT_EQ(m.spinState, 5);
    EXPECT_EQ(m.win, 45);
    // Nobody clicks here: the 45 credits count up by themselves, and the armed bonus then opens
    // its intro.
    runWhile(m, 5);
    ASSERT_EQ(m.spinState, JollyRogerScreen::rules().bonus.introState);
    EXPECT_EQ(m.win, 0);
    EXPECT_EQ(m.credits, 1000 - 9 + 45);
    // Read after the spin's bet and scatter pay are booked, so the later difference is the bonus
    // alone.
    const float wonLossBefore = currentPlayer.statFloat(PlayerStat::WonLoss, 39);
    // Clicks in the intro do nothing.
    m.handleClick(30, 400);
    runWhile(m, JollyRogerScreen::rules().bonus.introState);
    ASSERT_EQ(m.spinState, CannonBonus::kAim);
    EXPECT_EQ(m.cannon.shotsLeft, 6);
    // Clicks on every frame without checking whether a shot can be fired. The loop is bounded, so
    // a bonus that never finishes fails the assertion below instead of hanging the run.
    for (int i = 0; i < 2000 && m.spinState != 5; ++i) {
        m.handleClick(300, 450);  // cannon 2
        frame(m, 100);
    }
    ASSERT_EQ(m.spinState, 5);
    EXPECT_EQ(m.bonusTriggered, 0);
    EXPECT_EQ(m.paid, 0);
    const int64_t total = m.cannon.bonusTotal;
    // The six shots are random, so only a floor of 5 credits each, 30 in all, can be checked; the
    // exact checks below compare against the machine's own total.
    EXPECT_GE(total, 6 * 5);
    EXPECT_EQ(m.win, total);
    // One entry means the award was booked once, at the end, and not shot by shot. The largest
    // bonus win is kept in credits, while won/loss takes the same total in dollars.
    EXPECT_EQ(m.bonusCredits, std::vector<int64_t>{total});
    EXPECT_EQ(currentPlayer.stat(PlayerStat::LargestBonusWin, 39), total);
    EXPECT_FLOAT_EQ(currentPlayer.statFloat(PlayerStat::WonLoss, 39), wonLossBefore + total * 0.25f);
    // The total counts up like any win, and the round ends with a click.
    runWhile(m, 5);
    // runWhile gives up after its frame limit, so still being in state 5 shows that the disarmed
    // round waits for input instead of ending or starting the bonus again.
    EXPECT_EQ(m.spinState, 5);
    for (int i = 0; i < 1000 && m.win > 0; ++i) frame(m);
    EXPECT_EQ(m.credits, 1000 - 9 + 45 + total);
    m.handleClick(1, 590);
    EXPECT_EQ(m.spinState, 1);
}

TEST_F(DozezOvazoScreen, LeavingDuringTheBonusForfeitsIt) {
    Jolly m;
    ready(m);
    spin(m, kThreeScatters);
    // The click pays the 45 at once, leaving 1000 - 9 + 45 = 1036 credits before the bonus begins.
    m.handleClick(1, 590);  // pays the rest, straight into the intro
    ASSERT_EQ(m.spinState, JollyRogerScreen::rules().bonus.introState);
    runWhile(m, JollyRogerScreen::rules().bonus.introState);
    m.handleClick(30, 400);
    for (int i = 0; i < 60; ++i) frame(m, 100);
    ASSERT_TRUE(m.spinState >= 7 && m.spinState <= 12);
    const int bank = currentPlayer.bankroll;
    m.settleBeforeLeaving();
    // At 5 cents, 1036 credits are worth $51.80, and the cast drops the cents, so the bankroll
    // gains 51. No bonus entry may appear, even though play had begun.
    EXPECT_EQ(currentPlayer.bankroll, bank + static_cast<int>((1000 - 9 + 45) * 0.05f));
    EXPECT_TRUE(m.bonusCredits.empty());
}

// The three extra points join the button centres as random click targets so that play can get
// through the bonus; the property also fails if no bonus award is ever booked.
TEST_F(DozezOvazoScreen, LedgerMovesOnlyByBetsAndWinsBonusIncluded) {
    fivereeltest::ledgerProperty<JollyRogerScreen>(kThreeScatters, {{100, 450}, {300, 450}, {700, 450}},
                                                   clock);
}

}  // namespace
