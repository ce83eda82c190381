#pragma once
// The game's only sources of time and chance. Tests replace both.
#include <cstdint>
#include <functional>

// 32-bit milliseconds that wrap; callers compare unsigned differences.
uint32_t timeGetTime();
// Current time in seconds, used to seed the generator at start-up and in every screen.
uint32_t currentTimeSeconds();
// Yields the processor (the game's zero-length sleep).
void yieldThread();
void sleepMs(uint32_t ms);

// 15-bit generator with srand/rand semantics: values 0-32767.
void seedRandom(uint32_t seed);
int rand15();

// Test hooks. A null function restores the real source.
void setClockSource(std::function<uint32_t()> source);
// False while a test or the runner supplies the time: then nothing waits on real time (frame pacing).
bool systemClockInUse();
void setTimeSecondsSource(std::function<uint32_t()> source);
// While set, rand15() returns this source's values (kept to 15 bits) instead of the generator's.
void setRandomSource(std::function<int()> source);
// When pinned, seedRandom() calls are ignored so a test keeps its own sequence.
void pinRandomSeed(bool pinned);

// A clock a test advances by hand.
// While one lives, the thread that made it draws from a generator of its own, started from the shared
// one's state: independent simulations run side by side with the draws each would have alone.
class ThreadRandom {
public:
    ThreadRandom();
    ~ThreadRandom();
    ThreadRandom(const ThreadRandom&) = delete;
    ThreadRandom& operator=(const ThreadRandom&) = delete;

private:
    uint32_t state_;
    uint32_t* previous_;
};

class ManualClock {
public:
    explicit ManualClock(uint32_t start = 0);
    ~ManualClock();
    ManualClock(const ManualClock&) = delete;
    ManualClock& operator=(const ManualClock&) = delete;
    void advance(uint32_t ms);
    void set(uint32_t ms);
    uint32_t now() const;

private:
    uint32_t now_;
};
