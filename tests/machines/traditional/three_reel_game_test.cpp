// The three-reel pattern's logic on DERI RIDI's data, without the screen: state machine timing,
// count-up, jingles, clicks and keys per state, money mends, and a ledger property over random play.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "engine/clock.h"
#include "machines/traditional/rare_find.h"
#include "machines/traditional/three_reel_game.h"
#include "tests/machines/click_points.h"
#include "tests/machines/insert_watch.h"
#include "tests/machines/reel_money_access.h"
#include "tests/machines/traditional/three_reel_game_access.h"

namespace boxes = three_reel_boxes;
using Cue = ThreeReelGame::Cue;

namespace {

// Where the fake menu's button sits. openMenuAt answers only to clicks inside it, and the tests
// click its centre.
constexpr Box kMenuButton{1, 0, 60, 34};

// What one recordSpin call carried. The denomination is kept with the bet and win because it can
// change later in a run, and the ledger test must value a spin at the denomination it was played
// at.
struct Booked {
    int coins;
    int64_t win;
    float denomination;
};

// The game with every outside service recorded instead of performed.
class FakeMachine : public ThreeReelGame {
public:
    // A test that names no rules plays RareFindScreen's; the bonus test passes altered copies of
    // them instead.
    explicit FakeMachine(const three_reel::MachineRules& rules = RareFindScreen::rules())
        : ThreeReelGame(rules) {}

    // Every cue in the order it came. Nothing here empties the list, so a test that cares about
    // one step alone has to clear it first.
    std::vector<Cue> cues;
    // Whole dollars. The bank amounts expected below, such as 2900 after a $100 insert, start from
    // this 3000.
    int64_t bank = 3000;
    // -1 means no switch was asked for; observe() tells the lobby (100) from the cashier (96) by
    // this value.
    int switchedTo = -1;
    std::vector<Booked> booked;
    // dropdown and panel are raised by the tests. Both menu queries answer the same for either
    // flag, so one raised flag is enough to make the menu count as up and taking clicks.
    bool dropdown = false;
    bool panel = false;
    int overlayClicks = 0;
    bool menuStarted = false;

    // Tells that a cue came at least once, not how often or when; tests that need the number count
    // the list themselves.
    bool heard(Cue c) const { return std::find(cues.begin(), cues.end(), c) != cues.end(); }

protected:
    void cue(Cue what) override { cues.push_back(what); }
    int64_t bankroll() const override { return bank; }
    void setBankroll(int64_t dollars) override { bank = dollars; }
    // The bet is narrowed to int, which loses nothing here because a bet is at most 3 coins.
    void recordSpin(const machine_money::SpinBooking& spin) override {
        booked.push_back({static_cast<int>(spin.betCoins), spin.win, spin.denomination});
    }
    void switchTo(int screenId) override { switchedTo = screenId; }
    bool menuTakesClicks() const override { return dropdown || panel; }
    bool menuUp() const override { return dropdown || panel; }
    // Counts the click and leaves both flags as they are, so the overlay stays open until the test
    // lowers its flag.
    int passClickToMenu(int, int) override {
        ++overlayClicks;
        return 0;
    }
    // Returns true only for a hit on the button, so a miss leaves menuStarted alone and the game
    // can offer the click elsewhere.
    bool openMenuAt(int x, int y) override {
        if (!pointInBox(x, y, kMenuButton)) return false;
        menuStarted = true;
        return true;
    }
};

// A machine whose bonus state is 7: counts the clicks its bonus is handed.
class FakeBonusMachine : public FakeMachine {
public:
    using FakeMachine::FakeMachine;
    // Shows whether a click reached the bonus or was taken earlier by the menu, the page or one of
    // the pattern's buttons.
    int bonusClicks = 0;

protected:
    int handleBonusClick(int, int) override {
        ++bonusClicks;
        return 0;
    }
};

// Clicks the middle of the box, so these tests say which button acts, not where exactly its edges
// lie.
void clickOn(FakeMachine& m, const Box& box) {
    const Point p = centre(box);
    m.click(p.x, p.y);
}

// Positions showing symbols on DERI RIDI's strip.
constexpr int kStopOf[9] = {-1, 0, 7, 5, 13, 1, 9, 3, 15};

// Gives each test a fixed random seed and a clock that moves only when the test moves it, so that
// a wait can be checked to the millisecond and the drawn stops and delays repeat from run to run.
class ThreeReelGameTest : public ::testing::Test {
protected:
    // The seed is set between unpinning and pinning, and TearDown unpins again so that the pin
    // does not outlast the test.
    void SetUp() override {
        pinRandomSeed(false);
        seedRandom(12345);
        pinRandomSeed(true);
    }
    void TearDown() override { pinRandomSeed(false); }

    // A machine with the popup closed and credits in it, at rest in Idle.
    std::unique_ptr<FakeMachine> ready(int64_t credits = 100) {
        // A new machine starts with the popup open and its intro still to play. Both are put aside
        // here, since an open popup takes clicks and digits and the intro would add a cue of its
        // own.
        auto m = std::make_unique<FakeMachine>();
        ReelMoneyTestAccess::setInsertMoneyOpen(*m, 0);
        ReelMoneyTestAccess::setIntroPlayed(*m, 1);
        ReelMoneyTestAccess::setCredits(*m, credits);
        return m;
    }
    // Time moves before the step, so the step already sees the new time. Calling step() alone
    // tests a frame in which no time has passed.
    void frame(FakeMachine& m, uint32_t ms) {
        clock.advance(ms);
        m.step();
    }
    // Runs frames until the state leaves `state` (or a limit passes).
    void runWhile(FakeMachine& m, int state, uint32_t ms = 10) {
        for (int i = 0; i < 100000 && m.spinState == state; ++i) frame(m, ms);
    }
    // Frames of 50 ms are longer than the 33 ms a scroll step waits, so reels can move in every
    // frame; a count-up tick, which needs more than 180 ms, comes on the fourth. The frame limit
    // ends the loop if the state is never reached.
    void spinToRoundOver(FakeMachine& m) {
        for (int i = 0; i < 100000 && m.spinState != m.machineRules().states.roundOver; ++i) frame(m, 50);
    }

    ManualClock clock{1000};
};

// The intro waits for the popup: a frame with it open gives no jingle. Two frames are run after it
// closes, so the count of 1 also shows that the jingle is not repeated frame after frame.
TEST_F(ThreeReelGameTest, ANewMachineOpensWithThePopupAndPlaysTheIntroWhenItCloses) {
    FakeMachine m;
    EXPECT_EQ(m.insertMoneyOpen, 1);
    EXPECT_EQ(m.denomination, 1.0f);
    EXPECT_EQ(m.spinState, 1);
    frame(m, 10);
    EXPECT_FALSE(m.heard(Cue::IntroJingle));
    m.key(13);  // Enter with nothing typed closes the popup
    frame(m, 10);
    frame(m, 10);
    EXPECT_EQ(std::count(m.cues.begin(), m.cues.end(), Cue::IntroJingle), 1);
}

// Checks both sides of the limit: 33 ms after the last step nothing moves, and 1 ms later each
// reel has moved by exactly one stop.
TEST_F(ThreeReelGameTest, ScrollStepsNeedMoreThan33Ms) {
    auto m = ready();
    m->betOne();
    m->startSpin();
    frame(*m, 1);
    ASSERT_EQ(m->spinState, 3);
    ThreeReelGameTestAccess::stopDelay(*m) = 100000;  // no reel stops during this test
    const int before[3] = {ThreeReelGameTestAccess::reelPosition(*m)[0],
                           ThreeReelGameTestAccess::reelPosition(*m)[1],
                           ThreeReelGameTestAccess::reelPosition(*m)[2]};
    // Restarts the wait from now, so the 33 and 34 ms below are measured from a known moment and
    // not from whenever the spin last set it.
    ThreeReelGameTestAccess::lastStepTime(*m) = clock.now();
    frame(*m, 33);
    for (int r = 0; r < 3; ++r)
        EXPECT_EQ(ThreeReelGameTestAccess::reelPosition(*m)[r], before[r]) << "reel " << r << " at 33 ms";
    frame(*m, 1);
    for (int r = 0; r < 3; ++r) {
        // Reels run towards lower stops. From stop 12 a step leads to 11; from stop 0 it wraps to
        // 28, the last of the strip's 29 stops.
        EXPECT_EQ(ThreeReelGameTestAccess::reelPosition(*m)[r], before[r] == 0 ? 28 : before[r] - 1)
            << "reel " << r << " at 34 ms";
    }
}

// Puts the first reel on stop 0 by hand, so the wrap is tested whatever stop the reel happened to
// be on.
TEST_F(ThreeReelGameTest, AReelAtStopZeroScrollsToTheLastStop) {
    auto m = ready();
    m->betOne();
    m->startSpin();
    frame(*m, 1);
    // The long delay keeps the reel from stopping on its target in the frame that should scroll
    // it.
    ThreeReelGameTestAccess::stopDelay(*m) = 100000;
    ThreeReelGameTestAccess::reelPosition(*m)[0] = 0;
    ThreeReelGameTestAccess::lastStepTime(*m) = clock.now();
    frame(*m, 34);
    EXPECT_EQ(ThreeReelGameTestAccess::reelPosition(*m)[0], 28);
}

// The step without a clock advance must leave the state at 2; a single millisecond is then enough
// to reach 3. By that time the delay before a reel stops has been drawn, and must lie within 300
// to 1199 ms.
TEST_F(ThreeReelGameTest, SpinStartWaitsForTheClockToMove) {
    auto m = ready();
    m->betOne();
    m->startSpin();
    m->step();
    EXPECT_EQ(m->spinState, 2);
    frame(*m, 1);
    EXPECT_EQ(m->spinState, 3);
    EXPECT_GE(ThreeReelGameTestAccess::stopDelay(*m), 300u);
    EXPECT_LE(ThreeReelGameTestAccess::stopDelay(*m), 1199u);
}

TEST_F(ThreeReelGameTest, ReelsStopLeftToRightOnTheirTargets) {
    auto m = ready();
    m->betOne();
    m->startSpin();
    frame(*m, 1);
    int lastStopped = 0;
    while (m->spinState == 3) {
        // One millisecond over the scroll limit, so the reels get at most a stop or so further per
        // frame and each stop is seen soon after it happens.
        frame(*m, 34);
        if (ThreeReelGameTestAccess::reelsStopped(*m) > lastStopped) {
            // reelsStopped is a count, so the reel that has just stopped has the index one below
            // it: when the count goes from 1 to 2, reel 1 must show its target.
            const int reel = ThreeReelGameTestAccess::reelsStopped(*m) - 1;
            EXPECT_EQ(ThreeReelGameTestAccess::reelPosition(*m)[reel],
                      ThreeReelGameTestAccess::targetStop(*m)[reel])
                << "reel " << reel;
            lastStopped = ThreeReelGameTestAccess::reelsStopped(*m);
        }
    }
    EXPECT_EQ(m->spinState, 4);
    // One stop sound per reel, and the spin's buzz is ended by the time Evaluate is reached.
    EXPECT_EQ(std::count(m->cues.begin(), m->cues.end(), Cue::ReelStop), 3);
    EXPECT_TRUE(m->heard(Cue::SpinBuzzStop));
}

// In these cases a tick pays 1 until 20 are paid, then 5 until 50, then 10 until 500, then 50, and
// the last tick pays what is left. So 57 is 20 x 1, 6 x 5 and 7, and 600 is 20 x 1, 6 x 5, 45 x 10
// and 2 x 50.
TEST_F(ThreeReelGameTest, CountUpSequences) {
    struct Case {
        int64_t win;
        std::vector<int64_t> steps;
    };
    std::vector<int64_t> win22(20, 1);
    win22.push_back(2);
    std::vector<int64_t> win57(20, 1);
    for (int i = 0; i < 6; ++i) win57.push_back(5);
    win57.push_back(7);
    std::vector<int64_t> win600(20, 1);
    for (int i = 0; i < 6; ++i) win600.push_back(5);
    for (int i = 0; i < 45; ++i) win600.push_back(10);
    win600.push_back(50);
    win600.push_back(50);
    const Case cases[] = {{22, win22}, {57, win57}, {600, win600}, {1, {1}}};
    for (const Case& c : cases) {
        // Starting from 7 credits instead of 0 shows that the win is added to the credits and does
        // not replace them.
        auto m = ready(7);
        ThreeReelGameTestAccess::setState(*m, 5);
        ReelMoneyTestAccess::setWin(*m, c.win);
        ThreeReelGameTestAccess::lastStepTime(*m) = clock.now();
        std::vector<int64_t> steps;
        while (m->spinState == 5) {
            const int64_t before = m->credits;
            // 181 ms is just over the tick's wait, so a frame gives one tick at most and the
            // credit differences are the tick sizes.
            frame(*m, 181);
            // A frame may end the count-up without paying anything; it is left out, so that steps
            // holds payments alone.
            if (m->credits != before) steps.push_back(m->credits - before);
        }
        EXPECT_EQ(steps, c.steps) << "win " << c.win;
        EXPECT_EQ(m->paid, c.win) << "win " << c.win;
        EXPECT_EQ(m->credits, 7 + c.win) << "win " << c.win;
        EXPECT_EQ(m->spinState, 6) << "win " << c.win;
        // One tick sound for each payment, and none for the frame that merely moves on to
        // RoundOver.
        EXPECT_EQ(static_cast<size_t>(std::count(m->cues.begin(), m->cues.end(), Cue::CountTick)),
                  c.steps.size());
    }
}

// The wait starts again at each tick: nothing after 180 ms, the first coin at 181, nothing for
// another 180, the second coin 1 ms after that.
TEST_F(ThreeReelGameTest, CountUpTicksNeedMoreThan180Ms) {
    auto m = ready(0);
    ThreeReelGameTestAccess::setState(*m, 5);
    ReelMoneyTestAccess::setWin(*m, 3);
    ThreeReelGameTestAccess::lastStepTime(*m) = clock.now();
    frame(*m, 180);
    EXPECT_EQ(m->paid, 0);
    frame(*m, 1);
    EXPECT_EQ(m->paid, 1);
    frame(*m, 180);
    EXPECT_EQ(m->paid, 1);
    frame(*m, 1);
    EXPECT_EQ(m->paid, 2);
}

// A spin that wins nothing still passes through CountUp and waits out one full tick there before
// the round is over.
TEST_F(ThreeReelGameTest, ALosingSpinReachesRoundOver181MsAfterEvaluate) {
    auto m = ready();
    m->betOne();
    ThreeReelGameTestAccess::setState(*m, 4);
    for (int r = 0; r < 3; ++r) ThreeReelGameTestAccess::reelPosition(*m)[r] = 0;  // blanks
    // One short frame is enough to evaluate; the waiting time of CountUp is counted from here.
    frame(*m, 1);
    ASSERT_EQ(m->spinState, 5);
    EXPECT_EQ(m->win, 0);
    frame(*m, 180);
    EXPECT_EQ(m->spinState, 5);
    frame(*m, 1);
    EXPECT_EQ(m->spinState, 6);
}

// The jingle follows the win divided by the coins bet. 150 at 3 coins is 50 per coin and stays
// silent, while 100 at 1 coin plays the big pay jingle although the total is smaller. The jackpot
// cases are 500 at 1 coin and 5000 at 3.
TEST_F(ThreeReelGameTest, JinglesByWinPerCoin) {
    struct Case {
        int symbol;
        int coins;
        int64_t win;
        int jingle;  // 0 none, 1 jackpot, 2 big pay
    };
    const Case cases[] = {{8, 3, 5000, 1}, {8, 1, 500, 1}, {7, 3, 600, 2},
                          {5, 1, 100, 2},  {4, 3, 150, 0}, {6, 2, 20, 0}};
    for (const Case& c : cases) {
        auto m = ready();
        // Bets through the game itself, so that the coins booked are checked too; the state is
        // then set straight to Evaluate, with no spin in between.
        for (int i = 0; i < c.coins; ++i) m->betOne();
        for (int r = 0; r < 3; ++r) ThreeReelGameTestAccess::reelPosition(*m)[r] = kStopOf[c.symbol];
        ThreeReelGameTestAccess::setState(*m, 4);
        // Drops the button sounds of the bets, leaving just the cues of the evaluating frame to
        // look at.
        m->cues.clear();
        frame(*m, 1);
        EXPECT_EQ(m->win, c.win) << c.symbol << " x" << c.coins;
        EXPECT_EQ(m->heard(Cue::JackpotJingle), c.jingle == 1) << c.symbol << " x" << c.coins;
        EXPECT_EQ(m->heard(Cue::BigPayJingle1), c.jingle == 2) << c.symbol << " x" << c.coins;
        // The second big pay jingle must not start in the same frame as the win, not even where
        // the first one does.
        EXPECT_FALSE(m->heard(Cue::BigPayJingle2));
        ASSERT_EQ(m->booked.size(), 1u);
        EXPECT_EQ(m->booked[0].win, c.win);
        EXPECT_EQ(m->booked[0].coins, c.coins);
    }
}

// ---- clicks and keys by state ----

enum class Effect { None, Denomination, Insert, Paytable, Spin, BetOne, Lobby, Cashier, Menu, ToIdle };

// The names are looked up by the enumerator's number, so this list must keep the order of Effect;
// a new effect needs its name in the same place.
const char* name(Effect e) {
    static const char* const names[] = {"none",   "denomination", "insert",  "paytable", "spin",
                                        "betone", "lobby",        "cashier", "menu",     "to idle"};
    return names[static_cast<int>(e)];
}

// Puts a machine in a state with 1 coin bet, 20 credits and no lastBet.
std::unique_ptr<FakeMachine> inState(int state) {
    auto m = std::make_unique<FakeMachine>();
    ReelMoneyTestAccess::setInsertMoneyOpen(*m, 0);
    ReelMoneyTestAccess::setIntroPlayed(*m, 1);
    ReelMoneyTestAccess::setCredits(*m, 20);
    ThreeReelGameTestAccess::setCoins(*m, 1);
    // With lastBet at 0 and the popup closed beforehand, observe() can read any lastBet as a bet
    // just made and an open popup as one just opened.
    ThreeReelGameTestAccess::setLastBet(*m, 0);
    ThreeReelGameTestAccess::setState(*m, state);
    return m;
}

// Names the one effect a click or key had, from the traces it left. The order of the checks
// matters because an action can leave several: Bet Max sets lastBet as well as the state, so Spin
// is looked for before BetOne, and a plain change of state comes last. It expects a machine fresh
// from inState().
Effect observe(const FakeMachine& m, int stateBefore, int denominationBefore) {
    if (m.switchedTo == 100) return Effect::Lobby;
    if (m.switchedTo == 96) return Effect::Cashier;
    if (m.menuStarted) return Effect::Menu;
    if (m.denominationIndex != denominationBefore) return Effect::Denomination;
    if (m.insertMoneyOpen) return Effect::Insert;
    if (m.paytableOpen) return Effect::Paytable;
    // The state before is compared too, since a machine put in SpinStart is at 2 without anything
    // having been pressed.
    if (m.spinState == 2 && stateBefore != 2) return Effect::Spin;
    if (m.lastBet != 0) return Effect::BetOne;
    if (m.spinState != stateBefore) return Effect::ToIdle;
    return Effect::None;
}

// While a round runs, just the paytable and menu buttons act. In RoundOver the coins are spent, so
// the spin button, the denomination button and a click on empty space merely lead back to Idle,
// while the others act at once.
TEST_F(ThreeReelGameTest, ClicksByState) {
    struct Button {
        const char* name;
        Box box;
    };
    // The order of this list is the column order of the expected table; a button added here needs
    // a column at the same place in all six rows.
    const Button buttons[] = {{"denomination", boxes::kDenomination},
                              {"insert money 1", boxes::kInsertMoneyArea1},
                              {"insert money 2", boxes::kInsertMoneyArea2},
                              {"paytable", boxes::kPaytableButton},
                              {"bet max", boxes::kBetMax},
                              {"bet one", boxes::kBetOne},
                              {"spin", boxes::kSpin},
                              {"lobby", boxes::kLobby},
                              {"cashier", boxes::kCashier},
                              {"menu", kMenuButton},
                              {"elsewhere", Box{400, 20, 10, 10}}};
    using E = Effect;
    // Rows: Idle, SpinStart, Spinning, Evaluate, CountUp, RoundOver; columns: the buttons above.
    const Effect expected[6][11] = {
        {E::Denomination, E::Insert, E::Insert, E::Paytable, E::Spin, E::BetOne, E::Spin, E::Lobby,
         E::Cashier, E::Menu, E::None},
        {E::None, E::None, E::None, E::Paytable, E::None, E::None, E::None, E::None, E::None, E::Menu,
         E::None},
        {E::None, E::None, E::None, E::Paytable, E::None, E::None, E::None, E::None, E::None, E::Menu,
         E::None},
        {E::None, E::None, E::None, E::Paytable, E::None, E::None, E::None, E::None, E::None, E::Menu,
         E::None},
        {E::None, E::None, E::None, E::Paytable, E::None, E::None, E::None, E::None, E::None, E::Menu,
         E::None},
        {E::ToIdle, E::Insert, E::Insert, E::Paytable, E::Spin, E::BetOne, E::ToIdle, E::Lobby, E::Cashier,
         E::Menu, E::ToIdle},
    };
    for (int state = 1; state <= 6; ++state) {
        for (size_t b = 0; b < std::size(buttons); ++b) {
            // A new machine for every pair of state and button, so no trace of an earlier click
            // can be taken for an effect of this one.
            auto m = inState(state);
            const int denominationBefore = m->denominationIndex;
            clickOn(*m, buttons[b].box);
            const Effect got = observe(*m, state, denominationBefore);
            // States count from 1 and rows from 0, hence the minus one.
            EXPECT_EQ(got, expected[state - 1][b])
                << "state " << state << ", " << buttons[b].name << ": got " << name(got) << ", expected "
                << name(expected[state - 1][b]);
        }
    }
}

// Esc leaves for the lobby and '.' or '>' opens the paytable in all six states, mid-spin included;
// the betting keys act in Idle and RoundOver alone, in upper or lower case.
TEST_F(ThreeReelGameTest, KeysByState) {
    struct Key {
        const char* name;
        int ch;
    };
    const Key keys[] = {{"Enter", 13}, {"Esc", 27}, {".", '.'}, {">", '>'}, {"M", 'M'},
                        {"m", 'm'},    {"N", 'N'},  {"n", 'n'}, {"5", '5'}, {"x", 'x'}};
    using E = Effect;
    // Enter is pressed with lastBet 1 (set below), the others with lastBet 0.
    const Effect expected[6][10] = {
        {E::Spin, E::Lobby, E::Paytable, E::Paytable, E::Spin, E::Spin, E::BetOne, E::BetOne, E::None,
         E::None},
        {E::None, E::Lobby, E::Paytable, E::Paytable, E::None, E::None, E::None, E::None, E::None, E::None},
        {E::None, E::Lobby, E::Paytable, E::Paytable, E::None, E::None, E::None, E::None, E::None, E::None},
        {E::None, E::Lobby, E::Paytable, E::Paytable, E::None, E::None, E::None, E::None, E::None, E::None},
        {E::None, E::Lobby, E::Paytable, E::Paytable, E::None, E::None, E::None, E::None, E::None, E::None},
        {E::Spin, E::Lobby, E::Paytable, E::Paytable, E::Spin, E::Spin, E::BetOne, E::BetOne, E::None,
         E::None},
    };
    for (int state = 1; state <= 6; ++state) {
        for (size_t k = 0; k < std::size(keys); ++k) {
            auto m = inState(state);
            const bool enter = keys[k].ch == 13;
            // Enter repeats the last bet, so it needs one to repeat; a bet of 1 is covered by the
            // 20 credits.
            if (enter) ThreeReelGameTestAccess::setLastBet(*m, 1);
            const int denominationBefore = m->denominationIndex;
            m->key(keys[k].ch);
            Effect got = observe(*m, state, denominationBefore);
            if (enter && got == E::BetOne) got = E::None;  // lastBet was set by the test, not a bet
            EXPECT_EQ(got, expected[state - 1][k])
                << "state " << state << ", key " << keys[k].name << ": got " << name(got) << ", expected "
                << name(expected[state - 1][k]);
        }
    }
}

// The page has two ways in and two ways out, a key and a click each; while it is shown, the
// betting controls and the menu button do nothing.
TEST_F(ThreeReelGameTest, PaytablePageKeysAndClicks) {
    auto m = ready();
    m->key('.');
    EXPECT_EQ(m->paytableOpen, 1);
    clickOn(*m, boxes::kBetMax);  // ignored on the page
    EXPECT_EQ(m->spinState, 1);
    m->key('M');  // ignored on the page
    EXPECT_EQ(m->spinState, 1);
    m->key('<');
    EXPECT_EQ(m->paytableOpen, 0);
    clickOn(*m, boxes::kPaytableButton);
    EXPECT_EQ(m->paytableOpen, 1);
    clickOn(*m, kMenuButton);
    EXPECT_FALSE(m->menuStarted);  // the menu is not drawn on the page, so nothing starts it there
    clickOn(*m, boxes::kPaytableClose);
    EXPECT_EQ(m->paytableOpen, 0);
}

TEST_F(ThreeReelGameTest, OverlayTakesClicksWhileOpen) {
    auto m = ready();
    m->panel = true;
    // Without the open panel this click would start a spin; the state staying at 1 shows that the
    // overlay took it.
    clickOn(*m, boxes::kBetMax);
    EXPECT_EQ(m->overlayClicks, 1);
    EXPECT_EQ(m->spinState, 1);
    m->panel = false;
    m->dropdown = true;  // an open dropdown also keeps the denomination button still
    clickOn(*m, boxes::kDenomination);
    // Index 4 is the $1 a new machine starts with, so the click did not reach the button.
    EXPECT_EQ(m->denominationIndex, 4);
    EXPECT_EQ(m->overlayClicks, 2);
}

// ---- popup ----

TEST_F(ThreeReelGameTest, PopupTypingAndConfirming) {
    // Built directly and not with ready(), because a new machine already has the popup open.
    FakeMachine m;
    m.bank = 3000;
    for (const char c : std::string("1234567890")) m.key(c);
    EXPECT_EQ(m.moneyDigits, "123456789");  // a tenth digit changes nothing
    // Character 8 is backspace and takes off the last digit.
    m.key(8);
    m.key(8);
    EXPECT_EQ(m.moneyDigits, "1234567");
    m.key(13);  // above the bankroll: refused, popup stays with its digits
    EXPECT_EQ(m.insertMoneyOpen, 1);
    EXPECT_EQ(m.moneyDigits, "1234567");
    // Seven backspaces for the seven digits that the refused amount left behind.
    for (int i = 0; i < 7; ++i) m.key(8);
    m.key('1');
    m.key('0');
    m.key('0');
    m.key(13);
    EXPECT_EQ(m.insertMoneyOpen, 0);
    // $100 at $1 a credit gives 100 credits, and the same $100 leaves the bankroll: 3000 - 100 =
    // 2900.
    EXPECT_EQ(m.credits, 100);
    EXPECT_EQ(m.bank, 2900);
    EXPECT_EQ(m.spinState, 1);  // the confirming Enter does not spin
    EXPECT_TRUE(m.heard(Cue::CoinIn));
}

// The index goes from 4 to 5 with the first click and over 6, 7, 8 and 9 to 0 with the next five,
// while the popup stays open.
TEST_F(ThreeReelGameTest, DenominationStepsWhileThePopupIsOpen) {
    FakeMachine m;
    clickOn(m, boxes::kDenomination);
    EXPECT_EQ(m.denominationIndex, 5);
    EXPECT_EQ(m.denomination, 5.0f);
    EXPECT_EQ(m.insertMoneyOpen, 1);
    for (int i = 0; i < 5; ++i) clickOn(m, boxes::kDenomination);
    EXPECT_EQ(m.denominationIndex, 0);  // after 9 comes 0
    EXPECT_EQ(m.denomination, 0.05f);
}

TEST_F(ThreeReelGameTest, ConfirmingByClickAndEmptyClose) {
    FakeMachine m;
    clickOn(m, boxes::kBetMax);  // only the insert-money areas act while the popup is open
    EXPECT_EQ(m.insertMoneyOpen, 1);
    clickOn(m, boxes::kInsertMoneyArea2);
    EXPECT_EQ(m.insertMoneyOpen, 0);
    // Confirming with no digits typed just closes the popup, without credits and without the coin
    // sound.
    EXPECT_EQ(m.credits, 0);
    EXPECT_FALSE(m.heard(Cue::CoinIn));
    clickOn(m, boxes::kInsertMoneyArea1);  // in Idle it opens the popup again
    EXPECT_EQ(m.insertMoneyOpen, 1);
    m.key('5');
    // The denomination is changed after the digit is typed, so the amount must be converted with
    // the one in force when it is confirmed: 5 / 1000 gives 0 credits, and no dollars are taken
    // for them.
    ReelMoneyTestAccess::setDenomination(m, 9);
    clickOn(m, boxes::kInsertMoneyArea1);  // $5 at $1000 buys nothing but closes with the coin sound
    EXPECT_EQ(m.insertMoneyOpen, 0);
    EXPECT_EQ(m.credits, 0);
    EXPECT_EQ(m.bank, 3000);
    EXPECT_TRUE(m.heard(Cue::CoinIn));
}

// The page would hide the popup while it went on taking the insert areas and the typed amount, so '.'
// leaves the page shut while the popup is open.
TEST_F(ThreeReelGameTest, PaytableKeyLeavesThePopupShown) {
    FakeMachine m;
    m.key('.');
    EXPECT_EQ(m.paytableOpen, 0);
    EXPECT_EQ(m.insertMoneyOpen, 1);
    // The popup still takes digits after the refused '.', and the 2 credits bought below show that
    // the key left nothing in the typed amount.
    m.key('2');
    clickOn(m, boxes::kInsertMoneyArea2);
    EXPECT_EQ(m.insertMoneyOpen, 0);
    EXPECT_EQ(m.credits, 2);
    m.key('.');
    EXPECT_EQ(m.paytableOpen, 1);
    m.key(',');
    EXPECT_EQ(m.paytableOpen, 0);
}

TEST_F(ThreeReelGameTest, BetMaxFromThePopupSpinsAndThePopupStays) {
    FakeMachine m;
    // Enough for the 3 coins of a full bet. The M key spins with the popup open, whereas a click
    // on the Bet Max button is ignored there.
    ReelMoneyTestAccess::setCredits(m, 5);
    m.key('M');
    EXPECT_EQ(m.spinState, 2);
    EXPECT_EQ(m.insertMoneyOpen, 1);
}

// ---- bets ----

TEST_F(ThreeReelGameTest, BetRules) {
    auto m = ready(2);
    m->betOne();
    m->betMax();  // 1 credit besides the coin bet: not enough
    EXPECT_EQ(m->spinState, 1);
    EXPECT_EQ(m->coins, 1);
    EXPECT_EQ(m->credits, 1);
    // With 3 credits and 1 coin already bet, Bet Max ends with 3 coins and 3 + 1 - 3 = 1 credit.
    ReelMoneyTestAccess::setCredits(*m, 3);
    m->betMax();  // the coin goes back, 3 are taken
    EXPECT_EQ(m->spinState, 2);
    EXPECT_EQ(m->coins, 3);
    EXPECT_EQ(m->credits, 1);
    EXPECT_EQ(m->lastBet, 3);

    // The fourth press must take no credit and make no sound: 5 - 3 = 2 credits remain, with three
    // button cues.
    auto n = ready(5);
    for (int i = 0; i < 4; ++i) n->betOne();
    EXPECT_EQ(n->coins, 3);  // at most maxCoins
    EXPECT_EQ(n->credits, 2);
    EXPECT_EQ(std::count(n->cues.begin(), n->cues.end(), Cue::Button), 3);
}

TEST_F(ThreeReelGameTest, EnterAfterASpinWithTooFewCreditsOnlyReturnsToIdle) {
    auto m = ready(3);
    m->betMax();
    spinToRoundOver(*m);
    // Set by hand since the spin may have won something; 2 credits are one too few to repeat the
    // last bet of 3. Enter then still clears the finished round, so coins and paid are back at 0.
    ReelMoneyTestAccess::setCredits(*m, 2);
    m->key(13);
    EXPECT_EQ(m->spinState, 1);
    EXPECT_EQ(m->coins, 0);
    EXPECT_EQ(m->paid, 0);
}

TEST_F(ThreeReelGameTest, SpinButtonRightAfterASpinDoesNothingButBetMaxSpins) {
    // 30 credits cover both bets of 3 even if the first spin loses.
    auto m = ready(30);
    m->betMax();
    spinToRoundOver(*m);
    clickOn(*m, boxes::kSpin);
    // The click clears the finished round, and with no coins left there is nothing to spin with;
    // Bet Max works next because it places its own bet.
    EXPECT_EQ(m->spinState, 1);
    EXPECT_EQ(m->coins, 0);
    clickOn(*m, boxes::kBetMax);
    EXPECT_EQ(m->spinState, 2);
}

// The first click only ends the finished round and returns to Idle, leaving the index at 4; the
// second, now in Idle, steps it to 5.
TEST_F(ThreeReelGameTest, DenominationInRoundOverNeedsASecondClick) {
    auto m = ready(30);
    m->betMax();
    spinToRoundOver(*m);
    clickOn(*m, boxes::kDenomination);
    EXPECT_EQ(m->denominationIndex, 4);
    EXPECT_EQ(m->spinState, 1);
    clickOn(*m, boxes::kDenomination);
    EXPECT_EQ(m->denominationIndex, 5);
}

// ---- money mends ----

TEST_F(ThreeReelGameTest, ChangingDenominationReturnsCoinsBetFirst) {
    auto m = ready(0);
    ReelMoneyTestAccess::setDenomination(*m, 2);
    ReelMoneyTestAccess::setCredits(*m, 21);
    // Two coins bet leave 19 credits. Cashing out those alone would give trunc(4.75) = 4 dollars,
    // so the 5 expected below shows that the coins go back first.
    m->betOne();
    m->betOne();
    clickOn(*m, boxes::kDenomination);
    EXPECT_EQ(m->bank, 3000 + 5);  // trunc(21 x 0.25)
    EXPECT_EQ(m->credits, 0);
    EXPECT_EQ(m->coins, 0);
    EXPECT_EQ(m->denomination, 0.50f);
}

// Leaving in the middle of a round must give the money that playing it to the end would have
// given. A round is booked when it is evaluated, so leaving books one spin in SpinStart, Spinning
// and Evaluate, and none in Idle, CountUp and RoundOver.
TEST_F(ThreeReelGameTest, LeavingFinishesTheRoundByState) {
    struct Case {
        const char* name;
        int state;
        int reelsStopped;
        int stops;  // the drawn stop of every reel (-1: left to the draw)
        int64_t win;
        int64_t bankAfter;  // -1: 3010 plus what the draw made at leaving pays
        size_t booked;
    };
    // 10 credits left, 3 coins bet at $1; three 7s pay 600 at 3 coins, blanks nothing; in CountUp 40 of
    // the win is still to count.
    const Case cases[] = {
        {"idle with coins bet: coins back", 1, 0, -1, 0, 3013, 0},
        {"spin start: drawn now, played and paid", 2, 0, -1, 0, -1, 1},
        {"spinning, one reel shown, a drawn win: paid", 3, 1, kStopOf[7], 0, 3610, 1},
        {"spinning, a drawn loss: the bet is spent", 3, 0, kStopOf[1], 0, 3010, 1},
        {"evaluate not yet run: evaluated and paid", 4, 3, kStopOf[7], 0, 3610, 1},
        {"count-up: the rest of the win paid", 5, 3, -1, 40, 3050, 0},
        {"round over: the bet is spent", 6, 3, -1, 0, 3010, 0},
    };
    for (const Case& c : cases) {
        auto m = ready(10);
        // Set directly, so the 3 coins do not come out of the 10 credits; the machine holds 13 in
        // Idle, which is why that case ends at 3013.
        ThreeReelGameTestAccess::setCoins(*m, 3);
        ThreeReelGameTestAccess::setState(*m, c.state);
        ReelMoneyTestAccess::setWin(*m, c.win);
        ThreeReelGameTestAccess::reelsStopped(*m) = c.reelsStopped;
        if (c.stops >= 0) {
            for (int r = 0; r < 3; ++r) {
                ThreeReelGameTestAccess::targetStop(*m)[r] = c.stops;
                // Just the reels counted as stopped show their target yet; the others stay where
                // they were, and leaving has to bring them there.
                if (r < c.reelsStopped) ThreeReelGameTestAccess::reelPosition(*m)[r] = c.stops;
            }
        }
        m->leaveMachine();
        int64_t expected = c.bankAfter;
        // In SpinStart the stops are drawn while leaving, so the test cannot know the win
        // beforehand. It reads the stops afterwards, has the rules evaluate them at 3 coins and
        // adds that to 3010, the bet being spent.
        if (expected < 0) {
            const auto& rules = m->machineRules();
            const three_reel::Spin drawn{
                rules.reelStrip,
                {ThreeReelGameTestAccess::targetStop(*m)[0], ThreeReelGameTestAccess::targetStop(*m)[1],
                 ThreeReelGameTestAccess::targetStop(*m)[2]},
                3};
            expected = 3010 + rules.evaluate(drawn);
        }
        EXPECT_EQ(m->bank, expected) << c.name;
        EXPECT_EQ(m->credits, 0) << c.name;
        ASSERT_EQ(m->booked.size(), c.booked) << c.name;
        if (c.booked == 1) {
            EXPECT_EQ(m->booked[0].coins, 3) << c.name;
            // Whatever came on top of 3010 must be the booked win, for example 3610 - 3010 = 600
            // for three 7s.
            EXPECT_EQ(m->booked[0].win, expected - 3010) << c.name;
            for (int r = 0; r < 3; ++r)
                EXPECT_EQ(ThreeReelGameTestAccess::reelPosition(*m)[r],
                          ThreeReelGameTestAccess::targetStop(*m)[r])
                    << c.name;
            // In Evaluate the buzz has already ended with the last reel, so that case need not
            // stop it again.
            EXPECT_TRUE(m->heard(Cue::SpinBuzzStop) || c.state == 4) << c.name;
            EXPECT_FALSE(m->heard(Cue::ReelStop)) << c.name << ": no animation, no sounds";
            EXPECT_FALSE(m->heard(Cue::CountTick)) << c.name;
        }
        // Idle has no round to finish and stays as it is; the other states end in RoundOver, where
        // a second leaving finds nothing to pay.
        EXPECT_EQ(m->spinState, c.state == 1 ? 1 : 6) << c.name;
        // Leaving again settles nothing more.
        m->leaveMachine();
        EXPECT_EQ(m->bank, expected) << c.name;
        EXPECT_EQ(m->booked.size(), c.booked) << c.name;
    }
}

// The typed $50 is in the bankroll, so it is the credit cap that holds the purchase back: no
// credits, no dollars taken, and the popup closes.
TEST_F(ThreeReelGameTest, InsertingAboveTheCapBuysNothing) {
    auto m = ready(12000);
    m->openInsertMoney();
    m->key('5');
    m->key('0');
    m->key(13);
    EXPECT_EQ(m->credits, 12000);
    EXPECT_EQ(m->bank, 3000);
    EXPECT_EQ(m->insertMoneyOpen, 0);
}

// Two billion credits at $1000 are far more dollars than 32 bits can hold; the bankroll must end
// exactly at the clamp and not wrap round.
TEST_F(ThreeReelGameTest, CashOutSaturatesAtTheBankrollClamp) {
    auto m = ready(2'000'000'000);
    ReelMoneyTestAccess::setDenomination(*m, 9);
    m->bank = 5;
    m->leaveMachine();
    EXPECT_EQ(m->bank, three_reel::kBankrollClamp);
}

// ---- ledger property ----

int64_t cents(float denomination) {
    // The half cent rounds to the nearest cent: a float product may come out slightly under a
    // whole number, and the cast alone would then drop a cent.
    return static_cast<int64_t>(denomination * 100.0f + 0.5f);
}

// bankroll + credits + the bet not yet spent + the win not yet counted, in cents.
int64_t ledger(const FakeMachine& m) {
    // Coins count as the player's until Evaluate has run, and from CountUp on the win not yet
    // counted takes their place. So the ledger jumps once per spin, by win minus bet: 3 coins at
    // $1 winning 600 move it by 60000 - 300 = 59700 cents. In RoundOver coins may still be above
    // 0, but they are spent and not added.
    const auto& s = m.machineRules().states;
    const bool betPending = m.spinState == s.idle || m.spinState == s.spinStart ||
                            m.spinState == s.spinning || m.spinState == s.evaluate;
    const int64_t uncounted = m.spinState == s.countUp ? m.win : 0;
    return m.bank * 100 + (m.credits + (betPending ? m.coins : 0) + uncounted) * cents(m.denomination);
}

// Plays at random and checks after every action that the money has changed by nothing but booked
// spins and the cents lost when the denomination changes. The seed is fixed, so a failure comes
// back at the same episode and action.
TEST_F(ThreeReelGameTest, LedgerMovesOnlyByBetsWinsAndDocumentedTruncations) {
    std::mt19937 pick(20261217);
    // Betting and spinning are listed twice to make them more frequent. The lobby, the cashier and
    // Esc are missing here and among the keys, so an episode stays on the machine until it is left
    // below.
    const Box targets[] = {boxes::kDenomination,     boxes::kInsertMoneyArea1,
                           boxes::kInsertMoneyArea2, boxes::kPaytableButton,
                           boxes::kPaytableClose,    boxes::kBetMax,
                           boxes::kBetOne,           boxes::kSpin,
                           boxes::kBetMax,           boxes::kSpin};
    const int keys[] = {'0', '1', '2', '5', '9', 13, 8, 'M', 'm', 'N', 'n', '.', ',', 13, 'M'};
    int spins = 0;
    int capInserts = 0;
    for (int episode = 0; episode < 80; ++episode) {
        FakeMachine m;
        // Between $1 and $5000, so that some episodes soon run short of money and others can
        // insert a lot.
        m.bank = 1 + static_cast<int64_t>(pick() % 5000);
        for (int action = 0; action < 1500; ++action) {
            const int64_t before = ledger(m);
            const int64_t creditsBefore = m.credits;
            const int denominationBefore = m.denominationIndex;
            const int64_t centsBefore = cents(m.denomination);
            // Holds the popup and money as they were before the action; afterwards it is asked
            // whether an insert was cut by the cap.
            const InsertWatch insert{m.insertMoneyOpen != 0, m.moneyDigits, m.credits, m.bank,
                                     m.denomination};
            // Coins go back on a denomination change only in Idle; in RoundOver they are already
            // spent and must not enter the loss worked out below.
            const int heldBefore = (m.spinState == 1 ? m.coins : 0);
            const size_t bookedBefore = m.booked.size();
            // Of ten rolls four click, three press a key and three run a frame of 0 to 399 ms,
            // which falls on both sides of the scroll and count-up waits.
            const uint32_t roll = pick() % 10;
            if (roll < 4) {
                clickOn(m, targets[pick() % std::size(targets)]);
            } else if (roll < 7) {
                m.key(keys[pick() % std::size(keys)]);
            } else {
                frame(m, pick() % 400);
            }
            int64_t expected = before;
            for (size_t i = bookedBefore; i < m.booked.size(); ++i) {
                const Booked& b = m.booked[i];
                // Uses the denomination of the booking, as the machine's own may be a different
                // one by now.
                expected += (b.win - b.coins) * cents(b.denomination);
            }
            // 21 credits at 25 cents are 525 cents: 5 dollars reach the bankroll and the ledger
            // drops by 25.
            if (m.denominationIndex != denominationBefore) {
                // trunc on cash-out: the cents below a dollar are lost.
                expected -= ((creditsBefore + heldBefore) * centsBefore) % 100;
            }
            // An insert buys credits worth exactly the dollars it takes, at the cap as anywhere.
            capInserts += insert.cutByCap(m.insertMoneyOpen != 0);
            // ASSERT and not EXPECT, because after one wrong action the remaining ones of the run
            // would tell nothing new.
            ASSERT_EQ(ledger(m), expected) << "episode " << episode << ", action " << action;
            ASSERT_GE(m.credits, 0);
            ASSERT_GE(m.bank, 0);
            ASSERT_LE(m.coins, 3);
        }
        // Counted before leaving, so spins played out by leaving do not help to reach the minimum
        // checked at the end.
        spins += static_cast<int>(m.booked.size());
        // Leaving plays a drawn spin out: the ledger moves by its bet and win, then the cash-out
        // truncates the credits' cents below a dollar.
        const int64_t bankBefore = m.bank;
        int64_t expected = ledger(m);
        const size_t bookedBefore = m.booked.size();
        m.leaveMachine();
        for (size_t i = bookedBefore; i < m.booked.size(); ++i) {
            expected += (m.booked[i].win - m.booked[i].coins) * cents(m.booked[i].denomination);
        }
        // Leaving may finish the one spin under way but must not start another.
        EXPECT_LE(m.booked.size(), bookedBefore + 1) << "leaving, episode " << episode;
        EXPECT_EQ(m.credits, 0) << "leaving, episode " << episode;
        // The amount above the old bankroll is what is cashed out, and its part below a dollar is
        // lost. With $10 in the bank and 7 credits at 25 cents, expected is 1175, the loss 75 and
        // the new bankroll $11.
        EXPECT_EQ(m.bank * 100, expected - (expected - bankBefore * 100) % 100)
            << "leaving, episode " << episode;
    }
    // Both counts guard against a run that passes because hardly anything happened: there must be
    // plenty of spins, and the cap must have cut at least one insert.
    EXPECT_GT(spins, 400);  // the run really played
    EXPECT_GT(capInserts, 0);
}

TEST_F(ThreeReelGameTest, BonusClicksFirstOrAfterThePatternsButtons) {
    // Copies the rules and gives them a bonus of a single state, 7, which follows RoundOver's 6;
    // the copy leaves the rules of the other tests untouched.
    const auto withBonus = [](bool afterPattern) {
        three_reel::MachineRules r = RareFindScreen::rules();
        r.states.firstBonus = r.states.lastBonus = 7;
        r.bonusClicksAfterPattern = afterPattern;
        return r;
    };
    // Static, so they outlive the machines built from them by reference.
    static const three_reel::MachineRules first = withBonus(false);
    static const three_reel::MachineRules afterPattern = withBonus(true);
    struct Case {
        const char* name;
        bool after;
        bool panelOpen;
        bool pageOpen;
        Box target;
        int bonusClicks;
        bool menuStarted;
        int overlayClicks;
        int pageAfter;
    };
    const Box elsewhere{400, 200, 10, 10};
    // With the bonus first, it gets the click even over the menu button or under an open panel.
    // With the bonus after the pattern, the panel, the page, the menu button and the paytable
    // button come before it, and it gets what none of them takes.
    const Case cases[] = {
        {"first: the menu button goes to the bonus", false, false, false, kMenuButton, 1, false, 0, 0},
        {"first: the paytable button goes to the bonus", false, false, false, boxes::kPaytableButton, 1,
         false, 0, 0},
        {"first: an open panel does not see it", false, true, false, elsewhere, 1, false, 0, 0},
        {"after: the menu button starts the menu", true, false, false, kMenuButton, 0, true, 0, 0},
        {"after: the paytable button opens the page", true, false, false, boxes::kPaytableButton, 0, false, 0,
         1},
        {"after: an open panel takes the click", true, true, false, elsewhere, 0, false, 1, 0},
        {"after: a click on the page is ignored", true, false, true, elsewhere, 0, false, 0, 1},
        {"after: any other click reaches the bonus", true, false, false, elsewhere, 1, false, 0, 0},
    };
    for (const Case& c : cases) {
        FakeBonusMachine m(c.after ? afterPattern : first);
        // A new machine has the popup open, which would keep the clicks for itself.
        ReelMoneyTestAccess::setInsertMoneyOpen(m, 0);
        ThreeReelGameTestAccess::setState(m, 7);
        m.panel = c.panelOpen;
        ThreeReelGameTestAccess::setPaytableOpen(m, c.pageOpen);
        clickOn(m, c.target);
        EXPECT_EQ(m.bonusClicks, c.bonusClicks) << c.name;
        EXPECT_EQ(m.menuStarted, c.menuStarted) << c.name;
        EXPECT_EQ(m.overlayClicks, c.overlayClicks) << c.name;
        EXPECT_EQ(m.paytableOpen, c.pageAfter) << c.name;
    }
}

}  // namespace
