#pragma once
// Return to player of VARE RIZEZ: its reels, and what VARE RIZEZ's ring adds per coin bet
// (the family's report: machines/special_event/bonus_return.h).
#include <cstdint>

#include "machines/special_event/bonus_return.h"

namespace rtp {

// VARE RIZEZ's ring: three marked stops start it, whatever the line pays. Each landing is taken as
// uniform over the twelve squares (the landing draw avoids the square under the light, but the light has
// made at least three uniform moves away from a known square by then: within 0.1% of uniform). With d
// doublings the ring holds 2 Free Spin, 9 - d 2X and 1 + d Game Over squares, so, Free Spins aside, the
// next landing doubles with chance (9 - d) / 10 and ends with (1 + d) / 10. The prize does not depend on
// the bet.
Fraction ringPrizeExpectation();

BonusReturn ringBonusReturn(int coins);

ReturnReport ringBonusReport(uint64_t /*rounds*/);

}  // namespace rtp
