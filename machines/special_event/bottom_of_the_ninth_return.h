#pragma once
// ZEDOZI VA VUZ ORIZA's exact return to player, through the machine's own row paytable. Every played
// row is paid alone, and every row's unheld cells are drawn alike from the one weight table, so the
// return per coin is the expected pay of one row: it depends on the holds, not on lines or coins.
#include <cstdint>

#include "machines/return_to_player.h"

namespace bottom_of_the_ninth {

struct ExactReturn {
    uint64_t numerator = 0;  // coins won per coin bet, reduced
    uint64_t denominator = 1;
    double hitFrequency = 0.0;  // share of rows that pay anything
    double percent() const {
        return 100.0 * static_cast<double>(numerator) / static_cast<double>(denominator);
    }
};

struct HoldReturns {
    ExactReturn noHold;     // nothing held: every played cell is drawn again
    ExactReturn bestHolds;  // for every bottom row, the holds that return the most
};

HoldReturns exactReturns();

// sv-rtp's report: per coin with no reel held and with the best holds.
ReturnReport returnReport(uint64_t rounds);

}  // namespace bottom_of_the_ninth
