#include "casino/loader_thread.h"

#include <atomic>

#include "casino/screen.h"

void LoaderThread::run() {
    if (target) {
        target->loadImages();
        target->loadSounds();
    }
    // The running flag drops after this returns; the fence makes the screen's loads visible to whoever
    // sees that drop and fences in turn.
    std::atomic_thread_fence(std::memory_order_release);
}

void LoaderThread::acquireLoadedState() {
    std::atomic_thread_fence(std::memory_order_acquire);
}
