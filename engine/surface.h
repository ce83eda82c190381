#pragma once
// One picture in the display's pixel format, in system memory the processor addresses directly.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/geometry.h"
#include "engine/pixel_memory.h"

class Display;
class Surface;

class AlphaMask {
public:
    AlphaMask(Surface* owner, int width, int height);
    // Holding width x height given values (a decoded alpha plane), with no zero-fill first.
    AlphaMask(Surface* owner, int width, int height, PixelBytes values);
    virtual ~AlphaMask() = default;
    Surface* surface;
    int width;
    int height;
    PixelBytes bytes;  // row y starts at y * width; zero-filled
};

class Surface {
public:
    Surface();
    virtual ~Surface();
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    // Zero-filled pixels, unless the caller writes every pixel itself (a decoder): then they are left as
    // the allocator gives them.
    int create(Display* display, int width, int height, bool zeroed = true);
    void release();
    int lock();
    int unlock();
    int getDC();
    int releaseDC();
    bool restore();
    void setColorKey(uint32_t value);

    // Blits are called on the source with the destination first; srcRect is in edge form and is
    // written back clipped.
    int blit(Surface* dest, int x, int y, Rect* srcRect);
    int blitAlpha(Surface* dest, int x, int y, Rect* srcRect);
    int blitBlend(Surface* dest, int x, int y, Rect* srcRect, int opacity);
    int fillRect(const Rect* rect, uint32_t color);
    int fill(uint32_t color);
    int createAlphaMask();

    // Reads a Photoshop file into this surface: 0, 12 missing, 27 not RGB, 33 anything else refused.
    int loadPsd(Display* display, const std::string& path, bool withAlpha);
    // The same on bytes already in memory (tests and fuzzing).
    int loadPsdFromMemory(Display* display, const uint8_t* data, size_t size, bool withAlpha);
    // loadPsd straight from the file, whatever thread calls it, recording nothing: *recordFailure tells
    // whether a failure belongs on the load-error list, for the caller to record in its own order.
    int loadPsdFile(Display* display, const std::string& path, bool withAlpha, bool* recordFailure);
    // Takes the picture of `from` (pixels, size, alpha mask) in place of this one's; `from` is left empty.
    // The colour key stays this surface's, as after a load.
    void adopt(Surface& from);

    bool isCreated() const { return ddSurface; }
    int bytesPerPixel() const;
    uint8_t* row(int y) { return pixels + static_cast<ptrdiff_t>(y) * pitch; }

    Display* display = nullptr;
    int pitch = 0;
    uint8_t* pixels = nullptr;
    int height = 0;
    int width = 0;
    uint32_t colorKey = 0;
    const Rect* clipRect = nullptr;
    bool ddSurface = false;  // the pixels exist
    uint8_t useColorKey = 0;
    uint8_t dcHeld = 0;
    uint8_t locked = 0;
    std::unique_ptr<AlphaMask> alphaMask;
    uint8_t dc = 0;

private:
    PixelBytes storage_;
    int bytesPerPixel_ = 0;
};

// Freed pixel memory is kept for the next screen's pictures. Once `release` has run (a machine's
// pictures freed as it is left), the pictures' memory is kept resident up to about the largest machine's
// and the rest goes back to the system, as does what every thread's heap holds free, so a long session's
// memory stays level while the next machine (a revisit too) finds its pages already there.
void freeGivingPixelMemoryBack(const std::function<void()>& release);

// The alpha blit mixes a row in groups of eight (then four) from the left edge it draws, so a part of a
// row gives the whole row's pixels only when it starts on a group boundary and ends on one or at the
// row's end. Widens clip's columns that way for a picture drawn over columns [left, right) of a
// destination destWidth wide.
Rect alphaGroupAligned(Rect clip, int left, int right, int destWidth);

// What a blit returns when its rectangle was clipped to nothing or a surface has no pixels.
constexpr int kBlitNothingDrawn = 35;
