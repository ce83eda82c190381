#pragma once
// RIFF WAVE PCM files, 8-bit unsigned or 16-bit signed, mono or stereo.
#include <cstdint>
#include <vector>

namespace datagen {

struct PcmFormat {
    int rate = 22050;
    int bits = 16;
    int channels = 1;
};

// samples: interleaved frames, each value in -1..1.
std::vector<uint8_t> wavBytes(const PcmFormat& format, const std::vector<float>& samples);
// The same values as 16-bit signed integers (for the movies' sound track).
std::vector<int16_t> toPcm16(const std::vector<float>& samples);

}  // namespace datagen
