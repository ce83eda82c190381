/*
 * Sampling is worked out once per size change and reused by later draws. setSizes fits the frame
 * into the window and has buildMaps fill two tables per axis: one leads from a window pixel to its
 * frame pixel, the other from a frame pixel to the first window pixel showing it. draw uses the
 * second kind to turn a changed frame rectangle into window bounds, and the first to fetch each
 * pixel, converting colours on the way. setSizes therefore has to run before draw and
 * clearBorders, and when it returns true the caller owes a full draw and fresh borders.
 */
#include "platform/frame_scaler.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace platform {

namespace {

// Window position p (0-based inside a span of `out` pixels) samples frame pixel floor((p + 1/2) * in / out).
void buildMaps(int in, int out, std::vector<int>& src, std::vector<int>& first) {
    // Growing 2 pixels to 5 gives src 0,0,1,1,1 and first 0,2,5; shrinking 4 to 2 gives src 1,3
    // and first 0,0,1,1,2. Frame pixel i is shown from first[i] up to, not including, first[i +
    // 1]; the extra last entry closes the range of the last pixel.
    src.assign(static_cast<std::size_t>(out), 0);
    first.assign(static_cast<std::size_t>(in) + 1, out);
    // Running downwards makes the lowest p the last one written to first[s].
    for (int p = out - 1; p >= 0; --p) {
        const int s = static_cast<int>((2LL * p + 1) * in / (2LL * out));
        src[static_cast<std::size_t>(p)] = s;
        first[static_cast<std::size_t>(s)] = p;
    }
    // A frame pixel no window pixel samples (shrinking) starts where the next one does.
    for (int i = in - 1; i >= 0; --i)
        first[static_cast<std::size_t>(i)] =
            std::min(first[static_cast<std::size_t>(i)], first[static_cast<std::size_t>(i) + 1]);
}

// Repeating the top bits in the gap below lets full intensity reach 255: 5-bit 31 gives 248 | 7,
// where a bare shift would stop at 248.
inline uint32_t expand(int v, int bits) {
    return static_cast<uint32_t>((v << (8 - bits)) | (v >> (2 * bits - 8)));
}

inline uint32_t toXrgb(const uint8_t* p, PixelLayout layout) {
    if (layout == PixelLayout::Xrgb8888) {
        uint32_t v;
        std::memcpy(&v, p, 4);
        return v & 0xFFFFFFu;
    }
    // Built low byte first, so 16-bit pixels read the same whatever the host's byte order.
    const int v = p[0] | (p[1] << 8);
    if (layout == PixelLayout::Rgb565)
        return expand(v >> 11, 5) << 16 | expand((v >> 5) & 63, 6) << 8 | expand(v & 31, 5);
    return expand((v >> 10) & 31, 5) << 16 | expand((v >> 5) & 31, 5) << 8 | expand(v & 31, 5);
}

// Every bit of a 16-bit pixel's window colour copies one bit of the pixel, so the colour is one table's
// entry for the low byte or'ed with another's for the high byte: two lookups instead of three expansions.
struct ByteTables {
    uint32_t low[256];
    uint32_t high[256];
};

ByteTables makeTables(PixelLayout layout) {
    ByteTables t{};
    for (int b = 0; b < 256; ++b) {
        // Green straddles both bytes in 565: pixel 0x07E0 gives 0x001C00 from its low byte E0 and
        // 0x00E300 from its high byte 07, which or together to 0x00FF00.
        const uint8_t low[2] = {static_cast<uint8_t>(b), 0};
        const uint8_t high[2] = {0, static_cast<uint8_t>(b)};
        t.low[b] = toXrgb(low, layout);
        t.high[b] = toXrgb(high, layout);
    }
    return t;
}

const ByteTables& tablesFor(PixelLayout layout) {
    static const ByteTables rgb565 = makeTables(PixelLayout::Rgb565);
    static const ByteTables rgb555 = makeTables(PixelLayout::Rgb555);
    return layout == PixelLayout::Rgb555 ? rgb555 : rgb565;
}

}  // namespace

// Cross multiplying compares the aspects without rounding: for 640x480 in 1920x1080, 921600 >
// 691200, so the height stays 1080, the width becomes 1440 and x is 240. A size of 0 or less
// yields the source size at the origin.
PixelRect fitInside(int srcW, int srcH, int outW, int outH) {
    if (srcW <= 0 || srcH <= 0 || outW <= 0 || outH <= 0) return PixelRect{0, 0, srcW, srcH};
    PixelRect r{0, 0, outW, outH};
    if (static_cast<long long>(outW) * srcH > static_cast<long long>(outH) * srcW) {
        r.w = static_cast<int>(static_cast<long long>(outH) * srcW / srcH);
    } else {
        r.h = static_cast<int>(static_cast<long long>(outW) * srcH / srcW);
    }
    r.x = (outW - r.w) / 2;
    r.y = (outH - r.h) / 2;
    return r;
}

bool FrameScaler::setSizes(int srcW, int srcH, int dstW, int dstH) {
    if (srcW == srcW_ && srcH == srcH_ && dstW == dstW_ && dstH == dstH_) return false;
    srcW_ = srcW;
    srcH_ = srcH;
    dstW_ = dstW;
    dstH_ = dstH;
    fit_ = fitInside(srcW, srcH, dstW, dstH);
    buildMaps(std::max(srcW, 0), std::max(fit_.w, 0), srcX_, firstX_);
    buildMaps(std::max(srcH, 0), std::max(fit_.h, 0), srcY_, firstY_);
    return true;
}

PixelRect FrameScaler::draw(const void* src, int srcPitch, PixelLayout layout, PixelRect r, void* dst,
                            int dstPitch) const {
    const int x0 = std::max(r.x, 0), y0 = std::max(r.y, 0);
    const int x1 = std::min(r.x + r.w, srcW_), y1 = std::min(r.y + r.h, srcH_);
    if (x1 <= x0 || y1 <= y0 || fit_.w <= 0 || fit_.h <= 0) return {};
    const int dx0 = firstX_[static_cast<std::size_t>(x0)], dx1 = firstX_[static_cast<std::size_t>(x1)];
    const int dy0 = firstY_[static_cast<std::size_t>(y0)], dy1 = firstY_[static_cast<std::size_t>(y1)];
    // When shrinking, a small changed rectangle may hold no sampled pixel at all; then nothing is
    // written.
    if (dx1 <= dx0 || dy1 <= dy0) return {};
    const int bpp = bytesPerPixel(layout);
    const auto* in = static_cast<const uint8_t*>(src);
    auto* out = static_cast<uint8_t*>(dst);
    const std::size_t spanBytes = static_cast<std::size_t>(dx1 - dx0) * 4;
    int lastRow = -1;
    uint8_t* lastOut = nullptr;
    for (int dy = dy0; dy < dy1; ++dy) {
        const int sy = srcY_[static_cast<std::size_t>(dy)];
        uint8_t* o = out + static_cast<std::ptrdiff_t>(dstPitch) * (fit_.y + dy) +
                     static_cast<std::ptrdiff_t>(fit_.x + dx0) * 4;
        // srcY_ never decreases, so window rows showing the same frame row are neighbours and one
        // conversion serves them all.
        if (sy == lastRow) {
            // Enlarged: the row repeats the one above.
            std::memcpy(o, lastOut, spanBytes);
            continue;
        }
        const uint8_t* row = in + static_cast<std::ptrdiff_t>(srcPitch) * sy;
        auto* px = reinterpret_cast<uint32_t*>(o);
        if (bpp == 2) {
            const ByteTables& t = tablesFor(layout);
            // At equal widths srcX_ maps each column to itself, so the lookup is skipped.
            if (fit_.w == srcW_) {
                for (int dx = dx0; dx < dx1; ++dx)
                    px[dx - dx0] = t.low[row[2 * dx]] | t.high[row[2 * dx + 1]];
            } else {
                for (int dx = dx0; dx < dx1; ++dx) {
                    const uint8_t* p = row + 2 * srcX_[static_cast<std::size_t>(dx)];
                    px[dx - dx0] = t.low[p[0]] | t.high[p[1]];
                }
            }
        } else {
            for (int dx = dx0; dx < dx1; ++dx)
                px[dx - dx0] = toXrgb(
                    row + static_cast<std::ptrdiff_t>(srcX_[static_cast<std::size_t>(dx)]) * bpp, layout);
        }
        lastRow = sy;
        lastOut = o;
    }
    return PixelRect{fit_.x + dx0, fit_.y + dy0, dx1 - dx0, dy1 - dy0};
}

void FrameScaler::clearBorders(void* dst, int dstPitch) const {
    auto* out = static_cast<uint8_t*>(dst);
    for (int y = 0; y < dstH_; ++y) {
        uint8_t* row = out + static_cast<std::ptrdiff_t>(dstPitch) * y;
        if (y < fit_.y || y >= fit_.y + fit_.h) {
            std::memset(row, 0, static_cast<std::size_t>(dstW_) * 4);
            continue;
        }
        // Only the strips left and right of the frame are cleared here, which keeps the pixels
        // draw wrote.
        std::memset(row, 0, static_cast<std::size_t>(fit_.x) * 4);
        const int right = fit_.x + fit_.w;
        std::memset(row + static_cast<std::ptrdiff_t>(right) * 4, 0,
                    static_cast<std::size_t>(dstW_ - right) * 4);
    }
}

}  // namespace platform
