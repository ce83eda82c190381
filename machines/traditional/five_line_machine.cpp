/*
 * Reads the symbols along one of five lines, so that evaluateLines can pay each line as if it were
 * a single payline.
 */
#include "machines/traditional/five_line_machine.h"

namespace three_reel {

Symbols lineSymbols(const Spin& spin, int line) {
    Symbols symbols{};
    const auto& rows = kFiveLines[static_cast<size_t>(line - 1)];
    for (int reel = 0; reel < kReelCount; ++reel) {
        switch (rows[static_cast<size_t>(reel)]) {
            case Row::Above:
                symbols[static_cast<size_t>(reel)] = spin.rowAbove(reel);
                break;
            case Row::Centre:
                symbols[static_cast<size_t>(reel)] = spin.symbol(reel);
                break;
            case Row::Below:
                symbols[static_cast<size_t>(reel)] = spin.rowBelow(reel);
                break;
        }
    }
    return symbols;
}

}  // namespace three_reel
