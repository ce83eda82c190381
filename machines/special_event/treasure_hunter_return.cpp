/*
 * Works out the return of the relic dial bonus by formula rather than by played rounds, so the
 * report's rounds argument goes unused.
 */
#include "machines/special_event/treasure_hunter_return.h"

#include <algorithm>
#include <cmath>

#include "machines/special_event/treasure_hunter.h"

namespace rtp {

BonusReturn relicDialBonusReturn(int coins) {
    const auto& rules = TreasureHunterScreen::rules();
    constexpr int kDials = TreasureHunterScreen::kBonusSpins * 3;
    // How many of the 32768 draws give each dial symbol.
    long double draws[TreasureHunterScreen::kDialSymbols] = {};
    // 32768 is not a multiple of ten, so symbols 0 to 7 get 3277 draws each and symbols 8 and 9
    // get 3276.
    for (uint64_t v = 0; v < kDrawRange; ++v) draws[v % TreasureHunterScreen::kDialSymbols] += 1;
    long double relic = 0;
    for (int s = 0; s < TreasureHunterScreen::kDialSymbols; ++s)
        if (TreasureHunterScreen::isRelic(s)) relic += draws[s] / kDrawRange;
    const long double noMultiplier = 1.0L - draws[TreasureHunterScreen::kMultiplierDial] / kDrawRange;
    const long double relics = kDials * relic;
    const long double relicsUnlit = kDials * relic * std::pow(noMultiplier, kDials - 1);
    // With a relic chance near 0.4, relics is about 6 and relicsUnlit about 6 × 0.9^14 = 1.37, so
    // the award averages 6 + 2.5 × 4.63, about 17.6 per coin.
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

ReturnReport relicDialBonusReport(uint64_t /*rounds*/) {
    return bonusMachineReport(TreasureHunterScreen::rules(), &relicDialBonusReturn);
}

}  // namespace rtp
