// ZIZIZER ERIDE's return beside its line pays: the chance the balloon bonus starts, exact, and its award
// with the darts thrown at random.
#include "machines/animated/zizizer_eride.h"

#include <array>
#include <cstdio>

#include "machines/animated/five_reel_return.h"

namespace {

// The chance that a spin starts the bonus: each reel shows the scatter somewhere unless none of its three
// cells holds it, the reels apart from each other; any three adjacent reels showing it start the bonus.
rtp::five::Exact bonusChance() {
    using rtp::five::Exact;
    constexpr int kReelBits = 3 * rtp::five::kDrawBits;
    const uint64_t all = uint64_t{1} << kReelBits;
    std::array<Exact, five_reel::kReelCount> shows;
    std::array<Exact, five_reel::kReelCount> misses;
    const auto& reels = ZizizerErideScreen::rules().reels;
    for (size_t r = 0; r < reels.size(); ++r) {
        const uint64_t miss =
            rtp::kDrawRange - rtp::five::cellWeights(reels[r])[ZizizerErideScreen::kScatter];
        misses[r] = {rtp::five::BigUint(miss * miss * miss), kReelBits};
        shows[r] = {rtp::five::BigUint(all - miss * miss * miss), kReelBits};
    }
    Exact total;
    for (unsigned mask = 0; mask < 32; ++mask) {
        if ((mask & 7u) != 7u && (mask & 14u) != 14u && (mask & 28u) != 28u) continue;
        Exact chance = Exact::whole(1);
        for (size_t r = 0; r < reels.size(); ++r) chance = chance * ((mask >> r) & 1u ? shows[r] : misses[r]);
        total = total + chance;
    }
    return total;
}

}  // namespace

void ZizizerErideScreen::addFeatureReturn(ReturnReport& report) {
    const rtp::five::Exact chance = bonusChance();
    ReturnFigure start;
    start.bet = "balloon bonus starts, any lines (hits: start)";
    start.exact = chance.fraction();
    start.percent = 100.0 * chance.value();
    start.hitFrequency = chance.value();
    report.push_back(start);
    // The award is flat credits: per coin it is the trigger's chance times the expected total over the bet.
    ReturnFigure award;
    award.bet = "balloon bonus, expected credits / 100 (darts thrown at random)";
    char text[64];
    std::snprintf(text, sizeof text, "%lld / %d", static_cast<long long>(BalloonBonus::prizeSum()),
                  100 * (BalloonBonus::kBusts + 1));
    award.exact = text;
    award.percent = static_cast<double>(BalloonBonus::expectedTotalPickingAtRandom());
    report.push_back(award);
    rtp::five::addFeatureTotals(report, rules(), "balloon bonus", [](int lines, int coins) {
        return static_cast<double>(static_cast<long double>(bonusChance().value()) *
                                   BalloonBonus::expectedTotalPickingAtRandom() / (lines * coins));
    });
}
