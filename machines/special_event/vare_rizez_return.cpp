/*
 * Works out in fractions what the ring bonus adds to the return. One function averages the prize
 * over the possible doublings, the next weighs that by how often the stops trigger, and the last
 * passes this step to the family's shared report.
 */
#include "machines/special_event/vare_rizez_return.h"

#include <algorithm>
#include <cmath>

#include "machines/special_event/vare_rizez.h"

namespace rtp {

Fraction ringPrizeExpectation() {
    Fraction expected = reduce(0, 1);
    Fraction reach = reduce(1, 1);  // chance of reaching d doublings
    // The ring ends at once with chance 1/10 for 5 credits, or after one doubling with 9/10 × 2/10
    // = 0.18 for 10. At d = 9 the ending chance is 10/10, so the chances add up to 1.
    for (int d = 0; d <= VareRizezScreen::kMaxDoublings; ++d) {
        const Fraction ends = multiply(reach, reduce(static_cast<unsigned>(1 + d), 10));
        expected =
            add(expected, multiply(ends, reduce(static_cast<unsigned>(VareRizezScreen::ringPrize(d)), 1)));
        reach = multiply(reach, reduce(static_cast<unsigned>(9 - d), 10));
    }
    return expected;
}

BonusReturn ringBonusReturn(int coins) {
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
    // The prize is fixed in credits, so its worth per coin falls as coins rise; coins must not be
    // 0.
    result.bonusPerBet = multiply(result.triggerFrequency,
                                  multiply(ringPrizeExpectation(), reduce(1, static_cast<unsigned>(coins))));
    result.bonusPercent = 100.0 * toDouble(result.bonusPerBet);
    return result;
}

ReturnReport ringBonusReport(uint64_t /*rounds*/) {
    return bonusMachineReport(VareRizezScreen::rules(), &ringBonusReturn);
}

}  // namespace rtp
