#include "machines/special_event/bottom_of_the_ninth_return.h"

#include <array>
#include <numeric>

#include "machines/special_event/bottom_of_the_ninth_game.h"

namespace bottom_of_the_ninth {

namespace {

// Draws of each stop out of 64: rand15() % 64 picks a table entry, and 64 divides 32768 evenly.
std::array<uint64_t, kStops> stopCounts() {
    std::array<uint64_t, kStops> counts{};
    for (const int stop : kStopWeights) ++counts[static_cast<size_t>(stop)];
    return counts;
}

// 64³ × the expected pay per coin of one row whose reels in `heldMask` show the bottom row's stops and
// whose other reels are drawn.
uint64_t scaledRowPay(const std::array<int, kReels>& bottom, int heldMask, const std::array<uint64_t, kStops>& w) {
    uint64_t total = 0;
    std::array<int, kReels> stops{};
    for (stops[0] = 0; stops[0] < kStops; ++stops[0]) {
        for (stops[1] = 0; stops[1] < kStops; ++stops[1]) {
            for (stops[2] = 0; stops[2] < kStops; ++stops[2]) {
                uint64_t weight = 1;
                std::array<int, kReels> symbols{};
                bool skip = false;
                for (int reel = 0; reel < kReels; ++reel) {
                    const auto r = static_cast<size_t>(reel);
                    if (heldMask & (1 << reel)) {
                        // A held reel keeps its stop: every drawn stop but that one is skipped, and its
                        // 64 draws all count.
                        if (stops[r] != bottom[r]) skip = true;
                        weight *= 64;
                    } else {
                        weight *= w[static_cast<size_t>(stops[r])];
                    }
                    symbols[r] = stops[r] + 1;
                }
                if (skip || weight == 0) continue;
                total += weight * static_cast<uint64_t>(rowPay(symbols));
            }
        }
    }
    return total;
}

ExactReturn reduced(uint64_t numerator, uint64_t denominator) {
    const uint64_t g = std::gcd(numerator, denominator);
    return g > 1 ? ExactReturn{numerator / g, denominator / g} : ExactReturn{numerator, denominator};
}

}  // namespace

HoldReturns exactReturns() {
    const auto w = stopCounts();
    constexpr uint64_t kScale = 64ULL * 64 * 64;
    uint64_t noHold = 0;
    uint64_t best = 0;
    std::array<int, kReels> bottom{};
    for (bottom[0] = 0; bottom[0] < kStops; ++bottom[0]) {
        for (bottom[1] = 0; bottom[1] < kStops; ++bottom[1]) {
            for (bottom[2] = 0; bottom[2] < kStops; ++bottom[2]) {
                const uint64_t weight = w[static_cast<size_t>(bottom[0])] * w[static_cast<size_t>(bottom[1])] *
                                        w[static_cast<size_t>(bottom[2])];
                if (weight == 0) continue;
                uint64_t bestHere = 0;
                for (int mask = 0; mask < (1 << kReels); ++mask) {
                    const uint64_t pay = scaledRowPay(bottom, mask, w);
                    if (mask == 0) noHold += weight * pay;
                    if (pay > bestHere) bestHere = pay;
                }
                best += weight * bestHere;
            }
        }
    }
    return {reduced(noHold, kScale * kScale), reduced(best, kScale * kScale)};
}

}  // namespace bottom_of_the_ninth
