#pragma once
// Exact return to player of a three-reel machine: every combination of stops, each weighted by how
// often the game's own draw (a 15-bit value modulo the table size) lands on it, nudged as the machine
// nudges it, run through the machine's own evaluator; a combination whose paytable draws an award is
// averaged over every value of the draw.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "machines/return_to_player.h"
#include "machines/traditional/three_reel_rules.h"

namespace rtp {

// How many of the 32768 draws pick each stop: entry e of an n-entry table is hit by every value
// v with v % n == e, which is 32768 / n values, one more for the first 32768 % n entries.
inline std::vector<uint64_t> stopDrawCounts(const three_reel::MachineRules& rules, int reel) {
    const auto table = rules.stopWeights[static_cast<size_t>(reel)];
    const uint64_t n = table.size();
    std::vector<uint64_t> counts(rules.reelStrip.size(), 0);
    for (uint64_t entry = 0; entry < n; ++entry) {
        counts[static_cast<size_t>(table[entry])] += kDrawRange / n + (entry < kDrawRange % n ? 1 : 0);
    }
    return counts;
}

struct CoinReturn {
    int coins = 0;
    Fraction wonPerBet;  // coins won per coin bet, over all draws
    double percent = 0.0;
    double hitFrequency = 0.0;  // share of spins that win anything
};

// All draws of the three reels together.
inline constexpr unsigned __int128 kLineDraws =
    static_cast<unsigned __int128>(kDrawRange) * kDrawRange * kDrawRange;

// Calls fn(stops, weight) for every combination of stops the reels can rest on, weight being how many
// of the kLineDraws draws give it.
template <typename Fn>
void forEachRest(const three_reel::MachineRules& rules, Fn fn) {
    std::vector<uint64_t> weights[three_reel::kReelCount];
    for (int reel = 0; reel < three_reel::kReelCount; ++reel) weights[reel] = stopDrawCounts(rules, reel);
    const size_t stops = rules.reelStrip.size();
    // The stop evaluated for each drawn stop: a nudge machine moves a reel off a listed stop first.
    std::vector<int> resting(stops);
    for (size_t stop = 0; stop < stops; ++stop) {
        resting[stop] = three_reel::stopAfterNudge(rules, static_cast<int>(stop));
    }
    for (size_t a = 0; a < stops; ++a) {
        if (weights[0][a] == 0) continue;
        for (size_t b = 0; b < stops; ++b) {
            if (weights[1][b] == 0) continue;
            for (size_t c = 0; c < stops; ++c) {
                if (weights[2][c] == 0) continue;
                const three_reel::Stops rest{resting[a], resting[b], resting[c]};
                fn(rest, static_cast<unsigned __int128>(weights[0][a]) * weights[1][b] * weights[2][c]);
            }
        }
    }
}

// The same with the payline symbols of each combination.
template <typename Fn>
void forEachLine(const three_reel::MachineRules& rules, Fn fn) {
    forEachRest(rules, [&](const three_reel::Stops& rest, unsigned __int128 w) {
        fn(three_reel::Spin{rules.reelStrip, rest}.symbols(), w);
    });
}

// Sums of fractions whose denominators are powers of two or other small numbers.
inline Fraction add(const Fraction& x, const Fraction& y) {
    const unsigned __int128 g = gcd128(x.denominator, y.denominator);
    const unsigned __int128 xFactor = y.denominator / g;
    return reduce(x.numerator * xFactor + y.numerator * (x.denominator / g), x.denominator * xFactor);
}
inline Fraction multiply(const Fraction& x, const Fraction& y) {
    const Fraction a = reduce(x.numerator, y.denominator);
    const Fraction b = reduce(y.numerator, x.denominator);
    return reduce(a.numerator * b.numerator, a.denominator * b.denominator);
}

// The pay of one combination summed over every value its paytable may draw, and how many of those
// values win: a paytable that asks no value pays the same for all kDrawRange of them.
struct DrawnPay {
    unsigned __int128 won = 0;
    uint64_t hits = 0;
};

inline DrawnPay payOverDraws(const three_reel::MachineRules& rules, three_reel::Spin spin) {
    int value = 0;
    bool asked = false;
    const std::function<int()> draw = [&] {
        asked = true;
        return value;
    };
    spin.draw = &draw;
    DrawnPay result;
    const int pay = rules.evaluate(spin);
    if (!asked) {
        result.won = static_cast<unsigned __int128>(pay > 0 ? pay : 0) * kDrawRange;
        result.hits = pay > 0 ? kDrawRange : 0;
        return result;
    }
    for (value = 0; value < static_cast<int>(kDrawRange); ++value) {
        const int drawn = rules.evaluate(spin);
        if (drawn <= 0) continue;
        result.won += static_cast<unsigned>(drawn);
        ++result.hits;
    }
    return result;
}

inline CoinReturn returnToPlayer(const three_reel::MachineRules& rules, int coins) {
    // Sums are kept per draw value of an award (kDrawRange to a combination), so a paytable that draws
    // is averaged exactly.
    unsigned __int128 won = 0;
    unsigned __int128 hits = 0;
    forEachRest(rules, [&](const three_reel::Stops& rest, unsigned __int128 w) {
        const DrawnPay pay = payOverDraws(rules, three_reel::Spin{rules.reelStrip, rest, coins});
        won += w * pay.won;
        hits += w * pay.hits;
    });
    const unsigned __int128 draws = kLineDraws * kDrawRange;
    CoinReturn result;
    result.coins = coins;
    result.wonPerBet = reduce(won, draws * static_cast<unsigned>(coins));
    result.percent = 100.0 * toDouble(result.wonPerBet);
    result.hitFrequency = toDouble(reduce(hits, draws));
    return result;
}

// The share of spins whose line passes a test (a bonus trigger).
template <typename Test>
Fraction lineFrequency(const three_reel::MachineRules& rules, Test test) {
    unsigned __int128 hits = 0;
    forEachLine(rules, [&](const three_reel::Symbols& symbols, unsigned __int128 w) {
        if (test(symbols)) hits += w;
    });
    return reduce(hits, kLineDraws);
}

// A coin count as a report names the bet: "1 coin", "2 coins".
inline std::string coinsBet(int coins) {
    return std::to_string(coins) + (coins == 1 ? " coin" : " coins");
}

// The exact line of a coin count's reels, under the bet's name.
inline ReturnFigure reelsFigure(const CoinReturn& reels, const std::string& bet) {
    ReturnFigure figure;
    figure.bet = bet;
    figure.exact = toString(reels.wonPerBet);
    figure.percent = reels.percent;
    figure.hitFrequency = reels.hitFrequency;
    return figure;
}

// The report sv-rtp prints for a three-reel machine: one exact line per coin count.
inline ReturnReport threeReelReport(const three_reel::MachineRules& rules) {
    ReturnReport report;
    for (int coins = 1; coins <= rules.maxCoins; ++coins) {
        report.push_back(reelsFigure(returnToPlayer(rules, coins), coinsBet(coins)));
    }
    return report;
}

}  // namespace rtp
