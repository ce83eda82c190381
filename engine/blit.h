#pragma once
// Shared pieces of the blitters: pixel access, clipping to the surfaces, and the channel layout.
#include <cstdint>
#include <cstring>

#include "engine/display.h"
#include "engine/surface.h"

namespace blit {

inline uint16_t load16(const uint8_t* p) {
    uint16_t v;
    std::memcpy(&v, p, 2);
    return v;
}
inline void store16(uint8_t* p, uint16_t v) {
    std::memcpy(p, &v, 2);
}
inline uint32_t load32(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}
inline void store32(uint8_t* p, uint32_t v) {
    std::memcpy(p, &v, 4);
}

// Limits a source rectangle drawn at (x, y) to the pixels both surfaces really have, so no blit
// reads or writes outside a surface whatever its clip rectangle says. False when nothing is left.
bool limitToSurfaces(const Surface& src, const Surface& dst, int& x, int& y, Rect& r);

// The pixel format the surface was made in (the display's), or null.
const PixelFormat* formatOf(const Surface& s);

// Bits of a pixel a colour key compares: all 16 of a 16-bit pixel, the colour bytes of a 32-bit one.
uint32_t colourBits(const Surface& s);

// Copies w pixels except those whose colour bits equal key (the colour-keyed opaque blit).
void keyedCopyRow16(uint8_t* d, const uint8_t* s, int w, uint32_t key, uint32_t bits);
void keyedCopyRow32(uint8_t* d, const uint8_t* s, int w, uint32_t key, uint32_t bits);

// One channel mixed at weight t: d + floor((s - d) * t / 256), as one exact unsigned expression.
inline int blend(int d, int s, int t) {
    return (d * (256 - t) + s * t) >> 8;
}
// The four-pixel form's lane: d + floor(t * s / 256) - floor(t * d / 256).
inline int lane(int d, int s, int t) {
    return d + ((t * s) >> 8) - ((t * d) >> 8);
}

}  // namespace blit
