#pragma once
// ZUZEZURI's shooting gallery as logic alone: four rows of ten targets gliding across the booth, the
// bullets, the prizes, the carny's animations, on the engine clock and rand15. The machine draws it from
// these fields, hands it its shots and books the total; the gallery only asks for its sounds.
#include <array>
#include <cstdint>
#include <functional>

#include "engine/geometry.h"

class ShootingGallery {
public:
    // The machine's spin states while the gallery runs.
    static constexpr int kAim = 9;
    static constexpr int kHit = 10;
    static constexpr int kCarnyShow = 11;
    static constexpr int kBulletAward = 12;
    static constexpr int kEnd = 13;
    static constexpr int kHitResult = 14;

    static constexpr int kRows = 4;
    static constexpr int kPerRow = 10;
    static constexpr int kTargets = kRows * kPerRow;
    static constexpr int kTargetWidth = 115;
    static constexpr int kTargetHeight = 92;
    // Rows front to back: ducks, rabbits, bears, the second ducks.
    static constexpr std::array<int, kRows> kRowY{366, 291, 215, 109};
    // Where each row's targets start (target k of the row: start + step × k), where a target leaving
    // the booth jumps back to, and the side it leaves by (rows 1 and 3 move left).
    struct RowMotion {
        int start;
        int step;
        int direction;  // -1 left, +1 right
        int limit;      // past this (below for left, above for right) the target jumps
        int wrapTo;
    };
    static constexpr std::array<RowMotion, kRows> kRowMotion{{
        {940, -140, -1, -460, 940},
        {-134, 134, 1, 1206, -134},
        {935, -135, -1, -415, 935},
        {-167, 167, 1, 1503, -167},
    }};
    // The carny stands here (x, y, width, height): shots into it never hit.
    static constexpr Box kCarnyBox{90, 253, 130, 180};
    static constexpr int kShotMinX = 112;  // a hit needs kShotMinX < x < kShotMaxX
    static constexpr int kShotMaxX = 680;
    static constexpr int kStartBullets = 5;
    static constexpr std::array<int, 4> kBulletTargets{3, 2, 2, 2};
    static constexpr int kSwaps = 156;
    static constexpr int kPrizeBase = 10;  // prizes are 10-99 credits
    static constexpr int kPrizeSpread = 90;

    static constexpr uint32_t kWaterStepMs = 75;
    static constexpr int kWaterFrames = 15;
    static constexpr uint32_t kFallStepMs = 50;
    static constexpr uint32_t kBulletAwardMs = 500;
    static constexpr uint32_t kEndMs = 3000;
    static constexpr uint32_t kBlinkMinMs = 5000;
    static constexpr int kBlinkSpreadMs = 8000;

    enum Kind { kBulletTarget = 1, kPrize = 2 };
    struct Target {
        int x = 0;
        int y = 0;
        int kind = kPrize;
        int value = 0;
        int standing = 1;
        int knockedDown = 0;
    };

    // The carny's animations: the bullets one after a bullet target, and the four closing ones chosen
    // by the total. Their steps come from fractional intervals compared with whole milliseconds.
    enum class Carny { None = -1, Bullets, Maybe, Shootin, Oakley, Deadeye };
    struct CarnyAnimation {
        double stepMs;
        int jingle;     // playJingle index, at full percent
        int lastFrame;  // the animation ends in the step after this frame
        int firstFile;  // the file number of frame 0
        int frames;     // frames loaded
        const char* pattern;
    };
    static const std::array<CarnyAnimation, 5> kCarnyAnimations;
    static const CarnyAnimation& animation(Carny carny) {
        return kCarnyAnimations[static_cast<size_t>(carny)];
    }
    // The closing animation a total calls for.
    static Carny closingFor(int64_t total);

    // What the gallery asks the machine to make heard.
    struct Sounds {
        std::function<void(int index, int percent)> jingle;
        std::function<bool()> jinglePlaying;
        std::function<void()> airgun;  // a shot: the airgun jingle at the machine's own level
        std::function<void()> hit;
    };

    // The expected total of a gallery under blind shots (each shot hits a standing target taken at
    // random, the prizes drawn as setUp draws them): the expected number of prizes hit times the mean
    // prize. Exact up to long double rounding.
    static long double expectedTotal();
    static long double expectedPrizesHit();
    static long double meanPrize();

    // The rows at their heights; nothing placed yet.
    ShootingGallery();
    // A fresh gallery at Aim: bullets and prizes placed, 156 swaps, rows at their starts.
    void setUp(uint32_t now);
    // One tick of motion: water, rows (one pixel per tick), the carny's blink.
    void move(uint32_t now);
    // The target under a point, front row first, or -1.
    int targetAt(int px, int py) const;
    // A click in Aim with a bullet left: the airgun, and on a hit the bullet spent and the fall begun.
    void shoot(int px, int py);
    // One frame of the states after a shot; true once the gallery's end has passed (the total is final).
    bool update(uint32_t now);

    bool isCarnyAnimating() const { return carny != Carny::None; }
    int rowOf(int target) const { return target / kPerRow; }

    Sounds sounds;
    int state = 0;
    std::array<Target, kTargets> targets{};
    int bullets = 0;
    int selectedTarget = -1;
    int64_t bonusTotal = 0;
    int pendingBullets = 0;
    int bulletsAdded = 0;
    int hitStep = 0;
    int carnyFrame = 0;
    Carny carny = Carny::None;
    int waterFrame = 0;
    int waterRising = 1;
    int carnyBlinking = 0;
    int blinkFrame = 0;
    uint32_t fallTime = 0;
    uint32_t carnyTime = 0;
    uint32_t awardTime = 0;
    uint32_t endTime = 0;
    uint32_t waterTime = 0;
    uint32_t lastBlink = 0;
    uint32_t blinkStart = 0;

private:
    void updateHit(uint32_t now);
    void updateHitResult(uint32_t now);
    void updateBulletAward(uint32_t now);
    void updateCarnyShow(uint32_t now);
    void jingle(int index, int percent) const {
        if (sounds.jingle) sounds.jingle(index, percent);
    }
};
