/*
 * Works out exactly, by going through each possible bonus spin instead of playing rounds, what the
 * tag bonus adds per coin bet. tagBonusReport hands tagBonusReturn to the family's report as its
 * bonus part.
 */
#include "machines/special_event/rida_za_zar_return.h"

#include <algorithm>
#include <cmath>

#include "machines/special_event/rida_za_zar.h"

namespace rtp {

BonusReturn tagBonusReturn(int coins) {
    const auto& rules = RidaZaZarScreen::rules();
    BonusReturn result;
    result.triggerFrequency = lineFrequency(
        rules, [coins](const three_reel::Symbols& s) { return RidaZaZarScreen::triggersBonus(s, coins); });
    // Looping over the table's 64 entries weights each symbol by how often it stands there: 64 x
    // 64 x 64 = 262144 equally weighted spins.
    const auto& table = RidaZaZarScreen::kBonusWindowTable;
    unsigned __int128 scoreSum = 0;
    unsigned __int128 blanks = 0;
    for (const int a : table) {
        for (const int b : table) {
            for (const int c : table) {
                const int score = RidaZaZarScreen::scoreBonusSpin({a, b, c});
                scoreSum += static_cast<unsigned>(score);
                // Both tallies share the divisor 262144, so it cancels and scoreSum / blanks is
                // already the expected sum of a whole bonus.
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

ReturnReport tagBonusReport(uint64_t /*rounds*/) {
    return bonusMachineReport(RidaZaZarScreen::rules(), &tagBonusReturn);
}

}  // namespace rtp
