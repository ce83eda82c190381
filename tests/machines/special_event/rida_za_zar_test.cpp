// RIDA ZA ZAR: its paytable and tables, the tag bonus's scores and its run on a scripted generator and
// the manual clock, and the ledger over random play with bonuses.
#include "machines/special_event/rida_za_zar.h"

#include <gtest/gtest.h>

#include "machines/traditional/three_reel_rules.h"
#include "tests/machines/reel_money_access.h"
#include "tests/machines/special_event/bonus_machine_support.h"
#include "tests/machines/traditional/three_reel_game_access.h"

namespace {

using bonus_test::BonusMachineTest;
using bonus_test::ScriptedRandom;
using M = RidaZaZarScreen;

TEST(RidaZaZarPaytable, Lines) {
    struct Case {
        const char* name;
        three_reel::Symbols line;
        int coins;
        int win;
        bool trigger;
    };
    // An 8 helps no other line: 8-8-5 pays only for its one 5, 1 per coin, and bars with an 8 pay
    // nothing. A third 5 adds nothing to two, so 5-5-5 and 5-5-8 both pay 5 per coin.
    const Case cases[] = {
        {"three 8 pay nothing and start the bonus", {8, 8, 8}, 3, 0, true},
        {"no coins", {8, 8, 8}, 0, 0, false},
        {"8-8-5 pays for the one 5", {8, 8, 5}, 2, 2, false},
        {"5-5-8 pays as two 5", {5, 5, 8}, 1, 5, false},
        {"5-5-5", {5, 5, 5}, 1, 5, false},
        {"three 4", {4, 4, 4}, 3, 150, false},
        {"three 3", {3, 3, 3}, 1, 20, false},
        {"three 2", {2, 2, 2}, 2, 20, false},
        {"mixed bars", {2, 3, 4}, 1, 5, false},
        {"one 5", {1, 5, 1}, 3, 3, false},
        {"8-8-blank", {8, 8, 1}, 3, 0, false},
        {"bars and an 8", {2, 3, 8}, 3, 0, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(M::evaluateLine(c.line, c.coins), c.win) << c.name;
        EXPECT_EQ(M::triggersBonus(c.line, c.coins), c.trigger) << c.name;
    }
}

TEST(RidaZaZarPaytable, WeightAndWindowTablesGiveTheStatedCounts) {
    const auto counts = three_reel::symbolCounts(M::rules(), 0);
    // Symbols 6 and 7 have a count of 0, so they never land on the reels. The rest share 64
    // entries, and the bonus windows checked next have a table of 64 of their own.
    const int expected[9] = {0, 16, 12, 10, 9, 2, 0, 0, 15};
    for (int symbol = 1; symbol <= 8; ++symbol)
        EXPECT_EQ(counts[symbol], expected[symbol]) << "symbol " << symbol;
    int windows[6] = {};
    for (const int symbol : M::kBonusWindowTable) ++windows[symbol];
    const int stated[6] = {22, 13, 10, 9, 5, 5};
    for (int symbol = 0; symbol < 6; ++symbol)
        EXPECT_EQ(windows[symbol], stated[symbol]) << "window " << symbol;
    // The table's runs in their order.
    EXPECT_EQ(M::kBonusWindowTable[15], M::kBar);
    EXPECT_EQ(M::kBonusWindowTable[16], M::kDoubleBar);
    EXPECT_EQ(M::kBonusWindowTable[26], M::kTripleBar);
    EXPECT_EQ(M::kBonusWindowTable[32], M::kCherries);
    EXPECT_EQ(M::kBonusWindowTable[41], M::kBar);
    EXPECT_EQ(M::kBonusWindowTable[47], M::kTripleBar);
    EXPECT_EQ(M::kBonusWindowTable[51], M::kBlackSeven);
    EXPECT_EQ(M::kBonusWindowTable[56], M::kRedSeven);
    EXPECT_EQ(M::kBonusWindowTable[61], M::kBar);
}

TEST(RidaZaZarPaytable, BonusSpinScoresAndTags) {
    constexpr int bar = M::kBar, dbl = M::kDoubleBar, tpl = M::kTripleBar, ch = M::kCherries,
                  blk = M::kBlackSeven, red = M::kRedSeven;
    struct Case {
        std::array<int, 3> windows;
        int score;
        int tag;
    };
    // Rows run from the best score down. Any mix of three sevens scores 100, and cherries count in
    // any window: two make 5 and one makes 2. The tag follows from the score alone, so three bars
    // and three cherries, both 10, share tag 2, and a score of 0 has tag -1.
    const Case cases[] = {
        {{red, red, red}, 1250, 7}, {{blk, blk, blk}, 400, 6}, {{red, red, blk}, 100, 5},
        {{tpl, tpl, tpl}, 50, 4},   {{dbl, dbl, dbl}, 20, 3},  {{bar, bar, bar}, 10, 2},
        {{ch, ch, ch}, 10, 2},      {{bar, dbl, tpl}, 5, 1},   {{ch, red, ch}, 5, 1},
        {{ch, bar, red}, 2, 0},     {{bar, bar, red}, 0, -1},  {{blk, red, bar}, 0, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(M::scoreBonusSpin(c.windows), c.score) << c.windows[0] << c.windows[1] << c.windows[2];
        // The tag is looked up from the expected score, not the computed one, so a scoring error
        // does not show up as a tag error too.
        EXPECT_EQ(M::tagIndexOf(c.score), c.tag) << c.score;
    }
}

class RidaZaZarTest : public BonusMachineTest {
protected:
    // Three 8s with 3 coins at $5 (every draw 5: stop 3), run to BonusIntro.
    void trigger(M& m) {
        ready(m);
        // The denomination is set after the machine is ready and before 'M' places the bet, so the
        // 3 coins cost $15.
        ReelMoneyTestAccess::setDenomination(m, 5);
        draws_.otherwise(5);
        m.handleKey('M');
        runUntil(m, 6, 10);
        ASSERT_EQ(m.spinState, 6);
        // The bonus takes its delays and windows from the same generator, so the draw that landed
        // the 8s must not stay as its default.
        draws_.otherwise(0);
    }
    // Held by the fixture, so it outlives the machines declared in a test body, and each test
    // starts with an empty script.
    ScriptedRandom draws_;
};

TEST_F(RidaZaZarTest, ScoresTenFiveAndNothingAtThreeCoinsWin45) {
    M m;
    trigger(m);
    EXPECT_EQ(count(PlayerStat::SpinsLost, 24), 1);
    EXPECT_EQ(m.coins, 3);
    // Each spin: its first delay, the three windows, the next two delays.
    draws_.then({0, 0, 0, 0, 0, 0});    // three bars: 10
    draws_.then({0, 0, 16, 26, 0, 0});  // bar, double bar, triple bar: 5
    draws_.then({0, 0, 0, 59, 0, 0});   // two bars and a red seven: nothing
    std::vector<int64_t> runningTotals;
    std::vector<int> tags;
    runUntil(m, M::kTagSpinStart, 10);
    // The tick at 1501 ms leaves the result state, so the next pass waits for a new result instead
    // of finding the old one. The running total and the tag are copied while each result is still
    // shown.
    for (int result = 0; result < 3; ++result) {
        runUntil(m, M::kTagResult, 10);
        runningTotals.push_back(m.tagTotal);
        tags.push_back(m.tagIndex);
        const uint32_t shown = m.resultTime;
        clock_.set(shown + 1500);
        m.tick();
        EXPECT_EQ(m.spinState, M::kTagResult) << "a result shows for more than 1500 ms";
        clock_.set(shown + 1501);
        m.tick();
    }
    // A scoring spin adds to the total and earns another spin. The third scores 0, which adds
    // nothing and ends the bonus. The award is the total times the coins, 15 x 3 = 45.
    EXPECT_EQ(runningTotals, (std::vector<int64_t>{10, 15, 15}));
    EXPECT_EQ(tags, (std::vector<int>{2, 1, -1}));
    ASSERT_EQ(m.spinState, M::kTagAward);
    EXPECT_EQ(m.win, 45);
    EXPECT_EQ(m.winningBonusSpins, 2);
    EXPECT_EQ(m.tagTotal, 15);
    // No draw left over means the bonus used exactly the 18 scripted numbers, six for each of its
    // three spins.
    EXPECT_EQ(draws_.pending(), 0u);
    const uint32_t award = m.awardTime;
    clock_.set(award + 2000);
    m.tick();
    EXPECT_EQ(m.spinState, M::kTagAward);
    clock_.set(award + 2001);
    m.tick();
    ASSERT_EQ(m.spinState, M::kCountUp);
    EXPECT_EQ(m.coins, 3) << "the coins stay bet";
    EXPECT_EQ(m.tagTotal, 0);
    // The award of 45 credits at $5 is 225, against the bet of 15 booked with the trigger. The
    // largest bonus win stays in credits, 45.
    EXPECT_FLOAT_EQ(stat(PlayerStat::WonLoss, 24), -15.0f + 225.0f);
    EXPECT_EQ(count(PlayerStat::LargestBonusWin, 24), 45);
    const int64_t credits = m.credits;
    runUntil(m, M::kRoundOver, 50);
    EXPECT_EQ(m.credits, credits + 45);
    EXPECT_EQ(m.paid, 45);
}

// With nothing on the first spin the bonus still passes through the award and the count-up, but
// with a win of 0. It must leave the credits and the bonus statistics untouched.
TEST_F(RidaZaZarTest, AFirstSpinScoringNothingAwardsNothing) {
    M m;
    trigger(m);
    draws_.then({0, 0, 0, 59, 0, 0});
    runUntil(m, M::kTagAward, 10);
    EXPECT_EQ(m.win, 0);
    EXPECT_EQ(m.winningBonusSpins, 0);
    const int64_t credits = m.credits;
    runUntil(m, M::kRoundOver, 10);
    EXPECT_EQ(m.credits, credits);
    EXPECT_EQ(count(PlayerStat::LargestBonusWin, 24), 0);
    EXPECT_FLOAT_EQ(stat(PlayerStat::WonLoss, 24), -15.0f);
}

TEST_F(RidaZaZarTest, LeavingForfeitsTheTagsButPaysAHandedOverAward) {
    {
        M m;
        trigger(m);
        draws_.then({0, 0, 0, 0, 0, 0});
        runUntil(m, M::kTagResult, 10);
        EXPECT_EQ(m.tagTotal, 10);
        const int64_t credits = m.credits;
        m.settleBeforeLeaving();
        EXPECT_EQ(m.spinState, M::kRoundOver);
        // The credits go back as money at $5 each. The total of 10 had not yet become a win, so it
        // is dropped.
        EXPECT_EQ(currentPlayer.bankroll, 1000 + credits * 5) << "the tags not handed over are lost";
        EXPECT_EQ(count(PlayerStat::LargestBonusWin, 24), 0);
    }
    // The first half changed the bankroll and the statistics, so the record is reset to give the
    // second half the same start.
    initPlayerRecord(currentPlayer);
    currentPlayer.bankroll = 1000;
    {
        M m;
        trigger(m);
        draws_.then({0, 0, 0, 0, 0, 0});
        draws_.then({0, 0, 0, 59, 0, 0});
        // Once in the count-up, the total of 10 has become a win of 10 x 3 = 30. One credit is
        // paid within the 200 ms frame, and leaving must add the other 29 instead of losing them.
        runUntil(m, M::kCountUp, 10);
        frame(m, 200);
        ASSERT_EQ(m.paid, 1);
        const int64_t credits = m.credits;
        m.settleBeforeLeaving();
        EXPECT_EQ(currentPlayer.bankroll, 1000 + (credits + 29) * 5) << "the rest of the 30 counted at once";
        EXPECT_EQ(m.coins, 3) << "the coins bet stay spent";
    }
}

TEST_F(RidaZaZarTest, StopEffectsAndJingles) {
    // Weight table entries landing an 8 (stop 3), a blank (stop 0) and a 4 (stop 7).
    constexpr int e8 = 5, blank = 0, four = 25;
    struct Case {
        const char* name;
        int a, b, c;
        int whooshes;
    };
    const Case cases[] = {
        {"8 on the first two reels", e8, e8, blank, 2},
        {"8 on the first and third", e8, blank, e8, 2},
        {"8 on the third only", blank, blank, e8, 1},
        {"three 8: the third sounds the trigger jingle instead", e8, e8, e8, 2},
        {"no 8", blank, four, blank, 0},
    };
    for (const Case& c : cases) {
        bonus_test::EffectCounter<M> m;
        ready(m);
        bonus_test::spinOnto(m, draws_, clock_, c.a, c.b, c.c);
        // Each 8 sounds once as its reel stops, whatever the other reels show, except the one that
        // completes three: there the jingle takes its place, so three 8s count 2 and not 3.
        EXPECT_EQ(m.effects, c.whooshes) << c.name;
    }
    // 4-4-4 pays 50 per coin, where the intro track sounds again as the big-pay jingle.
    EXPECT_EQ(M::rules().jingles.jackpot, 0);
    EXPECT_EQ(M::rules().jingles.bigPay1, 50);
    // Jingles are chosen by the pay per coin, so the win of 150 is divided by the 3 coins before
    // it is compared with the threshold of 50.
    EXPECT_EQ(M::evaluateLine({4, 4, 4}, 3) / 3, 50);
    EXPECT_EQ(three_reel::trackList(M::rules())[0].roles, three_reel::kIntroRole | three_reel::kBigPay1Role);
}

TEST_F(RidaZaZarTest, TheBonusTakesNoClicksAndEscLeaves) {
    for (const int state : {M::kTagSpinStart, M::kTagSpinning, M::kTagResult, M::kTagAward}) {
        M m;
        ready(m);
        ThreeReelGameTestAccess::setState(m, state);
        // The three clicks hit spots that work in normal play. The bonus runs by its timers alone,
        // so none of them may open a page, slide the menu or change the state.
        m.handleClick(750, 40);   // the paytable button
        m.handleClick(30, 15);    // the menu tab
        m.handleClick(300, 420);  // spin
        EXPECT_EQ(m.paytableOpen, 0) << "state " << state;
        EXPECT_EQ(m.dropdownSliding, 0) << "state " << state;
        EXPECT_EQ(m.spinState, state);
        m.handleKey(27);
        EXPECT_EQ(m.nextScreenId, 100);
        // Drawing has no result to compare; the loop shows that each bonus state can be drawn on a
        // machine that has won no tags and has already been asked to leave.
        for (const int s : {M::kTagSpinStart, M::kTagSpinning, M::kTagResult, M::kTagAward}) {
            ThreeReelGameTestAccess::setState(m, s);
            m.draw();
        }
    }
}

using RidaZaZarLedgerTest = BonusMachineTest;  // the generator's own draws

// The plain base fixture is used because RidaZaZarTest holds a scripted generator, which would
// replace the random draws this test lives on. The limits at the end make sure that enough spins
// and at least one bonus were really played.
TEST_F(RidaZaZarLedgerTest, LedgerOverRandomPlayWithBonuses) {
    int spins = 0;
    int bonuses = 0;
    bonus_test::runLedgerProperty<M>(clock_, 24, 30, 2500, &spins, &bonuses);
    EXPECT_GT(spins, 300);
    EXPECT_GT(bonuses, 0) << spins << " spins";
}

}  // namespace
