#include "engine/picture_session.h"

#include <algorithm>
#include <system_error>

#include "engine/load_errors.h"
#include "engine/psd.h"

namespace {

enum : int { kFree = 0, kTaken = 1, kDone = 2 };

thread_local PictureSession* currentSession = nullptr;

}  // namespace

PictureSession::PictureSession(Display* display, std::vector<PictureRequest> expected, int helpers,
                               const std::atomic<uint8_t>* stop)
    : display_(display), stopAsked_(stop), outer_(currentSession) {
    slots_.reserve(expected.size());
    for (PictureRequest& request : expected) {
        slots_.push_back(std::make_unique<Slot>());
        slots_.back()->request = std::move(request);
    }
    currentSession = this;
    if (slots_.empty()) return;
    for (int i = 0; i < helpers; ++i) {
        try {
            helpers_.emplace_back([this] { help(); });
        } catch (const std::system_error&) {
            break;  // no more threads to be had: the loading thread decodes the rest itself
        }
    }
}

PictureSession::~PictureSession() {
    stop_.store(true, std::memory_order_relaxed);
    for (std::thread& t : helpers_) t.join();
    currentSession = outer_;
}

PictureSession* PictureSession::current() {
    return currentSession;
}

int PictureSession::helperCount() {
    const unsigned cores = std::thread::hardware_concurrency();
    return std::clamp(static_cast<int>(cores) - 1, 1, 3);
}

void PictureSession::decode(Slot& slot) {
    slot.result =
        slot.surface.loadPsdFile(display_, slot.request.path, slot.request.withAlpha, &slot.recordFailure);
}

bool PictureSession::stopped() const {
    return stopAsked_ && stopAsked_->load(std::memory_order_acquire) != 0;
}

void PictureSession::help() {
    while (!stop_.load(std::memory_order_relaxed) && !stopped()) {
        const size_t i = next_.fetch_add(1, std::memory_order_relaxed);
        if (i >= slots_.size()) return;
        Slot& slot = *slots_[i];
        int expected = kFree;
        if (!slot.state.compare_exchange_strong(expected, kTaken, std::memory_order_acquire)) continue;
        decode(slot);
        slot.state.store(kDone, std::memory_order_release);
        slot.state.notify_all();
    }
}

PictureSession::Slot* PictureSession::claim(const PictureRequest& request) {
    // The calls nearly always come in the order of the last visit; a screen that loads otherwise this
    // time (another bonus, a file gone) is looked for further on, then from the start.
    const auto matches = [&](size_t i) { return !slots_[i]->taken && slots_[i]->request == request; };
    size_t found = slots_.size();
    for (size_t i = cursor_; i < slots_.size() && found == slots_.size(); ++i)
        if (matches(i)) found = i;
    for (size_t i = 0; i < cursor_ && found == slots_.size(); ++i)
        if (matches(i)) found = i;
    if (found == slots_.size()) return nullptr;
    cursor_ = found + 1;
    slots_[found]->taken = true;
    return slots_[found].get();
}

int PictureSession::load(Surface& into, Display* owner, const std::string& path, bool withAlpha) {
    if (stopped()) return psd::kMissing;
    PictureRequest request{path, withAlpha};
    Slot* slot = owner == display_ ? claim(request) : nullptr;
    asked_.push_back(std::move(request));
    bool recordFailure = false;
    int result = 0;
    if (!slot) {
        result = into.loadPsdFile(owner, path, withAlpha, &recordFailure);
    } else {
        int state = kFree;
        if (slot->state.compare_exchange_strong(state, kTaken, std::memory_order_acquire)) {
            decode(*slot);  // no helper has reached it yet
        } else {
            while ((state = slot->state.load(std::memory_order_acquire)) != kDone)
                slot->state.wait(state, std::memory_order_acquire);
        }
        ++served_;
        result = slot->result;
        recordFailure = slot->recordFailure;
        // A picture that failed leaves the surface as it was, as a load on this thread would.
        if (result == 0) into.adopt(slot->surface);
    }
    // Recorded here, by the one loading thread, so the errors keep the order of the calls.
    if (result != 0 && recordFailure) recordLoadError(path);
    return result;
}
