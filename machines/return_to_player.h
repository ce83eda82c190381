#pragma once
// What every machine family's return-to-player computation shares: the report a machine gives sv-rtp,
// and exact fractions for the families that enumerate every outcome.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

// One line of a machine's return-to-player report: one bet and what it returns.
struct ReturnFigure {
    std::string bet;            // "1 coin", "3 coins", "5 lines x 2 coins", "bingo card"
    std::string exact;          // "280185 / 262144" when computed exactly; empty for a simulation
    double percent = 0.0;       // won per amount bet, in percent
    double hitFrequency = 0.0;  // share of plays that win anything (0-1)
    uint64_t plays = 0;         // a simulation's plays; 0 when exact
    double margin95 = 0.0;      // a simulation's 95% confidence half-width, in percentage points
};
using ReturnReport = std::vector<ReturnFigure>;

namespace rtp {

// Values rand15() can return.
inline constexpr uint64_t kDrawRange = 32768;

// A fraction kept reduced; the sums of a three-reel machine fit 128 bits with room to spare.
struct Fraction {
    unsigned __int128 numerator = 0;
    unsigned __int128 denominator = 1;
};

inline unsigned __int128 gcd128(unsigned __int128 a, unsigned __int128 b) {
    while (b != 0) {
        const unsigned __int128 t = a % b;
        a = b;
        b = t;
    }
    return a;
}

inline std::string toString(unsigned __int128 value) {
    if (value == 0) return "0";
    std::string digits;
    while (value != 0) {
        digits.push_back(static_cast<char>('0' + static_cast<int>(value % 10)));
        value /= 10;
    }
    std::reverse(digits.begin(), digits.end());
    return digits;
}

inline Fraction reduce(unsigned __int128 numerator, unsigned __int128 denominator) {
    const unsigned __int128 g = gcd128(numerator, denominator);
    if (g <= 1) return {numerator, denominator};
    return {numerator / g, denominator / g};
}

inline double toDouble(const Fraction& f) {
    return static_cast<double>(f.numerator) / static_cast<double>(f.denominator);
}

// "n / d" as a report prints an exact figure.
inline std::string toString(const Fraction& f) {
    return toString(f.numerator) + " / " + toString(f.denominator);
}

}  // namespace rtp
