#pragma once
// RORIVAVI ZIZUR's return to player: the reels exactly through the machine's own tables and paytable,
// and the tower's long-run prize per spin. The scarabs of a line do not depend on the bet and the
// prize is paid in credits whatever the bet, so the tower adds prize-per-spin / coins per coin bet.
#include <array>
#include <cstdint>

#include "machines/return_to_player.h"

namespace rtp {

struct TowerReturn {
    Fraction scarabs[7];  // share of spins whose line climbs 0-6 levels
    // Per tower (20 spins, or fewer when the climber reaches the top): the expected prize in credits,
    // the expected spins, and the chance of a collect at each level 1-8 (index level - 1).
    long double prizePerTower = 0;
    long double spinsPerTower = 0;
    std::array<long double, 8> collectAt{};
    // The renewal rate: credits the tower pays per spin played, and paying collects per spin.
    long double prizePerSpin() const { return prizePerTower / spinsPerTower; }
    long double payingCollectsPerSpin() const {
        return (collectAt[5] + collectAt[6] + collectAt[7]) / spinsPerTower;
    }
};

// A tower started at level 1 with 20 spins, played to its collect, ResetClimb never pressed.
TowerReturn towerReturn();

// sv-rtp's lines: per coin count the reels (exact) and the return with the tower.
ReturnReport towerClimbReport(uint64_t rounds);

}  // namespace rtp
