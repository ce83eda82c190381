/*
 * Supplies the time, the waiting and the 15-bit random numbers, each from the system or the
 * built-in generator unless a replacement function is set. A draw asks the replacement first, then
 * the calling thread's own state, then the shared atomic state. The replacement functions are
 * plain objects without a lock, so they have to be set while no other thread is reading them.
 */
#include "engine/clock.h"

#include <atomic>
#include <chrono>
#include <ctime>
#include <thread>

namespace {

// A static inside the function is built on first use, so it is ready even for a call made during
// another file's static initialisation.
std::function<uint32_t()>& clockSource() {
    static std::function<uint32_t()> source;
    return source;
}

std::function<uint32_t()>& secondsSource() {
    static std::function<uint32_t()> source;
    return source;
}

std::function<int()>& randomSource() {
    static std::function<int()> source;
    return source;
}

// The C run-time's generator: seed 1 until seeded, 15-bit results from the high half of the state.
std::atomic<uint32_t> randomState{1};
std::atomic<bool> seedPinned{false};
// The calling thread's own generator state while a ThreadRandom lives on it.
thread_local uint32_t* threadRandomState = nullptr;

}  // namespace

uint32_t timeGetTime() {
    if (clockSource()) return clockSource()();
    const auto since = std::chrono::steady_clock::now().time_since_epoch();
    // Truncation to 32 bits is the contract: the value wraps every 49.7 days.
    return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}

uint32_t currentTimeSeconds() {
    if (secondsSource()) return secondsSource()();
    return static_cast<uint32_t>(std::time(nullptr));
}

void yieldThread() {
    std::this_thread::yield();
}

void sleepMs(uint32_t ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void seedRandom(uint32_t seed) {
    // A pinned seed also holds for a thread with its own generator, as this test comes first.
    if (seedPinned.load(std::memory_order_relaxed)) return;
    if (threadRandomState) {
        *threadRandomState = seed;
        return;
    }
    randomState.store(seed, std::memory_order_relaxed);
}

int rand15() {
    if (randomSource()) return randomSource()() & 0x7FFF;
    if (threadRandomState) {
        *threadRandomState = *threadRandomState * 214013u + 2531011u;
        return static_cast<int>((*threadRandomState >> 16) & 0x7FFF);
    }
    uint32_t state = randomState.load(std::memory_order_relaxed);
    uint32_t next;
    do {
        // From state 1 the next state is 214013 + 2531011 = 2745024, and its high half gives 41.
        // If another thread stepped the state first, the exchange reloads it and the step is
        // redone, so no two threads take the same step.
        next = state * 214013u + 2531011u;
    } while (!randomState.compare_exchange_weak(state, next, std::memory_order_relaxed));
    return static_cast<int>((next >> 16) & 0x7FFF);
}

void setClockSource(std::function<uint32_t()> source) {
    clockSource() = std::move(source);
}

bool systemClockInUse() {
    return !clockSource();
}

void setTimeSecondsSource(std::function<uint32_t()> source) {
    secondsSource() = std::move(source);
}

void setRandomSource(std::function<int()> source) {
    randomSource() = std::move(source);
}

void pinRandomSeed(bool pinned) {
    seedPinned.store(pinned, std::memory_order_relaxed);
}

// A nested one starts from the enclosing one's state and later draws do not flow back, so they
// must be destroyed in reverse order, on the thread that made them.
ThreadRandom::ThreadRandom()
    : state_(threadRandomState ? *threadRandomState : randomState.load(std::memory_order_relaxed)),
      previous_(threadRandomState) {
    threadRandomState = &state_;
}

ThreadRandom::~ThreadRandom() {
    threadRandomState = previous_;
}

ManualClock::ManualClock(uint32_t start) : now_(start) {
    // The source keeps a pointer to this object, so the destructor has to remove it.
    setClockSource([this] { return now_; });
}

ManualClock::~ManualClock() {
    // Brings back the system clock, not a source that was set before.
    setClockSource(nullptr);
}

void ManualClock::advance(uint32_t ms) {
    now_ += ms;
}

void ManualClock::set(uint32_t ms) {
    now_ = ms;
}

uint32_t ManualClock::now() const {
    return now_;
}
