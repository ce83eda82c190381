// The bonus machines' three-window spinner.
#include "machines/special_event/bonus_parts.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/machines/special_event/bonus_machine_support.h"

namespace {

using three_reel_bonus::WindowSpinner;

// Drives the spinner with hand-picked times and draws, so that both the stop schedule and the blur
// can be checked to the millisecond. One test polls update from start until the three windows have
// stopped; the other sets the fields directly and reads the blur frames.
TEST(WindowSpinner, StopsLeftToRightAfterTheirDelays) {
    bonus_test::ScriptedRandom draws;
    draws.then({0, 100, 899});  // delays 300, 400 and 1199 ms
    WindowSpinner s;
    s.start(1000);
    EXPECT_EQ(s.delay, 300u);
    std::vector<std::pair<int, uint32_t>> stops;
    for (uint32_t now = 1000; now < 5000; now += 10) {
        const int w = s.update(now);
        if (w >= 0) stops.emplace_back(w, now);
    }
    ASSERT_EQ(stops.size(), 3u);
    EXPECT_EQ(stops[0].first, 0);
    EXPECT_GE(stops[0].second, 1300u);
    EXPECT_LT(stops[0].second, 1300u + 41u) << "the first step (every 40 ms here) after 300 ms";
    EXPECT_EQ(stops[1].first, 1);
    // Each delay runs from the stop before it, not from start: 300 ms, then 400 more, then 1199
    // more.
    EXPECT_GE(stops[1].second - stops[0].second, 400u);
    EXPECT_EQ(stops[2].first, 2);
    EXPECT_GE(stops[2].second - stops[1].second, 1199u);
    EXPECT_TRUE(s.allStopped());
    EXPECT_EQ(s.update(9000), -1);
}

TEST(WindowSpinner, WindowsShowTheBlurOutOfStep) {
    WindowSpinner s;
    for (int frame = 0; frame < 6; ++frame) {
        s.frame = frame;
        EXPECT_EQ(s.blurFrame(0), frame);
        EXPECT_EQ(s.blurFrame(1), (frame + 4) % 6);
        EXPECT_EQ(s.blurFrame(2), (frame + 2) % 6);
    }
    s.frame = 5;
    s.lastStep = 100;
    // A delay far beyond the times used here keeps the windows from stopping, so update only steps
    // the blur.
    s.delay = 100000;
    s.update(133);
    EXPECT_EQ(s.frame, 5) << "33 ms is not more than 33";
    s.update(134);
    EXPECT_EQ(s.frame, 0);
}

}  // namespace
