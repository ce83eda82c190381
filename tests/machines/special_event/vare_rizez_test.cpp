// VARE RIZEZ: its paytable and tables, the stop trigger and the bonus after the count-up, the ring bonus
// on a scripted generator and the manual clock, its clicks, leaving, and the ledger over random play.
#include "machines/special_event/vare_rizez.h"

#include <gtest/gtest.h>

#include "machines/special_event/vare_rizez_return.h"
#include "machines/traditional/three_reel_rules.h"
#include "tests/machines/click_points.h"
#include "tests/machines/reel_money_access.h"
#include "tests/machines/special_event/bonus_machine_support.h"
#include "tests/machines/traditional/three_reel_game_access.h"

namespace {

using bonus_test::BonusMachineTest;
using bonus_test::ScriptedRandom;
using M = VareRizezScreen;
using Sq = RingSquare;
namespace boxes = three_reel_boxes;

// The first weight-table entry that draws a stop.
int entryOf(int stop) {
    // Several entries of the weight table can draw the same stop, and any of them would do. The
    // scripted spins are fed table entries rather than stops, so tests convert with this first.
    for (size_t e = 0; e < M::kStopWeights.size(); ++e)
        if (M::kStopWeights[e] == stop) return static_cast<int>(e);
    // No entry draws this stop. The callers pass the result on unchecked, so ask only for stops
    // the table holds; 15 and 35, for example, are not in it.
    return -1;
}

TEST(VareRizezPaytable, Lines) {
    struct Case {
        const char* name;
        three_reel::Symbols line;
        int coins;
        int win;
    };
    // Symbol 7 is wild and 1 is the blank. Most wins are a fixed amount per coin, such as 5-3-4 at
    // 2 a coin, but 7-7-7 jumps to 5000 at three coins instead of 1500, and 6-6-6 pays 50 a coin
    // plus a flat 50: 2 x 50 + 50 = 150 at two coins.
    const Case cases[] = {
        {"7-7-7 at 1 coin", {7, 7, 7}, 1, 500},
        {"7-7-7 at 2 coins", {7, 7, 7}, 2, 1000},
        {"7-7-7 at 3 coins", {7, 7, 7}, 3, 5000},
        {"6-6-6 at 1 coin: 50 a coin and 50", {6, 6, 6}, 1, 100},
        {"6-7-6 at 2 coins", {6, 7, 6}, 2, 150},
        {"6-6-6 at 3 coins", {6, 6, 6}, 3, 200},
        {"three 4", {4, 4, 4}, 2, 100},
        {"three 3", {3, 7, 3}, 1, 20},
        {"three 5", {5, 5, 5}, 3, 30},
        {"7-7-2 pays as three 2s", {7, 7, 2}, 1, 10},
        {"2-3-7 pays as the bar group", {2, 3, 7}, 2, 10},
        {"7-7-blank: the wild counts as a 5", {7, 7, 1}, 1, 5},
        {"7-blank-blank", {7, 1, 1}, 3, 6},
        {"5-3-4 pays one 5", {5, 3, 4}, 1, 2},
        {"5-5-6", {5, 6, 5}, 2, 10},
        {"6-6-blank pays nothing", {6, 6, 1}, 3, 0},
        {"2-3-6", {2, 3, 6}, 3, 0},
        {"no coins", {7, 7, 7}, 0, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(M::evaluateLine(c.line, c.coins), c.win) << c.name;
}

TEST(VareRizezPaytable, TablesLandTheStatedCounts) {
    const auto counts = three_reel::symbolCounts(M::rules(), 0);
    // Indexed by symbol, so slot 0 is a filler that the loop skips. The other counts add up to 64,
    // the number of weighted draws on a reel.
    const int expected[8] = {0, 33, 9, 7, 4, 2, 7, 2};
    for (int symbol = 1; symbol <= 7; ++symbol)
        EXPECT_EQ(counts[static_cast<size_t>(symbol)], expected[symbol]) << "symbol " << symbol;
    int marked = 0;
    // This counts weight entries, not stops: a marked stop that fills three entries adds three.
    // The 15 it must reach is the numerator of the 15/64 chance per reel behind the trigger
    // frequency.
    for (const int stop : M::kStopWeights) marked += M::kBonusStops[static_cast<size_t>(stop)];
    EXPECT_EQ(marked, 15);
    // Stops 15 and 35 are on the strip but have no weight, so no spin can land on them.
    for (const int stop : M::kStopWeights) EXPECT_TRUE(stop != 15 && stop != 35);
    for (size_t stop = 0; stop < M::kBonusStops.size(); ++stop) {
        // The strip is checked only where a stop is marked. Neither a blank nor the wild 7 may
        // carry a mark, so a line that starts the bonus is made of the other symbols.
        if (!M::kBonusStops[stop]) continue;
        EXPECT_NE(M::kReelStrip[stop], 1) << "stop " << stop;
        EXPECT_NE(M::kReelStrip[stop], 7) << "stop " << stop;
    }
}

TEST(VareRizezPaytable, StopTriggerAndPrizes) {
    // The trigger looks at the stops, not at the symbols or the win. All three reels must rest on
    // marked stops, and one coin is enough.
    EXPECT_TRUE(M::triggersBonus({3, 13, 25}, 1));
    EXPECT_TRUE(M::triggersBonus({21, 7, 23}, 3));
    EXPECT_FALSE(M::triggersBonus({3, 13, 19}, 3)) << "stop 19 shows a 5 but is not marked";
    EXPECT_FALSE(M::triggersBonus({3, 13, 25}, 0));
    // The prize starts at 5 and doubles each time, up to 1280 after eight doublings. The ninth
    // would give 2560 but is held at 2500.
    const int64_t prizes[10] = {5, 10, 20, 40, 80, 160, 320, 640, 1280, 2500};
    for (int d = 0; d <= 9; ++d) EXPECT_EQ(M::ringPrize(d), prizes[d]) << d << " doublings";
}

TEST(VareRizezReturn, RingExpectationAndTrigger) {
    // 15 marked draws in 64 per reel (64 divides 32768): (15/64)^3.
    const rtp::BonusReturn r = rtp::ringBonusReturn(1);
    // Comparing the fractions as text keeps the check exact, with no rounding tolerance to choose.
    EXPECT_EQ(rtp::toString(r.triggerFrequency), "3375 / 262144");
    EXPECT_EQ(rtp::toString(rtp::ringPrizeExpectation()), "10815629 / 156250");  // 69.22 credits
}

// The helpers take a machine to a chosen point of the bonus. Their ASSERT checks return from the
// helper alone, so after a failure the calling test still runs on.
class VareRizezTest : public BonusMachineTest {
protected:
    // Bet max on stops 3, 13 and 25 (5-3-4, all marked) and run to the end of Evaluate.
    void triggerBonus(M& m, ScriptedRandom& draws) {
        ready(m);
        bonus_test::spinOnto(m, draws, clock_, entryOf(3), entryOf(13), entryOf(25));
    }
    // Through the count-up and BonusIntro into RingRunning.
    void enterRing(M& m) {
        runUntil(m, M::kBonusIntro);
        // The intro must have lasted more than 1500 ms, so 1501 is the first moment at which the
        // tick opens the ring.
        clock_.set(ThreeReelGameTestAccess::bonusIntroStart(m) + 1501);
        m.tick();
        ASSERT_EQ(m.spinState, M::kRingRunning);
    }
    // The buzzer's last step lands the light on `square` (no light move on the way).
    void landOn(M& m, ScriptedRandom& draws, int square) {
        ThreeReelGameTestAccess::setState(m, M::kRingBuzzing);
        // The light is put one square past the target, wrapping from 11 to 0. A draw equal to the
        // square under the light is rejected, so starting on the target itself would throw the
        // scripted value away.
        m.lightIndex = (square + 1) % M::kRingSquares;
        m.lightTime = clock_.now();
        // On frame 4 with its last step 101 ms ago, the buzzer has one step left and that step is
        // due, so the single tick below lands the light.
        m.buzzFrame = 4;
        m.buzzTime = clock_.now() - 101;
        // Draws left over from earlier steps would be used before the target square, so the queue
        // is emptied first.
        draws.clear();
        draws.then({square});
        m.tick();
        ASSERT_EQ(m.spinState, M::kRingLanded);
        ASSERT_EQ(m.lightIndex, square);
    }
    void afterLanding(M& m) {
        // The result stays up until more than 1500 ms have passed since the landing. Only then
        // does the machine return to the ring or pay the prize.
        clock_.set(m.landedTime + 1501);
        m.tick();
    }
};

TEST_F(VareRizezTest, TriggeringWinIsCountedUpBeforeTheRing) {
    ScriptedRandom draws;
    M m;
    triggerBonus(m, draws);
    // The flag is already set while the line win is being counted. It is what sends the count-up
    // on to the bonus intro instead of ending the round.
    EXPECT_EQ(m.bonusTriggered, 1);
    EXPECT_EQ(m.spinState, M::kCountUp);
    EXPECT_EQ(count(PlayerStat::SpinsWon, 21), 1) << "5-3-4 pays 2 a coin: a won spin";
    EXPECT_EQ(currentPlayer.vipPoints, 8);
    runUntil(m, M::kBonusIntro);
    // The three-coin bet leaves 97 credits, and 5-3-4 adds 2 x 3 = 6 before the ring has paid
    // anything.
    EXPECT_EQ(m.credits, 97 + 6);
    // The limit itself is tested: at exactly 1500 ms the intro must still be showing.
    clock_.set(ThreeReelGameTestAccess::bonusIntroStart(m) + 1500);
    m.tick();
    EXPECT_EQ(m.spinState, M::kBonusIntro);
    enterRing(m);
    // The ring starts from its reset layout, with the light on square 0 and no doublings. Landings
    // change the layout, so a new bonus must not inherit an old one.
    EXPECT_EQ(m.ring, M::kRingAtReset);
    EXPECT_EQ(m.lightIndex, 0);
    EXPECT_EQ(m.doublings, 0);
}

TEST_F(VareRizezTest, NoTriggerEndsInRoundOver) {
    ScriptedRandom draws;
    M m;
    ready(m);
    // Stop 19 shows a 5 just as stop 3 does but carries no mark. One unmarked reel is enough to
    // keep the bonus away.
    bonus_test::spinOnto(m, draws, clock_, entryOf(3), entryOf(13), entryOf(19));
    EXPECT_EQ(m.bonusTriggered, 0);
    runWhile(m, M::kCountUp);
    EXPECT_EQ(m.spinState, M::kRoundOver);
}

TEST_F(VareRizezTest, MarkedStopsBubble) {
    ScriptedRandom draws;
    bonus_test::EffectCounter<M> m;
    ready(m);
    bonus_test::spinOnto(m, draws, clock_, entryOf(3), entryOf(19), entryOf(25));
    // One sound is expected per marked stop. Reels one and three land on marked stops and the
    // middle one on 19, so there are two, even though no bonus follows.
    EXPECT_EQ(m.effects, 2);
}

TEST_F(VareRizezTest, TheLightMovesEvery200MsAndNeverStays) {
    ScriptedRandom draws;
    M m;
    triggerBonus(m, draws);
    enterRing(m);
    // The light's clock is restarted here so that the 200 ms are counted from a known moment.
    m.lightTime = clock_.now();
    frame(m, 200);
    EXPECT_EQ(m.lightIndex, 0) << "200 ms is not more than 200";
    // Draws are taken modulo 12, so 0, 12 and 24 all mean square 0, where the light already is.
    // Only the 7 is accepted.
    draws.then({0, 12, 24, 7});  // the square under the light is drawn again
    frame(m, 1);
    EXPECT_EQ(m.lightIndex, 7);
    // An empty queue shows that all four values were used up in one move of the light.
    EXPECT_EQ(draws.pending(), 0u);
}

TEST_F(VareRizezTest, BuzzerLandsAfterFiveStepsAndTheSquareDecides) {
    ScriptedRandom draws;
    M m;
    triggerBonus(m, draws);
    enterRing(m);
    const int64_t creditsBefore = m.credits;
    // A click starts the buzzer; the light keeps moving; the fifth step lands it.
    draws.otherwise(0);
    m.lightIndex = 5;
    m.handleClick(10, 10);
    ASSERT_EQ(m.spinState, M::kRingBuzzing);
    m.handleClick(10, 10);
    EXPECT_EQ(m.buzzFrame, 0) << "clicks while the buzzer runs are ignored";
    int steps = 0;
    for (int i = 0; i < 100 && m.spinState == M::kRingBuzzing; ++i) {
        // In one frame the light may make its own move and then also be landed. Two different
        // values are queued so that both draws find a new square: from 5 they are 6 and 7.
        draws.then({(m.lightIndex + 1) % 12, (m.lightIndex + 2) % 12});
        const int frameBefore = m.buzzFrame;
        frame(m, 101);
        // The first four steps show as a change of frame, 0 to 4. The fifth leaves the frame at 4
        // and changes the state instead, so the state has to be looked at too.
        if (m.buzzFrame != frameBefore || m.spinState == M::kRingLanded) ++steps;
    }
    EXPECT_EQ(steps, 5);
    ASSERT_EQ(m.spinState, M::kRingLanded);
    EXPECT_EQ(m.buzzFrame, 4);
    m.doublings = 0;  // whatever that landing found, the cases below start from a fresh ring
    m.gameOverShown = 0;

    // 2X: doubled, the square turns Game Over after 1500 ms.
    landOn(m, draws, 1);
    EXPECT_EQ(m.doublings, 1);
    m.handleClick(10, 10);
    EXPECT_EQ(m.spinState, M::kRingLanded) << "clicks while the result shows are ignored";
    clock_.set(m.landedTime + 1500);
    m.tick();
    EXPECT_EQ(m.spinState, M::kRingLanded);
    afterLanding(m);
    EXPECT_EQ(m.spinState, M::kRingRunning);
    EXPECT_EQ(m.ring[1], Sq::GameOver);

    // Free Spin changes nothing.
    landOn(m, draws, 7);
    EXPECT_EQ(m.doublings, 1);
    afterLanding(m);
    EXPECT_EQ(m.spinState, M::kRingRunning);
    EXPECT_EQ(m.ring[7], Sq::FreeSpin);
    // Going back to the running ring restarts the light's clock, so the time the result was shown
    // does not count towards the next move.
    EXPECT_EQ(m.lightTime, clock_.now());

    // The 2X turned Game Over ends the bonus: 10 credits, the coins kept.
    landOn(m, draws, 1);
    EXPECT_EQ(m.gameOverShown, 1);
    afterLanding(m);
    EXPECT_EQ(m.spinState, M::kCountUp);
    // One doubling was made, so the prize is 5 x 2 = 10. The free spin in between added nothing.
    EXPECT_EQ(m.win, 10);
    EXPECT_EQ(m.coins, 3);
    EXPECT_EQ(m.bonusTriggered, 0);
    // The prize is booked as soon as the ring ends, before the count-up moves it into the credits.
    EXPECT_EQ(count(PlayerStat::LargestBonusWin, 21), 10);
    runWhile(m, M::kCountUp);
    EXPECT_EQ(m.spinState, M::kRoundOver);
    EXPECT_EQ(m.credits, creditsBefore + 10);
}

TEST_F(VareRizezTest, AllNineDoublingsPay2500) {
    ScriptedRandom draws;
    M m;
    triggerBonus(m, draws);
    enterRing(m);
    // These are the nine 2X squares. Each turns into Game Over once landed on, so a second visit
    // to one would end the bonus early.
    for (const int square : {1, 3, 4, 5, 6, 8, 9, 10, 11}) {
        landOn(m, draws, square);
        afterLanding(m);
    }
    EXPECT_EQ(m.doublings, 9);
    int gameOvers = 0;
    for (const Sq s : m.ring) gameOvers += s == Sq::GameOver;
    // The nine used squares join square 2, which is Game Over from the start. Squares 0 and 7 are
    // the two that stay out of the count.
    EXPECT_EQ(gameOvers, 10);
    landOn(m, draws, 2);
    afterLanding(m);
    EXPECT_EQ(m.win, 2500);
}

TEST_F(VareRizezTest, PrizesByDoublingsAndBookingAtFiveCents) {
    for (int d = 0; d <= 9; ++d) {
        ScriptedRandom draws;
        // Each round gets a fresh player record, so the largest bonus win read below comes from
        // this round and not from the one before.
        initPlayerRecord(currentPlayer);
        currentPlayer.bankroll = 1000;
        M m;
        triggerBonus(m, draws);
        enterRing(m);
        // The doublings are set directly and the ring keeps its reset layout, so square 2 ends the
        // bonus with any prize from the table.
        m.doublings = d;
        // The denomination changes after the trigger has been booked. The starting figure is read
        // next, so the difference holds the prize alone: 2500 credits at 0.05 come to 125.
        ReelMoneyTestAccess::setDenomination(m, 0);
        const float wonLoss = stat(PlayerStat::WonLoss, 21);
        landOn(m, draws, 2);
        afterLanding(m);
        EXPECT_EQ(m.win, M::ringPrize(d)) << d;
        EXPECT_NEAR(stat(PlayerStat::WonLoss, 21) - wonLoss, 0.05 * static_cast<double>(M::ringPrize(d)),
                    1e-3)
            << d;
        EXPECT_EQ(count(PlayerStat::LargestBonusWin, 21), M::ringPrize(d)) << d;
    }
}

TEST_F(VareRizezTest, ClicksDuringTheBonusGoToTheRingAloneAndLeavingForfeits) {
    const Box menuTab{1, 0, 60, 34};
    // The machine is put straight into each ring state. The three boxes would otherwise open the
    // paytable, slide out the menu or ask to leave.
    for (const int state : {M::kRingRunning, M::kRingBuzzing, M::kRingLanded}) {
        for (const Box& box : {boxes::kPaytableButton, menuTab, boxes::kLobby}) {
            M m;
            ready(m);
            ThreeReelGameTestAccess::setState(m, state);
            const Point p = centre(box);
            m.handleClick(p.x, p.y);
            EXPECT_EQ(m.paytableOpen, 0) << "state " << state;
            EXPECT_EQ(m.dropdownSliding, 0) << "state " << state;
            EXPECT_EQ(m.switchRequested, 0) << "state " << state;
            // While the light runs, a click anywhere starts the buzzer, even on top of another
            // button. In the other two states it does nothing.
            EXPECT_EQ(m.spinState, state == M::kRingRunning ? M::kRingBuzzing : state) << "state " << state;
        }
    }
    ScriptedRandom draws;
    {
        M m;
        triggerBonus(m, draws);
        enterRing(m);
        // Four doublings would be worth 80 credits, which must not turn up in the bankroll
        // afterwards.
        m.doublings = 4;
        m.handleKey(27);
        m.settleBeforeLeaving();
        EXPECT_EQ(m.spinState, M::kRoundOver);
    }
    // The block above has ended, so the machine is gone. It gave back 97 credits and the 6 of the
    // line win, and nothing from the ring.
    EXPECT_EQ(currentPlayer.bankroll, 1000 + 103);
    EXPECT_EQ(count(PlayerStat::LargestBonusWin, 21), 0);
}

TEST_F(VareRizezTest, WindowRunsBackAndForthFromFrameFive) {
    M m;
    ready(m);
    // The window starts at frame 5 going up and turns round at 7 and at 0, showing each end frame
    // once per pass.
    const int expected[] = {6, 7, 6, 5, 4, 3, 2, 1, 0, 1, 2};
    // At exactly 200 ms the frame must hold; the loop's 201 ms is just enough for one step each
    // time.
    frame(m, 200);
    EXPECT_EQ(m.windowAnimation.frame(), 5);
    for (const int f : expected) {
        frame(m, 201);
        EXPECT_EQ(m.windowAnimation.frame(), f);
    }
    m.handleKey('.');
    for (int i = 0; i < 3; ++i) frame(m, 10);  // the paytable page with its window draws
}

TEST_F(VareRizezTest, LedgerOverRandomPlayWithBonuses) {
    int spins = 0;
    int bonuses = 0;
    bonus_test::runLedgerProperty<M>(clock_, 21, 40, 2500, &spins, &bonuses);
    // These lower limits keep the ledger check meaningful: a run with hardly any spins, or with no
    // bonus at all, would prove little about the booking.
    EXPECT_GT(spins, 300);
    EXPECT_GT(bonuses, 0) << spins << " spins";
}

}  // namespace
