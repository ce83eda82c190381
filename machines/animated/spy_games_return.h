#pragma once
// REV ORIRI's return beyond its line and scatter pays: the chance that a spin starts the moving-wild
// feature, the line pays such a spin does not pay (the trigger replaces the lines), both exact from the
// reels' cell weights, and the feature's pay per trigger by a seeded simulation through the feature's
// own walk and line pay.
#include <cstdint>

#include "machines/animated/five_reel_rules.h"
#include "machines/return_to_player.h"

namespace spy_games {

// The chance that a spin starts the feature (reels 1 and 5 decide it).
double triggerChance(const five_reel::MachineRules& rules);
// The line pays, per coin on one line, that trigger spins would have shown but do not pay.
double linePayLostOnTrigger(const five_reel::MachineRules& rules);

struct FeatureSimulation {
    double meanPay = 0;   // coins per coin a line, per trigger
    double stdError = 0;  // of the mean
    uint64_t triggers = 0;
};
// The feature's pay per trigger with `lines` played, over windows drawn given the trigger.
FeatureSimulation simulateFeature(const five_reel::MachineRules& rules, int lines, uint64_t triggers,
                                  uint64_t seed);

// The figures sv-rtp reports beside the line and scatter ones.
void addFeatureReturn(ReturnReport& report, const five_reel::MachineRules& rules, uint64_t triggers);

}  // namespace spy_games
