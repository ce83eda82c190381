/*
 * Works out the egg bonus's return in whole-number fractions: the chance of a triggering line
 * times the mean award per coin bet.
 */
#include "machines/special_event/dedero_rurev_return.h"

#include <algorithm>
#include <cmath>

#include "machines/special_event/dedero_rurev.h"

namespace rtp {

BonusReturn eggBonusReturn(int coins) {
    const auto& rules = DederoRurevScreen::rules();
    BonusReturn result;
    result.triggerFrequency = lineFrequency(
        rules, [coins](const three_reel::Symbols& s) { return DederoRurevScreen::triggersBonus(s, coins); });
    unsigned __int128 awards = 0;
    // Walks the draws, not the 49 remainders, so each prize is weighted by how often its remainder
    // occurs.
    for (uint64_t v = 0; v < kDrawRange; ++v) {
        awards += static_cast<unsigned __int128>(
            DederoRurevScreen::eggPrize(coins, static_cast<int>(v % 49)) * coins);
    }
    // The sum covers kDrawRange awards, each for a bet of that many coins, hence both divisors.
    const Fraction awardPerBet =
        reduce(awards, static_cast<unsigned __int128>(kDrawRange) * static_cast<unsigned>(coins));
    result.bonusPerBet = multiply(result.triggerFrequency, awardPerBet);
    result.bonusPercent = 100.0 * toDouble(result.bonusPerBet);
    result.payingBonus = result.triggerFrequency;  // every egg pays
    return result;
}

ReturnReport eggBonusReport(uint64_t /*rounds*/) {
    return bonusMachineReport(DederoRurevScreen::rules(), &eggBonusReturn);
}

}  // namespace rtp
