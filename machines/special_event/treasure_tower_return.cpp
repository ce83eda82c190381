/*
 * Computes the tower's long-run prize by following probabilities instead of playing rounds.
 * towerReturn takes the scarab odds from the reels, then carries the chance of standing on each
 * level from spin to spin until the tower is collected. towerClimbReport adds the resulting prize
 * per spin to the reels' return for each bet.
 */
#include "machines/special_event/treasure_tower_return.h"

#include <cstdio>
#include <string>

#include "machines/special_event/treasure_tower.h"
#include "machines/traditional/three_reel_return.h"

namespace rtp {

TowerReturn towerReturn() {
    using M = TreasureTowerScreen;
    TowerReturn result;
    // Seven slots, because a line climbs 0 to 6 levels.
    unsigned __int128 counts[7] = {};
    forEachLine(M::rules(),
                [&](const three_reel::Symbols& s, unsigned __int128 w) { counts[M::scarabCount(s)] += w; });
    long double p[7];
    for (int s = 0; s < 7; ++s) {
        result.scarabs[s] = reduce(counts[s], kLineDraws);
        p[s] = static_cast<long double>(counts[s]) / static_cast<long double>(kLineDraws);
    }
    // alive[l]: the chance that the tower is still climbing at level l + 1 when the next spin starts.
    std::array<long double, M::kTopLevel> alive{};
    alive[0] = 1.0L;
    for (int spin = 1; spin <= M::kTowerSpins; ++spin) {
        std::array<long double, M::kTopLevel> next{};
        for (int level = 1; level < M::kTopLevel; ++level) {
            const long double here = alive[static_cast<size_t>(level - 1)];
            if (here == 0) continue;
            // Adding up the chance that a tower is still climbing before each spin gives its
            // expected number of spins.
            result.spinsPerTower += here;
            for (int s = 0; s < 7; ++s) {
                const int reached = M::levelAfterClimb(level, s);
                next[static_cast<size_t>(reached - 1)] += here * p[s];
            }
        }
        // The top collects at once; the last spin collects wherever the climber stands.
        result.collectAt[M::kTopLevel - 1] += next[M::kTopLevel - 1];
        // The top is cleared once it is booked; otherwise a collected tower would go on into the
        // next spin and be counted again.
        next[M::kTopLevel - 1] = 0;
        // Whatever is left after the last spin is booked by level, so the chances in collectAt add
        // up to 1.
        if (spin == M::kTowerSpins) {
            for (int level = 1; level < M::kTopLevel; ++level)
                result.collectAt[static_cast<size_t>(level - 1)] += next[static_cast<size_t>(level - 1)];
        }
        alive = next;
    }
    for (int level = 1; level <= M::kTopLevel; ++level)
        result.prizePerTower += result.collectAt[static_cast<size_t>(level - 1)] * M::towerPrize(level);
    return result;
}

ReturnReport towerClimbReport(uint64_t /*rounds*/) {
    const auto& rules = TreasureTowerScreen::rules();
    const TowerReturn tower = towerReturn();
    ReturnReport report;
    for (int coins = 1; coins <= rules.maxCoins; ++coins) {
        const CoinReturn reels = returnToPlayer(rules, coins);
        const std::string bet = coinsBet(coins);
        report.push_back(reelsFigure(reels, bet + ", reels"));
        char once[96];
        std::snprintf(once, sizeof once, "%.2f spins a tower, a paying collect once in %.2f spins",
                      static_cast<double>(tower.spinsPerTower),
                      static_cast<double>(1.0L / tower.payingCollectsPerSpin()));
        ReturnFigure with;
        with.bet = bet + ", with the tower (" + once + ")";
        with.exact = "long-run expectation";
        // The prize is the same for every bet, so its share shrinks with the coins: 0.3 credits a
        // spin would add 30 percent at one coin and 10 at three.
        with.percent = reels.percent + static_cast<double>(100.0L * tower.prizePerSpin() / coins);
        // A collect pays between spins; the spins the reels pay are the ones that win.
        with.hitFrequency = reels.hitFrequency;
        report.push_back(with);
    }
    return report;
}

}  // namespace rtp
