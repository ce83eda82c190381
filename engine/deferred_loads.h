#pragma once
// A screen is built on the main thread, in the frame that switches to it; the sounds and jingles its
// constructor loads would read and decode files there. While a DeferredLoads is open on a thread, those
// loads wait in it instead, and the loader thread runs them with the screen's other loads.
#include <atomic>
#include <cstdint>
#include <functional>
#include <vector>

class DeferredLoads {
public:
    // Collects the loads asked for on the calling thread until closed or destroyed.
    DeferredLoads();
    ~DeferredLoads();
    DeferredLoads(const DeferredLoads&) = delete;
    DeferredLoads& operator=(const DeferredLoads&) = delete;

    void close();
    // Runs what was collected, in order, on the calling thread (once); once `stop` (when given) is set,
    // the loads not yet begun are dropped.
    void runAll(const std::atomic<uint8_t>* stop = nullptr);
    bool empty() const { return loads_.empty(); }

    // The load waits in the calling thread's open DeferredLoads; with none open it runs now.
    static void runOrDefer(std::function<void()> load);
    static bool collecting();

private:
    std::vector<std::function<void()>> loads_;
    DeferredLoads* outer_ = nullptr;
    bool open_ = false;
};
