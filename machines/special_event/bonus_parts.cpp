/*
 * Runs the bonus windows on the caller's clock: start draws the first stop delay, and each update
 * stops at most one window, drawing a new delay only while another window is still turning.
 */
#include "machines/special_event/bonus_parts.h"

#include "engine/clock.h"

namespace three_reel_bonus {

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
