// DEDERO RUREV: its paytable and tables, the egg bonus on a scripted generator and the manual clock,
// the clicks and keys of each bonus state, and the ledger over random play with bonuses.
#include "machines/special_event/dedero_rurev.h"

#include <gtest/gtest.h>

#include "machines/traditional/three_reel_rules.h"
#include "tests/machines/click_points.h"
#include "tests/machines/special_event/bonus_machine_support.h"
#include "tests/machines/traditional/three_reel_game_access.h"

namespace {

using bonus_test::BonusMachineTest;
using bonus_test::ScriptedRandom;
using M = DederoRurevScreen;
namespace boxes = three_reel_boxes;

// Both functions are asked about the same line on purpose: a line that starts the bonus must also
// pay 0, otherwise three geese would be paid on the reels and again by the egg. With no coins bet,
// neither may react.
TEST(DederoRurevPaytable, Lines) {
    struct Case {
        const char* name;
        three_reel::Symbols line;
        int coins;
        int win;
        bool trigger;
    };
    // The cases pin which row wins when two could match. 2-2-2 pays 10 rather than the 5 of mixed
    // bars, and 6-6-6 pays 10 rather than the 5 of two 6s. Pays grow with the coins, as 6-6-blank
    // at 2 coins gives 5 x 2 = 10, except for three 8s, where the third coin lifts 3 x 1000 to
    // 5000.
    const Case cases[] = {
        {"three geese pay nothing and start the bonus", {5, 5, 5}, 3, 0, true},
        {"three geese with 1 coin", {5, 5, 5}, 1, 0, true},
        {"no coins: nothing, no bonus", {5, 5, 5}, 0, 0, false},
        {"three 8 at 1 coin", {8, 8, 8}, 1, 1000, false},
        {"three 8 at 2 coins", {8, 8, 8}, 2, 2000, false},
        {"three 8 at 3 coins", {8, 8, 8}, 3, 5000, false},
        {"three 7", {7, 7, 7}, 2, 300, false},
        {"three 4", {4, 4, 4}, 1, 30, false},
        {"three 3", {3, 3, 3}, 3, 60, false},
        {"three 2 before any bar", {2, 2, 2}, 1, 10, false},
        {"6-6-6 pays 10, not 5", {6, 6, 6}, 1, 10, false},
        {"6-6-blank", {6, 6, 1}, 2, 10, false},
        {"6 anywhere", {1, 1, 6}, 3, 6, false},
        {"6-blank-blank", {6, 1, 1}, 1, 2, false},
        {"mixed bars 2-3-4", {2, 3, 4}, 1, 5, false},
        {"two 6 and a goose", {6, 5, 6}, 1, 5, false},
        {"two geese", {5, 5, 1}, 3, 0, false},
        {"8-8-7", {8, 8, 7}, 3, 0, false},
        {"blanks", {1, 1, 1}, 3, 0, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(M::evaluateLine(c.line, c.coins), c.win) << c.name;
        EXPECT_EQ(M::triggersBonus(c.line, c.coins), c.trigger) << c.name;
    }
}

TEST(DederoRurevPaytable, WeightTableLandsTheStatedCounts) {
    const auto counts = three_reel::symbolCounts(M::rules(), 0);
    // Index 0 is filler, since symbols are numbered from 1. The other entries add up to 64, so a
    // changed weight has to be taken from another symbol. The reels share one distribution, which
    // the last loop checks by comparing whole count arrays with those of the first reel.
    const int expected[9] = {0, 15, 9, 7, 5, 15, 4, 7, 2};
    for (int symbol = 1; symbol <= 8; ++symbol)
        EXPECT_EQ(counts[symbol], expected[symbol]) << "symbol " << symbol;
    for (int reel = 1; reel < 3; ++reel) EXPECT_EQ(three_reel::symbolCounts(M::rules(), reel), counts);
}

TEST(DederoRurevPaytable, WindowFramesAndTracks) {
    // Frames 0 to 11 show the picture of their own number. After that the window flickers between
    // the two ends: even frames 12, 14 and 16 show picture 0, odd frames 13, 15 and 17 show
    // picture 11.
    const int pictures[18] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0, 11, 0, 11, 0, 11};
    for (int f = 0; f < 18; ++f) EXPECT_EQ(M::windowPicture(f), pictures[f]) << "frame " << f;
    const auto tracks = three_reel::trackList(M::rules());
    // Fatal on purpose, because the lines below index into the list. Roles are flags joined with
    // |, and the equality checks also rule out a further role on the same track.
    ASSERT_EQ(tracks.size(), 5u);
    EXPECT_EQ(tracks[0].roles, three_reel::kIntroRole | three_reel::kJackpotRole);
    EXPECT_EQ(tracks[2].roles, three_reel::kBigPay1Role);
    EXPECT_STREQ(tracks[M::kBonusMusicTrack].file, "..\\sounds\\DederoRurev\\gdgs-mystical.wav");
    EXPECT_STREQ(tracks[M::kBonusEndTrack].file, "..\\sounds\\DederoRurev\\gdgs-bonusend.wav");
}

class DederoRurevTest : public BonusMachineTest {
protected:
    // Bet max on three geese (every draw 20: stop 11) and run to BonusIntro.
    void triggerBonus(M& m, ScriptedRandom& draws) {
        ready(m);
        // The default draw has to be set before 'M', which bets and spins in one key. An ASSERT in
        // this helper ends only the helper, so after a failure the calling test still runs on.
        draws.otherwise(20);
        m.handleKey('M');
        runUntil(m, 6);
        ASSERT_EQ(m.spinState, 6);
    }
    // From BonusIntro into EggReady.
    void enterBonus(M& m) {
        // The time is set from the recorded start of the intro rather than added to the clock, so
        // the number and length of the frames run before it do not matter.
        clock_.set(ThreeReelGameTestAccess::bonusIntroStart(m) + 1501);
        m.tick();
        ASSERT_EQ(m.spinState, M::kEggReady);
    }
};

// The trigger is booked as a finished spin before the egg appears: lost, with its VIP points and
// the 3 coins as a loss. The bonus later adds its award to that -3 instead of reopening the spin.
TEST_F(DederoRurevTest, TriggeringSpinIsALostSpinAndTheBonusFollows1500MsLater) {
    ScriptedRandom draws;
    M m;
    triggerBonus(m, draws);
    EXPECT_EQ(m.bonusTriggered, 1);
    EXPECT_EQ(m.win, 0);
    EXPECT_EQ(count(PlayerStat::SpinsLost, 22), 1);
    EXPECT_EQ(count(PlayerStat::SpinsWon, 22), 0);
    EXPECT_EQ(currentPlayer.vipPoints, 8);
    EXPECT_FLOAT_EQ(stat(PlayerStat::WonLoss, 22), -3.0f);
    clock_.set(ThreeReelGameTestAccess::bonusIntroStart(m) + 1500);
    m.tick();
    EXPECT_EQ(m.spinState, 6) << "1500 ms is not more than 1500";
    clock_.set(ThreeReelGameTestAccess::bonusIntroStart(m) + 1501);
    m.tick();
    EXPECT_EQ(m.spinState, M::kEggReady);
}

TEST_F(DederoRurevTest, EggTimingsAndCollectingByWaiting) {
    ScriptedRandom draws;
    M m;
    triggerBonus(m, draws);
    enterBonus(m);
    // Five seconds of frames show that the ready state has no timeout. Enter and 'M', which can
    // start a normal spin, must not start the egg either.
    for (int i = 0; i < 50; ++i) frame(m, 100);
    m.handleKey(13);
    m.handleKey('M');
    frame(m, 10);
    EXPECT_EQ(m.spinState, M::kEggReady) << "nothing but a click starts the egg";

    // The click only moves to the draw state; the two numbers are taken on the next frame, first
    // the length of the spin and then r. For r = 4 the prize is 30 per coin, so 3 coins give 90,
    // and the total multiplies by the coins once more: 90 x 3 = 270.
    draws.then({0, 4});  // a spin of 1000 ms, r = 4
    m.handleClick(400, 300);
    EXPECT_EQ(m.spinState, M::kEggDraw);
    frame(m, 1);
    ASSERT_EQ(m.spinState, M::kEggSpin);
    EXPECT_EQ(m.eggSpinLength, 1000u);
    EXPECT_EQ(m.prize, 90);
    EXPECT_EQ(m.bonusTotal, 270);

    const uint32_t spinStart = m.eggSpinStart;
    frame(m, 60);
    EXPECT_EQ(m.egg.frame(), 0) << "60 ms is not more than 60";
    frame(m, 1);
    EXPECT_EQ(m.egg.frame(), 1);
    // Steps of 61 ms are just long enough to move the egg each time. The end is noticed on the
    // first frame at or past the 1000 ms, so it can come up to 60 ms late, which is the range
    // checked below.
    runWhile(m, M::kEggSpin, 61);
    EXPECT_EQ(m.spinState, M::kEggPause);
    EXPECT_GE(clock_.now() - spinStart, 1000u);
    EXPECT_LT(clock_.now() - spinStart, 1000u + 61u);

    const uint32_t pause = m.pauseStart;
    clock_.set(pause + 750);
    m.tick();
    EXPECT_EQ(m.spinState, M::kEggPause);
    clock_.set(pause + 751);
    m.tick();
    ASSERT_EQ(m.spinState, M::kEggExplode);
    int steps = 0;
    // The limit of 100 steps turns an explosion that never ends into a failed check instead of a
    // test that hangs.
    while (m.spinState == M::kEggExplode && steps < 100) {
        frame(m, 71);
        ++steps;
    }
    EXPECT_EQ(steps, 31) << "30 frame moves, then the step that would pass frame 30";
    EXPECT_EQ(m.explosion.frame(), 30);
    ASSERT_EQ(m.spinState, M::kEggAward);

    // The award is timed from the last step of the explosion, so its 4000 ms start when the final
    // frame appeared.
    const uint32_t shown = m.explosion.lastStep();
    clock_.set(shown + 4000);
    m.tick();
    EXPECT_EQ(m.spinState, M::kEggAward);
    clock_.set(shown + 4001);
    m.tick();
    EXPECT_EQ(m.spinState, M::kCountUp);
    EXPECT_EQ(m.coins, 0);
    EXPECT_EQ(m.bonusTriggered, 0);
    // Statistics are booked on entering the count-up, before a credit has been paid: the award of
    // 270 less the 3 already lost on the trigger. The credits follow while the count-up runs, and
    // paid ends at the same 270.
    EXPECT_FLOAT_EQ(stat(PlayerStat::WonLoss, 22), -3.0f + 270.0f);
    EXPECT_EQ(count(PlayerStat::LargestBonusWin, 22), 270);
    const int64_t credits = m.credits;
    runUntil(m, M::kRoundOver, 50);
    EXPECT_EQ(m.credits, credits + 270);
    EXPECT_EQ(m.paid, 270);
}

// The click skips the count-up: the credits rise in one go, paid stays 0 and the machine is back
// in state 1. The books must match those of waiting, 270 - 3 = 267, so neither way of collecting
// is worth more.
TEST_F(DederoRurevTest, CollectingByClickPaysAtOnceAndBooksTheBonus) {
    ScriptedRandom draws;
    M m;
    triggerBonus(m, draws);
    enterBonus(m);
    draws.then({0, 4});
    m.handleClick(400, 300);
    runUntil(m, M::kEggAward);
    const int64_t credits = m.credits;
    m.handleClick(400, 300);
    EXPECT_EQ(m.spinState, 1);
    EXPECT_EQ(m.credits, credits + 270);
    EXPECT_EQ(m.coins, 0);
    EXPECT_EQ(m.paid, 0);
    EXPECT_EQ(m.bonusTotal, 0);
    EXPECT_FLOAT_EQ(stat(PlayerStat::WonLoss, 22), 267.0f);
    EXPECT_EQ(count(PlayerStat::LargestBonusWin, 22), 270);
}

TEST_F(DederoRurevTest, AwardIsThePrizeTimesTheCoins) {
    struct Case {
        int coins;
        int r;
        int64_t prize, total;
    };
    // The coins count twice, once inside the prize and once in the total. For r = 48 one coin
    // gives 250, while three give 750 and then 750 x 3 = 2250.
    const Case cases[] = {{1, 0, 10, 10}, {1, 48, 250, 250}, {2, 4, 60, 120}, {3, 48, 750, 2250}};
    for (const Case& c : cases) {
        EXPECT_EQ(M::eggPrize(c.coins, c.r), c.prize);
        EXPECT_EQ(M::eggPrize(c.coins, c.r) * c.coins, c.total);
    }
}

TEST_F(DederoRurevTest, ClicksDuringTheBonusGoToTheBonusAloneAndEscLeaves) {
    const Box menuTab{1, 0, 60, 34};
    for (const int state : {M::kEggReady, M::kEggSpin, M::kEggPause, M::kEggExplode, M::kEggAward}) {
        for (const Box& box : {boxes::kPaytableButton, menuTab}) {
            M m;
            ready(m);
            // State, coins and total are set by hand, so each state is reached without playing up
            // to it. Every pass takes a fresh machine, because a click may already have moved the
            // last one on.
            ThreeReelGameTestAccess::setCoins(m, 3);
            ThreeReelGameTestAccess::setState(m, state);
            m.bonusTotal = 30;
            const Point p = centre(box);
            m.handleClick(p.x, p.y);
            EXPECT_EQ(m.paytableOpen, 0) << "state " << state;
            EXPECT_EQ(m.dropdownSliding, 0) << "state " << state;
            // A click on the paytable button or the menu tab counts as a click on the egg: it
            // starts a ready egg, collects a shown award and does nothing in the three states
            // between.
            const int expected = state == M::kEggReady ? M::kEggDraw : state == M::kEggAward ? 1 : state;
            EXPECT_EQ(m.spinState, expected) << "state " << state;
        }
        M m;
        ThreeReelGameTestAccess::setState(m, state);
        m.handleKey(27);
        EXPECT_EQ(m.switchRequested, 1);
        EXPECT_EQ(m.nextScreenId, 100);
    }
}

TEST_F(DederoRurevTest, LeavingDuringTheBonusForfeitsIt) {
    ScriptedRandom draws;
    {
        M m;
        triggerBonus(m, draws);
        enterBonus(m);
        draws.then({0, 4});
        m.handleClick(400, 300);
        runUntil(m, M::kEggAward);
        EXPECT_EQ(m.credits, 97);
        m.handleKey(27);
        m.settleBeforeLeaving();
        EXPECT_EQ(m.spinState, M::kRoundOver);
    }
    // Read after the block has ended the machine's life. The bet of 3 left 97 credits, and those
    // are all that return: the 270 on show was never collected, so it reaches neither the bankroll
    // nor the statistics.
    EXPECT_EQ(currentPlayer.bankroll, 1000 + 97);
    EXPECT_EQ(count(PlayerStat::LargestBonusWin, 22), 0);
}

TEST_F(DederoRurevTest, GooseStopsPlayTheGooseAndTheWindowCycles) {
    {
        ScriptedRandom draws;
        bonus_test::EffectCounter<M> geese;
        ready(geese);
        // Draw 20 lands a goose and draw 0 a blank, so two of the three stops should sound. A
        // goose missing from the middle reel also keeps the bonus out of the count.
        bonus_test::spinOnto(geese, draws, clock_, 20, 0, 20);  // goose, blank, goose
        EXPECT_EQ(geese.effects, 2);
    }
    M m;
    ready(m);
    // The starting frame is read rather than assumed to be 0, since getting the machine ready may
    // already have moved the window. One move here and 17 in the loop make the 18 that return to
    // it.
    const int frame0 = m.windowAnimation.frame();
    frame(m, 200);
    EXPECT_EQ(m.windowAnimation.frame(), frame0);
    frame(m, 1);
    EXPECT_EQ(m.windowAnimation.frame(), (frame0 + 1) % 18);
    for (int i = 0; i < 17; ++i) frame(m, 201);
    EXPECT_EQ(m.windowAnimation.frame(), frame0) << "18 frames wrap";
    m.handleKey('.');
    for (int i = 0; i < 3; ++i) frame(m, 10);  // the paytable page with its window draws
}

TEST_F(DederoRurevTest, LedgerOverRandomPlayWithBonuses) {
    int spins = 0;
    int bonuses = 0;
    bonus_test::runLedgerProperty<M>(clock_, 22, 30, 2500, &spins, &bonuses);
    // These two limits keep the ledger check from passing on nothing: the random play must have
    // made enough spins and reached at least one bonus.
    EXPECT_GT(spins, 300);
    EXPECT_GT(bonuses, 0) << spins << " spins";
}

}  // namespace
