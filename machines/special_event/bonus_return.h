#pragma once
// Return to player of the three-reel bonus machines, the report they share: the base game as the reels
// pay it at Evaluate (a triggering line pays nothing there), how often a spin starts the bonus, and what
// the bonus adds per coin bet. Each machine reckons its bonus through its own tables, paytable and bonus
// rules in its <stem>_return.cpp.
#include <array>
#include <cstdint>

#include <cmath>
#include <cstdio>
#include <string>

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

}  // namespace rtp
