// The PSD reader on arbitrary bytes: it must refuse or decode, never read or write out of bounds.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/display.h"
#include "engine/surface.h"

namespace {

Display* formatDisplay(int bits) {
    auto* d = new Display;
    d->pixelFormat = std::make_unique<PixelFormat>();
    if (bits == 16) {
        d->pixelFormat->setMasks(16, 0xF800, 0x07E0, 0x001F);
    } else {
        d->pixelFormat->setMasks(32, 0xFF0000, 0x00FF00, 0x0000FF);
    }
    return d;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Display* screen16 = formatDisplay(16);
    static Display* screen32 = formatDisplay(32);
    Surface picture;
    const bool withAlpha = size > 0 && (data[size - 1] & 1);
    if (picture.loadPsdFromMemory(size % 2 ? screen16 : screen32, data, size, withAlpha) == 0) {
        // A decoded picture must be drawable: blit it onto a small target through every path.
        Surface target;
        target.create(picture.display, 9, 7);
        Rect r{0, 0, picture.width, picture.height};
        picture.blitAlpha(&target, -1, -1, &r);
        r = Rect{0, 0, picture.width, picture.height};
        picture.blitBlend(&target, 2, 3, &r, 100);
    }
    return 0;
}
