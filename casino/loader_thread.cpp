#include "casino/loader_thread.h"

#include <atomic>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "casino/screen.h"
#include "engine/display.h"
#include "engine/picture_session.h"
#include "engine/sound.h"

namespace {

// The pictures each screen asked for on its last visit, in order, by screen id.
std::mutex learnedMutex;
std::map<int, std::vector<PictureRequest>>& learnedPictures() {
    static std::map<int, std::vector<PictureRequest>> learned;
    return learned;
}

std::vector<PictureRequest> expectedPictures(int screenId) {
    std::lock_guard<std::mutex> lock(learnedMutex);
    const auto found = learnedPictures().find(screenId);
    return found == learnedPictures().end() ? std::vector<PictureRequest>{} : found->second;
}

void rememberPictures(int screenId, const std::vector<PictureRequest>& asked) {
    std::lock_guard<std::mutex> lock(learnedMutex);
    learnedPictures()[screenId] = asked;
}

}  // namespace

void LoaderThread::loadScreen(Screen& screen, DeferredLoads* constructorLoads,
                              const std::atomic<uint8_t>* stop) {
    // The sounds decode on a second loader beside the pictures (their files and objects are apart).
    std::thread sounds([&screen, constructorLoads, stop] {
        if (constructorLoads) constructorLoads->runAll(stop);
        // The screen's own sound files are collected first and then read in order, so that a stop
        // falls between two files.
        DeferredLoads own;
        screen.loadSounds();
        own.close();
        own.runAll(stop);
    });
    loadImages(screen, stop);
    sounds.join();
}

void LoaderThread::loadImages(Screen& screen, const std::atomic<uint8_t>* stop) {
    PictureSession pictures(&display, expectedPictures(screen.id), PictureSession::helperCount(), stop);
    screen.loadImages();
    // A load given up part way is no guide to the next visit.
    if (!pictures.stopped()) rememberPictures(screen.id, pictures.asked());
}

void LoaderThread::run() {
    if (target) loadScreen(*target, constructorLoads.get(), &stopRequested);
    releaseSoundsOfScreensLeft();
    // The running flag drops after this returns; the fence makes the screen's loads visible to whoever
    // sees that drop and fences in turn.
    std::atomic_thread_fence(std::memory_order_release);
}

void LoaderThread::acquireLoadedState() {
    std::atomic_thread_fence(std::memory_order_acquire);
}
