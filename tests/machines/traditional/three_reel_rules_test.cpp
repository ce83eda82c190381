// Money arithmetic of the three-reel pattern: insert money, cash-out truncation, count-up steps.
#include <gtest/gtest.h>

#include <cstdint>

#include "machines/traditional/three_reel_rules.h"

using namespace three_reel;

// An insert takes only whole dollars that buy whole credits, up to a cap of 10,000 credits. At
// 9,990 credits and 25 cents, 10 more fit, worth $2.50, so $2 buys 8. An accepted insert may still
// buy and take nothing; refusal is kept for an amount of 0 or one above the bankroll.
TEST(ThreeReelRules, InsertMoneyTable) {
    struct Case {
        const char* name;
        int64_t amount, bankroll, credits;
        float denomination;
        bool accepted;
        int64_t bought, taken;
    };
    const Case cases[] = {
        {"$7 at $5 buys 1, $2 stay", 7, 3000, 0, 5.0f, true, 1, 5},
        {"$3 at 5c is exactly 60", 3, 3000, 0, 0.05f, true, 60, 3},
        {"$1 at 5c rounds up to 20", 1, 3000, 0, 0.05f, true, 20, 1},
        {"$7 at 10c", 7, 3000, 0, 0.10f, true, 70, 7},
        {"$5 at $1000 buys nothing", 5, 3000, 0, 1000.0f, true, 0, 0},
        {"9,990 at 5c: less than a dollar's worth fits, nothing bought", 5, 3000, 9990, 0.05f, true, 0, 0},
        {"9,970 at 5c: $1 buys 20 of the 30 that fit", 5, 3000, 9970, 0.05f, true, 20, 1},
        {"9,990 at 25c: $2 buys 8 of the 10 that fit", 9, 3000, 9990, 0.25f, true, 8, 2},
        {"9,999 at 50c: half a dollar fits, nothing bought", 3, 3000, 9999, 0.50f, true, 0, 0},
        {"at the cap nothing is bought", 100, 3000, 10000, 1.0f, true, 0, 0},
        {"above the cap nothing is bought (never negative)", 100, 3000, 12500, 1.0f, true, 0, 0},
        {"cut to the cap", 50000, 100000, 0, 1.0f, true, 10000, 10000},
        {"amount 0 refused", 0, 3000, 0, 1.0f, false, 0, 0},
        {"above the bankroll refused", 3001, 3000, 0, 1.0f, false, 0, 0},
        {"the whole bankroll", 3000, 3000, 0, 0.25f, true, 10000, 2500},
        {"nine digits at $1000", 999999999, 999999999, 0, 1000.0f, true, 10000, 10000000},
    };
    for (const Case& c : cases) {
        // The 5-cent rows guard the rounding: 0.05f lies slightly above 0.05, so 1 / 0.05f worked
        // out in double precision is just under 20 and plain truncation would give 19 credits.
        const InsertResult r = insertMoney(c.amount, c.bankroll, c.credits, c.denomination);
        EXPECT_EQ(r.accepted, c.accepted) << c.name;
        EXPECT_EQ(r.creditsBought, c.bought) << c.name;
        EXPECT_EQ(r.dollarsTaken, c.taken) << c.name;
    }
}

// Cents are dropped, not rounded: 9,999 credits at 5 cents are $499.95 and pay 499, and 3 credits
// pay 0. Exact amounts must not lose a dollar to float error, as with 20 credits at 5 cents.
TEST(ThreeReelRules, CashOutTruncates) {
    struct Case {
        int64_t credits;
        float denomination;
        int64_t dollars;
    };
    const Case cases[] = {{21, 0.25f, 5},
                          {3, 0.05f, 0},
                          {20, 0.05f, 1},
                          {60, 0.05f, 3},
                          {10, 0.10f, 1},
                          {7, 0.50f, 3},
                          {9999, 0.05f, 499},
                          {1, 1000.0f, 1000},
                          {0, 5.0f, 0},
                          {33333, 0.10f, 3333},
                          {2000000, 1000.0f, 2000000000}};
    for (const Case& c : cases) {
        EXPECT_EQ(creditsToDollars(c.credits, c.denomination), c.dollars)
            << c.credits << " credits at " << c.denomination;
    }
}

TEST(ThreeReelRules, BankrollSumsSaturateAtTheClamp) {
    EXPECT_EQ(addToBankroll(999'999'000, 5000), kBankrollClamp);
    // 2,000,000,000 credits at $1000 come to 2,000,000,000,000 dollars, far beyond 32 bits, so the
    // sum has to be limited before it is stored in a narrower type.
    EXPECT_EQ(addToBankroll(100, creditsToDollars(2'000'000'000, 1000.0f)), kBankrollClamp);
    EXPECT_EQ(addToBankroll(100, -40), 60);
    // The lower end is limited too: 100 - 400 gives 0, not -300.
    EXPECT_EQ(addToBankroll(100, -400), 0);
}

// The step grows with the amount already paid, changing at 20, 50 and 500, and the rows sit on
// both sides of each limit. Counting from 0, 20 steps of 1, 6 of 5 and 45 of 10 land exactly on
// those limits.
TEST(ThreeReelRules, CountUpSteps) {
    struct Case {
        int64_t paid;
        int step;
    };
    const Case cases[] = {{0, 1}, {19, 1}, {20, 5}, {49, 5}, {50, 10}, {499, 10}, {500, 50}, {4950, 50}};
    for (const Case& c : cases) EXPECT_EQ(countUpStep(c.paid), c.step) << "paid " << c.paid;
}

// Symbols 1 and 5 are the nearest ones outside the group. The result is the int 1 or 0, not just
// any nonzero value.
TEST(ThreeReelRules, AnyBarGroup) {
    for (int symbol = 0; symbol <= 9; ++symbol) {
        EXPECT_EQ(isAnyOf234(symbol), symbol >= 2 && symbol <= 4 ? 1 : 0) << symbol;
    }
}

TEST(ThreeReelRules, StopDrawIsModuloOfTheTableSize) {
    const int table[100] = {};
    int hundred[100];
    // Each entry holds its own index, so the value returned is the index drawn: 32767 is 327 x 100
    // + 67, which gives 67.
    for (int i = 0; i < 100; ++i) hundred[i] = i;
    EXPECT_EQ(drawStop(hundred, 32767), 67);
    EXPECT_EQ(drawStop(hundred, 199), 99);
    // The divisor is the length of the span, not of the array behind it: 32767 modulo 64 is 63,
    // the last entry in view.
    EXPECT_EQ(drawStop(std::span<const int>(table, 64), 32767), 0);
}
