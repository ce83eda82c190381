#pragma once
// The processor test that picks the blitters' and the present's SIMD paths.
#include <cstdint>

// 1 when the 64-bit SIMD blit and present paths are used. Tests may change it.
extern uint8_t hasMmx;
uint8_t detectMmx();
