/*
 * Works out the machine's return by exact counting instead of random play. Every stop combination
 * with a weight is either counted as a wheel start or paid through the game's own evaluateLine,
 * and the wheel's first prize is found by turning WheelSpin once for each possible length.
 * wheelMachineReturn joins the two as fractions, and the report lists them for each bet.
 */
#include "machines/special_event/duvizu_radod_return.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace rtp {

// The step is set long due, so the first frame already moves the wheel. With length 2000 and 16 ms
// frames the moves fall at 16, 80 and so on to 1936 ms, 31 in all, and the step at 2000 stops the
// wheel on segment 31. frameMs must be above 0, or the clock stands still and the loop does not
// end.
int wheelRestingSegment(uint32_t length, uint32_t frameMs) {
    WheelSpin spin;
    uint32_t now = 100000;
    spin.stepTime = now - 1000;
    spin.start(now, length);
    for (;;) {
        now += frameMs;
        if (spin.advance(now) == WheelSpin::Step::Stopped) return spin.segment;
    }
}

std::array<uint64_t, WheelSpin::kSegments> wheelSegmentDraws(uint32_t frameMs) {
    std::array<uint64_t, WheelSpin::kSegments> counts{};
    // The length is draw % 8000 + 2000: one length per residue, weighted by the draws giving it.
    for (uint64_t residue = 0; residue < 8000; ++residue) {
        // 32768 = 4 × 8000 + 768, so residues 0 to 767 come from five draws each and the rest from
        // four; the counts add up to 32768.
        const uint64_t draws = kDrawRange / 8000 + (residue < kDrawRange % 8000 ? 1 : 0);
        counts[static_cast<size_t>(
            wheelRestingSegment(DuvizuRadodScreen::spinLength(static_cast<int>(residue)), frameMs))] += draws;
    }
    return counts;
}

Fraction wheelFirstPrize(int coins, uint32_t frameMs) {
    const auto counts = wheelSegmentDraws(frameMs);
    unsigned __int128 sum = 0;
    for (int segment = 0; segment < WheelSpin::kSegments; ++segment) {
        sum += static_cast<unsigned __int128>(counts[static_cast<size_t>(segment)]) *
               static_cast<uint64_t>(DuvizuRadodScreen::segmentPrize(segment, coins));
    }
    return reduce(sum, kDrawRange);
}

WheelMachineReturn wheelMachineReturn(int coins, uint32_t frameMs) {
    const auto& rules = DuvizuRadodScreen::rules();
    std::vector<uint64_t> weights[three_reel::kReelCount];
    for (int reel = 0; reel < three_reel::kReelCount; ++reel) weights[reel] = stopDrawCounts(rules, reel);
    const size_t stops = rules.reelStrip.size();
    unsigned __int128 won = 0;
    unsigned __int128 hits = 0;
    unsigned __int128 wheels = 0;
    for (size_t a = 0; a < stops; ++a) {
        for (size_t b = 0; b < stops; ++b) {
            for (size_t c = 0; c < stops; ++c) {
                const unsigned __int128 w =
                    static_cast<unsigned __int128>(weights[0][a]) * weights[1][b] * weights[2][c];
                if (w == 0) continue;
                // Wheel spins leave before the line is evaluated, as in the game, so won and hits
                // cover only the other spins.
                if (DuvizuRadodScreen::startsWheel(static_cast<int>(c))) {
                    wheels += w;
                    continue;
                }
                const three_reel::Symbols line{rules.reelStrip[a], rules.reelStrip[b], rules.reelStrip[c]};
                const int pay = DuvizuRadodScreen::evaluateLine(line, coins);
                if (pay <= 0) continue;
                won += w * static_cast<unsigned>(pay);
                hits += w;
            }
        }
    }
    WheelMachineReturn r;
    r.reels.coins = coins;
    r.reels.wonPerBet = reduce(won, kLineDraws * static_cast<unsigned>(coins));
    r.reels.percent = 100.0 * toDouble(r.reels.wonPerBet);
    r.reels.hitFrequency = static_cast<double>(hits) / static_cast<double>(kLineDraws);
    r.wheelChance = reduce(wheels, kLineDraws);
    r.firstPrize = wheelFirstPrize(coins, frameMs);
    // The first prize is in credits for the whole bet, so it is divided by coins to match
    // wonPerBet; coins must be at least 1.
    r.withWheel =
        add(r.reels.wonPerBet,
            multiply(r.wheelChance, multiply(r.firstPrize, Fraction{1, static_cast<unsigned>(coins)})));
    return r;
}

ReturnReport wheelMachineReport(uint64_t /*rounds*/) {
    ReturnReport report;
    for (int coins = 1; coins <= DuvizuRadodScreen::rules().maxCoins; ++coins) {
        const WheelMachineReturn r = wheelMachineReturn(coins);
        const std::string bet = coinsBet(coins);
        report.push_back(reelsFigure(r.reels, bet + ", reels"));
        char text[160];
        std::snprintf(text, sizeof text,
                      ", with the wheel (once in %.0f spins: %s; first prize %.4f credits on %u ms frames, "
                      "collected)",
                      1.0 / toDouble(r.wheelChance), toString(r.wheelChance).c_str(), toDouble(r.firstPrize),
                      static_cast<unsigned>(kWheelFrameMs));
        ReturnFigure with;
        with.bet = bet + text;
        with.exact = toString(r.withWheel);
        with.percent = 100.0 * toDouble(r.withWheel);
        // A combination counts as a line hit or a wheel start, never both, so the two shares can
        // simply be added.
        with.hitFrequency = r.reels.hitFrequency + toDouble(r.wheelChance);
        report.push_back(with);
    }
    return report;
}

}  // namespace rtp
