/*
 * Checks two decisions made around presenting a frame: how long to wait after it, and whether it
 * needs showing at all. The pacer works from the times at which presents end, the shown frame from
 * a kept copy of the pixels. Time is simulated, so the waits are exact.
 */
#include "platform/frame_pacer.h"
#include "platform/shown_frame.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Plays frames back to back on a simulated clock: each takes its time (drawing and presenting), then the
// pacer's wait, and the next one begins.
std::vector<int64_t> waitsFor(int hz, const std::vector<int64_t>& frameUs) {
    platform::FramePacer pacer;
    pacer.setRefreshRate(hz);
    std::vector<int64_t> waits;
    int64_t now = 1000000;
    for (int64_t took : frameUs) {
        now += took;
        // The pacer is given the time before its own wait, which is then added to the clock as if
        // slept.
        waits.push_back(pacer.waitAfterPresent(now));
        now += waits.back();
    }
    return waits;
}

}  // namespace

TEST(FramePacer, ShortFramesWaitOutTheRefreshInterval) {
    struct Case {
        const char* name;
        int hz;
        std::vector<int64_t> frameUs;
        std::vector<int64_t> waits;
    };
    // At 60 Hz the interval is 1000000 / 60 = 16666, so a frame of 2100 waits 14566; at 75 Hz it
    // is 13333 - 2100 = 11233. The first frame has no earlier one to be measured from and waits 0.
    // A frame of 16000 falls 666 short and still waits nothing, so a small shortfall is tolerated.
    const Case cases[] = {
        {"no vsync at 60 Hz: each frame fills its interval", 60, {2100, 2100, 2100}, {0, 14566, 14566}},
        {"an unknown rate counts as 60 Hz", 0, {2100, 2100, 2100}, {0, 14566, 14566}},
        {"no vsync at 75 Hz", 75, {2100, 2100, 2100}, {0, 11233, 11233}},
        {"vsync: presents end on the blanks, nothing added", 60, {16666, 16666, 16666}, {0, 0, 0}},
        {"vsync's jitter is left alone", 60, {16600, 16700, 16000}, {0, 0, 0}},
        {"a slow frame waits nothing and the next is paced from it", 60, {2100, 30000, 2100}, {0, 0, 14566}},
    };
    for (const Case& c : cases) EXPECT_EQ(waitsFor(c.hz, c.frameUs), c.waits) << c.name;
}

TEST(FramePacer, IntervalFollowsTheRefreshRate) {
    platform::FramePacer pacer;
    EXPECT_EQ(pacer.intervalUs(), 16666);
    pacer.setRefreshRate(144);
    // 1000000 / 144 is 6944.4, cut to whole microseconds.
    EXPECT_EQ(pacer.intervalUs(), 6944);
    pacer.setRefreshRate(-1);
    EXPECT_EQ(pacer.intervalUs(), 16666);
}

TEST(ShownFrame, AnEqualFrameIsNotShownAgainUntilTheWindowMayHaveLostIt) {
    platform::ShownFrame shown;
    std::vector<unsigned char> frame(800 * 2 * 600, 7);
    EXPECT_FALSE(shown.showing(frame.data(), frame.size())) << "nothing shown yet";
    shown.remember(frame.data(), frame.size());
    EXPECT_TRUE(shown.showing(frame.data(), frame.size()));

    std::vector<unsigned char> copy = frame;
    EXPECT_TRUE(shown.showing(copy.data(), copy.size())) << "compared by content, not by address";
    // Only the very last byte differs, so a comparison that stops early would miss it.
    copy.back() = 8;  // the cursor moved in the last row
    EXPECT_FALSE(shown.showing(copy.data(), copy.size()));
    EXPECT_FALSE(shown.showing(frame.data(), frame.size() / 2)) << "another mode";

    shown.forget();
    EXPECT_FALSE(shown.showing(frame.data(), frame.size())) << "uncovered: shown again";
    // An empty frame never counts as shown, even right after it was remembered.
    shown.remember(frame.data(), 0);
    EXPECT_FALSE(shown.showing(frame.data(), 0));
}
