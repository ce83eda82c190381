#pragma once
// What the ledger properties watch of an insert: an action that confirmed the insert-money popup on an
// amount whose credits would not all fit under the cap. Every ledger test counts them and must see some,
// so the purchase at the cap is played, not only the easy ones.
#include <cstdint>
#include <string>

#include "machines/machine_money.h"

struct InsertWatch {
    bool open = false;
    std::string digits;
    int64_t credits = 0;
    int64_t bankroll = 0;
    float denomination = 1.0f;

    // The popup closed on an amount the bankroll covers, and the cap decided what it bought.
    bool cutByCap(bool openAfter) const {
        if (!open || openAfter || digits.empty()) return false;
        const int64_t amount = std::stoll(digits);
        if (amount < 1 || amount > bankroll) return false;
        return machine_money::dollarsToCredits(amount, denomination) > machine_money::kMaxCredits - credits;
    }
};
