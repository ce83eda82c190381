/*
 * Queues load callbacks in the calling thread's innermost open collector, or runs them at once
 * when there is none; runAll later runs the queue on whichever thread calls it.
 */
#include "engine/deferred_loads.h"

#include <utility>

namespace {

thread_local DeferredLoads* openLoads = nullptr;

}  // namespace

DeferredLoads::DeferredLoads() : outer_(openLoads), open_(true) {
    openLoads = this;
}

DeferredLoads::~DeferredLoads() {
    close();
}

void DeferredLoads::close() {
    if (!open_) return;
    open_ = false;
    // Collectors must close in reverse order, on their own thread.
    openLoads = outer_;
}

void DeferredLoads::runAll(const std::atomic<uint8_t>* stop) {
    std::vector<std::function<void()>> loads = std::move(loads_);
    loads_.clear();
    for (auto& load : loads) {
        if (stop && stop->load(std::memory_order_acquire)) return;
        load();
    }
}

void DeferredLoads::runOrDefer(std::function<void()> load) {
    if (openLoads) {
        openLoads->loads_.push_back(std::move(load));
    } else {
        load();
    }
}

bool DeferredLoads::collecting() {
    return openLoads != nullptr;
}
