#pragma once
// Plays an AVI: decoded on the movie thread, drawn stretched by the main thread.
#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/geometry.h"

class Display;
class Surface;
namespace platform {
class MovieDecoder;
class Mixer;
struct VideoFrame;
}  // namespace platform

// Test hook: while set, a movie keeps time by the engine clock even while its sound plays, so a manual
// clock times it (the sound device runs in real time, even headless). Off by default.
void setMoviesFollowEngineClock(bool follow);

class MoviePlayer {
public:
    MoviePlayer();
    virtual ~MoviePlayer();
    MoviePlayer(const MoviePlayer&) = delete;
    MoviePlayer& operator=(const MoviePlayer&) = delete;

    void open(Display* display, const std::string& path);
    void play();
    void stop();
    // One step of the stream; nonzero ends playing (end of stream included). 0 when not opened.
    int update();
    int draw(Surface* dest, const Rect* destRect);
    void close();
    // True once the stream has been stepped up to the present: the frame due now is shown and the next
    // is not due yet, or the movie is not playing. The scripted runner waits for it after each frame so a
    // run does not depend on how fast the movie thread is.
    bool caughtUp() const;
    // Milliseconds until the movie thread hands over the next frame (or the movie's end is due), so the
    // main thread draws only then; 1 while that is due but not yet handed over, 0 when not playing.
    uint32_t msUntilNextFrame() const;

    std::atomic<uint8_t> playing{0};
    uint8_t opened = 0;
    Display* directDraw = nullptr;
    Rect sampleRect{};
    // Where the movie's sound goes; open() picks the game's device when none is set.
    platform::Mixer* audio = nullptr;
    // Frames decoded and frames handed to the main thread since play() (a late frame may be skipped).
    std::atomic<uint32_t> framesDecoded{0};
    std::atomic<uint32_t> framesShown{0};

private:
    using FramePtr = std::unique_ptr<platform::VideoFrame>;
    uint32_t movieTime() const;
    bool decodeAhead();
    void recycle(FramePtr frame);

    std::unique_ptr<platform::MovieDecoder> decoder_;
    int layout_ = 0;
    // Double buffer: the movie thread decodes into frames of its own and swaps a due one with front_,
    // which draw() reads; both sides hold frameLock_ only for the swap or the draw.
    std::mutex frameLock_;
    FramePtr front_;
    std::deque<FramePtr> ahead_;   // decoded, not yet due; movie thread only
    std::vector<FramePtr> spare_;  // buffers to decode into again
    bool endOfStream_ = false;
    int64_t endTimeMs_ = 0;
    uint32_t startTime_ = 0;
    std::atomic<int64_t> handledUntil_{-1};  // movie time up to which update() found nothing more due
    std::atomic<int64_t> nextDueMs_{-1};     // movie time of the next frame or the end; -1 not yet known
    int audioStream_ = -1;
    std::vector<int16_t> audioScratch_;
};
