#include "casino/loader_thread.h"

#include <atomic>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "casino/screen.h"
#include "engine/display.h"
#include "engine/picture_session.h"
#include "engine/pixel_memory.h"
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

// The pixel memory each screen's pictures took on its last visit, by screen id.
std::map<int, size_t>& learnedPixelBytes() {
    static std::map<int, size_t> learned;
    return learned;
}

size_t expectedPixelBytes(int screenId) {
    std::lock_guard<std::mutex> lock(learnedMutex);
    const auto found = learnedPixelBytes().find(screenId);
    // A machine not loaded yet may use what a machine left keeps resident.
    if (found == learnedPixelBytes().end()) return isMachineId(screenId) ? kPixelBytesKept : 0;
    // The decoders' buffers come on top of the pictures themselves.
    return found->second + found->second / 4;
}

void rememberPixelBytes(int screenId, size_t bytes) {
    std::lock_guard<std::mutex> lock(learnedMutex);
    learnedPixelBytes()[screenId] = bytes;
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
    // The memory the pictures will take is made resident beside their decoding, not faulted in by it.
    PixelArena& memory = PixelArena::shared();
    const size_t before = memory.bytesInUse();
    std::thread prefault;
    if (const size_t expected = expectedPixelBytes(screen.id); expected > 0)
        prefault = std::thread([&memory, expected] { memory.prefault(expected); });
    PictureSession pictures(&display, expectedPictures(screen.id), PictureSession::helperCount(), stop);
    screen.loadImages();
    if (prefault.joinable()) prefault.join();
    // A load given up part way is no guide to the next visit.
    if (!pictures.stopped()) {
        rememberPictures(screen.id, pictures.asked());
        const size_t after = memory.bytesInUse();
        rememberPixelBytes(screen.id, after > before ? after - before : 0);
    }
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
