#pragma once
// When a timer of the game's next steps, in milliseconds of the engine clock: the main loop draws a screen
// only when something on it is due (Screen::msUntilNextStep), and the game logic says when that is.
#include <cstdint>

// Nothing changes by itself: the screen waits for input.
constexpr uint32_t kNoStep = UINT32_MAX;
// Milliseconds until a timer that steps once more than `interval` has passed since `last` (the rule
// "now - last > interval") steps; 0 when it would step now.
inline uint32_t msUntilAfter(uint32_t now, uint32_t last, uint32_t interval) {
    const uint32_t elapsed = now - last;
    return elapsed > interval ? 0 : interval + 1 - elapsed;
}
// The same for "now - last >= interval".
inline uint32_t msUntilAtLeast(uint32_t now, uint32_t last, uint32_t interval) {
    const uint32_t elapsed = now - last;
    return elapsed >= interval ? 0 : interval - elapsed;
}
// Milliseconds until `moment` is reached (a wrapping comparison); 0 once it has been.
inline uint32_t msUntilReached(uint32_t now, uint32_t moment) {
    const int32_t left = static_cast<int32_t>(moment - now);
    return left > 0 ? static_cast<uint32_t>(left) : 0;
}
// A timer of the rule "now - last > interval" whose steps change nothing seen until a moment `until`
// milliseconds from now, when its phase starts to count: milliseconds until its last step before that
// moment, so that it stands then where a tick every millisecond would have left it; kNoStep when no
// step falls before it (or the moment never comes).
inline uint32_t msUntilLastStepBefore(uint32_t now, uint32_t last, uint32_t interval, uint32_t until) {
    if (until == kNoStep) return kNoStep;
    const uint64_t period = static_cast<uint64_t>(interval) + 1;
    const uint64_t elapsed = now - last;
    const uint64_t span = elapsed + until;  // from the last step to the moment
    if (span == 0) return kNoStep;
    const uint64_t lastStep = (span - 1) / period * period;
    if (lastStep == 0) return kNoStep;
    return lastStep <= elapsed ? 0 : static_cast<uint32_t>(lastStep - elapsed);
}
