#include "machines/animated/five_reel_registry.h"

#include <string>
#include <utility>

namespace five_reel {

void addSheetArt(std::vector<StripArt>& art, const MachineRules& rules,
                 std::span<const char* const> symbolNames) {
    std::vector<std::string> rows;
    for (int symbol = 0; symbol < static_cast<int>(symbolNames.size()); ++symbol) {
        const int row = rules.symbolRow(symbol);
        if (row < 0) continue;
        if (static_cast<int>(rows.size()) <= row) rows.resize(static_cast<size_t>(row) + 1);
        rows[static_cast<size_t>(row)] = symbolNames[static_cast<size_t>(symbol)];
    }
    art.push_back(
        StripArt{rules.files.symbolSheet, kSymbolWidth, rules.sheetRowHeight, std::move(rows), false});
}

}  // namespace five_reel
