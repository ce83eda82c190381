#pragma once
// DIZAZ AVARIR's return beyond its line and scatter pays, all exact: the casket rows (a whole number of
// total bets), the digging bonus (a fixed part plus a part per total bet, the stones' contents taken as
// shuffled evenly, so any way of picking pays alike) and the chance that a spin starts it (reels 1-3
// decide it), and the machine's whole return at every number of lines and 1 and 5 coins a line.
#include "machines/animated/five_reel_return.h"
#include "machines/animated/five_reel_rules.h"
#include "machines/return_to_player.h"

namespace dizaz_avarir {

// The casket rows' expected award per total bet.
rtp::five::Exact casketPerTotalBet(const five_reel::MachineRules& rules);
// The chance that a spin with `lines` played arms the digging bonus.
rtp::five::Exact triggerChance(const five_reel::MachineRules& rules, int lines);
// The digging bonus's expected total: fixed credits plus credits per total bet.
struct DiggingExpectation {
    rtp::Fraction fixed;
    rtp::Fraction perTotalBet;
};
DiggingExpectation diggingExpectation();
// The whole return per coin bet at `lines` × `coins`.
double totalPerCoin(const five_reel::MachineRules& rules, int lines, int coins);

// The figures sv-rtp reports beside the line and scatter ones.
void addFeatureReturn(ReturnReport& report, const five_reel::MachineRules& rules);

}  // namespace dizaz_avarir
