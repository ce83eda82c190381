#pragma once
// ZAREZ ADAZARU (screen id 3): one payline, 1 to 3 coins, 8 wild; reel 2 resting on stops 5-8 (the
// wild zone) makes the middle of the line wild whatever the strip shows there. Reel 2 has a strip
// picture of its own; a siren sounds for a wild stopping on the line and a yeow for reel 2 stopping in
// the zone. Spin states 5 Evaluate, 6 CountUp, 7 RoundOver.
#include <array>
#include <string>

#include "machines/traditional/three_reel_machine.h"

class ChiliPeppersScreen : public ThreeReelMachine {
public:
    static constexpr int kScreenId = 3;
    static constexpr int kWild = 8;
    static constexpr int kWildZoneFirst = 5;
    static constexpr int kWildZoneLast = 8;

    // Symbol per stop; 1 is the blank, 2-4 the bars, 5, 6 and 7 (6 and 7 a pair), 8 the wild.
    static constexpr std::array kReelStrip{1, 3, 1, 2, 1, 4, 1, 4, 1, 3, 1, 8, 1, 7, 1, 7, 1,
                                           5, 1, 4, 1, 6, 1, 8, 1, 5, 1, 6, 1, 4, 1, 2, 1};
    // Draws per stop: each reel shows one wild stop once in 64 (reels 1 and 3 stop 11, reel 2 stop 23);
    // reel 2 rests in the wild zone 4 times in 64.
    static constexpr std::array<int, 64> kOuterStopWeights = three_reel::weightTable<64>(
        std::array<int, kReelStrip.size()>{1, 3, 2, 4, 2, 2, 2, 3, 2, 3, 2, 1, 2, 2, 2, 1, 2,
                                           1, 2, 1, 2, 2, 2, 0, 2, 2, 2, 1, 2, 1, 2, 4, 2});
    static constexpr std::array<int, 64> kMiddleStopWeights = three_reel::weightTable<64>(
        std::array<int, kReelStrip.size()>{2, 3, 2, 5, 2, 1, 1, 1, 1, 3, 2, 0, 2, 1, 2, 2, 2,
                                           2, 2, 3, 2, 1, 2, 1, 2, 1, 2, 2, 1, 4, 2, 4, 1});

    static constexpr const char* kSirenFile = "..\\sounds\\ChiliPepper\\chpr-siren.wav";
    static constexpr const char* kYeowFile = "..\\sounds\\ChiliPepper\\chpr-yeow.wav";

    // What the placeholder art writes on each symbol (index = symbol id; 1 is the blank); reel 2's strip
    // marks the wild zone.
    static constexpr std::array<const char*, 9> kSymbolNames{"",       "",      "BAR",   "2BAR", "3BAR",
                                                             "PEPPER", "CHILI", "HOT 7", "WILD"};
    // The paytable page, top to bottom: each row's line is paid as the paytable pays it.
    static constexpr three_reel::PageRow kPageRows[] = {
        {nullptr, {8, 8, 8}},
        {nullptr, {5, 5, 5}},
        {nullptr, {6, 6, 6}},
        {nullptr, {7, 7, 7}},
        {"ANY CHILI AND HOT 7", {6, 6, 7}},
        {"BAR 2BAR 3BAR IN ORDER", {2, 3, 4}},
        {nullptr, {4, 4, 4}},
        {nullptr, {3, 3, 3}},
        {nullptr, {2, 2, 2}},
        {"ANY 3 BARS", {2, 2, 3}},
        {"BLANK BLANK BLANK", {1, 1, 1}},
        {"WILD STANDS FOR ANY SYMBOL"},
    };
    static std::string cellLabel(int reel, int stop);

    static bool inWildZone(int stop) { return stop >= kWildZoneFirst && stop <= kWildZoneLast; }
    static int isAnyOf67(int symbol) { return symbol == 6 || symbol == 7 ? 1 : 0; }
    static int spinPay(const three_reel::Spin& spin);
    static const three_reel::MachineRules& rules();

    ChiliPeppersScreen();
    ~ChiliPeppersScreen() override;

    Sound sirenSound;
    Sound yeowSound;

protected:
    // Before the reel-stop sound: the siren for a wild on the line, else the yeow for reel 2 in the zone.
    void onReelStop(int reel) override;
};
