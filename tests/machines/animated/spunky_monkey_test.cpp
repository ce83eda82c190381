// DADERE ZUDEDE: its table against the counts, its paytable through the shared line pay, scatter pays
// and the trigger, collecting as a table, the way into the tree-shaking bonus and its award in the
// record, and the ledger property with the bonus.
#include <gtest/gtest.h>

#include "machines/animated/spunky_monkey.h"
#include "tests/machines/animated/five_reel_game_access.h"
#include "tests/machines/animated/five_reel_screen_support.h"
#include "tests/machines/reel_money_access.h"

namespace {

using five_reel::SymbolList;
using fivereeltest::Forced;
using fivereeltest::rows;
using Input = FiveReelGame::Input;
using Monkey = Forced<SpunkyMonkeyScreen>;

constexpr int W = SpunkyMonkeyScreen::kWild;
constexpr int S = SpunkyMonkeyScreen::kScatter;

// Neighbouring reels have no symbol in common and there is no wild, so no line can start a run,
// not even the two 8s that would pay. A win on this window can only come from scatters put into
// it.
const five_reel::Window kBlank = rows({2, 4, 2, 4, 2}, {5, 6, 5, 6, 5}, {7, 8, 7, 8, 7});
// One scatter stands on each of the first three reels, in three different rows. The remaining
// cells still form no run, so the spin wins the scatter pay alone.
const five_reel::Window kThreeScatters = rows({S, 4, 2, 4, 2}, {5, S, 5, 6, 5}, {7, 8, S, 8, 7});

TEST(DadereZudede, TableHoldsTheStatedCounts) {
    const auto counts = five_reel::symbolCounts(SpunkyMonkeyScreen::kReel);
    // The counts for symbols 1 to 8 add up to 100, and symbol 0 must not occur.
    const int expected[9] = {0, 4, 7, 6, 12, 17, 15, 19, 20};
    for (int s = 0; s <= 8; ++s) EXPECT_EQ(counts[s], expected[s]) << s;
}

TEST(DadereZudede, LinePays) {
    struct Case {
        const char* name;
        SymbolList line;
        int coins;
        int64_t win;
        int symbol;
        int cells;
    };
    // A run led by wilds is priced as wilds and as the following symbol, and the better pay is
    // kept: at 5 coins three wilds give 100 x 5 = 500 against 100 for four 8s. On equal pay the
    // symbol wins, so W W W 5 5 reports symbol 5 with 5 cells instead of 3. A wild inside a run
    // adds no doubling.
    const Case cases[] = {
        {"4 W W W W: the four wilds' 1000 beat 250", {4, W, W, W, W}, 1, 1000, W, 4},
        {"W W W 8 5 at 5 coins: three wilds' 500 beat four 8s' 100", {W, W, W, 8, 5}, 5, 500, W, 3},
        {"W W W 5 5: a tie goes to the symbol", {W, W, W, 5, 5}, 1, 100, 5, 5},
        {"W W W 1: the wilds alone", {W, W, W, S, 4}, 1, 100, W, 3},
        {"1 W W W W: nothing", {S, W, W, W, W}, 1, 0, 0, 0},
        {"8 8 pays from two", {8, 8, 2, 4, 5}, 2, 4, 8, 2},
        {"2 2 2 2 2", {2, 2, 2, 2, 2}, 1, 2500, 2, 5},
        {"no doubling: 6 W 6", {6, W, 6, 4, 5}, 1, 10, 6, 3},
    };
    for (const Case& c : cases) {
        const auto pay = SpunkyMonkeyScreen::rules().evaluateLine(c.line, c.coins);
        EXPECT_EQ(pay.win, c.win) << c.name;
        EXPECT_EQ(pay.symbol, c.symbol) << c.name;
        EXPECT_EQ(pay.cells, c.cells) << c.name;
    }
}

class DadereZudedeScreen : public fivereeltest::ScreenTest {};

TEST_F(DadereZudedeScreen, ScattersPayAndTrigger) {
    struct Case {
        int scatters;
        int64_t win;
        int armed;
    };
    // The total bet is 9, so the wins are 2, 5 and 10 times the bet. Two scatters neither pay nor
    // arm the bonus.
    const Case cases[] = {{2, 0, 0}, {3, 18, 1}, {4, 45, 1}, {5, 90, 1}};
    for (const Case& c : cases) {
        Monkey m;
        ready(m);
        auto window = kBlank;
        // Scatters go into cells 0, 3, 6, 9 and 12, so even five of them stay inside the 15-cell
        // window.
        for (int i = 0; i < c.scatters; ++i) window[static_cast<size_t>(3 * i)] = S;
        spin(m, window);
        EXPECT_EQ(m.win, c.win) << c.scatters;
        EXPECT_EQ(FiveReelGameTestAccess::showScatter(m), c.armed) << c.scatters;
        EXPECT_EQ(m.bonusTriggered, c.armed) << c.scatters;
    }
}

TEST_F(DadereZudedeScreen, CollectOrResetAsATable) {
    constexpr int kShowWins = 5;
    constexpr int kIdle = 1;
    const int kIntro = SpunkyMonkeyScreen::rules().bonus.introState;
    constexpr int kCollected = SpunkyMonkeyScreen::kCollected;
    struct Case {
        int state;
        int64_t win;
        int armed;
        Input from;
        int next;
    };
    // Click and key differ in one situation, a win still being counted with the bonus armed: the
    // click goes straight to the intro, while the key stops at the collected state. With nothing
    // left to count both go to the intro. Once collected with the bonus armed, neither input moves
    // on, so the bonus cannot be skipped.
    const Case cases[] = {
        {kShowWins, 30, 0, Input::Click, kCollected}, {kShowWins, 30, 1, Input::Click, kIntro},
        {kShowWins, 30, 1, Input::Key, kCollected},   {kShowWins, 0, 1, Input::Click, kIntro},
        {kShowWins, 0, 1, Input::Key, kIntro},        {kShowWins, 0, 0, Input::Key, kIdle},
        {kCollected, 0, 1, Input::Click, kCollected}, {kCollected, 0, 1, Input::Key, kCollected},
        {kCollected, 0, 0, Input::Click, kIdle},      {kIntro, 0, 1, Input::Key, kIntro},
    };
    for (const Case& c : cases) {
        Monkey m;
        ready(m, 100);
        FiveReelGameTestAccess::setState(m, c.state);
        ReelMoneyTestAccess::setWin(m, c.win);
        FiveReelGameTestAccess::setBonusTriggered(m, c.armed);
        m.collectOrReset(c.from);
        EXPECT_EQ(m.spinState, c.next) << c.state << " " << c.win << " " << c.armed;
        // Whatever state follows, the remaining win is paid in full and once; with no win the
        // credits stay at 100.
        EXPECT_EQ(m.credits, 100 + c.win);
    }
}

TEST_F(DadereZudedeScreen, TheBonusFollowsTheLineStepAndIsBookedInCredits) {
    Monkey m;
    ready(m);
    spin(m, kThreeScatters);
    ASSERT_EQ(m.spinState, 5);
    EXPECT_EQ(m.win, 18);
    // The scatter win is counted into the credits before the intro begins, which keeps it apart
    // from the bonus award that uses the same win field later.
    runWhile(m, 5);
    ASSERT_EQ(m.spinState, SpunkyMonkeyScreen::rules().bonus.introState);
    EXPECT_EQ(m.credits, 1000 - 9 + 18);
    runWhile(m, SpunkyMonkeyScreen::rules().bonus.introState);
    ASSERT_EQ(m.spinState, TreeBonus::kPickTree);
    m.handleClick(400, 200);  // tree 2
    EXPECT_EQ(m.spinState, TreeBonus::kClimb);
    // Trees are numbered from 0 here, so tree 2 is index 1.
    EXPECT_EQ(m.tree.chosenTree, 1);
    // The limit keeps a climb that never reaches the choice from hanging the test; the assertion
    // after the loop then reports it.
    for (int i = 0; i < 20000 && m.spinState != TreeBonus::kFirstChoice; ++i) frame(m);
    ASSERT_EQ(m.spinState, TreeBonus::kFirstChoice);
    // Read before the click, because taking the prize moves the total into win and ends the bonus.
    const int64_t total = m.tree.bonusTotal;
    m.handleClick(TreeBonus::kTakePrizeBox.x + 1, TreeBonus::kTakePrizeBox.y + 1);
    // The award returns to the state that counts wins, now with the bonus disarmed. If it stayed
    // armed, the end of the count would lead into the intro again.
    EXPECT_EQ(m.spinState, 5);
    EXPECT_EQ(m.bonusTriggered, 0);
    EXPECT_EQ(m.win, total);
    EXPECT_EQ(m.bonusCredits, std::vector<int64_t>{total});
    EXPECT_EQ(currentPlayer.stat(PlayerStat::LargestBonusWin, 43), total);
    for (int i = 0; i < 2000 && m.win > 0; ++i) frame(m);
    EXPECT_EQ(m.credits, 1000 - 9 + 18 + total);
}

TEST_F(DadereZudedeScreen, LedgerMovesOnlyByBetsAndWinsBonusIncluded) {
    // Both answers to the bonus question are supplied, so a round can end with the prize or go on
    // shaking. The offset of 5 puts the points inside the boxes instead of on their edges.
    const Point take{TreeBonus::kTakePrizeBox.x + 5, TreeBonus::kTakePrizeBox.y + 5};
    const Point again{TreeBonus::kShakeAgainBox.x + 5, TreeBonus::kShakeAgainBox.y + 5};
    fivereeltest::ledgerProperty<SpunkyMonkeyScreen>(kThreeScatters, {{100, 100}, {600, 100}, take, again},
                                                     clock);
}

}  // namespace
