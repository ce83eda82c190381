#pragma once
// A screen loads its pictures one after another, each call waiting for its own file. The files are
// independent, so once the screen has been loaded before (its loads are then known, in order) helper
// threads decode them ahead while the loading thread walks through its calls, each of which takes its
// picture ready made. The calls keep their results, their order and the order of the load errors.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/surface.h"

class Display;

struct PictureRequest {
    std::string path;
    bool withAlpha = false;
    bool operator==(const PictureRequest&) const = default;
};

class PictureSession {
public:
    // While the session lives, Surface::loadPsd on the calling thread goes through it. `expected` (the
    // loads of the screen's last visit) decode on `helpers` threads, in order, for `display`. Once `stop`
    // (when given) is set, no file more is read: the helpers end after the picture in hand and each
    // load fails at once as a missing file would, recording no load error (the screen is being given up).
    PictureSession(Display* display, std::vector<PictureRequest> expected, int helpers,
                   const std::atomic<uint8_t>* stop = nullptr);
    // Waits for the helpers; what they decoded and no call took is dropped.
    ~PictureSession();
    PictureSession(const PictureSession&) = delete;
    PictureSession& operator=(const PictureSession&) = delete;

    // The session of the calling thread, or null.
    static PictureSession* current();
    // Surface::loadPsd through the session: the picture decoded ahead when one waits for this request,
    // else the file read here.
    int load(Surface& into, Display* owner, const std::string& path, bool withAlpha);
    // Every load asked for so far, in order: what the next visit can expect.
    const std::vector<PictureRequest>& asked() const { return asked_; }
    // True once the session's stop flag is set: its remaining loads read nothing.
    bool stopped() const;
    // How many loads were among those expected, decoded ahead or, when no helper had reached them yet,
    // by the call itself (tests).
    int served() const { return served_; }

    // Helper threads worth starting on this machine besides the loading thread: 1 to 3.
    static int helperCount();

private:
    struct Slot {
        PictureRequest request;
        std::atomic<int> state{0};  // kFree, kTaken, kDone
        bool taken = false;         // handed to a call (loading thread only)
        Surface surface;
        int result = 0;
        bool recordFailure = false;
    };
    void decode(Slot& slot);
    void help();
    Slot* claim(const PictureRequest& request);

    Display* display_;
    std::vector<std::unique_ptr<Slot>> slots_;
    std::atomic<size_t> next_{0};
    std::atomic<bool> stop_{false};
    const std::atomic<uint8_t>* stopAsked_;
    std::vector<std::thread> helpers_;
    std::vector<PictureRequest> asked_;
    size_t cursor_ = 0;  // where the calls are expected to go on in slots_
    int served_ = 0;
    PictureSession* outer_;
};
