#include <gtest/gtest.h>

#include <atomic>
#include <memory>

#include "engine/clock.h"
#include "engine/movie.h"
#include "engine/thread.h"

namespace {

// Ends at once, leaving a result behind in plain (non-atomic) memory.
class QuickThread : public Thread {
public:
    ~QuickThread() override { stop(); }
    void run() override {
        ++runs;
        result = 42 + runs;
    }
    int runs = 0;
    int result = 0;
};

// Loops until asked to stop.
class LoopThread : public Thread {
public:
    ~LoopThread() override { stop(); }
    void run() override {
        entered = true;
        while (!stopIsRequested()) yieldThread();
        sawStop = true;
    }
    std::atomic<bool> entered{false};
    bool sawStop = false;
};

}  // namespace

TEST(Thread, StopWithoutStartDoesNothing) {
    Thread t;
    t.stop();
    EXPECT_FALSE(t.isRunning());
    EXPECT_FALSE(t.handle.joinable());
}

TEST(Thread, WorkerThatEndsAtOnce) {
    QuickThread t;
    for (int i = 1; i <= 3; ++i) {
        t.start();  // must not wait for a running flag it may never see
        while (t.isRunning()) yieldThread();
        // Once running has dropped, everything the worker wrote is visible.
        EXPECT_EQ(t.runs, i);
        EXPECT_EQ(t.result, 42 + i);
    }
    t.stop();
    EXPECT_FALSE(t.handle.joinable());
}

TEST(Thread, StartWaitsForRunAndStopForItsEnd) {
    LoopThread t;
    t.start();
    EXPECT_TRUE(t.isRunning());  // already inside run when start returns
    while (!t.entered) yieldThread();
    t.stop();
    EXPECT_TRUE(t.sawStop);
    EXPECT_FALSE(t.isRunning());
    EXPECT_FALSE(t.handle.joinable());
    // Restart, including over a thread that is still running.
    t.sawStop = false;
    t.start();
    t.start();
    EXPECT_TRUE(t.isRunning());
    t.stop();
    EXPECT_TRUE(t.sawStop);
}

TEST(Thread, DestroyingARunningThreadStopsIt) {
    auto t = std::make_unique<LoopThread>();
    t->start();
    ASSERT_TRUE(t->isRunning());
    t.reset();  // joins; a leaked thread would outlive the test

    auto movie = std::make_unique<MovieThread>();
    MoviePlayer player;  // never opened: the thread idles
    movie->player = &player;
    movie->start();
    EXPECT_TRUE(movie->isRunning());
    movie.reset();
}
