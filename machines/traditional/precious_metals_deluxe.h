#pragma once
// DIZUZADI RAVAZU VEVODE (screen id 10): ROZUVARO DIDURI's rows with a top award of 2,000 per coin, 1 to
// 3 coins, symbol 7 wild (no multiplier), the nudge; Enter, M and N also bet while the paytable page
// is shown.
#include <array>

#include "machines/traditional/nudge_machine.h"

class PreciousMetalsDeluxeScreen : public NudgeMachine {
public:
    static constexpr int kScreenId = 10;
    static constexpr int kWild = 7;

    // Symbol per stop; 1 is the blank, 2-6 the paying symbols, 7 the wild.
    static constexpr std::array kReelStrip{1, 5, 1, 2, 1, 7, 1, 4, 1, 6, 1, 6, 1, 4, 1, 5, 1,
                                           2, 1, 3, 1, 2, 1, 6, 1, 3, 1, 7, 1, 6, 1, 2, 1};
    // Draws per stop, one table for all three reels.
    static constexpr std::array<int, 64> kStopWeights = three_reel::weightTable<64>(
        std::array<int, kReelStrip.size()>{2, 1, 2, 2, 2, 1, 3, 3, 2, 1, 2, 1, 1, 2, 2, 1, 3,
                                           2, 2, 2, 2, 1, 2, 2, 3, 2, 3, 2, 3, 1, 2, 1, 3});
    static constexpr std::array<three_reel::NudgeStop, 4> kNudgeStops{
        {{12, -1}, {18, -1}, {2, +1}, {22, +1}}};

    // What the placeholder art writes on each symbol (index = symbol id; 1 is the blank).
    static constexpr std::array<const char*, 8> kSymbolNames{"",       "",     "IRON", "SILVER",
                                                             "COPPER", "GOLD", "TIN",  "WILD"};
    // The paytable page, top to bottom: each row's line is paid as the paytable pays it.
    static constexpr three_reel::PageRow kPageRows[] = {
        {nullptr, {7, 7, 7}},
        {nullptr, {5, 5, 5}},
        {nullptr, {3, 3, 3}},
        {nullptr, {4, 4, 4}},
        {"ANY SILVER COPPER GOLD", {3, 4, 5}},
        {nullptr, {6, 6, 6}},
        {nullptr, {2, 2, 2}},
        {"ANY IRON AND TIN", {2, 6, 2}},
        {"ANY 3 SYMBOLS", {2, 3, 6}},
        {"WILD STANDS FOR ANY SYMBOL"},
    };

    static int evaluateLine(const three_reel::Symbols& symbols, int coins);
    static const three_reel::MachineRules& rules();

    PreciousMetalsDeluxeScreen();
};
