#pragma once
// Where a test clicks a hit box: its centre.
#include "engine/geometry.h"

inline Point centre(const Box& box) {
    return box.centre();
}
