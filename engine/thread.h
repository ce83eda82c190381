#pragma once
// A worker thread that talks to its creator only through flags.
#include <atomic>
#include <cstdint>
#include <thread>

class Thread {
public:
    Thread() = default;
    virtual ~Thread();
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    virtual void run() {}
    // Returns once the thread is inside run. Both users want the normal priority, which a new thread
    // already has, so none is set.
    void start();
    void stop();
    bool isRunning() const;
    bool stopIsRequested() const;

    std::atomic<uint8_t> running{0};
    std::atomic<uint8_t> stopRequested{0};
    std::atomic<uint8_t> started{0};
    std::thread handle;

private:
    static void threadEntry(Thread* self);
};

class MoviePlayer;
class MovieThread : public Thread {
public:
    ~MovieThread() override;
    void run() override;
    MoviePlayer* player = nullptr;
};
