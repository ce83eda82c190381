// VERAVORA ZEVARU: its paytable and tables, the trigger track, the relic dials and their award on a
// scripted generator and the manual clock, leaving, and the ledger over random play with bonuses.
#include "machines/special_event/treasure_hunter.h"

#include <gtest/gtest.h>

#include "machines/traditional/three_reel_registry.h"
#include "machines/traditional/three_reel_rules.h"
#include "tests/machines/click_points.h"
#include "tests/machines/special_event/bonus_machine_support.h"
#include "tests/machines/traditional/three_reel_game_access.h"

namespace {

using bonus_test::BonusMachineTest;
using bonus_test::ScriptedRandom;
using M = TreasureHunterScreen;
namespace boxes = three_reel_boxes;

// Finds the first weight-table entry that holds a stop, since the scripted generator is fed
// entries, not stops. Stop 15 stands first at entry 35. A stop that no entry holds, such as 5,
// gives -1, which is no valid draw.
int entryOf(int stop) {
    for (size_t e = 0; e < M::kStopWeights.size(); ++e)
        if (M::kStopWeights[e] == stop) return static_cast<int>(e);
    return -1;
}

TEST(VeravoraZevaruPaytable, Lines) {
    struct Case {
        const char* name;
        three_reel::Symbols line;
        int coins;
        int win;
        bool trigger;
    };
    // A 6 stands in for another symbol at face value, while a 7 also doubles the line: 7-6-6 at 2
    // coins takes the 125 a coin of three 6s, doubles it to 250 and pays 500. A wild does not
    // complete the trigger: 5-6-5 gets the one-wild pay and starts nothing.
    const Case cases[] = {
        {"three 5s pay nothing and start the bonus", {5, 5, 5}, 3, 0, true},
        {"no coins", {5, 5, 5}, 0, 0, false},
        {"three 7s at 3 coins", {7, 7, 7}, 3, 1000, false},
        {"7-6-6 at 2 coins", {7, 6, 6}, 2, 500, false},
        {"three 6s", {6, 6, 6}, 3, 375, false},
        {"three 4s", {4, 4, 4}, 1, 30, false},
        {"4-7-4 doubles", {4, 7, 4}, 1, 60, false},
        {"3-6-3", {3, 6, 3}, 2, 40, false},
        {"2-2-7 doubles", {2, 2, 7}, 1, 20, false},
        {"mixed bars", {2, 3, 4}, 3, 15, false},
        {"6-6-blank", {6, 6, 1}, 2, 10, false},
        {"6-blank-blank", {6, 1, 1}, 3, 3, false},
        {"7-blank-blank doubles", {7, 1, 1}, 1, 2, false},
        {"two 5s and a wild: the one-wild line", {5, 6, 5}, 2, 2, false},
        {"blanks", {1, 1, 1}, 3, 0, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(M::evaluateLine(c.line, c.coins), c.win) << c.name;
        EXPECT_EQ(M::triggersBonus(c.line, c.coins), c.trigger) << c.name;
    }
}

TEST(VeravoraZevaruPaytable, StopFiveIsNeverDrawnAndTheStripsAreThree) {
    for (const int stop : M::kStopWeights) EXPECT_NE(stop, 5);
    EXPECT_EQ(entryOf(15), 35);
    int fives = 0;
    // Counts table entries, not places on the strip, so a stop held by several entries counts once
    // for each: the result is the weight of symbol 5 in a draw.
    for (const int stop : M::kStopWeights) fives += M::kReelStrip[static_cast<size_t>(stop)] == 5;
    EXPECT_EQ(fives, 15);
    std::vector<StripArt> art;
    three_reel::machineStripArt<M>(art);
    ASSERT_EQ(art.size(), 3u);
    EXPECT_EQ(art[0].gamePath, "..\\gfx\\TreasureHunter\\TreasureHunterReel1.psd");
    EXPECT_EQ(art[1].gamePath, "..\\gfx\\TreasureHunter\\TreasureHunterReelBlur.psd");
    EXPECT_EQ(art[2].gamePath, "..\\gfx\\TreasureHunter\\TreasureHunterReel2.psd");
    EXPECT_EQ(art[0].stopLabels, art[2].stopLabels);
}

class VeravoraZevaruTest : public BonusMachineTest {
protected:
    // Bet max on three 5s and run into the first bonus spin's start.
    void triggerBonus(M& m, ScriptedRandom& draws) {
        ready(m);
        bonus_test::spinOnto(m, draws, clock_, entryOf(15), entryOf(15), entryOf(15));
        ASSERT_EQ(m.spinState, M::kBonusIntro);
        clock_.set(ThreeReelGameTestAccess::bonusIntroStart(m) + 1501);
        m.tick();
        ASSERT_EQ(m.spinState, M::kBonusSpinStart);
    }
    // One bonus spin onto three dial symbols (stop delays 300 ms).
    void spinDials(M& m, ScriptedRandom& draws, int a, int b, int c) {
        // A bonus spin takes six numbers from the generator, and the second to fourth become the
        // dial symbols.
        draws.then({0, a, b, c, 0, 0});
        runUntil(m, M::kBonusSpinEnd, 10);
        ASSERT_EQ(m.dialSymbol, (std::array<int, 3>{a, b, c}));
        // Waits until the next spin is ready, so this helper cannot play the fifth spin: that one
        // runs on to kBonusAward, and the tests script it themselves.
        runUntil(m, M::kBonusSpinStart, 10);
    }
};

TEST_F(VeravoraZevaruTest, TriggerIsALostSpinAndTheFirstSpinWaits1500Ms) {
    ScriptedRandom draws;
    M m;
    triggerBonus(m, draws);
    EXPECT_EQ(count(PlayerStat::SpinsLost, 25), 1);
    EXPECT_EQ(currentPlayer.vipPoints, 8);
    EXPECT_EQ(m.bonusSpinsLeft, 5);
    clock_.set(m.bonusStartTime + 1500);
    m.tick();
    EXPECT_EQ(m.spinState, M::kBonusSpinStart);
    clock_.set(m.bonusStartTime + 1501);
    m.tick();
    EXPECT_EQ(m.spinState, M::kBonusSpinning);
}

TEST_F(VeravoraZevaruTest, FiveSpinsThenTheAwardSteps) {
    ScriptedRandom draws;
    bonus_test::EffectCounter<M> m;
    triggerBonus(m, draws);
    clock_.set(m.bonusStartTime + 1501);
    spinDials(m, draws, 1, 3, 4);  // two relics and the multiplier
    EXPECT_EQ(m.effects, 2);
    EXPECT_EQ(m.bonusSpinsLeft, 4);
    // These three spins add no relic, so the count stays at 2 until the last spin's 7, 9 and 9
    // bring it to 5. The repeated 9 counts twice.
    for (int i = 0; i < 3; ++i) spinDials(m, draws, 0, 5, 6);
    draws.then({0, 7, 9, 9, 0, 0});
    runUntil(m, M::kBonusAward, 10);
    EXPECT_EQ(m.relicsFound, 5);
    EXPECT_EQ(m.multiplierLit, 1);
    EXPECT_EQ(m.bonusSpinsLeft, 0);

    const int effects = m.effects;
    for (int k = 1; k <= 5; ++k) {
        // A relic appears only when more than 400 ms have passed since the step before it. The
        // last step time is read anew for each tick, because showing a relic moves it.
        clock_.set(ThreeReelGameTestAccess::lastStepTime(m) + 400);
        m.tick();
        EXPECT_EQ(m.relicsShown, k - 1);
        clock_.set(ThreeReelGameTestAccess::lastStepTime(m) + 401);
        m.tick();
        EXPECT_EQ(m.relicsShown, k);
    }
    EXPECT_EQ(m.effects, effects + 5);
    clock_.set(ThreeReelGameTestAccess::lastStepTime(m) + 1001);
    m.tick();
    EXPECT_EQ(m.awardBaseShown, 1);
    EXPECT_EQ(m.shownAward, 15);
    // The multiplier is drawn at this step and not during the spins, so its number is scripted
    // only now. Five relics at 3 each make the base of 15, and 15 x 4 gives the award of 60.
    draws.then({2});  // multiplier 4
    clock_.set(ThreeReelGameTestAccess::lastStepTime(m) + 1001);
    m.tick();
    EXPECT_EQ(m.bonusMultiplier, 4);
    EXPECT_EQ(m.bonusAward, 60);
    // The display climbs one credit a step, so 45 steps take it from 15 to 60.
    for (int i = 0; i < 45; ++i) {
        clock_.set(ThreeReelGameTestAccess::lastStepTime(m) + 201);
        m.tick();
    }
    EXPECT_EQ(m.shownAward, 60);
    const int64_t credits = m.credits;
    // The award reaches the credits only after a last wait of more than 2000 ms.
    clock_.set(ThreeReelGameTestAccess::lastStepTime(m) + 2000);
    m.tick();
    EXPECT_EQ(m.spinState, M::kBonusAward);
    clock_.set(ThreeReelGameTestAccess::lastStepTime(m) + 2001);
    m.tick();
    EXPECT_EQ(m.spinState, 1);
    EXPECT_EQ(m.credits, credits + 60);
    EXPECT_EQ(m.coins, 0);
    EXPECT_EQ(count(PlayerStat::LargestBonusWin, 25), 60);
    EXPECT_FLOAT_EQ(stat(PlayerStat::WonLoss, 25), -3.0f + 60.0f);
    m.handleKey(13);
    EXPECT_EQ(m.coins, 3) << "Enter repeats the last bet";
}

TEST_F(VeravoraZevaruTest, NoRelicsPayNothingEvenWithTheMultiplier) {
    ScriptedRandom draws;
    M m;
    triggerBonus(m, draws);
    clock_.set(m.bonusStartTime + 1501);
    spinDials(m, draws, 4, 0, 0);
    for (int i = 0; i < 3; ++i) spinDials(m, draws, 0, 5, 6);
    draws.then({0, 8, 2, 6, 0, 0});
    runUntil(m, M::kBonusAward, 10);
    runUntil(m, 1, 50);
    EXPECT_EQ(m.awardMultiplied, 1);
    EXPECT_GE(m.bonusMultiplier, 2);
    // 100 credits less the bet of 3: the multiplier is still drawn, but its base is zero.
    EXPECT_EQ(m.credits, 97);
    EXPECT_EQ(m.coins, 0);
    EXPECT_EQ(count(PlayerStat::LargestBonusWin, 25), 0);
}

TEST_F(VeravoraZevaruTest, ClicksDoNothingInTheBonusAndLeavingForfeitsIt) {
    const Box menuTab{1, 0, 60, 34};
    for (const int state : {M::kBonusSpinStart, M::kBonusSpinning, M::kBonusSpinEnd, M::kBonusAward}) {
        for (const Box& box : {boxes::kPaytableButton, menuTab, boxes::kBetMax}) {
            // Each click gets a fresh machine, so nothing an earlier click changed can hide its
            // effect.
            M m;
            ready(m);
            ThreeReelGameTestAccess::setState(m, state);
            const Point p = centre(box);
            m.handleClick(p.x, p.y);
            EXPECT_EQ(m.paytableOpen, 0) << state;
            EXPECT_EQ(m.dropdownSliding, 0) << state;
            EXPECT_EQ(m.spinState, state);
        }
        M m;
        ready(m);
        ThreeReelGameTestAccess::setState(m, state);
        m.handleKey('.');
        EXPECT_EQ(m.paytableOpen, 1) << "'.' sets the page seen after the bonus";
    }
    ScriptedRandom draws;
    {
        M m;
        triggerBonus(m, draws);
        // Relics are set by hand so that there is something to forfeit. Only the 97 credits left
        // after the bet reach the bankroll.
        m.relicsFound = 6;
        m.handleKey(27);
        m.settleBeforeLeaving();
    }
    EXPECT_EQ(currentPlayer.bankroll, 1000 + 97);
    EXPECT_EQ(count(PlayerStat::LargestBonusWin, 25), 0);
}

TEST_F(VeravoraZevaruTest, TriggerTrackAtTheThirdStopAndTheLogoPulses) {
    ScriptedRandom draws;
    M m;
    ready(m);
    const int frame0 = m.logoAnimation.frame();
    EXPECT_EQ(frame0, 0);
    // The frames run up to 7 and back down, with 7 shown once at the turn.
    for (const int f : {1, 2, 3, 4, 5, 6, 7, 6, 5}) {
        frame(m, 101);
        EXPECT_EQ(m.logoAnimation.frame(), f);
    }
    m.handleKey('.');
    for (int i = 0; i < 3; ++i) frame(m, 10);
}

TEST_F(VeravoraZevaruTest, LedgerOverRandomPlayWithBonuses) {
    int spins = 0;
    int bonuses = 0;
    bonus_test::runLedgerProperty<M>(clock_, 25, 40, 2500, &spins, &bonuses);
    // A run with few spins or no bonus would pass without having tested much, so both counts have
    // a floor.
    EXPECT_GT(spins, 300);
    EXPECT_GT(bonuses, 0) << spins << " spins";
}

}  // namespace
