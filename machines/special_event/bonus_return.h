#pragma once
// Return to player of the three-reel bonus machines: the base game as the reels pay it at Evaluate
// (a triggering line pays nothing there), how often a spin starts the bonus, and what the bonus adds per
// coin bet, each through the machine's own tables, paytable and bonus rules.
#include <array>
#include <cstdint>

#include <cmath>
#include <cstdio>
#include <string>

#include "machines/special_event/dede_vuzu.h"
#include "machines/special_event/dedero_rurev.h"
#include "machines/special_event/rida_za_zar.h"
#include "machines/special_event/vare_rizez.h"
#include "machines/special_event/veravora_zevaru.h"
#include "machines/traditional/three_reel_return.h"

namespace rtp {

struct BonusReturn {
    Fraction triggerFrequency;  // share of spins that start the bonus
    // Share of spins that start a bonus paying anything and pay nothing at Evaluate.
    Fraction payingBonus;
    // Coins the bonus pays per coin bet, over all spins: exact as a fraction when `exactFraction`,
    // otherwise only `bonusPercent` (an exact expectation solved numerically).
    bool exactFraction = true;
    // Share of the bonuses that pay anything, where not every one does (else 1).
    double payingShare = 1.0;
    Fraction bonusPerBet;
    double bonusPercent = 0;
};

// DEDERO RUREV's egg: the award is eggPrize(coins, r) × coins with r = rand() % 49, so the 36 values below
// 32768 % 49 come up once more than the others.
inline BonusReturn eggBonusReturn(int coins) {
    const auto& rules = DederoRurevScreen::rules();
    BonusReturn result;
    result.triggerFrequency = lineFrequency(
        rules, [coins](const three_reel::Symbols& s) { return DederoRurevScreen::triggersBonus(s, coins); });
    unsigned __int128 awards = 0;
    for (uint64_t v = 0; v < kDrawRange; ++v) {
        awards += static_cast<unsigned __int128>(
            DederoRurevScreen::eggPrize(coins, static_cast<int>(v % 49)) * coins);
    }
    const Fraction awardPerBet =
        reduce(awards, static_cast<unsigned __int128>(kDrawRange) * static_cast<unsigned>(coins));
    result.bonusPerBet = multiply(result.triggerFrequency, awardPerBet);
    result.bonusPercent = 100.0 * toDouble(result.bonusPerBet);
    result.payingBonus = result.triggerFrequency;  // every egg pays
    return result;
}

// RIDA ZA ZAR's tags: each bonus spin scores s with the windows' distribution and the bonus goes on while
// it scores, so the expected sum is E[s] / P(s = 0); the award is the sum times the coins bet.
inline BonusReturn tagBonusReturn(int coins) {
    const auto& rules = RidaZaZarScreen::rules();
    BonusReturn result;
    result.triggerFrequency = lineFrequency(
        rules, [coins](const three_reel::Symbols& s) { return RidaZaZarScreen::triggersBonus(s, coins); });
    const auto& table = RidaZaZarScreen::kBonusWindowTable;
    unsigned __int128 scoreSum = 0;
    unsigned __int128 blanks = 0;
    for (const int a : table) {
        for (const int b : table) {
            for (const int c : table) {
                const int score = RidaZaZarScreen::scoreBonusSpin({a, b, c});
                scoreSum += static_cast<unsigned>(score);
                if (score == 0) ++blanks;
            }
        }
    }
    // Per coin bet: the tags' expected sum (the award divided by the coins).
    result.bonusPerBet = multiply(result.triggerFrequency, reduce(scoreSum, blanks));
    result.bonusPercent = 100.0 * toDouble(result.bonusPerBet);
    // A bonus pays nothing when its first spin scores nothing.
    const unsigned __int128 spins =
        static_cast<unsigned __int128>(table.size()) * table.size() * table.size();
    result.payingBonus = multiply(result.triggerFrequency, reduce(spins - blanks, spins));
    return result;
}

// DEDE VUZU's thermometer: a base-game spin raises it by its HeatUps (to 10 at most); a trigger pays its
// line's price times the thermometer and leaves it at 1. The long-run share of spins at each thermometer
// value is the stationary distribution of that chain, solved here in long double.
inline BonusReturn thermometerBonusReturn(int coins) {
    const auto& rules = DedeVuzuScreen::rules();
    constexpr int kT = DedeVuzuScreen::kMaxThermometer;
    long double heat[4] = {0, 0, 0, 0};  // P(no trigger and h HeatUps)
    long double trigger = 0;
    long double triggerPrice = 0;  // E[price; trigger] in coins
    unsigned __int128 triggers = 0;
    forEachLine(rules, [&](const three_reel::Symbols& s, unsigned __int128 w) {
        const long double p = static_cast<long double>(w) / static_cast<long double>(kLineDraws);
        if (DedeVuzuScreen::triggersBonus(s, coins)) {
            trigger += p;
            triggerPrice += p * DedeVuzuScreen::price(s, coins);
            triggers += w;
        } else {
            heat[DedeVuzuScreen::heatUps(s)] += p;
        }
    });
    // P[from][to] over thermometer values 1-10 (index 0-9).
    long double transition[kT][kT] = {};
    for (int t = 1; t <= kT; ++t) {
        transition[t - 1][0] += trigger;
        for (int h = 0; h < 4; ++h) transition[t - 1][std::min(kT, t + h) - 1] += heat[h];
    }
    // pi (P - I) = 0 with sum(pi) = 1: Gaussian elimination on the transposed system, the last equation
    // replaced by the normalisation.
    long double a[kT][kT + 1] = {};
    for (int row = 0; row < kT; ++row) {
        for (int col = 0; col < kT; ++col) a[row][col] = transition[col][row] - (row == col ? 1.0L : 0.0L);
    }
    for (int col = 0; col <= kT; ++col) a[kT - 1][col] = 1.0L;
    for (int pivot = 0; pivot < kT; ++pivot) {
        int best = pivot;
        for (int row = pivot + 1; row < kT; ++row) {
            if (std::abs(a[row][pivot]) > std::abs(a[best][pivot])) best = row;
        }
        for (int col = 0; col <= kT; ++col) std::swap(a[pivot][col], a[best][col]);
        for (int row = 0; row < kT; ++row) {
            if (row == pivot) continue;
            const long double f = a[row][pivot] / a[pivot][pivot];
            for (int col = pivot; col <= kT; ++col) a[row][col] -= f * a[pivot][col];
        }
    }
    long double meanThermometer = 0;
    for (int t = 1; t <= kT; ++t) meanThermometer += t * (a[t - 1][kT] / a[t - 1][t - 1]);
    BonusReturn result;
    result.triggerFrequency = reduce(triggers, kLineDraws);
    result.payingBonus = result.triggerFrequency;  // a trigger's line always has a price
    result.exactFraction = false;
    // The thermometer a trigger finds is independent of the triggering line.
    result.bonusPercent = static_cast<double>(100.0L * triggerPrice * meanThermometer / coins);
    return result;
}

// VARE RIZEZ's ring: three marked stops start it, whatever the line pays. Each landing is taken as
// uniform over the twelve squares (the landing draw avoids the square under the light, but the light has
// made at least three uniform moves away from a known square by then: within 0.1% of uniform). With d
// doublings the ring holds 2 Free Spin, 9 - d 2X and 1 + d Game Over squares, so, Free Spins aside, the
// next landing doubles with chance (9 - d) / 10 and ends with (1 + d) / 10. The prize does not depend on
// the bet.
inline Fraction ringPrizeExpectation() {
    Fraction expected = reduce(0, 1);
    Fraction reach = reduce(1, 1);  // chance of reaching d doublings
    for (int d = 0; d <= VareRizezScreen::kMaxDoublings; ++d) {
        const Fraction ends = multiply(reach, reduce(static_cast<unsigned>(1 + d), 10));
        expected =
            add(expected, multiply(ends, reduce(static_cast<unsigned>(VareRizezScreen::ringPrize(d)), 1)));
        reach = multiply(reach, reduce(static_cast<unsigned>(9 - d), 10));
    }
    return expected;
}

inline BonusReturn ringBonusReturn(int coins) {
    const auto& rules = VareRizezScreen::rules();
    // Triggering draws, and those whose line pays nothing at Evaluate (the ring makes them paying spins).
    unsigned __int128 triggers = 0;
    unsigned __int128 silent = 0;
    forEachRest(rules, [&](const three_reel::Stops& at, unsigned __int128 w) {
        if (!VareRizezScreen::triggersBonus(at, coins)) return;
        triggers += w;
        if (rules.evaluate(three_reel::Spin{rules.reelStrip, at, coins}) == 0) silent += w;
    });
    BonusReturn result;
    result.triggerFrequency = reduce(triggers, kLineDraws);
    result.payingBonus = reduce(silent, kLineDraws);
    result.bonusPerBet = multiply(result.triggerFrequency,
                                  multiply(ringPrizeExpectation(), reduce(1, static_cast<unsigned>(coins))));
    result.bonusPercent = 100.0 * toDouble(result.bonusPerBet);
    return result;
}

// VERAVORA ZEVARU's relic dials: fifteen dial stops, each rand() % 10, a relic on 1, 3, 7 and 9 and the
// multiplier symbol on 4; a lit multiplier is rand() % 4 + 2 (2-5 alike, mean 3.5). The award per coin
// bet is relics × multiplier: E[R] + 2.5 E[R; lit], with E[R; lit] = E[R] - E[R; no 4 on any dial] and a
// relic dial never a 4. The chance of no 4 on fourteen dials is solved in long double.
inline BonusReturn relicDialBonusReturn(int coins) {
    const auto& rules = TreasureHunterScreen::rules();
    constexpr int kDials = TreasureHunterScreen::kBonusSpins * 3;
    // How many of the 32768 draws give each dial symbol.
    long double draws[TreasureHunterScreen::kDialSymbols] = {};
    for (uint64_t v = 0; v < kDrawRange; ++v) draws[v % TreasureHunterScreen::kDialSymbols] += 1;
    long double relic = 0;
    for (int s = 0; s < TreasureHunterScreen::kDialSymbols; ++s)
        if (TreasureHunterScreen::isRelic(s)) relic += draws[s] / kDrawRange;
    const long double noMultiplier = 1.0L - draws[TreasureHunterScreen::kMultiplierDial] / kDrawRange;
    const long double relics = kDials * relic;
    const long double relicsUnlit = kDials * relic * std::pow(noMultiplier, kDials - 1);
    const long double perCoin = relics + 2.5L * (relics - relicsUnlit);
    BonusReturn result;
    result.triggerFrequency = lineFrequency(rules, [coins](const three_reel::Symbols& s) {
        return TreasureHunterScreen::triggersBonus(s, coins);
    });
    // A bonus pays nothing only when no dial shows a relic.
    const long double noRelic = std::pow(1.0L - relic, kDials);
    result.payingBonus = result.triggerFrequency;
    result.exactFraction = false;
    result.bonusPercent = static_cast<double>(100.0L * toDouble(result.triggerFrequency) * perCoin);
    result.payingShare = static_cast<double>(1.0L - noRelic);
    return result;
}

// sv-rtp's lines for a bonus machine, per coin count: the reels as Evaluate pays them, then the return
// with the bonus (exact, or the exact expectation solved numerically) and how often the bonus comes.
inline ReturnReport bonusMachineReport(const three_reel::MachineRules& rules,
                                       BonusReturn (*bonus)(int coins)) {
    ReturnReport report;
    for (int coins = 1; coins <= rules.maxCoins; ++coins) {
        const CoinReturn reels = returnToPlayer(rules, coins);
        const BonusReturn b = bonus(coins);
        const std::string bet = coinsBet(coins);
        report.push_back(reelsFigure(reels, bet + ", reels"));
        char once[64];
        std::snprintf(once, sizeof once, "%.2f", 1.0 / toDouble(b.triggerFrequency));
        ReturnFigure with;
        with.bet =
            bet + ", with the bonus (once in " + once + " spins: " + toString(b.triggerFrequency) + ")";
        if (b.exactFraction) {
            const Fraction total = add(reels.wonPerBet, b.bonusPerBet);
            with.exact = toString(total);
            with.percent = 100.0 * toDouble(total);
        } else {
            with.exact = "long-run expectation";
            with.percent = reels.percent + b.bonusPercent;
        }
        // Spins that pay only through their bonus (`payingBonus`) add to those the reels pay.
        with.hitFrequency = reels.hitFrequency + toDouble(b.payingBonus) * b.payingShare;
        report.push_back(with);
    }
    return report;
}

inline ReturnReport eggBonusReport(uint64_t /*rounds*/) {
    return bonusMachineReport(DederoRurevScreen::rules(), &eggBonusReturn);
}
inline ReturnReport thermometerBonusReport(uint64_t /*rounds*/) {
    return bonusMachineReport(DedeVuzuScreen::rules(), &thermometerBonusReturn);
}
inline ReturnReport ringBonusReport(uint64_t /*rounds*/) {
    return bonusMachineReport(VareRizezScreen::rules(), &ringBonusReturn);
}
inline ReturnReport relicDialBonusReport(uint64_t /*rounds*/) {
    return bonusMachineReport(TreasureHunterScreen::rules(), &relicDialBonusReturn);
}
inline ReturnReport tagBonusReport(uint64_t /*rounds*/) {
    return bonusMachineReport(RidaZaZarScreen::rules(), &tagBonusReturn);
}

}  // namespace rtp
