// The return-to-player tool on every three-reel machine, nudges and bonuses included, and the draw bias
// it models for 100-entry tables.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numeric>
#include <random>

#include "machines/traditional/deja_vu.h"
#include "machines/traditional/five_times_dice_deluxe.h"
#include "machines/traditional/music_bars.h"
#include "machines/traditional/precious_metals.h"
#include "machines/traditional/precious_metals_deluxe.h"
#include "machines/traditional/quorvex_super_sevens.h"
#include "machines/traditional/rare_find.h"
#include "machines/traditional/wacky_reels.h"
#include "machines/traditional/wild_dice.h"
#include "tools/rtp/bonus_return.h"
#include "tools/rtp/poker_rtp.h"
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

TEST(ReturnToPlayer, ThreeReelMachinesExactFigures) {
    struct Case {
        const char* machine;
        const three_reel::MachineRules& (*rules)();
        int coins;
        const char* numerator;
        const char* denominator;
        double percent;
    };
    const Case cases[] = {
        {"5 VEVOD IZIZ URIRIR", &FiveTimesDiceDeluxeScreen::rules, 1, "487677", "262144", 186.034012},
        {"5 VEVOD IZIZ URIRIR", &FiveTimesDiceDeluxeScreen::rules, 2, "487677", "262144", 186.034012},
        {"5 VEVOD IZIZ URIRIR", &FiveTimesDiceDeluxeScreen::rules, 3, "561427", "262144", 214.167404},
        {"DOZO RI", &DejaVuScreen::rules, 1, "10085", "8192", 123.107910},
        {"DOZO RI", &DejaVuScreen::rules, 2, "10085", "8192", 123.107910},
        {"DOZO RI", &DejaVuScreen::rules, 3, "121895", "98304", 123.998006},
        {"ZODED ARAD", &MusicBarsScreen::rules, 1, "42367", "32768", 129.293823},
        {"ZODED ARAD", &MusicBarsScreen::rules, 2, "42367", "32768", 129.293823},
        {"ZODED ARAD", &MusicBarsScreen::rules, 3, "130601", "98304", 132.854207},
        {"QUORVEX SUPER SEVENS", &QuorvexSuperSevensScreen::rules, 1, "441075", "262144", 168.256760},
        {"QUORVEX SUPER SEVENS", &QuorvexSuperSevensScreen::rules, 2, "441075", "262144", 168.256760},
        {"QUORVEX SUPER SEVENS", &QuorvexSuperSevensScreen::rules, 3, "1321225", "786432", 168.002446},
        {"DIZUZADI RAVAZU VEVODE", &PreciousMetalsDeluxeScreen::rules, 1, "17445", "16384", 106.475830},
        {"DIZUZADI RAVAZU VEVODE", &PreciousMetalsDeluxeScreen::rules, 2, "17445", "16384", 106.475830},
        {"DIZUZADI RAVAZU VEVODE", &PreciousMetalsDeluxeScreen::rules, 3, "17445", "16384", 106.475830},
        {"ROZUVARO DIDURI", &PreciousMetalsScreen::rules, 1, "85489", "65536", 130.445862},
        {"ROZUVARO DIDURI", &PreciousMetalsScreen::rules, 2, "85489", "65536", 130.445862},
        {"ROZUVARO DIDURI", &PreciousMetalsScreen::rules, 3, "85489", "65536", 130.445862},
        {"ROZUVARO DIDURI", &PreciousMetalsScreen::rules, 4, "85489", "65536", 130.445862},
        {"ROZUVARO DIDURI", &PreciousMetalsScreen::rules, 5, "85489", "65536", 130.445862},
        {"RODUZ OREVI", &WackyReelsScreen::rules, 1, "333677", "262144", 127.287674},
        {"RODUZ OREVI", &WackyReelsScreen::rules, 2, "333677", "262144", 127.287674},
        {"RODUZ OREVI", &WackyReelsScreen::rules, 3, "333677", "262144", 127.287674},
        {"VERU ZARO", &WildDiceScreen::rules, 1, "25117", "16384", 153.302002},
        {"VERU ZARO", &WildDiceScreen::rules, 2, "25117", "16384", 153.302002},
        {"VERU ZARO", &WildDiceScreen::rules, 3, "151577", "98304", 154.192098},
    };
    for (const Case& c : cases) {
        const rtp::CoinReturn r = rtp::returnToPlayer(c.rules(), c.coins);
        EXPECT_EQ(rtp::toString(r.wonPerBet.numerator), c.numerator)
            << c.machine << ", " << c.coins << " coins";
        EXPECT_EQ(rtp::toString(r.wonPerBet.denominator), c.denominator)
            << c.machine << ", " << c.coins << " coins";
        EXPECT_NEAR(r.percent, c.percent, 5e-7) << c.machine << ", " << c.coins << " coins";
    }
}

TEST(ReturnToPlayer, ANudgedStopIsEvaluatedAtItsNeighbour) {
    // Every reel always rests on stop 0, a blank that the nudge list moves to stop 1.
    static constexpr std::array<int, 3> kStrip{1, 2, 1};
    static constexpr std::array<int, 64> kTable{};
    static constexpr std::array<three_reel::NudgeStop, 1> kNudges{{{0, +1}}};
    three_reel::MachineRules rules;
    rules.reelStrip = kStrip;
    rules.stopWeights = {kTable, kTable, kTable};
    rules.evaluate = [](const three_reel::Symbols& s, int coins) {
        return s[0] == 2 && s[1] == 2 && s[2] == 2 ? 7 * coins : 0;
    };
    EXPECT_EQ(rtp::toString(rtp::returnToPlayer(rules, 1).wonPerBet.numerator), "0");
    rules.nudgeStops = kNudges;
    const rtp::CoinReturn r = rtp::returnToPlayer(rules, 2);
    EXPECT_EQ(rtp::toString(r.wonPerBet.numerator), "7");
    EXPECT_EQ(rtp::toString(r.wonPerBet.denominator), "1");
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

TEST(ReturnToPlayer, PokerStrategyHolds) {
    using namespace video_poker;
    struct Case {
        int variant;
        std::array<int, 5> deckIndex;  // (suit - 1) * 13 + rank - 1; 52 the joker
        std::array<int, 5> holds;
    };
    // Hearts 0-12, clubs 13-25, diamonds 26-38, spades 39-51 (two first, ace last).
    const Case cases[] = {
        {kJacksOrBetter, {11, 24, 5, 40, 2}, {1, 1, 0, 0, 0}},   // kings
        {kJacksOrBetter, {0, 3, 6, 9, 20}, {1, 1, 1, 1, 0}},     // four hearts
        {kJacksOrBetter, {0, 13, 6, 35, 20}, {1, 1, 0, 0, 0}},   // twos
        {kJacksOrBetter, {3, 17, 31, 45, 12}, {1, 1, 1, 1, 0}},  // 5-6-7-8 of mixed suits, ace
        {kJacksOrBetter, {12, 23, 2, 17, 33}, {1, 1, 0, 0, 0}},  // ace, queen
        {kJacksOrBetter, {8, 9, 10, 11, 12}, {1, 1, 1, 1, 1}},   // royal
        {kDeucesWild, {0, 24, 31, 41, 7}, {1, 0, 0, 0, 0}},      // a deuce alone
        {kJokersWild, {52, 11, 24, 5, 40}, {1, 1, 1, 0, 0}},     // joker with kings
    };
    VideoPokerScreen machine(0);
    for (const Case& c : cases) {
        std::array<const Card*, 5> cards{};
        for (size_t j = 0; j < 5; ++j) cards[j] = machine.deck[static_cast<size_t>(c.deckIndex[j])].get();
        EXPECT_EQ(rtp::simpleHolds(c.variant, cards), c.holds)
            << "variant " << c.variant << " case " << (&c - cases);
    }
}

TEST(ReturnToPlayer, PokerSimulationIsSeeded) {
    const rtp::PokerReturn a = rtp::simulatePoker(video_poker::kJacksOrBetter, 2000, 5);
    const rtp::PokerReturn b = rtp::simulatePoker(video_poker::kJacksOrBetter, 2000, 5);
    EXPECT_EQ(a.hands, 20000);
    EXPECT_EQ(a.maxBetPercent, b.maxBetPercent);
    EXPECT_GT(a.maxBetPercent, 70.0);
    EXPECT_LT(a.maxBetPercent, 120.0);
    EXPECT_GT(a.hitFrequency, 0.3);
}
