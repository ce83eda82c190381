#pragma once
// DEDE VUZU (screen id 23): one line, 1 to 3 coins, a wild and a thermometer. Each HeatUp on the line
// raises the thermometer (1-10); a win that needed a wild is not paid at once but starts the thermometer
// bonus, which replays the line and pays it times the thermometer, then cools the thermometer down.
#include <algorithm>
#include <array>
#include <memory>

#include "machines/special_event/three_reel_bonus_machine.h"

class BingoCardFont;

class DedeVuzuScreen : public ThreeReelBonusMachine {
public:
    static constexpr int kScreenId = 23;

    enum State : int {
        kReplayStart = 7,
        kReplaySpin = 8,
        kCoolDown = 9,
        kHeatAward = 10,
        kCountUp = 11,
        kRoundOver = 12,
    };
    enum TrackIndex : size_t { kBonusIntroTrack = 3, kCoolDownTrack = 4 };
    // Reel symbols.
    enum Symbol : int { kBlank = 1, kBar = 2, kDoubleBar = 3, kTripleBar = 4, kWild = 5, kHeatUp = 6 };
    // Bonus window pictures, by index.
    enum WindowSymbol : int { kWinBar, kWinDoubleBar, kWinBlank, kWinTripleBar, kWinWild, kWinHeatUp };

    static constexpr std::array kReelStrip{1, 4, 1, 5, 1, 3, 1, 2, 1, 6, 1, 5, 1, 3, 1, 4, 1, 6, 1, 2, 1};
    // One table for all three reels.
    static constexpr std::array<int, 64> kStopWeights{
        0,  0,  0,  1,  1,  1,  1,  2,  2,  2,  3,  4,  4,  4,  5,  5,  5,  5,  6,  6,  6,  7,
        7,  7,  7,  7,  8,  8,  8,  9,  9,  10, 10, 10, 11, 12, 12, 12, 13, 13, 13, 13, 13, 14,
        14, 14, 15, 15, 15, 16, 16, 16, 17, 17, 18, 18, 19, 19, 19, 19, 19, 19, 20, 20};
    static constexpr std::array<const char*, 7> kSymbolNames{"",     "",     "BAR",    "2BAR",
                                                             "3BAR", "WILD", "HEAT UP"};
    // The paytable page, top to bottom: each row's line is paid as the paytable pays it.
    static constexpr three_reel::PageRow kPageRows[] = {
        {nullptr, {5, 5, 5}},
        {nullptr, {4, 4, 4}},
        {nullptr, {3, 3, 3}},
        {nullptr, {2, 2, 2}},
        {"ANY 3 BARS / ANY 2 WILD", {2, 2, 3}},
        {"ANY 1 WILD", {5, 1, 1}},
        {"A WIN THAT NEEDS A WILD: x THE THERMOMETER"},
        {"HEAT UP RAISES THE THERMOMETER"},
    };

    static constexpr int kMaxThermometer = 10;
    static constexpr uint32_t kWindowFrameMs = 75;
    static constexpr int kWindowFrames = 10;
    static constexpr uint32_t kCoolDownStepMs = 1000;
    static constexpr uint32_t kAwardPauseMs = 1000;
    static constexpr uint32_t kAwardStepMs = 200;
    static constexpr uint32_t kAwardHandOverMs = 2000;
    static constexpr std::array<Point, 3> kWindowPlaces{{{274, 409}, {411, 409}, {549, 409}}};
    static constexpr Point kPlateMultiplierPlace{518, 349};
    static constexpr Point kThermPlace{305, 527};
    static constexpr Rect kLineWinBox{100, 468, 218, 521};
    static constexpr Rect kMultiplierBox{266, 468, 356, 521};
    static constexpr Rect kTotalBox{420, 468, 560, 521};

    // The line's price, whatever it needed; what the bonus replay pays per thermometer step.
    static int price(const three_reel::Symbols& symbols, int coins);
    // The pay needed a wild: one Wild completing two bar-group symbols, or two Wilds and a bar-group one.
    static bool needsWild(const three_reel::Symbols& symbols);
    // Evaluate's pay: a priced line that needed a wild pays nothing (it starts the bonus).
    static int evaluateLine(const three_reel::Symbols& symbols, int coins);
    static bool triggersBonus(const three_reel::Symbols& symbols, int coins);
    static int heatUps(const three_reel::Symbols& symbols);
    // The thermometer after a base-game spin.
    static int raisedThermometer(int thermometer, const three_reel::Symbols& symbols) {
        return std::min(kMaxThermometer, thermometer + heatUps(symbols));
    }
    // The bonus window picture showing a reel symbol; a blank leaves the window as it was (-1).
    static int windowSymbolOf(int reelSymbol);
    // The award's count-up step for what is still to show.
    static int awardStep(int64_t rest);
    static const three_reel::MachineRules& rules();
    static const three_reel_bonus::BonusRules& bonus();

    DedeVuzuScreen();
    ~DedeVuzuScreen() override;

    int releaseImages() override;

    int thermometer = 1;
    int lastBonusThermometer = 1;  // the thermometer when the last bonus began
    FrameCycler windowAnimation{kWindowFrames, kWindowFrameMs, FrameCycler::Mode::BackAndForth};
    // The thermometer bonus.
    std::array<int, 3> windowSymbol{kWinBlank, kWinBlank, kWinBlank};
    three_reel_bonus::WindowSpinner spinner;
    uint32_t coolDownTime = 0;
    int64_t lineWin = 0;
    int multiplier = 0;
    int64_t bonusTotal = 0;
    int64_t shownTotal = 0;
    int numbersReady = 0;
    int numbersShown = 0;

    PictureList plateMultiplierPictures;  // 1X-10X
    PictureList windowPictures;           // the logo's ten frames
    PictureList bonusPictures;            // 2X-10X
    PictureList thermPictures;            // 2X-10X
    PictureList blurPictures;
    PictureList symbolPictures;  // by window symbol
    std::unique_ptr<Surface> backNoReelsPicture;
    std::unique_ptr<Surface> bonusBackPicture;
    std::unique_ptr<Surface> awardBackPicture;
    std::unique_ptr<Surface> awardOverlayPicture;
    std::unique_ptr<BingoCardFont> awardFont;

protected:
    void updateIdleAnimation() override;
    void onReelStop(int reel) override;
    void onSpinEvaluated() override;
    void onDenominationChanged() override;
    void startBonus(uint32_t now) override;
    void updateBonus() override;
    void drawBonus() override;
    int handleBonusClick(int x, int y) override;
    void drawMachineMeters() override;
    void drawPageWindow() override;
    uint32_t msUntilPageWindowStep(uint32_t now) const override;
    void loadMachineImages() override;

private:
    void drawThermometer(Point therm);
    void drawWindowSymbols();
};
