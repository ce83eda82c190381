/*
 * Converts between dollars and credits, prices a purchase of credits, and books spins and bonus
 * awards into the player record. The conversions turn the float denomination into whole cents
 * first, work in 128-bit integers and narrow the result at the end. The booking functions keep
 * dollar totals as floats and counters as int32 cells, and they write no statistic cell for a
 * screen id outside the table's columns.
 */
#include "machines/machine_money.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "casino/player_record.h"

namespace machine_money {

namespace {

using int128 = __int128;

// Needed because a quotient can outgrow int64: at 5 cents the credits are twenty times the
// dollars.
int64_t saturate(int128 value) {
    if (value > INT64_MAX) return INT64_MAX;
    if (value < INT64_MIN) return INT64_MIN;
    return static_cast<int64_t>(value);
}

}  // namespace

int64_t denominationCents(float denomination) {
    return std::llround(static_cast<double>(denomination) * 100.0);
}

int64_t creditsToDollars(int64_t credits, float denomination) {
    // Integer division truncates toward zero, as the cash-out does.
    return saturate(static_cast<int128>(credits) * denominationCents(denomination) / 100);
}

int64_t dollarsToCredits(int64_t amount, float denomination) {
    const int64_t cents = denominationCents(denomination);
    // A denomination under half a cent rounds to 0 cents, which would divide by zero below.
    if (cents <= 0) return 0;
    const int128 amountCents = static_cast<int128>(amount) * 100;
    const int128 whole = amountCents / cents;
    // The remainder matters only for cents that do not divide 100: $1 at 30 cents is 3 credits
    // with 10 cents over, so 4. At 5, 10, 25 or 50 cents it is zero.
    const bool roundUp = cents < 100 && amountCents % cents != 0;
    return saturate(roundUp ? whole + 1 : whole);
}

// Example: $5 at 25 cents with 9990 of 10000 credits. 20 credits are wanted, room cuts them to 10,
// those are worth 2 whole dollars, and 2 dollars buy 8 credits. The result is 8 credits for $2,
// with room for 2 left over.
InsertResult insertMoney(int64_t amount, int64_t bankroll, int64_t credits, float denomination,
                         int64_t maxCredits) {
    InsertResult result;
    if (amount < 1 || amount > bankroll) return result;
    result.accepted = true;
    const int64_t cents = denominationCents(denomination);
    if (cents <= 0) return result;
    // Wins may have carried the credits past the cap; without the floor at 0 the room would turn
    // negative and so would the purchase.
    const int64_t room = std::max<int64_t>(0, maxCredits - credits);
    const int64_t wanted = std::min(dollarsToCredits(amount, denomination), room);
    // Whole dollars only: the dollars the wanted credits are worth, and the credits those dollars buy.
    const int128 dollars = static_cast<int128>(wanted) * cents / 100;
    result.creditsBought = saturate(dollars * 100 / cents);
    // Rounded up, so a denomination that is no whole fraction of a dollar could not give a part free
    // either; for every denomination on the tables it is exact.
    result.dollarsTaken = saturate((static_cast<int128>(result.creditsBought) * cents + 99) / 100);
    return result;
}

int64_t addToBankroll(int64_t bankroll, int64_t dollars) {
    // Both operands stay far from int64 limits once clamped, so the sum itself cannot overflow.
    const int64_t a = std::clamp<int64_t>(bankroll, -kBankrollClamp, kBankrollClamp);
    const int64_t b = std::clamp<int64_t>(dollars, -4 * kBankrollClamp, 4 * kBankrollClamp);
    return std::clamp<int64_t>(a + b, 0, kBankrollClamp);
}

// Capping the amount first keeps the sum of two values at the ceiling below half of INT64_MAX, so
// the addition cannot wrap before the outer min.
int64_t addCredits(int64_t credits, int64_t amount) {
    return std::min(kCreditCeiling, credits + std::min(amount, kCreditCeiling));
}

int32_t toInt32(int64_t value) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// VIP points are booked before the screen check, so they count even for an id without a column. In
// that case the caller's runs stay as they were.
void bookSpin(PlayerRecord& player, int screenId, const SpinBooking& spin, int& winRun, int& loseRun) {
    player.vipPoints = toInt32(static_cast<int64_t>(player.vipPoints) + spin.vipPoints);
    if (screenId < 0 || screenId >= kStatColumns) return;
    const auto cell = [&](PlayerStat row) -> int32_t& { return player.stat(row, screenId); };
    const auto bump = [](int32_t& value) { value = toInt32(static_cast<int64_t>(value) + 1); };
    bump(cell(PlayerStat::Bets));
    const float bet = static_cast<float>(spin.betCoins) * spin.denomination;
    const float won = static_cast<float>(spin.win) * spin.denomination;
    player.addStatFloat(PlayerStat::MoneyBet, screenId, bet);
    player.addStatFloat(PlayerStat::WonLoss, screenId, -bet);
    player.addStatFloat(PlayerStat::WonLoss, screenId, won);
    bump(cell(PlayerStat::Spins));
    if (spin.win > 0) {
        ++winRun;
        loseRun = 0;
        bump(cell(PlayerStat::SpinsWon));
        cell(PlayerStat::WinningStreak) = std::max(cell(PlayerStat::WinningStreak), winRun);
    } else {
        ++loseRun;
        winRun = 0;
        bump(cell(PlayerStat::SpinsLost));
        cell(PlayerStat::LosingStreak) = std::max(cell(PlayerStat::LosingStreak), loseRun);
    }
    if (won > static_cast<float>(cell(PlayerStat::LargestWin))) {
        // The cell holds whole dollars: a win of $12.75 is stored as 12.
        cell(PlayerStat::LargestWin) = toInt32(static_cast<int64_t>(std::trunc(static_cast<double>(won))));
    }
    if (spin.win >= spin.highPaysFrom) {
        bump(cell(PlayerStat::HighPays));
    } else if (spin.win > 0) {
        bump(cell(PlayerStat::LowPays));
    }
}

void bookBonusAward(PlayerRecord& player, int screenId, int64_t totalCredits, float denomination) {
    bookBonusWinnings(player, screenId, totalCredits, denomination);
    bookLargestBonusWin(player, screenId, totalCredits);
}

void bookBonusWinnings(PlayerRecord& player, int screenId, int64_t totalCredits, float denomination) {
    if (screenId < 0 || screenId >= kStatColumns) return;
    player.addStatFloat(PlayerStat::WonLoss, screenId, static_cast<float>(totalCredits) * denomination);
}

// Clamped to int32 before the comparison, so a huge award is kept as the largest int32 instead of
// wrapping to a negative number and losing.
void bookLargestBonusWin(PlayerRecord& player, int screenId, int64_t totalCredits) {
    if (screenId < 0 || screenId >= kStatColumns) return;
    int32_t& largest = player.stat(PlayerStat::LargestBonusWin, screenId);
    largest = std::max(largest, toInt32(totalCredits));
}

}  // namespace machine_money
