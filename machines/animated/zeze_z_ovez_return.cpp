// ZEZE-Z-OVEZ's return beside its line pays: the chance of each bowling set-up per lines played, exact
// over the window's strike, spare and other cells, and the bonus's exact expected award.
#include "machines/animated/zeze_z_ovez.h"

#include <array>
#include <cstdio>
#include <string>

#include "machines/animated/five_reel_return.h"

// ---- return to player ----

namespace {

// A spin's bonus decided by the cells' kinds alone: each cell is a strike, a spare or neither, so the
// chance of each set-up follows from enumerating the 3^15 windows of kinds, each weighing
// strike^a × spare^b × other^(15 - a - b) over 2^225.
constexpr std::array<int, 5> kLineChoices{1, 3, 5, 7, 9};
constexpr int kSetUps = 7;  // none; 5, 4, 3 strikes; 5, 4, 3 spares

// Strikes come first, so a window with three of each on different played lines gets the strike
// set-up. Counts run up to 5: 5, 4 and 3 strikes give 1, 2 and 3, and 5, 4 and 3 spares give 4, 5
// and 6. setUpOf turns the index back, so the two must change together.
int setUpIndex(int strikes, int spares) {
    if (strikes >= 3) return 1 + (5 - strikes);
    if (spares >= 3) return 4 + (5 - spares);
    return 0;
}

// The inverse of setUpIndex: index 2 becomes setUpFor(4, 0), and index 6 becomes setUpFor(0, 3).
// Index 0 is the spin without a bonus and gives a default set-up.
BowlingBonus::SetUp setUpOf(int index) {
    if (index == 0) return {};
    return index <= 3 ? BowlingBonus::setUpFor(6 - index, 0) : BowlingBonus::setUpFor(0, 9 - index);
}

// counts[choice][setUp][a][b]: windows of kinds with a strikes and b spares.
using KindCounts =
    std::array<std::array<std::array<std::array<uint64_t, 16>, 16>, kSetUps>, kLineChoices.size()>;

// Strikes and spares so far on each line, reel by reel.
struct LineTally {
    std::array<int, 9> strikes{};
    std::array<int, 9> spares{};
    // Strikes (a) and spares (b) in the whole window, on a line or not; they are the exponents of
    // the window's weight, while the arrays above decide its set-up.
    int a = 0;
    int b = 0;
};

// Recurses one reel at a time, 27 combinations each, so 27^5 = 3^15 = 14,348,907 windows reach the
// end. Each of those adds one to every line choice.
void enumerateKinds(const LineTally& tally, int reel, KindCounts& counts) {
    if (reel == five_reel::kReelCount) {
        int strikes = 0;
        int spares = 0;
        size_t choice = 0;
        for (size_t line = 0; line < 9; ++line) {
            if (tally.strikes[line] >= 3) {
                // A line of five cells cannot hold three strikes and three spares at once, so
                // testing strikes first hides no spares here. The precedence between different
                // lines is left to setUpIndex.
                strikes = std::max(strikes, tally.strikes[line]);
            } else if (tally.spares[line] >= 3) {
                spares = std::max(spares, tally.spares[line]);
            }
            if (static_cast<int>(line) + 1 == kLineChoices[choice]) {
                ++counts[choice][static_cast<size_t>(setUpIndex(strikes, spares))]
                        [static_cast<size_t>(tally.a)][static_cast<size_t>(tally.b)];
                ++choice;
            }
        }
        return;
    }
    for (int combo = 0; combo < 27; ++combo) {
        // The reel's three cells: kind 0 other, 1 strike, 2 spare.
        const std::array<int, 3> kinds{combo % 3, combo / 3 % 3, combo / 9};
        // A fresh copy for each combination, so the counts of one branch never leak into the next.
        LineTally next = tally;
        for (const int k : kinds) {
            next.a += k == 1;
            next.b += k == 2;
        }
        // Every line crosses each reel in exactly one cell, so a reel adds at most one strike or
        // spare to a line, though it may add three to the window's totals.
        for (size_t line = 0; line < 9; ++line) {
            const int k =
                kinds[static_cast<size_t>(five_reel::kStandardLines[line][static_cast<size_t>(reel)])];
            next.strikes[line] += k == 1;
            next.spares[line] += k == 2;
        }
        enumerateKinds(next, reel + 1, counts);
    }
}

struct BonusOdds {
    // chance[choice][setUp]
    std::array<std::array<rtp::five::Exact, kSetUps>, kLineChoices.size()> chance;
};

const BonusOdds& bonusOdds() {
    // Worked out on the first call and kept, since the enumeration is long and the callers ask for
    // the odds repeatedly.
    static const BonusOdds odds = [] {
        auto counts = std::make_unique<KindCounts>();
        enumerateKinds(LineTally{}, 0, *counts);
        const auto w = rtp::five::cellWeights(ZezeZOvezScreen::kReel);
        const uint64_t strike = w[ZezeZOvezScreen::kStrike];
        const uint64_t spare = w[ZezeZOvezScreen::kSpare];
        // Whatever is neither strike nor spare, the wild included, since wilds count for neither.
        const uint64_t other = rtp::kDrawRange - strike - spare;
        const auto power = [](uint64_t base, int n) {
            rtp::five::BigUint r(1);
            for (int i = 0; i < n; ++i) r = r * base;
            return r;
        };
        BonusOdds o;
        for (size_t c = 0; c < kLineChoices.size(); ++c) {
            for (size_t s = 0; s < kSetUps; ++s) {
                rtp::five::BigUint sum;
                for (int a = 0; a <= 15; ++a) {
                    for (int b = 0; a + b <= 15; ++b) {
                        const uint64_t n = (*counts)[c][s][static_cast<size_t>(a)][static_cast<size_t>(b)];
                        // The windows with the same a and b weigh the same, so one product times
                        // their number stands for them all. With a = 3 and b = 1 that is strike^3
                        // × spare × other^11 × n. Big integers keep it exact.
                        if (n != 0) sum += power(strike, a) * power(spare, b) * power(other, 15 - a - b) * n;
                    }
                }
                // The denominator is a power of two given by its exponent, the draw bits of one
                // cell times the cells of the window.
                o.chance[c][s] = {sum, rtp::five::kDrawBits * five_reel::kCellCount};
                o.chance[c][s].reduce();
            }
        }
        return o;
    }();
    return odds;
}

// The expected award of a spin at a line choice: Σ chance(set-up) × expected award(set-up).
rtp::five::Exact expectedAwardPerSpin(size_t choice) {
    rtp::five::Exact total;
    // Starts at 1 because set-up 0 has no bonus and so no award.
    for (int s = 1; s < kSetUps; ++s) {
        const rtp::five::Exact award{rtp::five::BigUint(BowlingBonus::expectedAwardOver2to30(setUpOf(s))),
                                     2 * rtp::five::kDrawBits};
        total = total + bonusOdds().chance[choice][static_cast<size_t>(s)] * award;
    }
    return total;
}

rtp::five::Exact triggerChance(size_t choice) {
    rtp::five::Exact total;
    // A spin has exactly one set-up, so the chances exclude one another and simply add up.
    for (size_t s = 1; s < kSetUps; ++s) total = total + bonusOdds().chance[choice][s];
    return total;
}

}  // namespace

// Reports the six set-ups first, then for each line choice the trigger chance, the award per
// start, and the bonus and total returns at 1 and 5 coins.
void ZezeZOvezScreen::addFeatureReturn(ReturnReport& report) {
    const rtp::five::Exact line = rtp::five::lineFigures(rules()).perCoin;
    const auto decimal = [](long double v) {
        char text[64];
        std::snprintf(text, sizeof text, "%.12Lf", v);
        return std::string(text);
    };
    for (int s = 1; s < kSetUps; ++s) {
        const BowlingBonus::SetUp setUp = setUpOf(s);
        const rtp::five::Exact award{rtp::five::BigUint(BowlingBonus::expectedAwardOver2to30(setUp)),
                                     2 * rtp::five::kDrawBits};
        ReturnFigure f;
        f.bet = "bowling of " + std::to_string(setUp.frames) + " frames x " +
                std::to_string(setUp.multiplierBalls) + (setUp.multiplierBalls == 1 ? " ball" : " balls") +
                ", expected credits " + award.fraction() + ", / 100";
        f.exact = decimal(static_cast<long double>(award.value()) / 100.0L);
        // Percent is 100 times the exact figure, which was divided by 100 above, so this column
        // reads directly in credits.
        f.percent = award.value();
        report.push_back(f);
    }
    for (size_t c = 0; c < kLineChoices.size(); ++c) {
        const int lines = kLineChoices[c];
        const std::string played = std::to_string(lines) + (lines == 1 ? " line" : " lines");
        const rtp::five::Exact chance = triggerChance(c);
        const rtp::five::Exact perSpin = expectedAwardPerSpin(c);
        ReturnFigure trigger;
        trigger.bet = "bowling starts, " + played + " (hits: the chance)";
        trigger.exact = chance.fraction();
        trigger.percent = 100.0 * chance.value();
        trigger.hitFrequency = chance.value();
        report.push_back(trigger);
        ReturnFigure perTrigger;
        perTrigger.bet = "bowling award per start, " + played + ", credits / 100";
        // Dividing the award per spin by the chance of a start gives the average award once
        // started: 2 credits a spin at a chance of 0.01 would be 200 credits a start.
        perTrigger.exact = decimal(static_cast<long double>(perSpin.value()) / chance.value() / 100.0L);
        perTrigger.percent = perSpin.value() / chance.value();
        report.push_back(perTrigger);
        // The award is flat credits: per coin it shrinks with the bet.
        for (const int coins : {1, 5}) {
            const std::string bet =
                played + " x " + std::to_string(coins) + (coins == 1 ? " coin" : " coins");
            // Spread over all coins bet: 0.9 credits a spin on 9 lines of 5 coins is 0.9 / 45 =
            // 0.02 per coin, or 2 percent.
            const long double bonus = static_cast<long double>(perSpin.value()) / (lines * coins);
            ReturnFigure part;
            part.bet = "bowling per coin, " + bet;
            part.exact = decimal(bonus);
            part.percent = static_cast<double>(100.0L * bonus);
            report.push_back(part);
            ReturnFigure total;
            total.bet = "total with bowling, " + bet;
            // The line return is already per coin, so it is added unchanged whatever the lines and
            // coins.
            total.exact = decimal(static_cast<long double>(line.value()) + bonus);
            total.percent = static_cast<double>(100.0L * (static_cast<long double>(line.value()) + bonus));
            report.push_back(total);
        }
    }
}
