#pragma once
// ZEZE-Z-OVEZ's bowling bonus as logic alone, on the engine clock and rand15: 4-10 frames of one ball
// each, every ball knocking down 1-10 pins, then one or two multiplier balls. The award, in credits and
// whatever the bet, is the frames' pins times the multiplier balls' pins. The aiming swing only looks: the
// pins are drawn when the ball is rolled. The machine draws the bonus from these fields, loads the pin
// fall a roll asks for and plays the sounds the bonus calls for.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>

#include "engine/geometry.h"

class BowlingBonus {
public:
    // The machine's spin states while the bonus runs.
    static constexpr int kAim = 7;
    static constexpr int kRoll = 8;
    static constexpr int kPins = 9;
    static constexpr int kScore = 10;
    static constexpr int kAward = 11;

    static constexpr int kMaxFrames = 10;
    static constexpr int kMaxPins = 10;
    static constexpr int kRollSteps = 15;  // lane and ball pictures 1-15
    static constexpr int kPinSteps = 30;
    static constexpr int kPinPictures = 7;  // pin-fall steps 1-7; the last stays up to the end
    static constexpr uint32_t kAimStepMs = 100;
    static constexpr uint32_t kRollStepMs = 68;  // a step at 68 ms or more
    static constexpr uint32_t kPinStepMs = 68;
    static constexpr uint32_t kIndicatorMs = 750;
    static constexpr uint32_t kAwardMs = 2000;
    static constexpr int kAimStep = 5;
    static constexpr int kAimLeft = 141;
    static constexpr int kAimRight = 336;
    static constexpr int kStartX = 240;
    static constexpr Box kRollButton{317, 458, 176, 81};
    // The x the ball rolls to for the pins drawn (index pins - 1), by variant 1 and 2; the variant only
    // tells 6-9 pins apart.
    static constexpr std::array<std::array<int, kMaxPins>, 2> kPinTargets{{
        {387, 364, 121, 131, 342, 254, 337, 271, 271, 290},
        {387, 364, 121, 131, 342, 317, 255, 145, 206, 290},
    }};

    // What a spin's counts give: frames, multiplier balls; strikes before spares.
    struct SetUp {
        int frames = 0;
        int multiplierBalls = 0;
    };
    // strikeCount is 0 or 3-5 (the most strikes on one played line), spareCount likewise for spares.
    static SetUp setUpFor(int strikeCount, int spareCount);

    // A roll's pins (1-10) and pin-fall variant (1-2).
    struct Roll {
        int pins = 0;
        int variant = 0;
    };
    // A strike sound (variant 0-2) as the ball reaches the pins.
    using StrikeCue = std::function<void(int variant)>;

    // A fresh bonus at Aim. The ball stays where the last roll left it, from bonus to bonus.
    void start(const SetUp& setUp, uint32_t now);
    // A click: on the roll button in Aim the ball is rolled and its pins drawn; nothing elsewhere.
    std::optional<Roll> click(int x, int y, uint32_t now);
    // One frame; true once the award is due (the state left at Award).
    bool update(uint32_t now, const StrikeCue& strike);

    // The pins of the frames played, and the award they make with the multiplier balls.
    int frameTotal() const;
    int64_t award() const { return static_cast<int64_t>(frameTotal()) * multiplierTotal; }

    // One ball's expected pins: rand15() % 10 + 1 over the 32768 draws, as numerator / 32768.
    static constexpr uint64_t kPinSumOverDraws = 180216;
    // A set-up's expected award, exactly numerator / 2^30 (frames and balls are independent).
    static uint64_t expectedAwardOver2to30(const SetUp& setUp);

    int state = 0;
    SetUp setUp;
    int framesLeft = 0;
    int multiplierBallsLeft = 0;
    std::array<int, kMaxFrames> frameScores{};
    int framesPlayed = 0;
    int multiplierTotal = 0;
    int lastPins = 0;
    int lastVariant = 0;
    int ballX = kStartX;
    int ballDirection = 1;
    int rollStep = 0;
    int rollFrame = 0;
    int pinFrame = 0;
    uint32_t aimTime = 0;
    uint32_t rollTime = 0;
    uint32_t pinTime = 0;
    uint32_t awardTime = 0;
    int indicatorsBlinking = 0;
    int indicatorPhase = 0;
    uint32_t indicatorTime = 0;

private:
    void aim(uint32_t now);
    void roll(uint32_t now, const StrikeCue& strike);
    void score(uint32_t now);
};
