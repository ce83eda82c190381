#pragma once
// ZODED ARAD (screen id 7): one payline, 1 to 3 coins, symbol 6 wild (no multiplier, and paying by
// itself), the nudge (always to the next stop), and nine short jingles in place of the big-pay music.
#include <array>

#include "machines/traditional/nudge_machine.h"

class MusicBarsScreen : public NudgeMachine {
public:
    static constexpr int kScreenId = 7;
    static constexpr int kWild = 6;
    static constexpr int kShortJingleCount = 9;
    static constexpr const char* kShortJingleFile = "..\\sounds\\MusicBars\\musb-short%d.wav";  // 1-9

    // Symbol per stop; 1 is the blank, 2-4 the bars, 5 pays, 6 the wild.
    static constexpr std::array kReelStrip{1, 3, 1, 3, 1, 6, 1, 4, 1, 5, 1, 2, 1, 2,
                                           1, 5, 1, 4, 1, 4, 1, 6, 1, 2, 1, 3, 1};
    // Draws per stop, one table for all three reels.
    static constexpr std::array<int, 64> kStopWeights =
        three_reel::weightTable<64>(std::array<int, kReelStrip.size()>{
            3, 3, 3, 1, 3, 1, 2, 2, 3, 2, 3, 3, 2, 3, 3, 2, 2, 2, 3, 2, 2, 1, 2, 3, 3, 3, 2});
    static constexpr std::array<three_reel::NudgeStop, 3> kNudgeStops{{{0, +1}, {10, +1}, {16, +1}}};

    // What the placeholder art writes on each symbol (index = symbol id; 1 is the blank).
    static constexpr std::array<const char*, 7> kSymbolNames{"", "", "BAR", "2BAR", "3BAR", "NOTE", "WILD"};
    // The paytable page, top to bottom: each row's line is paid as the paytable pays it.
    static constexpr three_reel::PageRow kPageRows[] = {
        {nullptr, {6, 6, 6}},      {nullptr, {5, 5, 5}},      {nullptr, {4, 4, 4}},
        {nullptr, {3, 3, 3}},      {nullptr, {2, 2, 2}},      {"ANY 3 BARS", {2, 2, 3}},
        {"ANY 2 WILD", {6, 6, 1}}, {"ANY 1 WILD", {6, 1, 1}}, {"WILD STANDS FOR ANY SYMBOL"},
    };

    static int evaluateLine(const three_reel::Symbols& symbols, int coins);
    static const three_reel::MachineRules& rules();

    MusicBarsScreen();
    ~MusicBarsScreen() override;

    std::array<Sound, kShortJingleCount> shortJingles;

protected:
    // A win of 10 to 499 per coin takes the big-pay cue: one short jingle, drawn anew each time.
    void cue(Cue what) override;
};
