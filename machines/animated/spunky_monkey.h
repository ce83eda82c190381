#pragma once
// DADERE ZUDEDE (screen id 43): nine lines; a wild (3) for every symbol but the scatter, paying on its
// own; a scatter (1) paying times the total bet that, three or more, starts the tree-shaking bonus.
#include <array>
#include <memory>

#include "machines/animated/five_reel_machine.h"
#include "machines/animated/tree_bonus.h"
#include "machines/return_to_player.h"

class SMFont;

class SpunkyMonkeyScreen : public FiveReelMachine {
public:
    static constexpr int kScreenId = 43;
    static constexpr int kScatter = 1;
    static constexpr int kWild = 3;
    static constexpr int kCollected = 19;

    // Sheet row of each symbol (index = symbol id): symbol s on row s - 1.
    static constexpr std::array<int, 9> kSymbolRows{-1, 0, 1, 2, 3, 4, 5, 6, 7};
    static constexpr std::array<int, 9> kCounts{0, 4, 7, 6, 12, 17, 15, 19, 20};
    static constexpr five_reel::ReelTable kReel = five_reel::tableOfCounts(kCounts);
    // Coins per coin bet on a line for runs of 2, 3, 4 and 5; row 3 is the wilds alone.
    static constexpr std::array<std::array<int, 4>, 9> kPays{{
        {0, 0, 0, 0},          // -
        {0, 0, 0, 0},          // 1 scatter: nothing on a line
        {0, 50, 250, 2500},    // 2
        {5, 100, 1000, 2500},  // 3 wild
        {0, 20, 50, 250},      // 4
        {0, 5, 20, 100},       // 5
        {0, 10, 20, 200},      // 6
        {0, 5, 20, 100},       // 7
        {2, 5, 20, 100},       // 8
    }};
    static constexpr std::array<const char*, 9> kSymbolNames{
        "", "SCATTER", "GOLD BANANA", "WILD", "COCONUT", "MANGO", "PAPAYA", "PALM", "SHELL"};
    static_assert(kCounts.size() == kSymbolRows.size() && kPays.size() == kSymbolRows.size() &&
                      kSymbolNames.size() == kSymbolRows.size(),
                  "one entry per symbol");

    static int linePays(int symbol, int count);
    static int scatterPays(int count);
    static const five_reel::MachineRules& rules();
    // The tree bonus's part of the return (one fall taken), beside the lines and the scatter.
    static void addFeatureReturn(ReturnReport& report);

    SpunkyMonkeyScreen();
    ~SpunkyMonkeyScreen() override;

    TreeBonus tree;

    // Bonus scene places by tree.
    static constexpr std::array<Point, 3> kTreePlaces{{{0, 25}, {273, 39}, {511, 32}}};
    static constexpr std::array<Point, 3> kRestingMonkeyPlaces{{{73, 85}, {325, 85}, {626, 85}}};
    static constexpr std::array<Point, 3> kShakeBackPlaces{{{110, 108}, {370, 112}, {613, 108}}};
    static constexpr std::array<Point, 3> kShakeFrontPlaces{{{0, 18}, {249, 34}, {474, 32}}};
    static constexpr std::array<Point, 3> kBelowMonkeyPlaces{{{91, 164}, {348, 164}, {653, 164}}};
    static constexpr Point kPickPromptPlace{221, 260};
    static constexpr Rect kTotalBox{570, 523, 776, 573};  // edges

protected:
    void startBonus(uint32_t now) override;
    void testsBeforeLines() override;
    void onReelStop(int reel) override;
    void onRoundReset() override;
    void updateBonus() override;
    int handleBonusClick(int x, int y) override;
    void drawBonus() override;
    void loadMachineImages() override;
    void loadMachineSounds() override;
    void releaseMachineImages() override;

private:
    void award();
    TreeBonus::SoundCue soundCue();
    void drawOtherTrees();
    void drawPrizes();

    std::unique_ptr<Surface> background;
    std::unique_ptr<Surface> treePictures[3];
    std::unique_ptr<Surface> shakeBackPictures[3][TreeBonus::kShakeFrames];
    std::unique_ptr<Surface> shakeFrontPictures[3][TreeBonus::kShakeFrames];
    std::unique_ptr<Surface> climbPictures[3][TreeBonus::kClimbFrames];
    std::unique_ptr<Surface> restingPictures[3];
    std::unique_ptr<Surface> restingBlinkPictures[3];
    std::unique_ptr<Surface> belowPictures[3][3];
    std::unique_ptr<Surface> belowBlinkPictures[3];
    std::unique_ptr<Surface> pickPrompt;
    std::unique_ptr<Surface> takePrize;
    std::unique_ptr<Surface> takePrizeLit;
    std::unique_ptr<Surface> shakeAgain;
    std::unique_ptr<Surface> shakeAgainLit;
    std::unique_ptr<Surface> takePrizeOC;
    std::unique_ptr<Surface> shakeAgainOC;
    std::unique_ptr<Surface> prizePictures[TreeBonus::kKinds][5];
    std::unique_ptr<SMFont> totalFont;

    std::unique_ptr<Sound> thumpSounds[2];
    std::unique_ptr<Sound> thudSounds[2];
    std::unique_ptr<Sound> bonusMusic;
    int bonusMusicVoice = -1;
};
