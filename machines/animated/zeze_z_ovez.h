#pragma once
// ZEZE-Z-OVEZ (screen id 33): nine lines over one table for all five reels; the wild 8 stands in for
// every symbol without doubling and pays only as five of its own. Three or more strikes (1), or else
// spares (2), anywhere on one played line start the bowling bonus once the spin's win is counted.
#include <array>
#include <map>
#include <memory>
#include <vector>

#include "machines/animated/bowling_bonus.h"
#include "machines/animated/five_reel_machine.h"
#include "machines/return_to_player.h"

class ZezezovezSmallFont;
class ZezezovezBigFont;

class ZezeZOvezScreen : public FiveReelMachine {
public:
    static constexpr int kScreenId = 33;
    static constexpr int kStrike = 1;
    static constexpr int kSpare = 2;
    static constexpr int kWild = 8;
    static constexpr int kRoundOver = 12;
    static constexpr int kTriggerCount = 3;  // strikes or spares on one played line
    static constexpr uint32_t kCellFrameMs = 125;
    static constexpr int kCellFrames = 12;

    // Sheet row of each symbol (index = symbol id).
    static constexpr std::array<int, 9> kSymbolRows{-1, 3, 2, 1, 6, 5, 0, 7, 4};
    static constexpr std::array<five_reel::Run, 8> kRuns{
        {{20, 7}, {20, 6}, {18, 5}, {15, 4}, {11, 3}, {7, 2}, {4, 1}, {5, 8}}};
    static constexpr five_reel::ReelTable kReel = five_reel::tableOfRuns(kRuns);
    // Coins per coin bet on a line for runs of 2, 3, 4 and 5; the wild pays five of its own only.
    static constexpr std::array<std::array<int, 4>, 9> kPays{{
        {0, 0, 0, 0},        // -
        {5, 20, 100, 4000},  // 1 strike
        {5, 20, 100, 2500},  // 2 spare
        {2, 5, 20, 500},     // 3
        {2, 5, 20, 250},     // 4
        {2, 5, 20, 100},     // 5
        {2, 5, 10, 50},      // 6
        {2, 5, 10, 25},      // 7
        {0, 0, 0, 4000},     // 8 wild
    }};
    static constexpr std::array<const char*, 9> kSymbolNames{"",     "STRIKE", "SPARE", "BALL", "BEER",
                                                             "PINS", "SHOES",  "LANE",  "WILD"};
    static_assert(kPays.size() == kSymbolRows.size() && kSymbolNames.size() == kSymbolRows.size(),
                  "one entry per symbol");

    static int linePays(int symbol, int count);
    static const five_reel::MachineRules& rules();
    // Strikes and spares anywhere among a line's five cells (wilds count for neither).
    struct StrikesAndSpares {
        int strikes = 0;
        int spares = 0;
    };
    static StrikesAndSpares countOn(const five_reel::SymbolList& line);
    // The bonus's part of the return beside the lines: trigger chances and expected awards per lines.
    static void addFeatureReturn(ReturnReport& report);

    ZezeZOvezScreen();
    ~ZezeZOvezScreen() override;

    BowlingBonus bowling;
    int strikeCount = 0;  // the most strikes on one played line, from 3 on
    int spareCount = 0;   // the same for spares, on lines with fewer than 3 strikes
    int strikeFrame = 0;
    int spareFrame = 0;
    uint32_t cellFrameTime = 0;

    // Bonus screen places.
    static constexpr Point kRollButtonPlace{317, 458};
    static constexpr Point kLanePlace{240, 164};
    static constexpr int kBallY = 164;
    static constexpr int kBallCutRight = 573;  // the ball is cut at this x on the screen
    static constexpr int kBallHeight = 283;
    static constexpr Point kFramesIndicatorPlace{587, 165};
    static constexpr Point kMultiplierIndicatorPlace{587, 211};
    static constexpr Point kXandLinePlace{583, 424};
    // Boxes as edges.
    static constexpr std::array<Rect, BowlingBonus::kMaxFrames> kFrameBoxes{{{55, 187, 130, 243},
                                                                             {136, 190, 208, 247},
                                                                             {57, 269, 130, 325},
                                                                             {135, 271, 208, 326},
                                                                             {60, 353, 134, 406},
                                                                             {137, 351, 209, 405},
                                                                             {64, 437, 138, 489},
                                                                             {141, 432, 212, 484},
                                                                             {74, 516, 144, 568},
                                                                             {144, 508, 216, 560}}};
    static constexpr Rect kFrameTotalBox{601, 343, 777, 422};
    static constexpr Rect kMultiplierTotalBox{647, 423, 789, 502};
    static constexpr Rect kAwardBox{552, 528, 744, 588};

protected:
    int payLine(const five_reel::SymbolList& line, int lineIndex) override;
    void chooseWinJingle() override;
    void startShowWinsAnimations(uint32_t now) override;
    void updateShowWinsAnimations(uint32_t now) override;
    uint32_t msUntilShowWinsAnimationStep(uint32_t now) const override;
    void startBonus(uint32_t now) override;
    void onRoundReset() override;
    void updateBonus() override;
    int handleBonusClick(int x, int y) override;
    std::optional<int64_t> shownBonusAward() const override;
    void onBonusEnd(BonusEnd how) override;
    void drawBonus() override;
    Surface* animationFrame(int symbol) const override;
    void loadMachineImages() override;
    void loadMachineSounds() override;
    void releaseMachineImages() override;

private:
    void loadPinAnimation(int pins, int variant);
    void stopBonusLoop();

    std::unique_ptr<Surface> strikePictures[kCellFrames];
    std::unique_ptr<Surface> sparePictures[kCellFrames];
    std::unique_ptr<Surface> background;
    std::unique_ptr<Surface> rollButton;
    std::unique_ptr<Surface> laneStart;
    std::unique_ptr<Surface> ballStart;
    std::unique_ptr<Surface> lanePictures[BowlingBonus::kRollSteps];
    std::unique_ptr<Surface> ballPictures[BowlingBonus::kRollSteps];
    std::unique_ptr<Surface> xAndLine;
    // Every bonus set-up's indicators (4, 6, 8 or 10 frames; 1 or 2 balls), each lit and unlit, loaded
    // with the machine; the bonus shows its set-up's.
    std::unique_ptr<Surface> framesPictures[4][2];
    std::unique_ptr<Surface> multiplierPictures[2][2];
    Surface* framesIndicators[2]{};
    Surface* multiplierIndicators[2]{};
    std::unique_ptr<Surface> pinPictures[BowlingBonus::kPinPictures];
    // The pin-fall pictures' files, read with the machine on the loader thread and decoded when a roll
    // needs them: play never waits on the disk. Keyed by lower-case file name.
    std::map<std::string, std::vector<uint8_t>> pinFiles;
    std::unique_ptr<ZezezovezSmallFont> smallFont;
    std::unique_ptr<ZezezovezBigFont> bigFont;

    std::unique_ptr<Sound> strikeSounds[3];
    std::unique_ptr<Sound> ballRollSound;
    std::unique_ptr<Sound> bonusLoopSound;
    int bonusLoopVoice = -1;
};
