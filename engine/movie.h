#pragma once
// Plays an AVI: decoded on the movie thread, drawn stretched by the main thread.
#include <atomic>
#include <cstdint>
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

    std::atomic<uint8_t> playing{0};
    uint8_t opened = 0;
    Display* directDraw = nullptr;
    Rect sampleRect{};
    // Where the movie's sound goes; open() picks the game's device when none is set.
    platform::Mixer* audio = nullptr;
    // Frames handed to the main thread since play().
    std::atomic<uint32_t> framesShown{0};

private:
    uint32_t movieTime() const;

    std::unique_ptr<platform::MovieDecoder> decoder_;
    int layout_ = 0;
    // Double buffer: the movie thread decodes into back_ and swaps it with front_, which draw() reads.
    std::mutex frameLock_;
    std::unique_ptr<platform::VideoFrame> front_;
    std::unique_ptr<platform::VideoFrame> back_;
    bool backReady_ = false;
    bool endOfStream_ = false;
    int64_t endTimeMs_ = 0;
    uint32_t startTime_ = 0;
    int audioStream_ = -1;
    std::vector<int16_t> audioScratch_;
};
