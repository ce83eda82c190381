// DAVEZUVI's return to player: every grid of the nine cells as multisets of symbols, exact per coin,
// and with the free spins.
#include "machines/animated/bullseye.h"

#include <array>
#include <cstdio>
#include <string>

namespace bullseye {

namespace {

using u128 = unsigned __int128;

std::array<u128, kCells> symbolWeights() {
    std::array<u128, kCells> w{};
    for (const int s : kCellWeights) ++w[static_cast<size_t>(s)];
    return w;
}

// Calls visit(grid, weight) once per multiset of `cells` symbols (a representative grid of that many
// leading cells, symbols ascending), weighted by the number of ways it falls times its symbols' weights.
template <class Visit>
void forEachMultiset(int cells, Visit visit) {
    const auto w = symbolWeights();
    std::array<int, kCells> counts{};
    const auto walk = [&](auto&& self, int symbol, int left) -> void {
        if (symbol == kCells - 1) {
            counts[static_cast<size_t>(symbol)] = left;
            Grid grid{};
            u128 ways = 1;  // multinomial: cells! / prod(counts!)
            u128 weight = 1;
            int placed = 0;
            for (int s = 0; s < kCells; ++s) {
                for (int k = 0; k < counts[static_cast<size_t>(s)]; ++k) {
                    grid[static_cast<size_t>(placed++)] = s;
                    ways = ways * static_cast<u128>(placed) / static_cast<u128>(k + 1);
                    weight *= w[static_cast<size_t>(s)];
                }
            }
            visit(grid, ways * weight);
            return;
        }
        for (int n = 0; n <= left; ++n) {
            counts[static_cast<size_t>(symbol)] = n;
            self(self, symbol + 1, left - n);
        }
    };
    walk(walk, 0, cells);
}

constexpr int kFreeSpinsPlayed = kFreeSpinsStarted - 1;

}  // namespace

ReturnReport returnReport(uint64_t /*rounds*/) {
    const auto w = symbolWeights();
    const LineCoins noLines{};
    LineCoins oneLine{};
    oneLine[0] = 1;
    // A line's pay per coin over its three independent cells (÷ 64³), and the whole grid's (÷ 64⁹),
    // both through the evaluator. Every line reads the same distribution, so the return per coin does
    // not depend on how the coins lie.
    u128 lineSum = 0;
    u128 lineHits = 0;
    for (int a = 0; a < kCells; ++a) {
        for (int b = 0; b < kCells; ++b) {
            for (int c = 0; c < kCells; ++c) {
                Grid grid{};
                grid[5] = a;
                grid[4] = b;
                grid[3] = c;
                const GridResult r = evaluateGrid(grid, oneLine, 0, 0, 0);
                const u128 weight =
                    w[static_cast<size_t>(a)] * w[static_cast<size_t>(b)] * w[static_cast<size_t>(c)];
                lineSum += weight * static_cast<u128>(r.win);
                if (r.win > 0) lineHits += weight;
            }
        }
    }
    u128 gridSum = 0;
    u128 bullseyeSum = 0;  // the bullseyes' pay per coin of the triggering bet, one free spin
    forEachMultiset(kCells, [&](const Grid& grid, u128 weight) {
        gridSum += weight * static_cast<u128>(evaluateGrid(grid, noLines, 1, 0, 0).win);
        bullseyeSum += weight * static_cast<u128>(evaluateGrid(grid, noLines, 0, 1, 1).win);
    });
    // Hit frequency of one coin on one line: the line pays, or else the whole grid does (÷ 64⁹).
    u128 hits = lineHits << 36;
    for (int a = 0; a < kCells; ++a) {
        for (int b = 0; b < kCells; ++b) {
            for (int c = 0; c < kCells; ++c) {
                if (linePay(a, b, c) > 0) continue;
                const u128 lineWeight =
                    w[static_cast<size_t>(a)] * w[static_cast<size_t>(b)] * w[static_cast<size_t>(c)];
                forEachMultiset(kCells - 3, [&](const Grid& rest, u128 weight) {
                    const Grid grid{rest[0], rest[1], rest[2], rest[3], rest[4], rest[5], a, b, c};
                    if (gridPay(grid) > 0) hits += lineWeight * weight;
                });
            }
        }
    }
    u128 triggers = 0;  // ÷ 64⁴
    for (int a = 0; a < kCells; ++a) {
        for (int b = 0; b < kCells; ++b) {
            for (int c = 0; c < kCells; ++c) {
                for (int d = 0; d < kCells; ++d) {
                    Grid grid{};
                    grid[1] = a;
                    grid[2] = b;
                    grid[6] = c;
                    grid[7] = d;
                    if (!evaluateGrid(grid, noLines, 1, 0, 0).startsFreeSpins) continue;
                    triggers += w[static_cast<size_t>(a)] * w[static_cast<size_t>(b)] *
                                w[static_cast<size_t>(c)] * w[static_cast<size_t>(d)];
                }
            }
        }
    }
    const u128 base = (lineSum << 36) + gridSum;  // ÷ 2⁵⁴
    const u128 freeSpin = (lineSum << 36) + bullseyeSum;
    const u128 withFree = (base << 24) + triggers * kFreeSpinsPlayed * freeSpin;  // ÷ 2⁷⁸
    const double hitFrequency = static_cast<double>(hits) / static_cast<double>(u128{1} << 54);

    ReturnFigure plain;
    plain.bet = "any bet, per coin (hits: 1 coin on one line)";
    const rtp::Fraction basePerCoin = rtp::reduce(base, u128{1} << 54);
    plain.exact = rtp::toString(basePerCoin);
    plain.percent = 100.0 * rtp::toDouble(basePerCoin);
    plain.hitFrequency = hitFrequency;
    ReturnFigure free;
    const double onceIn = static_cast<double>(u128{1} << 24) / static_cast<double>(triggers);
    free.bet =
        "any bet, with free spins (once in " + std::to_string(static_cast<int>(onceIn + 0.5)) + " spins)";
    const rtp::Fraction withFreePerCoin = rtp::reduce(withFree, u128{1} << 78);
    free.exact = rtp::toString(withFreePerCoin);
    free.percent = 100.0 * rtp::toDouble(withFreePerCoin);
    free.hitFrequency = hitFrequency;
    return {plain, free};
}

}  // namespace bullseye
