// The return-to-player tool on DERI RIDI, and the draw bias it models for 100-entry tables.
#include <gtest/gtest.h>

#include <array>
#include <numeric>

#include "machines/traditional/rare_find.h"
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
