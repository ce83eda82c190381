#include "engine/step_timing.h"

#include <gtest/gtest.h>

namespace {

// A timer of the rule "t - last > interval" ticked every millisecond from just after `last` up to the
// moment: where its last step before the moment falls, from `now` (0 when that is already past).
uint32_t lastStepBySimulation(uint32_t now, uint32_t last, uint32_t interval, uint32_t until) {
    uint32_t timer = last;
    bool stepped = false;
    for (uint32_t t = last + 1; t != now + until; ++t) {
        if (t - timer > interval) {
            timer = t;
            stepped = true;
        }
    }
    if (!stepped) return kNoStep;
    return static_cast<int32_t>(timer - now) <= 0 ? 0 : timer - now;
}

TEST(StepTiming, LastStepBeforeAMomentIsWhereTickingEveryMillisecondLeavesTheTimer) {
    struct Case {
        uint32_t now, last, interval, until;
    };
    const Case cases[] = {
        {1000, 1000, 50, 1250},     // fresh: steps every 51 ms up to the moment
        {1000, 990, 50, 30},        // none before the moment
        {1000, 949, 50, 1},         // its last step before the moment falls now
        {1000, 948, 50, 1},         // its step fell a millisecond ago: due now
        {1000, 700, 50, 200},       // stale: its phase kept
        {1000, 700, 50, 0},         // the moment is now
        {5, 0xFFFFFF00u, 50, 400},  // across the clock's wrap
        {1000, 0, 0, 10},           // an interval of 0 steps every millisecond
    };
    for (const Case& c : cases) {
        EXPECT_EQ(msUntilLastStepBefore(c.now, c.last, c.interval, c.until),
                  lastStepBySimulation(c.now, c.last, c.interval, c.until))
            << "now " << c.now << ", last " << c.last << ", interval " << c.interval << ", until " << c.until;
    }
    EXPECT_EQ(msUntilLastStepBefore(1000, 1000, 50, kNoStep), kNoStep) << "a moment that never comes";
}

}  // namespace
