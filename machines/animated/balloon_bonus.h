#pragma once
// ZIZIZER ERIDE's balloon-dart bonus as logic alone, on the engine clock and rand15: 32 balloons, 27
// hiding flat credit prizes and 5 a BUST, shuffled by 155 swaps; every dart that pops a prize adds it to
// the total, the first BUST ends the game and shows the whole board. The machine draws it from these
// fields, hands it clicks and plays the sounds it asks for.
#include <array>
#include <cstdint>
#include <functional>

#include "engine/geometry.h"

class BalloonBonus {
public:
    // The machine's spin states while the bonus runs.
    static constexpr int kAim = 8;
    static constexpr int kPrize = 9;
    static constexpr int kBust = 10;
    static constexpr int kHit = 11;

    static constexpr int kBalloons = 32;
    static constexpr int kColumns = 8;
    static constexpr int kPrizeKind = 1;
    static constexpr int kBustKind = 2;
    static constexpr int kBusts = 5;
    static constexpr int kSwaps = 155;
    static constexpr int kNone = -100;
    static constexpr int kWidth = 69;
    static constexpr int kHitHeight = 76;
    static constexpr int kPictureHeight = 82;
    static constexpr uint32_t kPrizeMs = 750;
    static constexpr uint32_t kBustMs = 4000;

    // Balloon i stands at column i % 8, row i / 8.
    static constexpr std::array<int, kColumns> kColumnX{69, 138, 211, 281, 357, 427, 498, 572};
    static constexpr std::array<int, 4> kRowY{140, 229, 319, 408};
    // The prize text's top and bottom under the balloons of each row.
    static constexpr std::array<int, 4> kPrizeTextTop{160, 250, 342, 429};
    static constexpr std::array<int, 4> kPrizeTextBottom{175, 265, 357, 444};
    // Before the shuffle, by balloon: five BUSTs, then the prizes in credits.
    static constexpr std::array<int, kBalloons> kPrizeSet{
        0,  0,   0,   0,   0,   10,  10,  10,  100, 100, 10,  25,  25,  25,  25,  25,
        50, 100, 100, 100, 100, 100, 150, 150, 150, 150, 150, 200, 200, 200, 200, 1500};

    enum class Sound { Pop, Bust, Cash };
    using SoundCue = std::function<void(Sound)>;

    // Top-left corner of a balloon's picture and hit area.
    static Point balloonPlace(int balloon);
    // The box (edges) its prize is written in once it is popped.
    static Rect prizeTextBox(int balloon);
    // The sum of all 27 prizes: the most a bonus can pay.
    static int64_t prizeSum();
    // The total a player popping balloons at random collects on average: each prize comes before all
    // five BUSTs with chance 1/6, whatever the shuffle, so prizeSum / 6 exactly.
    static long double expectedTotalPickingAtRandom();

    // A fresh board at Aim: every balloon whole, the prizes shuffled, the total and the tab cleared.
    void setUp(uint32_t now);
    // The prize set laid out, then 155 swaps of two balloons drawn with rand15.
    void shuffle();
    // The first whole balloon, in index order, whose hit area holds (x, y) strictly inside; kNone when none.
    int hitBalloon(int x, int y) const;
    // A dart thrown in Aim: the balloon hit (kNone for a miss) is remembered; a hit leads to Hit.
    void throwDart(int x, int y);
    // One frame; true once the award is due (the total is final, the state left at Bust).
    bool update(uint32_t now, const SoundCue& sound);

    int state = 0;
    std::array<int, kBalloons> kind{};
    std::array<int, kBalloons> prize{};
    std::array<int, kBalloons> visible{};
    int64_t bonusTotal = 0;
    int hitting = kNone;  // the balloon being hit
    int lastHit = kNone;  // the balloon whose prize the tab shows
    int tabShown = 0;
    uint32_t balloonTime = 0;
    uint32_t bustTime = 0;
};
