// The return-to-player tool on DERI RIDI and the bonus machines, and the draw bias it models for
// 100-entry tables.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numeric>
#include <random>

#include "machines/traditional/rare_find.h"
#include "tools/rtp/bonus_return.h"
#include "tools/rtp/rtp.h"

TEST(ReturnToPlayer, RareFindExactFigures) {
    struct Case {
        int coins;
        const char* numerator;
        const char* denominator;
        double percent;
    };
    const Case cases[] = {
        {1, "280185", "262144", 106.882095},
        {2, "280185", "262144", 106.882095},
        {3, "868555", "786432", 110.442479},
    };
    for (const Case& c : cases) {
        const rtp::CoinReturn r = rtp::returnToPlayer(RareFindScreen::rules(), c.coins);
        EXPECT_EQ(rtp::toString(r.wonPerBet.numerator), c.numerator) << c.coins << " coins";
        EXPECT_EQ(rtp::toString(r.wonPerBet.denominator), c.denominator) << c.coins << " coins";
        EXPECT_NEAR(r.percent, c.percent, 5e-7) << c.coins << " coins";
    }
}

TEST(ReturnToPlayer, HundredEntryTablesFavourTheFirst68Entries) {
    // Stop i stands once in the table: entry i is drawn 328 times in 32768 below 68, else 327.
    std::array<int, 100> table{};
    std::iota(table.begin(), table.end(), 0);
    std::array<int, 100> strip{};
    strip.fill(1);
    three_reel::MachineRules rules;
    rules.reelStrip = strip;
    rules.stopWeights = {table, table, table};
    const auto counts = rtp::stopDrawCounts(rules, 1);
    EXPECT_EQ(counts[0], 328u);
    EXPECT_EQ(counts[67], 328u);
    EXPECT_EQ(counts[68], 327u);
    EXPECT_EQ(counts[99], 327u);
    EXPECT_EQ(std::accumulate(counts.begin(), counts.end(), uint64_t{0}), rtp::kDrawRange);
}

TEST(ReturnToPlayer, BiasChangesTheReturn) {
    // A machine paying 1 coin only on stop 0 of each reel: (328/32768)^3 with the bias, not (1/100)^3.
    std::array<int, 100> table{};
    std::iota(table.begin(), table.end(), 0);
    std::array<int, 100> strip{};
    strip.fill(1);
    strip[0] = 2;
    three_reel::MachineRules rules;
    rules.reelStrip = strip;
    rules.stopWeights = {table, table, table};
    rules.evaluate = [](const three_reel::Symbols& s, int coins) {
        return s[0] == 2 && s[1] == 2 && s[2] == 2 ? coins : 0;
    };
    const rtp::CoinReturn r = rtp::returnToPlayer(rules, 1);
    EXPECT_EQ(rtp::toString(r.wonPerBet.numerator), "68921");          // 41^3
    EXPECT_EQ(rtp::toString(r.wonPerBet.denominator), "68719476736");  // 4096^3
}

// The bonus machines: the reels at Evaluate (a triggering line pays nothing there), the trigger
// frequency and the bonus, per coin count.
TEST(ReturnToPlayer, BonusMachinesExactFigures) {
    struct Case {
        const char* machine;
        const three_reel::MachineRules& (*rules)();
        rtp::BonusReturn (*bonus)(int coins);
        int coins;
        const char* reels;  // coins won per coin bet at Evaluate
        const char* trigger;
        const char* bonusPerBet;  // "" when only a numeric expectation exists
        double bonusPercent;
    };
    const Case cases[] = {
        {"DEDERO RUREV", &DederoRurevScreen::rules, &rtp::eggBonusReturn, 1, "109555/131072", "3375/262144",
         "7186505625/4294967296", 167.323873},
        {"DEDERO RUREV", &DederoRurevScreen::rules, &rtp::eggBonusReturn, 2, "109555/131072", "3375/262144",
         "7186505625/2147483648", 334.647746},
        {"DEDERO RUREV", &DederoRurevScreen::rules, &rtp::eggBonusReturn, 3, "336665/393216", "3375/262144",
         "21559516875/4294967296", 501.971619},
        {"DEDE VUZU", &DedeVuzuScreen::rules, &rtp::thermometerBonusReturn, 1, "76515/131072", "2349/131072", "",
         140.118008},
        {"DEDE VUZU", &DedeVuzuScreen::rules, &rtp::thermometerBonusReturn, 3, "232345/393216", "2349/131072", "",
         140.118008},
        {"RIDA ZA ZAR", &RidaZaZarScreen::rules, &rtp::tagBonusReturn, 1, "7257/8192", "3375/262144",
         "1105535/5767168", 19.169461},
        {"RIDA ZA ZAR", &RidaZaZarScreen::rules, &rtp::tagBonusReturn, 3, "7257/8192", "3375/262144",
         "1105535/5767168", 19.169461},
    };
    const auto text = [](const rtp::Fraction& f) {
        return rtp::toString(f.numerator) + "/" + rtp::toString(f.denominator);
    };
    for (const Case& c : cases) {
        const rtp::CoinReturn reels = rtp::returnToPlayer(c.rules(), c.coins);
        const rtp::BonusReturn bonus = c.bonus(c.coins);
        EXPECT_EQ(text(reels.wonPerBet), c.reels) << c.machine << ", " << c.coins << " coins";
        EXPECT_EQ(text(bonus.triggerFrequency), c.trigger) << c.machine << ", " << c.coins << " coins";
        if (*c.bonusPerBet) {
            EXPECT_EQ(text(bonus.bonusPerBet), c.bonusPerBet) << c.machine << ", " << c.coins << " coins";
        }
        EXPECT_NEAR(bonus.bonusPercent, c.bonusPercent, 5e-7) << c.machine << ", " << c.coins << " coins";
    }
}

// The thermometer's expectation against a seeded simulation of the chain through the machine's own
// draw, paytable and thermometer rules: the exact figure lies within the simulation's 99.9% interval.
TEST(ReturnToPlayer, ThermometerExpectationAgreesWithASeededRun) {
    const auto& rules = DedeVuzuScreen::rules();
    std::mt19937 draw(23);
    const auto rand15 = [&] { return static_cast<int>(draw() & 0x7FFF); };
    constexpr int kSpins = 4'000'000;
    int thermometer = 1;
    double sum = 0;
    double sumSquares = 0;
    for (int spin = 0; spin < kSpins; ++spin) {
        three_reel::Symbols line{};
        for (int reel = 0; reel < 3; ++reel)
            line[reel] = rules.reelStrip[three_reel::drawStop(rules.stopWeights[reel], rand15())];
        double won = 0;
        if (DedeVuzuScreen::triggersBonus(line, 1)) {
            won = DedeVuzuScreen::price(line, 1) * thermometer;
            thermometer = 1;
        } else {
            thermometer = DedeVuzuScreen::raisedThermometer(thermometer, line);
        }
        sum += won;
        sumSquares += won * won;
    }
    const double mean = sum / kSpins;
    const double halfWidth = 3.29 * std::sqrt((sumSquares / kSpins - mean * mean) / kSpins);
    const double exact = rtp::thermometerBonusReturn(1).bonusPercent / 100.0;
    EXPECT_NEAR(mean, exact, halfWidth) << "simulated " << mean << " +- " << halfWidth;
}
