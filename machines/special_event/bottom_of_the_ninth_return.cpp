/*
 * Works out the machine's return by going through every outcome, with no random rounds.
 * stopCounts() turns the weight table into draws per stop, scaledRowPay() prices one row for a
 * given bottom row and set of holds, and exactReturns() weighs those results over all bottom rows.
 * Everything stays in whole numbers until reduced() makes the fraction, so the result has no
 * rounding. It calls the game's own rowPay() and kStopWeights, so a change there shows up here by
 * itself.
 */
#include "machines/special_event/bottom_of_the_ninth_return.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <string>

#include "machines/special_event/bottom_of_the_ninth_game.h"

namespace bottom_of_the_ninth {

namespace {

// Draws of each stop out of 64: rand15() % 64 picks a table entry, and 64 divides 32768 evenly.
std::array<uint64_t, kStops> stopCounts() {
    std::array<uint64_t, kStops> counts{};
    // Recovers the weights from the finished table: 13 for stop 0, 2 for stop 1, 64 in all.
    for (const int stop : kStopWeights) ++counts[static_cast<size_t>(stop)];
    return counts;
}

struct Scaled {
    uint64_t pay = 0;   // 64³ × the expected pay per coin of one row
    uint64_t hits = 0;  // 64³ × the chance that it pays anything
};

// One row whose reels in `heldMask` show the bottom row's stops and whose other reels are drawn.
Scaled scaledRowPay(const std::array<int, kReels>& bottom, int heldMask,
                    const std::array<uint64_t, kStops>& w) {
    Scaled total;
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
                        // The factor 64 keeps every mask on the same scale: the weights that count
                        // add up to 64³ = 262144, whether no reel is held or all three are.
                        weight *= 64;
                    } else {
                        weight *= w[static_cast<size_t>(stops[r])];
                    }
                    symbols[r] = stops[r] + 1;
                }
                if (skip || weight == 0) continue;
                const int pay = rowPay(symbols);
                total.pay += weight * static_cast<uint64_t>(pay);
                if (pay > 0) total.hits += weight;
            }
        }
    }
    return total;
}

ExactReturn reduced(uint64_t numerator, uint64_t denominator, uint64_t hits) {
    // A numerator of 0 gives the denominator as divisor and so 0 / 1. The lower limit of 1
    // prevents a division by zero if both were 0.
    const uint64_t g = std::max<uint64_t>(1, std::gcd(numerator, denominator));
    return {numerator / g, denominator / g, static_cast<double>(hits) / static_cast<double>(denominator)};
}

}  // namespace

HoldReturns exactReturns() {
    const auto w = stopCounts();
    constexpr uint64_t kScale = 64ULL * 64 * 64;
    uint64_t noHold = 0;
    uint64_t noHoldHits = 0;
    uint64_t best = 0;
    uint64_t bestHits = 0;
    std::array<int, kReels> bottom{};
    for (bottom[0] = 0; bottom[0] < kStops; ++bottom[0]) {
        for (bottom[1] = 0; bottom[1] < kStops; ++bottom[1]) {
            for (bottom[2] = 0; bottom[2] < kStops; ++bottom[2]) {
                const uint64_t weight = w[static_cast<size_t>(bottom[0])] *
                                        w[static_cast<size_t>(bottom[1])] * w[static_cast<size_t>(bottom[2])];
                if (weight == 0) continue;
                Scaled bestHere;
                // Each bit stands for one reel, so mask 5 holds reels 0 and 2, and mask 0 is the
                // plain redraw.
                for (int mask = 0; mask < (1 << kReels); ++mask) {
                    const Scaled row = scaledRowPay(bottom, mask, w);
                    if (mask == 0) {
                        noHold += weight * row.pay;
                        noHoldHits += weight * row.hits;
                    }
                    // Holds are compared by pay, not by hit chance. On a tie the lower mask stays,
                    // which settles whose hits are counted.
                    if (row.pay > bestHere.pay) bestHere = row;
                }
                best += weight * bestHere.pay;
                bestHits += weight * bestHere.hits;
            }
        }
    }
    // The bottom row and the redraw each bring a factor of 64³, so the denominator is 64⁶ = 2³⁶.
    // Even at 400 per coin the sums stay far below the 64-bit limit.
    return {reduced(noHold, kScale * kScale, noHoldHits), reduced(best, kScale * kScale, bestHits)};
}

// The round count has no effect, because the figures are exact.
ReturnReport returnReport(uint64_t /*rounds*/) {
    const HoldReturns r = exactReturns();
    const auto figure = [](const char* bet, const ExactReturn& e) {
        ReturnFigure f;
        f.bet = bet;
        f.exact = std::to_string(e.numerator) + " / " + std::to_string(e.denominator);
        f.percent = e.percent();
        f.hitFrequency = e.hitFrequency;
        return f;
    };
    return {figure("per coin, no reel held", r.noHold), figure("per coin, the best holds", r.bestHolds)};
}

}  // namespace bottom_of_the_ninth
