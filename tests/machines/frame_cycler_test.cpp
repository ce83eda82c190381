// The animation frame counter every family steps its frame sets with.
#include "machines/frame_cycler.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/step_timing.h"

namespace {

using Mode = FrameCycler::Mode;

// The frames after each of `steps` steps, each a second apart, from a start at `first`.
std::vector<int> frames(FrameCycler cycler, int steps, int first = 0) {
    // The cycler comes in by value, so stepping it leaves the case table untouched. The starting
    // frame is not recorded: three wrapping frames from 0 give 1, 2, 0.
    std::vector<int> seen;
    uint32_t now = 1000;
    cycler.start(now, first);
    for (int i = 0; i < steps; ++i) {
        now += 1000;
        cycler.advance(now);
        seen.push_back(cycler.frame());
    }
    return seen;
}

TEST(FrameCycler, Modes) {
    struct Case {
        const char* name;
        FrameCycler cycler;
        int first;
        int steps;
        std::vector<int> expected;
    };
    // The value after the mode depends on the mode: for Wrap it is the frame to return to, for
    // RunAndRest the rest in milliseconds. BackAndForth turns without a pause (2, 3, 2), while
    // Swing spends one step turning (1, 2, 2, 1).
    const Case cases[] = {
        {"wrap", {3, 100, Mode::Wrap}, 0, 5, {1, 2, 0, 1, 2}},
        {"wrap back to frame 1", {4, 100, Mode::Wrap, 1}, 1, 5, {2, 3, 1, 2, 3}},
        {"back and forth", {4, 100, Mode::BackAndForth}, 0, 8, {1, 2, 3, 2, 1, 0, 1, 2}},
        {"swing: each end twice", {3, 100, Mode::Swing}, 0, 8, {1, 2, 2, 1, 0, 0, 1, 2}},
        {"hold", {3, 100, Mode::Hold}, 0, 4, {1, 2, 2, 2}},
        // A second a step: the rest of 1500 ms is over at the second step after the end.
        {"run and rest", {3, 100, Mode::RunAndRest, 1500}, 0, 8, {1, 2, 2, 2, 0, 1, 2, 2}},
    };
    for (const Case& c : cases) EXPECT_EQ(frames(c.cycler, c.steps, c.first), c.expected) << c.name;
}

TEST(FrameCycler, StepsOnlyAfterMoreThanItsInterval) {
    FrameCycler c(5, 200, Mode::Wrap);
    c.start(1000);
    // Exactly 200 ms have passed, and the interval must be exceeded, so the step comes only at
    // 1201.
    EXPECT_EQ(c.advance(1200), FrameCycler::Step::None);
    EXPECT_EQ(c.frame(), 0);
    EXPECT_EQ(c.advance(1201), FrameCycler::Step::Moved);
    EXPECT_EQ(c.frame(), 1);
    EXPECT_EQ(c.lastStep(), 1201u);
    FrameCycler held(2, 10, Mode::Hold);
    held.start(0);
    EXPECT_EQ(held.advance(11), FrameCycler::Step::Moved);
    // 22 is 11 ms after the last step, so a step is due, but frame 1 is already the last of two.
    EXPECT_EQ(held.advance(22), FrameCycler::Step::AtEnd);
    EXPECT_EQ(held.lastStep(), 22u) << "the step that would pass the end still counts as a step";
}

TEST(FrameCycler, MillisecondsUntilItsNextStep) {
    FrameCycler wrap(3, 100, Mode::Wrap);
    wrap.start(1000);
    // The next step is due at 1000 + 100 + 1 = 1101, the first millisecond past the interval, and
    // 1101 - 1040 = 61.
    EXPECT_EQ(wrap.msUntilStep(1040), 61u);
    FrameCycler held(2, 10, Mode::Hold);
    held.start(0, 1);
    EXPECT_EQ(held.msUntilStep(5), kNoStep) << "a held cycler at its last frame never steps again";
}

TEST(FrameCycler, AJumpKeepsTheWayItMoves) {
    // With an interval of 0 a step is due as soon as the clock has moved by one millisecond, which
    // keeps the times below short.
    FrameCycler swing(3, 0, Mode::Swing);
    swing.start(0);
    for (uint32_t now = 1; now <= 3; ++now) swing.advance(now);  // 1, 2, 2: turned down
    // The jump puts the cycler on frame 2 at time 10 without touching its direction. Had the jump
    // reset the direction to upward, the next step would hold at 2 while turning instead of moving
    // to 1.
    swing.jumpTo(10, 2);
    swing.advance(11);
    EXPECT_EQ(swing.frame(), 1) << "still moving down";
    swing.turnUp();
    swing.advance(12);
    // From frame 1 the swing would have gone on down to 0; reaching 2 shows that turnUp took
    // effect.
    EXPECT_EQ(swing.frame(), 2);
    FrameCycler resting(2, 0, Mode::RunAndRest, 1000);
    resting.start(0);
    resting.advance(1);
    resting.advance(2);  // resting on frame 1 from 2 ms
    resting.turnUp();
    resting.advance(3);
    EXPECT_EQ(resting.frame(), 1) << "a cycler turned up at its end rests again";
    EXPECT_EQ(resting.advance(1003), FrameCycler::Step::Moved);
    EXPECT_EQ(resting.frame(), 1) << "its rest starts again from that step";
    resting.advance(1004);
    EXPECT_EQ(resting.frame(), 0);
}

}  // namespace
