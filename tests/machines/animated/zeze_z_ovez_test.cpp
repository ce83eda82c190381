// ZEZE-Z-OVEZ: its table, its paytable through the shared line pay, the strike and spare count over the
// played lines, the bowling set-up, the bonus on scripted draws (award, statistics, ball swing), the way
// into the bonus and out of it on leaving, the line jingles, and the ledger property with the bonus.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <numeric>

#include "machines/animated/five_reel_return.h"
#include "machines/animated/zeze_z_ovez.h"
#include "tests/machines/animated/five_reel_game_access.h"
#include "tests/machines/animated/five_reel_screen_support.h"
#include "tests/machines/reel_money_access.h"

namespace {

using five_reel::SymbolList;
using fivereeltest::Forced;
using fivereeltest::rows;
using Bowl = Forced<ZezeZOvezScreen>;

// The wild is symbol 8 here, so the case names below that spell a line as 8 8 3 8 4 mean W, W, 3,
// W, 4 in the data.
constexpr int W = ZezeZOvezScreen::kWild;
constexpr int kShowWins = 5;
constexpr int kIdle = 1;
const int kIntro = ZezeZOvezScreen::rules().bonus.introState;
constexpr int kRoundOver = ZezeZOvezScreen::kRoundOver;

// Nothing pays and nothing counts: reel 1 all 5s, reel 2 without one, so no line starts a run.
const five_reel::Window kBlank = rows({5, 6, 5, 6, 5}, {5, 7, 6, 7, 6}, {5, 6, 7, 5, 7});
// Line 1 reads 1 3 1 5 1: three strikes, no pay.
const five_reel::Window kStrikes = rows({5, 6, 5, 6, 5}, {1, 3, 1, 5, 1}, {7, 5, 7, 5, 7});

// rand15() answers from a queue while set, then 0.
class Draws {
public:
    // The lambda captures this and reads the member queue on each draw, so the object has to stay
    // at its address while the source is installed; that is why copying is deleted below.
    Draws() {
        setRandomSource([this] {
            if (queue.empty()) return 0;
            const int v = queue.front();
            queue.pop_front();
            return v;
        });
    }
    // Takes the source out again before the queue dies; otherwise the next draw anywhere in the
    // program would call a lambda with a dangling pointer.
    ~Draws() { setRandomSource(nullptr); }
    Draws(const Draws&) = delete;
    Draws& operator=(const Draws&) = delete;
    // One roll: its pins (1-10), the pin-fall variant (1-2) and the strike sound's draw.
    void roll(int pins, int variant = 1) {
        // A pin draw is turned into pins by % 10 + 1, so the queue gets one less than the wanted
        // number: roll(3) queues 2, 0, 0 and comes out as 3 pins in variant 1. The three values
        // have to be queued in the order the bonus draws them, or a sound's draw would be read as
        // pins.
        queue.push_back(pins - 1);
        queue.push_back(variant - 1);
        queue.push_back(0);
    }
    std::deque<int> queue;
};

// The index is the symbol number. The counts add up to 100 cells: 4 strikes (1), 7 spares (2) and
// 5 wilds (8) among them, and symbol 0 does not occur on the reel.
TEST(ZezeZOvez, TableHoldsTheStatedCounts) {
    const auto counts = five_reel::symbolCounts(ZezeZOvezScreen::kReel);
    const int expected[9] = {0, 4, 7, 11, 15, 18, 20, 20, 5};
    for (int s = 0; s <= 8; ++s) EXPECT_EQ(counts[s], expected[s]) << s;
}

// Wins grow linearly with the coins: five wilds are worth 4000 a coin and so 8000 at 2 coins, and
// 1 1 2 2 2 at 3 coins pays 3 × 5 = 15. Runs count from the first reel, which is why 1 3 1 5 1
// ends after one cell and pays nothing.
TEST(ZezeZOvez, LinePays) {
    struct Case {
        const char* name;
        SymbolList line;
        int coins;
        int64_t win;
        int symbol;
        int cells;
    };
    const Case cases[] = {
        {"five wilds pay alone", {W, W, W, W, W}, 2, 8000, W, 5},
        {"8 8 3 8 4: four of 3, not doubled", {W, W, 3, W, 4}, 1, 20, 3, 4},
        {"8 8 8 8 1: five strikes' pay", {W, W, W, W, 1}, 1, 4000, 1, 5},
        {"1 3 1 5 1 pays nothing", {1, 3, 1, 5, 1}, 1, 0, 0, 0},
        {"1 1 2 2 2: two strikes", {1, 1, 2, 2, 2}, 3, 15, 1, 2},
        {"6 8 6: no doubling", {6, W, 6, 5, 7}, 1, 5, 6, 3},
        {"7 7 pays from two", {7, 7, 5, 6, 5}, 1, 2, 7, 2},
        {"four wilds then 2: five spares", {W, W, W, W, 2}, 5, 12500, 2, 5},
        {"8 8 5: the wilds take the 5", {W, W, 5, 6, 5}, 1, 5, 5, 3},
        {"8 5 5 5 5 W-led run of 5", {W, 5, 5, 5, 5}, 1, 100, 5, 5},
    };
    for (const Case& c : cases) {
        // A line without a pay has to report symbol 0 and 0 cells as well as win 0, so the three
        // fields are checked for the losing case too.
        const auto pay = ZezeZOvezScreen::rules().evaluateLine(c.line, c.coins);
        EXPECT_EQ(pay.win, c.win) << c.name;
        EXPECT_EQ(pay.symbol, c.symbol) << c.name;
        EXPECT_EQ(pay.cells, c.cells) << c.name;
    }
}

// Three or more strikes give two frames for each strike and 2 multiplier balls; otherwise three or
// more spares give 2 × (spares − 1) frames and 1 ball. Strikes go first: 3 strikes with 5 spares
// give 6 frames and 2 balls, not 8 and 1. Zero counts give an empty set-up.
TEST(ZezeZOvez, BowlingSetUpFromTheCounts) {
    struct Case {
        int strikes;
        int spares;
        int frames;
        int balls;
    };
    const Case cases[] = {{5, 0, 10, 2}, {4, 0, 8, 2}, {3, 0, 6, 2}, {0, 5, 8, 1},
                          {0, 4, 6, 1},  {0, 3, 4, 1}, {3, 5, 6, 2}, {0, 0, 0, 0}};
    for (const Case& c : cases) {
        const auto s = BowlingBonus::setUpFor(c.strikes, c.spares);
        EXPECT_EQ(s.frames, c.frames) << c.strikes << " " << c.spares;
        EXPECT_EQ(s.multiplierBalls, c.balls) << c.strikes << " " << c.spares;
    }
}

TEST(ZezeZOvez, ExpectedAwardIsFramesTimesBallsTimesMeanPinsSquared) {
    // rand15() % 10 + 1: 1-8 come up 3277 times in 32768, 9 and 10 3276 times.
    uint64_t sum = 0;
    for (int v = 0; v < 32768; ++v) sum += static_cast<uint64_t>(v % 10 + 1);
    // The sum is 3276 × 55 + 36 = 180216, which over 32768 draws is a mean just under 5.5 pins.
    EXPECT_EQ(sum, BowlingBonus::kPinSumOverDraws);
    // Six frames and two balls multiply to 12 independent pairs of rolls, each worth the mean
    // squared. The two means share the denominator 2^15 × 2^15 = 2^30, so the figure stays a whole
    // number; as credits it is about 363.
    EXPECT_EQ(BowlingBonus::expectedAwardOver2to30({6, 2}), 12u * sum * sum);
}

// The one-line trigger chance of the report's window enumeration, against the five cells of line 1 alone:
// a multinomial over strike, spare and other cells (three or more strikes, else three or more spares).
TEST(ZezeZOvez, OneLineTriggerChanceMatchesTheLineAlone) {
    const auto w = rtp::five::cellWeights(ZezeZOvezScreen::kReel);
    // Weights are numbers of draws out of kDrawRange and not cells out of 100, so the small
    // unevenness of the modulo is carried into the exact chance.
    const uint64_t strike = w[1];
    const uint64_t spare = w[2];
    const uint64_t other = rtp::kDrawRange - strike - spare;
    // Computes in 64 bits and widens only the result. That is enough because a term is used only
    // with three or more strikes or spares, so the large weight of the other cells is at most
    // squared, while the strike and spare weights are small even to the fifth power.
    const auto power = [](uint64_t base, int n) {
        uint64_t r = 1;
        for (int i = 0; i < n; ++i) r *= base;
        return rtp::five::BigUint(r);
    };
    const uint64_t factorial[6] = {1, 1, 2, 6, 24, 120};
    rtp::five::BigUint sum;
    for (int a = 0; a <= 5; ++a) {
        for (int b = 0; a + b <= 5; ++b) {
            // Both counts cannot reach three in five cells, so the two kinds of trigger never
            // overlap and their terms can simply be added.
            if (a < 3 && b < 3) continue;
            // Counts the orders of a strikes, b spares and the rest over five cells. With a = 3
            // and b = 1 it is 120 / (6 × 1 × 1) = 20.
            const uint64_t ways = factorial[5] / (factorial[a] * factorial[b] * factorial[5 - a - b]);
            sum += power(strike, a) * power(spare, b) * power(other, 5 - a - b) * ways;
        }
    }
    // Five cells of 2^15 draws each give the denominator 2^75. The fraction is reduced first
    // because the report is compared as text below, where an unreduced equal value would fail.
    rtp::five::Exact chance{sum, 75};
    chance.reduce();
    ReturnReport report;
    ZezeZOvezScreen::addFeatureReturn(report);
    // Looks for a row whose name starts with this text; rfind from position 0 can match only at
    // the front. The assertion after it stops the test before the end iterator would be
    // dereferenced.
    const auto found = std::find_if(report.begin(), report.end(), [](const ReturnFigure& f) {
        return f.bet.rfind("bowling starts, 1 line ", 0) == 0;
    });
    ASSERT_NE(found, report.end());
    EXPECT_EQ(found->exact, chance.fraction());
    // The line pays per coin, exactly.
    EXPECT_EQ(rtp::five::lineFigures(ZezeZOvezScreen::rules()).perCoin.fraction(),
              "22628824049041466669577 / 2^74");
}

// The ball's swing: past either limit while moving away it is put on the limit and turns; moving back
// towards the range it walks in by five pixels.
TEST(ZezeZOvez, BallSwingClamps) {
    ManualClock clock{1000};
    struct Case {
        int x;
        int direction;
        int nextX;
        int nextDirection;
    };
    const Case cases[] = {{387, 1, 336, -1},  {121, -1, 141, 1}, {121, 1, 126, 1},
                          {387, -1, 382, -1}, {335, 1, 336, -1}, {240, 1, 245, 1}};
    for (const Case& c : cases) {
        BowlingBonus b;
        b.start({4, 1}, clock.now());
        // Position and direction are overwritten after start(), so each case begins from its own
        // values whatever the bonus had set.
        b.ballX = c.x;
        b.ballDirection = c.direction;
        clock.advance(101);
        // No strike callback is passed, as the ball only swings in Aim and does not reach the pins
        // here.
        b.update(clock.now(), nullptr);
        EXPECT_EQ(b.ballX, c.nextX) << c.x << " " << c.direction;
        EXPECT_EQ(b.ballDirection, c.nextDirection) << c.x << " " << c.direction;
    }
}

// Goes through one roll on the bare bonus: clicks that must be refused, the accepted click that
// draws the pins, and the timed steps up to the impact. The button spans 317 to 493 across and 458
// to 539 down with both edges included, so 316 and 540 are the first pixels outside.
TEST(ZezeZOvez, RollOnlyOnTheButtonInAim) {
    ManualClock clock{1000};
    Draws draws;
    BowlingBonus b;
    EXPECT_FALSE(b.click(400, 500, clock.now()));  // not started
    b.start({4, 1}, clock.now());
    EXPECT_FALSE(b.click(316, 500, clock.now()));  // left of the button
    EXPECT_FALSE(b.click(400, 540, clock.now()));  // below it
    // The roll is queued right before the click that counts, because click() itself draws the pins
    // and returns them.
    draws.roll(3);
    const auto roll = b.click(317 + 176, 458 + 81, clock.now());  // its far corner counts
    ASSERT_TRUE(roll);
    EXPECT_EQ(roll->pins, 3);
    EXPECT_EQ(b.state, BowlingBonus::kRoll);
    EXPECT_EQ(b.rollStep, (121 - 240) / 15);       // -7.93 cut toward zero
    EXPECT_FALSE(b.click(400, 500, clock.now()));  // rolling: nothing
    // Fourteen steps move the ball; the fifteenth reaches the pins.
    int strikes = 0;
    for (int i = 0; i < 15; ++i) {
        clock.advance(68);
        b.update(clock.now(), [&](int) { ++strikes; });
    }
    // The step is −119 / 15 = −7, so after fourteen moves the ball is at 240 − 98 = 142 and not at
    // the target 121. The fifteenth update changes to the pins and calls the strike callback once
    // instead of moving.
    EXPECT_EQ(b.ballX, 240 + 14 * b.rollStep);
    EXPECT_EQ(b.state, BowlingBonus::kPins);
    EXPECT_EQ(strikes, 1);
}

class ZezeZOvezScreenTest : public fivereeltest::ScreenTest {
protected:
    // Runs the bonus from Aim with the rolls queued in `draws`, clicking the roll button at each Aim.
    void bowl(Bowl& m, Draws& draws, const std::vector<int>& pins) {
        for (const int p : pins) {
            // A failed ASSERT leaves only this helper and not the calling test, so the callers
            // check the state again after bowl() returns.
            ASSERT_EQ(m.spinState, BowlingBonus::kAim);
            draws.roll(p);
            m.handleClick(400, 500);
            ASSERT_EQ(m.spinState, BowlingBonus::kRoll);
            // The wait ends at Aim, where another roll is due, or at Award after the last one. The
            // cap of 1000 steps of 20 ms turns a stuck bonus into a failed assertion instead of an
            // endless loop.
            for (int i = 0;
                 i < 1000 && m.spinState != BowlingBonus::kAim && m.spinState != BowlingBonus::kAward; ++i) {
                clock.advance(20);
                m.step();  // logic only: the award must not depend on what was drawn
            }
        }
    }
};

// The counts are the best of one line and not a sum over lines, and a count below three is kept as
// 0: 1 1 2 2 2 reports 0 strikes and 3 spares. Two lines that qualify together still arm a single
// bonus, so triggered stays 1.
TEST_F(ZezeZOvezScreenTest, StrikesAndSparesOverThePlayedLines) {
    struct Case {
        const char* name;
        five_reel::Window window;
        int linesButton;  // index into the lines buttons: 0 one line, 4 nine
        int strikes;
        int spares;
        int triggered;
    };
    const Case cases[] = {
        {"1 3 1 5 1 on line 1", kStrikes, 0, 3, 0, 1},
        {"1 1 2 2 2: a spare bonus", rows({5, 6, 5, 6, 5}, {1, 1, 2, 2, 2}, {7, 5, 7, 5, 7}), 4, 0, 3, 1},
        {"three strikes on one line, five spares on another",
         rows({2, 2, 2, 2, 2}, {1, 1, 1, 5, 6}, {7, 5, 7, 5, 7}), 4, 3, 5, 1},
        {"strikes on an unplayed line", rows({1, 1, 1, 6, 5}, {6, 7, 6, 7, 6}, {7, 5, 7, 5, 7}), 0, 0, 0, 0},
        {"the same line played", rows({1, 1, 1, 6, 5}, {6, 7, 6, 7, 6}, {7, 5, 7, 5, 7}), 4, 3, 0, 1},
        {"wilds count for nothing", rows({5, 6, 5, 6, 5}, {1, W, 1, W, 6}, {7, 5, 7, 5, 7}), 4, 0, 0, 0},
        {"five strikes on line 8's V", rows({5, 1, 1, 1, 5}, {1, 7, 6, 7, 1}, {7, 5, 7, 5, 7}), 4, 5, 0, 1},
    };
    for (const Case& c : cases) {
        Bowl m;
        ready(m);
        m.forced.push_back(c.window);
        // The lines have to be chosen first, since the coin button places the bet and starts the
        // reels. The window is already queued by then.
        clickOn(m, m.machineRules().layout.lineButtons[static_cast<size_t>(c.linesButton)]);
        clickOn(m, m.machineRules().layout.coinButtons[0]);
        // The counts are read only once states 2 and 3 have run out, when the window has been
        // evaluated.
        runWhile(m, 2);
        runWhile(m, 3);
        EXPECT_EQ(m.strikeCount, c.strikes) << c.name;
        EXPECT_EQ(m.spareCount, c.spares) << c.name;
        EXPECT_EQ(m.bonusTriggered, c.triggered) << c.name;
    }
}

// A click with the bonus armed pays an open win and goes straight to the intro; without it the
// same win leads to the round-over state. A second click there returns to idle, and a click during
// the intro changes nothing.
TEST_F(ZezeZOvezScreenTest, CollectOrResetAsATable) {
    using Input = FiveReelGame::Input;
    struct Case {
        int state;
        int64_t win;
        int armed;
        int next;
    };
    const Case cases[] = {{kShowWins, 30, 0, kRoundOver}, {kShowWins, 30, 1, kIntro},
                          {kShowWins, 0, 1, kIntro},      {kShowWins, 0, 0, kIdle},
                          {kRoundOver, 0, 0, kIdle},      {kIntro, 0, 1, kIntro}};
    for (const Case& c : cases) {
        Bowl m;
        ready(m, 100);
        FiveReelGameTestAccess::setState(m, c.state);
        ReelMoneyTestAccess::setWin(m, c.win);
        FiveReelGameTestAccess::setBonusTriggered(m, c.armed);
        m.collectOrReset(Input::Click);
        EXPECT_EQ(m.spinState, c.next) << c.state << " " << c.win << " " << c.armed;
        // Holds for each row: an uncollected 30 turns 100 credits into 130, also when the next
        // state is the intro, and with win 0 the credits stay at 100.
        EXPECT_EQ(m.credits, 100 + c.win);
    }
}

TEST_F(ZezeZOvezScreenTest, KeysDoNotCollectWhileABonusIsPending) {
    Bowl m;
    ready(m);
    FiveReelGameTestAccess::setState(m, kShowWins);
    // Nine lines and a last bet of 9 are set so that the keys would have a bet to work with; a key
    // that does nothing here is held back by the armed bonus and not by a missing bet.
    FiveReelGameTestAccess::setLines(m, 9);
    FiveReelGameTestAccess::setLastBet(m, 9);
    ReelMoneyTestAccess::setWin(m, 40);
    FiveReelGameTestAccess::setBonusTriggered(m, 1);
    for (const int key : {13, int{'M'}, int{'n'}}) {
        m.handleKey(key);
        EXPECT_EQ(m.spinState, kShowWins) << key;
        EXPECT_EQ(m.win, 40) << key;
    }
    // The counter-check with the same win and no bonus: the key now collects, and 1000 + 40 = 1040
    // shows that this press took no bet off.
    FiveReelGameTestAccess::setBonusTriggered(m, 0);
    m.handleKey('M');  // collects, then a max bet
    EXPECT_EQ(m.spinState, kRoundOver);
    EXPECT_EQ(m.credits, 1040);
}

// When several symbols win at once one jingle is chosen by rank: the spare (7) before the ball (8)
// before the beer (6), so neither the index nor the order of lines decides. Without a win the
// index keeps the 5 of the pull.
TEST_F(ZezeZOvezScreenTest, LineJingles) {
    struct Case {
        const char* name;
        five_reel::Window window;
        int jingle;
    };
    const Case cases[] = {
        {"spares and balls: the spare", rows({2, 2, 5, 6, 5}, {3, 3, 6, 7, 6}, {7, 5, 7, 5, 7}), 7},
        {"balls and beer: the ball", rows({4, 4, 5, 6, 5}, {3, 3, 6, 7, 6}, {7, 5, 7, 5, 7}), 8},
        {"beer alone", rows({4, 4, 5, 6, 5}, {6, 7, 6, 7, 6}, {7, 5, 7, 5, 7}), 6},
        {"no line: the pull stays", kBlank, 5},
    };
    for (const Case& c : cases) {
        Bowl m;
        ready(m);
        spin(m, c.window);
        EXPECT_EQ(m.jingleIndex, c.jingle) << c.name;
    }
}

TEST_F(ZezeZOvezScreenTest, StrikeBonusAwardsFramesTimesBallsWhateverTheBet) {
    // Coin buttons 0 and 4 bet 9 and 45 credits over nine lines. The award has to be 225 for both,
    // since the bonus pays pins and not multiples of the bet.
    for (const int coinButton : {0, 4}) {
        // Each pass begins with a fresh record; otherwise the first pass's statistics would show
        // up in the figures of the second.
        initPlayerRecord(currentPlayer);
        currentPlayer.bankroll = 5000;
        Bowl m;
        ready(m);
        m.cycleDenomination();  // 0.10
        m.cycleDenomination();  // 0.25
        // Set after the denomination is changed, so that the ledger check at the end starts from
        // exactly 1000 credits.
        ReelMoneyTestAccess::setCredits(m, 1000);
        spin(m, kStrikes, coinButton);
        ASSERT_EQ(m.spinState, kShowWins);
        EXPECT_EQ(m.win, 0);
        frame(m);  // nothing to count: straight on to the intro
        ASSERT_EQ(m.spinState, kIntro);
        runWhile(m, kIntro);
        ASSERT_EQ(m.spinState, BowlingBonus::kAim);
        EXPECT_EQ(m.bowling.framesLeft, 6);
        EXPECT_EQ(m.bowling.multiplierBallsLeft, 2);
        Draws draws;
        // Three strikes give 6 frames and 2 balls, so the first six rolls add up to 5 + 6 + 7 + 8
        // + 9 + 10 = 45, the last two to 2 + 3 = 5, and the award is 45 × 5 = 225.
        bowl(m, draws, {5, 6, 7, 8, 9, 10, 2, 3});
        ASSERT_EQ(m.spinState, BowlingBonus::kAward);
        EXPECT_EQ(m.bowling.frameTotal(), 45);
        EXPECT_EQ(m.bowling.multiplierTotal, 5);
        clock.advance(2001);
        m.step();
        // The award goes back to the show-wins state as an ordinary win with paid at 0, so the
        // same count-up that serves line wins moves it to the credits.
        EXPECT_EQ(m.spinState, kShowWins);
        EXPECT_EQ(m.bonusTriggered, 0);
        EXPECT_EQ(m.win, 225);
        EXPECT_EQ(m.paid, 0);
        EXPECT_EQ(m.bonusCredits, std::vector<int64_t>{225});
        EXPECT_EQ(currentPlayer.stat(PlayerStat::LargestBonusWin, 33), 225);
        const int64_t bet = coinButton == 0 ? 9 : 45;
        // The spin's bet lost, the award won, in dollars at 0.25.
        EXPECT_FLOAT_EQ(currentPlayer.statFloat(PlayerStat::WonLoss, 33), -0.25f * bet + 56.25f);
        // Each frame moves part of the win to the credits. The end figures are 1000 − 9 + 225 =
        // 1216 and 1000 − 45 + 225 = 1180.
        for (int i = 0; i < 2000 && m.win > 0; ++i) frame(m);
        EXPECT_EQ(m.credits, 1000 - bet + 225);
        EXPECT_EQ(m.paid, 225);
    }
}

TEST_F(ZezeZOvezScreenTest, LeavingBeforeTheAwardForfeitsTheBonusAndAfterItPaysIt) {
    for (const bool awarded : {false, true}) {
        initPlayerRecord(currentPlayer);
        currentPlayer.bankroll = 5000;
        Bowl m;
        ready(m);
        spin(m, kStrikes);
        frame(m);
        runWhile(m, kIntro);
        Draws draws;
        // Before the award: the last multiplier ball not yet rolled.
        bowl(m, draws,
             awarded ? std::vector<int>{10, 10, 10, 10, 10, 10, 10, 10}
                     : std::vector<int>{10, 10, 10, 10, 10, 10, 10});
        ASSERT_EQ(m.spinState, awarded ? BowlingBonus::kAward : BowlingBonus::kAim);
        if (awarded) {
            clock.advance(2001);
            m.step();
            ASSERT_EQ(m.win, 1200);
        }
        // Credits are cashed at 20 to the dollar and the remainder is dropped: 991 give 49
        // dollars, and 991 + 1200 = 2191 give 109.
        m.settleBeforeLeaving();
        // 1000 credits at 0.05, less the 9 bet, plus the award once booked.
        EXPECT_EQ(currentPlayer.bankroll, 5000 + (awarded ? (991 + 1200) / 20 : 991 / 20)) << awarded;
        EXPECT_EQ(currentPlayer.stat(PlayerStat::LargestBonusWin, 33), awarded ? 1200 : 0) << awarded;
    }
}

TEST_F(ZezeZOvezScreenTest, TheBallStaysWhereTheLastRollLeftIt) {
    Bowl m;
    ready(m);
    EXPECT_EQ(m.bowling.ballX, 240);
    EXPECT_EQ(m.bowling.ballDirection, 1);
    spin(m, kStrikes);
    frame(m);
    runWhile(m, kIntro);
    Draws draws;
    bowl(m, draws, {1, 1, 1, 1, 1, 1, 1, 1});
    const int x = m.bowling.ballX;
    // The last roll leaves the ball beyond the swing's right limit of 336, a place the swing alone
    // would not leave it at, so the comparison at the end cannot succeed by chance.
    EXPECT_GT(x, 336);  // one pin rolls towards 387
    clock.advance(2001);
    m.step();
    for (int i = 0; i < 200 && m.win > 0; ++i) frame(m);
    m.handleClick(300, 300);  // collect
    ASSERT_EQ(m.spinState, kIdle);
    spin(m, kStrikes);
    frame(m);
    // One jump past the intro and a single step enter Aim, so the position is read before the ball
    // has had time to swing.
    clock.advance(1001);
    m.step();
    ASSERT_EQ(m.spinState, BowlingBonus::kAim);
    EXPECT_EQ(m.bowling.ballX, x);
}

TEST_F(ZezeZOvezScreenTest, LedgerMovesOnlyByBetsAndWinsBonusIncluded) {
    // The point lies on the roll button. It is passed three times because each roll needs its own
    // click, and kStrikes is the window that brings the bonus into the run.
    const Point roll{400, 500};
    fivereeltest::ledgerProperty<ZezeZOvezScreen>(kStrikes, {roll, roll, roll}, clock);
}

}  // namespace
