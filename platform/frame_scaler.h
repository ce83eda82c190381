#pragma once
// Puts the game's frame into a 32-bit window picture of any size in software: scaled to the largest
// rectangle of the frame's aspect that fits, centred, black around it (letterboxed). A changed
// rectangle of the frame rewrites only the window pixels that show it, so presenting a few changed
// pixels costs a few converted pixels whatever the window's size; nearest-neighbour sampling keeps every
// window pixel a function of one frame pixel, so a partly rewritten picture equals a whole one.
#include <cstdint>
#include <vector>

#include "platform/pixel_layout.h"
#include "platform/shown_frame.h"

namespace platform {

// The largest rectangle of a srcW x srcH picture's aspect inside an outW x outH output, centred.
PixelRect fitInside(int srcW, int srcH, int outW, int outH);

class FrameScaler {
public:
    // The frame's size and the window picture's; true when they changed (everything must be drawn anew).
    bool setSizes(int srcW, int srcH, int dstW, int dstH);
    const PixelRect& fit() const { return fit_; }

    // Writes the window pixels (0x00RRGGBB) that show the frame's rectangle r; returns them.
    PixelRect draw(const void* src, int srcPitch, PixelLayout layout, PixelRect r, void* dst,
                   int dstPitch) const;
    // Blackens the window picture around the frame.
    void clearBorders(void* dst, int dstPitch) const;

private:
    int srcW_ = 0, srcH_ = 0, dstW_ = 0, dstH_ = 0;
    PixelRect fit_;
    std::vector<int> srcX_, srcY_;      // frame column / row of each window column / row inside the fit
    std::vector<int> firstX_, firstY_;  // first fit column / row showing frame column / row i (and the end)
};

}  // namespace platform
