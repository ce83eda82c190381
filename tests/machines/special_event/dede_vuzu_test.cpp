// DEDE VUZU: its price, needs-wild test and thermometer moves, its tables, the thermometer bonus on a
// scripted generator and the manual clock, and the ledger over random play with bonuses.
#include "machines/special_event/dede_vuzu.h"

#include <gtest/gtest.h>

#include "machines/traditional/three_reel_rules.h"
#include "tests/machines/special_event/bonus_machine_support.h"
#include "tests/machines/traditional/three_reel_game_access.h"

namespace {

using bonus_test::BonusMachineTest;
using bonus_test::ScriptedRandom;
using M = DedeVuzuScreen;
namespace boxes = three_reel_boxes;

// Tests the pay rules as plain functions first, then the bonus on a real machine object, then the
// money over random play. A bar win that needs a wild pays nothing when evaluated and leads into
// the bonus instead: the win is replayed, the thermometer cools to zero, and the price times its
// reading is counted up as the award. HeatUp symbols on ordinary spins raise that reading, which
// the bonus uses up. The scripted draws choose the stops and the manual clock the time, so pays
// and durations can be given exactly.
constexpr int B = M::kBar, D = M::kDoubleBar, T = M::kTripleBar, W = M::kWild, H = M::kHeatUp, _ = M::kBlank;

TEST(DedeVuzuPaytable, PriceNeedsWildAndEvaluate) {
    struct Case {
        const char* name;
        three_reel::Symbols line;
        int coins;
        int price;
        bool trigger;  // the pay needed a wild: Evaluate pays 0 and the bonus follows
        int heatUps;
    };
    // A wild starts the bonus only when it completes a win of bars. Pays for the wilds alone, 1
    // per coin for one and 5 for two, are given at once. Three wilds pay 100 and 200 for one and
    // two coins but 1000 for three, not 300.
    const Case cases[] = {
        {"wild, bar, bar", {W, B, B}, 1, 10, true, 0},
        {"wild, triple, triple at 2 coins", {W, T, T}, 2, 100, true, 0},
        {"wild, double, double", {D, W, D}, 3, 60, true, 0},
        {"wild, bar, double: any bars", {B, D, W}, 1, 5, true, 0},
        {"wild, wild, double: doubles first", {W, W, D}, 1, 20, true, 0},
        {"wild, wild, blank pays at once", {W, _, W}, 2, 10, false, 0},
        {"wild, heat up, bar pays at once", {W, H, B}, 3, 3, false, 1},
        {"wild, blank, blank", {_, W, _}, 1, 1, false, 0},
        {"wild, wild, heat up", {W, W, H}, 1, 5, false, 1},
        {"three wilds at 1 coin", {W, W, W}, 1, 100, false, 0},
        {"three wilds at 2 coins", {W, W, W}, 2, 200, false, 0},
        {"three wilds at 3 coins", {W, W, W}, 3, 1000, false, 0},
        {"three triple bars", {T, T, T}, 1, 50, false, 0},
        {"three double bars", {D, D, D}, 2, 40, false, 0},
        {"three bars", {B, B, B}, 3, 30, false, 0},
        {"mixed bars", {B, D, T}, 1, 5, false, 0},
        {"three heat ups", {H, H, H}, 3, 0, false, 3},
        {"two bars and a blank", {B, B, _}, 1, 0, false, 0},
        {"no coins", {W, B, B}, 0, 0, false, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(M::price(c.line, c.coins), c.price) << c.name;
        EXPECT_EQ(M::triggersBonus(c.line, c.coins), c.trigger) << c.name;
        EXPECT_EQ(M::evaluateLine(c.line, c.coins), c.trigger ? 0 : c.price) << c.name;
        EXPECT_EQ(M::heatUps(c.line), c.heatUps) << c.name;
    }
}

TEST(DedeVuzuPaytable, ThermometerMovesAndClamps) {
    struct Case {
        int before;
        three_reel::Symbols line;
        int after;
    };
    // Each HeatUp adds one degree and a wild adds none. From 9, three of them stop at 10 instead
    // of reaching 12.
    const Case cases[] = {
        {1, {H, _, _}, 2}, {4, {H, H, H}, 7}, {9, {H, H, H}, 10}, {10, {H, W, B}, 10}, {5, {W, B, B}, 5}};
    for (const Case& c : cases) EXPECT_EQ(M::raisedThermometer(c.before, c.line), c.after) << c.before;
}

TEST(DedeVuzuPaytable, WeightTableLandsTheStatedCounts) {
    const auto counts = three_reel::symbolCounts(M::rules(), 0);
    // Symbols are numbered from 1, so entry 0 is only a filler. The six counts add up to 64, which
    // makes each a chance out of 64: the wild or HeatUp odds follow directly from this table.
    const int expected[7] = {0, 31, 11, 9, 7, 2, 4};
    for (int symbol = 1; symbol <= 6; ++symbol)
        EXPECT_EQ(counts[symbol], expected[symbol]) << "symbol " << symbol;
}

std::vector<int> awardSteps(int64_t total) {
    std::vector<int> steps;
    // Repeats the count as the award screen would show it. A step of 0 for a positive rest would
    // keep this loop from ending.
    for (int64_t shown = 0; shown < total;) {
        steps.push_back(M::awardStep(total - shown));
        shown += steps.back();
    }
    return steps;
}

TEST(DedeVuzuPaytable, AwardCountsInStepsByTheRest) {
    const auto s400 = awardSteps(400);
    // 10s until the rest is below 50 (36 of them: 40 left), 5s until it is below 20 (5: 15 left), then 1s.
    EXPECT_EQ(std::count(s400.begin(), s400.end(), 10), 36);
    EXPECT_EQ(std::count(s400.begin(), s400.end(), 5), 5);
    EXPECT_EQ(std::count(s400.begin(), s400.end(), 1), 15);
    EXPECT_EQ(s400.size(), 56u);
    const auto s1200 = awardSteps(1200);
    EXPECT_EQ(s1200.front(), 50);
    // A rest of 500 still takes a 50 and one of 450 no longer does, so 15 steps cover 750 of the
    // 1200.
    EXPECT_EQ(std::count(s1200.begin(), s1200.end(), 50), 15) << "down to a rest of 450";
}

class DedeVuzuTest : public BonusMachineTest {
protected:
    // Bet `coins` and spin onto the stops the draws give (a reel's draw picks its weight table entry).
    void spin(M& m, int coins, int a, int b, int c) {
        draws_.then({a, b, c, a, b, c});
        draws_.otherwise(0);  // stop delays of 300 ms
        for (int i = 0; i < coins; ++i) m.handleKey('N');
        m.handleClick(300, 420);
        // The three waits follow the spin in its own order of states. On return the line has been
        // evaluated, so callers can check the win and the thermometer straight away.
        runWhile(m, 2);
        runWhile(m, 3);
        runWhile(m, 5);
    }
    // Weight table entries that land each symbol.
    static constexpr int kWildEntry = 10;   // stop 3
    static constexpr int kTripleEntry = 3;  // stop 1
    static constexpr int kBarEntry = 21;    // stop 7
    static constexpr int kHeatEntry = 29;   // stop 9
    static constexpr int kBlankEntry = 0;   // stop 0

    ScriptedRandom draws_;
};

TEST_F(DedeVuzuTest, HeatUpsRaiseTheThermometerAndADenominationChangeResetsIt) {
    M m;
    ready(m);
    // A new machine stands at 1, so two HeatUps bring it to 3.
    spin(m, 1, kHeatEntry, kHeatEntry, kBlankEntry);
    EXPECT_EQ(m.thermometer, 3);
    runUntil(m, M::kRoundOver);
    m.thermometer = 9;
    m.handleClick(400, 30);  // back to Idle, on nothing
    spin(m, 3, kHeatEntry, kHeatEntry, kHeatEntry);
    EXPECT_EQ(m.thermometer, 10);
    runUntil(m, M::kRoundOver);
    m.thermometer = 7;
    m.handleClick(400, 330);  // RoundOver gives way first
    m.handleClick(400, 330);  // the denomination
    EXPECT_EQ(m.denominationIndex, 5);
    // The degrees were earned at the old denomination, so both the reading and the one kept from
    // the last bonus return to the starting 1.
    EXPECT_EQ(m.thermometer, 1);
    EXPECT_EQ(m.lastBonusThermometer, 1);
}

TEST_F(DedeVuzuTest, TempUpSoundsForHeatUpsBelowTen) {
    struct Case {
        int thermometer;
        int heat;  // HeatUps on the line
        int sounds;
    };
    // The sounds go by the reading before the spin. From 9, three HeatUps sound three times
    // although only one degree is left to gain, while at 10 none sounds.
    const Case cases[] = {{1, 2, 2}, {9, 3, 3}, {10, 1, 0}};
    for (const Case& c : cases) {
        bonus_test::EffectCounter<M> m;
        ready(m);
        m.thermometer = c.thermometer;
        bonus_test::spinOnto(m, draws_, clock_, kHeatEntry, c.heat >= 2 ? kHeatEntry : kBlankEntry,
                             c.heat >= 3 ? kHeatEntry : kBlankEntry);
        EXPECT_EQ(m.effects, c.sounds) << c.thermometer;
        EXPECT_EQ(m.thermometer, std::min(10, c.thermometer + c.heat)) << c.thermometer;
    }
    EXPECT_EQ(three_reel::trackList(M::rules())[1].roles, three_reel::kJackpotRole);
    EXPECT_EQ(three_reel::trackList(M::rules())[2].roles, three_reel::kBigPay1Role);
    // Three wilds at one coin pay 100, which is the threshold itself and not a coin more, so the
    // comparison has to include equality.
    EXPECT_EQ(M::price({W, W, W}, 1), M::rules().jingles.bigPay1) << "three wilds reach the big-pay jingle";
}

TEST_F(DedeVuzuTest, WildTripleTripleAtThermometer4) {
    M m;
    ready(m);
    m.thermometer = 4;
    spin(m, 2, kWildEntry, kTripleEntry, kTripleEntry);
    ASSERT_EQ(m.spinState, 6) << "the trigger goes from Evaluate to BonusIntro";
    EXPECT_EQ(m.win, 0);
    // The line itself paid 0, so the spin is booked as lost before the bonus pays anything.
    EXPECT_EQ(count(PlayerStat::SpinsLost, 23), 1);
    EXPECT_EQ(m.bonusTriggered, 1);
    runUntil(m, M::kReplaySpin, 10);
    EXPECT_EQ(m.windowSymbol, (std::array<int, 3>{M::kWinWild, M::kWinTripleBar, M::kWinTripleBar}));
    runUntil(m, M::kCoolDown, 10);
    EXPECT_EQ(m.lineWin, 100);
    EXPECT_EQ(m.multiplier, 4);
    // Two coins on wild, triple, triple are worth 100, and the reading of 4 multiplies that to
    // 400.
    EXPECT_EQ(m.bonusTotal, 400);
    EXPECT_EQ(m.thermometer, 4) << "the replay raises nothing";
    const uint32_t coolStart = clock_.now();
    runWhile(m, M::kCoolDown, 10);
    EXPECT_EQ(m.spinState, M::kHeatAward);
    // Each degree takes just over a second, as a step comes with the first 10 ms frame past it.
    // Four of them therefore end a little after 4000 ms.
    EXPECT_GT(clock_.now() - coolStart, 4000u);
    EXPECT_LT(clock_.now() - coolStart, 4050u) << "one step per second from 4 to 0";

    // 1 s to get the numbers ready, 1 s to show them, then steps of more than 200 ms.
    const uint32_t awardStart = clock_.now();
    runUntil(m, M::kCountUp, 10);
    const uint32_t awardTime = clock_.now() - awardStart;
    // An award of 400 takes 56 steps, as the step test above counts them. With 10 ms frames a step
    // takes at most 210 ms, and the last 2000 ms are the wait before the hand-over, so the total
    // lies between 15200 and 15860 ms.
    EXPECT_GT(awardTime, 2000u + 56u * 200u + 2000u);
    EXPECT_LT(awardTime, 2000u + 56u * 210u + 2100u);
    EXPECT_EQ(m.win, 400);
    EXPECT_EQ(m.coins, 0);
    EXPECT_EQ(m.thermometer, 1);
    // The spin cost 2 coins and was booked as lost; the bonus adds its 400 to the same figure.
    EXPECT_FLOAT_EQ(stat(PlayerStat::WonLoss, 23), -2.0f + 400.0f);
    EXPECT_EQ(count(PlayerStat::LargestBonusWin, 23), 400);
    // Read as the count-up begins, before any of the win has reached the credits.
    const int64_t credits = m.credits;
    runUntil(m, M::kRoundOver, 50);
    EXPECT_EQ(m.credits, credits + 400);
}

TEST_F(DedeVuzuTest, ThermometerOneCoolsInOneSecondAndAClickSkipsTheAwardCount) {
    M m;
    ready(m);
    spin(m, 1, kWildEntry, kBarEntry, kBarEntry);
    runUntil(m, M::kCoolDown, 10);
    EXPECT_EQ(m.bonusTotal, 10);
    const uint32_t coolStart = clock_.now();
    runWhile(m, M::kCoolDown, 10);
    EXPECT_LE(clock_.now() - coolStart, 1010u);
    ASSERT_EQ(m.spinState, M::kHeatAward);
    runUntil(m, M::kHeatAward, 10);
    while (!m.numbersShown) frame(m, 10);
    // The click brings the shown total to 10 at once, where the count would have needed ten steps
    // of 1.
    m.handleClick(300, 480);
    EXPECT_EQ(m.shownTotal, 10);
    const uint32_t clicked = clock_.now();
    runUntil(m, M::kCountUp, 10);
    EXPECT_GT(clock_.now() - clicked, 2000u) << "the hand-over still waits its 2000 ms";
    EXPECT_EQ(m.win, 10);
}

TEST_F(DedeVuzuTest, ClicksDuringTheBonusGoToTheBonusAloneAndEscLeaves) {
    for (const int state : {M::kReplayStart, M::kReplaySpin, M::kCoolDown, M::kHeatAward}) {
        M m;
        ready(m);
        // The state is set directly, so each part of the bonus gets the same clicks without being
        // played up to.
        ThreeReelGameTestAccess::setState(m, state);
        m.bonusTotal = 30;
        m.handleClick(750, 40);  // the paytable button
        m.handleClick(30, 15);   // the menu tab
        EXPECT_EQ(m.paytableOpen, 0) << "state " << state;
        EXPECT_EQ(m.dropdownSliding, 0) << "state " << state;
        EXPECT_EQ(m.spinState, state);
        // Only the award has a count to skip, so there a click jumps to the full 30. In the other
        // states it changes nothing.
        EXPECT_EQ(m.shownTotal, state == M::kHeatAward ? 30 : 0) << "state " << state;
        m.handleKey(27);
        // Esc is the exception: it leaves the machine from each of these states.
        EXPECT_EQ(m.nextScreenId, 100);
    }
}

TEST_F(DedeVuzuTest, WindowAnimationGoesBackAndForth) {
    M m;
    std::vector<int> seen;
    for (int i = 0; i < 12; ++i) {
        // One frame of 76 ms is enough for one step of the animation, so each pass records the
        // next picture.
        frame(m, 76);
        seen.push_back(m.windowAnimation.frame());
    }
    // The last picture, 9, is shown once before the way back starts at 8; showing it twice would
    // make the movement stall at the turn.
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 8, 7, 6}));
}

using DedeVuzuLedgerTest = BonusMachineTest;  // the generator's own draws

TEST_F(DedeVuzuLedgerTest, LedgerOverRandomPlayWithBonuses) {
    int spins = 0;
    int bonuses = 0;
    bonus_test::runLedgerProperty<M>(clock_, 23, 30, 2500, &spins, &bonuses);
    EXPECT_GT(spins, 300);
    // A run in which no bonus came up would pass the ledger check without covering the award, so
    // at least one is required.
    EXPECT_GT(bonuses, 0) << spins << " spins";
}

}  // namespace
