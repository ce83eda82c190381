#pragma once
// RODUZ OREVI (screen id 14): one payline, 1 to 3 coins, symbol 6 wild (no multiplier, and paying by
// itself), the nudge with a sound of its own, a sound when a reel stops with the wild on the line;
// Enter, M and N also bet while the paytable page is shown.
#include <array>

#include "machines/traditional/nudge_machine.h"

class WackyReelsScreen : public NudgeMachine {
public:
    static constexpr int kScreenId = 14;
    static constexpr int kWild = 6;

    // Symbol per stop; 1 is the blank, 2-4 the bars, 5 pays, 6 the wild (on stop 1 only).
    static constexpr std::array kReelStrip{1, 6, 1, 2, 1, 5, 1, 3, 1, 5, 1, 4, 1,
                                           2, 1, 3, 1, 2, 1, 4, 1, 3, 1, 4, 1};
    // Draws per stop: reels 1 and 2 never draw stop 2; reel 3 draws it once and the wild once less.
    static constexpr std::array<int, 64> kReel12StopWeights =
        three_reel::weightTable<64>(std::array<int, kReelStrip.size()>{4, 3, 0, 2, 4, 3, 4, 2, 2, 4, 1, 2, 4,
                                                                       2, 2, 2, 4, 2, 4, 1, 2, 2, 5, 2, 1});
    static constexpr std::array<int, 64> kReel3StopWeights =
        three_reel::weightTable<64>(std::array<int, kReelStrip.size()>{4, 2, 1, 2, 4, 3, 4, 2, 2, 4, 1, 2, 4,
                                                                       2, 2, 2, 4, 2, 4, 1, 2, 2, 5, 2, 1});
    static constexpr std::array<three_reel::NudgeStop, 6> kNudgeStops{
        {{8, -1}, {14, -1}, {24, -1}, {2, +1}, {10, +1}, {20, +1}}};

    static constexpr const char* kNudgeSoundFile = "..\\sounds\\WackyReels\\nudge2-wacky.wav";
    static constexpr const char* kWildSoundFile = "..\\sounds\\WackyReels\\wildsymbol-wacky.wav";

    // What the placeholder art writes on each symbol (index = symbol id; 1 is the blank).
    static constexpr std::array<const char*, 7> kSymbolNames{"", "", "BAR", "2BAR", "3BAR", "SEVEN", "WILD"};
    // The paytable page, top to bottom: each row's line is paid as the paytable pays it.
    static constexpr three_reel::PageRow kPageRows[] = {
        {nullptr, {6, 6, 6}},           {nullptr, {5, 5, 5}},           {nullptr, {4, 4, 4}},
        {nullptr, {3, 3, 3}},           {nullptr, {2, 2, 2}},           {"ANY 3 BARS", {2, 2, 3}},
        {"ANY 1 OR 2 WILD", {6, 1, 1}}, {"WILD STANDS FOR ANY SYMBOL"},
    };

    static int evaluateLine(const three_reel::Symbols& symbols, int coins);
    static const three_reel::MachineRules& rules();

    WackyReelsScreen();
    ~WackyReelsScreen() override;

    Sound nudgeSound;
    Sound wildSound;

protected:
    void onReelStop(int reel) override;
    void onNudgeShown(int reel) override;
};
