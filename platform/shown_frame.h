#pragma once
// The frame a window shows now. An idle screen redraws the same picture every frame, and a software
// renderer spends most of a frame's time scaling and showing it again for nothing: an equal frame is
// not shown again until the window system may have lost the picture.
#include <cstddef>
#include <vector>

namespace platform {

class ShownFrame {
public:
    // True when these bytes are what the window shows.
    bool showing(const void* pixels, std::size_t bytes) const;
    void remember(const void* pixels, std::size_t bytes);
    // The window was uncovered, restored, resized or its renderer made anew.
    void forget() { valid_ = false; }

private:
    std::vector<unsigned char> bytes_;
    bool valid_ = false;
};

}  // namespace platform
