#pragma once
// RORIVAVI ZIZUR (screen id 26): one line, 1 to 3 coins, 10 wild, and a tower beside the reels. The
// scarabs of each spin (2 one, 3 two) climb an eight-level tower once the spin is counted up; a tower
// lasts 20 spins and is collected when they are over, at level 8 or on ResetClimb, paying 20, 50 or 100
// credits from level 6, 7 or 8 whatever the bet. The tower view shows the climb; ShowClimb opens it.
#include <array>
#include <memory>

#include "machines/special_event/three_reel_bonus_machine.h"

class TreasureTowerScreen : public ThreeReelBonusMachine {
public:
    static constexpr int kScreenId = 26;

    enum State : int {
        kIdle = 1,
        kSpinStart = 2,
        kSpinning = 3,
        kEvaluate = 4,
        kCountUp = 5,
        kClimb = 6,
        kCollect = 7,
        kRoundOver = 8,
    };
    enum Symbol : int { kBlank = 1, kScarab = 2, kDoubleScarab = 3, kSeven = 7, kTop = 9, kWild = 10 };

    static constexpr std::array kReelStrip{3,  5, 1, 9, 1, 7, 1, 6, 1, 8, 3, 5, 1,  4, 1,
                                           10, 1, 7, 1, 6, 2, 8, 1, 4, 2, 9, 1, 10, 1};
    // One table for all three reels, in the order the draw reads it.
    static constexpr std::array<int, 64> kStopWeights{
        0,  2,  2,  1,  1,  1,  1,  2,  2,  3,  3,  4,  4,  5,  6,  6,  7,  7,  7,  8,  8,  9,
        9,  10, 12, 12, 11, 11, 11, 11, 12, 12, 13, 13, 13, 13, 13, 14, 15, 16, 17, 18, 19, 19,
        19, 19, 20, 22, 22, 21, 22, 23, 23, 23, 23, 23, 24, 24, 26, 26, 25, 26, 27, 28};
    static constexpr std::array<const char*, 11> kSymbolNames{"",  "",  "SCARAB", "2 SCARABS", "4",   "5",
                                                              "6", "7", "8",      "9",         "WILD"};
    // The paytable page, top to bottom: each row's line is paid as the paytable pays it.
    static constexpr three_reel::PageRow kPageRows[] = {
        {nullptr, {10, 10, 10}},
        {nullptr, {9, 9, 9}},
        {"ANY 9 / 8", {9, 8, 9}},
        {nullptr, {6, 6, 6}},
        {nullptr, {5, 5, 5}},
        {nullptr, {4, 4, 4}},
        {nullptr, {7, 7, 7}},
        {"ANY 4 5 6 8", {4, 5, 6}},
        {"ANY 2: 7 / WILD", {7, 7, 1}},
        {"ANY 1: 7 / WILD", {7, 1, 1}},
        {"SCARABS CLIMB THE TOWER: LEVEL 6 20, 7 50, 8 100"},
    };

    // The tower.
    static constexpr int kTopLevel = 8;
    static constexpr int kTowerSpins = 20;
    static constexpr std::array<Point, kTopLevel> kLevelPoints{
        {{364, 517}, {364, 455}, {364, 393}, {364, 332}, {364, 270}, {364, 209}, {364, 147}, {364, 86}}};
    static constexpr uint32_t kClimbStepMs = 50;
    static constexpr int kClimbPixels = 2;
    static constexpr int kCollectPixels = 10;
    static constexpr uint32_t kClimbDoneMs = 1500;
    static constexpr int kClimbFrames = 11;
    static constexpr uint32_t kFirstSparkleMs = 2000;
    static constexpr uint32_t kSparklePauseMs = 500;
    static constexpr uint32_t kSparkleStepMs = 20;
    static constexpr int kSparkleAlphaStep = 16;
    static constexpr int kSparkles = 4;

    // Boxes (x, y, width, height) and picture places.
    static constexpr Box kShowClimbBox{670, 293, 95, 87};
    static constexpr Box kResetClimbBox{66, 208, 97, 90};
    static constexpr Box kTowerCloseBox{721, 543, 71, 48};
    static constexpr Point kSparklePlace{277, 40};
    static constexpr Point kSpinsPlace{176, 239};
    static constexpr Point kScarabsPlace{489, 107};

    static int evaluateLine(const three_reel::Symbols& symbols, int coins);
    static bool isAnyOf4568(int symbol) { return symbol == 4 || symbol == 5 || symbol == 6 || symbol == 8; }
    // The levels a line climbs: a scarab one, a double scarab two, whatever the line pays.
    static int scarabCount(const three_reel::Symbols& symbols);
    // The level a climb from `level` with `scarabs` ends on (the tower's top holds the rest).
    static int levelAfterClimb(int level, int scarabs);
    // What a collect at `level` pays, in credits whatever the bet.
    static int towerPrize(int level);
    static const three_reel::MachineRules& rules();
    static const three_reel_bonus::BonusRules& bonus();

    TreasureTowerScreen();
    ~TreasureTowerScreen() override;

    int releaseImages() override;
    int draw() override;
    // The tower view shows instead of the machine.
    bool towerShown() const { return towerViewOpen || spinState == kClimb || spinState == kCollect; }

    int scarabs = 0;
    int climbLevel = 1;
    int climbSpinsLeft = kTowerSpins;
    int towerViewOpen = 0;
    Point climbMarker = kLevelPoints[0];
    Point climbTarget = kLevelPoints[0];
    int climbFrame = 0;
    int climbDirection = 1;
    int climbDone = 0;
    uint32_t climbDoneTime = 0;
    // The sparkle over the tower's top.
    int sparkleActive = 0;
    int sparkleFadingIn = 1;
    int sparkleAlpha = 0;
    int sparkleIndex = 0;
    uint32_t nextSparkle = 0;
    uint32_t lastSparkleStep = 0;

    Sound climbSounds[2];
    PictureList climberPictures;  // Climb01-Climb11
    PictureList spinsPictures;    // 2-20 spins left
    PictureList scarabsPictures;  // levels 2-8
    PictureList sparklePictures;  // Sparkle1-4
    std::unique_ptr<Surface> towerBackPicture;
    std::unique_ptr<Surface> showClimbHoverPicture;
    std::unique_ptr<Surface> resetClimbHoverPicture;

protected:
    // No spin starts a bonus of the pattern's kind: the tower follows the count-up.
    void startBonus(uint32_t /*now*/) override {}
    void evaluateSpin() override;
    int stateAfterCountUp() override;
    void updateOtherState(uint32_t now) override;
    void finishOwnPartNow(FinishNow what) override;
    void onRoundReset() override;
    void onDenominationChanged() override;
    void updateIdleAnimation() override;
    // The sparkle shows on the tower: it steps while the tower is shown and waits while it is not.
    uint32_t msUntilIdleStep(uint32_t now) const override;
    bool otherViewOpen() const override { return towerViewOpen != 0; }
    bool otherViewShown() const override { return towerShown(); }
    bool machineClick(int x, int y) override;
    void closeOtherView() override { towerViewOpen = 0; }
    void drawBeforePaytableButton() override;
    void loadMachineImages() override;

private:
    void startClimb();
    void updateClimb(uint32_t now);
    void updateCollect(uint32_t now);
    void startCollect();
    // Level 1 with a whole tower of spins ahead.
    void restartTower(int spinsLeft);
    void drawTower();
};
