#pragma once
// A three-reel machine's registry row, made from its class: the class supplies kScreenId, rules()
// (its MachineRules, paytable included), kSymbolNames (what the placeholder art writes on each symbol)
// and kPageRows (its paytable page, paid through the paytable).
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "machines/registry.h"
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
// The machine's paytable page: each row's line played through its own paytable at 1 to maxCoins
// coins, or at one coin on a line where `perLine`.
void addPaytableArt(std::vector<PaytableArt>& art, const MachineRules& rules,
                    std::span<const char* const> symbolNames, std::span<const PageRow> rows, bool perLine);
// The pay of one row at `coins`, as the page shows it (0 for a note).
int pageRowPay(const MachineRules& rules, const PageRow& row, int coins);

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

template <class M>
void machinePaytableArt(std::vector<PaytableArt>& art) {
    addPaytableArt(
        art, M::rules(), M::kSymbolNames, M::kPageRows, requires { M::linePay(Symbols{}); });
}

}  // namespace three_reel

// A bonus machine gives its own report (the reels, the bonus and how often it comes).
template <class M>
constexpr MachineEntry threeReelMachine(const char* className, const char* file,
                                        ReturnReport (*report)(uint64_t) = &three_reel::machineReturn<M>) {
    return {M::kScreenId,
            className,
            file,
            &buildPlain<M>,
            report,
            &three_reel::machineStripArt<M>,
            &three_reel::machinePaytableArt<M>};
}
