/*
 * Computes the machine's expected return from its bonus features by exact probability instead of
 * simulation. Chances stay as reduced fractions or big integers over a power of two and become
 * doubles only when a figure is combined with the bet or reported. The digging bonus is worked out
 * level by level, then weighted by the chance that a played line triggers it. Its fixed credits
 * and its bet-proportional credits are kept apart, because only the fixed part makes the return
 * per coin depend on the bet size.
 */
#include "machines/animated/dizaz_avarir_return.h"

#include <cstdio>
#include <string>

#include "machines/animated/digging_bonus.h"
#include "machines/animated/dizaz_avarir.h"

namespace dizaz_avarir {

namespace {
using rtp::Fraction;
using rtp::five::BigUint;
using rtp::five::Exact;

// Cross-multiplies and then reduces, so 1/2 + 1/3 gives 5/6. The products are formed before the
// reduction and must fit the fraction's integer type.
Fraction add(const Fraction& a, const Fraction& b) {
    return rtp::reduce(a.numerator * b.denominator + b.numerator * a.denominator,
                       a.denominator * b.denominator);
}
Fraction times(const Fraction& a, const Fraction& b) {
    return rtp::reduce(a.numerator * b.numerator, a.denominator * b.denominator);
}

// What is left of the bonus from `level` on: the fixed credits and the credit-stone values (× the bet).
// The player digs until the first stone that is not a credit stone; with the contents shuffled evenly,
// each credit stone comes before every other kind with chance 1 / (others + 1), and the first other
// stone is an advance with chance advances / others.
DiggingExpectation fromLevel(int level) {
    // Ends the recursion: past the last level nothing more can be won.
    if (level > DiggingBonus::kLevels) return {{0, 1}, {0, 1}};
    unsigned values = 0;
    unsigned advances = 0;
    unsigned others = 0;
    for (const auto& stone : DiggingBonus::kLevelContents[static_cast<size_t>(level - 1)]) {
        if (stone.kind == DiggingBonus::kCredit) {
            values += static_cast<unsigned>(stone.value);
        } else {
            ++others;
            advances += stone.kind == DiggingBonus::kAdvance;
        }
    }
    // `others` is the denominator here, so every level must hold at least one stone that is not a
    // credit stone.
    const Fraction advance = rtp::reduce(advances, others);
    DiggingExpectation e;
    // Expectations add up even though the digs depend on each other: credit stones worth 1, 2 and
    // 3 among four other stones give 6/5 of the total bet.
    e.perTotalBet = rtp::reduce(values, others + 1);
    if (advances == 0) return e;
    const DiggingExpectation next = fromLevel(level + 1);
    const Fraction award{static_cast<unsigned>(DiggingBonus::kAdvanceUnit * (level + 1)), 1};
    // The advance award and all later fixed credits are reached only by advancing. With a chance
    // of 1/4, an award of 20 and 8 expected later, this level contributes 7.
    e.fixed = times(advance, add(award, next.fixed));
    e.perTotalBet = add(e.perTotalBet, times(advance, next.perTotalBet));
    return e;
}

double value(const Fraction& f) {
    return rtp::toDouble(f);
}

std::string decimal(double v) {
    char text[64];
    std::snprintf(text, sizeof text, "%.12f", v);
    return text;
}
}  // namespace

// Each of the three rows adds its own expectation, so several rows opening in one spin need no
// special case. With caskets at about 8 and 16 in 100, the result is near 3 × 0.08 × 0.16 × 3.5 =
// 0.134 total bets per spin.
Exact casketPerTotalBet(const five_reel::MachineRules& rules) {
    const auto first = rtp::five::cellWeights(rules.reels[0])[DizazAvarirScreen::kCasket];
    const auto last = rtp::five::cellWeights(rules.reels[4])[DizazAvarirScreen::kCasket];
    // rand15() % 6 + 1: 1 and 2 come up 5462 times in 32768, 3-6 5461 times.
    uint64_t multiples = 0;
    for (uint64_t k = 0; k < 6; ++k)
        multiples += (k + 1) * (rtp::kDrawRange / 6 + (k < rtp::kDrawRange % 6 ? 1 : 0));
    // Three draws are multiplied, the two end cells and the multiple, hence three times the draw
    // bits in the denominator.
    Exact e{BigUint(3 * first * last) * multiples, 3 * rtp::five::kDrawBits};
    e.reduce();
    return e;
}

// Played lines can share cells, so adding up their separate chances would count some spins twice.
// Going through whole patterns counts each one once, however many lines it arms.
Exact triggerChance(const five_reel::MachineRules& rules, int lines) {
    // The nine cells of reels 1-3, bit 3 × reel + row: every pattern of bonus symbols among them.
    std::array<uint64_t, 3> hit{};
    for (size_t reel = 0; reel < hit.size(); ++reel)
        hit[reel] = rtp::five::cellWeights(rules.reels[reel])[DizazAvarirScreen::kBonusSymbol];
    BigUint total;
    for (unsigned pattern = 0; pattern < 512; ++pattern) {
        bool arms = false;
        for (int line = 0; line < lines && line < rules.lineCount && !arms; ++line) {
            const auto& rows = rules.lines[static_cast<size_t>(line)];
            arms = true;
            for (int reel = 0; reel < 3; ++reel)
                arms =
                    arms && (pattern >> five_reel::cellOf(reel, rows[static_cast<size_t>(reel)]) & 1u) != 0;
        }
        if (!arms) continue;
        BigUint weight(1);
        for (int cell = 0; cell < 9; ++cell) {
            const uint64_t h = hit[static_cast<size_t>(cell / 3)];
            // A cell without the symbol weighs in with the remaining draws, so the weights of all
            // 512 patterns sum to the full range to the ninth power.
            weight = weight * ((pattern >> cell & 1u) != 0 ? h : rtp::kDrawRange - h);
        }
        total += weight;
    }
    Exact e{total, 9 * rtp::five::kDrawBits};
    e.reduce();
    return e;
}

DiggingExpectation diggingExpectation() {
    DiggingExpectation e = fromLevel(1);
    // The starting total is paid once per bonus whatever is dug up, so it is added outside the
    // recursion.
    e.fixed = add(e.fixed, Fraction{static_cast<unsigned>(DiggingBonus::kStartTotal), 1});
    return e;
}

// `lines` and `coins` must be positive, as their product is a divisor. Fixed credits thin out as
// the bet grows: 90 of them add 10 per coin at 9 × 1 but 2 at 9 × 5, each times the trigger
// chance.
double totalPerCoin(const five_reel::MachineRules& rules, int lines, int coins) {
    const double base =
        (rtp::five::lineFigures(rules).perCoin + rtp::five::scatterPerCoin(rules) + casketPerTotalBet(rules))
            .value();
    const DiggingExpectation digging = diggingExpectation();
    const double totalBet = static_cast<double>(lines) * coins;
    return base + triggerChance(rules, lines).value() *
                      (value(digging.fixed) + value(digging.perTotalBet) * totalBet) / totalBet;
}

void addFeatureReturn(ReturnReport& report, const five_reel::MachineRules& rules) {
    // `fraction` is a share of the bet, so 1.0 is reported as 100 percent.
    const auto figure = [&](std::string bet, std::string exact, double fraction) {
        ReturnFigure f;
        f.bet = std::move(bet);
        f.exact = std::move(exact);
        f.percent = 100.0 * fraction;
        report.push_back(f);
    };
    const Exact casket = casketPerTotalBet(rules);
    figure("casket rows per coin bet", casket.fraction(), casket.value());
    const DiggingExpectation digging = diggingExpectation();
    // Dividing by 100 cancels the factor in `figure`, so the percent field shows the plain number
    // of credits.
    figure("digging bonus, fixed credits / 100", rtp::toString(digging.fixed), value(digging.fixed) / 100.0);
    figure("digging bonus, credits per total bet", rtp::toString(digging.perTotalBet),
           value(digging.perTotalBet));
    for (const int lines : {1, 3, 5, 7, 9}) {
        const Exact chance = triggerChance(rules, lines);
        const std::string played = std::to_string(lines) + (lines == 1 ? " line" : " lines");
        // Filled in by hand because this entry also carries a hit frequency, which `figure` does
        // not set.
        ReturnFigure f;
        f.bet = "digging bonus trigger chance, " + played;
        f.exact = chance.fraction();
        f.percent = 100.0 * chance.value();
        f.hitFrequency = chance.value();
        report.push_back(f);
        for (const int coins : {1, 5}) {
            figure("total per coin, " + played + " x " + std::to_string(coins) +
                       (coins == 1 ? " coin" : " coins"),
                   decimal(totalPerCoin(rules, lines, coins)), totalPerCoin(rules, lines, coins));
        }
    }
}

}  // namespace dizaz_avarir

void DizazAvarirScreen::addFeatureReturn(ReturnReport& report) {
    // The namespace must be spelled out, since the bare name would find this member function
    // first.
    dizaz_avarir::addFeatureReturn(report, rules());
}
