// RORIVAVI ZIZUR: its paytable and reel table, the tower on a scripted generator and the manual clock
// (climb, collect, expiry, ResetClimb, the denomination), the views and their clicks, leaving, the
// ledger over random play, and sv-rtp's figures against a seeded run.
#include "machines/special_event/treasure_tower.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

#include "machines/machine_registry.h"
#include "machines/special_event/treasure_tower_return.h"
#include "machines/traditional/three_reel_return.h"
#include "tests/machines/click_points.h"
#include "tests/machines/special_event/bonus_machine_support.h"
#include "tests/machines/traditional/three_reel_game_access.h"

namespace {

using bonus_test::BonusMachineTest;
using bonus_test::ScriptedRandom;
using M = TreasureTowerScreen;
namespace boxes = three_reel_boxes;

// Weight-table entries onto stops: a double scarab (stop 0 and stop 10), a scarab (20), a blank (2), a
// wild (15).
constexpr int kDoubleEntry = 0;
constexpr int kDoubleEntry2 = 23;
constexpr int kScarabEntry = 46;
constexpr int kBlankEntry = 1;
constexpr int kWildEntry = 38;

void clickIn(M& m, const Box& box) {
    const Point p = centre(box);
    m.handleClick(p.x, p.y);
}

TEST(RorivaviZizurPaytable, Lines) {
    struct Case {
        const char* name;
        three_reel::Symbols line;
        int coins;
        int win;
        int scarabs;
    };
    // The wild (10) stands in without doubling: 9-wild-9 at 2 coins pays 100 x 2 = 200. Three
    // wilds at 3 coins break the per-coin scale, with 2500 instead of 1500. The mixed group is 4,
    // 5, 6 and 8; a 9 is outside it, so 9-4-wild falls to the one-wild pay of 2. Scarabs are
    // counted apart from the win: symbol 2 gives one and symbol 3 gives two, so 2-3-blank loses
    // with 3 scarabs.
    const Case cases[] = {
        {"three wilds at 3 coins", {10, 10, 10}, 3, 2500, 0},
        {"three wilds at 2 coins", {10, 10, 10}, 2, 1000, 0},
        {"three wilds at 1 coin", {10, 10, 10}, 1, 500, 0},
        {"three 9s", {9, 9, 9}, 1, 100, 0},
        {"9-wild-9", {9, 10, 9}, 2, 200, 0},
        {"three 8s pay the 9s-and-8s line", {8, 8, 8}, 1, 75, 0},
        {"9-8-wild", {9, 8, 10}, 3, 225, 0},
        {"three 6s", {6, 6, 6}, 1, 30, 0},
        {"5-5-wild", {5, 5, 10}, 2, 40, 0},
        {"three 4s", {4, 4, 4}, 1, 10, 0},
        {"three 7s", {7, 7, 7}, 3, 30, 0},
        {"mixed group", {4, 5, 8}, 1, 5, 0},
        {"mixed group with a wild", {6, 8, 10}, 2, 10, 0},
        {"two wilds and a blank", {10, 10, 1}, 1, 5, 0},
        {"a 7 and a wild", {7, 1, 10}, 1, 5, 0},
        {"a lone wild", {10, 1, 1}, 3, 6, 0},
        {"a lone 7", {1, 7, 1}, 1, 2, 0},
        {"9-group-wild is the one-wild line", {9, 4, 10}, 1, 2, 0},
        {"9-8-blank", {9, 8, 1}, 3, 0, 0},
        {"scarabs on a losing line", {2, 3, 1}, 3, 0, 3},
        {"three double scarabs", {3, 3, 3}, 1, 0, 6},
        {"scarabs beside a wild", {2, 10, 2}, 1, 2, 2},
        {"blanks", {1, 1, 1}, 3, 0, 0},
        {"no coins", {10, 10, 10}, 0, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(M::evaluateLine(c.line, c.coins), c.win) << c.name;
        EXPECT_EQ(M::scarabCount(c.line), c.scarabs) << c.name;
    }
    for (const int s : {1, 2, 3, 7, 9, 10}) EXPECT_FALSE(M::isAnyOf4568(s)) << s;
    for (const int s : {4, 5, 6, 8}) EXPECT_TRUE(M::isAnyOf4568(s)) << s;
}

TEST(RorivaviZizurPaytable, JinglesFrom75And500PerCoin) {
    const auto& j = M::rules().jingles;
    // The limits apply to the win per coin, not to the win: 225 at 3 coins is 75 a coin and plays
    // a jingle, while 222 is 74 a coin and stays silent. 2500 at 3 coins is over 833 a coin, well
    // past the 500.
    EXPECT_EQ(three_reel::jingleFor(j, 2500, 3), three_reel::Jingle::Jackpot);
    EXPECT_EQ(three_reel::jingleFor(j, 225, 3), three_reel::Jingle::BigPay1);
    EXPECT_EQ(three_reel::jingleFor(j, 222, 3), three_reel::Jingle::None);
    EXPECT_EQ(three_reel::jingleFor(j, 75, 1), three_reel::Jingle::BigPay1);
    EXPECT_EQ(three_reel::jingleFor(j, 74, 1), three_reel::Jingle::None);
}

TEST(RorivaviZizurPaytable, ReelTableKeepsItsOrderAndCounts) {
    // Entries that run against the stops' order: the draw reads them where they stand.
    const struct {
        int entry;
        int stop;
    } order[] = {{0, 0},   {1, 2},   {3, 1},   {24, 12}, {26, 11},
                 {30, 12}, {47, 22}, {49, 21}, {58, 26}, {60, 25}};
    for (const auto& o : order) EXPECT_EQ(M::kStopWeights[static_cast<size_t>(o.entry)], o.stop) << o.entry;
    const auto counts = three_reel::symbolCounts(M::rules(), 0);
    // Table entries per symbol on one reel. Index 0 is a filler, as the loop starts at symbol 1.
    // The counts add up to 64, so a wild has 2 chances in 64 on a reel; the return figures at the
    // end of these tests rest on them.
    const int expected[] = {0, 24, 3, 2, 10, 8, 7, 2, 3, 3, 2};
    for (int s = 1; s <= 10; ++s) EXPECT_EQ(counts[static_cast<size_t>(s)], expected[s]) << "symbol " << s;
    // The entry is used directly as a stop here, which works only because entry 0 holds stop 0, as
    // the order check above shows. The other entries have to go through kStopWeights.
    EXPECT_EQ(M::kReelStrip[kDoubleEntry], 3);
    EXPECT_EQ(M::kReelStrip[static_cast<size_t>(M::kStopWeights[kDoubleEntry2])], 3);
    EXPECT_EQ(M::kReelStrip[static_cast<size_t>(M::kStopWeights[kScarabEntry])], 2);
    EXPECT_EQ(M::kReelStrip[static_cast<size_t>(M::kStopWeights[kBlankEntry])], 1);
    EXPECT_EQ(M::kReelStrip[static_cast<size_t>(M::kStopWeights[kWildEntry])], 10);
}

class RorivaviZizurTest : public BonusMachineTest {
protected:
    // Takes weight-table entries, one for each reel, and not stops or symbols.
    void spin(M& m, ScriptedRandom& draws, int a, int b, int c) {
        bonus_test::spinOnto(m, draws, clock_, a, b, c);
    }
    // The climber stands at `level` before the next spin.
    static void standAt(M& m, int level) {
        // Level and marker are set together, because the climb moves the marker by pixels towards
        // its target: a new level alone would leave it starting from the old height. Levels count
        // from 1 and kLevelPoints from 0.
        m.climbLevel = level;
        m.climbMarker = M::kLevelPoints[static_cast<size_t>(level - 1)];
    }
    // One step of the climb or the collect (more than 50 ms after the last).
    void step(M& m) {
        clock_.set(ThreeReelGameTestAccess::lastStepTime(m) + 51);
        m.tick();
    }
    // Spins the rest of the tower on blank lines: each M clears the round, counts it and spins again.
    void blankSpins(M& m, ScriptedRandom& draws, int spins) {
        for (int i = 0; i < spins; ++i) {
            spin(m, draws, kBlankEntry, kBlankEntry, kBlankEntry);
            // The last spin is left in kRoundOver, not yet cleared. Clearing a round is what takes
            // a spin off the tower, so the counter lags one behind the spins played.
            runUntil(m, M::kRoundOver);
        }
    }
};

TEST_F(RorivaviZizurTest, ScarabsClimbAfterTheCountUpTwoPixelsAStep) {
    ScriptedRandom draws;
    M m;
    ready(m);
    // A lone wild pays 2 a coin, so 6 at 3 coins. The scarabs add up to 1 + 2 = 3, which takes the
    // climber from level 1 to level 4, the point at kLevelPoints[3].
    spin(m, draws, kScarabEntry, kWildEntry, kDoubleEntry);  // scarab, wild, double scarab: pays 6
    EXPECT_EQ(m.spinState, M::kCountUp);
    EXPECT_EQ(m.scarabs, 3);
    EXPECT_EQ(currentPlayer.vipPoints, 16);
    runUntil(m, M::kClimb);
    EXPECT_EQ(m.credits, 100 - 3 + 6) << "the line is counted up before the climb";
    EXPECT_EQ(m.climbTarget.y, M::kLevelPoints[3].y);
    EXPECT_TRUE(m.towerShown());
    // The picture runs up to frame 10 and then goes back to 8 and 7, leaving out 9 on the way
    // down. Screen y shrinks as the climber rises, so each step takes 2 off it.
    const int frames[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 8, 7};
    for (const int f : frames) {
        const int y = m.climbMarker.y;
        clock_.set(ThreeReelGameTestAccess::lastStepTime(m) + 50);
        m.tick();
        EXPECT_EQ(m.climbMarker.y, y) << "not before more than 50 ms";
        step(m);
        EXPECT_EQ(m.climbFrame, f);
        EXPECT_EQ(m.climbMarker.y, y - 2);
    }
    runWhile(m, M::kClimb, 51);
    EXPECT_EQ(m.climbMarker.y, M::kLevelPoints[3].y);
    EXPECT_EQ(m.climbLevel, 4);
    EXPECT_EQ(m.spinState, M::kRoundOver);
    // The finished climb stays on show for more than kClimbDoneMs before the round closes, and the
    // tower is hidden again with it.
    EXPECT_GT(clock_.now() - m.climbDoneTime, M::kClimbDoneMs);
    EXPECT_FALSE(m.towerShown());
}

TEST_F(RorivaviZizurTest, LevelEightCollects100After1500Ms) {
    ScriptedRandom draws;
    M m;
    ready(m);
    standAt(m, 6);
    spin(m, draws, kDoubleEntry, kDoubleEntry2, kBlankEntry);  // four levels: two are lost at the top
    runUntil(m, M::kClimb);
    EXPECT_EQ(m.climbTarget.y, M::kLevelPoints[7].y);
    // The bound keeps a climb that never finishes from hanging the test; the assert below then
    // reports it.
    for (int i = 0; i < 200 && !m.climbDone; ++i) step(m);
    ASSERT_EQ(m.climbLevel, 8);
    clock_.set(m.climbDoneTime + 1500);
    m.tick();
    EXPECT_EQ(m.spinState, M::kClimb);
    clock_.set(m.climbDoneTime + 1501);
    m.tick();
    EXPECT_EQ(m.spinState, M::kCollect);
    int steps = 0;
    while (m.spinState == M::kCollect && steps < 100) {
        step(m);
        ++steps;
    }
    EXPECT_EQ(steps, 45) << "44 steps of 10 pixels down, then the collect";
    // The prize goes through the same count-up as a line win, so it reaches the credits only after
    // this state, although the tower already stands at level 1 again.
    EXPECT_EQ(m.spinState, M::kCountUp);
    EXPECT_EQ(m.win, 100);
    EXPECT_EQ(m.climbLevel, 1);
    // 21 and not 20, because the spin that ended the tower is still to be cleared. The click
    // further down clears the round and counts it, which leaves the new tower its 20.
    EXPECT_EQ(m.climbSpinsLeft, 21);
    EXPECT_EQ(m.climbMarker.y, M::kLevelPoints[0].y);
    runUntil(m, M::kRoundOver);
    EXPECT_EQ(m.credits, 97 + 100);
    EXPECT_EQ(count(PlayerStat::LargestBonusWin, 26), 100);
    EXPECT_FLOAT_EQ(stat(PlayerStat::WonLoss, 26), -3.0f + 100.0f);
    // The collect changes the won and lost sum and the largest bonus, but it is not booked as a
    // spin.
    EXPECT_EQ(count(PlayerStat::Spins, 26), 1);
    m.handleClick(400, 30);
    EXPECT_EQ(m.spinState, M::kIdle);
    EXPECT_EQ(m.climbSpinsLeft, 20) << "the next tower has 20 spins";
}

TEST_F(RorivaviZizurTest, TwentySpinsThenTheCollectAndTwentyOneAfterIt) {
    struct Case {
        int level;  // where the tower stands after its first spin
        int prize;
    };
    for (const Case c : {Case{1, 0}, Case{6, 20}, Case{7, 50}}) {
        ScriptedRandom draws;
        M m;
        ready(m, 1000);
        standAt(m, c.level);
        // The first M finds an idle machine with no round to clear. After 20 spins only 19 have
        // therefore been taken off, and one is left.
        blankSpins(m, draws, 20);
        EXPECT_EQ(m.climbSpinsLeft, 1) << c.level;
        const int64_t credits = m.credits;
        m.handleKey('M');  // clears the twentieth spin: the collect, and nothing is bet
        EXPECT_EQ(m.spinState, M::kCollect) << c.level;
        EXPECT_EQ(m.coins, 0);
        EXPECT_EQ(m.climbSpinsLeft, 0);
        runUntil(m, M::kRoundOver);
        // Levels 6 and 7 pay 20 and 50 credits. Level 1 pays nothing, yet the collect still runs
        // and the tower still starts over.
        EXPECT_EQ(m.credits, credits + c.prize) << c.level;
        EXPECT_EQ(m.climbSpinsLeft, 21);
        EXPECT_EQ(m.climbLevel, 1);
        EXPECT_EQ(count(PlayerStat::LargestBonusWin, 26), c.prize);
        // One press does both here: it clears the round, which takes 21 down to 20, and bets again
        // at once.
        m.handleKey('M');
        EXPECT_EQ(m.climbSpinsLeft, 20);
        EXPECT_EQ(m.spinState, M::kSpinStart);
        // The player's record outlives each machine, so it is reset to let the next case start its
        // largest bonus from zero.
        initPlayerRecord(currentPlayer);
    }
}

TEST_F(RorivaviZizurTest, ResetClimbGivesBackTheCoinsBetAndCollects) {
    ScriptedRandom draws;
    M m;
    ready(m);
    // Setting the level without moving the marker is enough here, because the prize follows the
    // level: 7 pays the 50 checked below.
    m.climbLevel = 7;
    m.handleKey('N');
    m.handleKey('N');
    ASSERT_EQ(m.coins, 2);
    clickIn(m, M::kResetClimbBox);
    EXPECT_EQ(m.spinState, M::kCollect);
    EXPECT_EQ(m.coins, 0);
    EXPECT_EQ(m.credits, 100);
    runUntil(m, M::kRoundOver);
    EXPECT_EQ(m.credits, 150);
    EXPECT_EQ(count(PlayerStat::Spins, 26), 0);
    // Not outside Idle, and not with the tower view open.
    m.handleClick(400, 30);
    m.climbLevel = 6;
    ThreeReelGameTestAccess::setState(m, M::kSpinning);
    clickIn(m, M::kResetClimbBox);
    EXPECT_EQ(m.spinState, M::kSpinning);
    ThreeReelGameTestAccess::setState(m, M::kIdle);
    m.towerViewOpen = 1;
    clickIn(m, M::kResetClimbBox);
    EXPECT_EQ(m.spinState, M::kIdle);
}

TEST_F(RorivaviZizurTest, DenominationChangeRestartsTheTower) {
    M m;
    ready(m);
    standAt(m, 7);
    m.climbSpinsLeft = 5;
    m.towerViewOpen = 1;
    clickIn(m, boxes::kDenomination);
    EXPECT_EQ(m.denominationIndex, 4) << "not while the tower view is open";
    EXPECT_EQ(m.climbLevel, 7);
    m.towerViewOpen = 0;
    clickIn(m, boxes::kDenomination);
    EXPECT_EQ(m.denominationIndex, 5);
    EXPECT_EQ(m.climbLevel, 1);
    // A restarted tower has its 20 spins at once, unlike the 21 after a collect, as no finished
    // round is waiting to be cleared.
    EXPECT_EQ(m.climbSpinsLeft, 20);
    EXPECT_EQ(m.climbMarker.y, M::kLevelPoints[0].y);
}

TEST_F(RorivaviZizurTest, ViewsAndTheirClicks) {
    enum Input { Click, Key };
    struct Case {
        const char* name;
        int towerOpen;
        int paytableOpen;
        int state;
        Input input;
        Box box;  // for a click
        int key;
        int towerAfter;
        int paytableAfter;
        int coinsAfter;
    };
    const Box none{0, 0, 0, 0};
    // Under the open tower view the mouse and the keyboard differ: a click on bet one still bets a
    // coin, while N and M do nothing. Neither view opens over the other: the paytable button and
    // '.' have no effect under the tower view, nor has ShowClimb on the paytable page. The ',' key
    // closes whichever view is open, and '<' closes the tower view even during a climb.
    const Case cases[] = {
        {"ShowClimb opens the tower view", 0, 0, M::kIdle, Click, M::kShowClimbBox, 0, 1, 0, 0},
        {"ShowClimb in a spin", 0, 0, M::kSpinning, Click, M::kShowClimbBox, 0, 1, 0, 0},
        {"ShowClimb on the paytable page", 0, 1, M::kIdle, Click, M::kShowClimbBox, 0, 0, 1, 0},
        {"the close button closes the tower view", 1, 0, M::kIdle, Click, M::kTowerCloseBox, 0, 0, 0, 0},
        {"the paytable button under the tower view", 1, 0, M::kIdle, Click, boxes::kPaytableButton, 0, 1, 0,
         0},
        {"ShowClimb under the tower view", 1, 0, M::kIdle, Click, M::kShowClimbBox, 0, 1, 0, 0},
        {"bet one acts under the tower view", 1, 0, M::kIdle, Click, boxes::kBetOne, 0, 1, 0, 1},
        {"N does not bet with the tower view open", 1, 0, M::kIdle, Key, none, 'N', 1, 0, 0},
        {"M does not bet with the tower view open", 1, 0, M::kIdle, Key, none, 'M', 1, 0, 0},
        {"',' closes the tower view", 1, 0, M::kIdle, Key, none, ',', 0, 0, 0},
        {"'<' closes the tower view in a climb", 1, 0, M::kClimb, Key, none, '<', 0, 0, 0},
        {"'.' with the tower view open", 1, 0, M::kIdle, Key, none, '.', 1, 0, 0},
        {"'.' opens the paytable", 0, 0, M::kIdle, Key, none, '.', 0, 1, 0},
        {"',' closes the paytable", 0, 1, M::kIdle, Key, none, ',', 0, 0, 0},
        {"N bets with both views closed", 0, 0, M::kIdle, Key, none, 'N', 0, 0, 1},
    };
    for (const Case& c : cases) {
        M m;
        ready(m);
        m.towerViewOpen = c.towerOpen;
        ThreeReelGameTestAccess::setPaytableOpen(m, c.paytableOpen);
        ThreeReelGameTestAccess::setState(m, c.state);
        if (c.input == Click)
            clickIn(m, c.box);
        else
            m.handleKey(c.key);
        EXPECT_EQ(m.towerViewOpen, c.towerAfter) << c.name;
        EXPECT_EQ(m.paytableOpen, c.paytableAfter) << c.name;
        EXPECT_EQ(m.coins, c.coinsAfter) << c.name;
        // No input in the table may change the state, so a bet by M that started a spin would show
        // up here as well as in the coins.
        EXPECT_EQ(m.spinState, c.state) << c.name;
        EXPECT_EQ(m.insertMoneyOpen, 0) << c.name;
    }
    M m;
    ready(m);
    m.towerViewOpen = 1;
    clickIn(m, boxes::kInsertMoneyArea1);
    EXPECT_EQ(m.insertMoneyOpen, 0) << "no popup under the tower view";
    EXPECT_TRUE(m.towerShown());
    m.towerViewOpen = 0;
    EXPECT_FALSE(m.towerShown());
    // towerShown follows the state as well as the view flag: the tower appears for a collect
    // although the player has not opened it.
    ThreeReelGameTestAccess::setState(m, M::kCollect);
    EXPECT_TRUE(m.towerShown()) << "a collect shows the tower";
}

TEST_F(RorivaviZizurTest, TheSparkleFadesInAndOutEveryFrame) {
    M m;
    ready(m);
    const uint32_t first = m.nextSparkle;
    // The start time itself is still too early; the sparkle begins on the first tick after it.
    clock_.set(first);
    m.tick();
    EXPECT_EQ(m.sparkleActive, 0);
    clock_.set(first + 1);
    m.tick();
    EXPECT_EQ(m.sparkleActive, 1);
    EXPECT_EQ(m.sparkleAlpha, 16) << "the first step comes with the start";
    m.towerViewOpen = 1;  // it goes on in every view
    int steps = 0;
    while (m.sparkleActive && steps < 100) {
        clock_.set(m.lastSparkleStep + 21);
        m.tick();
        ++steps;
        // The direction turns in the same step that reaches full alpha, so 255 is not held for an
        // extra step.
        if (m.sparkleAlpha == 255) {
            EXPECT_EQ(m.sparkleFadingIn, 0);
        }
    }
    // Alpha moves by 16 and is held within 0 to 255. Going up, it is 16 after the first step, 240
    // after the fifteenth and 255 after the sixteenth. Going down, fifteen steps leave 15, and the
    // sixteenth ends at 0.
    EXPECT_EQ(steps, 15 + 16) << "15 more steps up to 255, 16 down to 0";
    EXPECT_EQ(m.sparkleIndex, 1);
    EXPECT_EQ(m.nextSparkle, m.lastSparkleStep + 500);
}

TEST_F(RorivaviZizurTest, LeavingLosesTheTowerButPaysTheSpin) {
    ScriptedRandom draws;
    {
        M m;
        ready(m);
        standAt(m, 6);
        spin(m, draws, kDoubleEntry, kDoubleEntry2, kBlankEntry);
        runUntil(m, M::kCollect);
        m.settleBeforeLeaving();
    }
    // The 100 credits that ready puts in do not come out of the bankroll, so it ends at 1000 plus
    // the 97 left after the bet. The 100 for level 8 is neither paid nor recorded, as the collect
    // had not finished.
    EXPECT_EQ(currentPlayer.bankroll, 1000 + 97);
    EXPECT_EQ(count(PlayerStat::LargestBonusWin, 26), 0);
    {
        M m;
        ready(m);
        draws.then({kWildEntry, kWildEntry, kWildEntry, kWildEntry, kWildEntry, kWildEntry});
        m.handleKey('M');
        frame(m, 1);  // the stops are drawn: the spin is played out on leaving
        ASSERT_EQ(m.spinState, M::kSpinning);
        m.settleBeforeLeaving();
    }
    EXPECT_EQ(count(PlayerStat::Spins, 26), 2);
    // 1097 from the first visit, the 97 credits left after the second bet, and 2500 for three
    // wilds at 3 coins.
    EXPECT_EQ(currentPlayer.bankroll, 1097 + 97 + 2500);
}

TEST_F(RorivaviZizurTest, LedgerOverRandomPlayWithTowers) {
    int spins = 0;
    int collects = 0;
    bonus_test::runLedgerProperty<M>(
        clock_, 26, 40, 2500, &spins, &collects,
        {M::kShowClimbBox, M::kResetClimbBox, M::kTowerCloseBox, M::kResetClimbBox});
    // A run that played only a few spins would prove little, so the count has a floor.
    EXPECT_GT(spins, 300);
}

// A machine that tallies the tower's prizes as they are booked.
class TowerTally : public M {
public:
    int64_t prizes = 0;

protected:
    void recordBonusAward(int64_t total) override {
        prizes += total;
        // The award goes on to the machine's own method, so its bookkeeping stays as in normal
        // play and the tally is the only addition.
        M::recordBonusAward(total);
    }
};

// The tower's prize per spin, three coins a spin, played through the screen on the seeded generator
// (clock steps of 1201 ms: every reel, count-up, climb and collect step moves once a frame): the long-run
// expectation lies within the run's 99.9% interval, taken over batches of spins as the towers link
// neighbouring spins. The whole return is checked the same way. (Over millions of spins the game's
// generator settles about 0.6 points below the chain's figure: see tools/rtp/README.md.)
TEST_F(RorivaviZizurTest, TowerReturnAgreesWithASeededRunThroughTheScreen) {
    constexpr int kBatches = 100;
    constexpr int kBatchSpins = 2000;
    TowerTally m;
    // 200,000 spins at 3 coins stake 600,000 credits in all, so a billion cannot run out whatever
    // the reels do.
    ready(m, 1'000'000'000);
    std::vector<double> towerReturns;
    std::vector<double> returns;
    for (int batch = 0; batch < kBatches; ++batch) {
        const int64_t before = m.credits;
        const int64_t prizesBefore = m.prizes;
        int spins = 0;
        // A batch ends only when its last round is over, so a win or climb still in progress does
        // not spill into the next batch.
        while (spins < kBatchSpins || m.spinState != M::kRoundOver) {
            if ((m.spinState == M::kRoundOver || m.spinState == M::kIdle) && spins < kBatchSpins) {
                m.handleKey('M');
                // When the tower has run out of spins, M starts the collect and bets nothing. Only
                // a press that starts the reels counts as a spin; otherwise the stake would be
                // overstated.
                if (m.spinState == M::kSpinStart) ++spins;
            } else {
                frame(m, 1201);
            }
        }
        towerReturns.push_back(static_cast<double>(m.prizes - prizesBefore) / (3.0 * spins));
        // The change in credits is net of the bets, so 3 coins for each spin are added back to get
        // what was paid out.
        returns.push_back(static_cast<double>(m.credits - before + 3 * spins) / (3.0 * spins));
    }
    const auto interval = [](const std::vector<double>& batches) {
        const double n = static_cast<double>(batches.size());
        double mean = 0;
        for (const double r : batches) mean += r / n;
        double variance = 0;
        for (const double r : batches) variance += (r - mean) * (r - mean) / (n - 1);
        // 3.29 standard errors on either side cover 99.9% of a normal distribution. The spread is
        // measured between batches, with n - 1 because the mean comes from the same batches.
        return std::pair{mean, 3.29 * std::sqrt(variance / n)};
    };
    const rtp::TowerReturn exact = rtp::towerReturn();
    const auto [tower, towerHalf] = interval(towerReturns);
    // The tower's prize does not grow with the coins bet, so the return per coin at 3 coins is a
    // third of it: about 3.248 credits a spin gives 1.083.
    const double towerExpected = static_cast<double>(exact.prizePerSpin()) / 3.0;
    EXPECT_NEAR(tower, towerExpected, towerHalf) << "simulated " << tower << " +- " << towerHalf;
    const auto [whole, wholeHalf] = interval(returns);
    // The report has two rows for each number of coins, the reels alone and then with the tower,
    // so row 5 is 3 coins with the tower. Its percentage becomes a fraction to match the batches.
    const double wholeExpected = findMachine(26)->returnToPlayer(0)[5].percent / 100.0;
    EXPECT_NEAR(whole, wholeExpected, wholeHalf) << "simulated " << whole << " +- " << wholeHalf;
    std::printf(
        "%d spins at 3 coins: tower %.4f%% +- %.4f (expected %.4f%%), whole %.4f%% +- %.4f "
        "(expected %.4f%%)\n",
        kBatches * kBatchSpins, 100 * tower, 100 * towerHalf, 100 * towerExpected, 100 * whole,
        100 * wholeHalf, 100 * wholeExpected);
}

// sv-rtp's figures: the reels exactly, the tower's long-run expectation.
TEST(RorivaviZizurReturn, FiguresPinned) {
    struct Case {
        const char* reels;
        double reelsPercent;
        double withTower;
    };
    // The reels return the same at 1 and 2 coins. At 3 coins three wilds pay 1000 more than three
    // times 500, and 8 chances in 262144 make that 1.017 points. The tower's prize is fixed in
    // credits, so its share shrinks as the bet grows: 324.83 points at 1 coin, 162.41 at 2 and
    // 108.28 at 3.
    const Case cases[] = {
        {"310373 / 262144", 118.397903, 443.226866},
        {"310373 / 262144", 118.397903, 280.812385},
        {"939119 / 786432", 119.415156, 227.691477},
    };
    const ReturnReport report = findMachine(26)->returnToPlayer(0);
    ASSERT_EQ(report.size(), 6u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(report[2 * i].exact, cases[i].reels) << i + 1 << " coins";
        EXPECT_NEAR(report[2 * i].percent, cases[i].reelsPercent, 5e-7) << i + 1 << " coins";
        EXPECT_EQ(report[2 * i + 1].exact, "long-run expectation");
        EXPECT_NEAR(report[2 * i + 1].percent, cases[i].withTower, 5e-6) << i + 1 << " coins";
    }
    EXPECT_EQ(report[1].bet,
              "1 coin, with the tower (17.39 spins a tower, a paying collect once in 23.81 spins)");
    const rtp::TowerReturn tower = rtp::towerReturn();
    // Reduced fractions of the 64 x 64 x 64 = 262144 draws. On each reel 59 of 64 entries hold no
    // scarab, so no scarabs at all has 59 x 59 x 59 = 205379 draws. Six need a double scarab on
    // every reel: 2 x 2 x 2 = 8 draws, or 1 / 32768.
    const char* scarabs[] = {"205379 / 262144", "31329 / 262144", "22479 / 262144", "2151 / 262144",
                             "381 / 131072",    "9 / 65536",      "1 / 32768"};
    for (int s = 0; s < 7; ++s) EXPECT_EQ(rtp::toString(tower.scarabs[s]), scarabs[s]) << s << " scarabs";
    // 56.479 credits a tower over 17.387 spins make the 3.248 credits a spin behind the
    // percentages above. A tower averages fewer than 20 spins because reaching level 8 collects
    // early. The levels in collectAt count from 0, so index 7 is level 8.
    EXPECT_NEAR(static_cast<double>(tower.prizePerTower), 56.479042794, 1e-8);
    EXPECT_NEAR(static_cast<double>(tower.spinsPerTower), 17.387317435, 1e-8);
    EXPECT_NEAR(static_cast<double>(tower.collectAt[7]), 0.474842686, 1e-8);
}

}  // namespace
