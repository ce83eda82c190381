#pragma once
// Return to player of RIDA ZA ZAR: its reels, and what RIDA ZA ZAR's tags add per coin bet
// (the family's report: machines/special_event/bonus_return.h).
#include <cstdint>

#include "machines/special_event/bonus_return.h"

namespace rtp {

// RIDA ZA ZAR's tags: each bonus spin scores s with the windows' distribution and the bonus goes on while
// it scores, so the expected sum is E[s] / P(s = 0); the award is the sum times the coins bet.
BonusReturn tagBonusReturn(int coins);

ReturnReport tagBonusReport(uint64_t /*rounds*/);

}  // namespace rtp
