/*
 * Turns float samples into a complete WAV file in memory: a 44-byte header, then the samples in
 * one of two encodings, each clamped to -1..1 before scaling.
 */
#include "tools/datagen/wav_writer.h"

#include <algorithm>
#include <cmath>

#include "tools/datagen/bytes.h"

namespace datagen {

std::vector<int16_t> toPcm16(const std::vector<float>& samples) {
    std::vector<int16_t> out;
    out.reserve(samples.size());
    for (float s : samples)
        out.push_back(static_cast<int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767)));
    return out;
}

std::vector<uint8_t> wavBytes(const PcmFormat& f, const std::vector<float>& samples) {
    const int bytesPerSample = f.bits / 8;
    const uint32_t dataSize = static_cast<uint32_t>(samples.size() * bytesPerSample);
    ByteWriter out;
    out.bytes("RIFF");
    // The RIFF size leaves out its own 8 bytes but counts the pad byte: 3 data bytes give 36 + 3 +
    // 1 = 40.
    out.le32(36 + dataSize + (dataSize & 1));
    out.bytes("WAVE");
    out.bytes("fmt ");
    out.le32(16);
    out.le16(1);  // PCM
    out.le16(f.channels);
    out.le32(f.rate);
    out.le32(f.rate * f.channels * bytesPerSample);
    out.le16(f.channels * bytesPerSample);
    out.le16(f.bits);
    out.bytes("data");
    out.le32(dataSize);
    if (f.bits == 8) {
        // 8-bit samples are unsigned around 128, so -1, 0 and 1 become 1, 128 and 255.
        for (float s : samples) out.u8(static_cast<int>(std::lround(std::clamp(s, -1.0f, 1.0f) * 127)) + 128);
    } else {
        for (int16_t v : toPcm16(samples)) out.le16(v);
    }
    if (dataSize & 1) out.u8(0);  // chunks are padded to even length
    return out.take();
}

}  // namespace datagen
