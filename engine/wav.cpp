/*
 * Turns a WAVE file held in memory into samples the mixer can play. decodeWav first has parseWav
 * walk the chunks and note where the format and samples lie, then passes both to
 * platform::convertPcm. The parsed result points into the caller's bytes instead of copying them,
 * so those bytes must outlive it.
 */
#include "engine/wav.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "platform/mixer.h"

namespace {

uint32_t le32(const uint8_t* p) {
    // The top byte is widened to unsigned before the shift, since 0x80 or more shifted by 24 does
    // not fit a signed int.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
uint16_t le16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

constexpr uint16_t kFormatPcm = 1;

}  // namespace

int parseWav(const uint8_t* bytes, size_t size, WavInfo* info) {
    *info = WavInfo{};
    if (!bytes || size < 12 || std::memcmp(bytes, "RIFF", 4) != 0 || std::memcmp(bytes + 8, "WAVE", 4) != 0)
        return kWavNotRiffWave;
    // A chunk that starts before the end the RIFF size claims is read, even when its header reaches past
    // that end; a chunk header must lie wholly inside the bytes present.
    const uint64_t riffEnd = 8 + static_cast<uint64_t>(le32(bytes + 4));
    bool haveFormat = false, haveData = false;
    uint64_t at = 12;
    while (at < riffEnd && at + 8 <= size && !(haveFormat && haveData)) {
        const uint8_t* chunk = bytes + at;
        const uint64_t declared = le32(chunk + 4);
        const uint64_t body = at + 8;
        // The loop condition keeps body within size, so the subtraction cannot wrap. A chunk
        // declaring 1000 bytes with 100 left gets length 100.
        const uint32_t length = static_cast<uint32_t>(std::min<uint64_t>(declared, size - body));
        if (!haveFormat && std::memcmp(chunk, "fmt ", 4) == 0) {
            // 14 bytes hold the fields every format has; integer PCM also needs its bits per sample.
            if (length < 14) return kWavNotRiffWave;
            WavFormat& f = info->format;
            f.formatTag = le16(chunk + 8);
            f.channels = le16(chunk + 10);
            f.samplesPerSec = le32(chunk + 12);
            f.avgBytesPerSec = le32(chunk + 16);
            f.blockAlign = le16(chunk + 20);
            // Other formats with 14 or 15 bytes keep bitsPerSample at 0.
            if (length >= 16)
                f.bitsPerSample = le16(chunk + 22);
            else if (f.formatTag == kFormatPcm)
                return kWavNotRiffWave;
            info->formatData = chunk + 8;
            info->formatLength = length;
            haveFormat = true;
        } else if (!haveData && std::memcmp(chunk, "data", 4) == 0) {
            info->pcmData = chunk + 8;
            info->pcmLength = length;
            haveData = true;
        }
        // Chunks are padded to even length: one at 12 declaring 5 bytes has its body at 20 and the
        // next header at 26. The 64-bit sum cannot wrap back for a huge declared length.
        at = body + declared + (declared & 1);
    }
    return haveFormat && haveData ? 0 : kWavIncomplete;
}

int decodeWav(const uint8_t* bytes, size_t size, std::shared_ptr<platform::PcmBuffer>* pcm,
              uint32_t* pcmLength) {
    // Cleared first, so a failed parse leaves no earlier sound behind.
    pcm->reset();
    *pcmLength = 0;
    WavInfo wav;
    int parsed = parseWav(bytes, size, &wav);
    if (parsed != 0) return parsed;
    platform::PcmSourceFormat source;
    source.formatTag = wav.format.formatTag;
    source.channels = wav.format.channels;
    // The cap keeps the unsigned rate within int.
    source.sampleRate = static_cast<int>(std::min<uint32_t>(wav.format.samplesPerSec, 1u << 30));
    source.bitsPerSample = wav.format.bitsPerSample;
    source.blockAlign = wav.format.blockAlign;
    try {
        *pcm = platform::convertPcm(wav.pcmData, wav.pcmLength, source);
    } catch (const std::bad_alloc&) {
        return kWavNoMemory;
    }
    if (!*pcm) return kWavIncomplete;
    *pcmLength = wav.pcmLength;
    return 0;
}
