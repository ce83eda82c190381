// DOZEZ OVAZO's return beside its line pays: the cannon bonus by the scatters that start it.
#include "machines/animated/jolly_roger.h"

#include <cstdio>
#include <string>

#include "machines/animated/five_reel_return.h"

void JollyRogerScreen::addFeatureReturn(ReturnReport& report) {
    // The bonus pays flat credits: per coin it is the trigger's expected total over the bet.
    rtp::five::addFeatureTotals(report, rules(), "cannon bonus", [](int lines, int coins) {
        const auto chances = rtp::five::windowCountChances(rules(), kScatter);
        long double expected = 0.0L;
        for (size_t k = 3; k < chances.size(); ++k) {
            expected +=
                chances[k].value() * CannonBonus::expectedTotal(CannonBonus::shotsFor(static_cast<int>(k)));
        }
        return static_cast<double>(expected / (lines * coins));
    });
    for (int shots : {6, 8, 10}) {
        ReturnFigure f;
        f.bet = "cannon bonus of " + std::to_string(shots) + " shots, expected credits / 100";
        const long double total = CannonBonus::expectedTotal(shots);
        char text[64];
        std::snprintf(text, sizeof text, "%.12Lf", total / 100.0L);
        f.exact = text;
        f.percent = static_cast<double>(total);
        report.push_back(f);
    }
}
