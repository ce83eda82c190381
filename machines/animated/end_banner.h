#pragma once
// The banner a feature ends with: its picture, and the feature's total centred in the picture's box in
// the machine's own digit font (nothing drawn when the total does not fit).
#include <cstdint>

#include "engine/geometry.h"

class BitmapFont;
class Surface;

namespace end_banner {

inline constexpr Point kPlace{116, 159};
inline constexpr Rect kTotalBox{149, 202, 360, 255};  // edges

void draw(Surface* picture, BitmapFont* font, int64_t total);

}  // namespace end_banner
