// sv-rtp's figures for the three-reel bonus machines: the reels at Evaluate, how often the bonus comes,
// the bonus's return per coin count, and the thermometer's expectation against a seeded run.
#include "machines/special_event/bonus_return.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "machines/machine_registry.h"
#include "machines/special_event/dede_vuzu.h"
#include "machines/special_event/dede_vuzu_return.h"
#include "machines/special_event/dedero_rurev.h"
#include "machines/special_event/dedero_rurev_return.h"
#include "machines/special_event/rida_za_zar.h"
#include "machines/special_event/rida_za_zar_return.h"

// The bonus machines: the reels at Evaluate (a triggering line pays nothing there), the trigger
// frequency and the bonus, per coin count.
TEST(BonusReturn, ExactFigures) {
    // The fractions are text so that they are compared exactly, without rounding. The rules and
    // bonus members are function pointers, which lets one loop serve three machines.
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
    // The percentage is 100 times the fraction beside it: 7186505625/4294967296 is 1.67323873,
    // hence 167.323873. For DEDERO RUREV the bonus per coin bet grows with the coins, so two coins
    // give twice and three coins three times that figure; the other two machines' rows do not
    // change with the coins.
    const Case cases[] = {
        {"DEDERO RUREV", &DederoRurevScreen::rules, &rtp::eggBonusReturn, 1, "109555/131072", "3375/262144",
         "7186505625/4294967296", 167.323873},
        {"DEDERO RUREV", &DederoRurevScreen::rules, &rtp::eggBonusReturn, 2, "109555/131072", "3375/262144",
         "7186505625/2147483648", 334.647746},
        {"DEDERO RUREV", &DederoRurevScreen::rules, &rtp::eggBonusReturn, 3, "336665/393216", "3375/262144",
         "21559516875/4294967296", 501.971619},
        {"DEDE VUZU", &DedeVuzuScreen::rules, &rtp::thermometerBonusReturn, 1, "76515/131072", "2349/131072",
         "", 140.118008},
        {"DEDE VUZU", &DedeVuzuScreen::rules, &rtp::thermometerBonusReturn, 3, "232345/393216", "2349/131072",
         "", 140.118008},
        {"RIDA ZA ZAR", &RidaZaZarScreen::rules, &rtp::tagBonusReturn, 1, "7257/8192", "3375/262144",
         "1105535/5767168", 19.169461},
        {"RIDA ZA ZAR", &RidaZaZarScreen::rules, &rtp::tagBonusReturn, 3, "7257/8192", "3375/262144",
         "1105535/5767168", 19.169461},
    };
    // Nothing is reduced here, so the library's own numerator and denominator must match the
    // table's digits.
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
        // The tolerance is half a unit in the sixth decimal, the last one the table gives.
        EXPECT_NEAR(bonus.bonusPercent, c.bonusPercent, 5e-7) << c.machine << ", " << c.coins << " coins";
    }
}

// The thermometer's expectation against a seeded simulation of the chain through the machine's own
// draw, paytable and thermometer rules: the exact figure lies within the simulation's 99.9% interval.
TEST(BonusReturn, ThermometerExpectationAgreesWithASeededRun) {
    const auto& rules = DedeVuzuScreen::rules();
    // The fixed seed makes every run draw the same numbers, so the result does not vary between
    // runs.
    std::mt19937 draw(23);
    // Keeps the low 15 bits, a value from 0 to 32767.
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
        // The order matters: a triggering line is paid with the thermometer as earlier spins left
        // it, and only then does it fall back to 1. With the thermometer at 4, a price of p pays
        // 4p. Other lines pay nothing here and only pass through raisedThermometer.
        if (DedeVuzuScreen::triggersBonus(line, 1)) {
            won = DedeVuzuScreen::price(line, 1) * thermometer;
            thermometer = 1;
        } else {
            thermometer = DedeVuzuScreen::raisedThermometer(thermometer, line);
        }
        // Spins without a bonus add 0 but still count in kSpins, so the mean is coins won per
        // spin, which at one coin is also per coin bet.
        sum += won;
        sumSquares += won * won;
    }
    const double mean = sum / kSpins;
    // The variance is the mean of the squares less the square of the mean; divided by the number
    // of spins, its root is the standard error. 3.29 is the two-sided 99.9% point of the normal
    // distribution.
    const double halfWidth = 3.29 * std::sqrt((sumSquares / kSpins - mean * mean) / kSpins);
    // Turns percent into coins per coin bet, the unit of the mean: 140.118008 becomes 1.40118008.
    const double exact = rtp::thermometerBonusReturn(1).bonusPercent / 100.0;
    EXPECT_NEAR(mean, exact, halfWidth) << "simulated " << mean << " +- " << halfWidth;
}

TEST(BonusReturn, RegistryRowsReportTheReelsAndTheBonusPerCoinCount) {
    for (const int id : {22, 23, 24}) {
        const MachineEntry* machine = findMachine(id);
        ASSERT_NE(machine, nullptr) << id;
        ASSERT_NE(machine->returnToPlayer, nullptr) << id;
        const ReturnReport report = machine->returnToPlayer(0);
        // The rows come in pairs per coin count, reels alone and then with the bonus, so indexes 0
        // and 1 are one coin and 4 and 5 are three. This must be an ASSERT because rows are
        // indexed below.
        ASSERT_EQ(report.size(), 6u) << id;
        EXPECT_EQ(report[0].bet, "1 coin, reels") << id;
        // rfind with position 0 can match only at the start, so this tests the prefix and leaves
        // the frequency open.
        EXPECT_EQ(report[1].bet.rfind("1 coin, with the bonus (once in ", 0), 0u) << report[1].bet;
        EXPECT_GT(report[1].percent, report[0].percent) << id;
        EXPECT_GT(report[1].hitFrequency, report[0].hitFrequency) << id;
    }
    const ReturnReport egg = findMachine(22)->returnToPlayer(0);
    // Three coins with the bonus is the sum of the two figures in the table above: 336665/393216 +
    // 21559516875/4294967296, over the common denominator 12884901888.
    EXPECT_EQ(egg[5].exact, "75710389345 / 12884901888");
    // 262144 / 3375 is 77.67 when rounded.
    EXPECT_EQ(egg[1].bet, "1 coin, with the bonus (once in 77.67 spins: 3375 / 262144)");
    EXPECT_EQ(findMachine(23)->returnToPlayer(0)[1].exact, "long-run expectation");
    // The reels' 76515/131072 is 58.376312 percent, and the bonus adds 140.118008.
    EXPECT_NEAR(findMachine(23)->returnToPlayer(0)[1].percent, 198.494320, 5e-6);
    // Index 3 is two coins with the bonus: 7257/8192 is 5108928/5767168, and adding 1105535 gives
    // 6214463.
    EXPECT_EQ(findMachine(24)->returnToPlayer(0)[3].exact, "6214463 / 5767168");
}
