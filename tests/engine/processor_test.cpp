/*
 * Expects MMX to be detected on x86-64, where it is always present.
 */
#include "engine/processor.h"

#include <gtest/gtest.h>

TEST(Processor, TestFindsTheSimdPathOnX86) {
#if defined(__x86_64__)
    EXPECT_EQ(detectMmx(), 1);
#endif
    EXPECT_EQ(hasMmx, detectMmx());
}
