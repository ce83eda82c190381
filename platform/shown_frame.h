#pragma once
// The frame a window shows now. An idle screen redraws the same picture every frame, and most screens
// change only a few small places (a flame, a counter, the cursor): presenting sends only the bands that
// differ from what the window shows, and nothing at all for an equal frame, until the window system may
// have lost the picture.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

struct PixelRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    bool empty() const { return w <= 0 || h <= 0; }
};

class ShownFrame {
public:
    // True when these bytes are what the window shows.
    bool showing(const void* pixels, std::size_t bytes) const;
    void remember(const void* pixels, std::size_t bytes);
    // The window was uncovered, restored, resized or its renderer made anew.
    void forget() { valid_ = false; }

    // Keeps the new frame and returns the rectangles in which it differs from the one kept before: the
    // whole frame when none was kept (or its size changed), none when the frames are equal. Changed rows
    // close together make a band, cut where a run of unchanged columns parts its changes; a few
    // rectangles at most.
    std::vector<PixelRect> changes(const void* pixels, int pitch, int width, int height, int bytesPerPixel);
    // The same where the drawer knows that the frame differs from the one kept only inside `changed`: those
    // rectangles (clipped to the frame) are kept and returned, nothing compared. Without a frame kept of
    // that size, as changes().
    std::vector<PixelRect> changesWithin(const void* pixels, int pitch, int width, int height,
                                         int bytesPerPixel, const std::vector<PixelRect>& changed);

private:
    std::vector<unsigned char> bytes_;
    std::vector<std::size_t> blockFirst_, blockLast_;  // a band's first and last changed byte per block
    int width_ = 0;
    int height_ = 0;
    int bytesPerPixel_ = 0;
    bool valid_ = false;
};

}  // namespace platform
