/*
 * Exercises the random generator and the time sources behind the engine. Both are process-wide
 * state, so the tests seed before they draw, and they take back a pinned seed, a scripted source
 * or a fixed seconds source before they end. A ManualClock or ThreadRandom object works for as
 * long as its scope lasts, and the last test checks that the shared generator carries on from
 * where it stood.
 */
#include "engine/clock.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

TEST(Clock, GeneratorKeepsTheRunTimeSequence) {
    pinRandomSeed(false);
    seedRandom(1);
    // The C run-time's first five values after srand(1).
    const int expected[] = {41, 18467, 6334, 26500, 19169};
    for (int v : expected) EXPECT_EQ(rand15(), v);
    seedRandom(1);
    EXPECT_EQ(rand15(), 41) << "reseeding restarts the sequence";
}

TEST(Clock, GeneratorStaysIn15Bits) {
    seedRandom(0xDEADBEEF);
    int seenHigh = 0;
    for (int i = 0; i < 10000; ++i) {
        const int v = rand15();
        ASSERT_GE(v, 0);
        ASSERT_LE(v, 32767);
        // Values above 30000 are about 8% of the range, so some 840 are expected in 10000 draws. A
        // generator that lost its top bit would stop at 16383 and find none.
        if (v > 30000) ++seenHigh;
    }
    EXPECT_GT(seenHigh, 0);
}

TEST(Clock, PinnedSeedIgnoresReseeding) {
    seedRandom(7);
    const int first = rand15();
    seedRandom(7);
    // The pin comes after the second seeding, so seed 7 still takes effect and only 12345 is
    // ignored.
    pinRandomSeed(true);
    seedRandom(12345);  // a screen reseeding from the time
    EXPECT_EQ(rand15(), first);
    pinRandomSeed(false);
}

TEST(Clock, ManualClockDrivesTimeAndWrapsUnsigned) {
    {
        ManualClock clock(0xFFFFFFF0u);
        const uint32_t start = timeGetTime();
        EXPECT_EQ(start, 0xFFFFFFF0u);
        clock.advance(0x20);
        // 0xFFFFFFF0 + 0x20 is 0x100000010, of which 32 bits keep 0x10.
        EXPECT_EQ(timeGetTime(), 0x10u);
        EXPECT_EQ(timeGetTime() - start, 0x20u) << "differences survive the wrap";
        clock.set(5);
        EXPECT_EQ(clock.now(), 5u);
        EXPECT_EQ(timeGetTime(), 5u);
    }
}

TEST(Clock, SecondsSourceCanBeFixed) {
    setTimeSecondsSource([] { return 1234u; });
    EXPECT_EQ(currentTimeSeconds(), 1234u);
    setTimeSecondsSource(nullptr);
    EXPECT_GT(currentTimeSeconds(), 1600000000u);
}

TEST(Clock, RandomSourceReplacesTheGeneratorWhileSet) {
    pinRandomSeed(false);
    seedRandom(1);
    int next = 0;
    const int scripted[] = {4, 32767, 40000};
    setRandomSource([&] { return scripted[next++]; });
    EXPECT_EQ(rand15(), 4);
    EXPECT_EQ(rand15(), 32767);
    // 40000 - 32768 leaves 7232.
    EXPECT_EQ(rand15(), 40000 & 0x7FFF) << "kept to 15 bits";
    // The lambda holds references to locals of this test, so it has to be removed before they go.
    setRandomSource(nullptr);
    EXPECT_EQ(rand15(), 41) << "the generator did not move meanwhile";
}

TEST(ThreadRandom, ThreadsDrawWhatEachWouldAlone) {
    auto draws = [](uint32_t seed) {
        seedRandom(seed);
        std::vector<int> out;
        for (int i = 0; i < 100; ++i) out.push_back(rand15());
        return out;
    };
    const std::vector<int> alone7 = draws(7), alone9 = draws(9);
    seedRandom(1234);
    std::vector<int> got7, got9;
    std::thread a([&] {
        // Without a generator of its own, each thread would reseed and draw from the shared one,
        // and the results would depend on scheduling.
        const ThreadRandom own;
        got7 = draws(7);
    });
    std::thread b([&] {
        const ThreadRandom own;
        got9 = draws(9);
    });
    a.join();
    b.join();
    EXPECT_EQ(got7, alone7);
    EXPECT_EQ(got9, alone9);
    seedRandom(1234);
    const int shared = rand15();
    seedRandom(1234);
    {
        const ThreadRandom own;
        seedRandom(5);
        rand15();
    }
    EXPECT_EQ(rand15(), shared) << "the shared generator went on untouched";
}
