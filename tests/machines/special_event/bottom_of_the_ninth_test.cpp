// ZEDOZI VA VUZ ORIZA's logic without the screen: the row paytable, the weight table, bets built in
// the credits, the hold-and-respin cycle on the manual clock, jingles, statistics, clicks, keys, the
// money mends and a ledger property over random play.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "casino/player_record.h"
#include "engine/clock.h"
#include "machines/machine_money.h"
#include "machines/special_event/bottom_of_the_ninth_game.h"
#include "machines/special_event/bottom_of_the_ninth_return.h"
#include "tests/machines/click_points.h"
#include "tests/machines/insert_watch.h"
#include "tests/machines/reel_money_access.h"
#include "tests/machines/special_event/bottom_of_the_ninth_game_access.h"

namespace ninth = bottom_of_the_ninth;
namespace boxes = bottom_of_the_ninth::boxes;
using Cue = SlotMoney::Cue;
using Jingle = BottomOfTheNinthGame::Jingle;
using G = BottomOfTheNinthGame;
using Access = BottomOfTheNinthGameTestAccess;

namespace {

// Plays the game through its cycle of bet, spin, hold, respin, evaluation and count-up without a
// screen or real time. FakeNinth answers the game's calls to the outside and records them, and the
// fixture builds one for each test with the popup closed and the random seed fixed. Time moves
// only when a test advances the manual clock, and each update then runs one frame. Tests press
// buttons, click boxes or set private state through the access struct, run to a wanted state and
// compare credits, cells and bookings. The last two game tests check that money is neither made
// nor lost, however play goes.
constexpr Box kMenuButton{1, 0, 60, 34};

// Replaces the game's links to the player's record, the sound and the menu with plain fields. The
// bank lives here, so a test can compare it before and after an action without a real player.
class FakeNinth : public BottomOfTheNinthGame {
public:
    std::vector<Cue> cues;
    std::vector<Jingle> jingles;
    // Whole dollars, while credits and bets are counted in coins of the current denomination. Any
    // sum of the two has to convert one of them first.
    int64_t bank = 5000;
    int switchedTo = -1;
    int booked = 0;
    int64_t bookedBet = 0;
    int64_t bookedWin = 0;

    bool heard(Cue c) const { return std::find(cues.begin(), cues.end(), c) != cues.end(); }
    using BottomOfTheNinthGame::returnBetToCredits;

protected:
    void cue(Cue what) override { cues.push_back(what); }
    int64_t bankroll() const override { return bank; }
    void setBankroll(int64_t dollars) override { bank = dollars; }
    void playJingle(Jingle which) override { jingles.push_back(which); }
    // Keeps running totals in coins instead of single spins. The money tests need just the number
    // of spins, the sum bet and the sum won to work out what the bank and the credits should hold.
    void recordSpin(const machine_money::SpinBooking& spin) override {
        ++booked;
        bookedBet += spin.betCoins;
        bookedWin += spin.win;
    }
    void switchTo(int screenId) override { switchedTo = screenId; }
    bool menuTakesClicks() const override { return false; }
    bool menuUp() const override { return false; }
    int passClickToMenu(int, int) override { return 0; }
    bool openMenuAt(int x, int y) override { return pointInBox(x, y, kMenuButton); }
};

// Goes through the game's own hit test by clicking the middle of the box. The box must be in
// screen coordinates, so the hold and respin buttons, which are laid out on their strip, pass
// through onScreen first.
void clickOn(FakeNinth& g, const Box& box) {
    const Point p = centre(box);
    g.click(p.x, p.y);
}

class NinthTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The fixed seed gives each test the same draws on every run, and seeding before the game
        // is built covers whatever its constructor may draw.
        pinRandomSeed(false);
        seedRandom(4242);
        g = std::make_unique<FakeNinth>();
        // An open popup takes the digits, Enter and Backspace for itself, so the tests start with
        // it closed.
        ReelMoneyTestAccess::setInsertMoneyOpen(*g, 0);
        ReelMoneyTestAccess::setIntroPlayed(*g, 1);
    }
    // Frames on the manual clock until the state is reached (or the limit).
    void runUntil(int state, int frames = 5000, uint32_t stepMs = 10) {
        // The state is checked before each frame, so a state already reached moves neither the
        // clock nor the game. The frame limit turns a state that never comes into a failure
        // instead of an endless loop.
        for (int i = 0; i < frames && g->spinState != state; ++i) {
            clock.advance(stepMs);
            g->update();
        }
        // A fatal assertion in a helper leaves only the helper; the test that called it goes on
        // with its next line.
        ASSERT_EQ(g->spinState, state);
    }
    // A spin whose bottom row stops on the given stops, in HoldPhase.
    void spinToHold(const std::array<int, 3>& bottom) {
        clock.advance(1);
        g->update();  // SpinStart draws
        ASSERT_EQ(g->spinState, G::Spinning);
        // Must follow the frame that draws, or the draw would replace these stops. Cells 0 to 2
        // are the bottom row, one for each reel; the rows above keep their drawn stops.
        for (int i = 0; i < 3; ++i) Access::targetStops(*g)[i] = bottom[static_cast<size_t>(i)];
        runUntil(G::HoldPhase);
    }
    // Declared before the game, so it is built first and destroyed last, and the game has a clock
    // for its whole life.
    ManualClock clock{1000};
    std::unique_ptr<FakeNinth> g;
};

}  // namespace

TEST(NinthPaytable, RowsPayByTheTable) {
    struct Case {
        std::array<int, 3> row;
        int pays;
    };
    // The rows hold stop numbers. Stop 6 stands in for another stop: 6-6-2 pays the same 150 as
    // 2-2-2, and 7-6-7 pays 75, while three 6s have their own 400. It cannot join two unlike stops
    // such as 2 and 7, so 2-6-7 pays nothing.
    const Case cases[] = {{{6, 6, 2}, 150}, {{2, 2, 6}, 150}, {{6, 6, 1}, 4},  {{3, 3, 5}, 5},
                          {{1, 4, 9}, 1},   {{6, 6, 6}, 400}, {{2, 7, 8}, 0},  {{2, 2, 2}, 150},
                          {{7, 6, 7}, 75},  {{8, 8, 6}, 30},  {{3, 3, 3}, 20}, {{5, 6, 5}, 10},
                          {{10, 10, 6}, 5}, {{3, 10, 6}, 5},  {{1, 1, 1}, 4},  {{4, 6, 4}, 3},
                          {{9, 9, 9}, 2},   {{6, 4, 9}, 1},   {{1, 3, 4}, 0},  {{2, 6, 7}, 0},
                          {{5, 5, 1}, 0},   {{10, 10, 10}, 5}};
    for (const Case& c : cases) {
        EXPECT_EQ(ninth::rowPay(c.row), c.pays) << c.row[0] << "-" << c.row[1] << "-" << c.row[2];
    }
    // These are the two groups whose mixed rows pay: 3-3-5 gives 5 and 1-4-9 gives 1. A stop from
    // outside breaks the row, as 5-5-1 and 1-3-4 show.
    EXPECT_EQ(G::isAnyOf3510(10), 1);
    EXPECT_EQ(G::isAnyOf3510(6), 0);
    EXPECT_EQ(G::isAnyOf149(9), 1);
    EXPECT_EQ(G::isAnyOf149(2), 0);
}

TEST(NinthPaytable, WeightTableCountsPerStop) {
    // The counts add up to 64, so each is that stop's chance out of 64: stop 6, the one that
    // stands in for others, comes 3 times in 64 and stop 0 comes 13 times.
    const int expected[ninth::kStops] = {13, 2, 5, 13, 5, 4, 3, 4, 11, 4};
    for (int stop = 0; stop < ninth::kStops; ++stop) {
        EXPECT_EQ(std::count(ninth::kStopWeights.begin(), ninth::kStopWeights.end(), stop), expected[stop])
            << stop;
    }
    // The counts alone would accept a shuffled table. The order matters because it decides which
    // stop a given entry lands on.
    EXPECT_TRUE(std::is_sorted(ninth::kStopWeights.begin(), ninth::kStopWeights.end()));
}

TEST_F(NinthTest, BetsAsATable) {
    enum Button { BetOne, Lines3, Lines5, BetMax, Clear, Spin };
    struct Case {
        int64_t credits;
        int lines, betPerLine;
        Button button;
        int64_t creditsAfter;
        int linesAfter, betAfter;
        bool spins;
    };
    // The credits are what is left after the bet, so a button moves only the difference. Going
    // from 1 to 3 lines at 1 coin takes 2 more, and clearing 3 lines at 2 coins gives 6 back.
    const Case cases[] = {
        {10, 3, 1, BetOne, 7, 3, 2, false},   // 3 lines at 2 coins: 6 taken in all
        {24, 1, 2, BetMax, 24, 1, 2, false},  // 25 needed besides the bet
        {25, 1, 2, BetMax, 2, 5, 5, true},    // 2 back, 25 taken
        {3, 3, 5, BetOne, 15, 3, 1, false},   // 5 -> 1 on 3 lines gives 12 back
        {2, 3, 5, BetOne, 2, 3, 5, false},    // fewer credits than lines: not even 5 -> 1
        {0, 3, 5, BetOne, 0, 3, 5, false},    // the same with nothing left
        {2, 3, 1, BetOne, 2, 3, 1, false},   {1, 1, 4, BetOne, 0, 1, 5, false},  // one line, one credit
        {0, 1, 1, Lines3, 0, 1, 1, false},                                       // no credits for more lines
        {2, 1, 1, Lines3, 0, 3, 1, false},   {0, 3, 2, Clear, 6, 1, 0, false},
        {4, 5, 1, Lines3, 6, 3, 1, false},  // fewer lines: always allowed, the difference back
        {0, 1, 0, Spin, 0, 1, 0, false},    // nothing bet, nothing to repeat
        {3, 2, 1, Spin, 3, 2, 1, true},
    };
    // A new game for each case keeps a bet remembered from one case from being repeated in the
    // next.
    for (const Case& c : cases) {
        g = std::make_unique<FakeNinth>();
        ReelMoneyTestAccess::setInsertMoneyOpen(*g, 0);
        ReelMoneyTestAccess::setCredits(*g, c.credits);
        Access::setBet(*g, c.lines, c.betPerLine);
        switch (c.button) {
            case BetOne:
                g->betOne();
                break;
            case Lines3:
                g->selectLines(3);
                break;
            case Lines5:
                g->selectLines(5);
                break;
            case BetMax:
                g->betMax();
                break;
            case Clear:
                g->clearBet();
                break;
            case Spin:
                g->spinButton();
                break;
        }
        EXPECT_EQ(g->credits, c.creditsAfter) << c.credits << " " << static_cast<int>(c.button);
        EXPECT_EQ(g->lines, c.linesAfter);
        EXPECT_EQ(g->betPerLine, c.betAfter);
        // Only bet max and the spin button may start a round. Spin charges nothing further,
        // because the bet was taken while it was being built: 3 credits stay 3.
        EXPECT_EQ(g->spinState == G::SpinStart, c.spins);
    }
}

TEST_F(NinthTest, TheSpinButtonRepeatsTheLastBetAfterTheRound) {
    ReelMoneyTestAccess::setCredits(*g, 20);
    // Choosing lines on an empty bet costs nothing. Each coin per line then takes 3 credits, so
    // two of them bring 20 down to 14.
    g->selectLines(3);
    g->betOne();
    g->betOne();
    EXPECT_EQ(g->credits, 14);
    clickOn(*g, boxes::kSpin);
    ASSERT_EQ(g->spinState, G::SpinStart);
    g->finishRoundNow();
    ASSERT_EQ(g->spinState, G::RoundOver);
    // Read after the round, whose random stops may have won something; only the 6 coins of the
    // repeated bet should be missing afterwards.
    const int64_t before = g->credits;
    clickOn(*g, boxes::kSpin);  // clears the round, then repeats 3 lines at 2
    EXPECT_EQ(g->spinState, G::SpinStart);
    EXPECT_EQ(g->credits, before - 6);
    EXPECT_EQ(g->lines, 3);
    EXPECT_EQ(g->betPerLine, 2);
}

TEST_F(NinthTest, EnterAfterTypingMoneyRepeatsNothing) {
    ReelMoneyTestAccess::setCredits(*g, 30);
    g->betMax();
    g->finishRoundNow();
    g->openInsertMoney();
    g->key('5');
    g->key(13);
    EXPECT_EQ(g->insertMoneyOpen, 0);
    // Putting money in forgets the bet that Enter would repeat. Otherwise the next Enter, pressed
    // out of habit after typing, would spin a full 25 coins.
    EXPECT_EQ(Access::lastBetPerLine(*g), 0);
    g->key(13);
    EXPECT_EQ(g->spinState, G::RoundOver);
    // Backspace on an empty popup does nothing.
    g->openInsertMoney();
    g->key(8);
    EXPECT_TRUE(g->moneyDigits.empty());
    EXPECT_EQ(g->insertMoneyOpen, 1);
}

TEST_F(NinthTest, OneLineReelZeroHeldRespinsTheOtherBottomCells) {
    ReelMoneyTestAccess::setCredits(*g, 10);
    g->betOne();
    g->spinButton();
    spinToHold({1, 2, 3});
    clickOn(*g, boxes::onScreen(boxes::kHoldsOnStrip[0]));
    EXPECT_EQ(g->held[0], 1);
    clickOn(*g, boxes::onScreen(boxes::kRespinOnStrip));
    EXPECT_EQ(g->spinState, G::HoldCopy);
    EXPECT_EQ(g->jingles.back(), Jingle::Hold);
    // With one line there is no row above to copy into, so a single frame after 51 ms ends
    // HoldCopy and sets the cells that are not held spinning.
    clock.advance(51);
    g->update();
    EXPECT_EQ(g->spinState, G::Respinning);
    EXPECT_EQ(g->cellSpinning[0], 0);
    EXPECT_EQ(g->cellSpinning[1], 1);
    EXPECT_EQ(g->cellSpinning[2], 1);
    // Cells from 3 upward belong to lines without a bet and must stay still.
    for (int cell = 3; cell < ninth::kCells; ++cell) EXPECT_EQ(g->cellSpinning[cell], 0);
    runUntil(G::Evaluate);
    EXPECT_EQ(g->cells[0], 1);
}

// Cells are numbered by row from the bottom, three to a row, so cell % 3 is the reel. Holding
// reels 0 and 2 on three lines copies their bottom stops into 3, 5, 6 and 8, and leaves reel 1's
// cells 1, 4 and 7 to respin.
TEST_F(NinthTest, ThreeLinesReelsZeroAndTwoHeldCopyInOrderThenRespin) {
    ReelMoneyTestAccess::setCredits(*g, 10);
    g->selectLines(3);
    g->betOne();
    g->spinButton();
    spinToHold({4, 5, 6});
    Access::held(*g)[0] = 1;
    Access::held(*g)[2] = 1;
    g->respin();
    std::vector<int> copied;
    uint32_t lastCopy = 0;
    while (g->spinState == G::HoldCopy) {
        clock.advance(1);
        g->update();
        // The frame that leaves HoldCopy also sets the respinning cells going, and these must not
        // be taken for copies.
        if (g->spinState != G::HoldCopy) break;
        for (int cell = 3; cell < 9; ++cell) {
            // During HoldCopy the spinning mark sits on the cell being copied and stays there for
            // many 1 ms frames, so a cell is recorded only when it differs from the last one
            // recorded.
            if (g->cellSpinning[cell] && (copied.empty() || copied.back() != cell)) {
                if (!copied.empty()) {
                    // The first copy has no earlier one to be measured against, so the spacing is
                    // checked from the second on.
                    EXPECT_GE(clock.now() - lastCopy, 51u);
                }
                copied.push_back(cell);
                lastCopy = clock.now();
                EXPECT_EQ(g->cells[cell], g->cells[cell % 3]);
            }
        }
    }
    EXPECT_EQ(copied, (std::vector<int>{3, 5, 6, 8}));
    ASSERT_EQ(g->spinState, G::Respinning);
    for (int cell : {1, 4, 7}) Access::targetStops(*g)[cell] = 0;
    std::vector<int> stopped;
    while (g->spinState == G::Respinning) {
        // Taken before the frame, so that comparing it with the state afterwards shows which cell
        // stopped in this very frame, and so the order of the stops.
        const int before[] = {g->cellSpinning[1], g->cellSpinning[4], g->cellSpinning[7]};
        clock.advance(10);
        g->update();
        const int cellsWatched[] = {1, 4, 7};
        for (int i = 0; i < 3; ++i) {
            if (before[i] && !g->cellSpinning[cellsWatched[i]]) stopped.push_back(cellsWatched[i]);
        }
    }
    EXPECT_EQ(stopped, (std::vector<int>{1, 4, 7}));
    EXPECT_EQ(g->spinState, G::Evaluate);
    // The copies last through the respin: cell 3 still has the 4 of cell 0, and cell 8 the 6 of
    // cell 2.
    EXPECT_EQ(g->cells[3], 4);
    EXPECT_EQ(g->cells[8], 6);
}

TEST_F(NinthTest, AllHeldOnFiveLinesPassesTheFifteenCellsOnePerFrame) {
    ReelMoneyTestAccess::setCredits(*g, 30);
    g->betMax();
    spinToHold({7, 7, 7});
    for (int& hold : Access::held(*g)) hold = 1;
    g->respin();
    // Frames of 60 ms are longer than the 51 ms between copies, so none is spent waiting while the
    // twelve cells above the bottom row are filled.
    runUntil(G::Respinning, 5000, 60);
    for (int cell = 0; cell < ninth::kCells; ++cell) EXPECT_EQ(g->cellSpinning[cell], 0);
    int frames = 0;
    while (g->spinState == G::Respinning) {
        clock.advance(34);
        g->update();
        ++frames;
    }
    // Held cells are not skipped in one go. The pass still visits all fifteen, one for each 34 ms
    // frame, before the round can be evaluated.
    EXPECT_EQ(frames, 15);
    EXPECT_EQ(g->spinState, G::Evaluate);
    for (int cell = 0; cell < ninth::kCells; ++cell) EXPECT_EQ(g->cells[cell], 7);
}

TEST_F(NinthTest, FiveLinesNoneHeldEndsInEvaluateAfterCellFourteen) {
    ReelMoneyTestAccess::setCredits(*g, 30);
    g->betMax();
    spinToHold({0, 0, 0});
    g->respin();
    runUntil(G::Respinning, 5000, 60);
    for (int cell = 0; cell < ninth::kCells; ++cell) EXPECT_EQ(g->cellSpinning[cell], 1);
    while (g->spinState == G::Respinning) {
        clock.advance(34);
        g->update();
        // The index may reach kCells, which is one past the last cell and marks the end of the
        // pass. A larger value would point outside the cell arrays.
        ASSERT_LE(Access::cellIndex(*g), ninth::kCells);
    }
    EXPECT_EQ(Access::cellIndex(*g), ninth::kCells);
    EXPECT_EQ(g->spinState, G::Evaluate);
    // One more frame evaluates the rows, books the spin and starts the count-up. The booking must
    // happen once, or the statistics would count the round twice.
    clock.advance(1);
    g->update();
    EXPECT_EQ(g->spinState, G::CountUp);
    EXPECT_EQ(g->booked, 1);
}

TEST_F(NinthTest, TheFirstRowReachingTwentyPerCoinChoosesTheJingle) {
    Access::setBet(*g, 3, 2);
    const int row1[] = {6, 6, 5};  // 7-7-6
    for (int i = 0; i < 3; ++i) Access::cells(*g)[3 + i] = row1[i];
    // 2-7-2 / 7-2-7: nothing
    for (int cell : {0, 1, 2, 6, 7, 8}) Access::cells(*g)[cell] = cell % 2 == 0 ? 1 : 6;
    // evaluate fills rowWin, which jingleFor reads, so it has to run first. The 150 coins at 2 per
    // line are 75 per coin, which picks Double.
    EXPECT_EQ(g->evaluate(), 150);
    EXPECT_EQ(g->rowWin[1], 150);
    EXPECT_EQ(g->jingleFor(), Jingle::Double);
    // Cleared so that row 0 alone decides the jingle in the cases below.
    Access::rowWin(*g)[1] = 0;
    struct Case {
        int perCoin;
        Jingle jingle;
    };
    for (const Case& c : {Case{400, Jingle::HomeRun}, Case{150, Jingle::Triple}, Case{30, Jingle::Single},
                          Case{20, Jingle::TripleBar}, Case{10, Jingle::None}}) {
        // rowWin holds coins for the whole line bet, so the pay per coin is doubled to fit 2 coins
        // per line. The last case, 10 per coin, stays under the 20 that earns a jingle.
        Access::rowWin(*g)[0] = c.perCoin * 2;
        EXPECT_EQ(g->jingleFor(), c.jingle) << c.perCoin;
    }
}

TEST(NinthStatistics, HighPaysFromOneHundredCoinsAndMoneyBetAtTheDenomination) {
    PlayerRecord player{};
    int winRun = 0, loseRun = 0;
    // Each booking adds 8 VIP points and a bet of 25 coins at 0.25, which makes 6.25 in money and
    // 12.5 for both. The last value is where high pays begin: a win of 150 counts as high, 99 as
    // low.
    machine_money::bookSpin(player, 19, {8, 25, 150, 0.25f, 100}, winRun, loseRun);
    machine_money::bookSpin(player, 19, {8, 25, 99, 0.25f, 100}, winRun, loseRun);
    EXPECT_EQ(player.stat(PlayerStat::HighPays, 19), 1);
    EXPECT_EQ(player.stat(PlayerStat::LowPays, 19), 1);
    EXPECT_EQ(player.vipPoints, 16);
    EXPECT_FLOAT_EQ(player.statFloat(PlayerStat::MoneyBet, 19), 12.5f);
}

TEST_F(NinthTest, ClicksByState) {
    ReelMoneyTestAccess::setCredits(*g, 30);
    // A hold outside HoldPhase does nothing.
    clickOn(*g, boxes::onScreen(boxes::kHoldsOnStrip[1]));
    EXPECT_EQ(g->held[1], 0);
    g->betMax();
    clock.advance(1);
    g->update();
    ASSERT_EQ(g->spinState, G::Spinning);
    // The second insert-money area opens the popup mid-spin; the spin goes on.
    clickOn(*g, boxes::kInsertMoneyArea2);
    EXPECT_EQ(g->insertMoneyOpen, 1);
    // Nothing was typed, so Enter only closes the popup.
    g->key(13);
    EXPECT_EQ(g->insertMoneyOpen, 0);
    runUntil(G::HoldPhase);
    // A bottom cell holds like its button.
    clickOn(*g, boxes::kBottomCells[2]);
    EXPECT_EQ(g->held[2], 1);
    // Cell and button toggle the same flag, so this click releases what the click on the cell
    // held.
    clickOn(*g, boxes::onScreen(boxes::kHoldsOnStrip[2]));
    EXPECT_EQ(g->held[2], 0);
}

TEST_F(NinthTest, MWithThePageOpenSpinsBehindIt) {
    ReelMoneyTestAccess::setCredits(*g, 30);
    g->key('.');
    ASSERT_EQ(g->paytableOpen, 1);
    // The open page does not swallow the key: bet max takes 25 of the 30 credits and starts the
    // round.
    g->key('m');
    EXPECT_EQ(g->spinState, G::SpinStart);
    EXPECT_EQ(g->credits, 5);
}

TEST_F(NinthTest, ADenominationChangeGivesTheBetBackFirst) {
    ReelMoneyTestAccess::setCredits(*g, 10);
    g->selectLines(2);
    g->betOne();
    g->betOne();
    ASSERT_EQ(g->credits, 6);
    const int64_t bank = g->bank;
    clickOn(*g, boxes::kDenomination);
    // All 10 credits are cashed at the old one-dollar denomination, the 4 in the bet included. If
    // the bet were not given back first, only 6 would reach the bank.
    EXPECT_EQ(g->bank, bank + 10);
    EXPECT_EQ(g->credits, 0);
    EXPECT_EQ(g->totalBet(), 0);
    EXPECT_FLOAT_EQ(g->denomination, 5.0f);
}

TEST_F(NinthTest, LeavingInEveryStatePaysWhatIsOwed) {
    // Leaving with a bet built gives it back; leaving mid-round plays the drawn round out and pays it.
    for (int state : {G::Idle, G::SpinStart, G::Spinning, G::HoldPhase, G::HoldCopy, G::Respinning,
                      G::Evaluate, G::CountUp}) {
        g = std::make_unique<FakeNinth>();
        ReelMoneyTestAccess::setInsertMoneyOpen(*g, 0);
        ReelMoneyTestAccess::setCredits(*g, 40);
        if (state == G::Idle) {
            g->selectLines(4);
            g->betOne();
        } else {
            g->betMax();
            Access::held(*g)[0] = 1;
            for (int i = 0; i < 20000 && g->spinState != state; ++i) {
                clock.advance(7);
                g->update();
                // The game waits in HoldPhase for the player, so the later states are reached only
                // by respinning here.
                if (g->spinState == G::HoldPhase && state != G::HoldPhase) g->respin();
            }
            ASSERT_EQ(g->spinState, state);
        }
        const int64_t bank = g->bank;
        // While Idle the bet still belongs to the player and comes back. Once the round has
        // started it is spent, and only the credits and the win are owed.
        const int64_t owed = g->credits + (state == G::Idle ? g->totalBet() : 0);
        const int64_t paidBefore = g->paid;
        g->leaveMachine();
        EXPECT_EQ(g->credits, 0);
        if (state == G::Idle) {
            EXPECT_EQ(g->bank, bank + owed);
            EXPECT_EQ(g->booked, 0);
        } else {
            EXPECT_EQ(g->booked, 1) << state;
            // In CountUp part of the win may already be in the credits. With a win of 30 of which
            // 10 is counted, the credits include that 10, so just 20 more is due; subtracting
            // paidBefore avoids counting it twice.
            EXPECT_EQ(g->bank, bank + owed + g->bookedWin - paidBefore) << state;
            EXPECT_EQ(g->paid, g->bookedWin) << state;
            for (int cell = 0; cell < ninth::kCells; ++cell) EXPECT_EQ(g->cellSpinning[cell], 0);
        }
    }
}

// bankroll + credits × denomination + the bet not yet spun changes only by the bets spun and the wins
// booked, at $1 and at 5 cents: an insert, at the cap too, buys exactly what it takes.
TEST_F(NinthTest, LedgerOverRandomClicksAndKeys) {
    struct Run {
        int denominationIndex;
        const char* firstInsert;  // brings the credits close to the cap
    };
    // Typed as dollars, 9950 buys 9950 credits at one dollar, and 497 buys 9940 at 5 cents, so
    // both runs start at much the same height.
    for (const Run run : {Run{4, "9950"}, Run{0, "497"}}) {
        // The choice of actions has its own generator, apart from the game's draws, and restarts
        // from the same seed for each run.
        std::mt19937 random(99);
        g = std::make_unique<FakeNinth>();
        ReelMoneyTestAccess::setIntroPlayed(*g, 1);
        g->bank = 20000;
        ReelMoneyTestAccess::setDenomination(*g, run.denominationIndex);
        // Whole cents keep the sums exact; adding up credits at 0.05 in floating point would
        // drift.
        const int64_t cents = machine_money::denominationCents(g->denomination);
        g->openInsertMoney();
        for (const char* c = run.firstInsert; *c; ++c) g->key(*c);
        g->key(13);
        // The win not yet counted is owed too, and a bet spun counts as bet once the spin is booked.
        const auto pool = [&] {
            // With 95 credits and a bet of 5 the pool is 100. Booking drops it to 95 while
            // bookedBet grows by 5, so both sides of the check move together.
            const bool betNotBooked = g->spinState != G::CountUp && g->spinState != G::RoundOver;
            return g->bank * 100 + (g->credits + g->win + (betNotBooked ? g->totalBet() : 0)) * cents;
        };
        const int64_t start = pool();
        // The denomination button is left out on purpose, because cents is worked out once for the
        // whole run.
        std::vector<Box> targets{boxes::kBetOne,
                                 boxes::kBetMax,
                                 boxes::kSpin,
                                 boxes::kClearBet,
                                 boxes::kInsertMoneyArea2,
                                 boxes::kPaytableButton,
                                 boxes::kPaytableClose,
                                 boxes::kBottomCells[0],
                                 boxes::kBottomCells[1],
                                 boxes::onScreen(boxes::kRespinOnStrip)};
        for (const Box& lines : boxes::kLines) targets.push_back(lines);
        const int keys[] = {13, 'm', 'n', '.', ',', '5', 8};
        int capInserts = 0;
        for (int i = 0; i < 6000; ++i) {
            // The step can be 0 ms as well as nearly 400, so frames without any time passing are
            // covered too.
            clock.advance(static_cast<uint32_t>(random() % 400));
            g->update();
            // Built before the action, so that cutByCap can judge afterwards whether the action
            // closed the popup with an insert the cap cut short.
            const InsertWatch insert{g->insertMoneyOpen != 0, g->moneyDigits, g->credits, g->bank,
                                     g->denomination};
            const int action = static_cast<int>(random() % 10);
            if (action < 5) {
                clickOn(*g, targets[random() % targets.size()]);
            } else if (action < 7) {
                g->key(keys[random() % std::size(keys)]);
            } else if (action == 7 && g->spinState == G::HoldPhase) {
                g->respin();
            }
            capInserts += insert.cutByCap(g->insertMoneyOpen != 0);
            // The denomination stays as it is; the bank absorbs nothing else.
            ASSERT_EQ(pool() - start, (g->bookedWin - g->bookedBet) * cents)
                << "step " << i << " at " << g->denomination;
            ASSERT_GE(g->credits, 0);
        }
        g->leaveMachine();
        // Only the cents below a dollar that the cash-out truncates are lost.
        const int64_t owed = start + (g->bookedWin - g->bookedBet) * cents;
        EXPECT_LE(g->bank * 100, owed);
        // The bank holds whole dollars. If 1995 cents are owed, 19 dollars are paid out: 1900 is
        // not above 1995 and is above 1895, so less than a dollar went missing.
        EXPECT_GT(g->bank * 100, owed - 100);
        // Without spins and capped inserts the equality above would hold without having tested
        // anything, so the run must show that it met both.
        EXPECT_GT(g->booked, 10);
        EXPECT_GT(capInserts, 0) << "at " << g->denomination;
    }
}

TEST(NinthReturn, ExactPerCoinWithoutHoldsAndWithTheBestHolds) {
    const auto r = ninth::exactReturns();
    // About 0.844 coins back per coin. The 64 entries on each of three reels make 262144 equally
    // likely rows, and the denominator is half of that because the fraction is in lowest terms.
    EXPECT_EQ(r.noHold.numerator, 110659u);
    EXPECT_EQ(r.noHold.denominator, 131072u);
    // About 2.776 coins back per coin when the best holds are chosen. The fractions are exact, so
    // any change to the weights or the pays shows up here without a tolerance to hide it.
    EXPECT_EQ(r.bestHolds.numerator, 23848380907u);
    EXPECT_EQ(r.bestHolds.denominator, 8589934592u);
}
