#pragma once
// Frame pacing for screens without vertical sync (a software renderer, a virtual display, some drivers):
// there presenting returns at once and the main loop would spin, so a frame that took less than the
// display's refresh interval waits out the rest of it. Where presenting waits for the vertical blank,
// every frame already lasts the interval and nothing is added.
#include <cstdint>

namespace platform {

class FramePacer {
public:
    // The display's refresh rate; 0 or less (unknown) counts as 60 Hz.
    void setRefreshRate(int hz);
    int64_t intervalUs() const { return intervalUs_; }

    // Given when presenting a frame ended (microseconds of a steady clock), how long to wait before the
    // next frame begins.
    int64_t waitAfterPresent(int64_t endUs);

private:
    int64_t intervalUs_ = 1000000 / 60;
    int64_t frameStartUs_ = 0;  // when the frame just presented began, once one has
    bool started_ = false;
};

}  // namespace platform
