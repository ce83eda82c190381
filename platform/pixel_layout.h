#pragma once
// The pixel layouts of the screen, shared by presenting frames and by decoding movies into them.

namespace platform {

enum class PixelLayout {
    Rgb565,    // 16-bit, little-endian
    Rgb555,    // 16-bit, little-endian
    Xrgb8888,  // 32-bit 0x00RRGGBB, little-endian
};

constexpr int bytesPerPixel(PixelLayout layout) {
    return layout == PixelLayout::Xrgb8888 ? 4 : 2;
}

}  // namespace platform
