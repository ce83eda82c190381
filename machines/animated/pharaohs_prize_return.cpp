// ZERAROVO DUDEV's return beside its line pays: the respin feature's trigger chance and its expected
// pays.
#include "machines/animated/pharaohs_prize.h"

#include <array>
#include <cstdio>
#include <functional>
#include <map>

#include "machines/animated/five_reel_return.h"

using five_reel::kReelCount;

namespace {
// The chance of k pharaohs (0-3) in one reel's three cells.
std::array<long double, 4> pharaohsInReel(int reel) {
    const long double q =
        static_cast<long double>(rtp::five::cellWeights(
            PharaohsPrizeScreen::rules().reels[static_cast<size_t>(reel)])[PharaohsPrizeScreen::kPharaoh]) /
        static_cast<long double>(rtp::kDrawRange);
    return {(1 - q) * (1 - q) * (1 - q), 3 * q * (1 - q) * (1 - q), 3 * q * q * (1 - q), q * q * q};
}
}  // namespace

long double PharaohsPrizeScreen::triggerChance() {
    return (1 - pharaohsInReel(0)[0]) * (1 - pharaohsInReel(1)[0]);
}

long double PharaohsPrizeScreen::expectedRespinPays() {
    std::array<std::array<long double, 4>, kReelCount> per{};
    for (int r = 0; r < kReelCount; ++r) per[static_cast<size_t>(r)] = pharaohsInReel(r);
    // State: pharaohs on each reel (0: not held) and respins left.
    using Counts = std::array<int, kReelCount>;
    std::map<std::pair<Counts, int>, long double> known;
    std::function<long double(const Counts&, int)> rest = [&](const Counts& counts, int left) -> long double {
        const auto found = known.find({counts, left});
        if (found != known.end()) return found->second;
        int held = 0;
        for (int k : counts) held += k > 0;
        long double value = 0;
        // Every outcome of the unheld reels: each redrawn reel shows 0-3 pharaohs.
        std::function<void(int, Counts&, long double)> each = [&](int reel, Counts& next,
                                                                  long double chance) {
            if (reel == kReelCount) {
                int nowHeld = 0;
                int total = 0;
                for (int k : next) {
                    nowHeld += k > 0;
                    total += k;
                }
                int after = left - 1 + (nowHeld > held ? 1 : 0);
                long double v = scatterPays(total);
                if (after > 0 && nowHeld < kReelCount) v += rest(next, after);
                value += chance * v;
                return;
            }
            if (counts[static_cast<size_t>(reel)] > 0) {
                each(reel + 1, next, chance);
                return;
            }
            for (int k = 0; k <= 3; ++k) {
                next[static_cast<size_t>(reel)] = k;
                each(reel + 1, next, chance * per[static_cast<size_t>(reel)][static_cast<size_t>(k)]);
            }
            next[static_cast<size_t>(reel)] = 0;
        };
        Counts next = counts;
        each(0, next, 1.0L);
        known[{counts, left}] = value;
        return value;
    };
    // The trigger: reels 1 and 2 hold at least one pharaoh, reels 3-5 any number; an all-held trigger
    // still plays its one (silent) respin.
    long double expected = 0;
    const long double trigger = triggerChance();
    for (int a = 1; a <= 3; ++a) {
        for (int b = 1; b <= 3; ++b) {
            for (int c = 0; c <= 3; ++c) {
                for (int d = 0; d <= 3; ++d) {
                    for (int e = 0; e <= 3; ++e) {
                        const long double chance =
                            per[0][static_cast<size_t>(a)] * per[1][static_cast<size_t>(b)] *
                            per[2][static_cast<size_t>(c)] * per[3][static_cast<size_t>(d)] *
                            per[4][static_cast<size_t>(e)] / trigger;
                        expected += chance * rest({a, b, c, d, e}, kRespinsAtTrigger);
                    }
                }
            }
        }
    }
    return expected;
}

void PharaohsPrizeScreen::addFeatureReturn(ReturnReport& report) {
    // Respins pay multiples of the total bet, so per coin the feature adds the same at every bet.
    rtp::five::addFeatureTotals(report, rules(), "respins", [](int, int) {
        return static_cast<double>(triggerChance() * expectedRespinPays());
    });
    ReturnFigure f;
    f.bet = "respins of one feature, expected total bets";
    char text[64];
    std::snprintf(text, sizeof text, "%.12Lf", expectedRespinPays());
    f.exact = text;
    f.percent = static_cast<double>(100.0L * expectedRespinPays());
    f.hitFrequency = static_cast<double>(triggerChance());
    report.push_back(f);
}
