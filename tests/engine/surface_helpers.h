#pragma once
// A display that exists only as a pixel format, for surface and blit tests.
#include <memory>

#include "engine/display.h"
#include "engine/processor.h"
#include "engine/surface.h"

enum class TestFormat { Rgb565, Rgb555, Xrgb8888, Odd16 };

inline std::unique_ptr<Display> makeFormatDisplay(TestFormat format) {
    auto d = std::make_unique<Display>();
    d->pixelFormat = std::make_unique<PixelFormat>();
    switch (format) {
        case TestFormat::Rgb565:
            d->pixelFormat->setMasks(16, 0xF800, 0x07E0, 0x001F);
            break;
        case TestFormat::Rgb555:
            d->pixelFormat->setMasks(16, 0x7C00, 0x03E0, 0x001F);
            break;
        case TestFormat::Xrgb8888:
            d->pixelFormat->setMasks(32, 0xFF0000, 0x00FF00, 0x0000FF);
            break;
        // A 16-bit layout with no fast path of its own (blue high, red low).
        case TestFormat::Odd16:
            d->pixelFormat->setMasks(16, 0x001F, 0x07E0, 0xF800);
            break;
    }
    return d;
}

inline uint32_t pixelAt(Surface& s, int x, int y) {
    const uint8_t* p = s.row(y) + x * s.bytesPerPixel();
    if (s.bytesPerPixel() == 2) return static_cast<uint32_t>(p[0] | (p[1] << 8));
    return static_cast<uint32_t>(p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24));
}

inline void setPixel(Surface& s, int x, int y, uint32_t v) {
    uint8_t* p = s.row(y) + x * s.bytesPerPixel();
    for (int i = 0; i < s.bytesPerPixel(); ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

// Sets hasMmx for one scope.
struct MmxScope {
    explicit MmxScope(uint8_t on) : saved(hasMmx) { hasMmx = on; }
    ~MmxScope() { hasMmx = saved; }
    uint8_t saved;
};
