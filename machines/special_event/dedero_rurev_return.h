#pragma once
// Return to player of DEDERO RUREV: its reels, and what DEDERO RUREV's egg adds per coin bet
// (the family's report: machines/special_event/bonus_return.h).
#include <cstdint>

#include "machines/special_event/bonus_return.h"

namespace rtp {

// DEDERO RUREV's egg: the award is eggPrize(coins, r) × coins with r = rand() % 49, so the 36 values below
// 32768 % 49 come up once more than the others.
BonusReturn eggBonusReturn(int coins);

ReturnReport eggBonusReport(uint64_t /*rounds*/);

}  // namespace rtp
