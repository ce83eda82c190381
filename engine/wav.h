#pragma once
// RIFF WAVE reading: finds the format and sample chunks inside a file held in memory.
#include <cstddef>
#include <cstdint>
#include <memory>

namespace platform {
struct PcmBuffer;
}

struct WavFormat {
    uint16_t formatTag = 0;
    uint16_t channels = 0;
    uint32_t samplesPerSec = 0;
    uint32_t avgBytesPerSec = 0;
    uint16_t blockAlign = 0;
    uint16_t bitsPerSample = 0;
};

struct WavInfo {
    WavFormat format;
    const uint8_t* formatData = nullptr;  // the format chunk's body inside the file
    uint32_t formatLength = 0;
    const uint8_t* pcmData = nullptr;  // the data chunk's body inside the file
    uint32_t pcmLength = 0;
};

constexpr int kWavNotRiffWave = 18;  // not RIFF WAVE, or a format chunk too short to use
constexpr int kWavIncomplete = 19;   // a format or data chunk is missing

// 0, kWavNotRiffWave or kWavIncomplete. Every length is bounded by the bytes really present, so the
// pointers in info never reach past bytes + size.
int parseWav(const uint8_t* bytes, size_t size, WavInfo* info);

constexpr int kWavNoMemory = 23;  // the converted samples could not be stored

// Parses the file and converts its samples once to the mixer's format: 0, kWavNotRiffWave, kWavIncomplete
// (also for a sample format the mixer cannot take) or kWavNoMemory. pcmLength receives the byte length of
// the file's own sample data.
int decodeWav(const uint8_t* bytes, size_t size, std::shared_ptr<platform::PcmBuffer>* pcm,
              uint32_t* pcmLength);
