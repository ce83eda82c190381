#pragma once
// A worker thread that talks to its creator only through flags.
#include <atomic>
#include <cstdint>
#include <thread>

constexpr int THREAD_PRIORITY_NORMAL = 0;

class Thread {
public:
    Thread() = default;
    virtual ~Thread();
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    virtual void run() {}
    void start(int priority = THREAD_PRIORITY_NORMAL);
    void stop();
    bool isRunning() const;
    void setPriority(int priority);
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
