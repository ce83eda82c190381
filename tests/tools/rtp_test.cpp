// The return-to-player tool on DERI RIDI, and the draw bias it models for 100-entry tables.
#include <gtest/gtest.h>

#include <array>
#include <numeric>

#include "machines/traditional/rare_find.h"
#include "machines/traditional/three_reel_return.h"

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
