#pragma once
// Exact return to player of the five-reel machines. Every cell is drawn on its own from its reel's
// 100-entry table by a 15-bit value modulo 100, so entries 0-67 come up 328 times in 32768 and the
// others 327: each symbol's chance on a reel is a whole number over 2^15. A line's five values are
// independent, so a line's expected pay is a sum over the reels' symbol weights run through the
// machine's own line evaluator; an expanding reel shows the wild on a line with the chance that any of
// its three cells holds it (a weight over 2^45). Scatter counts over the window come from per-reel
// counts. Every chance is a whole number over a power of two, so the figures are exact fractions
// numerator / 2^k, held in a small unsigned big integer.
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "machines/animated/five_reel_rules.h"
#include "machines/return_to_player.h"

namespace rtp::five {

inline constexpr int kDrawBits = 15;  // rtp::kDrawRange is 2^15

// Unsigned integer of any size, little-endian 32-bit limbs; just what exact chances need.
class BigUint {
public:
    BigUint() = default;
    explicit BigUint(uint64_t v) {
        while (v != 0) {
            limbs_.push_back(static_cast<uint32_t>(v));
            v >>= 32;
        }
    }
    bool isZero() const { return limbs_.empty(); }
    bool isEven() const { return limbs_.empty() || (limbs_[0] & 1u) == 0; }

    BigUint& operator+=(const BigUint& o) {
        if (limbs_.size() < o.limbs_.size()) limbs_.resize(o.limbs_.size(), 0);
        uint64_t carry = 0;
        for (size_t i = 0; i < limbs_.size(); ++i) {
            const uint64_t sum = carry + limbs_[i] + (i < o.limbs_.size() ? o.limbs_[i] : 0);
            limbs_[i] = static_cast<uint32_t>(sum);
            carry = sum >> 32;
        }
        if (carry != 0) limbs_.push_back(static_cast<uint32_t>(carry));
        return *this;
    }
    friend BigUint operator*(const BigUint& a, const BigUint& b) {
        BigUint r;
        if (a.isZero() || b.isZero()) return r;
        r.limbs_.assign(a.limbs_.size() + b.limbs_.size(), 0);
        for (size_t i = 0; i < a.limbs_.size(); ++i) {
            uint64_t carry = 0;
            for (size_t j = 0; j < b.limbs_.size(); ++j) {
                const uint64_t t = static_cast<uint64_t>(a.limbs_[i]) * b.limbs_[j] + r.limbs_[i + j] + carry;
                r.limbs_[i + j] = static_cast<uint32_t>(t);
                carry = t >> 32;
            }
            size_t k = i + b.limbs_.size();
            while (carry != 0) {
                const uint64_t t = static_cast<uint64_t>(r.limbs_[k]) + carry;
                r.limbs_[k++] = static_cast<uint32_t>(t);
                carry = t >> 32;
            }
        }
        r.trim();
        return r;
    }
    friend BigUint operator*(const BigUint& a, uint64_t b) { return a * BigUint(b); }
    BigUint shiftedLeft(int bits) const {
        BigUint r = *this;
        for (int i = 0; i < bits; ++i) r += r;
        return r;
    }
    void halve() {
        uint32_t carry = 0;
        for (size_t i = limbs_.size(); i-- > 0;) {
            const uint32_t next = limbs_[i] & 1u;
            limbs_[i] = (limbs_[i] >> 1) | (carry << 31);
            carry = next;
        }
        trim();
    }
    long double toLongDouble() const {
        long double v = 0;
        for (size_t i = limbs_.size(); i-- > 0;) v = v * 4294967296.0L + limbs_[i];
        return v;
    }
    std::string toString() const {
        if (isZero()) return "0";
        std::vector<uint32_t> n = limbs_;
        std::string digits;
        while (!n.empty()) {
            uint64_t rest = 0;
            for (size_t i = n.size(); i-- > 0;) {
                const uint64_t cur = (rest << 32) | n[i];
                n[i] = static_cast<uint32_t>(cur / 10);
                rest = cur % 10;
            }
            digits.push_back(static_cast<char>('0' + rest));
            while (!n.empty() && n.back() == 0) n.pop_back();
        }
        return {digits.rbegin(), digits.rend()};
    }

private:
    void trim() {
        while (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
    }
    std::vector<uint32_t> limbs_;
};

// numerator / 2^twoPower, kept reduced.
struct Exact {
    BigUint numerator;
    int twoPower = 0;

    void reduce() {
        while (twoPower > 0 && !numerator.isZero() && numerator.isEven()) {
            numerator.halve();
            --twoPower;
        }
        if (numerator.isZero()) twoPower = 0;
    }
    double value() const { return static_cast<double>(std::ldexp(numerator.toLongDouble(), -twoPower)); }
    std::string fraction() const { return numerator.toString() + " / 2^" + std::to_string(twoPower); }
    friend Exact operator+(Exact a, Exact b) {
        const int k = std::max(a.twoPower, b.twoPower);
        Exact r{a.numerator.shiftedLeft(k - a.twoPower), k};
        r.numerator += b.numerator.shiftedLeft(k - b.twoPower);
        r.reduce();
        return r;
    }
    friend Exact operator*(const Exact& a, const Exact& b) {
        Exact r{a.numerator * b.numerator, a.twoPower + b.twoPower};
        r.reduce();
        return r;
    }
    static Exact whole(uint64_t n) { return {BigUint(n), 0}; }
};

// How many of the 32768 draws show each symbol in one cell of a reel.
inline std::array<uint64_t, five_reel::kMaxSymbols> cellWeights(const five_reel::ReelTable& table) {
    std::array<uint64_t, five_reel::kMaxSymbols> w{};
    for (size_t entry = 0; entry < table.size(); ++entry) {
        const int symbol = table[entry];
        if (symbol < 0 || symbol >= five_reel::kMaxSymbols) continue;
        w[static_cast<size_t>(symbol)] +=
            rtp::kDrawRange / table.size() + (entry < rtp::kDrawRange % table.size() ? 1 : 0);
    }
    return w;
}

// The weight of each value a line reads on a reel, over 2^twoPower.
struct ReelValues {
    std::array<uint64_t, five_reel::kMaxSymbols> weights{};
    int twoPower = kDrawBits;
};
inline ReelValues lineValues(const five_reel::MachineRules& rules, int reel) {
    const auto w = cellWeights(rules.reels[static_cast<size_t>(reel)]);
    const int wild = rules.pay.wild.wild;
    if (wild == 0 || !rules.expandingReels[static_cast<size_t>(reel)]) return {w, kDrawBits};
    // The wild anywhere in the reel's three cells stands on the line; else the line's own cell, which is
    // then no wild and the other two cells are none either.
    ReelValues v{{}, 3 * kDrawBits};
    const uint64_t none = rtp::kDrawRange - w[static_cast<size_t>(wild)];
    for (size_t s = 0; s < w.size(); ++s) v.weights[s] = static_cast<int>(s) == wild ? 0 : w[s] * none * none;
    v.weights[static_cast<size_t>(wild)] =
        rtp::kDrawRange * rtp::kDrawRange * rtp::kDrawRange - none * none * none;
    return v;
}

// A line's expected pay at one coin a line without free-spin multiplier: the per-coin return of the line
// pays, whatever the number of lines (every line reads the same distribution). Also the chance that a
// line pays anything.
struct LineFigures {
    Exact perCoin;
    Exact hitChance;
};
inline LineFigures lineFigures(const five_reel::MachineRules& rules, int multiplier = 1) {
    std::array<ReelValues, five_reel::kReelCount> reels;
    int twoPower = 0;
    for (int r = 0; r < five_reel::kReelCount; ++r) {
        reels[static_cast<size_t>(r)] = lineValues(rules, r);
        twoPower += reels[static_cast<size_t>(r)].twoPower;
    }
    std::array<std::vector<int>, five_reel::kReelCount> shown;
    for (int r = 0; r < five_reel::kReelCount; ++r) {
        for (int s = 0; s < five_reel::kMaxSymbols; ++s) {
            if (reels[static_cast<size_t>(r)].weights[static_cast<size_t>(s)] != 0)
                shown[static_cast<size_t>(r)].push_back(s);
        }
    }
    BigUint won;
    BigUint hits;
    five_reel::SymbolList line{};
    for (const int a : shown[0]) {
        line[0] = a;
        const BigUint wa(reels[0].weights[static_cast<size_t>(a)]);
        for (const int b : shown[1]) {
            line[1] = b;
            const BigUint wb = wa * reels[1].weights[static_cast<size_t>(b)];
            for (const int c : shown[2]) {
                line[2] = c;
                const BigUint wc = wb * reels[2].weights[static_cast<size_t>(c)];
                for (const int d : shown[3]) {
                    line[3] = d;
                    const BigUint wd = wc * reels[3].weights[static_cast<size_t>(d)];
                    for (const int e : shown[4]) {
                        line[4] = e;
                        const int64_t pay = rules.evaluateLine(line, 1, multiplier).win;
                        if (pay <= 0) continue;
                        const BigUint w = wd * reels[4].weights[static_cast<size_t>(e)];
                        won += w * static_cast<uint64_t>(pay);
                        hits += w;
                    }
                }
            }
        }
    }
    LineFigures f{{won, twoPower}, {hits, twoPower}};
    f.perCoin.reduce();
    f.hitChance.reduce();
    return f;
}

// The chance of each count of `symbol` over the whole window (index = count, 0-15).
inline std::vector<Exact> windowCountChances(const five_reel::MachineRules& rules, int symbol) {
    std::vector<BigUint> dist(1, BigUint(1));
    for (int r = 0; r < five_reel::kReelCount; ++r) {
        const uint64_t hit = cellWeights(rules.reels[static_cast<size_t>(r)])[static_cast<size_t>(symbol)];
        const uint64_t miss = rtp::kDrawRange - hit;
        // Three cells: k of them hold the symbol in C(3, k) ways.
        const uint64_t per[4] = {miss * miss * miss, 3 * hit * miss * miss, 3 * hit * hit * miss,
                                 hit * hit * hit};
        std::vector<BigUint> next(dist.size() + 3);
        for (size_t n = 0; n < dist.size(); ++n) {
            for (size_t k = 0; k < 4; ++k) next[n + k] += dist[n] * per[k];
        }
        dist = std::move(next);
    }
    std::vector<Exact> chances;
    for (auto& d : dist) {
        Exact e{d, 3 * kDrawBits * five_reel::kReelCount};
        e.reduce();
        chances.push_back(e);
    }
    return chances;
}

// What the scatter pays per coin bet (its pays are multiples of the total bet).
inline Exact scatterPerCoin(const five_reel::MachineRules& rules) {
    Exact total;
    if (rules.scatter == 0 || !rules.scatterPays) return total;
    const auto chances = windowCountChances(rules, rules.scatter);
    for (size_t k = 0; k < chances.size(); ++k) {
        const int pays = rules.scatterPays(static_cast<int>(k));
        if (pays > 0) total = total + chances[k] * Exact::whole(static_cast<uint64_t>(pays));
    }
    return total;
}

// The chance that a spin with every line played starts free spins.
inline Exact freeSpinChance(const five_reel::MachineRules& rules) {
    Exact total;
    if (rules.freeSpinCount == 0 || rules.scatter == 0) return total;
    const auto chances = windowCountChances(rules, rules.scatter);
    for (size_t k = static_cast<size_t>(rules.freeSpinScatters); k < chances.size(); ++k)
        total = total + chances[k];
    return total;
}

// The return per coin with every line played and free spins counted: each trigger gives freeSpinCount
// spins at the same bet, taken from nobody, each paying the multiplied line pays (a trigger inside the
// free spins adds none).
inline Exact returnWithFreeSpins(const five_reel::MachineRules& rules) {
    const Exact base = lineFigures(rules).perCoin + scatterPerCoin(rules);
    if (rules.freeSpinCount == 0) return base;
    const Exact freeSpin = lineFigures(rules, rules.freeSpinMultiplier).perCoin + scatterPerCoin(rules);
    return base + freeSpinChance(rules) * Exact::whole(static_cast<uint64_t>(rules.freeSpinCount)) * freeSpin;
}

}  // namespace rtp::five

namespace rtp {

// A five-reel machine's report: the line pays per coin (the same at any number of lines; the hit
// frequency is a line's), the scatter pays where the machine has them, and every line played with free
// spins where it has them.
inline ReturnReport fiveReelReport(const five_reel::MachineRules& rules) {
    namespace five = rtp::five;
    const auto figure = [](std::string bet, const five::Exact& e, double hit) {
        ReturnFigure f;
        f.bet = std::move(bet);
        f.exact = e.fraction();
        f.percent = 100.0 * e.value();
        f.hitFrequency = hit;
        return f;
    };
    ReturnReport report;
    const five::LineFigures line = five::lineFigures(rules);
    const double lineHit = line.hitChance.value();
    const bool scatter = rules.scatter != 0 && rules.scatterPays;
    if (scatter) {
        report.push_back(figure("line pays per coin, any lines (hits: one line)", line.perCoin, lineHit));
        const five::Exact scatterPart = five::scatterPerCoin(rules);
        report.push_back(figure("scatter pays per coin", scatterPart, 0.0));
        report.push_back(figure("any lines, per coin", line.perCoin + scatterPart, lineHit));
    } else {
        report.push_back(figure(rules.freeSpinCount ? "1-" + std::to_string(rules.lineCount - 2) +
                                                          " lines, per coin (hits: one line)"
                                                    : "any lines, per coin (hits: one line)",
                                line.perCoin, lineHit));
    }
    if (rules.freeSpinCount) {
        report.push_back(figure(std::to_string(rules.lineCount) + " lines with " +
                                    std::to_string(rules.freeSpinCount) + " free spins at " +
                                    std::to_string(rules.freeSpinMultiplier) + "x, per coin (hits: start)",
                                five::returnWithFreeSpins(rules), five::freeSpinChance(rules).value()));
    }
    return report;
}

}  // namespace rtp

namespace rtp::five {

// A feature's figures beside the line and scatter ones: what it adds per coin bet, and the machine's
// whole return with it, at 1 line × 1 coin and at every line × 5 coins. `featurePerCoin(lines, coins)`
// is the feature's expected pay per coin bet at that bet, computed exactly by the machine (no
// simulation); the figures carry it as a decimal.
inline void addFeatureTotals(ReturnReport& report, const five_reel::MachineRules& rules,
                             const std::string& feature, double (*featurePerCoin)(int lines, int coins)) {
    const double base = (lineFigures(rules).perCoin + scatterPerCoin(rules)).value();
    const auto figure = [](std::string bet, double value) {
        ReturnFigure f;
        f.bet = std::move(bet);
        char text[64];
        std::snprintf(text, sizeof text, "%.12f", value);
        f.exact = text;
        f.percent = 100.0 * value;
        return f;
    };
    const int all = rules.lineCount;
    const int most = rules.maxBetCoins;
    for (const auto& [lines, coins] : {std::pair{1, 1}, std::pair{all, most}}) {
        const std::string bet = std::to_string(lines) + (lines == 1 ? " line x " : " lines x ") +
                                std::to_string(coins) + (coins == 1 ? " coin" : " coins");
        const double part = featurePerCoin(lines, coins);
        report.push_back(figure(feature + " per coin, " + bet, part));
        report.push_back(figure("total with " + feature + ", " + bet, base + part));
    }
}

// The chance of at least `count` of `symbol` anywhere in the window.
inline double chanceOfAtLeast(const five_reel::MachineRules& rules, int symbol, int count) {
    const auto chances = windowCountChances(rules, symbol);
    double total = 0;
    for (size_t k = static_cast<size_t>(count); k < chances.size(); ++k) total += chances[k].value();
    return total;
}

}  // namespace rtp::five
