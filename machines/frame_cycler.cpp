/*
 * Steps an animation frame at most once per advance() call, as the mode dictates, and tells how
 * long remains until the next step. Both methods measure from last_, which advance() sets to now,
 * so a late call gives one step and no catching up.
 */
#include "machines/frame_cycler.h"

#include "engine/step_timing.h"

FrameCycler::Step FrameCycler::advance(uint32_t now) {
    if (now - last_ <= interval_) return Step::None;
    last_ = now;
    switch (mode_) {
        case Mode::Wrap:
            frame_ = frame_ + 1 >= frames_ ? static_cast<int>(restOrLoop_) : frame_ + 1;
            return Step::Moved;
        case Mode::BackAndForth:
            frame_ += direction_;
            if (frame_ >= frames_ - 1) direction_ = -1;
            if (frame_ <= 0) direction_ = 1;
            return Step::Moved;
        // With 3 frames from 0 going up, the steps give 1, 2, 2, 1, 0, 0, 1: overshooting clamps
        // the frame and turns it.
        case Mode::Swing:
            if (direction_ > 0) {
                if (++frame_ >= frames_) {
                    frame_ = frames_ - 1;
                    direction_ = -1;
                }
            } else if (--frame_ < 0) {
                frame_ = 0;
                direction_ = 1;
            }
            return Step::Moved;
        case Mode::Hold:
            if (frame_ + 1 >= frames_) return Step::AtEnd;
            ++frame_;
            return Step::Moved;
        case Mode::RunAndRest:
            if (direction_ > 0) {
                if (++frame_ >= frames_) {
                    frame_ = frames_ - 1;
                    restStart_ = now;
                    direction_ = 0;
                }
            } else if (now - restStart_ > restOrLoop_) {
                // Resting also reports Moved, although the frame stays put until this restart.
                direction_ = 1;
                frame_ = 0;
            }
            return Step::Moved;
    }
    return Step::None;
}

uint32_t FrameCycler::msUntilStep(uint32_t now) const {
    if (mode_ == Mode::Hold && frame_ + 1 >= frames_) return kNoStep;
    return msUntilAfter(now, last_, interval_);
}
