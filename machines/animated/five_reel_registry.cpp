#include "machines/animated/five_reel_registry.h"

#include <string>
#include <utility>

namespace five_reel {

void addSheetArt(std::vector<StripArt>& art, const MachineRules& rules,
                 std::span<const char* const> symbolNames) {
    std::vector<std::string> rows;
    const auto name = [&](int symbol, int row) {
        if (row < 0) return;
        if (static_cast<int>(rows.size()) <= row) rows.resize(static_cast<size_t>(row) + 1);
        rows[static_cast<size_t>(row)] = symbolNames[static_cast<size_t>(symbol)];
    };
    for (int symbol = 0; symbol < static_cast<int>(symbolNames.size()); ++symbol) {
        name(symbol, rules.symbolRow(symbol));
        // A symbol with rows of its own on some reels names those rows too.
        for (int reel = 0; reel < kReelCount; ++reel) name(symbol, rules.symbolRow(symbol, reel));
    }
    art.push_back(
        StripArt{rules.files.symbolSheet, kSymbolWidth, rules.sheetRowHeight, std::move(rows), false});
}

}  // namespace five_reel
