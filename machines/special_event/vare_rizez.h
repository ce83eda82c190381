#pragma once
// VARE RIZEZ (screen id 21): one line, 1 to 3 coins, 7 wild. Some stops of the strip are marked; three
// marked stops on the line start the ring bonus once the spin's own win is counted up: a light runs
// round twelve squares, a click sounds the buzzer and the light lands on Free Spin (run again), 2X
// (the prize doubles and the square turns Game Over) or Game Over (the prize, 5 credits doubled per 2X,
// is counted up).
#include <array>
#include <memory>
#include <string>

#include "machines/special_event/three_reel_bonus_machine.h"

enum class RingSquare : int { FreeSpin = 0, TwoX = 1, GameOver = 2 };

class VareRizezScreen : public ThreeReelBonusMachine {
public:
    static constexpr int kScreenId = 21;

    enum State : int {
        kBonusIntro = 6,
        kRingRunning = 7,
        kRingBuzzing = 8,
        kRingLanded = 9,
        kCountUp = 12,
        kRoundOver = 13,
    };
    // Places in the track list that the ring plays itself.
    enum TrackIndex : size_t { kGameOverTrack = 3, kBuzzerTrack = 4, kBonusMusicTrack = 5 };
    enum Symbol : int { kBlank = 1, kSeven = 7 };

    // Symbol per stop, one strip for all three reels.
    static constexpr std::array kReelStrip{1, 2, 1, 5, 1, 7, 1, 2, 1, 4, 1, 6, 1, 3, 1, 3, 1, 4, 1,
                                           5, 1, 6, 1, 3, 1, 4, 1, 2, 1, 6, 1, 3, 1, 7, 1, 5, 1};
    // 1 on the stops that count towards the bonus (3, 7, 13, 21, 23, 25); never a blank, never a 7.
    static constexpr std::array<int, kReelStrip.size()> kBonusStops{0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0,
                                                                    1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0, 1,
                                                                    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    // One table for all three reels; stops 15 and 35 are never drawn.
    static constexpr std::array<int, 64> kStopWeights{
        0,  0,  1,  2,  2,  3,  4,  4,  5,  6,  6,  7,  7,  7,  7,  8,  8,  9,  10, 10, 11, 11,
        11, 12, 12, 13, 13, 13, 14, 14, 16, 16, 17, 18, 18, 19, 20, 20, 21, 21, 22, 22, 23, 23,
        23, 24, 24, 25, 25, 26, 26, 27, 27, 27, 27, 28, 29, 29, 30, 31, 32, 33, 34, 36};
    static constexpr std::array<const char*, 8> kSymbolNames{"",     "",      "BAR",   "2BAR",
                                                             "3BAR", "SHELL", "PEARL", "7"};
    // The paytable page, top to bottom: each row's line is paid as the paytable pays it.
    static constexpr three_reel::PageRow kPageRows[] = {
        {nullptr, {7, 7, 7}},
        {nullptr, {6, 6, 6}},
        {nullptr, {4, 4, 4}},
        {nullptr, {3, 3, 3}},
        {nullptr, {5, 5, 5}},
        {nullptr, {2, 2, 2}},
        {"ANY 3 BARS", {2, 2, 3}},
        {"ANY 2 SHELL", {5, 5, 1}},
        {"ANY 1 SHELL", {5, 1, 1}},
        {"7 IS WILD"},
        {"3 \u2605 MARKED STOPS: THE RING BONUS"},
    };
    // A marked stop's cell in the placeholder strips carries stars, so the bonus trigger shows.
    static std::string cellLabel(int reel, int stop);

    static constexpr int kRingSquares = 12;
    static constexpr std::array<RingSquare, kRingSquares> kRingAtReset{
        RingSquare::FreeSpin, RingSquare::TwoX, RingSquare::GameOver, RingSquare::TwoX,
        RingSquare::TwoX,     RingSquare::TwoX, RingSquare::TwoX,     RingSquare::FreeSpin,
        RingSquare::TwoX,     RingSquare::TwoX, RingSquare::TwoX,     RingSquare::TwoX};
    // Top-left corners, clockwise from the top left.
    static constexpr std::array<Point, kRingSquares> kRingPoints{{{185, 395},
                                                                  {290, 395},
                                                                  {395, 395},
                                                                  {500, 395},
                                                                  {605, 395},
                                                                  {605, 464},
                                                                  {605, 534},
                                                                  {500, 534},
                                                                  {395, 534},
                                                                  {290, 534},
                                                                  {185, 534},
                                                                  {185, 464}}};
    static constexpr int kMaxDoublings = 9;
    static constexpr int64_t kBasePrize = 5;
    static constexpr int64_t kPrizeCap = 2500;  // 5 × 2^9 = 2560 is paid as 2500
    static constexpr uint32_t kLightMs = 200;
    static constexpr uint32_t kBuzzStepMs = 100;
    static constexpr int kBuzzFrames = 5;
    static constexpr uint32_t kLandedMs = 1500;
    static constexpr uint32_t kWindowFrameMs = 200;
    static constexpr int kWindowFrames = 8;  // shown, back and forth
    static constexpr int kWindowFramesLoaded = 11;
    static constexpr int kFirstWindowFrame = 5;
    static constexpr Point kGameOverCentre{288, 464};
    static constexpr Point kPrizeCentre{287, 461};

    static int evaluateLine(const three_reel::Symbols& symbols, int coins);
    static bool triggersBonus(const three_reel_bonus::Stops& stops, int coins);
    // The ring's prize in credits for the 2X squares landed on.
    static int64_t ringPrize(int doublings);
    static const three_reel::MachineRules& rules();
    static const three_reel_bonus::BonusRules& bonus();

    VareRizezScreen();
    ~VareRizezScreen() override;

    int releaseImages() override;

    // The ring as at the start of a bonus: the light on square 0, no doublings, both times now.
    void resetRing();

    FrameCycler windowAnimation{kWindowFrames, kWindowFrameMs, FrameCycler::Mode::BackAndForth};
    std::array<RingSquare, kRingSquares> ring = kRingAtReset;
    int lightIndex = 0;
    uint32_t lightTime = 0;
    int doublings = 0;
    int gameOverShown = 0;
    uint32_t landedTime = 0;
    uint32_t buzzTime = 0;
    int buzzFrame = 0;

    PictureList windowPictures;
    PictureList prizePictures;      // by doublings, 0-9
    PictureList squarePictures;     // by RingSquare
    PictureList litSquarePictures;  // by RingSquare
    PictureList buzzerPictures;
    std::unique_ptr<Surface> danceFloorPicture;
    std::unique_ptr<Surface> gameOverCentrePicture;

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

private:
    // The light jumps to another square, never staying where it is.
    void moveLight();
    // The light has landed: the square under it decides.
    void land(uint32_t now);
    void award();
};
