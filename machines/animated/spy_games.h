#pragma once
// REV ORIRI (screen id 44): twenty lines, reel 5 with its own forms of the paying symbols, a scatter
// paying times the total bet, and the moving-wild feature: a 17 on reel 1 with reel-5 forms sends one
// or two wilds along a snake path through the window, each step paying the lines through the lead wild
// again. Line numbers are written beside the reels; there are no payline pictures.
#include <array>
#include <memory>

#include "machines/animated/digit_font.h"
#include "machines/animated/five_reel_machine.h"
#include "machines/animated/moving_wild.h"
#include "machines/picture_list.h"
#include "machines/return_to_player.h"

class SpyGamesScreen : public FiveReelMachine {
public:
    static constexpr int kScreenId = 44;
    static constexpr int kScatter = spy_games::kScatter;
    // States of this machine; 4, 5 and 7 are the feature's.
    static constexpr int kIdle = 1;
    static constexpr int kSpinStart = 2;
    static constexpr int kSpinning = 3;
    static constexpr int kFeatureStep = 4;
    static constexpr int kFeatureMove = 5;
    static constexpr int kBonusComplete = 7;
    static constexpr int kShowWins = 8;
    static constexpr int kCollected = 9;
    static constexpr uint32_t kFeatureCheckMs = 2500;
    static constexpr uint32_t kFeatureMoveMs = 600;
    static constexpr uint32_t kBonusCompleteMs = 3500;

    // Sheet row of each symbol (index = symbol id): 1-16 in order, then the lead wild, then 17.
    static constexpr std::array<int, 19> kSymbolRows{-1, 0,  1,  2,  3,  4,  5,  6,  7, 8,
                                                     9,  10, 11, 12, 13, 14, 15, 17, 16};
    // Each table as counts out of 100 per symbol (index = symbol id).
    static constexpr std::array<int, 18> kFirstCounts{0, 14, 16, 9, 14, 10, 18, 12, 0,
                                                      0, 0,  0,  0, 0,  0,  5,  0,  2};
    static constexpr std::array<int, 18> kMiddleCounts{0, 14, 16, 11, 14, 10, 18, 12, 0,
                                                       0, 0,  0,  0,  0,  0,  5,  0,  0};
    static constexpr std::array<int, 18> kLastCounts{0, 12, 14, 7, 12, 8, 16, 10, 2,
                                                     2, 4,  2,  2, 2,  2, 5,  0,  0};
    static constexpr std::array<five_reel::LineRows, 20> kLines{{
        {1, 1, 1, 1, 1}, {0, 0, 0, 0, 0}, {2, 2, 2, 2, 2}, {0, 1, 2, 1, 0}, {2, 1, 0, 1, 2},
        {0, 0, 1, 2, 2}, {2, 2, 1, 0, 0}, {1, 0, 0, 0, 1}, {1, 2, 2, 2, 1}, {0, 1, 1, 1, 0},
        {2, 1, 1, 1, 2}, {0, 0, 1, 0, 0}, {2, 2, 1, 2, 2}, {1, 1, 0, 1, 1}, {1, 1, 2, 1, 1},
        {0, 1, 0, 1, 0}, {2, 1, 2, 1, 2}, {0, 2, 0, 2, 0}, {2, 0, 2, 0, 2}, {1, 0, 2, 0, 1},
    }};
    static constexpr std::array<five_reel::Colour, 20> kLineColours{{
        {0, 66, 225},   {255, 41, 41},  {255, 174, 0},  {27, 194, 0},    {255, 252, 0},
        {171, 0, 220},  {0, 230, 222},  {126, 93, 14},  {119, 183, 255}, {255, 105, 193},
        {119, 255, 83}, {255, 136, 83}, {20, 106, 0},   {232, 154, 255}, {191, 175, 0},
        {160, 0, 0},    {0, 6, 124},    {97, 100, 150}, {0, 149, 144},   {236, 205, 138},
    }};
    // The top of each line's number place beside the reels.
    static constexpr std::array<int, 20> kNumberTops{175, 90, 295, 40,  346, 90, 295, 150, 200, 40,
                                                     346, 90, 295, 150, 200, 40, 346, 40,  346, 175};
    static constexpr Point kBannerPlace{116, 159};
    static constexpr Rect kBannerTotal{149, 202, 360, 255};
    // What the placeholder art writes on each symbol (index = symbol id).
    static constexpr std::array<const char*, 19> kSymbolNames{
        "",         "GUN",     "BRIEFCASE",   "DIAMOND",   "CAR",     "BULLETS",   "WATCH",
        "CAMERA",   "GUN 5",   "BRIEFCASE 5", "DIAMOND 5", "CAR 5",   "BULLETS 5", "WATCH 5",
        "CAMERA 5", "SCATTER", "GIRL WILD",   "AGENT",     "GUY WILD"};
    static_assert(kSymbolNames.size() == kSymbolRows.size(), "one entry per symbol");

    // Three scatters anywhere pay twice the total bet, four ten times, five or more fifty times.
    static int scatterPays(int count);
    static const five_reel::MachineRules& rules();
    // sv-rtp: the trigger chance and the line pays it replaces (exact), the feature's pay simulated over
    // `triggers` features (0: kFeatureSample).
    static void addFeatureReturn(ReturnReport& report, uint64_t triggers);
    static constexpr uint64_t kFeatureSample = 200000;

    SpyGamesScreen();

    MovingWildFeature feature;
    five_reel::Window featureWindow{};  // the window of the current feature step; -1 between rounds
    uint32_t featureStepTime = 0;
    uint32_t bonusCompleteTime = 0;
    int winSoundArmed = 0;
    int scatterFrame = 0;
    int scatterRising = 1;
    uint32_t scatterTime = 0;
    int girlFrame = 0;
    int guyFrame = 0;
    int wildsRising = 1;
    uint32_t wildTime = 0;

    PictureList scatterFrames;  // 0-9
    PictureList girlFrames;     // 0-6
    PictureList guyFrames;      // 0-6
    std::unique_ptr<Surface> lineDot;
    std::unique_ptr<Surface> bonusCompletePicture;
    std::unique_ptr<RedDotFont> lineNumberFont;
    std::unique_ptr<SpyFont> bonusFont;
    std::unique_ptr<Sound> featureMusic;
    std::unique_ptr<Sound> symbol5Sound;
    std::unique_ptr<Sound> symbol7Sound;

    // One feature step: the window with the wilds, the lines through the lead's cell paid again.
    void evaluateMovingWild();
    // Between steps: the step's win is in paid, the win display cleared.
    void clearLineWins();
    // The feature's next step after a step's win is shown: the first step after the trigger's scatter
    // win, else the next move.
    int nextFeatureState();
    void collectOrReset(Input from) override;

protected:
    int payLine(const five_reel::SymbolList& line, int lineIndex) override;
    void evaluateSpin() override;
    bool bigWinJingleArmed() const override { return winSoundArmed != 0; }
    void testsBeforeLines() override;
    void chooseWinJingle() override;
    int stateAfterSpinning() override;
    int stateAfterCollectPause() override;
    void startShowWinsAnimations(uint32_t now) override;
    void updateShowWinsAnimations(uint32_t now) override;
    uint32_t msUntilShowWinsAnimationStep(uint32_t now) const override;
    void updateOtherState(uint32_t now) override;
    void onRoundReset() override;
    void drawSymbolAnimations() override;
    void drawWinLineNumber() override;
    void drawAfterReels() override;
    void drawOverReels() override;
    void loadMachineImages() override;
    void loadMachineSounds() override;
    void releaseMachineImages() override;

private:
    void endFeature(uint32_t now);
    void stopFeatureMusic();
};
