// The nudge layer on the manual clock with scripted stops: the 600 ms rest and 67 ms ticks, reels
// handled left to right, the shifted window, input during the nudge; and the two machines' own sounds
// (ZODED ARAD's short jingles, RODUZ OREVI's wild and nudge sounds).
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "casino/player_record.h"
#include "engine/clock.h"
#include "engine/display.h"
#include "engine/surface.h"
#include "machines/traditional/five_times_dice_deluxe.h"
#include "machines/traditional/music_bars.h"
#include "machines/traditional/wacky_reels.h"
#include "tests/machines/reel_money_access.h"
#include "tests/machines/traditional/recorded_machine.h"
#include "tests/machines/traditional/three_reel_game_access.h"

namespace {

namespace boxes = three_reel_boxes;

// The tests script a spin to its last moment with aboutToRest, then drive the machine one pass at
// a time with frame and read its state between passes. The player record and the random seed are
// globals, so both are set before a test and put back after it.
class NudgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The seed and the bankroll are fixed here so that later sums are exact: credits set on a
        // machine do not come out of these 1,000.
        reseed(11);
        initPlayerRecord(currentPlayer);
        currentPlayer.bankroll = 1000;
    }
    void TearDown() override {
        initPlayerRecord(currentPlayer);
        pinRandomSeed(false);
    }

    // A machine with the popup closed and credits, spinning with its first two reels stopped on
    // `stops` and the third about to stop on its stop in the next frame.
    template <class Machine>
    std::unique_ptr<Recorded<Machine>> aboutToRest(std::array<int, 3> stops, int coins = 1) {
        // The spin is not started through the machine's own spin button: the state, target stops
        // and timers are written directly, so the stops are the caller's and not random ones.
        auto m = std::make_unique<Recorded<Machine>>();
        ReelMoneyTestAccess::setInsertMoneyOpen(*m, 0);
        ReelMoneyTestAccess::setIntroPlayed(*m, 1);
        ReelMoneyTestAccess::setCredits(*m, 50);
        // Coins are bet the normal way and come off the 50 credits, so a bet of three leaves 47.
        // The bet has to come before the state is set to spinning.
        for (int i = 0; i < coins; ++i) m->betOne();
        ThreeReelGameTestAccess::setState(*m, m->machineRules().states.spinning);
        for (int r = 0; r < 3; ++r) {
            ThreeReelGameTestAccess::targetStop(*m)[r] = stops[static_cast<size_t>(r)];
            // The third reel starts at position 0 and reaches its stop in the first pass. A test
            // that looks at positions before any pass must set the third one itself.
            ThreeReelGameTestAccess::reelPosition(*m)[r] = r < 2 ? stops[static_cast<size_t>(r)] : 0;
        }
        ThreeReelGameTestAccess::reelsStopped(*m) = 2;
        // With no delay left and both timers at the present time, one frame of 34 ms is enough to
        // bring the third reel to rest.
        ThreeReelGameTestAccess::stopDelay(*m) = 0;
        ThreeReelGameTestAccess::stopDelayStart(*m) = clock.now();
        ThreeReelGameTestAccess::lastStepTime(*m) = clock.now();
        // Whatever the betting made heard is dropped, so a test's list begins with the sounds of
        // the third reel's stop.
        m->heard.clear();
        return m;
    }
    // The pin is lifted for the seeding and set again after it, so seeding twice with the same
    // number repeats the same draws. The jingle test depends on that.
    static void reseed(uint32_t seed) {
        pinRandomSeed(false);
        seedRandom(seed);
        pinRandomSeed(true);
    }
    // The clock moves first and the machine then steps once, however long the wait is. A nudge
    // that takes several ticks therefore needs one call for each tick.
    template <class Machine>
    void frame(Machine& m, uint32_t ms) {
        clock.advance(ms);
        m.step();
    }

    ManualClock clock{10000};
};

TEST_F(NudgeTest, NoReelOnANudgeStopEvaluatesOnTheNextPass) {
    // None of the stops 4, 6 and 10 is a nudge stop, so the state goes from spinning to 5 in the
    // pass that stops the third reel, without passing through 4.
    auto m = aboutToRest<FiveTimesDiceDeluxeScreen>({4, 6, 10});
    frame(*m, 34);
    EXPECT_EQ(m->spinState, 5);  // Evaluate, without the 600 ms rest
    EXPECT_EQ(m->reelsRestTime, clock.now());
    frame(*m, 1);
    EXPECT_EQ(m->spinState, 6);
}

TEST_F(NudgeTest, OneReelRestsThenShowsShiftedThenMoves) {
    auto m = aboutToRest<FiveTimesDiceDeluxeScreen>({4, 8, 10});  // reel 2 on stop 8, nudged to 9
    frame(*m, 34);
    ASSERT_EQ(m->spinState, 4);
    // The method counts reels from 1 while the arrays count from 0: isNudgeStop(2) speaks of the
    // same reel as nudgePending[1].
    EXPECT_EQ(m->isNudgeStop(2), 1);
    EXPECT_EQ(m->anyNudgeStop(), 1);
    EXPECT_EQ(m->nudgesFinished(), 0);
    const uint32_t rest = clock.now();
    // The third reel's own stop sound is cleared away here, so the single ReelStop counted further
    // down can come only from the nudge.
    m->heard.clear();
    frame(*m, 600);  // exactly 600 ms: still resting
    EXPECT_EQ(m->nudgePending[1], 0);
    EXPECT_EQ(m->nudgeOffset[1], 0);
    // The wait must be longer than 600 ms, so the shift comes at 601. The tick below follows the
    // same rule: nothing at 67 ms, the move at 68.
    frame(*m, 1);
    EXPECT_EQ(clock.now() - rest, 601u);
    EXPECT_EQ(m->nudgePending[1], 1);
    EXPECT_EQ(m->nudgeOffset[1], 34);
    // During the shift the reel still counts as standing on stop 8; just the picture offset has
    // changed. The position becomes 9 in the same pass that sets the offset back to 0.
    EXPECT_EQ(ThreeReelGameTestAccess::reelPosition(*m)[1], 8);
    EXPECT_TRUE(m->heard.empty());
    frame(*m, 67);  // exactly 67 ms since the shift: no tick
    EXPECT_EQ(m->nudgePending[1], 1);
    frame(*m, 1);
    EXPECT_EQ(ThreeReelGameTestAccess::reelPosition(*m)[1], 9);
    EXPECT_EQ(m->nudgeOffset[1], 0);
    EXPECT_EQ(m->nudgePending[1], 0);
    EXPECT_EQ(m->nudgeMoved[1], 1);
    EXPECT_EQ(m->count(Cue::ReelStop), 1);
    EXPECT_EQ(m->spinState, 5);  // Evaluate in the pass of the move
    EXPECT_EQ(m->nudgesFinished(), 1);
    EXPECT_EQ(m->isNudgeStop(2), 0);  // stop 9 is not listed: never nudged again
    frame(*m, 1);
    EXPECT_EQ(m->spinState, 6);
    EXPECT_EQ(m->win, 0);  // 1-2-1: the nudge brought a bar, but nothing pays
}

TEST_F(NudgeTest, ThreeReelsTakeSixTicksLeftToRight) {
    auto m = aboutToRest<FiveTimesDiceDeluxeScreen>({2, 22, 38});  // each to the previous stop
    frame(*m, 34);
    ASSERT_EQ(m->spinState, 4);
    frame(*m, 601);
    // What each reel should show after one tick, in reel order from left to right.
    struct Tick {
        int pending[3];
        int offset[3];
        int position[3];
    };
    // Each reel takes two rows: first it is pending with an offset of -34 on its old stop, then it
    // stands one stop lower with the offset cleared. The next reel does not start until the one
    // before it has moved, so the last move comes 601 + 5 * 68 = 941 ms after the rest.
    const Tick ticks[] = {
        {{1, 0, 0}, {-34, 0, 0}, {2, 22, 38}}, {{0, 0, 0}, {0, 0, 0}, {1, 22, 38}},
        {{0, 1, 0}, {0, -34, 0}, {1, 22, 38}}, {{0, 0, 0}, {0, 0, 0}, {1, 21, 38}},
        {{0, 0, 1}, {0, 0, -34}, {1, 21, 38}}, {{0, 0, 0}, {0, 0, 0}, {1, 21, 37}},
    };
    for (size_t t = 0; t < std::size(ticks); ++t) {
        // The first row is the result of the 601 ms frame above, so no time is added for it.
        if (t > 0) frame(*m, 68);
        for (int r = 0; r < 3; ++r) {
            EXPECT_EQ(m->nudgePending[r], ticks[t].pending[r]) << "tick " << t << " reel " << r;
            EXPECT_EQ(m->nudgeOffset[r], ticks[t].offset[r]) << "tick " << t << " reel " << r;
            EXPECT_EQ(ThreeReelGameTestAccess::reelPosition(*m)[r], ticks[t].position[r])
                << "tick " << t << " reel " << r;
        }
        // The state stays 4 through the first five ticks and turns to 5 in the pass of the last
        // move, with no extra pass between.
        EXPECT_EQ(m->spinState, t + 1 < std::size(ticks) ? 4 : 5) << "tick " << t;
    }
    EXPECT_EQ(m->count(Cue::ReelStop), 4);  // the third reel's rest, then one per move
    frame(*m, 1);
    EXPECT_EQ(m->win, 5);  // the nudges made 4-3-2: a mixed line of the group
}

TEST_F(NudgeTest, TheReelTestsTakeReelsOneToThree) {
    auto m = aboutToRest<FiveTimesDiceDeluxeScreen>({2, 4, 4});
    // No pass has run yet, so the third reel would still be at position 0. It is put on stop 4,
    // which leaves the first reel as the single one on a nudge stop.
    ThreeReelGameTestAccess::reelPosition(*m)[2] = 4;
    EXPECT_EQ(m->isNudgeStop(1), 1);
    EXPECT_EQ(m->isNudgeStop(2), 0);
    // Reel numbers outside 1 to 3 answer 0, just as a reel on an ordinary stop does.
    EXPECT_EQ(m->isNudgeStop(0), 0);
    EXPECT_EQ(m->isNudgeStop(4), 0);
    // A reel marked as moved no longer holds up the end of the nudges, even though its position is
    // still the nudge stop 2.
    m->nudgeMoved[0] = 1;
    EXPECT_EQ(m->nudgesFinished(), 1);
}

TEST_F(NudgeTest, InputDuringTheNudgeChangesNothing) {
    auto m = aboutToRest<FiveTimesDiceDeluxeScreen>({8, 30, 32});
    frame(*m, 34);
    ASSERT_EQ(m->spinState, 4);
    ThreeReelGameTestAccess::setLastBet(*m, 1);
    // Taken after the bet, so this is 49. A click that bet or paid out during the nudge would
    // change it.
    const int64_t credits = m->credits;
    for (const Box& box : {boxes::kBetMax, boxes::kBetOne, boxes::kSpin, boxes::kDenomination,
                           boxes::kInsertMoneyArea1, boxes::kLobby, boxes::kCashier}) {
        // Two pixels in from the corner puts the click inside the button, so it is the state that
        // makes the machine ignore it and not a miss.
        m->click(box.x + 2, box.y + 2);
    }
    for (const int key : {int{13}, int{'M'}, int{'m'}, int{'N'}, int{'n'}}) m->key(key);
    EXPECT_EQ(m->spinState, 4);
    EXPECT_EQ(m->credits, credits);
    EXPECT_EQ(m->coins, 1);
    // The helper never sets the denomination, so 4 is the index the machine was created with.
    EXPECT_EQ(m->denominationIndex, 4);
    EXPECT_EQ(m->insertMoneyOpen, 0);
    EXPECT_EQ(m->switchRequested, 0);
}

TEST_F(NudgeTest, LeavingPlaysTheNudgesOutAndPaysTheSpin) {
    struct Case {
        const char* name;
        uint32_t wait;  // after the third reel's last scroll step is due
        int stateBefore;
    };
    // Stops 15, 32, 33 show 2, blank, 4; the middle reel's nudge to 33 makes 2, 4, 4: 5 per coin.
    const Case cases[] = {
        {"while the third reel turns", 0, 3},
        {"resting before the nudge", 34, 4},
        {"with the nudge shown", 34 + 601, 4},
    };
    for (const Case& c : cases) {
        // A case pays its win into the global player record, so the record is reset for each one.
        // Otherwise the bankroll and the spin counts would add up over the loop.
        initPlayerRecord(currentPlayer);
        currentPlayer.bankroll = 1000;
        auto m = aboutToRest<FiveTimesDiceDeluxeScreen>({15, 32, 33}, 3);
        if (c.wait) frame(*m, c.wait);
        ASSERT_EQ(m->spinState, c.stateBefore) << c.name;
        // The Escape key just records the wish to leave; settleBeforeLeaving then carries the spin
        // through its stop, nudge and payment without the clock moving.
        m->key(27);
        EXPECT_EQ(m->switchRequested, 1) << c.name;
        m->settleBeforeLeaving();
        EXPECT_EQ(ThreeReelGameTestAccess::reelPosition(*m)[1], 33) << c.name;
        EXPECT_EQ(m->nudgeOffset[1], 0) << c.name;
        EXPECT_EQ(m->spinState, 7) << c.name;
        // Three of the 50 credits were bet, which leaves 47, and the line pays 5 * 3 = 15. The
        // bankroll ends at 1,062.
        EXPECT_EQ(currentPlayer.bankroll, 1000 + 47 + 15) << c.name;  // credits left, then the win
        EXPECT_EQ(currentPlayer.stat(PlayerStat::Spins, 0), 1) << c.name;
        EXPECT_EQ(currentPlayer.stat(PlayerStat::SpinsWon, 0), 1) << c.name;
        EXPECT_EQ(currentPlayer.vipPoints, 8) << c.name;
    }
}

TEST_F(NudgeTest, ShortJingleIsDrawnForWinsOfTenToFourHundredNinetyNinePerCoin) {
    struct Case {
        std::array<int, 3> stops;  // ZODED ARAD: 11 symbol 2, 23 symbol 2, 9 symbol 5, 5 wild, 1 symbol 3
        int coins;
        int shortJingles;
        int jackpots;
    };
    // The rows lie on both sides of the limits, measured per coin: 10 and 200 draw a short jingle,
    // 5 is too small, and 500 gives the jackpot cue in its place.
    const Case cases[] = {
        {{11, 13, 23}, 1, 1, 0},  // 2, 2, 2: 10 per coin
        {{9, 5, 15}, 2, 1, 0},    // 5, 6, 5: 200 per coin
        {{11, 1, 7}, 3, 0, 0},    // 2, 3, 4: 5 per coin
        {{5, 21, 5}, 1, 0, 1},    // three wilds: 500
    };
    for (const Case& c : cases) {
        auto m = aboutToRest<MusicBarsScreen>(c.stops, c.coins);
        frame(*m, 34);
        ASSERT_EQ(m->spinState, 5);
        reseed(40 + c.coins);
        // The expected jingle is found by making the same draw ahead of the machine, then seeding
        // again so that the machine gets the same number. This holds as long as the evaluating
        // pass makes no other draw before the jingle's.
        const int pick = rand15() % MusicBarsScreen::kShortJingleCount;
        reseed(40 + c.coins);
        frame(*m, 1);
        ASSERT_EQ(m->spinState, 6);
        const std::vector<const Sound*> effects = m->effects();
        ASSERT_EQ(static_cast<int>(effects.size()), c.shortJingles) << "win " << m->win;
        if (c.shortJingles) {
            // The addresses are compared, so it must be that very sound object of this machine.
            EXPECT_EQ(effects[0], &m->shortJingles[static_cast<size_t>(pick)]) << "win " << m->win;
        }
        EXPECT_EQ(m->count(Cue::JackpotJingle), c.jackpots) << "win " << m->win;
    }
}

TEST_F(NudgeTest, WildSoundBeforeTheReelStopAndNudgeSoundAtTheShift) {
    auto m = aboutToRest<WackyReelsScreen>({1, 3, 1});  // the third reel rests on the wild
    frame(*m, 34);
    // The recorder notes a sound effect under the cue Click, and the pointer tells it apart from a
    // real click. The order counts too: the wild sound comes before the reel stop, and the buzz
    // ends last.
    const std::vector<Heard> stopped{
        {Cue::Click, &m->wildSound}, {Cue::ReelStop, nullptr}, {Cue::SpinBuzzStop, nullptr}};
    EXPECT_EQ(m->heard, stopped);

    m = aboutToRest<WackyReelsScreen>({3, 3, 20});  // the third reel nudged from 20 to 21
    frame(*m, 34);
    ASSERT_EQ(m->spinState, 4);
    EXPECT_TRUE(m->effects().empty());  // stop 20 is a blank: no wild sound
    m->heard.clear();
    frame(*m, 601);
    EXPECT_EQ(m->heard, (std::vector<Heard>{{Cue::Click, &m->nudgeSound}}));
    frame(*m, 68);
    // The list was not cleared after the shift, so the nudge sound is still its first entry and
    // the move adds one reel stop.
    EXPECT_EQ(m->heard, (std::vector<Heard>{{Cue::Click, &m->nudgeSound}, {Cue::ReelStop, nullptr}}));
    EXPECT_EQ(ThreeReelGameTestAccess::reelPosition(*m)[2], 21);
}

// The reels drawn from a strip whose rows carry their own numbers.
class NudgeDrawTest : public NudgeTest {
protected:
    // The base fixture is set up first. The surface is created for 32-bit pixels, which the tests
    // read and write directly as whole numbers.
    void SetUp() override {
        NudgeTest::SetUp();
        display.pixelFormat = std::make_unique<PixelFormat>();
        display.pixelFormat->setMasks(32, 0xFF0000, 0x00FF00, 0x0000FF);
        display.backSurface = std::make_unique<Surface>();
        display.backSurface->create(&display, 800, 600);
    }
    void TearDown() override {
        // The surface goes before the pixel format it was created with, and the base fixture is
        // taken down last, the reverse of the set-up.
        display.backSurface.reset();
        display.pixelFormat.reset();
        NudgeTest::TearDown();
    }
    // Every pixel of row y holds 0x10000 + y, so one pixel on the screen tells which strip row was
    // copied there.
    static std::unique_ptr<Surface> numberedStrip() {
        auto s = std::make_unique<Surface>();
        s->create(&display, ThreeReelMachine::kReelWidth, 2200);
        for (int y = 0; y < s->height; ++y) {
            for (int x = 0; x < s->width; ++x)
                reinterpret_cast<uint32_t*>(s->row(y))[x] = 0x10000u + uint32_t(y);
        }
        return s;
    }
    // Reads the pixel at the window's upper left corner and takes the base off, which leaves the
    // strip row at the window's top.
    static uint32_t windowTop(int reel) {
        const Point place = ThreeReelMachine::kReelPlaces[static_cast<size_t>(reel)];
        return reinterpret_cast<uint32_t*>(display.backSurface->row(place.y))[place.x] - 0x10000u;
    }
};

TEST_F(NudgeDrawTest, TheWindowMovesOnlyWhileTheNudgeIsPending) {
    auto m = aboutToRest<FiveTimesDiceDeluxeScreen>({2, 4, 8});
    ThreeReelGameTestAccess::reelStripPicture(*m) = numberedStrip();
    frame(*m, 34);
    ASSERT_EQ(m->spinState, 4);
    // Stops are 46.5 rows apart and the half row is cut off: stop 8 starts at row 15 + 372 = 387,
    // stop 9 at 15 + 418 = 433.
    const auto top = [](int stop) { return 15 + static_cast<uint32_t>(std::floor(46.5 * stop)); };
    struct Step {
        uint32_t wait;
        uint32_t tops[3];
    };
    // The first reel goes from stop 2 to 1 and the third from 8 to 9, so the offset has a
    // different sign for each. The third window goes from 387 to 421 and then to 433. The middle
    // reel is not on a nudge stop and costs no tick.
    const Step steps[] = {
        {0, {top(2), top(4), top(8)}},  {601, {top(2) - 34, top(4), top(8)}},
        {68, {top(1), top(4), top(8)}}, {68, {top(1), top(4), top(8) + 34}},
        {68, {top(1), top(4), top(9)}},
    };
    for (const Step& s : steps) {
        // The first step waits for nothing and runs no pass: it draws the reels at rest, before
        // any shift.
        if (s.wait) frame(*m, s.wait);
        m->drawReels();
        for (int r = 0; r < 3; ++r)
            EXPECT_EQ(windowTop(r), s.tops[r]) << "after " << s.wait << " ms, reel " << r;
    }
    EXPECT_EQ(m->spinState, 5);
}

}  // namespace
