#pragma once
// DEZODE DIVIZODIR AZARUVA (screen id 13): the lightning layer; a 7 triples a pay, two multiply it by
// nine, three pay the top award; three struck reels pay 500 per coin, and one or two wild reels pay
// by themselves, unmultiplied.
#include <array>

#include "machines/traditional/lightning_machine.h"

class TripleLightningStrikesScreen : public LightningMachine {
public:
    static constexpr int kScreenId = 13;

    // Symbol per stop; 1 is the blank, 2-4 the bars, 7 wild on stops 9 and 21.
    static constexpr std::array<int, kStops> kReelStrip{1, 3, 1, 2, 1, 3, 1, 5, 1, 7, 1, 4, 1,
                                                        2, 1, 4, 1, 5, 1, 2, 1, 7, 1, 3, 1};
    // Draws per stop out of 100: the outer reels never stop on 9 or 20, the middle one never on 20 or 21.
    static constexpr std::array<int, 100> kOuterStopWeights = three_reel::weightTable<100>(
        std::array<int, kStops>{5, 4, 5, 6, 6, 5, 5, 2, 1, 0, 1, 5, 6, 7, 5, 5, 6, 2, 5, 7, 0, 1, 1, 5, 5});
    static constexpr std::array<int, 100> kMiddleStopWeights = three_reel::weightTable<100>(
        std::array<int, kStops>{5, 4, 5, 6, 6, 5, 5, 2, 1, 1, 1, 5, 6, 7, 5, 5, 6, 2, 5, 7, 0, 0, 1, 5, 5});

    // What the placeholder art writes on each symbol (index = symbol id; 1 is the blank).
    static constexpr std::array<const char*, 8> kSymbolNames{"", "", "BAR", "2BAR", "3BAR", "BOLT", "", "7"};
    // The paytable page, top to bottom: each row's line is paid as the paytable pays it.
    static constexpr three_reel::PageRow kPageRows[] = {
        {nullptr, {7, 7, 7}},      {"3 STRUCK REELS", {}, {8, 8, 8}},
        {nullptr, {5, 5, 5}},      {nullptr, {4, 4, 4}},
        {nullptr, {3, 3, 3}},      {nullptr, {2, 2, 2}},
        {"ANY 2 WILD", {7, 7, 1}}, {"ANY 3 BARS", {2, 2, 3}},
        {"ANY 1 WILD", {7, 1, 1}}, {"7 WILD: ONE PAYS 3 TIMES, TWO PAY 9 TIMES"},
        {"A STRUCK REEL IS WILD"},
    };

    static std::string cellLabel(int /*reel*/, int stop) { return stopLabel(kReelStrip, kSymbolNames, stop); }
    static int spinPay(const three_reel::Spin& spin);
    static const three_reel::MachineRules& rules();

    TripleLightningStrikesScreen();
};
