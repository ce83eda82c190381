#pragma once
// ZUDIZOZI DAVOR (screen id 2): one payline, 1 to 3 coins, 10 wild; several lines pay only in one
// left-to-right order of the symbols themselves. A reel stopping with the wild on the line plays one of
// eight wild sounds, drawn at random.
#include <array>

#include "machines/traditional/three_reel_machine.h"

class QuestionMarksScreen : public ThreeReelMachine {
public:
    static constexpr int kScreenId = 2;
    static constexpr int kWild = 10;
    static constexpr int kWildSoundCount = 8;

    // Symbol per stop; 1 is the blank, 2-5 and 6-8 two groups, 9, and 10 the wild.
    static constexpr std::array kReelStrip{1, 10, 1, 5, 1, 3, 1, 4, 1, 9, 1, 7, 1,  2, 1, 3, 1, 5, 1,
                                           8, 1,  6, 1, 2, 1, 8, 1, 7, 1, 4, 1, 10, 1, 6, 1, 9, 1};
    // Draws per stop: each reel shows the wild once in 64, reels 1 and 3 through stop 31, reel 2 through
    // stop 1.
    static constexpr std::array<int, 64> kReel1StopWeights = three_reel::weightTable<64>(
        std::array<int, kReelStrip.size()>{2, 0, 2, 1, 2, 1, 2, 1, 2, 1, 2, 5, 2, 1, 1, 2, 2, 1, 1,
                                           1, 1, 5, 2, 0, 1, 1, 2, 4, 2, 1, 2, 1, 1, 6, 1, 1, 1});
    static constexpr std::array<int, 64> kReel2StopWeights = three_reel::weightTable<64>(
        std::array<int, kReelStrip.size()>{2, 1, 2, 1, 2, 1, 2, 0, 2, 1, 2, 5, 2, 1, 1, 2, 2, 1, 1,
                                           1, 1, 5, 2, 1, 1, 1, 2, 4, 2, 1, 2, 0, 1, 6, 1, 1, 1});
    static constexpr std::array<int, 64> kReel3StopWeights = three_reel::weightTable<64>(
        std::array<int, kReelStrip.size()>{2, 0, 2, 1, 2, 1, 2, 1, 2, 1, 2, 5, 2, 1, 1, 2, 2, 0, 1,
                                           1, 1, 5, 2, 1, 1, 1, 2, 4, 2, 1, 2, 1, 1, 6, 1, 1, 1});

    static constexpr const char* kWildSoundFiles = "..\\sounds\\Question\\ques-wild%d.wav";

    // What the placeholder art writes on each symbol (index = symbol id; 1 is the blank).
    static constexpr std::array<const char*, 11> kSymbolNames{
        "", "", "RED ?", "BLUE ?", "GREEN ?", "GOLD ?", "CHERRY", "PLUM", "BELL", "STAR", "WILD"};
    // The paytable page, top to bottom: each row's line is paid as the paytable pays it.
    static constexpr three_reel::PageRow kPageRows[] = {
        {nullptr, {10, 10, 10}},
        {nullptr, {9, 9, 9}},
        {"GOLD? RED? GOLD? IN ORDER", {5, 2, 5}},
        {"GREEN? GOLD? GREEN? IN ORDER", {4, 5, 4}},
        {"RED? GREEN? RED? IN ORDER", {2, 4, 2}},
        {"ANY 3 ?", {2, 3, 4}},
        {"BELL PLUM CHERRY IN ORDER", {8, 7, 6}},
        {"ANY 2 WILD", {10, 10, 1}},
        {"CHERRY BELL PLUM IN ORDER", {6, 8, 7}},
        {"PLUM CHERRY BELL IN ORDER", {7, 6, 8}},
        {nullptr, {8, 8, 8}},
        {"ANY 2 BELL", {8, 8, 1}},
        {"ANY CHERRY, PLUM, BELL", {6, 6, 7}},
        {"ANY 1 BELL", {8, 1, 1}},
        {"WILD STANDS FOR ANY SYMBOL BUT IN ORDERED LINES"},
    };

    static int isAnyOf678(int symbol) { return symbol >= 6 && symbol <= 8 ? 1 : 0; }
    static int evaluateLine(const three_reel::Symbols& symbols, int coins);
    static const three_reel::MachineRules& rules();

    QuestionMarksScreen();
    ~QuestionMarksScreen() override;

    Sound wildSounds[kWildSoundCount];

protected:
    // Before the reel-stop sound: a wild on the line plays wild sound rand() % 8 + 1, drawn each time.
    void onReelStop(int reel) override;
};
