#pragma once
// Processor feature test for the SIMD blit and present paths.

namespace platform {
// True when the processor has the 64-bit SIMD integer extension (always on x86-64).
bool cpuHas64BitSimd();
}  // namespace platform
