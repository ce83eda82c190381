#pragma once
// Reads a movie file with FFmpeg: video frames converted to a screen pixel layout, sound converted to the
// mixer's format.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/pixel_layout.h"

namespace platform {

struct VideoFrame {
    std::vector<uint8_t> pixels;  // height rows of pitch bytes
    int pitch = 0;
    int width = 0;
    int height = 0;
    int64_t timeMs = 0;  // presentation time from the start of the movie
};

class MovieDecoder {
public:
    MovieDecoder();
    ~MovieDecoder();
    MovieDecoder(const MovieDecoder&) = delete;
    MovieDecoder& operator=(const MovieDecoder&) = delete;

    // False when the file is missing, has no decodable video stream or its first frame cannot be decoded.
    bool open(const std::string& path, PixelLayout layout);
    void close();
    bool isOpen() const;
    // Back to the first frame.
    bool rewind();
    // Decodes the next video frame into frame. Sound met on the way is appended to audio as interleaved
    // stereo S16 at the mixer rate. False at the end of the stream (or on an unreadable packet).
    bool nextFrame(VideoFrame& frame, std::vector<int16_t>& audio);

    int width() const;
    int height() const;
    bool hasAudio() const;
    // Duration of one frame in milliseconds (from the stream's frame rate; 1000/15 when unknown).
    double frameMs() const;

private:
    struct State;
    std::unique_ptr<State> s_;
};

}  // namespace platform
