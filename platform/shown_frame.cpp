#include "platform/shown_frame.h"

#include <algorithm>
#include <cstring>

namespace platform {

namespace {

// Unchanged rows between two changed ones up to this many still join one rectangle: a rectangle costs a
// call into the window system, a few rows of equal pixels cost almost nothing.
constexpr int kJoinGap = 8;
// More rectangles than this are joined pairwise, nearest first.
constexpr std::size_t kMostRects = 16;
// Columns compared together in a changed row: wide enough that a sprite is one or two blocks, narrow
// enough that changes a block apart stay apart.
constexpr int kBlockPixels = 64;

}  // namespace

bool ShownFrame::showing(const void* pixels, std::size_t bytes) const {
    return valid_ && bytes > 0 && bytes_.size() == bytes && std::memcmp(bytes_.data(), pixels, bytes) == 0;
}

void ShownFrame::remember(const void* pixels, std::size_t bytes) {
    const auto* in = static_cast<const unsigned char*>(pixels);
    bytes_.assign(in, in + bytes);
    width_ = height_ = bytesPerPixel_ = 0;
    valid_ = bytes > 0;
}

std::vector<PixelRect> ShownFrame::changes(const void* pixels, int pitch, int width, int height,
                                           int bytesPerPixel) {
    std::vector<PixelRect> out;
    if (!pixels || width <= 0 || height <= 0 || bytesPerPixel <= 0) return out;
    const auto* in = static_cast<const unsigned char*>(pixels);
    const std::size_t rowBytes = static_cast<std::size_t>(width) * bytesPerPixel;
    if (!valid_ || width != width_ || height != height_ || bytesPerPixel != bytesPerPixel_ ||
        bytes_.size() != rowBytes * height) {
        bytes_.resize(rowBytes * height);
        for (int y = 0; y < height; ++y)
            std::memcpy(bytes_.data() + rowBytes * y, in + static_cast<std::ptrdiff_t>(pitch) * y, rowBytes);
        width_ = width;
        height_ = height;
        bytesPerPixel_ = bytesPerPixel;
        valid_ = true;
        out.push_back({0, 0, width, height});
        return out;
    }
    // Each changed row is compared in blocks of columns, so that changes side by side in the same rows (a
    // flame at each edge) make a rectangle each rather than one band across the frame between them.
    int blockPixels = kBlockPixels;
    while (static_cast<std::size_t>(width) > static_cast<std::size_t>(blockPixels) * 64) blockPixels *= 2;
    const std::size_t blockBytes = static_cast<std::size_t>(blockPixels) * bytesPerPixel;
    const int blocks = static_cast<int>((rowBytes + blockBytes - 1) / blockBytes);
    blockFirst_.resize(static_cast<std::size_t>(blocks));
    blockLast_.resize(static_cast<std::size_t>(blocks));
    uint64_t bandBlocks = 0;  // blocks changed in the band of rows being gathered
    int bandTop = 0;
    int lastChanged = -1;
    const auto closeBand = [&] {
        for (int b = 0; b < blocks;) {
            if (!(bandBlocks >> b & 1)) {
                ++b;
                continue;
            }
            const int first = b;
            while (b < blocks && (bandBlocks >> b & 1)) ++b;
            const int x0 = static_cast<int>(blockFirst_[static_cast<std::size_t>(first)]) / bytesPerPixel;
            const int x1 = static_cast<int>(blockLast_[static_cast<std::size_t>(b - 1)]) / bytesPerPixel + 1;
            out.push_back({x0, bandTop, x1 - x0, lastChanged + 1 - bandTop});
        }
        bandBlocks = 0;
    };
    for (int y = 0; y < height; ++y) {
        const unsigned char* now = in + static_cast<std::ptrdiff_t>(pitch) * y;
        unsigned char* kept = bytes_.data() + rowBytes * y;
        if (std::memcmp(now, kept, rowBytes) == 0) continue;
        if (lastChanged >= 0 && y - lastChanged > kJoinGap) closeBand();
        if (bandBlocks == 0) bandTop = y;
        for (int b = 0; b < blocks; ++b) {
            const std::size_t start = static_cast<std::size_t>(b) * blockBytes;
            const std::size_t end = std::min(start + blockBytes, rowBytes);
            if (std::memcmp(now + start, kept + start, end - start) == 0) continue;
            std::size_t first = start;
            while (now[first] == kept[first]) ++first;
            std::size_t last = end - 1;
            while (now[last] == kept[last]) --last;
            std::memcpy(kept + first, now + first, last - first + 1);
            const auto i = static_cast<std::size_t>(b);
            if (bandBlocks >> b & 1) {
                blockFirst_[i] = std::min(blockFirst_[i], first);
                blockLast_[i] = std::max(blockLast_[i], last);
            } else {
                bandBlocks |= uint64_t{1} << b;
                blockFirst_[i] = first;
                blockLast_[i] = last;
            }
        }
        lastChanged = y;
    }
    if (bandBlocks != 0) closeBand();
    // Rectangles come top to bottom; join the pair with the smallest gap until few enough remain.
    while (out.size() > kMostRects) {
        std::size_t best = 0;
        int bestGap = 0;
        for (std::size_t i = 0; i + 1 < out.size(); ++i) {
            const int gap = out[i + 1].y - (out[i].y + out[i].h);  // below 0 within a band
            if (i == 0 || gap < bestGap) {
                best = i;
                bestGap = gap;
            }
        }
        PixelRect& a = out[best];
        const PixelRect& b = out[best + 1];
        const int right = std::max(a.x + a.w, b.x + b.w);
        a.x = std::min(a.x, b.x);
        a.w = right - a.x;
        // Rectangles of one band share their rows.
        a.h = std::max(a.y + a.h, b.y + b.h) - a.y;
        out.erase(out.begin() + static_cast<std::ptrdiff_t>(best) + 1);
    }
    return out;
}

std::vector<PixelRect> ShownFrame::changesWithin(const void* pixels, int pitch, int width, int height,
                                                 int bytesPerPixel, const std::vector<PixelRect>& changed) {
    const std::size_t rowBytes = static_cast<std::size_t>(width) * bytesPerPixel;
    if (!pixels || !valid_ || width != width_ || height != height_ || bytesPerPixel != bytesPerPixel_ ||
        bytes_.size() != rowBytes * height)
        return changes(pixels, pitch, width, height, bytesPerPixel);
    std::vector<PixelRect> out;
    const auto* in = static_cast<const unsigned char*>(pixels);
    for (PixelRect r : changed) {
        const int right = std::min(r.x + r.w, width);
        const int bottom = std::min(r.y + r.h, height);
        r.x = std::max(r.x, 0);
        r.y = std::max(r.y, 0);
        r.w = right - r.x;
        r.h = bottom - r.y;
        if (r.empty()) continue;
        const std::size_t offset = static_cast<std::size_t>(r.x) * bytesPerPixel;
        const std::size_t bytes = static_cast<std::size_t>(r.w) * bytesPerPixel;
        for (int y = r.y; y < bottom; ++y)
            std::memcpy(bytes_.data() + rowBytes * y + offset,
                        in + static_cast<std::ptrdiff_t>(pitch) * y + offset, bytes);
        out.push_back(r);
    }
    return out;
}

}  // namespace platform
