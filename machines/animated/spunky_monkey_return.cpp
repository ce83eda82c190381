// DADERE ZUDEDE's return beside its line pays: the tree bonus, its first fall taken.
#include "machines/animated/spunky_monkey.h"

#include <cstdio>

#include "machines/animated/five_reel_return.h"

void SpunkyMonkeyScreen::addFeatureReturn(ReturnReport& report) {
    // The prizes are flat credits: per coin the trigger's chance times one fall, over the bet.
    rtp::five::addFeatureTotals(report, rules(), "tree bonus (first fall taken)", [](int lines, int coins) {
        const long double fall = TreeBonus::expectedFall();
        return static_cast<double>(rtp::five::chanceOfAtLeast(rules(), kScatter, 3) * fall / (lines * coins));
    });
    ReturnFigure f;
    f.bet = "one fall, expected credits / 100";
    char text[64];
    std::snprintf(text, sizeof text, "%.12Lf", TreeBonus::expectedFall() / 100.0L);
    f.exact = text;
    f.percent = static_cast<double>(TreeBonus::expectedFall());
    report.push_back(f);
}
