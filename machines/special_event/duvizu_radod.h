#pragma once
// DUVIZU RADOD (screen id 20): one line, 1 to 3 coins (three pay as two), no wild. The right reel
// stopping on its bonus stop starts the prize wheel instead of paying the line: one spin of the wheel
// gives a prize, which the player collects or stakes on red or black, double or nothing, as often as
// the player likes.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "machines/special_event/three_reel_bonus_machine.h"

// One spin of the wheel: from segment 0 it moves one segment when more than 50 ms passed since its last
// step, until the spin's length has passed since its start; then it rests, a zero segment moving on to
// the next. The machine and sv-rtp both turn the wheel through it.
struct WheelSpin {
    static constexpr int kSegments = 40;
    static constexpr uint32_t kStepMs = 50;
    enum class Step { None, Moved, Stopped };

    void start(uint32_t now, uint32_t spinLength) {
        length = spinLength;
        startTime = now;
        segment = 0;
    }
    // One frame.
    Step advance(uint32_t now);

    uint32_t length = 0;
    uint32_t startTime = 0;
    uint32_t stepTime = 0;  // kept from spin to spin, as the machine keeps it
    int segment = 0;
};

class DuvizuRadodScreen : public ThreeReelBonusMachine {
public:
    static constexpr int kScreenId = 20;

    enum State : int {
        kEvaluate = 5,
        kCountUp = 6,
        kBonusIntro = 7,
        kWheelReady = 8,
        kWheelSpinStart = 9,
        kWheelSpinning = 10,
        kWheelChoice = 11,
        kWheelLost = 12,
        kRoundOver = 13,
    };

    // Symbol per stop; 1 is the blank, 2-7 pay.
    static constexpr std::array kReelStrip{1, 5, 1, 6, 1, 7, 1, 2, 1, 3, 1, 5, 1, 3,
                                           1, 4, 1, 5, 1, 7, 1, 2, 1, 6, 1, 4, 1};
    // The right reel resting here starts the wheel (the strip holds a 5 there; the right reel's
    // picture shows the bonus symbol).
    static constexpr int kBonusStop = 17;
    static constexpr int kBonusReel = 2;
    static constexpr std::array<int, kReelStrip.size()> kStopCounts{2, 1, 2, 3, 2, 2, 2, 7, 1, 6, 1, 1, 1, 6,
                                                                    1, 4, 1, 1, 1, 1, 1, 7, 1, 3, 1, 4, 1};
    static constexpr std::array<int, 64> kStopWeights = three_reel::weightTable<64>(kStopCounts);
    static constexpr std::array<const char*, 8> kSymbolNames{"",     "",       "BAR",  "2BAR",
                                                             "3BAR", "CHERRY", "BELL", "7"};
    // The paytable page, top to bottom: each row's line is paid as the paytable pays it.
    static constexpr three_reel::PageRow kPageRows[] = {
        {nullptr, {7, 7, 7}},
        {nullptr, {6, 6, 6}},
        {nullptr, {4, 4, 4}},
        {nullptr, {3, 3, 3}},
        {nullptr, {2, 2, 2}},
        {nullptr, {5, 5, 5}},
        {"ANY 3 BARS", {2, 2, 3}},
        {"ANY 2 CHERRIES", {5, 5, 1}},
        {"ANY 1 CHERRY", {5, 1, 1}},
        {"BONUS ON THE RIGHT REEL: SPIN THE PRIZE WHEEL"},
        {"RED PRIZES x COINS BET - THEN RED OR BLACK, DOUBLE OR NOTHING"},
    };
    // What the placeholder art writes on a strip cell: the right reel's own strip shows the bonus
    // symbol on the bonus stop, where the other reels show the strip's 5.
    static std::string cellLabel(int reel, int stop);

    // The wheel: 40 segments, their prizes in credits and colours.
    static constexpr int kSegments = WheelSpin::kSegments;
    static constexpr int kRed = 1;
    static constexpr int kBlack = 2;
    static constexpr std::array<int, kSegments> kWheelValueTable{
        30, 30, 0, 50, 50, 50, 0, 40, 40, 40, 0, 25, 25, 25, 0, 250, 250, 250, 0, 20,
        20, 20, 0, 20, 20, 20, 0, 35, 35, 35, 0, 10, 10, 10, 0, 100, 100, 100, 0, 30};
    static constexpr std::array<int, kSegments> kWheelColourTable{1, 1, 2, 2, 2, 2, 1, 1, 1, 1, 2, 2, 2, 2,
                                                                  1, 1, 1, 1, 2, 2, 2, 2, 1, 1, 1, 1, 2, 2,
                                                                  2, 2, 1, 1, 1, 1, 2, 2, 2, 2, 1, 1};
    static constexpr uint32_t kBlinkMs = 750;
    static constexpr uint32_t kLossShownMs = 2000;
    // A double-or-nothing win never takes the amount past this (the bankroll's own limit).
    static constexpr int64_t kMaxWheelAmount = 999'999'999;

    // Hit boxes (x, y, width, height) and the amount box as edges.
    static constexpr Box kWheelSpinBox{114, 368, 61, 57};
    static constexpr Box kWheelCollectBox{560, 497, 54, 51};
    static constexpr Box kRedBox{484, 531, 54, 51};
    static constexpr Box kBlackBox{639, 531, 54, 51};
    static constexpr Rect kWheelAmountBox{360, 538, 476, 574};
    static constexpr Point kWheelPlace{81, 21};

    // Evaluate's pay for the payline at 1-3 coins.
    static int evaluateLine(const three_reel::Symbols& symbols, int coins);
    // The right reel on the bonus stop: the wheel, not the line.
    static bool startsWheel(int rightReelStop) { return rightReelStop == kBonusStop; }
    // The segment a stopped wheel rests on: a zero segment moves on to the next.
    static int restingSegment(int segment) { return segment % 4 == 2 ? (segment + 1) % kSegments : segment; }
    // A spin's length from a draw: rand() % 8000 + 2000 ms.
    static uint32_t spinLength(int draw) { return static_cast<uint32_t>(draw % 8000 + 2000); }
    // The red prize segments pay their value times the coins bet.
    static bool isBetMultipliedSegment(int segment);
    // The first spin's prize on a resting segment at the coins bet.
    static int64_t segmentPrize(int segment, int coins);
    // A won colour spin: the amount doubled, held at kMaxWheelAmount.
    static int64_t doubled(int64_t amount) {
        return amount > kMaxWheelAmount / 2 ? kMaxWheelAmount : amount * 2;
    }
    static const three_reel::MachineRules& rules();
    static const three_reel_bonus::BonusRules& bonus();

    DuvizuRadodScreen();
    ~DuvizuRadodScreen() override;

    int releaseImages() override;

    // Fills the wheel's segments (values and colours).
    void setupBonus();

    std::array<int, kSegments> wheelValues{};
    std::array<int, kSegments> wheelColours{};
    WheelSpin wheel;          // its segment is the one under the pointer
    int64_t firstPrize = 0;   // the bonus's first prize; 0 until its first spin stops
    int64_t wheelAmount = 0;  // at stake, or won
    int chosenColour = -1;    // 1 red, 2 black
    int spinBlinkOn = 1;
    int colourBlinkOn = 1;
    uint32_t wheelBlinkTime = 0;
    uint32_t lossTime = 0;

    Sound wheelSound;
    Sound tadaSound;
    std::unique_ptr<Surface> bonusBackPicture;
    PictureList wheelPictures;
    std::unique_ptr<Surface> redPicture;
    std::unique_ptr<Surface> blackPicture;
    std::unique_ptr<Surface> collectPicture;
    std::unique_ptr<Surface> spinPicture;

protected:
    void onReelStop(int reel) override;
    int stateAfterSpinning() override;
    void startBonus(uint32_t /*now*/) override {}
    void updateBonus() override;
    void drawBonus() override;
    int handleBonusClick(int x, int y) override;
    void loadMachineImages() override;

private:
    void wheelStopped(uint32_t now);
};
