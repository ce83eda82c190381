#include "engine/surface.h"

#include <malloc.h>
#include <algorithm>
#include <cstring>
#include <exception>
#include <new>

#include "engine/blit.h"
#include "engine/display.h"

namespace {

// What else a screen frees (sounds, decoders' buffers) also stays in the heap while it loads and plays:
// with the allocator's defaults each large block is a mapping of its own, returned to the system when
// freed, and the next one pays again for every page of it.
constexpr int kKeptTrimThreshold = 256 << 20;
[[maybe_unused]] const bool pixelMemoryKept = [] {
    mallopt(M_MMAP_THRESHOLD, 64 << 20);
    mallopt(M_TRIM_THRESHOLD, kKeptTrimThreshold);
    return true;
}();

}  // namespace

void freeGivingPixelMemoryBack(const std::function<void()>& release) {
    // A low threshold while freeing shrinks each heap (the helper threads' too) whose top is freed;
    // malloc_trim then gives back the free pages between blocks still in use, in every heap.
    mallopt(M_TRIM_THRESHOLD, 128 << 10);
    release();
    PixelArena::shared().giveBackBeyond(kPixelBytesKept);
    malloc_trim(0);
    mallopt(M_TRIM_THRESHOLD, kKeptTrimThreshold);
}

AlphaMask::AlphaMask(Surface* owner, int w, int h)
    : surface(owner), width(w), height(h), bytes(static_cast<size_t>(w) * static_cast<size_t>(h), 0) {}

AlphaMask::AlphaMask(Surface* owner, int w, int h, PixelBytes values)
    : surface(owner), width(w), height(h), bytes(std::move(values)) {}

Surface::Surface() = default;

Surface::~Surface() {
    release();
}

int Surface::create(Display* owner, int w, int h, bool zeroed) {
    release();
    if (!owner || !owner->pixelFormat || w <= 0 || h <= 0) return 6;
    const int bpp = owner->pixelFormat->bitsPerPixel / 8;
    if (bpp != 2 && bpp != 4) return 6;
    // Rows start on 8-byte boundaries, as a system-memory surface's would.
    const long long rowBytes = (static_cast<long long>(w) * bpp + 7) & ~7LL;
    if (rowBytes > 0x7FFFFFFF) return 6;
    const size_t total = static_cast<size_t>(rowBytes) * static_cast<size_t>(h);
    try {
        storage_.resize(total);
    } catch (const std::exception&) {  // no memory, or a size beyond any
        return 6;
    }
    if (zeroed) std::memset(storage_.data(), 0, total);
    display = owner;
    bytesPerPixel_ = bpp;
    width = w;
    height = h;
    pitch = static_cast<int>(rowBytes);
    pixels = storage_.data();
    clipRect = &owner->screenRect;
    ddSurface = true;
    return 0;
}

void Surface::release() {
    releaseDC();
    unlock();
    PixelBytes().swap(storage_);
    pixels = nullptr;
    pitch = 0;
    width = 0;
    height = 0;
    bytesPerPixel_ = 0;
    ddSurface = false;
    alphaMask.reset();
    display = nullptr;
    clipRect = nullptr;
    dc = 0;
    dcHeld = 0;
    locked = 0;
    useColorKey = 0;
}

void Surface::adopt(Surface& from) {
    release();
    display = from.display;
    pitch = from.pitch;
    pixels = from.pixels;
    height = from.height;
    width = from.width;
    clipRect = from.clipRect;
    ddSurface = from.ddSurface;
    storage_ = std::move(from.storage_);
    bytesPerPixel_ = from.bytesPerPixel_;
    alphaMask = std::move(from.alphaMask);
    if (alphaMask) alphaMask->surface = this;
    from.release();
}

int Surface::lock() {
    if (locked) return 0;
    if (!ddSurface) return 7;
    locked = 1;
    return 0;
}

int Surface::unlock() {
    if (!locked) return 0;
    locked = 0;
    return 0;
}

int Surface::getDC() {
    if (dcHeld) return 0;
    if (!ddSurface) return 9;
    dc = 1;
    dcHeld = 1;
    return 0;
}

int Surface::releaseDC() {
    if (!dcHeld) return 0;
    dc = 0;
    dcHeld = 0;
    return 0;
}

bool Surface::restore() {
    if (!ddSurface) return false;
    // System memory keeps its pixels; only the screen behind the display needs rebuilding.
    if (display) display->surfacesLost = 1;
    return true;
}

void Surface::setColorKey(uint32_t value) {
    colorKey = value;
}

int Surface::bytesPerPixel() const {
    return bytesPerPixel_;
}

int Surface::blit(Surface* dest, int x, int y, Rect* srcRect) {
    if (!dest || !srcRect || !ddSurface || !dest->ddSurface || dest->bytesPerPixel_ != bytesPerPixel_)
        return kBlitNothingDrawn;
    Rect& r = *srcRect;
    const Rect c = clipRect ? *clipRect : Rect{0, 0, dest->width, dest->height};
    // The opaque blit's own clipping order: right edge first, from the unclipped x.
    if (x + (r.right - r.left) > c.right) r.right = c.right + r.left - x;
    if (x < c.left) {
        r.left = c.left + r.left - x;
        x = c.left;
    }
    if (y < c.top) {
        r.top = r.top + (c.top - y);
        y = c.top;
    }
    if (r.bottom + y - r.top > c.bottom) r.bottom = c.bottom + r.top - y;

    Rect area = r;
    if (!blit::limitToSurfaces(*this, *dest, x, y, area)) return kBlitNothingDrawn;
    const int w = area.right - area.left;
    const int h = area.bottom - area.top;
    const size_t rowBytes = static_cast<size_t>(w) * bytesPerPixel_;
    // Whole rows of two gapless surfaces (a background onto the back surface) are one block.
    if (!useColorKey && w == width && w == dest->width && pitch == dest->pitch &&
        rowBytes == static_cast<size_t>(pitch)) {
        std::memmove(dest->row(y), row(area.top), rowBytes * static_cast<size_t>(h));
        return 0;
    }
    // A surface blitted onto itself moves rows in the order that never overwrites unread ones.
    const bool upward = dest == this && y > area.top;
    for (int i = 0; i < h; ++i) {
        const int row = upward ? h - 1 - i : i;
        const uint8_t* s = this->row(area.top + row) + static_cast<ptrdiff_t>(area.left) * bytesPerPixel_;
        uint8_t* d = dest->row(y + row) + static_cast<ptrdiff_t>(x) * bytesPerPixel_;
        if (!useColorKey) {
            std::memmove(d, s, rowBytes);
        } else if (bytesPerPixel_ == 2) {
            blit::keyedCopyRow16(d, s, w, colorKey, blit::colourBits(*this));
        } else {
            blit::keyedCopyRow32(d, s, w, colorKey, blit::colourBits(*this));
        }
    }
    return 0;
}

int Surface::fillRect(const Rect* rect, uint32_t color) {
    if (!ddSurface) return 25;
    Rect r = rect ? *rect : Rect{0, 0, width, height};
    r.left = std::max(r.left, 0);
    r.top = std::max(r.top, 0);
    r.right = std::min(r.right, width);
    r.bottom = std::min(r.bottom, height);
    if (r.right <= r.left || r.bottom <= r.top) return 0;
    const int w = r.right - r.left;
    for (int yy = r.top; yy < r.bottom; ++yy) {
        uint8_t* d = row(yy) + static_cast<ptrdiff_t>(r.left) * bytesPerPixel_;
        if (bytesPerPixel_ == 2) {
            const auto v = static_cast<uint16_t>(color);
            for (int i = 0; i < w; ++i) blit::store16(d + 2 * i, v);
        } else {
            for (int i = 0; i < w; ++i) blit::store32(d + 4 * i, color);
        }
    }
    return 0;
}

int Surface::fill(uint32_t color) {
    return fillRect(nullptr, color);
}

int Surface::createAlphaMask() {
    alphaMask = std::make_unique<AlphaMask>(this, width, height);
    return 0;
}

namespace blit {

bool limitToSurfaces(const Surface& src, const Surface& dst, int& x, int& y, Rect& r) {
    long long left = r.left, top = r.top, right = r.right, bottom = r.bottom, dx = x, dy = y;
    if (left < 0) {
        dx -= left;
        left = 0;
    }
    if (top < 0) {
        dy -= top;
        top = 0;
    }
    right = std::min<long long>(right, src.width);
    bottom = std::min<long long>(bottom, src.height);
    if (dx < 0) {
        left -= dx;
        dx = 0;
    }
    if (dy < 0) {
        top -= dy;
        dy = 0;
    }
    right = std::min<long long>(right, left + dst.width - dx);
    bottom = std::min<long long>(bottom, top + dst.height - dy);
    if (right <= left || bottom <= top) return false;
    r = Rect{static_cast<int>(left), static_cast<int>(top), static_cast<int>(right),
             static_cast<int>(bottom)};
    x = static_cast<int>(dx);
    y = static_cast<int>(dy);
    return true;
}

const PixelFormat* formatOf(const Surface& s) {
    return s.display ? s.display->pixelFormat.get() : nullptr;
}

uint32_t colourBits(const Surface& s) {
    // A 16-bit pixel is compared whole (555's unused top bit included); a 32-bit one by its colour bytes.
    return s.bytesPerPixel() == 2 ? 0xFFFFu : 0xFFFFFFu;
}

}  // namespace blit

Rect alphaGroupAligned(Rect clip, int left, int right, int destWidth) {
    left = std::max(left, 0);
    right = std::min(right, destWidth);
    if (clip.left > left) clip.left = left + (clip.left - left) / 8 * 8;
    const int lastGroup = left + (right - left) / 8 * 8;
    if (clip.right > left) {
        const int end = left + (clip.right - left + 7) / 8 * 8;
        clip.right = end > lastGroup ? std::max(clip.right, right) : end;
    }
    return clip;
}
