#pragma once
// Loads a new screen's pictures and sounds while the main thread shows the loading screen.
#include "engine/thread.h"

class Screen;

class LoaderThread : public Thread {
public:
    // loadImages and, on a second thread at the same time, loadSounds of the target.
    void run() override;
    // The flags alone order nothing: after isRunning() reports false, call this on the watching thread
    // to see everything run() wrote (pairs with the release fence at the end of run()).
    static void acquireLoadedState();

    Screen* target = nullptr;
};
