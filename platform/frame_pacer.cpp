#include "platform/frame_pacer.h"

#include <algorithm>

namespace platform {

namespace {

constexpr int kUnknownRefreshHz = 60;
// A frame within this much of the interval is left alone: that is vertical sync's own timing jitter, and
// a wait there could make the next present miss its blank.
constexpr int64_t kShortestWaitUs = 1000;

}  // namespace

void FramePacer::setRefreshRate(int hz) {
    intervalUs_ = 1000000 / (hz > 0 ? hz : kUnknownRefreshHz);
}

int64_t FramePacer::waitAfterPresent(int64_t endUs) {
    int64_t wait = started_ ? std::min(frameStartUs_ + intervalUs_ - endUs, intervalUs_) : 0;
    if (wait < kShortestWaitUs) wait = 0;
    frameStartUs_ = endUs + wait;
    started_ = true;
    return wait;
}

}  // namespace platform
