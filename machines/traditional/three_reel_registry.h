#pragma once
// A three-reel machine's registry row, made from its class: the class supplies kScreenId, rules()
// (its MachineRules, paytable included) and kSymbolNames (what the placeholder art writes on each symbol).
#include <span>
#include <vector>

#include "machines/registry.h"
#include "machines/traditional/three_reel_return.h"
#include "machines/traditional/three_reel_rules.h"

namespace three_reel {

// The strip and the blurred strip, one cell per stop in the layout the reels are cut from, each cell
// named by the class's symbol names.
void addStripArt(std::vector<StripArt>& art, const MachineRules& rules,
                 std::span<const char* const> symbolNames);

template <class M>
ReturnReport machineReturn(uint64_t /*rounds*/) {
    return rtp::threeReelReport(M::rules());
}

template <class M>
void machineStripArt(std::vector<StripArt>& art) {
    addStripArt(art, M::rules(), M::kSymbolNames);
}

}  // namespace three_reel

// A bonus machine gives its own report (the reels, the bonus and how often it comes).
template <class M>
constexpr MachineEntry threeReelMachine(const char* className, const char* file,
                                        ReturnReport (*report)(uint64_t) = &three_reel::machineReturn<M>) {
    return {M::kScreenId, className, file, &buildPlain<M>, report, &three_reel::machineStripArt<M>};
}
