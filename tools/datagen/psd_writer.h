#pragma once
// Photoshop files as the game reads them: version 1, 8-bit RGB, 3 or 4 channels, merged image only.
#include <cstdint>
#include <vector>

#include "tools/datagen/canvas.h"

namespace datagen {

enum class PsdCompression { Raw = 0, PackBits = 1 };

// One row (or any run of bytes) in PackBits: literal runs of up to 128 bytes, repeats of 2-128 bytes.
void packBits(const uint8_t* data, size_t count, std::vector<uint8_t>& out);
std::vector<uint8_t> psdBytes(const Canvas& canvas, bool withAlpha, PsdCompression compression);

}  // namespace datagen
