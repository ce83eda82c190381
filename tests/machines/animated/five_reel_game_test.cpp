// The five-reel pattern's logic on RERUDE DIVEZ's data, without the screen: the window and the lines
// played, timing of the states, count-up, jingles, clicks and keys per state with the money mends, free
// spins on forced windows, leaving mid-spin, and a ledger property over random play.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <random>
#include <vector>

#include "engine/clock.h"
#include "machines/animated/carnival.h"
#include "machines/animated/dizaz_avarir.h"
#include "machines/animated/five_reel_game.h"
#include "machines/animated/jolly_roger.h"
#include "machines/animated/rerude_divez.h"
#include "machines/animated/spunky_monkey.h"
#include "machines/animated/zera_du_zuzized.h"
#include "machines/animated/zeze_z_ovez.h"
#include "machines/animated/zizizer_eride.h"
#include "tests/machines/animated/five_reel_game_access.h"
#include "tests/machines/click_points.h"
#include "tests/machines/insert_watch.h"
#include "tests/machines/reel_money_access.h"

using Cue = FiveReelGame::Cue;

namespace {

constexpr Box kMenuButton{1, 0, 60, 34};

// The game with every outside service recorded instead of performed. A window queued in `forced`
// replaces the drawn one as the first reel stops, so a test chooses what a spin shows.
class FakeFiveReel : public FiveReelGame {
public:
    // The default rules are those of RERUDE DIVEZ, whose bonus entry is all zeros, so tests built
    // on this fake go from ShowWins to collect or free spins without a bonus round.
    explicit FakeFiveReel(const five_reel::MachineRules& rules = RerudeDivezScreen::rules())
        : FiveReelGame(rules) {}

    std::vector<Cue> cues;
    std::vector<int> jingles;
    bool jingleBusy = false;
    // In whole dollars, while credits are coins of the chosen denomination. At 0.05, $100 taken
    // from here becomes 2000 credits.
    int64_t bank = 3000;
    // -1 means no change of screen has been asked for. switchTo only notes the id, so the same
    // object can go on being tested after it has "left".
    int switchedTo = -1;
    std::vector<machine_money::SpinBooking> booked;
    std::vector<int64_t> bonuses;
    bool dropdown = false;
    bool panel = false;
    int overlayClicks = 0;
    // Taken from the front, one window per spin that stops its first reel. When it is empty the
    // drawn window stays, so tests that depend on a result must queue one for each free spin as
    // well.
    std::deque<five_reel::Window> forced;
    std::vector<int> freeSpinMeter;  // freeSpins as each spin's reels begin

    int count(Cue c) const { return static_cast<int>(std::count(cues.begin(), cues.end(), c)); }
    using FiveReelGame::bookBonusAward;

protected:
    void cue(Cue what) override { cues.push_back(what); }
    void playJingle(int index, int) override { jingles.push_back(index); }
    bool jinglePlaying() const override { return jingleBusy; }
    int64_t bankroll() const override { return bank; }
    void setBankroll(int64_t dollars) override { bank = dollars; }
    void recordSpin(const machine_money::SpinBooking& spin) override { booked.push_back(spin); }
    // Both bonus recorders write to one list, so a test that expects a single entry also fails if
    // an award is reported through both of them.
    void recordBonusAward(int64_t total) override { bonuses.push_back(total); }
    void recordBonusWinnings(int64_t total) override { bonuses.push_back(total); }
    void recordLargestBonusWin(int64_t) override {}
    void switchTo(int screenId) override { switchedTo = screenId; }
    bool menuTakesClicks() const override { return dropdown || panel; }
    bool menuUp() const override { return dropdown || panel; }
    int passClickToMenu(int, int) override {
        ++overlayClicks;
        return 0;
    }
    bool openMenuAt(int x, int y) override { return pointInBox(x, y, kMenuButton); }
    // Reel 0 stops once per spin, which makes it the place to swap the whole window and note the
    // free-spin meter. The swap lands before the win is evaluated, so lines, scatters and
    // highlights are worked out from the forced symbols.
    void onReelStop(int reel) override {
        if (reel == 0) {
            freeSpinMeter.push_back(freeSpins);
            if (!forced.empty()) {
                reelWindow = forced.front();
                forced.pop_front();
            }
        }
    }
    // RERUDE DIVEZ's scatter test, as its screen has it.
    void testsAfterAllLines() override {
        // Scatters count anywhere in the window, on a line or not, so the whole array is searched.
        // Below three, nothing is triggered, marked or lit. From three up, each scatter cell is
        // lit.
        if (std::count(reelWindow.begin(), reelWindow.end(), RerudeDivezScreen::kScatter) < 3) return;
        triggerFreeSpins();
        showScatter = 1;
        for (int c = 0; c < five_reel::kCellCount; ++c) {
            if (reelWindow[c] == RerudeDivezScreen::kScatter) cellHighlight[c] = 1;
        }
    }
};

// A window from its three rows, each listed reel 1 to 5.
five_reel::Window rows(std::array<int, 5> top, std::array<int, 5> middle, std::array<int, 5> bottom) {
    // The parameters read as the player sees the window, row by row. cellOf turns reel and row
    // into the index the game uses, so the test data does not depend on how cells are stored.
    five_reel::Window w{};
    for (int reel = 0; reel < 5; ++reel) {
        w[five_reel::cellOf(reel, 0)] = top[reel];
        w[five_reel::cellOf(reel, 1)] = middle[reel];
        w[five_reel::cellOf(reel, 2)] = bottom[reel];
    }
    return w;
}

// No line wins on any line: every run breaks at reel 2.
const five_reel::Window kBlank = rows({6, 7, 8, 9, 6}, {3, 4, 3, 4, 3}, {7, 8, 9, 6, 7});
// Three scatters and no line win.
const five_reel::Window kTrigger = rows({12, 3, 12, 4, 4}, {1, 12, 4, 4, 1}, {1, 3, 4, 4, 1});
// Only line 1 wins: two 2s (2 coins a coin bet).
const five_reel::Window kPairOfTwos = rows({6, 7, 8, 9, 6}, {2, 2, 3, 4, 5}, {7, 8, 9, 6, 7});

// Supplies a fixed random seed, a hand-driven clock and the helpers that bring a machine to a
// given state. The usual path is ready() for a machine that can bet, spin() to reach ShowWins with
// a chosen window, then frame() or runWhile() to let time pass. Time moves only through frame(),
// so limits can be tested to the millisecond.
class FiveReelGameTest : public ::testing::Test {
protected:
    // The pin is lifted before seeding and set again after it, so each test begins from the same
    // seed whatever ran before. TearDown lifts it again so that it does not carry over into other
    // tests.
    void SetUp() override {
        pinRandomSeed(false);
        seedRandom(4242);
        pinRandomSeed(true);
    }
    void TearDown() override { pinRandomSeed(false); }

    const five_reel::Layout& layout() const { return RerudeDivezScreen::rules().layout; }
    const five_reel::SpinStates& states() const { return RerudeDivezScreen::rules().states; }

    // Gives a machine past its opening: popup closed, intro marked as played and credits set
    // directly. The bank therefore still holds 3000, and the jingle list starts empty, which lets
    // tests compare the full list of jingles.
    std::unique_ptr<FakeFiveReel> ready(int64_t credits = 1000) {
        auto m = std::make_unique<FakeFiveReel>();
        ReelMoneyTestAccess::setInsertMoneyOpen(*m, 0);
        ReelMoneyTestAccess::setIntroPlayed(*m, 1);
        ReelMoneyTestAccess::setCredits(*m, credits);
        return m;
    }
    void clickOn(FakeFiveReel& m, const auto& box) {
        const Point p = centre(box);
        m.click(p.x, p.y);
    }
    void frame(FakeFiveReel& m, uint32_t ms) {
        // The clock moves first, so step() already sees the new time. A state that waits more than
        // 200 ms is still waiting after frame(200) and moves on with a further frame(1).
        clock.advance(ms);
        m.step();
    }
    void runWhile(FakeFiveReel& m, int state, uint32_t ms = 20) {
        // The limit on frames keeps a state that does not end from hanging the run. The loop then
        // just returns, so callers must check the state they expected to reach.
        for (int i = 0; i < 100000 && m.spinState == state; ++i) frame(m, ms);
    }
    // Bets lines × coins with the buttons and runs the spin to ShowWins.
    void spin(FakeFiveReel& m, int lineButton, int coinButton, const five_reel::Window& window) {
        // Goes to the front because a test may already have queued windows for the free spins that
        // follow. This spin takes its own window first and leaves those in order.
        m.forced.push_front(window);
        clickOn(m, layout().lineButtons[lineButton]);
        clickOn(m, layout().coinButtons[coinButton]);
        // A fatal assertion here returns from this helper only. The calling test carries on, so
        // its later checks may fail too; the first failure is the one to read.
        ASSERT_EQ(m.spinState, states().spinStart);
        runWhile(m, states().spinStart);
        runWhile(m, states().spinning);
        ASSERT_EQ(m.spinState, states().showWins);
    }

    ManualClock clock{10000};
};

TEST_F(FiveReelGameTest, ANewMachineOpensWithThePopupAtFiveCentsAndPlaysTheIntroOnce) {
    FakeFiveReel m;
    EXPECT_EQ(m.insertMoneyOpen, 1);
    EXPECT_FLOAT_EQ(m.denomination, 0.05f);
    EXPECT_EQ(m.spinState, 1);
    EXPECT_EQ(m.lines, 0);
    // Symbols show before the first spin.
    for (const int symbol : FiveReelGameTestAccess::reelWindow(m)) EXPECT_NE(symbol, 0);
    // With the popup still open a frame must not start the intro. After it closes, two frames are
    // run and one jingle is expected, so a second intro would show up as an extra entry.
    frame(m, 10);
    EXPECT_TRUE(m.jingles.empty());
    m.key(13);  // Enter with nothing typed closes the popup
    frame(m, 10);
    frame(m, 10);
    EXPECT_EQ(m.jingles, std::vector<int>{1});
}

TEST_F(FiveReelGameTest, LinesPlayedByLineChoice) {
    // Every line pays two 2s at 1 coin only where it is played.
    const five_reel::Window twos = rows({2, 2, 2, 2, 2}, {2, 2, 2, 2, 2}, {2, 2, 2, 2, 2});
    struct Case {
        int lines;
        int linesPaid;
    };
    for (const Case c : {Case{1, 1}, Case{3, 3}, Case{5, 5}, Case{7, 7}, Case{9, 9}}) {
        // A new machine for each case, since evaluate() leaves runs, highlights and wins behind.
        // Every line holds five 2s worth 100 coins at 1 coin a line, so 3 lines give 300 and 9
        // lines give 900.
        auto m = ready();
        FiveReelGameTestAccess::setReelWindow(*m, twos);
        FiveReelGameTestAccess::setLines(*m, c.lines);
        FiveReelGameTestAccess::setBetPerLine(*m, 1);
        m->evaluate();
        EXPECT_EQ(m->win, 100 * c.linesPaid) << c.lines << " lines";
        // A line that is not played must keep a run of 0 even though its symbols would win. The
        // win display reads these runs, so a stray 5 would light a line the player did not pay
        // for.
        for (int i = 0; i < 9; ++i)
            EXPECT_EQ(FiveReelGameTestAccess::lineRun(*m)[i], i < c.linesPaid ? 5 : 0)
                << c.lines << " lines, line " << i;
    }
}

// The scatter test hangs on the number of lines, not on the symbols: the same three scatters do
// nothing with 7 lines and start free spins with 9. The win stays 0 in each case because scatters
// here pay no coins themselves.
TEST_F(FiveReelGameTest, ScatterTestOnlyWithEveryLinePlayed) {
    for (const int lines : {1, 3, 5, 7, 9}) {
        auto m = ready();
        FiveReelGameTestAccess::setReelWindow(*m, kTrigger);
        FiveReelGameTestAccess::setLines(*m, lines);
        FiveReelGameTestAccess::setBetPerLine(*m, 1);
        m->evaluate();
        EXPECT_EQ(FiveReelGameTestAccess::showScatter(*m), lines == 9 ? 1 : 0) << lines;
        EXPECT_EQ(m->freeSpinsActive, lines == 9 ? 1 : 0) << lines;
        EXPECT_EQ(FiveReelGameTestAccess::cellHighlight(*m)[0], lines == 9 ? 1 : 0) << lines;
        EXPECT_EQ(m->win, 0) << lines;
    }
}

TEST_F(FiveReelGameTest, HighlightsFollowTheRunOnTheLinesCells) {
    auto m = ready();
    // Line 4 (rows 0 1 2 1 0): 10 10 10 W 4 pays four 10s doubled; nothing else wins.
    FiveReelGameTestAccess::setReelWindow(*m, rows({10, 6, 7, 8, 4}, {3, 10, 9, 11, 3}, {6, 7, 10, 9, 6}));
    FiveReelGameTestAccess::setLines(*m, 5);
    FiveReelGameTestAccess::setBetPerLine(*m, 1);
    m->evaluate();
    EXPECT_EQ(m->win, 600);
    // The held symbol is the 10 that the wild stands in for, not the wild's own 11. The run counts
    // the wild too: 10 10 10 W makes 4.
    EXPECT_EQ(FiveReelGameTestAccess::lineSymbol(*m)[3], 10);
    EXPECT_EQ(FiveReelGameTestAccess::lineRun(*m)[3], 4);
    std::array<int, 15> lit{};
    // Four cells for a run of four. The line's fifth cell, the 4 on reel 5, stays dark because the
    // run ended before it.
    lit[five_reel::cellOf(0, 0)] = lit[five_reel::cellOf(1, 1)] = lit[five_reel::cellOf(2, 2)] =
        lit[five_reel::cellOf(3, 1)] = 1;
    EXPECT_EQ(FiveReelGameTestAccess::cellHighlight(*m), lit);
}

TEST_F(FiveReelGameTest, CountUpSteps) {
    struct Case {
        int64_t win;
        std::vector<int64_t> steps;
    };
    // The step shrinks with what is left to pay. From 537 one step of 50 leaves 487, 44 tens leave
    // 47, 6 fives leave 17, and 17 ones finish it: 50 + 440 + 30 + 17 = 537.
    std::vector<int64_t> s537{50};
    s537.insert(s537.end(), 44, 10);
    s537.insert(s537.end(), 6, 5);
    s537.insert(s537.end(), 17, 1);
    // 600 lands on the limits themselves: 500 left still pays 50, 50 left still pays 10 and 20
    // left still pays 5. So three steps of 50 leave 450, 41 tens leave 40, 5 fives leave 15, and
    // ones pay the rest.
    std::vector<int64_t> s600{50, 50, 50};
    s600.insert(s600.end(), 41, 10);
    s600.insert(s600.end(), 5, 5);
    s600.insert(s600.end(), 15, 1);
    for (const Case& c : {Case{537, s537}, Case{600, s600}}) {
        // Starting from 0 credits makes credits and paid equal after each step, which shows that
        // the meter and the balance move by the same amount.
        auto m = ready(0);
        FiveReelGameTestAccess::setState(*m, states().showWins);
        ReelMoneyTestAccess::setWin(*m, c.win);
        FiveReelGameTestAccess::setCountUpTime(*m, clock.now());
        std::vector<int64_t> steps;
        for (int i = 0; i < 1000 && m->win > 0; ++i) {
            const int64_t before = m->credits;
            // A step needs more than 100 ms since the last one. At exactly 100 ms nothing may
            // move; the extra millisecond below releases one step and starts the next wait.
            frame(*m, 100);
            EXPECT_EQ(m->credits, before) << "no step at 100 ms";
            frame(*m, 1);
            steps.push_back(m->credits - before);
            EXPECT_EQ(m->credits, m->paid);
        }
        EXPECT_EQ(steps, c.steps) << c.win;
        EXPECT_EQ(m->credits, c.win);
    }
}

TEST_F(FiveReelGameTest, BigWinJinglesFollowTheRestAndWaitForTheJingleVoice) {
    struct Case {
        int64_t win;
        bool busy;
        std::vector<int> expected;
    };
    // With a total bet of 9, jingle 9 starts at 100 times the bet (900) and jingle 10 at 25 times
    // (225). 899 and 224 sit one coin below each limit. While another jingle sounds, even 900 adds
    // none.
    for (const Case& c : {Case{900, false, {9}}, Case{899, false, {10}}, Case{225, false, {10}},
                          Case{224, false, {}}, Case{900, true, {}}}) {
        auto m = ready();
        FiveReelGameTestAccess::setState(*m, states().showWins);
        FiveReelGameTestAccess::setTotalBet(*m, 9);
        ReelMoneyTestAccess::setWin(*m, c.win);
        m->jingleBusy = c.busy;
        FiveReelGameTestAccess::setCountUpTime(*m, clock.now() + 100000);  // no count-up during the test
        frame(*m, 1);
        EXPECT_EQ(m->jingles, c.expected) << c.win;
    }
}

TEST_F(FiveReelGameTest, SpinTimingAndReelStops) {
    auto m = ready();
    clickOn(*m, layout().lineButtons[4]);
    clickOn(*m, layout().coinButtons[0]);
    // The bet leaves the credits as soon as the coin button is pressed, not when the reels stop:
    // 1000 - 9 lines at 1 coin = 991.
    EXPECT_EQ(m->credits, 991);
    EXPECT_EQ(m->jingles, std::vector<int>{5});
    EXPECT_EQ(m->count(Cue::SpinBuzzStart), 1);
    frame(*m, 200);
    EXPECT_EQ(m->spinState, 2) << "SpinStart waits more than 200 ms";
    frame(*m, 1);
    EXPECT_EQ(m->spinState, 4);
    // The wait before a reel stops is drawn at random, so only its range of 300 to 1199 ms can be
    // checked, not a value.
    EXPECT_GE(FiveReelGameTestAccess::stopDelay(*m), 300u);
    EXPECT_LE(FiveReelGameTestAccess::stopDelay(*m), 1199u);
    runWhile(*m, 4, 34);
    EXPECT_EQ(m->spinState, 6);
    EXPECT_EQ(m->count(Cue::ReelStop), 5);
    EXPECT_EQ(m->count(Cue::SpinBuzzStop), 1);
    // The spin is booked once, when the reels have stopped and the window is evaluated. Five reel
    // stops must not give five bookings.
    ASSERT_EQ(m->booked.size(), 1u);
    EXPECT_EQ(m->booked[0].betCoins, 9);
    EXPECT_EQ(m->booked[0].vipPoints, 8);
    EXPECT_EQ(m->booked[0].highPaysFrom, 100);
}

TEST_F(FiveReelGameTest, LineCycleShowsEachWinIn1250MsSteps) {
    auto m = ready();
    // Lines 1 and 3 win (two 2s); line 2 does not.
    spin(*m, 1, 0, rows({6, 7, 8, 9, 6}, {2, 2, 3, 4, 5}, {2, 2, 9, 6, 7}));
    EXPECT_EQ(FiveReelGameTestAccess::shownLine(*m), 0);
    frame(*m, 1250);
    EXPECT_EQ(FiveReelGameTestAccess::shownLine(*m), 0);
    frame(*m, 1);
    EXPECT_EQ(FiveReelGameTestAccess::shownLine(*m), 2);
    frame(*m, 1251);
    EXPECT_EQ(FiveReelGameTestAccess::shownLine(*m), 0);
    // A spin without any win keeps shownLine where it is.
    auto n = ready();
    spin(*n, 4, 0, kBlank);
    frame(*n, 1300);
    EXPECT_EQ(FiveReelGameTestAccess::shownLine(*n), 0);
}

TEST_F(FiveReelGameTest, ClicksInShowWinsPayTheRestThenCollectAndBetInOneClick) {
    auto m = ready(100);
    // Follows the credits through both clicks: 100 - 9 for the spin is 91, the win of 2 makes 93,
    // and the second click's bet of 18 leaves 75. The first click must not bet as well, or the
    // credits would already be down by 18.
    spin(*m, 4, 0, kPairOfTwos);
    ASSERT_EQ(m->win, 2);
    clickOn(*m, layout().coinButtons[1]);  // pays the rest at once; no bet yet
    EXPECT_EQ(m->win, 0);
    EXPECT_EQ(m->credits, 93);
    EXPECT_EQ(m->paid, 2);
    EXPECT_EQ(m->spinState, states().collect);
    frame(*m, 5000);
    EXPECT_EQ(m->spinState, states().collect) << "the collect state waits for input";
    clickOn(*m, layout().coinButtons[1]);  // collects and bets 9 × 2 in the same click
    EXPECT_EQ(m->spinState, states().spinStart);
    EXPECT_EQ(m->lastBet, 9);
    EXPECT_EQ(m->totalBet, 18);
    EXPECT_EQ(m->credits, 75);
}

TEST_F(FiveReelGameTest, BetsAndButtons) {
    struct Case {
        const char* name;
        int64_t credits;
        int lineButton;  // -1: none chosen
        int coinButton;  // -1: max bet
        int state;
        int64_t creditsAfter;
    };
    // A bet is taken whole or not at all: 44 credits are not cut down to a smaller bet, while 45
    // may be spent down to 0. Line button 4 means 9 lines and coin button 4 means 5 coins. State 1
    // is idle and 2 is the start of a spin.
    const Case cases[] = {
        {"a coin button before any lines does nothing", 100, -1, 0, 1, 100},
        {"9 lines at 5 needs 45", 44, 4, 4, 1, 44},
        {"9 lines at 5 with 45", 45, 4, 4, 2, 0},
        {"1 line at 3", 10, 0, 2, 2, 7},
        {"max bet needs 45", 44, -1, -1, 1, 44},
        {"max bet with 45 sets 9 lines", 45, -1, -1, 2, 0},
    };
    for (const Case& c : cases) {
        auto m = ready(c.credits);
        if (c.lineButton >= 0) clickOn(*m, layout().lineButtons[c.lineButton]);
        clickOn(*m, c.coinButton >= 0 ? layout().coinButtons[c.coinButton] : layout().maxBet);
        EXPECT_EQ(m->spinState, c.state) << c.name;
        EXPECT_EQ(m->credits, c.creditsAfter) << c.name;
        // No line button was clicked in these cases, so the 9 lines must come from max bet itself.
        if (c.coinButton < 0 && c.state == 2) {
            EXPECT_EQ(m->lines, 9) << c.name;
        }
    }
}

TEST_F(FiveReelGameTest, EnterRebetsOnlyWholeCoinsPerLine) {
    struct Case {
        const char* name;
        int64_t lastBet;
        int lines;
        int state;
        int betPerLine;
    };
    // The coins per line are the last bet divided by the lines, rounded down. 45 / 7 = 6, so 42
    // coins are bet and 58 of 100 credits stay. 5 / 9 = 0 would be an empty bet and is refused, as
    // is a choice of 0 lines.
    const Case cases[] = {
        {"before any spin (last bet 0) nothing spins", 0, 9, 1, 0},
        {"a last bet below the lines is refused", 5, 9, 1, 0},
        {"45 over 7 lines gives 6 a line", 45, 7, 2, 6},
        {"45 over 1 line gives 45", 45, 1, 2, 45},
        {"no lines chosen: nothing", 45, 0, 1, 0},
    };
    for (const Case& c : cases) {
        auto m = ready(100);
        FiveReelGameTestAccess::setLastBet(*m, c.lastBet);
        FiveReelGameTestAccess::setLines(*m, c.lines);
        m->key(13);
        EXPECT_EQ(m->spinState, c.state) << c.name;
        EXPECT_EQ(m->betPerLine, c.betPerLine) << c.name;
        if (c.state == 2) {
            EXPECT_EQ(m->credits, 100 - c.lines * c.betPerLine) << c.name;
        }
    }
}

// N bets 1 coin and M 5 coins on nine lines, in either case of the letter and with no lines chosen
// before. M at 44 credits leaves the machine idle, and it works as soon as the credits reach 45.
TEST_F(FiveReelGameTest, KeysMAndNBetNineLines) {
    auto m = ready(50);
    m->key('n');
    EXPECT_EQ(m->totalBet, 9);
    EXPECT_EQ(m->credits, 41);
    auto k = ready(44);
    k->key('M');
    EXPECT_EQ(k->spinState, 1);
    ReelMoneyTestAccess::setCredits(*k, 45);
    k->key('m');
    EXPECT_EQ(k->totalBet, 45);
    EXPECT_EQ(k->betPerLine, 5);
}

TEST_F(FiveReelGameTest, PopupTyping) {
    auto m = std::make_unique<FakeFiveReel>();
    // Lines and last bet are set so that Enter could repeat a bet. Without them, the later check
    // that the popup's Enter starts no spin would pass for the wrong reason.
    FiveReelGameTestAccess::setLines(*m, 9);
    FiveReelGameTestAccess::setLastBet(*m, 9);
    m->key('1');
    EXPECT_EQ(m->lines, 0) << "typing in Idle chooses the lines again";
    m->key('0');
    m->key('0');
    // Backspace takes off the last digit: 100 becomes 10, and the next 0 makes it 100 again.
    m->key(8);
    m->key('0');
    EXPECT_EQ(m->moneyDigits, "100");
    FiveReelGameTestAccess::setLines(*m, 9);
    m->key(13);  // the popup's Enter confirms only: no spin, even with lines chosen
    EXPECT_EQ(m->insertMoneyOpen, 0);
    EXPECT_EQ(m->credits, 2000);
    EXPECT_EQ(m->bank, 2900);
    EXPECT_EQ(m->spinState, 1);
    for (int i = 0; i < 12; ++i) m->key('9');
    EXPECT_EQ(m->moneyDigits, "100") << "with the popup closed digits go nowhere";
    // Typed during a spin, the popup leaves the spin's lines alone.
    m->key('N');
    ASSERT_EQ(m->spinState, 2);
    // The popup can open while a spin runs. Typing then must not clear the lines, because the spin
    // under way still has to be evaluated on the 9 lines it was paid for.
    m->openInsertMoney();
    m->key('5');
    EXPECT_EQ(m->lines, 9);
}

TEST_F(FiveReelGameTest, InsertMoney) {
    struct Case {
        int denominationIndex;
        int64_t credits;
        const char* typed;
        int64_t bank;
        int64_t creditsAfter;
        int64_t bankAfter;
        int popupAfter;
    };
    // Only whole credits are sold and only their price is taken: at $5 a credit, $7 buys 1 and
    // costs $5. Credits stop at 10000, so from 9000 at $1 an entry of 5000 costs $1000. A balance
    // already above the cap is left as it is. A zero amount, or more than the bank holds, moves
    // nothing and keeps the popup open.
    const Case cases[] = {
        {0, 0, "100", 3000, 2000, 2900, 0},      {5, 0, "7", 3000, 1, 2995, 0},
        {4, 9000, "5000", 6000, 10000, 5000, 0}, {4, 10000, "50", 3000, 10000, 3000, 0},
        {4, 12000, "50", 3000, 12000, 3000, 0},  {0, 0, "0", 3000, 0, 3000, 1},
        {0, 0, "3001", 3000, 0, 3000, 1},
    };
    for (const Case& c : cases) {
        FakeFiveReel m;
        ReelMoneyTestAccess::setDenomination(m, c.denominationIndex);
        ReelMoneyTestAccess::setCredits(m, c.credits);
        m.bank = c.bank;
        ReelMoneyTestAccess::setMoneyDigits(m, c.typed);
        clickOn(m, layout().insertMoneyB);
        EXPECT_EQ(m.credits, c.creditsAfter) << c.typed;
        EXPECT_EQ(m.bank, c.bankAfter) << c.typed;
        EXPECT_EQ(m.insertMoneyOpen, c.popupAfter) << c.typed;
    }
}

TEST_F(FiveReelGameTest, DenominationOnlyInIdleCashesOutAndWraps) {
    auto m = ready(7);
    m->bank = 0;
    // Changing the denomination cashes the credits out first, in whole dollars: 7 at 0.05 are
    // worth $0.35, so the bank gains nothing and the credits are gone.
    clickOn(*m, layout().denomination);
    EXPECT_EQ(m->bank, 0) << "7 credits at 0.05 pay $0";
    EXPECT_EQ(m->credits, 0);
    EXPECT_EQ(m->denominationIndex, 1);
    // Index 9 is the last denomination, at $1000 a credit, so 2 credits bring $2000 and the next
    // step wraps to index 0.
    ReelMoneyTestAccess::setDenomination(*m, 9);
    ReelMoneyTestAccess::setCredits(*m, 2);
    clickOn(*m, layout().denomination);
    EXPECT_EQ(m->bank, 2000);
    EXPECT_EQ(m->denominationIndex, 0);
    ReelMoneyTestAccess::setCredits(*m, 100);
    // Starts a spin, so the click below comes while a bet is held. A new denomination at that
    // point would change what the held coins are worth.
    m->key('N');
    clickOn(*m, layout().denomination);
    EXPECT_EQ(m->denominationIndex, 0) << "not during a spin";
    FiveReelGameTestAccess::setPaytableOpen(*m, 1);
    FiveReelGameTestAccess::setState(*m, 1);
    clickOn(*m, layout().denomination);
    EXPECT_EQ(m->denominationIndex, 0) << "not with the glass shown";
}

TEST_F(FiveReelGameTest, EscLeavesFromEveryStateAndPaytableKeys) {
    for (const int state : {1, 2, 3, 4, 5, 6, 7}) {
        auto m = ready();
        FiveReelGameTestAccess::setState(*m, state);
        m->key(27);
        EXPECT_EQ(m->switchedTo, 100) << state;
        EXPECT_EQ(m->count(Cue::Button), 1) << state;
    }
    auto m = ready();
    m->key('>');
    EXPECT_EQ(FiveReelGameTestAccess::paytableOpen(*m), 1);
    // The paytable is already open, so this key changes nothing and makes no second click sound;
    // the count of 1 belongs to the first key.
    m->key('.');
    EXPECT_EQ(m->count(Cue::Click), 1);
    m->key('<');
    EXPECT_EQ(FiveReelGameTestAccess::paytableOpen(*m), 0);
    clickOn(*m, layout().paytableOpen);
    EXPECT_EQ(FiveReelGameTestAccess::paytableOpen(*m), 1);
    clickOn(*m, layout().lineButtons[4]);  // the glass does not block the buttons
    EXPECT_EQ(m->lines, 9);
    clickOn(*m, layout().paytableClose);
    EXPECT_EQ(FiveReelGameTestAccess::paytableOpen(*m), 0);
}

TEST_F(FiveReelGameTest, OverlayAndMenuTakeClicksFirst) {
    auto m = ready();
    m->panel = true;
    // With 1000 credits this click would start a spin if it reached the machine. One overlay click
    // and an idle state show that the menu took it and nothing was passed on.
    clickOn(*m, layout().maxBet);
    EXPECT_EQ(m->overlayClicks, 1);
    EXPECT_EQ(m->spinState, 1);
    m->panel = false;
    clickOn(*m, layout().lobby);
    EXPECT_EQ(m->switchedTo, 100);
    m->switchedTo = -1;
    clickOn(*m, layout().cashier);
    EXPECT_EQ(m->switchedTo, 96);
}

TEST_F(FiveReelGameTest, FreeSpinsRunSixteenAtTriplePay) {
    auto m = ready(100);
    // Queued before the paid spin, whose trigger window spin() puts in front. The order is then
    // one trigger followed by sixteen pairs, one for each free spin.
    for (int i = 0; i < 16; ++i) m->forced.push_back(kPairOfTwos);
    spin(*m, 4, 0, kTrigger);
    EXPECT_EQ(m->freeSpinsActive, 1);
    // The meter counts the spins left after the next one, so 15 stands for sixteen spins. It reads
    // 15 down to 0 in the pauses, and drops by one as each spin begins.
    EXPECT_EQ(m->freeSpins, 15);
    EXPECT_EQ(m->credits, 91);
    std::vector<int> meterInPause;
    for (int i = 0; i < 200000 && m->spinState != 1; ++i) {
        if (m->spinState == states().freeSpinStart &&
            (meterInPause.empty() || meterInPause.back() != m->freeSpins)) {
            meterInPause.push_back(m->freeSpins);
        }
        frame(*m, 20);
        if (m->spinState == states().freeSpinsComplete) {
            // paid adds up over the whole round: two 2s pay 2, tripled to 6, and sixteen of those
            // make 96. Clearing it between free spins would leave the banner showing the last win
            // alone.
            EXPECT_EQ(m->paid, 16 * 6) << "the banner's total";
        }
    }
    EXPECT_EQ(m->spinState, 1);
    std::vector<int> pauses(16);
    for (int i = 0; i < 16; ++i) pauses[i] = 15 - i;
    EXPECT_EQ(meterInPause, pauses);
    // Meter while each spin's reels run: the paid spin -1, then 14 ... 0, -1 (hidden) for the 16th.
    std::vector<int> running{-1};
    for (int i = 14; i >= -1; --i) running.push_back(i);
    EXPECT_EQ(m->freeSpinMeter, running);
    EXPECT_EQ(m->credits, 91 + 16 * 6);
    // One paid spin and sixteen free ones. Each free spin is booked with a bet of 0, so the money
    // bet is counted once.
    ASSERT_EQ(m->booked.size(), 17u);
    EXPECT_EQ(m->booked[0].betCoins, 9);
    for (size_t i = 1; i < 17; ++i) {
        EXPECT_EQ(m->booked[i].betCoins, 0) << "a free spin books no money bet";
        EXPECT_EQ(m->booked[i].win, 6) << "triple pay";
    }
    // The end resets the round: nothing of the last free spin is held or shown.
    EXPECT_EQ(m->totalBet, 0);
    // The last bet outlives the reset of the round, which is what lets Enter repeat it afterwards.
    EXPECT_EQ(m->lastBet, 9);
    EXPECT_EQ(FiveReelGameTestAccess::lineSymbol(*m)[0], 0);
    EXPECT_EQ(m->freeSpins, -1);
    EXPECT_EQ(m->freeSpinsActive, 0);
    EXPECT_EQ(m->paid, 0);
}

TEST_F(FiveReelGameTest, FreeSpinsIgnoreBetsAndAFreeSpinTriggerAddsNone) {
    auto m = ready(100);
    // This second trigger is for the first free spin; spin() puts the paid spin's own trigger
    // ahead of it.
    m->forced.push_back(kTrigger);
    spin(*m, 4, 0, kTrigger);
    runWhile(*m, states().showWins);
    ASSERT_EQ(m->spinState, states().collect);
    // Free spins are pending, so neither the coin button nor M may bet. The credits stay at 91,
    // and the collect state goes on to the free spins by itself.
    clickOn(*m, layout().coinButtons[4]);
    m->key('M');
    EXPECT_EQ(m->credits, 91);
    runWhile(*m, states().collect);
    ASSERT_EQ(m->spinState, states().freeSpinStart);
    runWhile(*m, states().freeSpinStart);
    runWhile(*m, states().spinning);
    // 15 fell to 14 as the free spin began, and its three scatters did not raise it again. They
    // are still shown as a scatter win.
    EXPECT_EQ(m->freeSpins, 14);
    EXPECT_EQ(FiveReelGameTestAccess::showScatter(*m), 1);
}

TEST_F(FiveReelGameTest, LeavingPlaysASpinUnderWayOut) {
    struct Case {
        const char* name;
        int framesMs;  // how long the spin ran before leaving
        bool booked;
    };
    for (const Case c : {Case{"in SpinStart", 0, true}, Case{"while the reels turn", 500, true},
                         Case{"during the count-up", 20000, true}}) {
        auto m = ready(100);
        m->forced.push_back(kPairOfTwos);
        clickOn(*m, layout().lineButtons[4]);
        clickOn(*m, layout().coinButtons[4]);  // 45 coins
        for (int t = 0; t < c.framesMs; t += 20) frame(*m, 20);
        const int64_t creditsBefore = m->credits;
        m->leaveMachine();
        // Leaving must give exactly one booking at each moment: a spin still running is evaluated
        // on the way out, and one already evaluated is not booked twice.
        ASSERT_EQ(m->booked.size(), 1u) << c.name;
        EXPECT_EQ(m->booked[0].betCoins, 45) << c.name;
        // The win is read back from the booking rather than fixed, so the bank check holds
        // whichever window the spin ended on. With a win of 10, 65 credits are worth $3.25 and the
        // bank gains 3.
        const int64_t win = m->booked[0].win;
        EXPECT_EQ(m->credits, 0) << c.name;
        // Everything left ends in the bankroll: 55 credits + the whole win at 0.05, truncated.
        EXPECT_EQ(m->bank, 3000 + (55 + win) / 20) << c.name << " (credits before " << creditsBefore << ")";
    }
}

TEST_F(FiveReelGameTest, LeavingForfeitsFreeSpinsNotBegun) {
    auto m = ready(100);
    spin(*m, 4, 0, kTrigger);
    runWhile(*m, states().showWins);
    runWhile(*m, states().collect);
    ASSERT_EQ(m->spinState, states().freeSpinStart);
    m->leaveMachine();
    // Only the paid spin is booked; the sixteen free spins are dropped, not played out. The 91
    // credits left are worth $4.55, so the bank gains 4.
    EXPECT_EQ(m->booked.size(), 1u);
    EXPECT_EQ(m->bank, 3000 + 91 / 20);
}

TEST_F(FiveReelGameTest, BonusAwardIsBookedAndCounted) {
    auto m = ready(0);
    m->bookBonusAward(250);
    EXPECT_EQ(m->bonuses, std::vector<int64_t>{250});
    // The award is put into win, so it is counted up into the credits like a line win.
    EXPECT_EQ(m->win, 250);
}

// ---- ledger property ----

int64_t cents(float denomination) {
    // Adding a half rounds to the nearest cent. A denomination such as 0.05 has no exact float
    // value, and plain truncation could lose a cent, which the ledger checks would report as
    // missing money.
    return static_cast<int64_t>(denomination * 100.0f + 0.5f);
}

// bankroll + credits + the bet held for a spin not yet evaluated + the win not yet counted, in cents.
int64_t ledger(const FakeFiveReel& m) {
    // Counting the held bet keeps the sum still when a spin starts: 9 coins leave credits and
    // enter betHeld. Count-up likewise moves coins from win to credits without changing the total.
    return m.bank * 100 + (m.credits + m.betHeld + m.win) * cents(m.denomination);
}

// Plays 60 machines through random clicks, keys and frames, and after each action compares the
// money with what the bookings explain. The generator has a fixed seed, as does the game's, so a
// failing episode and action number can be reached again.
TEST_F(FiveReelGameTest, LedgerMovesOnlyByBetsWinsAndTruncations) {
    std::mt19937 pick(20261217);
    const auto& l = layout();
    // Neither this list nor the keys below can leave the machine, so an episode runs to its end on
    // one screen. Enter and N stand twice among the keys and are drawn twice as often.
    const Box targets[] = {l.denomination,   l.insertMoneyA,   l.insertMoneyB,   l.paytableOpen,
                           l.paytableClose,  l.maxBet,         l.coinButtons[0], l.coinButtons[2],
                           l.coinButtons[4], l.lineButtons[0], l.lineButtons[4], l.lineButtons[2]};
    const int keys[] = {'0', '1', '2', '5', '9', 13, 8, 'M', 'm', 'N', 'n', '.', ',', 13, 'N'};
    int spins = 0;
    int freeSpins = 0;
    int capInserts = 0;
    for (int episode = 0; episode < 60; ++episode) {
        FakeFiveReel m;
        m.bank = 1 + static_cast<int64_t>(pick() % 5000);
        for (int action = 0; action < 2500; ++action) {
            // Free spins would be rare from drawn windows alone, so about one action in forty
            // queues a trigger for a coming spin.
            if (pick() % 40 == 0) m.forced.push_back(kTrigger);
            const int64_t before = ledger(m);
            const int64_t heldBefore = m.credits + m.betHeld + m.win;
            const int denominationBefore = m.denominationIndex;
            const int64_t centsBefore = cents(m.denomination);
            // A copy of the state before the action. It has to be taken here, because afterwards
            // the typed amount, credits and bank may already have changed.
            const InsertWatch insert{m.insertMoneyOpen != 0, m.moneyDigits, m.credits, m.bank,
                                     m.denomination};
            const size_t bookedBefore = m.booked.size();
            const uint32_t roll = pick() % 10;
            // Four actions in ten are clicks, two are keys and four are frames of 0 to 399 ms, so
            // input arrives in the middle of spins and count-ups as well as at rest.
            if (roll < 4) {
                clickOn(m, targets[pick() % std::size(targets)]);
            } else if (roll < 6) {
                m.key(keys[pick() % std::size(keys)]);
            } else {
                frame(m, pick() % 400);
            }
            int64_t expected = before;
            for (size_t i = bookedBefore; i < m.booked.size(); ++i) {
                // An evaluated spin spends its held bet and brings its whole win.
                expected += (m.booked[i].win - m.booked[i].betCoins) * cents(m.denomination);
                if (m.booked[i].betCoins == 0) ++freeSpins;
            }
            if (m.denominationIndex != denominationBefore) {
                // The loss is worked out at the old denomination, the one the credits were cashed
                // out at. 7 credits at 5 cents are 35 cents, all below a dollar and so lost; 27
                // credits are 135 cents and lose 35.
                expected -= (heldBefore * centsBefore) % 100;  // trunc on cash-out
            }
            // An insert buys credits worth exactly the dollars it takes, at the cap as anywhere.
            capInserts += insert.cutByCap(m.insertMoneyOpen != 0);
            ASSERT_EQ(ledger(m), expected) << "episode " << episode << ", action " << action;
            ASSERT_GE(m.credits, 0);
            ASSERT_GE(m.bank, 0);
        }
        spins += static_cast<int>(m.booked.size());
        // Leaving: a spin under way is played out and paid, then everything is cashed out.
        const int64_t before = ledger(m);
        const size_t bookedBefore = m.booked.size();
        // Settles the round without cashing out, so the two steps of leaving can be checked apart.
        // Spins booked on the way are added to the expected sum below, just as during play.
        m.finishRoundNow();
        int64_t expected = before;
        for (size_t i = bookedBefore; i < m.booked.size(); ++i) {
            expected += (m.booked[i].win - m.booked[i].betCoins) * cents(m.denomination);
        }
        ASSERT_EQ(ledger(m), expected) << "settling, episode " << episode;
        // Cashing out turns credits into dollars. Coins still in the held bet or the uncounted win
        // would be missed, so both must be empty by now.
        EXPECT_EQ(m.betHeld + m.win, 0) << "settling, episode " << episode;
        // Worked out before cashOut() empties the credits. The part below a whole dollar is the
        // one amount that may vanish here.
        const int64_t lost = (m.credits * cents(m.denomination)) % 100;
        m.cashOut();
        EXPECT_EQ(m.bank * 100, expected - lost) << "leaving, episode " << episode;
        EXPECT_EQ(m.credits, 0);
    }
    // The ledger would also balance if nothing ever happened. These three counts make sure that
    // spins, free spins and inserts cut by the cap did take place.
    EXPECT_GT(spins, 300);  // the run really played
    EXPECT_GT(freeSpins, 0);
    EXPECT_GT(capInserts, 0);
}

}  // namespace

// Holds each machine's way into its bonus as a table: the intro's state and length, then the first
// and last state of the bonus. A row of zeros means the machine has no bonus round.
TEST(FiveReelBonusEntry, EachMachinesIntroAndBonusStates) {
    struct Case {
        const char* name;
        const five_reel::MachineRules& rules;
        int intro;
        uint32_t introMs;
        int first;
        int last;
    };
    const Case cases[] = {
        {"ZEZE-Z-OVEZ", ZezeZOvezScreen::rules(), 6, 1000, 7, 11},
        {"ZUZEZURI", CarnivalScreen::rules(), 8, 750, 9, 14},
        {"ZERA DU ZUZIZED", ZeraDuZuzizedScreen::rules(), 6, 1000, 7, 12},
        {"ZIZIZER ERIDE", ZizizerErideScreen::rules(), 7, 750, 8, 11},
        {"DOZEZ OVAZO", JollyRogerScreen::rules(), 6, 2000, 7, 12},
        {"DADERE ZUDEDE", SpunkyMonkeyScreen::rules(), 6, 1000, 7, 18},
        {"DIZAZ AVARIR", DizazAvarirScreen::rules(), 7, 750, 8, 12},
        {"RERUDE DIVEZ", RerudeDivezScreen::rules(), 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const five_reel::BonusEntry& b = c.rules.bonus;
        EXPECT_EQ(b.introState, c.intro) << c.name;
        EXPECT_EQ(b.introMs, c.introMs) << c.name;
        EXPECT_EQ(b.firstState, c.first) << c.name;
        EXPECT_EQ(b.lastState, c.last) << c.name;
        // The intro and the bonus never take a state of the pattern's.
        if (b.introState == 0) continue;
        for (int state : {c.rules.states.idle, c.rules.states.spinStart, c.rules.states.spinning,
                          c.rules.states.showWins, c.rules.states.collect}) {
            // A shared number would make the game take a normal state for part of the bonus. For
            // the first row, with intro 6 and bonus 7 to 11, none of the five states listed may
            // lie between 6 and 11.
            EXPECT_NE(state, b.introState) << c.name;
            EXPECT_FALSE(state >= b.firstState && state <= b.lastState) << c.name << " " << state;
        }
    }
}
