#pragma once
// Decoding of the Photoshop files the game's pictures are stored in: version 1, 8-bit RGB,
// up to four channels (the fourth is alpha), raw or PackBits. Layers are not read.
#include <cstddef>
#include <cstdint>

#include "engine/pixel_memory.h"

namespace psd {

// Result codes, as Surface::loadPsd returns them.
enum : int {
    kOk = 0,
    kMissing = 12,
    kNoMemory = 13,
    kNotRgb = 27,
    kRefused = 33,
};

// Pictures wider or taller than this are refused before anything is allocated.
constexpr uint32_t kMaxSide = 30000;

struct Image {
    int width = 0;
    int height = 0;
    int channels = 0;  // planes present in the file, 1-4
    // `channels` planes of width x height bytes: red, green, blue, alpha. Growing leaves the new bytes
    // as they are (the decoder writes every one); a thread's buffer goes back to the pictures' memory
    // when the thread ends.
    PixelBytes planes;

    // Channel value of pixel i; a plane the file lacks reads 0 for a colour and 255 for alpha.
    uint8_t at(int plane, size_t i) const {
        if (plane < channels) return planes[static_cast<size_t>(plane) * width * height + i];
        return plane == 3 ? 255 : 0;
    }
};

// Checks and decodes a whole file held in memory. Every read stays inside [data, data + size).
// On success out holds the picture (the memory of its planes is reused); on failure it is unspecified.
int decode(const uint8_t* data, size_t size, Image& out);

}  // namespace psd
