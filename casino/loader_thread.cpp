#include "casino/loader_thread.h"

#include <atomic>
#include <thread>

#include "casino/screen.h"

void LoaderThread::run() {
    if (target) {
        // The sounds decode on a second loader beside the pictures (their files and objects are apart),
        // joined before the screen is handed back.
        Screen* const screen = target;
        std::thread sounds([screen] { screen->loadSounds(); });
        screen->loadImages();
        sounds.join();
    }
    // The running flag drops after this returns; the fence makes the screen's loads visible to whoever
    // sees that drop and fences in turn.
    std::atomic_thread_fence(std::memory_order_release);
}

void LoaderThread::acquireLoadedState() {
    std::atomic_thread_fence(std::memory_order_acquire);
}
