#pragma once
// Return to player of VERAVORA ZEVARU: its reels, and what VERAVORA ZEVARU's relic dials add per coin bet
// (the family's report: machines/special_event/bonus_return.h).
#include <cstdint>

#include "machines/special_event/bonus_return.h"

namespace rtp {

// VERAVORA ZEVARU's relic dials: fifteen dial stops, each rand() % 10, a relic on 1, 3, 7 and 9 and the
// multiplier symbol on 4; a lit multiplier is rand() % 4 + 2 (2-5 alike, mean 3.5). The award per coin
// bet is relics × multiplier: E[R] + 2.5 E[R; lit], with E[R; lit] = E[R] - E[R; no 4 on any dial] and a
// relic dial never a 4. The chance of no 4 on fourteen dials is solved in long double.
BonusReturn relicDialBonusReturn(int coins);

ReturnReport relicDialBonusReport(uint64_t /*rounds*/);

}  // namespace rtp
