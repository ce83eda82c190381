// ZUZEZURI's return beside its line pays: the feature pays of 9, 10 and 11 and the gallery chance,
// exact over every combination of what each reel's three cells hold; the bell-ringer, exact per row;
// the gallery's expected total under blind shots. The features and the bell pay times the total bet, the
// gallery flat credits, so the whole return depends on the lines and coins played.
#include <cstdio>
#include <string>

#include "machines/animated/carnival.h"
#include "machines/animated/five_reel_return.h"

namespace {

using rtp::five::BigUint;
using rtp::five::Exact;

constexpr int kReelPower = 3 * rtp::five::kDrawBits;  // one reel's three cells

// What a reel's three cells hold of 9, 10 and 11 (bit 0, 1, 2), with its weight over 2^45.
std::array<uint64_t, 8> featureFlags(const five_reel::ReelTable& table) {
    const auto w = rtp::five::cellWeights(table);
    const uint64_t nine = w[CarnivalScreen::kNine];
    const uint64_t ten = w[CarnivalScreen::kTen];
    const uint64_t eleven = w[CarnivalScreen::kEleven];
    const std::array<uint64_t, 4> kinds{rtp::kDrawRange - nine - ten - eleven, nine, ten, eleven};
    const std::array<int, 4> bits{0, 1, 2, 4};
    std::array<uint64_t, 8> flags{};
    for (int a = 0; a < 4; ++a) {
        for (int b = 0; b < 4; ++b) {
            for (int c = 0; c < 4; ++c) {
                flags[static_cast<size_t>(bits[a] | bits[b] | bits[c])] += kinds[a] * kinds[b] * kinds[c];
            }
        }
    }
    return flags;
}

struct FeatureFigures {
    Exact multiple;  // feature pays, times the total bet
    Exact trigger;   // chance of a gallery
};

FeatureFigures featureFigures() {
    const auto& rules = CarnivalScreen::rules();
    std::array<std::array<uint64_t, 8>, 5> reels;
    for (int r = 0; r < 5; ++r)
        reels[static_cast<size_t>(r)] = featureFlags(rules.reels[static_cast<size_t>(r)]);
    BigUint multiple;
    BigUint trigger;
    std::array<int, 5> pick{};
    for (int combo = 0; combo < 1 << 15; ++combo) {
        BigUint weight(1);
        bool possible = true;
        for (int r = 0; r < 5 && possible; ++r) {
            pick[static_cast<size_t>(r)] = (combo >> (3 * r)) & 7;
            const uint64_t w =
                reels[static_cast<size_t>(r)][static_cast<size_t>(pick[static_cast<size_t>(r)])];
            possible = w != 0;
            if (possible) weight = weight * w;
        }
        if (!possible) continue;
        int longest = 0;
        int run = 0;
        for (int r = 0; r < 5; ++r) {
            run = (pick[static_cast<size_t>(r)] & 1) ? run + 1 : 0;
            longest = std::max(longest, run);
        }
        int times = CarnivalScreen::kNineRunPays[static_cast<size_t>(longest)];
        for (const int bit : {2, 4}) {
            if ((pick[0] & bit) && (pick[1] & bit) && (pick[2] & bit))
                times += CarnivalScreen::kTripleFeaturePay;
        }
        if (times == 0) continue;
        multiple += weight * static_cast<uint64_t>(times);
        trigger += weight;
    }
    FeatureFigures f{{multiple, 5 * kReelPower}, {trigger, 5 * kReelPower}};
    f.multiple.reduce();
    f.trigger.reduce();
    return f;
}

// The bell-ringer per total bet: three rows, each 12 on reels 1 and 5, winning 2 + rand15() % 3 times.
Exact bellMultiple() {
    const auto& rules = CarnivalScreen::rules();
    const uint64_t first = rtp::five::cellWeights(rules.reels[0])[CarnivalScreen::kBell];
    const uint64_t last = rtp::five::cellWeights(rules.reels[4])[CarnivalScreen::kBell];
    // rand15() % 3: residues 0 and 1 come up 10923 times, 2 comes up 10922 times.
    uint64_t multiples = 0;
    for (uint64_t r = 0; r < 3; ++r)
        multiples += (r + 2) * (rtp::kDrawRange / 3 + (r < rtp::kDrawRange % 3 ? 1 : 0));
    Exact e{BigUint(first) * last * multiples * 3, 3 * rtp::five::kDrawBits};
    e.reduce();
    return e;
}

ReturnFigure exactFigure(std::string bet, const Exact& e, double scale = 100.0) {
    ReturnFigure f;
    f.bet = std::move(bet);
    f.exact = e.fraction();
    f.percent = scale * e.value();
    return f;
}

ReturnFigure decimalFigure(std::string bet, long double value, double scale = 100.0) {
    ReturnFigure f;
    f.bet = std::move(bet);
    char text[64];
    std::snprintf(text, sizeof text, "%.12Lf", value);
    f.exact = text;
    f.percent = static_cast<double>(scale * value);
    return f;
}

}  // namespace

void CarnivalScreen::addFeatureReturn(ReturnReport& report) {
    const auto& rules = CarnivalScreen::rules();
    const Exact line = rtp::five::lineFigures(rules).perCoin;
    const FeatureFigures features = featureFigures();
    const Exact bell = bellMultiple();
    const long double galleryTotal = ShootingGallery::expectedTotal();
    report.push_back(
        exactFigure("feature pays of 9, 10 and 11, per coin (hits: gallery chance)", features.multiple));
    report.back().hitFrequency = features.trigger.value();
    report.push_back(exactFigure("bell-ringer, per coin", bell));
    report.push_back(exactFigure("gallery chance per spin, percent", features.trigger));
    report.push_back(
        decimalFigure("gallery expected total under blind shots, credits / 100", galleryTotal / 100.0L));
    report.push_back(decimalFigure("gallery expected prizes hit under blind shots, / 100",
                                   ShootingGallery::expectedPrizesHit() / 100.0L));
    const long double base = static_cast<long double>((line + features.multiple + bell).value());
    for (const int lines : {1, 3, 5, 7, 9}) {
        for (int coins = 1; coins <= 5; ++coins) {
            const long double gallery =
                static_cast<long double>(features.trigger.value()) * galleryTotal / (lines * coins);
            const std::string bet = std::to_string(lines) + (lines == 1 ? " line x " : " lines x ") +
                                    std::to_string(coins) + (coins == 1 ? " coin" : " coins");
            report.push_back(decimalFigure(
                "total, " + bet + " (gallery " + std::to_string(static_cast<double>(100 * gallery)) + "%)",
                base + gallery));
        }
    }
}
