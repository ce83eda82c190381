#pragma once
// ZIRIRID ODAV (screen id 5): one payline and a diamond, 1 to 3 coins, no wild. Four alike pay when
// reels 1 and 3 show a symbol on the payline and reel 2 shows it just above and just below; the diamond
// payline picture takes the straight one's place.
#include <array>

#include "machines/traditional/three_reel_machine.h"

class DiamondDiceScreen : public ThreeReelMachine {
public:
    static constexpr int kScreenId = 5;
    static constexpr Point kDiamondPaylinePlace{176, 97};

    // Symbol per stop; 1 is the blank. The blanks at stops 2, 10, 14 and 28 lie between two equal
    // symbols: reel 2 resting there forms the middle of a diamond.
    static constexpr std::array kReelStrip{1, 3, 1, 3, 1, 6, 1, 2, 1, 5, 1, 5, 1, 4, 1, 4,
                                           1, 6, 1, 2, 1, 3, 1, 5, 1, 4, 1, 2, 1, 2, 1};
    static constexpr std::array<int, 64> kOuterStopWeights =
        three_reel::weightTable<64>(std::array<int, kReelStrip.size()>{
            1, 2, 2, 2, 1, 1, 1, 5, 1, 4, 2, 4, 0, 1, 2, 0, 0, 1, 1, 6, 0, 3, 1, 6, 1, 1, 1, 6, 2, 6, 0});
    // Reel 2 rests in a diamond's middle 21 times in 64, 12 of them between the 2s.
    static constexpr std::array<int, 64> kMiddleStopWeights =
        three_reel::weightTable<64>(std::array<int, kReelStrip.size()>{
            1, 0, 4, 1, 1, 1, 1, 5, 1, 3, 3, 3, 0, 0, 2, 1, 0, 1, 1, 5, 0, 1, 1, 4, 1, 0, 1, 5, 12, 5, 0});

    // What the placeholder art writes on each symbol (index = symbol id; 1 is the blank).
    static constexpr std::array<const char*, 7> kSymbolNames{"",        "",      "ONE", "TWO",
                                                             "DIAMOND", "THREE", "DICE"};
    // The paytable page, top to bottom: each row's line is paid as the paytable pays it.
    static constexpr three_reel::PageRow kPageRows[] = {
        {"DIAMOND OF DIAMONDS", {}, {13, 14, 13}},
        {nullptr, {4, 4, 4}},
        {"DIAMOND OF TWO", {}, {1, 2, 1}},
        {nullptr, {6, 6, 6}},
        {"DIAMOND OF THREE", {}, {9, 10, 9}},
        {nullptr, {3, 3, 3}},
        {nullptr, {5, 5, 5}},
        {"DIAMOND OF ONE", {}, {7, 28, 7}},
        {nullptr, {2, 2, 2}},
        {"ANY 2 DICE", {6, 6, 1}},
        {"ANY TWO, DIAMOND, THREE", {3, 4, 5}},
        {"ANY 1 DICE", {6, 1, 1}},
        {"A DIAMOND: REELS 1 AND 3 ON THE LINE, REEL 2 ABOVE AND BELOW"},
    };

    // How many of reel 2's neighbours (above and below its line, the strip read without wrapping) hold x.
    static int diamondNeighbours(const three_reel::Spin& spin, int x);
    static int spinPay(const three_reel::Spin& spin);
    static const three_reel::MachineRules& rules();

    DiamondDiceScreen();

protected:
    void drawPaylines() override;
};
