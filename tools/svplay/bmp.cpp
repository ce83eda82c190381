/*
 * Builds a 24-bit BMP in memory from a surface's 2- or 4-byte pixels and writes it out in one go.
 * The masks, shifts and losses of the given format split each pixel, so the format must be the one
 * the surface was drawn in.
 */
#include "bmp.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

#include "engine/display.h"
#include "engine/surface.h"

namespace {

// Low byte first, as BMP wants it, whatever the byte order of the host.
void put16(std::vector<uint8_t>& b, uint32_t v) {
    b.push_back(v & 0xFF);
    b.push_back((v >> 8) & 0xFF);
}
void put32(std::vector<uint8_t>& b, uint32_t v) {
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}

// The loss widens a narrow field to 8 bits by shifting: a 5-bit field with loss 3 turns 31 into
// 248, not 255.
uint8_t channel(uint32_t pixel, uint32_t mask, int shift, int loss) {
    return static_cast<uint8_t>(((pixel & mask) >> shift) << loss);
}

}  // namespace

bool writeSurfaceBmp(Surface& surface, const PixelFormat& format, const std::string& path) {
    if (!surface.isCreated() || surface.width <= 0 || surface.height <= 0) return false;
    const int bpp = surface.bytesPerPixel();
    if (bpp != 2 && bpp != 4) return false;
    const int w = surface.width;
    const int h = surface.height;
    // Rows are padded to a multiple of 4 bytes: a width of 5 needs 15 bytes and takes 16.
    const int rowBytes = (w * 3 + 3) & ~3;
    std::vector<uint8_t> out;
    out.reserve(54 + static_cast<size_t>(rowBytes) * h);
    out.push_back('B');
    out.push_back('M');
    put32(out, 54 + rowBytes * h);
    put32(out, 0);
    put32(out, 54);
    put32(out, 40);
    put32(out, w);
    put32(out, h);
    put16(out, 1);
    put16(out, 24);
    put32(out, 0);
    put32(out, rowBytes * h);
    put32(out, 2835);
    put32(out, 2835);
    put32(out, 0);
    put32(out, 0);
    // A positive height in the header means the bottom row is stored first.
    for (int y = h - 1; y >= 0; --y) {
        const uint8_t* row = surface.row(y);
        for (int x = 0; x < w; ++x) {
            uint32_t p = 0;
            if (bpp == 2) {
                uint16_t v;
                std::memcpy(&v, row + x * 2, 2);
                p = v;
            } else {
                std::memcpy(&p, row + x * 4, 4);
            }
            out.push_back(channel(p, format.blueMask, format.blueShift, format.blueLoss));
            out.push_back(channel(p, format.greenMask, format.greenShift, format.greenLoss));
            out.push_back(channel(p, format.redMask, format.redShift, format.redLoss));
        }
        for (int pad = w * 3; pad < rowBytes; ++pad) out.push_back(0);
    }
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    return static_cast<bool>(file);
}
