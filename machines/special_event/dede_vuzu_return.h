#pragma once
// Return to player of DEDE VUZU: its reels, and what DEDE VUZU's thermometer adds per coin bet
// (the family's report: machines/special_event/bonus_return.h).
#include <cstdint>

#include "machines/special_event/bonus_return.h"

namespace rtp {

// DEDE VUZU's thermometer: a base-game spin raises it by its HeatUps (to 10 at most); a trigger pays its
// line's price times the thermometer and leaves it at 1. The long-run share of spins at each thermometer
// value is the stationary distribution of that chain, solved here in long double.
BonusReturn thermometerBonusReturn(int coins);

ReturnReport thermometerBonusReport(uint64_t /*rounds*/);

}  // namespace rtp
