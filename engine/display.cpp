/*
 * Sets up a video mode and its colour layout, and sends the system-memory back surface to the
 * screen. init must succeed before setMode, which otherwise returns 3; setMode then builds the
 * pixel format that color packs with and the surface that gets uploaded. present and presentAgain
 * both end in presentKnown, differing in the change list they hand it. That list comes from
 * frameChangedOnly and serves one present call.
 */
#include "engine/display.h"

#include <bit>

#include "engine/clock.h"
#include "engine/surface.h"
#include "engine/window.h"
#include "platform/video.h"

Display display;

DisplaySettings& displaySettings() {
    static DisplaySettings settings;
    return settings;
}

namespace {

int lowestBit(uint32_t mask) {
    // An empty mask gives 0 because countr_zero would return 32, and shifting a 32-bit value by
    // that much is undefined.
    return mask ? std::countr_zero(mask) : 0;
}

uint64_t spreadToLanes(uint32_t mask) {
    // The multiplication copies the low 16 bits into all four 16-bit lanes: 0xF800 becomes
    // 0xF800F800F800F800.
    return static_cast<uint64_t>(mask & 0xFFFF) * 0x0001000100010001ull;
}

uint32_t channel(int value, int loss, int shift, uint32_t mask) {
    const uint32_t v = static_cast<uint32_t>(value) & 0xFF;
    // Loss is 8 minus the bits in the mask, so a channel wider than 8 bits has a negative loss and
    // shifts left. For red 255 in 565, the loss is 3 and the shift 11: 255 >> 3 = 31, and 31 << 11
    // = 0xF800.
    const uint32_t kept = loss >= 0 ? v >> loss : v << -loss;
    return (kept << shift) & mask;
}

}  // namespace

void PixelFormat::setMasks(int bits, uint32_t red, uint32_t green, uint32_t blue) {
    bitsPerPixel = bits;
    // At 8 bits or fewer the masks stay as they were; on a fresh object they are zero, so color
    // returns 0.
    if (bits <= 8) return;
    redMask = red;
    greenMask = green;
    blueMask = blue;
    redShift = lowestBit(red);
    greenShift = lowestBit(green);
    blueShift = lowestBit(blue);
    redLoss = 8 - std::popcount(red);
    greenLoss = 8 - std::popcount(green);
    blueLoss = 8 - std::popcount(blue);
    redMask4 = spreadToLanes(red);
    greenMask4 = spreadToLanes(green);
    blueMask4 = spreadToLanes(blue);
    if (red == 0x7C00 && green == 0x03E0 && blue == 0x001F) {
        formatId = 1;
    } else if (red == 0xF800 && green == 0x07E0 && blue == 0x001F) {
        formatId = 2;
    } else if (red == 0xFF0000 && green == 0x00FF00 && blue == 0x0000FF) {
        formatId = 3;
    } else {
        formatId = 0;
    }
}

uint32_t PixelFormat::color(int r, int g, int b) const {
    return channel(r, redLoss, redShift, redMask) | channel(g, greenLoss, greenShift, greenMask) |
           channel(b, blueLoss, blueShift, blueMask);
}

Display::Display() = default;
// Defined here, where Surface is complete, because the header only forward-declares it and
// unique_ptr needs the full type to delete it.
Display::~Display() = default;

int Display::init() {
    // Filled only while empty, so calling init again does not list the drivers twice.
    if (driverList.empty()) {
        for (const std::string& name : platform::videoDriverNames()) driverList.push_back({name, name});
    }
    device = platform::initVideo();
    return device ? 0 : 1;
}

int Display::setMode(Window* window, int width, int height, int bitsPerPixel) {
    // A refused mode leaves nothing behind: every attempt starts from fresh objects.
    pixelFormat = std::make_unique<PixelFormat>();
    backSurface = std::make_unique<Surface>();
    separateBack = 0;
    hwnd = window;
    if (!device || !window || !window->exists()) return 3;

    const DisplaySettings& settings = displaySettings();
    platform::PixelLayout layout;
    if (bitsPerPixel == 16 && !settings.refuse16) {
        layout = settings.prefer555 ? platform::PixelLayout::Rgb555 : platform::PixelLayout::Rgb565;
    } else if (bitsPerPixel == 32 && !settings.refuse32) {
        layout = platform::PixelLayout::Xrgb8888;
    } else {
        return 2;
    }
    if (width <= 0 || height <= 0 || !platform::setVideoMode(width, height, layout)) return 2;

    switch (layout) {
        case platform::PixelLayout::Rgb565:
            pixelFormat->setMasks(16, 0xF800, 0x07E0, 0x001F);
            break;
        case platform::PixelLayout::Rgb555:
            pixelFormat->setMasks(16, 0x7C00, 0x03E0, 0x001F);
            break;
        case platform::PixelLayout::Xrgb8888:
            pixelFormat->setMasks(32, 0xFF0000, 0x00FF00, 0x0000FF);
            break;
    }
    screenRect = Rect{0, 0, width, height};
    if (backSurface->create(this, width, height) != 0) return 4;
    backSurface->fill(0);
    // Set last, so each earlier return leaves it 0.
    separateBack = 1;
    return 0;
}

int Display::present() {
    ++framesPresented_;
    const bool known = changesKnown_;
    // Cleared before the upload so that the list describes this frame alone; a later present
    // without a new list passes null.
    changesKnown_ = false;
    return presentKnown(known ? &changes_ : nullptr);
}

int Display::presentAgain() {
    // An empty list says nothing changed, whereas a null pointer says the changes are unknown. The
    // frame count and any pending list stay untouched.
    const std::vector<Rect> none;
    return presentKnown(&none);
}

void Display::frameChangedOnly(std::vector<Rect> rects) {
    changes_ = std::move(rects);
    changesKnown_ = true;
}

int Display::presentKnown(const std::vector<Rect>* changed) {
    restoreSurfaces();
    if (!backSurface || !backSurface->isCreated()) return 50;
    std::vector<platform::PixelRect> rects;
    if (changed) {
        rects.reserve(changed->size());
        // Edges become corner and size: (10, 20, 110, 70) is sent as 10, 20, 100, 50.
        for (const Rect& r : *changed) rects.push_back({r.left, r.top, r.right - r.left, r.bottom - r.top});
    }
    const std::vector<platform::PixelRect>* known = changed ? &rects : nullptr;
    // The back surface is uploaded as it is: the upload is the frame's only copy. Without vertical sync
    // the frame then waits out the refresh interval, unless a test or the runner drives the clock.
    const bool pace = systemClockInUse();
    if (platform::presentFrame(backSurface->pixels, backSurface->pitch, pace, known)) return 0;
    // The screen lost its contents: rebuild (the whole frame is then sent) and try once more this frame.
    if (platform::restoreVideo() &&
        platform::presentFrame(backSurface->pixels, backSurface->pitch, pace, known))
        return 0;
    return 26;
}

void Display::restoreSurfaces() {
    if (!surfacesLost) return;
    platform::restoreVideo();
    surfacesLost = 0;
}

uint32_t Display::color(int r, int g, int b) const {
    return pixelFormat ? pixelFormat->color(r, g, b) : 0;
}
