// VEDIDEV ADERIRA: the line pays and the seam, the weight tables, the unbooked trigger, the board on the
// manual clock with a scripted generator (moves, jumps, ends, Roll and Collect in every state, the last
// square), the indicators under the paytable button, the return figures and the ledger over random play.
#include "machines/special_event/vedidev_aderira.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>

#include "engine/display.h"
#include "machines/special_event/vedidev_aderira_return.h"
#include "tests/machines/click_points.h"
#include "tests/machines/reel_money_access.h"
#include "tests/machines/special_event/bonus_machine_support.h"
#include "tests/machines/traditional/machine_checks.h"
#include "tests/machines/traditional/three_reel_game_access.h"

namespace {

using bonus_test::BonusMachineTest;
using bonus_test::ScriptedRandom;
using M = VedidevAderiraScreen;

// Weight-table entries of some stops: 3 (the wild of stop 3), 19 (the other wild), 26, 27 (the 9).
constexpr int kEntryStop3 = 7;
// The entries are written out by hand. The weight table test below checks them against the table,
// so a change in the weights fails there before it confuses the board tests.
constexpr int kEntryStop26 = 43;
constexpr int kEntryStop27 = 46;

TEST(VedidevAderiraPaytable, LinePays) {
    struct Case {
        three_reel::Symbols line;
        int pay;
    };
    // Symbol 8 is wild: with 2-2 it pays as three 2s, and 8-8-8 is the top line. It does not stand
    // in for a 9, and one wild beside two blanks pays nothing. 9-9-9 also pays 0 here because its
    // reward is the board.
    const Case cases[] = {
        {{8, 8, 8}, 4000}, {{6, 6, 6}, 60}, {{6, 8, 6}, 60}, {{7, 7, 8}, 50}, {{6, 7, 8}, 40},
        {{6, 7, 7}, 40},   {{4, 4, 4}, 30}, {{4, 8, 4}, 30}, {{7, 4, 4}, 5},  {{3, 3, 3}, 20},
        {{8, 8, 3}, 20},   {{2, 2, 2}, 10}, {{8, 8, 2}, 10}, {{5, 5, 5}, 10}, {{8, 8, 5}, 10},
        {{2, 3, 8}, 5},    {{2, 3, 4}, 5},  {{7, 3, 2}, 5},  {{8, 5, 1}, 5},  {{5, 5, 2}, 5},
        {{5, 5, 1}, 5},    {{5, 2, 3}, 1},  {{1, 5, 1}, 1},  {{8, 8, 9}, 25}, {{8, 8, 1}, 25},
        {{9, 9, 8}, 0},    {{9, 9, 9}, 0},  {{8, 1, 1}, 0},  {{6, 6, 1}, 0},  {{1, 1, 1}, 0},
        {{8, 5, 9}, 5},    {{8, 6, 9}, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(M::linePay(c.line), c.pay) << c.line[0] << "," << c.line[1] << "," << c.line[2];
    }
}

TEST(VedidevAderiraPaytable, SpinsOverTheStops) {
    // Stop 0 reads the 7 of stop 29 above it; stop 30 the 4 of stop 1 below it.
    const StopCase cases[] = {
        {{0, 0, 0}, 1, 0},    {{0, 0, 0}, 2, 50},   {{30, 30, 30}, 3, 80}, {{3, 3, 3}, 1, 4000},
        {{3, 3, 3}, 5, 4000}, {{26, 26, 26}, 1, 0}, {{26, 26, 26}, 2, 30}, {{26, 26, 26}, 3, 0},
        {{26, 26, 26}, 5, 0}, {{27, 27, 19}, 1, 0}, {{27, 27, 27}, 1, 0},  {{4, 3, 2}, 4, 4000},
        {{4, 3, 2}, 5, 4005}, {{0, 0, 0}, 0, 0},    {{28, 27, 26}, 3, 0},  {{28, 27, 26}, 4, 0},
        {{26, 27, 28}, 5, 0}, {{26, 27, 28}, 4, 0},
    };
    expectStopPays(M::rules(), cases);
    struct Trigger {
        three_reel::Stops stops;
        int coins;
        bool starts;
    };
    // Stop 27 holds the 9, so it must lie on a line that is played. Stop 28 shows it in the row
    // above and needs two coins, and stop 26 shows it below and needs three. 28-27-26 and 26-27-28
    // are the diagonals of coins four and five. The wild at stop 19 does not complete the line.
    const Trigger triggers[] = {
        {{27, 27, 27}, 1, true},  {{26, 26, 26}, 2, false}, {{26, 26, 26}, 3, true}, {{28, 28, 28}, 2, true},
        {{28, 28, 28}, 1, false}, {{28, 27, 26}, 3, false}, {{28, 27, 26}, 4, true}, {{26, 27, 28}, 5, true},
        {{27, 27, 19}, 5, false}, {{27, 27, 27}, 0, false},
    };
    for (const Trigger& t : triggers) {
        EXPECT_EQ(M::startsBonus(t.stops, t.coins), t.starts)
            << t.stops[0] << "," << t.stops[1] << "," << t.stops[2] << " with " << t.coins;
    }
}

TEST(VedidevAderiraPaytable, WeightTablesShowTheStatedCounts) {
    std::map<int, int> perStop;
    for (int stop = 0; stop < 31; ++stop) perStop[stop] = M::kStopCounts[static_cast<size_t>(stop)];
    // The counts add up to 64 entries per reel. The 15 for symbol 9 are what make the centre
    // line's bonus chance 15/64 on each reel.
    const std::map<int, int> perSymbol{{1, 18}, {2, 10}, {3, 7}, {4, 4}, {5, 2},
                                       {6, 4},  {7, 2},  {8, 2}, {9, 15}};
    for (int reel = 0; reel < 3; ++reel) expectWeightTable(M::rules(), reel, perStop, perSymbol);
    EXPECT_EQ(M::kStopWeights[kEntryStop3], 3);
    EXPECT_EQ(M::kStopWeights[kEntryStop26], 26);
    EXPECT_EQ(M::kStopWeights[kEntryStop27], 27);
    // Entries 46 and 60 both draw stop 27, the first and last of a run of 15.
    EXPECT_EQ(M::kStopWeights[kEntryStop27 + 14], 27);
    EXPECT_EQ(M::kReelStrip[27], 9);
}

TEST(VedidevAderiraPaytable, JinglesByWinPerLine) {
    using three_reel::Jingle;
    // The jingle is chosen by the win divided by the lines played, not by the win itself. The same
    // 4000 is 4000, 800 or 2000 per line here and gets a different tune each time.
    EXPECT_EQ(three_reel::jingleFor(M::rules().jingles, 4000, 1), Jingle::Jackpot);
    EXPECT_EQ(three_reel::jingleFor(M::rules().jingles, 4000, 5), Jingle::BigPay2) << "800 per line";
    EXPECT_EQ(three_reel::jingleFor(M::rules().jingles, 4000, 2), Jingle::BigPay1);
    EXPECT_EQ(three_reel::jingleFor(M::rules().jingles, 59, 1), Jingle::None);
}

TEST(VedidevAderiraBoard, Tables) {
    EXPECT_EQ(M::kSquarePrizes[0], 15);
    EXPECT_EQ(M::kSquarePrizes[36], 180);
    EXPECT_EQ(M::kSquarePrizes[M::kLastSquare], 500);
    for (int square = 0; square < M::kSquares; ++square) {
        const int jump = M::jumpTarget(square);
        // A square either jumps, ends the bonus or has a prize. The table marks the first two
        // kinds with a prize of 0, and this ties the three sources together.
        const bool special = jump >= 0 || M::endsBonus(square);
        EXPECT_EQ(M::kSquarePrizes[static_cast<size_t>(square)] == 0, special) << "square " << square;
        // A jump never leads to another jump or to an end square, so one jump after landing
        // settles where the token stands.
        if (jump >= 0) {
            EXPECT_FALSE(M::endsBonus(jump) || M::jumpTarget(jump) >= 0)
                << "a jump target is plain: " << square;
        }
    }
    EXPECT_EQ(M::jumpTarget(4), 14);
    EXPECT_EQ(M::jumpTarget(16), 2);
    EXPECT_EQ(M::jumpTarget(27), 36);
    EXPECT_EQ(M::jumpTarget(35), 29);
    EXPECT_EQ(M::rollLength(0), 2000u);
    // The draw is taken modulo 1000 and added to 2000: 32767 leaves 767. Rolls therefore last 2000
    // to 2999 ms.
    EXPECT_EQ(M::rollLength(32767), 2767u);
}

TEST(VedidevAderiraBoard, DieRollTurnsEveryMoreThan250Ms) {
    // The roll starts at 1000 and lasts 2000 ms. The time of the last turn is kept by the caller
    // and passed in, and a turn updates it.
    DieRoll roll{1000, 2000};
    uint32_t last = 0;
    EXPECT_EQ(roll.advance(1000, last), DieRoll::Step::Turned) << "the step clock ran down long ago";
    EXPECT_EQ(last, 1000u);
    // Exactly 250 ms since the last turn is not enough; one more millisecond is.
    EXPECT_EQ(roll.advance(1250, last), DieRoll::Step::None);
    EXPECT_EQ(roll.advance(1251, last), DieRoll::Step::Turned);
    last = 2700;
    // At 3001 the roll is 2001 ms old and the last turn 301 ms back, so this step is the throw
    // rather than another turn.
    EXPECT_EQ(roll.advance(3001, last), DieRoll::Step::Thrown);
    EXPECT_EQ(last, 2700u) << "the machine sets its clock when the throw is taken";
}

// The fixture swaps the generator once the board is reached and can force any throw. The members
// the new generator reads live here, so it must not be used after the test object is gone.
class VedidevAderiraTest : public BonusMachineTest {
protected:
    // Bet max onto 26, 26, 26: line 3 shows three 9s.
    void trigger(M& m, ScriptedRandom& draws) {
        ready(m);
        bonus_test::spinOnto(m, draws, clock_, kEntryStop26, kEntryStop26, kEntryStop26);
        // With no line win to count up, the machine goes straight from the stopped reels to the
        // bonus intro.
        ASSERT_EQ(m.spinState, M::kBonusIntro);
    }
    // The board, its draws from then on queued by `then` and otherwise turning 0, 1, 2 ... so a new face is
    // always found.
    void enterBoard(M& m, ScriptedRandom& draws) {
        trigger(m, draws);
        // From here on the board draws from this queue, so values given to the caller's scripted
        // generator no longer reach it.
        setRandomSource([this] {
            if (boardDraws_.empty()) return cycle_++ % M::kFaces;
            const int v = boardDraws_.front();
            boardDraws_.pop_front();
            return v;
        });
        // The intro gives way after more than 2000 ms, so 2001 is the first moment that opens the
        // board.
        clock_.set(ThreeReelGameTestAccess::bonusIntroStart(m) + 2001);
        m.tick();
        ASSERT_EQ(m.spinState, M::kBoardIntro);
    }
    void then(std::initializer_list<int> values) { boardDraws_.insert(boardDraws_.end(), values); }
    static void click(M& m, const Box& box) {
        const Point p = centre(box);
        m.handleClick(p.x, p.y);
    }
    // The die thrown on `face` + 1 at the next frame, from wherever the token stands.
    void throwFace(M& m, int face) {
        // A throw has to show a different face from the one on view, or it is drawn again. Without
        // this change the queued face would be lost whenever the die already showed it.
        if (m.dieFace == face) m.dieFace = (face + 1) % M::kFaces;
        ThreeReelGameTestAccess::setState(m, M::kDieRolling);
        // The roll is made to look 3000 ms old with a length of 2000, and the last turn 300 ms
        // old. Both are overdue, so the next frame takes the throw.
        m.rollStart = clock_.now() - 3000;
        m.rollDuration = 2000;
        ThreeReelGameTestAccess::lastStepTime(m) = clock_.now() - 300;
        then({face});
        frame(m, 1);
        ASSERT_EQ(m.dieFace, face);
        ASSERT_EQ(m.spinState, M::kTokenMoving);
        // Faces count from 0, so face 5 is a six and moves the token six squares.
        ASSERT_EQ(m.stepsLeft, face + 1);
    }
    // Frames until the move is over: the token rests or the board ends.
    void moveOut(M& m) {
        // A token at rest stays in the moving state with no steps left, so the state alone cannot
        // end this loop. The limit of 1000 frames is 20 seconds, well above the five or so that
        // ten steps need.
        for (int i = 0; i < 1000 && m.spinState == M::kTokenMoving && m.stepsLeft > 0; ++i) frame(m, 20);
    }

    std::deque<int> boardDraws_;
    // Starting at 1 makes the first unqueued draw differ from face 0, which the die shows when the
    // board opens.
    int cycle_ = 1;
};

TEST_F(VedidevAderiraTest, BonusLineStartsTheBoardBookingOnlyTheBet) {
    ScriptedRandom draws;
    bonus_test::EffectCounter<M> m;
    trigger(m, draws);
    EXPECT_EQ(m.win, 0) << "line 2's 4-4-4 is dropped";
    EXPECT_EQ(m.bonusTriggered, 1);
    EXPECT_EQ(m.effects, 1) << "the advance sound";
    EXPECT_EQ(count(PlayerStat::Spins, 17), 1) << "a lost spin";
    EXPECT_FLOAT_EQ(stat(PlayerStat::MoneyBet, 17), 5.0f);
    // The whole five-credit bet is booked as lost at the trigger. Whatever the board pays is added
    // later, without counting another spin.
    EXPECT_FLOAT_EQ(stat(PlayerStat::WonLoss, 17), -5.0f);
    EXPECT_EQ(currentPlayer.vipPoints, 0);
    clock_.set(ThreeReelGameTestAccess::bonusIntroStart(m) + 2000);
    m.tick();
    EXPECT_EQ(m.spinState, M::kBonusIntro) << "2000 ms is not more than 2000";
    clock_.advance(1);
    m.tick();
    EXPECT_EQ(m.spinState, M::kBoardIntro);
    EXPECT_EQ(m.boardSquare, 0);
    EXPECT_EQ(m.dieFace, 0);
    EXPECT_EQ(m.boardIntroStart, clock_.now());
    // The board's own intro lasts longer than the bonus intro: it ends after more than 3000 ms.
    clock_.set(m.boardIntroStart + 3000);
    m.tick();
    EXPECT_EQ(m.spinState, M::kBoardIntro);
    clock_.advance(1);
    m.tick();
    EXPECT_EQ(m.spinState, M::kBoardWait);
}

TEST_F(VedidevAderiraTest, TwoLinesOnTheSameStopsPayAndBook) {
    ScriptedRandom draws;
    M m;
    ready(m);
    m.handleKey('N');
    m.handleKey('N');
    draws.then({kEntryStop26, kEntryStop26, kEntryStop26});
    draws.otherwise(0);
    m.handleKey(13);
    runUntil(m, M::kRoundOver);
    EXPECT_EQ(m.paid, 30);
    EXPECT_EQ(count(PlayerStat::Spins, 17), 1);
    EXPECT_EQ(currentPlayer.vipPoints, 8);
}

TEST_F(VedidevAderiraTest, MovesJumpsAndEnds) {
    struct Case {
        const char* name;
        int from;
        int thrown;
        int square;  // where the token stands when the move is over
        bool ends;
    };
    // Only the square where the last step ends is looked at. From 9 a six passes the end square 12
    // and rests on 15, while 0 + 4 lands on 4 and is carried up to 14. From 37 a six has one step
    // too many, and the board ends on 42 with that step dropped.
    const Case cases[] = {
        {"0 + 4: up to 14", 0, 4, 14, false},
        {"0 + 3", 0, 3, 3, false},
        {"over 4 to 5", 2, 3, 5, false},
        {"10 + 2 ends", 10, 2, 12, true},
        {"over 12 to 15", 9, 6, 15, false},
        {"14 + 2: down to 2", 14, 2, 2, false},
        {"26 + 1: up to 36", 26, 1, 36, false},
        {"33 + 2: down to 29", 33, 2, 29, false},
        {"37 + 1 ends on 38", 37, 1, 38, true},
        {"37 + 2 on 39", 37, 2, 39, false},
        {"37 + 3 ends on 40", 37, 3, 40, true},
        {"37 + 4 ends on 41", 37, 4, 41, true},
        {"37 + 5 reaches 42", 37, 5, 42, true},
        {"37 + 6 loses a step", 37, 6, 42, true},
        {"over 23, 27, 31 to 32", 22, 10, 32, false},
    };
    ScriptedRandom draws;
    M m;
    enterBoard(m, draws);
    for (const Case& c : cases) {
        m.boardSquare = c.from;
        // Ten steps are more than the die can show, so that case skips the throw and sets the move
        // up directly. One long move can then pass 23, 27 and 31.
        if (c.thrown <= 6) {
            throwFace(m, c.thrown - 1);
        } else {
            ThreeReelGameTestAccess::setState(m, M::kTokenMoving);
            m.stepsLeft = c.thrown;
            ThreeReelGameTestAccess::lastStepTime(m) = clock_.now();
        }
        // A step every more than 500 ms.
        const uint32_t stepped = ThreeReelGameTestAccess::lastStepTime(m);
        // Exactly 500 ms after the last step the token must still be where it started.
        clock_.set(stepped + 500);
        m.tick();
        EXPECT_EQ(m.boardSquare, c.from) << c.name;
        moveOut(m);
        EXPECT_EQ(m.boardSquare, c.square) << c.name;
        // The same machine serves all cases, even after a board has ended, because each case sets
        // square and state anew.
        EXPECT_EQ(m.spinState, c.ends ? M::kBoardOver : M::kTokenMoving) << c.name;
        EXPECT_EQ(m.stepsLeft, 0) << c.name;
    }
}

TEST_F(VedidevAderiraTest, ASixFrom37EndsOn42With500) {
    ScriptedRandom draws;
    M m;
    enterBoard(m, draws);
    m.boardSquare = 37;
    // Face 5 is a six. Five steps reach 42 and the sixth is lost.
    throwFace(m, 5);
    moveOut(m);
    ASSERT_EQ(m.spinState, M::kBoardOver);
    EXPECT_EQ(m.boardSquare, 42);
    const int64_t credits = m.credits;
    // Roll on the last square is ignored: no draw, no roll.
    then({123});
    click(m, M::kRollBox);
    EXPECT_EQ(m.spinState, M::kBoardOver);
    // The value queued for this click is still there, which shows that the ignored button did not
    // draw a roll length either.
    EXPECT_EQ(boardDraws_.size(), 1u);
    boardDraws_.clear();
    // The finished board stays up for more than 2000 ms, and the state must hold at the limit
    // itself.
    clock_.set(m.boardEndTime + 2000);
    m.tick();
    EXPECT_EQ(m.spinState, M::kBoardOver);
    clock_.advance(1);
    m.tick();
    EXPECT_EQ(m.spinState, M::kCountUp);
    EXPECT_EQ(m.win, 500);
    EXPECT_EQ(m.bonusTriggered, 0);
    EXPECT_EQ(count(PlayerStat::LargestBonusWin, 17), 500);
    runUntil(m, M::kRoundOver, 50);
    // The credits were noted before the count-up, so the difference is the whole prize of 500.
    EXPECT_EQ(m.credits, credits + 500);
    EXPECT_EQ(m.coins, 5) << "the bet stays shown";
}

TEST_F(VedidevAderiraTest, AnEndSquarePaysNothingAndTheCountUpPassesOn) {
    ScriptedRandom draws;
    M m;
    enterBoard(m, draws);
    m.boardSquare = 10;
    throwFace(m, 1);
    moveOut(m);
    ASSERT_EQ(m.spinState, M::kBoardOver);
    EXPECT_EQ(m.boardSquare, 12);
    clock_.set(m.boardEndTime + 2001);
    m.tick();
    // A board that ends without a prize still goes through the count-up, with a win of 0. The
    // round is closed from there and not directly from the board.
    ASSERT_EQ(m.spinState, M::kCountUp);
    EXPECT_EQ(m.win, 0);
    const uint32_t counting = clock_.now();
    runUntil(m, M::kRoundOver, 1);
    // Even with nothing to count, the count-up holds for at least 181 ms before it lets the round
    // end.
    EXPECT_GE(clock_.now() - counting, 181u);
    EXPECT_FLOAT_EQ(stat(PlayerStat::WonLoss, 17), -5.0f) << "the trigger's bet alone";
}

TEST_F(VedidevAderiraTest, RollInEveryState) {
    ScriptedRandom draws;
    M m;
    enterBoard(m, draws);
    // The intro cut short.
    then({500});
    click(m, M::kRollBox);
    EXPECT_EQ(m.spinState, M::kDieRolling);
    // The queued 500 is added to the 2000 ms minimum.
    EXPECT_EQ(m.rollDuration, 2500u);
    EXPECT_EQ(m.rollStart, clock_.now());
    // A roll started again with a new length.
    frame(m, 100);
    then({999});
    click(m, M::kRollBox);
    EXPECT_EQ(m.spinState, M::kDieRolling);
    // The second click throws away the 100 ms already rolled: both the length and the start are
    // new.
    EXPECT_EQ(m.rollDuration, 2999u);
    EXPECT_EQ(m.rollStart, clock_.now());
    // The move stopped where it stands, the square it was heading for not looked at.
    m.boardSquare = 10;
    throwFace(m, 1);  // heading for the end square 12
    clock_.advance(501);
    m.tick();
    // One step is done and one is left, so the token stands on 11 just short of the end square.
    ASSERT_EQ(m.boardSquare, 11);
    ASSERT_EQ(m.stepsLeft, 1);
    then({0});
    // Rolling now drops the remaining step. If it were kept, the token would go on to 12 and the
    // board would end.
    click(m, M::kRollBox);
    EXPECT_EQ(m.spinState, M::kDieRolling);
    runWhile(m, M::kDieRolling, 16);
    EXPECT_EQ(m.spinState, M::kTokenMoving);
    EXPECT_EQ(m.boardSquare, 11);
    EXPECT_EQ(m.stepsLeft, m.dieFace + 1) << "the new throw moves on from 11";
    // Out of the ending on an end square: the board goes on.
    m.boardSquare = 37;
    // A one from 37 lands on end square 38. Unlike 42, this ending can still be left by pressing
    // Roll.
    throwFace(m, 0);
    moveOut(m);
    ASSERT_EQ(m.spinState, M::kBoardOver);
    ASSERT_EQ(m.boardSquare, 38);
    frame(m, 1500);
    then({0});
    click(m, M::kRollBox);
    EXPECT_EQ(m.spinState, M::kDieRolling);
    // 1500 + 1000 ms is more than the 2000 ms pause, so an ending that was still pending would
    // have closed the board by now. The roll itself lasts at least 2000 ms and is still going.
    frame(m, 1000);
    EXPECT_EQ(m.spinState, M::kDieRolling) << "the ending was left";
    EXPECT_EQ(m.win, 0);
}

TEST_F(VedidevAderiraTest, CollectEndsWithTheSquaresPrizeAndRestartsThePause) {
    ScriptedRandom draws;
    M m;
    // The denomination is set before the trigger, so both the bet and the prize are booked in
    // quarters.
    ReelMoneyTestAccess::setDenomination(m, 2);
    enterBoard(m, draws);
    m.boardSquare = 36;
    click(m, M::kCollectBox);
    EXPECT_EQ(m.spinState, M::kBoardOver);
    frame(m, 1500);
    click(m, M::kCollectBox);
    // Without the restart the board would have closed 2000 ms after the first click, in the middle
    // of the next 1500 ms frame. Now it takes 1500 + 501 ms from the second click.
    EXPECT_EQ(m.boardEndTime, clock_.now()) << "the pause starts anew";
    frame(m, 1500);
    EXPECT_EQ(m.spinState, M::kBoardOver);
    frame(m, 501);
    ASSERT_EQ(m.spinState, M::kCountUp);
    EXPECT_EQ(m.win, 180);
    // 180 credits at 0.25 are 45.00, and the five-credit bet is 1.25.
    EXPECT_FLOAT_EQ(stat(PlayerStat::WonLoss, 17), 45.0f - 1.25f) << "the prize less the trigger's bet";
    EXPECT_EQ(count(PlayerStat::LargestBonusWin, 17), 180);
    EXPECT_EQ(count(PlayerStat::Spins, 17), 1) << "the trigger alone";
}

TEST_F(VedidevAderiraTest, DieFacesAlwaysChangeAndTheThrowIsTheLastFace) {
    pinRandomSeed(false);
    // A fixed seed makes the run repeatable. It is set before the machine is built, and no
    // scripted generator is installed in this test.
    seedRandom(11);
    pinRandomSeed(true);
    M m;
    ready(m);
    // Straight to a board, through the game's own generator.
    ThreeReelGameTestAccess::setCoins(m, 5);
    ThreeReelGameTestAccess::setState(m, M::kBonusIntro);
    ThreeReelGameTestAccess::bonusIntroStart(m) = clock_.now();
    frame(m, 2001);
    ASSERT_EQ(m.spinState, M::kBoardIntro);
    int rolls = 0;
    for (int round = 0; round < 40 && m.spinState != M::kCountUp; ++round) {
        click(m, M::kRollBox);
        int turns = 0;
        while (m.spinState == M::kDieRolling) {
            const int shown = m.dieFace;
            const uint32_t stepped = ThreeReelGameTestAccess::lastStepTime(m);
            frame(m, 16);
            // The step clock moves with each turn and with the throw, so an unchanged clock means
            // that this frame drew no face. The throw is therefore held to the new-face rule as
            // well.
            if (ThreeReelGameTestAccess::lastStepTime(m) == stepped) continue;
            ++turns;
            ASSERT_NE(m.dieFace, shown) << "every turn shows a new face";
        }
        ++rolls;
        // A turn needs more than 250 ms, which is 16 frames of 16 ms or 256 ms. Even the shortest
        // roll of 2000 ms has room for about eight of them.
        EXPECT_GE(turns, 8);
        // The steps come from the face still on view, so what the player sees last is what the
        // token moves.
        EXPECT_EQ(m.stepsLeft, m.dieFace + 1);
        moveOut(m);
        frame(m, 20);
        while (m.spinState == M::kBoardOver) frame(m, 100);
    }
    EXPECT_GT(rolls, 0);
}

TEST_F(VedidevAderiraTest, EscDuringTheBoardForfeitsIt) {
    ScriptedRandom draws;
    {
        M m;
        enterBoard(m, draws);
        // Square 39 would pay on Collect, since it neither jumps nor ends the bonus. Leaving has
        // to give that up.
        m.boardSquare = 39;
        m.handleKey(27);
        EXPECT_EQ(m.switchRequested, 1);
        m.settleBeforeLeaving();
        EXPECT_EQ(m.spinState, M::kRoundOver);
    }
    // Five of the 100 credits went on the bet and 95 come back. The board adds nothing.
    EXPECT_EQ(currentPlayer.bankroll, 1000 + 95);
    EXPECT_EQ(count(PlayerStat::LargestBonusWin, 17), 0);
}

TEST_F(VedidevAderiraTest, IndicatorsLieUnderThePaytableButton) {
    // Drawing is checked on a real 800 by 600 surface in memory. The pixel format is set up first
    // because the surfaces are created for this display.
    display.pixelFormat = std::make_unique<PixelFormat>();
    display.pixelFormat->setMasks(32, 0xFF0000, 0x00FF00, 0x0000FF);
    display.backSurface = std::make_unique<Surface>();
    display.backSurface->create(&display, 800, 600);
    // Each picture is filled with one colour of its own, so a pixel's colour tells which picture
    // was drawn there last.
    const auto filled = [](int w, int h, uint32_t colour) {
        auto s = std::make_unique<Surface>();
        s->create(&display, w, h);
        s->fill(colour);
        return s;
    };
    const auto pixel = [](int x, int y) {
        // The surface has 32 bits per pixel. The top byte is not part of the colour and is masked
        // off before comparing.
        return reinterpret_cast<uint32_t*>(display.backSurface->row(y))[x] & 0xFFFFFF;
    };
    {
        M m;
        ready(m);
        m.lineIndicatorPicture = filled(800, 600, 0x111111);
        ThreeReelGameTestAccess::paytableButtonPicture(m) = filled(71, 48, 0x222222);
        for (int coins = 0; coins <= 5; ++coins) {
            ThreeReelGameTestAccess::setCoins(m, coins);
            // Without clearing, indicators drawn for the previous coin count would still be there
            // and hide a missing one.
            display.backSurface->fill(0);
            m.draw();
            EXPECT_EQ(pixel(400, 150) == 0x111111, coins >= 1) << coins;
            EXPECT_EQ(pixel(400, 240) == 0x111111, coins >= 3) << coins;
            EXPECT_EQ(pixel(660, 5) == 0x111111, coins >= 4) << coins;
            EXPECT_EQ(pixel(700, 260) == 0x111111, coins >= 5) << coins;
            EXPECT_EQ(pixel(730, 30), 0x222222u) << "the paytable button stays over line 4's indicator";
        }
        // The board hides the machine view.
        m.boardPicture = filled(800, 600, 0x333333);
        ThreeReelGameTestAccess::setState(m, M::kBoardWait);
        display.backSurface->fill(0);
        m.draw();
        EXPECT_EQ(pixel(730, 30), 0x333333u);
        EXPECT_EQ(pixel(400, 150), 0x333333u);
    }
    // The machine and its pictures went with the block above. The back surface is released before
    // the pixel format, the reverse of the order in which they were made.
    display.backSurface.reset();
    display.pixelFormat.reset();
}

TEST(VedidevAderiraReturn, FiguresArePinned) {
    struct Case {
        int coins;
        const char* reels;
        const char* chance;
    };
    const Case cases[] = {
        {1, "12635 / 16384", "3375 / 262144"},     {2, "883867 / 524288", "211 / 16384"},
        {3, "1260451 / 786432", "3403 / 262144"},  {4, "772867 / 524288", "431 / 32768"},
        {5, "1831017 / 1310720", "3493 / 262144"},
    };
    // The board's award does not depend on the coins, so it is worked out once and shared by all
    // five cases.
    const rtp::BoardAward board = rtp::boardAward();
    for (const Case& c : cases) {
        const rtp::BoardMachineReturn r = rtp::boardMachineReturn(c.coins, board);
        EXPECT_EQ(rtp::toString(r.reels.wonPerBet), c.reels) << c.coins;
        EXPECT_EQ(rtp::toString(r.bonusChance), c.chance) << c.coins;
    }
    // The board rolled to its end: 61.73 credits, the top prize about once in 8 boards.
    EXPECT_NEAR(static_cast<double>(board.expected), 61.72964719145471, 1e-9);
    EXPECT_NEAR(static_cast<double>(board.topPrize), 0.12345929438290942, 1e-12);
    // Each figure is the reels' return plus the bonus chance times the board's 61.73 credits,
    // divided by the coins bet. For one coin that is 0.7712 + 0.012875 x 61.73 = 1.5659.
    const double withBoard[] = {1.565923916897429, 2.0833326128356, 1.8698590461635849, 1.6771105036889418,
                                1.561461378204156};
    for (int coins = 1; coins <= 5; ++coins) {
        EXPECT_NEAR(static_cast<double>(rtp::boardMachineReturn(coins, board).withBonus),
                    withBoard[coins - 1], 1e-12)
            << coins;
    }
    // The die as the board throws it: each row a whole chance, every face close to a sixth.
    for (const auto& from : {rtp::throwChances(rtp::rollFaceCounts(16, 16)),
                             rtp::throwChances(rtp::rollFaceCounts(1u << 20, 16))}) {
        for (const auto& row : from) {
            // A row holds the chances of all faces after a given one. They must add up to 1, or
            // some throws would be missing from the figures or counted twice.
            long double sum = 0;
            for (const long double p : row) {
                sum += p;
                EXPECT_NEAR(static_cast<double>(p), 1.0 / 6, 1e-4);
            }
            EXPECT_NEAR(static_cast<double>(sum), 1.0, 1e-15);
        }
    }
    // The faces of a roll: 2000-2999 ms at one face every 256 ms of 16 ms frames.
    const auto faces = rtp::rollFaceCounts(16, 16);
    uint64_t total = 0;
    for (const uint64_t n : faces) total += n;
    // Every possible draw for the roll length must fall under exactly one number of faces, so the
    // counts add up to the whole range.
    EXPECT_EQ(total, rtp::kDrawRange);
}

TEST_F(VedidevAderiraTest, LedgerOverRandomPlayWithBoards) {
    int spins = 0;
    int bonuses = 0;
    // The last argument gives the random player the board's buttons, with Roll listed three times
    // for each Collect.
    bonus_test::runLedgerProperty<M>(clock_, 17, 30, 2500, &spins, &bonuses,
                                     {M::kRollBox, M::kRollBox, M::kRollBox, M::kCollectBox});
    EXPECT_GT(spins, 300);
    // If no board came up, the ledger would have been checked on plain spins alone, so at least
    // one is required.
    EXPECT_GT(bonuses, 0) << spins << " spins";
}

}  // namespace
