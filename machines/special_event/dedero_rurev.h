#pragma once
// DEDERO RUREV (screen id 22): one line, 1 to 3 coins, no wild. Three geese start the egg bonus: a click
// turns a golden egg, it explodes, and the award (a prize per coin times the coins, times the coins
// again) is counted up or, on a click, paid at once.
#include <array>
#include <memory>

#include "machines/special_event/three_reel_bonus_machine.h"

class BingoCardFont;

class DederoRurevScreen : public ThreeReelBonusMachine {
public:
    static constexpr int kScreenId = 22;

    // Bonus states, then the count-up and RoundOver after them.
    enum State : int {
        kEggReady = 7,
        kEggDraw = 8,
        kEggSpin = 9,
        kEggExplode = 10,
        kEggPause = 11,
        kEggAward = 12,
        kCountUp = 13,
        kRoundOver = 14,
    };
    // Places in the track list that the machine plays itself.
    enum TrackIndex : size_t { kBonusMusicTrack = 3, kBonusEndTrack = 4 };

    static constexpr int kGoose = 5;
    // Symbol per stop; 1 is the blank, 2-4 the bars, 5 the goose, 6 pays anywhere on the line.
    static constexpr std::array kReelStrip{1, 8, 1, 7, 1, 4, 1, 2, 1, 6, 1, 5, 1, 3, 1,
                                           3, 1, 7, 1, 2, 1, 5, 1, 4, 1, 6, 1, 8, 1};
    // One table for all three reels.
    static constexpr std::array<int, 64> kStopWeights{
        0,  1,  2,  3,  3,  3,  3,  4,  5,  5,  5,  6,  7,  7,  7,  7,  8,  9,  9,  10, 11, 11,
        11, 11, 11, 11, 11, 11, 12, 13, 13, 13, 13, 14, 15, 15, 15, 16, 17, 17, 17, 18, 19, 19,
        19, 19, 19, 20, 21, 21, 21, 21, 21, 21, 21, 22, 23, 23, 24, 25, 25, 26, 27, 28};
    // What the placeholder art writes on each symbol (index = symbol id; 1 is the blank).
    static constexpr std::array<const char*, 9> kSymbolNames{"",      "",     "BAR", "2BAR", "3BAR",
                                                             "GOOSE", "NEST", "7",   "GOLD"};
    // The paytable page, top to bottom: each row's line is paid as the paytable pays it.
    static constexpr three_reel::PageRow kPageRows[] = {
        {nullptr, {8, 8, 8}},
        {nullptr, {7, 7, 7}},
        {nullptr, {4, 4, 4}},
        {nullptr, {3, 3, 3}},
        {nullptr, {2, 2, 2}},
        {nullptr, {6, 6, 6}},
        {"ANY 3 BARS", {2, 2, 3}},
        {"ANY 2 NEST", {6, 6, 1}},
        {"ANY 1 NEST", {6, 1, 1}},
        {"GOOSE GOOSE GOOSE: THE EGG BONUS"},
        {"THE EGG BONUS PAYS 10-250, 40-1000 OR 90-2250 AT 1, 2 OR 3 COINS"},
    };

    static constexpr uint32_t kWindowFrameMs = 200;
    static constexpr uint32_t kEggFrameMs = 60;
    static constexpr uint32_t kEggPauseMs = 750;
    static constexpr uint32_t kExplodeFrameMs = 70;
    static constexpr uint32_t kAwardShownMs = 4000;
    static constexpr int kWindowFrames = 18;
    static constexpr int kEggFrames = 11;
    static constexpr int kExplodeFrames = 31;
    // Award boxes as edges.
    static constexpr Rect kPrizeBox{100, 468, 218, 521};
    static constexpr Rect kCoinsBox{266, 468, 356, 521};
    static constexpr Rect kTotalBox{420, 468, 560, 521};

    // Evaluate's pay: three geese pay nothing (they start the bonus).
    static int evaluateLine(const three_reel::Symbols& symbols, int coins);
    static bool triggersBonus(const three_reel::Symbols& symbols, int coins);
    // The egg's prize for the coins bet and a draw r of rand() % 49; the award is prize × coins.
    static int64_t eggPrize(int coins, int r) { return static_cast<int64_t>(coins) * (5 * r + 10); }
    static const three_reel::MachineRules& rules();
    static const three_reel_bonus::BonusRules& bonus();

    DederoRurevScreen();
    ~DederoRurevScreen() override;

    int releaseImages() override;

    // The window animation (picture of each of its 18 frames) and the egg bonus.
    FrameCycler windowAnimation{kWindowFrames, kWindowFrameMs, FrameCycler::Mode::Wrap};
    FrameCycler egg{kEggFrames, kEggFrameMs, FrameCycler::Mode::Wrap};
    FrameCycler explosion{kExplodeFrames, kExplodeFrameMs, FrameCycler::Mode::Hold};
    uint32_t eggSpinStart = 0;
    uint32_t eggSpinLength = 0;
    uint32_t pauseStart = 0;
    int64_t prize = 0;  // eggPrize of the bonus under way
    int64_t bonusTotal = 0;

    PictureList windowPictures;  // Unlit, G, ..., DEDERORUREV
    PictureList eggPictures;
    PictureList explosionPictures;
    std::unique_ptr<Surface> startPicture;
    std::unique_ptr<Surface> awardBackPicture;
    std::unique_ptr<Surface> awardOverlayPicture;
    std::unique_ptr<BingoCardFont> awardFont;

    // The picture index of a window frame (frames 12-17 alternate the first and the last picture).
    static int windowPicture(int frame);

protected:
    void updateIdleAnimation() override;
    void onReelStop(int reel) override;
    void startBonus(uint32_t now) override;
    void updateBonus() override;
    void drawBonus() override;
    int handleBonusClick(int x, int y) override;
    void drawPageWindow() override;
    uint32_t msUntilPageWindowStep(uint32_t now) const override;
    void loadMachineImages() override;
};
