// ZERA DU ZUZIZED's return beside its line pays: the quiz's trigger chance and its award answered at
// random.
#include "machines/animated/zera_du_zuzized.h"

#include <cstdio>

#include "machines/animated/five_reel_return.h"

long double ZeraDuZuzizedScreen::triggerChance() {
    long double chance = 1;
    for (int reel : {0, 2, 4}) {
        const long double q = static_cast<long double>(rtp::five::cellWeights(
                                  rules().reels[static_cast<size_t>(reel)])[kBonusSymbol]) /
                              static_cast<long double>(rtp::kDrawRange);
        chance *= 1 - (1 - q) * (1 - q) * (1 - q);
    }
    return chance;
}

void ZeraDuZuzizedScreen::addFeatureReturn(ReturnReport& report) {
    // The quiz pays multiples of the total bet, so per coin it adds the same at every bet.
    rtp::five::addFeatureTotals(report, rules(), "quiz answered at random", [](int, int) {
        return static_cast<double>(triggerChance() * QuizBonus::expectedRandomAward());
    });
    ReturnFigure f;
    f.bet = "quiz answered at random, expected total bets (hits: trigger, any lines)";
    char text[64];
    std::snprintf(text, sizeof text, "%.12Lf", QuizBonus::expectedRandomAward());
    f.exact = text;
    f.percent = static_cast<double>(100.0L * QuizBonus::expectedRandomAward());
    f.hitFrequency = static_cast<double>(triggerChance());
    report.push_back(f);
}
