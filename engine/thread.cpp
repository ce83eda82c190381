#include "engine/thread.h"

#include <system_error>

#include "engine/clock.h"
#include "engine/movie.h"

Thread::~Thread() {
    // A destroyed thread is always joined. Subclasses stop in their own destructors, before the object
    // they run in is taken apart.
    stop();
}

void Thread::start() {
    if (running.load(std::memory_order_acquire)) stop();
    // A thread that already finished by itself still has to be joined before its handle is reused.
    if (handle.joinable()) handle.join();
    stopRequested.store(0, std::memory_order_release);
    started.store(0, std::memory_order_release);
    try {
        handle = std::thread(threadEntry, this);
    } catch (const std::system_error&) {
        return;  // no thread could be made: nothing runs, as when thread creation fails
    }
    // Wait for the thread to report that it entered run; waiting for running instead would spin forever
    // on a run that returns before the first look.
    while (!started.load(std::memory_order_acquire)) yieldThread();
}

void Thread::stop() {
    if (!handle.joinable()) return;
    stopRequested.store(1, std::memory_order_release);
    // Joining also makes everything the thread wrote visible here.
    handle.join();
}

bool Thread::isRunning() const {
    return running.load(std::memory_order_acquire) != 0;
}

bool Thread::stopIsRequested() const {
    return stopRequested.load(std::memory_order_acquire) != 0;
}

void Thread::threadEntry(Thread* self) {
    self->running.store(1, std::memory_order_release);
    self->started.store(1, std::memory_order_release);
    self->run();
    // Release: whoever sees running drop also sees everything run wrote.
    self->running.store(0, std::memory_order_release);
}

MovieThread::~MovieThread() {
    stop();
}

void MovieThread::run() {
    while (!stopIsRequested()) {
        if (player && player->playing.load(std::memory_order_acquire))
            player->update();
        else
            sleepMs(2);  // nothing to step: rest instead of spinning
    }
}
