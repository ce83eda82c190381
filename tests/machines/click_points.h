#pragma once
// Where a test clicks a hit box: its centre. A hit box is a Box; the ones still kept in a Rect are read
// the same way (x, y, width, height).
#include "engine/geometry.h"

inline Point centre(const Box& box) {
    return box.centre();
}
inline Point centre(const Rect& box) {
    return centre(Box{box.left, box.top, box.right, box.bottom});
}
