#pragma once
// Plays an AVI: decoded on the movie thread, drawn stretched by the main thread.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/geometry.h"

class Display;
class Surface;
namespace platform { class MovieDecoder; }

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

private:
    std::unique_ptr<platform::MovieDecoder> decoder_;
};
