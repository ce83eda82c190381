#pragma once
// Writes AVI files with FFmpeg: test movies and the generated placeholder movies.
#include <cstdint>
#include <functional>
#include <string>

namespace platform {

enum class AviVideoCodec {
    Mpeg4,  // small files; the default
    Mjpeg,  // every frame a picture of its own
};

struct AviSettings {
    int width = 0;
    int height = 0;
    int frames = 0;
    int fps = 15;
    AviVideoCodec codec = AviVideoCodec::Mpeg4;
    int quality = 4;  // MPEG-4/MJPEG quantiser, 1 (best) - 31

    // Fills frame `index` as packed RGB24 rows (width * 3 bytes used of each pitch-byte row).
    std::function<void(int index, uint8_t* rgb, int pitch)> video;

    // With sound: fills `count` frames of interleaved S16 samples (channels per frame) starting at sample
    // frame `first`. The sound lasts as long as the video (frames / fps seconds).
    bool withSound = false;
    int sampleRate = 22050;
    int channels = 1;
    std::function<void(int64_t first, int16_t* samples, int count)> audio;
};

// Writes the file; on failure returns false and, when error is given, says why.
bool writeAvi(const std::string& path, const AviSettings& settings, std::string* error = nullptr);

// A small movie for tests: moving colour bars, and with sound a 440 Hz tone at 22050 Hz mono.
bool writeTestAvi(const std::string& path, int width, int height, int frames, int fps, bool withPcmSound);

}  // namespace platform
