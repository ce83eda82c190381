#pragma once
// A five-reel machine's registry row, made from its class: the class supplies kScreenId, rules() (its
// MachineRules, paytable included) and kSymbolNames (what the placeholder art writes on each symbol).
#include <span>
#include <vector>

#include "machines/animated/five_reel_return.h"
#include "machines/animated/five_reel_rules.h"
#include "machines/machine_row.h"

namespace five_reel {

// The symbol sheet: one 104-pixel cell per sheet row, each named by the symbol the class draws from it.
void addSheetArt(std::vector<StripArt>& art, const MachineRules& rules,
                 std::span<const char* const> symbolNames);

// The line and scatter figures, and a feature's where the class computes one (addFeatureReturn); a
// simulated feature takes sv-rtp's rounds as its sample (0: its own default).
template <class M>
ReturnReport machineReturn(uint64_t rounds) {
    ReturnReport report = rtp::fiveReelReport(M::rules());
    if constexpr (requires(ReturnReport & r) { M::addFeatureReturn(r, rounds); }) {
        M::addFeatureReturn(report, rounds);
    } else if constexpr (requires(ReturnReport & r) { M::addFeatureReturn(r); }) {
        M::addFeatureReturn(report);
    }
    return report;
}

// The paytable page: every symbol's line pays by run length, the wild's reach, the scatter's pays and
// free spins, read off the rules the game pays by.
void addPaytableArt(std::vector<PaytableArt>& art, const MachineRules& rules,
                    std::span<const char* const> symbolNames);

template <class M>
void machinePaytableArt(std::vector<PaytableArt>& art) {
    addPaytableArt(art, M::rules(), M::kSymbolNames);
}

template <class M>
void machineSheetArt(std::vector<StripArt>& art) {
    addSheetArt(art, M::rules(), M::kSymbolNames);
}

}  // namespace five_reel

template <class M>
constexpr MachineEntry fiveReelMachine(const char* className, const char* file) {
    return {M::kScreenId,
            className,
            file,
            &buildPlain<M>,
            &five_reel::machineReturn<M>,
            &five_reel::machineSheetArt<M>,
            &five_reel::machinePaytableArt<M>};
}
