#include "engine/movie.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/clock.h"
#include "engine/display.h"
#include "engine/gamepath.h"
#include "engine/music.h"
#include "engine/sound.h"
#include "engine/surface.h"
#include "platform/mixer.h"
#include "platform/movie_decoder.h"

namespace {

constexpr int kDrawFailed = -1;
constexpr size_t kMaxFramesAhead = 16;
constexpr int kSoundLeadMs = 300;
// A frame's time at 15 frames a second: the thread wakes about once a frame, well inside the sound queued
// ahead (kSoundLeadMs), and a stop waits no longer than this.
constexpr int64_t kMaxWaitMs = 70;

platform::PixelLayout layoutOf(const Display* display) {
    const PixelFormat* f = display ? display->pixelFormat.get() : nullptr;
    if (f && f->bitsPerPixel == 16)
        return f->formatId == 1 ? platform::PixelLayout::Rgb555 : platform::PixelLayout::Rgb565;
    return platform::PixelLayout::Xrgb8888;
}

std::atomic<bool> followEngineClock{false};

// One stretched row: each output pixel the source pixel its column names.
template <class Pixel>
void stretchRow(const uint8_t* src, uint8_t* out, const std::vector<int>& columns) {
    for (const int sx : columns) {
        Pixel p;
        std::memcpy(&p, src + static_cast<ptrdiff_t>(sx) * sizeof(Pixel), sizeof(Pixel));
        std::memcpy(out, &p, sizeof(Pixel));
        out += sizeof(Pixel);
    }
}

void stretchRowBytes(const uint8_t* src, uint8_t* out, const std::vector<int>& columns, int bpp) {
    for (const int sx : columns) {
        std::memcpy(out, src + static_cast<ptrdiff_t>(sx) * bpp, static_cast<size_t>(bpp));
        out += bpp;
    }
}

}  // namespace

void setMoviesFollowEngineClock(bool follow) {
    followEngineClock.store(follow, std::memory_order_release);
}

MoviePlayer::MoviePlayer()
    : decoder_(std::make_unique<platform::MovieDecoder>()),
      front_(std::make_unique<platform::VideoFrame>()) {}

MoviePlayer::~MoviePlayer() {
    close();
}

void MoviePlayer::open(Display* display, const std::string& path) {
    close();
    platform::PixelLayout layout = layoutOf(display);
    if (!decoder_->open(resolveGamePath(path).string(), layout)) {
        close();  // missing or undecodable: the player stays unopened
        return;
    }
    directDraw = display;
    layout_ = static_cast<int>(layout);
    const int w = decoder_->width(), h = decoder_->height();
    makeRect(&sampleRect, 0, 0, w, h);
    // Until the first frame is due the picture is black.
    front_->width = w;
    front_->height = h;
    front_->pitch = w * platform::bytesPerPixel(layout);
    front_->pixels.assign(static_cast<size_t>(front_->pitch) * h, 0);
    if (!audio)
        audio = soundSystem.device ? soundSystem.device : musicSystem ? musicSystem->performance : nullptr;
    if (decoder_->hasAudio() && audio) audioStream_ = audio->createStream(0);  // bus 0: full gain
    opened = 1;
}

void MoviePlayer::play() {
    if (!opened) return;
    playing.store(0, std::memory_order_release);
    if (!decoder_->rewind()) return;
    while (!ahead_.empty()) {
        recycle(std::move(ahead_.front()));
        ahead_.pop_front();
    }
    endOfStream_ = false;
    endTimeMs_ = 0;
    framesDecoded.store(0, std::memory_order_release);
    framesShown.store(0, std::memory_order_release);
    if (audioStream_ >= 0) audio->clearStream(audioStream_);
    startTime_ = timeGetTime();
    handledUntil_.store(-1, std::memory_order_release);
    nextDueMs_.store(-1, std::memory_order_release);
    playing.store(1, std::memory_order_release);
}

void MoviePlayer::stop() {
    if (!opened) return;
    playing.store(0, std::memory_order_release);
    if (audioStream_ >= 0) audio->clearStream(audioStream_);
}

uint32_t MoviePlayer::movieTime() const {
    // While the movie's sound flows, the sound the mixer has played is the clock; a silent movie (or one
    // whose sound has run dry or has no device to drain it) follows the engine clock.
    if (audioStream_ >= 0 && !followEngineClock.load(std::memory_order_acquire) && audio->deviceOpen() &&
        audio->streamQueuedFrames(audioStream_) > 0)
        return static_cast<uint32_t>(audio->streamHeardFrames(audioStream_) * 1000 / platform::kMixRate);
    return timeGetTime() - startTime_;
}

void MoviePlayer::recycle(FramePtr frame) {
    if (frame) spare_.push_back(std::move(frame));
}

bool MoviePlayer::decodeAhead() {
    FramePtr frame;
    if (spare_.empty()) {
        frame = std::make_unique<platform::VideoFrame>();
    } else {
        frame = std::move(spare_.back());
        spare_.pop_back();
    }
    audioScratch_.clear();
    const bool got = decoder_->nextFrame(*frame, audioScratch_);
    if (audioStream_ >= 0 && !audioScratch_.empty())
        audio->queueStream(audioStream_, audioScratch_.data(), audioScratch_.size() / platform::kMixChannels);
    if (!got) {
        recycle(std::move(frame));
        return false;
    }
    endTimeMs_ = frame->timeMs + static_cast<int64_t>(std::ceil(decoder_->frameMs()));
    framesDecoded.fetch_add(1, std::memory_order_acq_rel);
    ahead_.push_back(std::move(frame));
    return true;
}

int MoviePlayer::update() {
    if (!opened || !playing.load(std::memory_order_acquire)) return 0;
    // At least the next frame is decoded; with sound, a few more so the mixer never runs dry between frames.
    while (!endOfStream_ &&
           (ahead_.empty() || (audioStream_ >= 0 && ahead_.size() < kMaxFramesAhead &&
                               audio->streamQueuedFrames(audioStream_) <
                                   static_cast<size_t>(platform::kMixRate * kSoundLeadMs / 1000)))) {
        if (!decodeAhead()) endOfStream_ = true;
    }
    const int64_t now = movieTime();
    if (!ahead_.empty() && ahead_.front()->timeMs <= now) {
        // A frame whose successor is due as well is dropped, so a late thread catches up with the sound.
        while (ahead_.size() > 1 && ahead_[1]->timeMs <= now) {
            recycle(std::move(ahead_.front()));
            ahead_.pop_front();
        }
        FramePtr due = std::move(ahead_.front());
        ahead_.pop_front();
        {
            std::lock_guard<std::mutex> guard(frameLock_);
            std::swap(front_, due);
        }
        recycle(std::move(due));
        nextDueMs_.store(-1, std::memory_order_release);  // known once the next frame is decoded
        framesShown.fetch_add(1, std::memory_order_acq_rel);
        return 0;
    }
    if (ahead_.empty() && endOfStream_ && now >= endTimeMs_) {
        // The last frame has had its time on screen.
        playing.store(0, std::memory_order_release);
        return 1;
    }
    const int64_t next = ahead_.empty() ? endTimeMs_ : ahead_.front()->timeMs;
    nextDueMs_.store(next, std::memory_order_release);
    handledUntil_.store(now, std::memory_order_release);
    // Not due yet: the stream waits, as a synchronous update would, until the next frame is due (at most
    // kMaxWaitMs, so the sound stays fed); on a clock a test steps, a millisecond at a time.
    sleepMs(systemClockInUse() ? static_cast<uint32_t>(std::clamp<int64_t>(next - now, 1, kMaxWaitMs)) : 1);
    return 0;
}

bool MoviePlayer::caughtUp() const {
    if (!opened || !playing.load(std::memory_order_acquire)) return true;
    return handledUntil_.load(std::memory_order_acquire) >= static_cast<int64_t>(movieTime());
}

uint32_t MoviePlayer::msUntilNextFrame() const {
    if (!opened || !playing.load(std::memory_order_acquire)) return 0;
    const int64_t next = nextDueMs_.load(std::memory_order_acquire);
    const int64_t now = movieTime();
    // Unknown or already due: the thread settles it within a millisecond or two.
    return next > now ? static_cast<uint32_t>(next - now) : 1;
}

int MoviePlayer::draw(Surface* dest, const Rect* destRect) {
    if (!opened) return 0;
    if (!dest || !destRect || !dest->pixels) return kDrawFailed;
    const int bpp = platform::bytesPerPixel(static_cast<platform::PixelLayout>(layout_));
    if (dest->bytesPerPixel() != bpp) return kDrawFailed;
    const int dw = destRect->right - destRect->left, dh = destRect->bottom - destRect->top;
    if (dw <= 0 || dh <= 0) return 0;
    const int x0 = std::max(destRect->left, 0), x1 = std::min(destRect->right, dest->width);
    const int y0 = std::max(destRect->top, 0), y1 = std::min(destRect->bottom, dest->height);
    if (x0 >= x1 || y0 >= y1) return 0;

    std::lock_guard<std::mutex> guard(frameLock_);
    const platform::VideoFrame& f = *front_;
    if (f.width <= 0 || f.height <= 0 || f.pixels.empty()) return 0;
    // Nearest-neighbour stretch of the whole picture onto destRect, clipped to the surface.
    std::vector<int> columns(static_cast<size_t>(x1 - x0));
    for (int x = x0; x < x1; ++x)
        columns[static_cast<size_t>(x - x0)] =
            static_cast<int>(static_cast<int64_t>(x - destRect->left) * f.width / dw);
    const size_t rowBytes = static_cast<size_t>(x1 - x0) * static_cast<size_t>(bpp);
    int previousSy = -1;
    const uint8_t* previousOut = nullptr;
    for (int y = y0; y < y1; ++y) {
        const int sy = static_cast<int>(static_cast<int64_t>(y - destRect->top) * f.height / dh);
        uint8_t* out = dest->row(y) + static_cast<ptrdiff_t>(x0) * bpp;
        if (sy == previousSy) {
            std::memcpy(out, previousOut, rowBytes);  // a stretched row repeats the one above
            continue;
        }
        const uint8_t* src = f.pixels.data() + static_cast<size_t>(sy) * f.pitch;
        if (bpp == 2)
            stretchRow<uint16_t>(src, out, columns);
        else if (bpp == 4)
            stretchRow<uint32_t>(src, out, columns);
        else
            stretchRowBytes(src, out, columns, bpp);
        previousSy = sy;
        previousOut = out;
    }
    return 0;
}

void MoviePlayer::close() {
    playing.store(0, std::memory_order_release);
    opened = 0;
    decoder_->close();
    if (audioStream_ >= 0 && audio) audio->destroyStream(audioStream_);
    audioStream_ = -1;
    {
        std::lock_guard<std::mutex> guard(frameLock_);
        *front_ = platform::VideoFrame{};
    }
    ahead_.clear();
    spare_.clear();
    endOfStream_ = false;
    directDraw = nullptr;
    sampleRect = Rect{};
}
