#include "machines/special_event/bonus_parts.h"

#include "engine/clock.h"
#include "engine/step_timing.h"

namespace three_reel_bonus {

FrameCycler::Step FrameCycler::advance(uint32_t now) {
    if (now - last_ <= interval_) return Step::None;
    last_ = now;
    switch (mode_) {
        case Mode::Wrap:
            frame_ = (frame_ + 1) % frames_;
            return Step::Moved;
        case Mode::BackAndForth:
            frame_ += direction_;
            if (frame_ >= frames_ - 1) direction_ = -1;
            if (frame_ <= 0) direction_ = 1;
            return Step::Moved;
        case Mode::Hold:
            if (frame_ + 1 >= frames_) return Step::AtEnd;
            ++frame_;
            return Step::Moved;
    }
    return Step::None;
}

uint32_t FrameCycler::msUntilStep(uint32_t now) const {
    if (mode_ == Mode::Hold && frame_ + 1 >= frames_) return kNoStep;
    return msUntilAfter(now, last_, interval_);
}

uint32_t windowStopDelay() {
    return static_cast<uint32_t>(rand15() % 900 + 300);
}

void WindowSpinner::start(uint32_t now) {
    delay = windowStopDelay();
    delayStart = now;
    windowsStopped = 0;
    frame = 0;
}

int WindowSpinner::update(uint32_t now) {
    if (allStopped() || now - lastStep <= kStepMs) return -1;
    lastStep = now;
    frame = (frame + 1) % kBlurFrames;
    if (now - delayStart < delay) return -1;
    const int window = windowsStopped++;
    if (!allStopped()) {
        delay = windowStopDelay();
        delayStart = now;
    }
    return window;
}

}  // namespace three_reel_bonus
