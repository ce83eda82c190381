#pragma once
// Sets a machine's money up for a test: the state a player would reach by inserting money,
// stepping the denomination or typing, given at once. Assertions read the machine's own views.
#include <cstdint>
#include <string>
#include <utility>

#include "machines/reel_money.h"

struct ReelMoneyTestAccess {
    static void setCredits(ReelMoney& m, int64_t credits) { m.credits_ = credits; }
    static void setWin(ReelMoney& m, int64_t win) { m.win_ = win; }
    static void setPaid(ReelMoney& m, int64_t paid) { m.paid_ = paid; }
    static void setDenomination(ReelMoney& m, int index) { m.chooseDenomination(index); }
    static void setInsertMoneyOpen(ReelMoney& m, int open) { m.insertMoneyOpen_ = open; }
    static void setMoneyDigits(ReelMoney& m, std::string digits) { m.moneyDigits_ = std::move(digits); }
    static void setIntroPlayed(ReelMoney& m, int played) { m.introPlayed_ = played; }
};
