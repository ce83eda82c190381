#pragma once
// Loads a new screen's pictures and sounds while the main thread shows the loading screen.
#include <atomic>
#include <cstdint>
#include <memory>

#include "engine/deferred_loads.h"
#include "engine/thread.h"

class Screen;

class LoaderThread : public Thread {
public:
    // loadScreen of the target.
    void run() override;
    // The flags alone order nothing: after isRunning() reports false, call this on the watching thread
    // to see everything run() wrote (pairs with the release fence at the end of run()).
    static void acquireLoadedState();

    // The loads of a screen: on a second thread the loads its constructor left (`constructorLoads`),
    // then its loadSounds; on this one its loadImages, the pictures of a screen loaded before decoded
    // ahead on helper threads. Returns when all are done. The benchmarks load screens this way too.
    // Once `stop` (when given) is set, the loads end between files: the screen is then only fit to be
    // deleted.
    static void loadScreen(Screen& screen, DeferredLoads* constructorLoads = nullptr,
                           const std::atomic<uint8_t>* stop = nullptr);
    // The screen's loadImages on the calling thread, the pictures of its last visit decoded ahead.
    static void loadImages(Screen& screen, const std::atomic<uint8_t>* stop = nullptr);

    Screen* target = nullptr;
    // What the target's constructor asked to load, collected by the switcher while it built the screen.
    std::unique_ptr<DeferredLoads> constructorLoads;
};
