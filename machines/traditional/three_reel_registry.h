#pragma once
// A three-reel machine's registry row, made from its class: the class supplies kScreenId, rules()
// (its MachineRules, paytable included) and kSymbolNames (what the placeholder art writes on each symbol).
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "machines/machine_row.h"
#include "machines/traditional/three_reel_return.h"
#include "machines/traditional/three_reel_rules.h"

namespace three_reel {

// What the placeholder art writes on the cell of `stop` in reel `reel`'s strip.
using CellLabel = std::function<std::string(int reel, int stop)>;

// Every distinct strip and blurred strip the reels are cut from, one cell per stop in the layout of
// stripPictureStops, each cell named by `label` (the blur's names set off by dashes).
void addStripArt(std::vector<StripArt>& art, const MachineRules& rules, const CellLabel& label);
// The cell label of a class's symbol names: the symbol on the stop, whatever the reel.
CellLabel symbolLabels(const MachineRules& rules, std::span<const char* const> symbolNames);

template <class M>
ReturnReport machineReturn(uint64_t /*rounds*/) {
    return rtp::threeReelReport(M::rules());
}

// A class marks a reel's own cells (a zone, a symbol only one reel shows) with a static
// cellLabel(reel, stop); the others name each cell by its symbol.
template <class M>
void machineStripArt(std::vector<StripArt>& art) {
    if constexpr (requires { M::cellLabel(0, 0); }) {
        addStripArt(art, M::rules(),
                    [](int reel, int stop) { return std::string(M::cellLabel(reel, stop)); });
    } else {
        addStripArt(art, M::rules(), symbolLabels(M::rules(), M::kSymbolNames));
    }
}

}  // namespace three_reel

// A bonus machine gives its own report (the reels, the bonus and how often it comes).
template <class M>
constexpr MachineEntry threeReelMachine(const char* className, const char* file,
                                        ReturnReport (*report)(uint64_t) = &three_reel::machineReturn<M>) {
    return {M::kScreenId, className, file, &buildPlain<M>, report, &three_reel::machineStripArt<M>};
}
