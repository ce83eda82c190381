// DAVEZUVI: the grid and line paytables, the cell table, the bets over eight lines (the repeated bet laid
// on empty lines), the free spins on a scripted generator and the manual clock, the count-up, leaving,
// and the ledger over random play.
#include "machines/animated/bullseye.h"

#include <gtest/gtest.h>

#include <numeric>
#include <random>

#include "tests/machines/click_points.h"
#include "tests/machines/reel_money_access.h"
#include "tests/machines/special_event/bonus_machine_support.h"
#include "tests/machines/traditional/three_reel_game_access.h"

namespace {

using bonus_test::BonusMachineTest;
using bonus_test::ScriptedRandom;
using bullseye::Grid;
using bullseye::LineCoins;
using M = BullseyeScreen;

// The machine's screen id, also the key under which its player statistics are looked up.
constexpr int kId = 34;

// The first weight-table entry of each symbol: a draw of this value lands a cell on it.
int entryOf(int symbol) {
    for (int i = 0; i < 64; ++i) {
        if (bullseye::kCellWeights[static_cast<size_t>(i)] == symbol) return i;
    }
    // Not reached for symbols 0 to 8, each of which the weight table holds at least six times.
    return -1;
}

Grid nineOf(int symbol) {
    Grid g;
    g.fill(symbol);
    return g;
}

TEST(DavezuviTables, LinePays) {
    struct Case {
        const char* name;
        int a, b, c;
        int pay;
    };
    // Pays are per coin on the line. Three alike come first, with a figure for each symbol; then
    // any mix of 0, 1 and 2 pays 5. Outside those, 5s pay by count, 5 for two and 2 for one,
    // wherever they stand. Other pairs pay nothing.
    const Case cases[] = {
        {"three 2s", 2, 2, 2, 50},   {"three 1s", 1, 1, 1, 25},
        {"three 0s", 0, 0, 0, 15},   {"three 8s", 8, 8, 8, 12},
        {"three 4s", 4, 4, 4, 10},   {"three 5s", 5, 5, 5, 10},
        {"three 6s", 6, 6, 6, 8},    {"three 3s", 3, 3, 3, 8},
        {"three 7s", 7, 7, 7, 5},    {"mixed 0 1 2", 0, 1, 2, 5},
        {"mixed 2 2 0", 2, 2, 0, 5}, {"two 5s", 5, 3, 5, 5},
        {"one 5", 3, 5, 7, 2},       {"one 5 with two 0s", 0, 5, 0, 2},
        {"two 4s", 4, 4, 3, 0},      {"3 7 8 mixed", 3, 7, 8, 0},
        {"two 6s", 6, 6, 1, 0},      {"0 1 3", 0, 1, 3, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(bullseye::linePay(c.a, c.b, c.c), c.pay) << c.name;
}

TEST(DavezuviTables, WholeGridPaysInOrder) {
    struct Case {
        const char* name;
        Grid grid;
        int pay;
    };
    // Pays are multiples of the whole bet. Nine alike earn their own figure, not that of their
    // group: nine 2s give 1225, not 250. Symbols 0 to 2 form one group and 3, 5, 7 and 8 another;
    // 4 and 6 belong to neither, so one 4 among 3s spoils the grid. Sixes count from four upwards,
    // whatever the other cells hold.
    const Case cases[] = {
        {"nine 2s", nineOf(2), 1225},
        {"nine 1s", nineOf(1), 1215},
        {"nine 0s", nineOf(0), 1190},
        {"nine 5s", nineOf(5), 1230},
        {"nine 8s", nineOf(8), 1228},
        {"nine 3s", nineOf(3), 1232},
        {"nine 7s", nineOf(7), 1235},
        {"nine 4s", nineOf(4), 1000},
        {"nine 6s: the sixes' top pay", nineOf(6), 1232},
        {"0s and 1s mixed", {0, 1, 0, 1, 0, 1, 0, 1, 1}, 250},
        {"all 0 1 2", {0, 1, 2, 2, 1, 0, 0, 2, 1}, 250},
        {"all 3 5 7 8", {3, 5, 7, 8, 3, 5, 7, 8, 3}, 50},
        {"3s and 7s", {3, 7, 3, 7, 3, 7, 3, 7, 3}, 50},
        {"groups mixed together", {0, 3, 0, 3, 0, 3, 0, 3, 0}, 0},
        {"three 6s", {6, 6, 6, 0, 3, 4, 5, 7, 8}, 0},
        {"four 6s", {6, 6, 6, 6, 3, 4, 5, 7, 8}, 2},
        {"five 6s", {6, 6, 6, 6, 6, 4, 5, 7, 8}, 10},
        {"six 6s", {6, 6, 6, 6, 6, 6, 5, 7, 8}, 20},
        {"seven 6s", {6, 6, 6, 6, 6, 6, 6, 7, 8}, 40},
        {"eight 6s", {6, 6, 6, 6, 6, 6, 6, 6, 8}, 100},
        {"a 4 among 3s", {3, 3, 3, 3, 4, 3, 3, 3, 3}, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(bullseye::gridPay(c.grid), c.pay) << c.name;
}

TEST(DavezuviTables, EvaluatorSumsGridLinesAndBullseyes) {
    LineCoins all5;
    all5.fill(5);
    // 1 + 2 + 3 = 6 coins, which is the bet passed with these lines. With 2s on all cells each
    // coin earns 50, so the lines add 50 * 6 whichever of them hold the coins.
    LineCoins some{1, 0, 2, 0, 0, 0, 0, 3};
    struct Case {
        const char* name;
        Grid grid;
        LineCoins lines;
        int bet, freeSpins, freeSpinBet;
        int64_t win;
        bool starts;
    };
    const Case cases[] = {
        {"four bullseyes around the centre start free spins, no line of three",
         {3, 4, 4, 7, 8, 7, 4, 4, 3},
         all5,
         40,
         0,
         0,
         0,
         true},
        {"nine 4s: 1000 x bet, every line three 4s, free spins", nineOf(4), all5, 40, 0, 0, 40000 + 8 * 50,
         true},
        {"no new free spins while some are under way", nineOf(4), all5, 0, 3, 40, 9 * 200 + 8 * 50, false},
        {"four 6s pay 2 x bet on top of the lines",
         {6, 6, 5, 6, 6, 3, 7, 8, 3},
         all5,
         40,
         0,
         0,
         2 * 40 + 5 * (2 + 8 + 2),
         false},
        {"lines without coins pay nothing", nineOf(2), some, 6, 0, 0, 1225 * 6 + 50 * 6, false},
        {"0s and 1s: 250 x bet and every line mixed or pure",
         {0, 1, 0, 0, 0, 1, 1, 1, 0},
         all5,
         40,
         0,
         0,
         250 * 40 + 5 * (7 * 5 + 15),
         false},
        {"free spin: each bullseye 5 x the triggering bet",
         {4, 3, 8, 7, 6, 7, 3, 8, 4},
         all5,
         0,
         9,
         40,
         400,
         false},
    };
    for (const Case& c : cases) {
        const auto r = bullseye::evaluateGrid(c.grid, c.lines, c.bet, c.freeSpins, c.freeSpinBet);
        EXPECT_EQ(r.win, c.win) << c.name;
        EXPECT_EQ(r.startsFreeSpins, c.starts) << c.name;
    }
    // A 5 on a line: one pays 2 x its coins, two 5 x, three 10 x (line 4: cells 0, 1, 3).
    LineCoins line4{};
    // Coins on one line alone, so 5s that also lie on other lines earn nothing. The single 4 in
    // the last cell adds nothing either, since bullseyes pay by count only during free spins.
    line4[3] = 3;
    EXPECT_EQ(bullseye::evaluateGrid({5, 3, 7, 7, 8, 3, 8, 7, 4}, line4, 3, 0, 0).win, 2 * 3);
    EXPECT_EQ(bullseye::evaluateGrid({5, 5, 7, 7, 8, 3, 8, 7, 4}, line4, 3, 0, 0).win, 5 * 3);
    EXPECT_EQ(bullseye::evaluateGrid({5, 5, 7, 5, 8, 3, 8, 7, 4}, line4, 3, 0, 0).win, 10 * 3);
    // lineWon is a flag for each line, not an amount: the line that won 30 coins shows 1.
    const auto won = bullseye::evaluateGrid({5, 5, 7, 5, 8, 3, 8, 7, 4}, line4, 3, 0, 0).lineWon;
    EXPECT_EQ(won, (LineCoins{0, 0, 0, 1, 0, 0, 0, 0}));
}

TEST(DavezuviTables, OneCellTableAndTheMachineData) {
    int perSymbol[9] = {};
    for (const int s : bullseye::kCellWeights) ++perSymbol[s];
    // 7 * 7 + 9 + 6 = 64 entries. The tests' random draws pick one of them for each cell.
    const int expected[9] = {7, 7, 7, 7, 9, 7, 7, 7, 6};
    for (int s = 0; s < 9; ++s) EXPECT_EQ(perSymbol[s], expected[s]) << "symbol " << s;
    const auto& r = M::rules();
    EXPECT_EQ(r.screenId, kId);
    EXPECT_EQ(r.reelCount, 9);
    EXPECT_EQ(r.reelStrip.size(), 9u);
    // Eight lines of up to five coins each.
    EXPECT_EQ(r.maxCoins, 40);
    EXPECT_EQ(r.vipPointsPerSpin, 16);
    EXPECT_EQ(r.jingles.jackpot, 1000);
    EXPECT_EQ(r.jingles.bigPay1, 250);
    EXPECT_EQ(r.jingles.bigPay2, 50);
    EXPECT_EQ(r.laterStopDelayMs, 100u);
    const auto tracks = three_reel::trackList(r);
    ASSERT_EQ(tracks.size(), 5u);
    // The count-up track is the one that follows the effect volume; the four before it do not.
    for (size_t i = 0; i < 4; ++i) EXPECT_FALSE(tracks[i].atEffectVolume) << i;
    EXPECT_TRUE(tracks[M::kCountUpTrack].atEffectVolume);
}

// Every line is three independent cells and the grid pays scale with the whole bet, so the return per
// coin is one figure whatever the coins on the lines.
TEST(DavezuviTables, ReturnIsExact) {
    const ReturnReport report = bullseye::returnReport(0);
    ASSERT_EQ(report.size(), 2u);
    // Nine cells with 64 entries each give 64^9 = 18014398509481984 equally likely grids, which is
    // the denominator here. The fraction is compared as text because the percentages below are
    // rounded.
    EXPECT_EQ(report[0].exact, "19824876755924353 / 18014398509481984");
    EXPECT_NEAR(report[0].percent, 110.050173, 5e-7);
    EXPECT_EQ(report[1].exact, "20291621940680065 / 18014398509481984");
    EXPECT_NEAR(report[1].percent, 112.641129, 5e-7);
    EXPECT_GT(report[0].hitFrequency, 0.0);
    EXPECT_LT(report[0].hitFrequency, 1.0);
}

class DavezuviTest : public BonusMachineTest {
protected:
    static int sumOf(const LineCoins& lines) { return std::accumulate(lines.begin(), lines.end(), 0); }
    // The next spin's stops (drawn when the bet is taken and again when the cells start) land on `grid`;
    // the first cell stops after 300 ms.
    static void landOn(ScriptedRandom& draws, const Grid& grid, bool drawnTwice = true) {
        // A paid spin uses up 9 + 9 + 1 = 19 draws, a free spin 9 + 1 = 10, because its stops are
        // drawn just once. A wrong count would shift all later draws and land the following spins
        // on other grids.
        for (int pass = 0; pass < (drawnTwice ? 2 : 1); ++pass) {
            for (const int s : grid) draws.then({entryOf(s)});
        }
        draws.then({0});
    }
};

// Coins go to the lines in turn. Eight presses put one on each line and the ninth starts again at
// the first, leaving 100 - 9 = 91 credits. The key and the button walk the same sequence.
TEST_F(DavezuviTest, BetOneWalksTheLines) {
    M m;
    ready(m, 100);
    for (int i = 0; i < 7; ++i) m.handleKey('N');
    EXPECT_EQ(m.lineBet, (LineCoins{1, 1, 1, 1, 1, 1, 1, 0}));
    m.handleKey('N');
    EXPECT_EQ(m.lineBet, (LineCoins{1, 1, 1, 1, 1, 1, 1, 1}));
    m.handleClick(140, 500);  // the bet-one button
    EXPECT_EQ(m.lineBet, (LineCoins{2, 1, 1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(m.coins, 9);
    EXPECT_EQ(m.lastBet, 9);
    EXPECT_EQ(m.credits, 91);
}

TEST_F(DavezuviTest, BetButtons) {
    struct Case {
        const char* name;
        int64_t credits;
        int betFirst;  // coins bet with bet one first
        int button;    // 1-5 per line, 6 max bet, 7 clear bet
        int coins;
        int64_t creditsAfter;
        int perLine;  // -1: not checked
        int state;
    };
    // The per-line buttons and max bet first count the coins already bet as available: 10 credits
    // and 20 bet make 30, of which 3 * 8 = 24 are laid and 6 remain. With 3 and 20 there are 23,
    // one short, so bet and credits stay as they were. Max bet also starts the spin, hence state
    // 2.
    const Case cases[] = {
        {"3 per line with 10 credits and 20 bet", 10, 20, 3, 24, 6, 3, 1},
        {"3 per line short by one", 3, 20, 3, 20, 3, -1, 1},
        {"1 per line", 8, 0, 1, 8, 0, 1, 1},
        {"5 per line", 40, 0, 5, 40, 0, 5, 1},
        {"max bet counts the coins bet", 10, 30, 6, 40, 0, 5, 2},
        {"max bet short", 9, 30, 6, 30, 9, -1, 1},
        {"clear bet", 50, 13, 7, 0, 63, 0, 1},
    };
    const Point per[5] = {{250, 500}, {300, 500}, {350, 500}, {398, 500}, {446, 500}};
    for (const Case& c : cases) {
        M m;
        // The coins for the opening bet come on top, so that exactly c.credits are left once they
        // are laid.
        ready(m, c.credits + c.betFirst);
        for (int i = 0; i < c.betFirst; ++i) m.handleKey('n');
        const Point at = c.button <= 5   ? per[c.button - 1]
                         : c.button == 6 ? Point{187, 503}
                                         : Point{589, 497};
        m.handleClick(at.x, at.y);
        EXPECT_EQ(m.coins, c.coins) << c.name;
        EXPECT_EQ(m.credits, c.creditsAfter) << c.name;
        // Coins shown and coins on the lines must agree whether the button worked or was refused.
        EXPECT_EQ(sumOf(m.lineBet), m.coins) << c.name;
        if (c.perLine >= 0) {
            for (const int coins : m.lineBet) EXPECT_EQ(coins, c.perLine) << c.name;
        }
        EXPECT_EQ(m.spinState, c.state) << c.name;
    }
}

// The key compares the credits alone with 40 and refuses at 35. The button adds the 10 coins
// already bet, so 45 - 40 = 5 credits remain.
TEST_F(DavezuviTest, MKeyNeedsFortyCreditsBesidesTheBet) {
    M m;
    ready(m, 45);
    for (int i = 0; i < 10; ++i) m.handleKey('n');
    m.handleKey('M');
    EXPECT_EQ(m.spinState, 1) << "35 credits: the coins bet do not count for the key";
    m.handleClick(187, 503);
    EXPECT_EQ(m.spinState, 2) << "the button counts them";
    EXPECT_EQ(m.credits, 5);
}

TEST_F(DavezuviTest, SpinRepeatsTheLastBetFromLineOne) {
    ScriptedRandom draws;
    M m;
    ready(m, 100);
    for (int i = 0; i < 13; ++i) m.handleKey('n');
    // Scripted so that the first round has a known result; nine 3s hold no bullseye and start no
    // free spins.
    landOn(draws, nineOf(3));
    m.handleClick(530, 500);
    runUntil(m, M::kRoundOver);
    ASSERT_EQ(m.spinState, M::kRoundOver);
    m.handleClick(530, 500);  // clears the round and spins 13 again
    EXPECT_EQ(m.spinState, 2);
    EXPECT_EQ(m.coins, 13);
    // 13 coins over eight lines: one each uses 8, and the other 5 go to the first five lines.
    EXPECT_EQ(m.lineBet, (LineCoins{2, 2, 2, 2, 2, 1, 1, 1}));
}

TEST_F(DavezuviTest, EnterRepeatsTheBetOnClearedLines) {
    M m;
    ready(m, 100);
    for (int i = 0; i < 3; ++i) m.handleKey('n');
    m.handleKey(13);
    EXPECT_EQ(m.spinState, 2);
    EXPECT_EQ(m.coins, 3);
    // 97 and not 94: the three coins already laid are given back before the last bet of 3 is laid
    // again.
    EXPECT_EQ(m.credits, 97);
    EXPECT_EQ(m.lineBet, (LineCoins{1, 1, 1, 0, 0, 0, 0, 0})) << "the coins given back leave the lines";

    M full;
    ready(full, 40);
    // Sets the bet to repeat without laying any coins, so Enter starts from empty lines: 40 / 8 =
    // 5 on each.
    ThreeReelGameTestAccess::setLastBet(full, 40);
    full.handleKey(13);
    EXPECT_EQ(full.spinState, 2);
    EXPECT_EQ(full.credits, 0);
    for (const int coins : full.lineBet) EXPECT_EQ(coins, 5);
}

TEST_F(DavezuviTest, TypingClearsTheLastBet) {
    ScriptedRandom draws;
    M m;
    ready(m, 100);
    for (int i = 0; i < 8; ++i) m.handleKey('n');
    landOn(draws, nineOf(3));
    m.handleKey(13);
    runUntil(m, M::kRoundOver);
    m.handleClick(560, 560);  // clears the round, opens the popup
    ASSERT_EQ(m.insertMoneyOpen, 1);
    // One digit is typed and deleted again, so no money is bought. The last bet is gone all the
    // same, and the Enter and the spin click that follow have nothing to repeat and leave the
    // machine in state 1.
    m.handleKey('5');
    m.handleKey(8);
    m.handleKey(13);  // closes the empty popup
    m.handleKey(13);
    m.handleClick(530, 500);
    EXPECT_EQ(m.spinState, 1);
    EXPECT_EQ(m.lastBet, 0);
}

TEST_F(DavezuviTest, CellsStopOneAfterAnother) {
    ScriptedRandom draws;
    M m;
    ready(m, 100);
    landOn(draws, nineOf(7));
    m.handleKey('M');
    frame(m, 1);
    ASSERT_EQ(m.spinState, 3);
    // Cells move on the 33 ms animation step: the first stops at the first step from 300 ms on, each
    // later one at the first step from 100 ms after the one before.
    uint32_t last = clock_.now();
    for (int cell = 0; cell < 9; ++cell) {
        // Runs in 1 ms frames until one more cell has stopped. The state is checked as well
        // because the last stop ends the spinning.
        const int stopped = ThreeReelGameTestAccess::reelsStopped(m);
        while (ThreeReelGameTestAccess::reelsStopped(m) == stopped && m.spinState == 3) frame(m, 1);
        const uint32_t gap = clock_.now() - last;
        EXPECT_GE(gap, cell == 0 ? 300u : 100u) << "cell " << cell;
        // A stop can come late by one 33 ms animation step plus the 1 ms frame that notices it.
        // With ordinary delays of 300 and 100 ms the upper bounds are 334 and 134 ms.
        EXPECT_LE(gap, (cell == 0 ? 300u : 100u) + 34u) << "cell " << cell;
        last = clock_.now();
    }
    EXPECT_EQ(m.spinState, M::kEvaluate);
    EXPECT_EQ(m.shownGrid(), nineOf(7));
}

TEST_F(DavezuviTest, CountUpOf600TakesOneCreditPerStep) {
    M m;
    ready(m, 0);
    ReelMoneyTestAccess::setWin(m, 600);
    ThreeReelGameTestAccess::setState(m, M::kCountUp);
    // Places the machine straight into the count-up with its step timer at the present, so the
    // first wait is measured from here and not from some earlier step.
    ThreeReelGameTestAccess::lastStepTime(m) = clock_.now();
    frame(m, 8);
    EXPECT_EQ(m.paid, 0) << "8 ms is not more than 8";
    // A step needs more than 8 ms, so frames of 9 ms each move one credit.
    for (int i = 0; i < 600; ++i) frame(m, 9);
    EXPECT_EQ(m.paid, 600);
    EXPECT_EQ(m.credits, 600);
    // Paying the last credit does not end the round; that takes one further step, which also
    // stamps roundOverTime.
    EXPECT_EQ(m.spinState, M::kCountUp);
    frame(m, 9);
    EXPECT_EQ(m.spinState, M::kRoundOver);
    EXPECT_EQ(m.roundOverTime, clock_.now());
}

TEST_F(DavezuviTest, FreeSpins) {
    ScriptedRandom draws;
    M m;
    ready(m, 100);
    const Grid trigger{3, 4, 4, 7, 8, 7, 4, 4, 3};
    const Grid twoBullseyes{4, 3, 8, 7, 6, 7, 3, 8, 4};
    // The trigger grid has four bullseyes and pays nothing. It takes 19 draws and each of the nine
    // free spins 10, so the script has to be filled in playing order before the bet is placed.
    landOn(draws, trigger);
    for (int spin = 0; spin < 9; ++spin) landOn(draws, twoBullseyes, false);
    m.handleKey('M');
    runUntil(m, M::kRoundOver);
    ASSERT_EQ(m.spinState, M::kRoundOver);
    // The counter starts at 10 although nine spins follow: entering the first one already takes it
    // to 9. The number shown is 9 before and after that step.
    EXPECT_EQ(m.freeSpins, 10);
    EXPECT_EQ(m.freeSpinBet, 40);
    EXPECT_EQ(m.freeSpinsLeftShown(), 9);
    EXPECT_EQ(m.credits, 60);

    // Clicks and keys do not clear the round while free spins wait.
    m.handleClick(530, 500);
    m.handleKey(13);
    EXPECT_EQ(m.spinState, M::kRoundOver);

    // The pause after the trigger must be longer than 1000 ms; at exactly 1000 the round is still
    // over.
    clock_.set(m.roundOverTime + 1000);
    m.tick();
    EXPECT_EQ(m.spinState, M::kRoundOver);
    clock_.set(m.roundOverTime + 1001);
    m.tick();
    ASSERT_EQ(m.spinState, M::kFreeSpinStart);
    EXPECT_EQ(m.freeSpins, 9);
    // A free spin costs nothing, so coins is 0 and the 40 that bullseyes are multiplied by lives
    // on in freeSpinBet.
    EXPECT_EQ(m.coins, 0);
    EXPECT_EQ(m.freeSpinsLeftShown(), 9);
    // The first free spin waits more than 4000 ms from this moment before the cells move; those
    // after it wait more than 200 ms.
    const uint32_t accepted = ThreeReelGameTestAccess::spinRequestTime(m);
    clock_.set(accepted + 4000);
    m.tick();
    EXPECT_EQ(m.spinState, M::kFreeSpinStart);
    clock_.set(accepted + 4001);
    m.tick();
    EXPECT_EQ(m.spinState, 3);

    int64_t wins = 0;
    for (int spin = 1; spin <= 9; ++spin) {
        runUntil(m, M::kCountUp, 5);
        EXPECT_EQ(m.win, 400) << "spin " << spin << ": two bullseyes at 5 x 40";
        wins += m.win;
        runUntil(m, M::kRoundOver);
        // The finished spin is still counted until the next one starts: 9 after the first, 1 after
        // the ninth.
        EXPECT_EQ(m.freeSpinsLeftShown(), 10 - spin);
        // No further start follows the ninth spin; the machine goes on to kFreeSpinsComplete
        // instead.
        if (spin == 9) break;
        runUntil(m, M::kFreeSpinStart, 5);
        const uint32_t next = ThreeReelGameTestAccess::spinRequestTime(m);
        clock_.set(next + 200);
        m.tick();
        EXPECT_EQ(m.spinState, M::kFreeSpinStart) << "spin " << spin + 1;
        clock_.set(next + 201);
        m.tick();
        EXPECT_EQ(m.spinState, 3) << "spin " << spin + 1;
    }
    runUntil(m, M::kFreeSpinsComplete, 5);
    // 9 * 400 = 3600. During the rounds paid counted a single win, and here it is replaced by
    // their sum.
    EXPECT_EQ(m.paid, 3600) << "the total shown is the nine free spins' wins";
    EXPECT_EQ(wins, 3600);
    EXPECT_EQ(m.credits, 60 + 3600);
    // The paid spin and nine free ones are ten bookings, and the free ones are recorded as bets of
    // 0. So the money bet stays 40, won less lost is 3600 - 40 = 3560, and VIP points are 10 * 16
    // = 160.
    EXPECT_EQ(count(PlayerStat::Spins, kId), 10);
    EXPECT_EQ(count(PlayerStat::Bets, kId), 10);
    EXPECT_FLOAT_EQ(stat(PlayerStat::MoneyBet, kId), 40.0f);
    EXPECT_FLOAT_EQ(stat(PlayerStat::WonLoss, kId), 3560.0f);
    EXPECT_EQ(currentPlayer.vipPoints, 160);
    // Read again because the time now marks the start of the closing message, which stays for more
    // than 4000 ms.
    const uint32_t complete = m.roundOverTime;
    clock_.set(complete + 4000);
    m.tick();
    EXPECT_EQ(m.spinState, M::kFreeSpinsComplete);
    clock_.set(complete + 4001);
    m.tick();
    EXPECT_EQ(m.spinState, 1);
    EXPECT_EQ(m.freeSpins, 0);
    EXPECT_EQ(m.lineBet, LineCoins{}) << "the trigger's coins leave the lines";
    EXPECT_EQ(m.lineWon, LineCoins{});
    // A new bet must find empty lines; coins left over from the trigger would make the lines hold
    // more than coins.
    m.handleKey('n');
    EXPECT_EQ(sumOf(m.lineBet), m.coins);
}

TEST_F(DavezuviTest, LeavingPlaysADrawnFreeSpinOutAndLosesTheRest) {
    ScriptedRandom draws;
    M m;
    ready(m, 100);
    landOn(draws, {3, 4, 4, 7, 8, 7, 4, 4, 3});
    landOn(draws, {4, 3, 8, 7, 6, 7, 3, 8, 4}, false);
    m.handleKey('M');
    runUntil(m, M::kFreeSpinStart, 5);
    // Once the cells move, the free spin's result is fixed, so leaving must pay it in full.
    runUntil(m, 3, 5);
    frame(m, 300);  // a cell or two stopped
    const int32_t bankroll = currentPlayer.bankroll;
    m.settleBeforeLeaving();
    EXPECT_EQ(m.freeSpins, 0);
    EXPECT_EQ(m.credits, 0);
    // 60 credits are left from 100 - 40, and two bullseyes add 400. Bankroll and credits match one
    // to one at this denomination.
    EXPECT_EQ(currentPlayer.bankroll, bankroll + 60 + 400) << "the drawn free spin paid, eight lost";
    EXPECT_EQ(count(PlayerStat::Spins, kId), 2);

    // Between free spins nothing is drawn: they are all lost.
    M waiting;
    ready(waiting, 100);
    // No free-spin grid is scripted here, because leaving in kFreeSpinStart comes before any stops
    // are drawn.
    landOn(draws, {3, 4, 4, 7, 8, 7, 4, 4, 3});
    waiting.handleKey('M');
    runUntil(waiting, M::kFreeSpinStart, 5);
    const int32_t before = currentPlayer.bankroll;
    waiting.settleBeforeLeaving();
    EXPECT_EQ(currentPlayer.bankroll, before + 60);
    // The count runs on over the machines in this test, since they share currentPlayer: two spins
    // from the first and one from this.
    EXPECT_EQ(count(PlayerStat::Spins, kId), 3);
    EXPECT_EQ(waiting.spinState, 1);

    // In RoundOver before the first free spin: they are lost, the round stays over.
    M over;
    ready(over, 100);
    landOn(draws, {3, 4, 4, 7, 8, 7, 4, 4, 3});
    over.handleKey('M');
    runUntil(over, M::kRoundOver);
    ASSERT_EQ(over.freeSpins, 10);
    const int32_t atRoundOver = currentPlayer.bankroll;
    over.settleBeforeLeaving();
    EXPECT_EQ(over.freeSpins, 0);
    EXPECT_EQ(over.freeSpinsComplete, 0);
    // Leaving gives back the 60 credits and drops the free spins without moving on to the closing
    // message, so the state and freeSpinsComplete stay as they are.
    EXPECT_EQ(over.spinState, M::kRoundOver);
    EXPECT_EQ(currentPlayer.bankroll, atRoundOver + 60);
    EXPECT_EQ(count(PlayerStat::Spins, kId), 4);
}

// bankroll + credits + the bet not yet spent + the win not yet counted, in cents.
int64_t ledger(const M& m) {
    // From betting up to the evaluation the coins have left the credits but are not booked yet, so
    // they still belong to the player. In a count-up the sum relies on m.win holding what is left
    // to count, so that a step shifts a coin and changes nothing. The bankroll is widened to 64
    // bits before the multiplication.
    const bool betPending = m.spinState >= 1 && m.spinState <= M::kEvaluate;
    const int64_t uncounted = m.spinState == M::kCountUp ? m.win : 0;
    return int64_t{currentPlayer.bankroll} * 100 +
           (m.credits + (betPending ? m.coins : 0) + uncounted) * bonus_test::cents(m.denomination);
}

class Ledgered : public M {
public:
    std::vector<int64_t> bookedCents;

protected:
    void recordSpin(const machine_money::SpinBooking& spin) override {
        // Notes the net result in cents at the spin's own denomination, then lets the real booking
        // happen. The ledger may move by these amounts alone, apart from money lost to rounding.
        bookedCents.push_back((spin.win - spin.betCoins) * bonus_test::cents(spin.denomination));
        M::recordSpin(spin);
    }
};

TEST_F(DavezuviTest, LedgerMovesOnlyByBetsAndWins) {
    std::mt19937 pick(3434);
    // Covers the denomination, insert-money, bet, spin and clear controls used in the tests above,
    // among others.
    const Box targets[] = {{528, 146, 65, 38}, {507, 526, 109, 59}, {546, 441, 60, 41}, {721, 22, 71, 48},
                           {721, 543, 71, 48}, {123, 489, 42, 28},  {165, 490, 45, 27}, {228, 490, 45, 26},
                           {278, 489, 45, 25}, {327, 489, 45, 25},  {376, 488, 45, 27}, {423, 488, 46, 27},
                           {501, 490, 60, 21}, {566, 485, 47, 26},  {300, 200, 10, 10}};
    // Repeated entries raise the odds: Enter is 3 of the 15 keys and n is 2.
    const int keys[] = {'0', '2', '5', '9', 13, 8, 'M', 'm', 'N', 'n', 'n', '.', ',', 13, 13};
    // Bullseyes half the time, so free spins come often.
    ScriptedRandom draws;
    int spins = 0;
    int freeRounds = 0;
    int capInserts = 0;
    for (int episode = 0; episode < 12; ++episode) {
        // A fresh record for each episode, so the spin statistic read at its end covers that
        // episode alone and can be summed.
        initPlayerRecord(currentPlayer);
        const bool nearTheCap = episode % 2 == 1;
        // Players near the cap get at least 500 dollars, enough for the 499 they insert below.
        currentPlayer.bankroll = (nearTheCap ? 500 : 1) + static_cast<int32_t>(pick() % 3000);
        Ledgered m;
        if (nearTheCap) {
            // Every other player starts 20 credits under the cap at 5 cents, where a purchase cut to the
            // room could give a part of a dollar away.
            const Point d = centre(targets[0]);
            while (m.denominationIndex != 0) m.handleClick(d.x, d.y);
            // 499 dollars at 5 cents are 499 * 20 = 9980 credits, 20 short of 10000.
            for (const char c : {'4', '9', '9', '\r'}) m.handleKey(c);
        }
        for (int action = 0; action < 2000; ++action) {
            // Tops the script up to at least 20 draws before an action, enough for the 19 of a
            // paid spin.
            for (int i = 0; draws.pending() < 20 && i < 20; ++i)
                draws.then({pick() % 2 == 0 ? entryOf(4) : static_cast<int>(pick() % 64)});
            const int64_t before = ledger(m);
            const int64_t creditsBefore = m.credits;
            const int denominationBefore = m.denominationIndex;
            const int64_t centsBefore = bonus_test::cents(m.denomination);
            const InsertWatch insert{m.insertMoneyOpen != 0, m.moneyDigits, m.credits, currentPlayer.bankroll,
                                     m.denomination};
            // Coins laid but not yet spun go back to the credits when the denomination changes, so
            // they take part in the rounding further down.
            const int heldBefore = m.spinState == 1 ? m.coins : 0;
            const size_t bookedBefore = m.bookedCents.size();
            // Three actions in ten are clicks, two are keys and five are bursts of frames.
            const uint32_t roll = pick() % 10;
            if (roll < 3) {
                const Point p = centre(targets[pick() % std::size(targets)]);
                m.handleClick(p.x, p.y);
            } else if (roll < 5) {
                m.handleKey(keys[pick() % std::size(keys)]);
            } else {
                // A burst of frames: a count-up moves one credit a frame.
                for (int f = 0; f < 40; ++f) {
                    clock_.advance(pick() % 120);
                    m.tick();
                    // Counts frames spent in this state, not rounds; it serves to show that free
                    // spins did occur.
                    if (m.spinState == M::kFreeSpinStart) ++freeRounds;
                }
            }
            int64_t expected = before;
            for (size_t i = bookedBefore; i < m.bookedCents.size(); ++i) expected += m.bookedCents[i];
            if (m.denominationIndex != denominationBefore) {
                // Changing the denomination drops the cents that do not fill a dollar. With 7
                // credits and 16 coins held at 5 cents there are 115 cents, so 15 are lost.
                expected -= ((creditsBefore + heldBefore) * centsBefore) % 100;
            }
            capInserts += insert.cutByCap(m.insertMoneyOpen != 0);
            ASSERT_EQ(ledger(m), expected) << "episode " << episode << ", action " << action;
            ASSERT_GE(m.credits, 0);
            ASSERT_LE(m.coins, 40);
            // During free spins coins is 0 while the lines still show the bet that triggered them.
            ASSERT_EQ(sumOf(m.lineBet), m.freeSpins > 0 ? m.freeSpinBet : m.coins)
                << "the lines hold the bet, episode " << episode << ", action " << action;
        }
        spins += currentPlayer.stat(PlayerStat::Spins, kId);
        // Leaving plays a drawn spin out, then the cash-out truncates the credits' cents.
        const int64_t bankBefore = currentPlayer.bankroll;
        // Taken before leaving, so it includes the credits, a bet still held and a win still being
        // counted.
        int64_t expected = ledger(m);
        const size_t bookedBefore = m.bookedCents.size();
        m.settleBeforeLeaving();
        for (size_t i = bookedBefore; i < m.bookedCents.size(); ++i) expected += m.bookedCents[i];
        // At most one booking can come from leaving: the spin already drawn. Free spins not yet
        // drawn are dropped without one.
        EXPECT_LE(m.bookedCents.size(), bookedBefore + 1) << "leaving, episode " << episode;
        EXPECT_EQ(m.credits, 0);
        // The bankroll holds whole dollars. If 135 cents come back on top of bankBefore, one
        // dollar is added and the 35 cents are cut off.
        EXPECT_EQ(int64_t{currentPlayer.bankroll} * 100, expected - (expected - bankBefore * 100) % 100)
            << "leaving, episode " << episode;
    }
    // These minimums show that the random play did reach spins, free spins and purchases cut by
    // the cap; otherwise the checks above could pass without having tested them.
    EXPECT_GT(spins, 150);
    EXPECT_GT(freeRounds, 0);
    EXPECT_GT(capInserts, 0);
}

}  // namespace
