#pragma once
// VOZIZARORU (screen id 42): nine lines, a spellbook wild on reels 2-4 that stands on every line through
// its reel without changing the window, a scatter paying times the total bet, animated winning symbols
// and a spell sound whenever a reel stops on the wizard hat.
#include <array>
#include <memory>

#include "machines/animated/five_reel_machine.h"
#include "machines/picture_list.h"

class SpellboundScreen : public FiveReelMachine {
public:
    static constexpr int kScreenId = 42;
    static constexpr int kCrystalBall = 1;
    static constexpr int kPotion = 2;
    static constexpr int kSpellbook = 3;  // the wild
    static constexpr int kWizardHat = 4;
    static constexpr int kScatter = 10;

    // Sheet row of each symbol (index = symbol id); the sheet's rows are 100 pixels apart.
    static constexpr std::array<int, 11> kSymbolRows{-1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    // Each table as counts per symbol (index = symbol id); reels 1 and 5 never show the spellbook.
    static constexpr std::array<int, 11> kOuterCounts{0, 10, 7, 0, 3, 7, 30, 11, 21, 6, 5};
    static constexpr std::array<int, 11> kSecondFourthCounts{0, 10, 7, 4, 3, 7, 26, 11, 21, 6, 5};
    static constexpr std::array<int, 11> kMiddleCounts{0, 10, 7, 4, 3, 7, 27, 11, 20, 6, 5};
    // Coins per coin bet on a line for runs of 2, 3, 4 and 5.
    static constexpr std::array<std::array<int, 4>, 11> kPays{{
        {0, 0, 0, 0},          // -
        {0, 20, 50, 200},      // 1 crystal ball
        {5, 20, 100, 1000},    // 2 potion
        {0, 0, 0, 0},          // 3 spellbook: no pay of its own
        {5, 100, 1000, 2000},  // 4 wizard hat
        {5, 20, 100, 1000},    // 5
        {0, 5, 20, 100},       // 6
        {0, 10, 20, 100},      // 7
        {0, 5, 20, 100},       // 8
        {0, 10, 20, 150},      // 9
        {0, 0, 0, 0},          // 10 scatter: nothing on a line
    }};
    // What the placeholder art writes on each symbol (index = symbol id).
    static constexpr std::array<const char*, 11> kSymbolNames{
        "", "CRYSTAL BALL", "POTION", "SPELLBOOK", "WIZARD HAT", "CAT", "A", "K", "Q", "J", "SCATTER"};
    static_assert(kOuterCounts.size() == kSymbolRows.size() &&
                      kSecondFourthCounts.size() == kSymbolRows.size() &&
                      kMiddleCounts.size() == kSymbolRows.size() && kPays.size() == kSymbolRows.size() &&
                      kSymbolNames.size() == kSymbolRows.size(),
                  "one entry per symbol");

    static int linePays(int symbol, int count);
    // Three scatters anywhere pay twice the total bet, four ten times, five or more a hundred times.
    static int scatterPays(int count);
    static const five_reel::MachineRules& rules();

    SpellboundScreen();

    // ShowWins animation steps and their timer.
    int crystalFrame = 0;   // 0-6
    int potionFrame = 0;    // 0-8
    int spellbookStep = 0;  // 0-15; the book shows frame min(step, 10), its last frame for six steps
    int hatFrame = 0;       // 0-5
    uint32_t animTime = 0;

    PictureList crystalBallFrames;                          // 1-7
    PictureList potionFrames;                               // 1-9
    PictureList spellbookFrames;                            // 1-11
    PictureList wizardHatFrames;                            // 0-5
    std::array<std::unique_ptr<Sound>, 5> spellcastSounds;  // one per reel

protected:
    void onReelStop(int reel) override;
    void testsBeforeLines() override;
    void testsAfterAllLines() override;
    void chooseWinJingle() override;
    void startShowWinsAnimations(uint32_t now) override;
    void updateShowWinsAnimations(uint32_t now) override;
    uint32_t msUntilShowWinsAnimationStep(uint32_t now) const override;
    Surface* animationFrame(int symbol) const override;
    void loadMachineImages() override;
    void loadMachineSounds() override;
    void releaseMachineImages() override;
};
