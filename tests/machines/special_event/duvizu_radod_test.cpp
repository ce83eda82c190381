// DUVIZU RADOD: its paytable and tables, the bonus stop, the prize wheel on a scripted generator and the
// manual clock, the exit popup, its return figures and the ledger over random play with wheels.
#include "machines/special_event/duvizu_radod.h"

#include <gtest/gtest.h>

#include "machines/machine_art.h"
#include "machines/special_event/duvizu_radod_return.h"
#include "machines/traditional/three_reel_registry.h"
#include "machines/traditional/three_reel_rules.h"
#include "tests/machines/click_points.h"
#include "tests/machines/reel_money_access.h"
#include "tests/machines/special_event/bonus_machine_support.h"
#include "tests/machines/traditional/three_reel_game_access.h"

namespace {

using bonus_test::BonusMachineTest;
using bonus_test::ScriptedRandom;
using M = DuvizuRadodScreen;

TEST(DuvizuRadodPaytable, LinesAtOneToThreeCoins) {
    struct Case {
        const char* name;
        three_reel::Symbols line;
        int pays[3];  // at 1, 2, 3 coins
    };
    // The third coin buys no higher pay: each row doubles from one coin to two and then stays.
    // Fives are worth something without a full line, 5 per coin for two and 2 for one, and a
    // single 5 between bars pays as a 5, because mixed bars need all three reels.
    const Case cases[] = {
        {"7 7 7", {7, 7, 7}, {500, 1000, 1000}}, {"6 6 6", {6, 6, 6}, {200, 400, 400}},
        {"4 4 4", {4, 4, 4}, {100, 200, 200}},   {"3 3 3", {3, 3, 3}, {25, 50, 50}},
        {"2 2 2", {2, 2, 2}, {10, 20, 20}},      {"5 5 5", {5, 5, 5}, {10, 20, 20}},
        {"mixed bars", {2, 3, 4}, {5, 10, 10}},  {"two 5s and a bar: row 8", {5, 5, 2}, {5, 10, 10}},
        {"one 5", {1, 5, 1}, {2, 4, 4}},         {"one 5 with two bars", {2, 5, 3}, {2, 4, 4}},
        {"blanks", {1, 1, 1}, {0, 0, 0}},        {"7 7 6", {7, 7, 6}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        for (int coins = 1; coins <= 3; ++coins) {
            EXPECT_EQ(M::evaluateLine(c.line, coins), c.pays[coins - 1]) << c.name << " at " << coins;
        }
        // Without a bet even 7 7 7 pays nothing.
        EXPECT_EQ(M::evaluateLine(c.line, 0), 0) << c.name;
    }
}

TEST(DuvizuRadodPaytable, WeightTablesShowTheStatedCounts) {
    const auto counts = three_reel::symbolCounts(M::rules(), 0);
    // The counts add up to the 64 entries of the weight table, with index 0 as filler. The 3
    // entries for symbol 5 include the one of the bonus stop, so on the right reel only two of
    // them are plain 5s.
    const int expected[8] = {0, 18, 14, 12, 8, 3, 6, 3};
    for (int symbol = 1; symbol <= 7; ++symbol)
        EXPECT_EQ(counts[symbol], expected[symbol]) << "symbol " << symbol;
    for (int reel = 1; reel < 3; ++reel) EXPECT_EQ(three_reel::symbolCounts(M::rules(), reel), counts);
    int bonusEntries = 0;
    for (const int stop : M::kStopWeights) bonusEntries += stop == M::kBonusStop;
    EXPECT_EQ(bonusEntries, 1) << "the bonus stop comes up once in 64";
    EXPECT_EQ(M::kReelStrip[M::kBonusStop], 5);
    // Sorted order keeps the entries of each stop in one unbroken run. The scripted draws further
    // down rely on fixed places in this table, such as 43 for stop 17 and 29 for stop 11, so
    // reordering it would land them elsewhere.
    EXPECT_TRUE(std::is_sorted(M::kStopWeights.begin(), M::kStopWeights.end()));
    // Only stop 17 starts the wheel; the other 5s are 5s.
    EXPECT_TRUE(M::startsWheel(17));
    EXPECT_FALSE(M::startsWheel(1));
    EXPECT_FALSE(M::startsWheel(11));
}

// The right reel has a strip picture of its own: its cells are the strip's, but stop 17 shows the bonus
// symbol, so the wheel never starts on what looks like a losing 5 line.
TEST(DuvizuRadodPaytable, RightReelStripShowsTheBonusSymbolAtStop17) {
    const auto& files = M::rules().files;
    EXPECT_STREQ(files.stripFile(0), "..\\gfx\\DuvizuRadod\\DuvizuRadodReel1.psd");
    EXPECT_STREQ(files.stripFile(1), files.stripFile(0));
    EXPECT_STREQ(files.stripFile(2), "..\\gfx\\DuvizuRadod\\DuvizuRadodReel2.psd");
    for (int reel = 0; reel < 3; ++reel)
        EXPECT_STREQ(files.blurFile(reel), "..\\gfx\\DuvizuRadod\\DuvizuRadodReelBlur.psd") << reel;
    std::vector<StripArt> art;
    three_reel::machineStripArt<M>(art);
    // Three pictures for three reels with two strips: the shared left strip and the shared blur
    // are listed once each, then the strip of the right reel. The size is checked fatally because
    // the entries are indexed next.
    ASSERT_EQ(art.size(), 3u);
    EXPECT_EQ(art[0].gamePath, files.stripFile(0));
    EXPECT_EQ(art[1].gamePath, files.blurFile(0));
    EXPECT_EQ(art[2].gamePath, files.stripFile(2));
    const std::vector<int> cells = three_reel::stripPictureStops(M::rules());
    ASSERT_EQ(art[2].stopLabels.size(), cells.size());
    int bonusCells = 0;
    for (size_t i = 0; i < cells.size(); ++i) {
        // Cell by cell the two strips must agree except where the cell shows stop 17. There the
        // right strip says BONUS while the left one keeps the 5, since that stop starts the wheel
        // on the right reel alone.
        if (cells[i] == M::kBonusStop) {
            ++bonusCells;
            EXPECT_EQ(art[2].stopLabels[i], "BONUS") << "cell " << i;
            EXPECT_EQ(art[0].stopLabels[i], "CHERRY") << "cell " << i;
        } else {
            EXPECT_EQ(art[2].stopLabels[i], art[0].stopLabels[i]) << "cell " << i;
        }
    }
    // Without this count the loop could pass on a strip that has no bonus cell at all.
    EXPECT_GE(bonusCells, 1);
    EXPECT_EQ(M::cellLabel(2, 11), "CHERRY") << "the right reel's other 5s are 5s";
    EXPECT_EQ(M::cellLabel(0, 17), "CHERRY");
}

TEST(DuvizuRadodWheel, TablesAndPrizes) {
    int red = 0;
    for (int s = 0; s < M::kSegments; ++s) {
        red += M::kWheelColourTable[static_cast<size_t>(s)] == M::kRed;
        // The equality works both ways: segments 2, 6, 10 and so on up to 38 are zero, and no
        // other segment is.
        EXPECT_EQ(M::kWheelValueTable[static_cast<size_t>(s)] == 0, s % 4 == 2) << "segment " << s;
    }
    EXPECT_EQ(red, 20);
    // The segments that pay by the bet lie in groups around 0, 8, 16, 24 and 32, with 39 next to 0
    // across the end of the wheel. The count of 15 together with the list proves that no further
    // segment is multiplied.
    const int multiplied[] = {0, 1, 7, 8, 9, 15, 16, 17, 23, 24, 25, 31, 32, 33, 39};
    int n = 0;
    for (int s = 0; s < M::kSegments; ++s) n += M::isBetMultipliedSegment(s);
    EXPECT_EQ(n, 15);
    for (const int s : multiplied) EXPECT_TRUE(M::isBetMultipliedSegment(s)) << s;
    // Segments 15 to 17 are multiplied, 250 x 3 = 750, while 35 to 37 pay a flat 100 whatever the
    // coins.
    for (const int s : {15, 16, 17}) EXPECT_EQ(M::segmentPrize(s, 3), 750);
    for (const int s : {35, 36, 37}) EXPECT_EQ(M::segmentPrize(s, 3), 100);
    // A zero segment passes the wheel on to the next one, and other segments keep it. The prize is
    // then that of the new place: 2 moves to 3, a flat 50, and 38 moves to 39, which pays 30 x 2 =
    // 60 at two coins.
    EXPECT_EQ(M::restingSegment(2), 3);
    EXPECT_EQ(M::restingSegment(38), 39);
    EXPECT_EQ(M::restingSegment(39), 39);
    EXPECT_EQ(M::segmentPrize(M::restingSegment(2), 2), 50);
    EXPECT_EQ(M::segmentPrize(M::restingSegment(38), 2), 60);
    // Red wins on 20 of the 40 resting places: its 15 prize segments and the 5 red zeros moving on.
    int redPlaces = 0;
    for (int s = 0; s < M::kSegments; ++s) redPlaces += M::kWheelColourTable[M::restingSegment(s)] == M::kRed;
    EXPECT_EQ(redPlaces, 20);
    EXPECT_EQ(M::doubled(750), 1500);
    // Twice 600,000,000 would be 1,200,000,000, so the result is held at 999,999,999, and doubling
    // the limit itself leaves it there.
    EXPECT_EQ(M::doubled(600'000'000), 999'999'999);
    EXPECT_EQ(M::doubled(999'999'999), 999'999'999);
}

TEST(DuvizuRadodWheel, SpinStepsEveryMoreThan50Ms) {
    WheelSpin spin;
    // An old step time makes the first advance due at once, so the wheel moves at 1001 and the
    // later steps count from there.
    spin.stepTime = 0;
    spin.start(1000, 2000);
    EXPECT_EQ(spin.advance(1001), WheelSpin::Step::Moved) << "the step was long due";
    EXPECT_EQ(spin.advance(1051), WheelSpin::Step::None) << "50 ms is not more than 50";
    EXPECT_EQ(spin.advance(1052), WheelSpin::Step::Moved);
    EXPECT_EQ(spin.segment, 2);
    // The loop makes 38 moves, the last at 2990. With the two before it that is 40, once round to
    // segment 0. At 3050 the 2000 ms are over, and the due step stops the wheel instead of moving
    // it, so the segment stays 0.
    for (uint32_t t = 1103; t < 3000; t += 51) ASSERT_EQ(spin.advance(t), WheelSpin::Step::Moved) << t;
    EXPECT_EQ(spin.advance(3050), WheelSpin::Step::Stopped);
    EXPECT_EQ(spin.segment, 0) << "40 steps: once round";
}

class DuvizuRadodTest : public BonusMachineTest {
protected:
    // Bet `coins` on 7, 7 and the right reel on the bonus stop, then run to BonusIntro.
    void triggerWheel(M& m, ScriptedRandom& draws, int coins = 3) {
        ready(m);
        // Each 'N' bets one coin, and Enter then spins. The three scripted draws must be queued
        // before that key, since the spin takes them in reel order; draws after them fall back to
        // 0.
        for (int i = 0; i < coins; ++i) m.handleKey('N');
        draws.then({10, 10, 43});  // stops 5, 5 (7s) and 17
        draws.otherwise(0);
        m.handleKey(13);
        ASSERT_EQ(m.spinState, 2);
        runUntil(m, M::kBonusIntro);
        ASSERT_EQ(m.spinState, M::kBonusIntro);
    }
    void enterWheel(M& m) {
        clock_.set(ThreeReelGameTestAccess::bonusIntroStart(m) + 2001);
        m.tick();
        ASSERT_EQ(m.spinState, M::kWheelReady);
    }
    static void click(M& m, const Box& box) {
        const Point p = centre(box);
        m.handleClick(p.x, p.y);
    }
    // A spin of the wheel resting on `segment`.
    void spinTo(M& m, int segment) {
        // A shortcut past the random spin. A length of 0 and a frame of 60 ms, longer than the 50
        // ms step, make the wheel stop on that very frame. The segment is written after start() so
        // that it is the one the stop works from. A zero segment still moves on, so the wheel may
        // rest one further.
        m.wheel.start(clock_.now(), 0);
        m.wheel.segment = segment;
        ThreeReelGameTestAccess::setState(m, M::kWheelSpinning);
        frame(m, 60);
    }
};

// The trigger counts as one lost spin of 3 coins but earns no VIP points, unlike an ordinary spin,
// which earns 8 in the next test.
TEST_F(DuvizuRadodTest, BonusStopStartsTheWheelAfter2000MsBookingOnlyTheBet) {
    ScriptedRandom draws;
    M m;
    triggerWheel(m, draws);
    EXPECT_EQ(ThreeReelGameTestAccess::reelPosition(m)[2], 17);
    EXPECT_EQ(m.win, 0) << "7, 7 and a 5 would pay 2 per coin; the line is not evaluated";
    EXPECT_EQ(m.firstPrize, 0);
    EXPECT_EQ(count(PlayerStat::Spins, 20), 1) << "a lost spin";
    EXPECT_EQ(count(PlayerStat::SpinsLost, 20), 1);
    EXPECT_FLOAT_EQ(stat(PlayerStat::MoneyBet, 20), 3.0f);
    EXPECT_EQ(currentPlayer.vipPoints, 0);
    EXPECT_FLOAT_EQ(stat(PlayerStat::WonLoss, 20), -3.0f);
    clock_.set(ThreeReelGameTestAccess::bonusIntroStart(m) + 2000);
    m.tick();
    EXPECT_EQ(m.spinState, M::kBonusIntro) << "2000 ms is not more than 2000";
    enterWheel(m);
}

TEST_F(DuvizuRadodTest, OtherFivesOnTheRightReelPayAsFives) {
    ScriptedRandom draws;
    M m;
    ready(m);
    m.handleKey('N');
    // The same 7, 7 and a 5 as in the trigger, but on stop 11. Here the line is evaluated, and one
    // 5 at one coin pays 2.
    draws.then({10, 10, 29});  // stop 11: a 5
    draws.otherwise(0);
    m.handleKey(13);
    runUntil(m, M::kRoundOver);
    EXPECT_EQ(ThreeReelGameTestAccess::reelPosition(m)[2], 11);
    EXPECT_EQ(m.paid, 2);
    EXPECT_EQ(count(PlayerStat::Spins, 20), 1);
    EXPECT_EQ(currentPlayer.vipPoints, 8);
}

TEST_F(DuvizuRadodTest, FirstSpinCollectedAtAQuarterBooksTheAward) {
    ScriptedRandom draws;
    M m;
    ReelMoneyTestAccess::setDenomination(m, 2);
    triggerWheel(m, draws);
    enterWheel(m);
    frame(m, 10);
    EXPECT_EQ(m.spinState, M::kWheelReady) << "only the spin button starts the wheel";
    click(m, M::kRedBox);
    EXPECT_EQ(m.spinState, M::kWheelReady);
    click(m, M::kWheelSpinBox);
    EXPECT_EQ(m.spinState, M::kWheelSpinStart);
    // The draw is queued after the click because the click only asks for the spin; its length is
    // drawn on the next frame.
    draws.then({0});  // 2000 ms
    frame(m, 1);
    ASSERT_EQ(m.spinState, M::kWheelSpinning);
    EXPECT_EQ(m.wheel.length, 2000u);
    EXPECT_EQ(m.wheel.segment, 0);
    runUntil(m, M::kWheelChoice, 10);
    // The resting place is not scripted, so the expected prize is worked out from the segment the
    // wheel reached. A first spin sets both the prize and the amount at stake.
    EXPECT_EQ(m.firstPrize, M::segmentPrize(m.wheel.segment, 3));
    EXPECT_EQ(m.wheelAmount, m.firstPrize);

    m.wheelAmount = 400;  // the amount a few won colour spins could reach
    const int64_t credits = m.credits;
    click(m, M::kWheelCollectBox);
    EXPECT_EQ(m.spinState, M::kCountUp);
    EXPECT_EQ(m.win, 400);
    EXPECT_EQ(m.wheelAmount, 0);
    EXPECT_EQ(m.coins, 3) << "the bonus leaves the coins alone";
    // Money and credits are kept apart: 400 credits at a quarter are 100.00, and the bet of three
    // quarters was booked with the trigger, which leaves 99.25. The largest bonus win is recorded
    // in credits, hence 400.
    EXPECT_FLOAT_EQ(stat(PlayerStat::WonLoss, 20), 100.0f - 0.75f) << "the award less the trigger's bet";
    EXPECT_EQ(count(PlayerStat::LargestBonusWin, 20), 400);
    runUntil(m, M::kRoundOver, 50);
    EXPECT_EQ(m.credits, credits + 400);
    EXPECT_EQ(m.paid, 400);
    EXPECT_EQ(count(PlayerStat::Spins, 20), 1) << "the trigger alone";
}

TEST_F(DuvizuRadodTest, ZeroSegmentsMoveOnAndColourSpinsWinOrLose) {
    ScriptedRandom draws;
    M m;
    triggerWheel(m, draws);
    enterWheel(m);
    spinTo(m, 2);
    EXPECT_EQ(m.wheel.segment, 3);
    EXPECT_EQ(m.firstPrize, 50) << "a black segment pays its value whatever the bet";
    // Clearing the first prize makes the next stop count as a first spin again. Otherwise it would
    // be judged as a colour spin against the amount already won.
    m.firstPrize = 0;
    spinTo(m, 38);
    EXPECT_EQ(m.wheel.segment, 39);
    EXPECT_EQ(m.firstPrize, 90) << "30 x 3 coins";
    EXPECT_EQ(m.wheelAmount, 90);

    click(m, M::kRedBox);
    EXPECT_EQ(m.chosenColour, M::kRed);
    EXPECT_EQ(m.spinState, M::kWheelSpinStart);
    // Segments 14 and 6 are both zero segments, so the two colour spins also show that a zero does
    // not decide the bet by itself: red on 14 doubles 90 to 180, and black on 6 loses all of it.
    spinTo(m, 14);  // red
    EXPECT_EQ(m.spinState, M::kWheelChoice);
    EXPECT_EQ(m.wheelAmount, 180);

    click(m, M::kBlackBox);
    EXPECT_EQ(m.chosenColour, M::kBlack);
    spinTo(m, 6);  // red: lost
    EXPECT_EQ(m.spinState, M::kWheelLost);
    EXPECT_EQ(m.wheelAmount, 0);
    EXPECT_EQ(m.win, 0);
    const uint32_t lost = m.lossTime;
    clock_.set(lost + 2000);
    m.tick();
    EXPECT_EQ(m.spinState, M::kWheelLost);
    clock_.set(lost + 2001);
    m.tick();
    EXPECT_EQ(m.spinState, M::kCountUp);
    runUntil(m, M::kRoundOver, 50);
    // The amount at stake is booked only when it is collected. Losing it therefore needs no
    // correction, and the loss stays at the 3 coins of the trigger.
    EXPECT_FLOAT_EQ(stat(PlayerStat::WonLoss, 20), -3.0f)
        << "a lost colour spin books nothing: the bet alone";
    EXPECT_EQ(count(PlayerStat::LargestBonusWin, 20), 0);
}

TEST_F(DuvizuRadodTest, DoublingHoldsAtTheLimit) {
    ScriptedRandom draws;
    M m;
    triggerWheel(m, draws);
    enterWheel(m);
    spinTo(m, 15);
    EXPECT_EQ(m.wheelAmount, 750);
    int64_t expected = 750;
    // Twenty wins bring 750 to 786,432,000, and the 21st would pass the limit and is held at
    // 999,999,999. The remaining wins check that the amount neither grows nor wraps from there.
    for (int i = 0; i < 40; ++i) {
        click(m, M::kRedBox);
        spinTo(m, 15);
        expected = std::min<int64_t>(expected * 2, 999'999'999);
        ASSERT_EQ(m.wheelAmount, expected) << "won colour spin " << i + 1;
    }
    EXPECT_EQ(m.wheelAmount, 999'999'999);
}

TEST_F(DuvizuRadodTest, EscDuringTheWheelForfeitsIt) {
    ScriptedRandom draws;
    {
        M m;
        triggerWheel(m, draws);
        enterWheel(m);
        spinTo(m, 15);
        m.handleKey(27);
        EXPECT_EQ(m.switchRequested, 1);
        m.settleBeforeLeaving();
        EXPECT_EQ(m.spinState, M::kRoundOver);
    }
    // The first prize of 750 was on show but not collected, so only the 97 credits left after the
    // bet come back. The block ends the machine before the bankroll is read.
    EXPECT_EQ(currentPlayer.bankroll, 1000 + 97);
    EXPECT_EQ(count(PlayerStat::LargestBonusWin, 20), 0);
}

TEST_F(DuvizuRadodTest, ExitPopupTakesEveryClickAndNeedsThePlainDropdown) {
    M m;
    ready(m);
    const Box exitItem = m.menuItemBoxes[Screen::kMenuExit];
    const Box statsItem = m.menuItemBoxes[Screen::kMenuStats];
    // With the game list open the exit item is not the dropdown's: no unseen popup.
    m.dropdownOpen = 1;
    m.gameListOpen = 1;
    click(m, exitItem);
    EXPECT_EQ(m.exitPopupOpen, 0);
    m.gameListOpen = 0;
    m.optionsOpen = 1;
    click(m, exitItem);
    EXPECT_EQ(m.exitPopupOpen, 0);
    m.optionsOpen = 0;
    click(m, exitItem);
    EXPECT_EQ(m.exitPopupOpen, 1);
    click(m, statsItem);
    EXPECT_EQ(m.switchRequested, 0) << "the popup takes every click";
    EXPECT_EQ(m.exitPopupOpen, 1);
    // The return value carries the answer: 0 stays and 1 leaves. "No" closes the dropdown along
    // with the popup, so the dropdown has to be opened again before "Yes" can be tried.
    EXPECT_EQ(m.handleClick(m.noBox.x + 1, m.noBox.y + 1), 0);
    EXPECT_EQ(m.exitPopupOpen, 0);
    EXPECT_EQ(m.dropdownOpen, 0);
    m.dropdownOpen = 1;
    click(m, exitItem);
    EXPECT_EQ(m.handleClick(m.yesBox.x + 1, m.yesBox.y + 1), 1);
}

TEST(DuvizuRadodReturn, FiguresArePinned) {
    const rtp::WheelMachineReturn one = rtp::wheelMachineReturn(1);
    EXPECT_EQ(rtp::toString(one.wheelChance), "1 / 64");
    // The reels as the tables give them: three coins pay as two.
    struct Case {
        int coins;
        const char* reels;
        const char* withWheel;
    };
    // For the reels alone, one and two coins return the same per coin, as every pay doubles, and
    // the third coin spreads that pay over 3: 416261 / 262144 x 2 / 3 = 416261 / 393216. With the
    // wheel the return already falls at two coins, because its flat prizes do not grow with the
    // bet.
    const Case cases[] = {{1, "416261 / 262144", "654291 / 262144"},
                          {2, "416261 / 262144", "4826873 / 2097152"},
                          {3, "416261 / 393216", "2685769 / 1572864"}};
    for (const Case& c : cases) {
        const rtp::WheelMachineReturn r = rtp::wheelMachineReturn(c.coins);
        EXPECT_EQ(rtp::toString(r.reels.wonPerBet), c.reels) << c.coins;
        EXPECT_EQ(rtp::toString(r.withWheel), c.withWheel) << c.coins;
    }
    // The wheel's resting places over the draws sum to every draw.
    uint64_t total = 0;
    // Each draw must be counted for exactly one resting place, so a sum other than the draw range
    // means some were lost or counted twice.
    for (const uint64_t n : rtp::wheelSegmentDraws(rtp::kWheelFrameMs)) total += n;
    EXPECT_EQ(total, rtp::kDrawRange);
    // No draw rests the wheel on a zero segment.
    const auto counts = rtp::wheelSegmentDraws(rtp::kWheelFrameMs);
    for (int s = 2; s < M::kSegments; s += 4) EXPECT_EQ(counts[static_cast<size_t>(s)], 0u) << s;
}

TEST_F(DuvizuRadodTest, LedgerOverRandomPlayWithWheels) {
    int spins = 0;
    int bonuses = 0;
    // The wheel answers only to its own buttons, so their boxes are handed to the random play
    // along with the usual arguments.
    bonus_test::runLedgerProperty<M>(clock_, 20, 30, 2500, &spins, &bonuses,
                                     {M::kWheelSpinBox, M::kWheelSpinBox, M::kRedBox, M::kBlackBox,
                                      M::kWheelCollectBox, M::kWheelCollectBox});
    EXPECT_GT(spins, 300);
    EXPECT_GT(bonuses, 0) << spins << " spins";
}

}  // namespace
