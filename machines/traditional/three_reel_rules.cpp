#include "machines/traditional/three_reel_rules.h"

#include <algorithm>
#include <cmath>

namespace three_reel {

int countUpStep(int64_t paid) {
    if (paid >= 500) return 50;
    if (paid >= 50) return 10;
    if (paid >= 20) return 5;
    return 1;
}

int isAnyOf234(int symbol) {
    return symbol >= 2 && symbol <= 4 ? 1 : 0;
}

std::vector<int> stripPictureStops(const MachineRules& rules) {
    const int stops = static_cast<int>(rules.reelStrip.size());
    std::vector<int> cells;
    for (int i = -kStripLeadStops; i < stops + kStripTrailStops; ++i)
        cells.push_back(((i % stops) + stops) % stops);
    return cells;
}

std::array<int, 16> symbolCounts(const MachineRules& rules, int reel) {
    std::array<int, 16> counts{};
    for (const int stop : rules.stopWeights[static_cast<size_t>(reel)]) {
        const int symbol = rules.reelStrip[static_cast<size_t>(stop)];
        if (symbol >= 0 && symbol < static_cast<int>(counts.size())) ++counts[static_cast<size_t>(symbol)];
    }
    return counts;
}

}  // namespace three_reel
