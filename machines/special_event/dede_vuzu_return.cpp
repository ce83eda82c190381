#include "machines/special_event/dede_vuzu_return.h"

#include <algorithm>
#include <cmath>

#include "machines/special_event/dede_vuzu.h"

namespace rtp {

BonusReturn thermometerBonusReturn(int coins) {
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

ReturnReport thermometerBonusReport(uint64_t /*rounds*/) {
    return bonusMachineReport(DedeVuzuScreen::rules(), &thermometerBonusReturn);
}

}  // namespace rtp
