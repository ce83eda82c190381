#pragma once
// Money and per-spin bookkeeping every reel machine shares, three-reel and five-reel alike: the
// denomination table, the conversions between credits and dollars, the insert-money purchase (video
// poker's too), bankroll sums, and the statistics of one spin or bonus award in the player record.
#include <array>
#include <cstdint>

struct PlayerRecord;

namespace machine_money {

// Dollars per credit, the same ten values on every reel machine.
inline constexpr std::array<float, 10> kDenominationTable{0.05f, 0.10f, 0.25f,  0.50f,  1.0f,
                                                          5.0f,  25.0f, 100.0f, 500.0f, 1000.0f};
// Inserting money may bring the credits up to this; wins may take them beyond it.
inline constexpr int64_t kMaxCredits = 10000;
// The shell clamps the bankroll to this every frame and at every save.
inline constexpr int64_t kBankrollClamp = 999'999'999;
inline constexpr int kMaxMoneyDigits = 9;
// Far beyond anything a bankroll can buy, but a credit sum that cannot wrap.
inline constexpr int64_t kCreditCeiling = INT64_MAX / 4;

// A denomination in whole cents (every value a machine offers is a whole number of cents). Money is
// reckoned in these integers, never in the float: 0.05f is a shade above 5 cents, so a float product or
// quotient drifts once the sums are large.
int64_t denominationCents(float denomination);

// trunc(credits × denomination), the one way credits become dollars on every machine: leaving,
// changing the denomination, cashing out. Saturates instead of wrapping.
int64_t creditsToDollars(int64_t credits, float denomination);

// Credits bought by `amount` dollars: the quotient rounded up below a denomination of 1.00 (so $3
// at 5 cents is 60), down from 1.00 on ($7 at $5 is 1 credit).
int64_t dollarsToCredits(int64_t amount, float denomination);

// The outcome of confirming the insert-money popup.
struct InsertResult {
    bool accepted = false;  // false: amount below 1 or above the bankroll, the popup stays open
    int64_t creditsBought = 0;
    int64_t dollarsTaken = 0;  // trunc(creditsBought × denomination)
};
// The one way every machine's insert-money popup buys credits. Credits never come free: the purchase
// is cut to the room under `maxCredits`, then to the credits whole dollars pay for, so the dollars
// taken are worth every credit bought and the rest of the room stays unbought (nothing when less than
// a dollar's worth fits, as at the cap itself). Never a negative purchase.
InsertResult insertMoney(int64_t amount, int64_t bankroll, int64_t credits, float denomination,
                         int64_t maxCredits = kMaxCredits);
// Video poker sets no cap on its credits.
inline constexpr int64_t kNoCreditCap = kCreditCeiling;

// a + b kept within [0, kBankrollClamp]; bankroll sums never overflow.
int64_t addToBankroll(int64_t bankroll, int64_t dollars);

// credits + amount, saturating at kCreditCeiling.
int64_t addCredits(int64_t credits, int64_t amount);

// Within int32: what a meter, a statistic cell or the record's bankroll can hold.
int32_t toInt32(int64_t value);

// One evaluated spin as the statistics see it.
struct SpinBooking {
    int vipPoints = 0;
    int64_t betCoins = 0;  // credits taken for the spin (0 on a free spin)
    int64_t win = 0;       // the whole win of the spin, before any count-up
    float denomination = 1.0f;
    int highPaysFrom = 20;  // a win of at least this many coins is a high pay, a smaller one a low pay
};
// VIP points, bets, money bet, won/loss, spins, won and lost spins with their streaks (winRun and
// loseRun are the screen's runs of this visit), the largest win in dollars, high and low pays.
void bookSpin(PlayerRecord& player, int screenId, const SpinBooking& spin, int& winRun, int& loseRun);

// A bonus award handed to the count-up: won/loss gains total × denomination dollars, and the largest
// bonus win is kept in credits.
void bookBonusAward(PlayerRecord& player, int screenId, int64_t totalCredits, float denomination);
// Its two halves, for a bonus booked in parts (each respin's pay as it comes, the total at the end).
void bookBonusWinnings(PlayerRecord& player, int screenId, int64_t totalCredits, float denomination);
void bookLargestBonusWin(PlayerRecord& player, int screenId, int64_t totalCredits);

}  // namespace machine_money
