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
    PixelRect run;
    int lastChanged = -1;
    for (int y = 0; y < height; ++y) {
        const unsigned char* now = in + static_cast<std::ptrdiff_t>(pitch) * y;
        unsigned char* kept = bytes_.data() + rowBytes * y;
        if (std::memcmp(now, kept, rowBytes) == 0) continue;
        std::size_t first = 0;
        while (now[first] == kept[first]) ++first;
        std::size_t last = rowBytes - 1;
        while (now[last] == kept[last]) --last;
        std::memcpy(kept + first, now + first, last - first + 1);
        const int x0 = static_cast<int>(first) / bytesPerPixel;
        const int x1 = static_cast<int>(last) / bytesPerPixel + 1;
        if (lastChanged >= 0 && y - lastChanged <= kJoinGap) {
            const int right = std::max(run.x + run.w, x1);
            run.x = std::min(run.x, x0);
            run.w = right - run.x;
            run.h = y + 1 - run.y;
        } else {
            if (lastChanged >= 0) out.push_back(run);
            run = PixelRect{x0, y, x1 - x0, 1};
        }
        lastChanged = y;
    }
    if (lastChanged >= 0) out.push_back(run);
    // Rectangles come top to bottom; join the pair with the smallest gap until few enough remain.
    while (out.size() > kMostRects) {
        std::size_t best = 0;
        int bestGap = 0;
        for (std::size_t i = 0; i + 1 < out.size(); ++i) {
            const int gap = out[i + 1].y - (out[i].y + out[i].h);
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
        a.h = b.y + b.h - a.y;
        out.erase(out.begin() + static_cast<std::ptrdiff_t>(best) + 1);
    }
    return out;
}

}  // namespace platform
