#pragma once
// DIZAZ AVARIR's digging bonus as logic alone: three levels of seven standing stones, each hiding credits
// (a casket), an advance to the next level (a skeleton) or the end of the bonus (the collected total),
// on the engine clock and rand15. The machine draws it from these fields, hands it clicks and plays the
// jingles it asks for.
#include <array>
#include <cstdint>
#include <functional>

#include "engine/geometry.h"

class DiggingBonus {
public:
    // The machine's spin states while the bonus runs (the intro before it is the machine's).
    static constexpr int kIntro = 7;
    static constexpr int kStonesRise = 8;
    static constexpr int kPickStone = 9;
    static constexpr int kDig = 10;
    static constexpr int kStoneSinks = 11;
    static constexpr int kReveal = 12;

    static constexpr int kStones = 7;
    static constexpr int kLevels = 3;
    static constexpr int64_t kStartTotal = 45;
    // An advance stone pays this × the next level (90 leaving level 1, 135 leaving level 2), whatever
    // the bet.
    static constexpr int64_t kAdvanceUnit = 45;
    static constexpr uint32_t kFrameMs = 68;  // at least this between animation steps
    static constexpr uint32_t kRevealMs = 2000;

    // The machine's jingle indexes the bonus asks for.
    static constexpr int kPickJingle = 4;
    static constexpr int kJumpJingle = 5;
    static constexpr int kDigJingle = 6;
    static constexpr int kDirtJingle = 7;
    static constexpr int kRumbleJingle = 8;
    static constexpr int kSqueakJingle = 9;
    static constexpr int kShimmerJingle = 10;
    static constexpr int kShimmer2Jingle = 11;
    static constexpr int kScreamJingle = 12;
    static constexpr int kRattleJingle = 13;

    enum Kind { kCredit = 1, kCollect = 2, kAdvance = 3 };
    struct Content {
        int kind;
        int value;  // a credit stone's award is value × the total bet
    };
    // Each level's stones 1-7 before shuffling.
    static constexpr std::array<std::array<Content, kStones>, kLevels> kLevelContents{{
        {{{kCredit, 1},
          {kCredit, 1},
          {kCredit, 2},
          {kCredit, 3},
          {kAdvance, 0},
          {kAdvance, 0},
          {kCollect, 0}}},
        {{{kCollect, 0},
          {kCredit, 3},
          {kCredit, 4},
          {kCredit, 5},
          {kCredit, 3},
          {kAdvance, 0},
          {kCredit, 3}}},
        {{{kCollect, 0},
          {kCredit, 5},
          {kCredit, 6},
          {kCredit, 10},
          {kCollect, 0},
          {kCollect, 0},
          {kCollect, 0}}},
    }};

    // Where a stone stands on its level and where the digger and the reveal are drawn for it: the
    // `StonePositionTable` (stone) and the `DiggerPoseTable` (the rest), as printed, level by level.
    struct StonePlaces {
        Point stone;
        Point landing;
        Point digging;
        Point reaction;
        Point hole;
        Point collect;
        Point skeletonFirst;  // skeleton frames 1-16
        Point skeletonLast;   // skeleton frames 17-25
        Point casket;
    };
    static constexpr std::array<std::array<StonePlaces, kStones>, kLevels> kStonePlaces{{
        {{
            {{294, 157},
             {263, 123},
             {274, 123},
             {356, 123},
             {307, 258},
             {316, 22},
             {290, 106},
             {294, 19},
             {286, 123}},
            {{228, 247},
             {218, 232},
             {229, 232},
             {311, 232},
             {262, 367},
             {271, 131},
             {245, 215},
             {249, 128},
             {240, 232}},
            {{472, 252},
             {405, 219},
             {416, 219},
             {519, 234},
             {449, 354},
             {458, 118},
             {432, 202},
             {436, 115},
             {428, 219}},
            {{151, 153},
             {132, 140},
             {143, 140},
             {225, 140},
             {176, 275},
             {185, 39},
             {159, 123},
             {163, 36},
             {155, 140}},
            {{69, 235},
             {75, 210},
             {86, 210},
             {157, 220},
             {119, 345},
             {128, 109},
             {102, 193},
             {106, 106},
             {98, 210}},
            {{374, 208},
             {339, 189},
             {350, 189},
             {427, 178},
             {383, 324},
             {392, 88},
             {366, 172},
             {370, 85},
             {362, 189}},
            {{537, 179},
             {501, 157},
             {512, 157},
             {597, 186},
             {545, 292},
             {554, 56},
             {528, 140},
             {532, 53},
             {524, 157}},
        }},
        {{
            {{525, 178},
             {496, 145},
             {507, 145},
             {578, 127},
             {540, 280},
             {549, 44},
             {523, 128},
             {527, 41},
             {519, 145}},
            {{247, 123},
             {209, 121},
             {220, 121},
             {302, 121},
             {253, 256},
             {262, 20},
             {236, 104},
             {240, 17},
             {232, 121}},
            {{391, 157},
             {340, 131},
             {351, 131},
             {433, 131},
             {384, 266},
             {393, 30},
             {367, 114},
             {371, 27},
             {363, 131}},
            {{451, 239},
             {396, 222},
             {407, 222},
             {508, 222},
             {440, 357},
             {449, 121},
             {423, 205},
             {427, 118},
             {419, 222}},
            {{298, 234},
             {305, 214},
             {316, 214},
             {400, 221},
             {349, 349},
             {358, 113},
             {332, 197},
             {336, 110},
             {328, 214}},
            {{75, 255},
             {85, 220},
             {96, 220},
             {178, 220},
             {129, 355},
             {138, 119},
             {112, 203},
             {116, 116},
             {108, 220}},
            {{144, 161},
             {105, 144},
             {116, 144},
             {198, 144},
             {149, 279},
             {158, 43},
             {132, 127},
             {136, 40},
             {128, 144}},
        }},
        {{
            {{204, 255},
             {171, 218},
             {182, 218},
             {264, 218},
             {215, 353},
             {224, 117},
             {198, 201},
             {202, 114},
             {194, 218}},
            {{90, 203},
             {57, 196},
             {68, 196},
             {158, 217},
             {101, 331},
             {110, 95},
             {84, 179},
             {88, 92},
             {80, 196}},
            {{569, 222},
             {486, 191},
             {497, 191},
             {612, 201},
             {530, 326},
             {539, 90},
             {513, 174},
             {517, 87},
             {509, 191}},
            {{466, 155},
             {438, 147},
             {449, 147},
             {531, 147},
             {482, 282},
             {491, 46},
             {465, 130},
             {469, 43},
             {461, 147}},
            {{212, 122},
             {232, 104},
             {243, 104},
             {325, 104},
             {276, 239},
             {285, 3},
             {259, 87},
             {263, 0},
             {255, 104}},
            {{378, 240},
             {353, 222},
             {364, 222},
             {446, 222},
             {397, 357},
             {406, 121},
             {380, 205},
             {384, 118},
             {376, 222}},
            {{340, 119},
             {252, 104},
             {263, 104},
             {345, 104},
             {296, 239},
             {305, 3},
             {279, 87},
             {283, 0},
             {275, 104}},
        }},
    }};
    // Each stone's hit box and depth height (width, height), the same on every level.
    static constexpr std::array<Point, kStones> kStoneSizes{
        {{98, 95}, {101, 121}, {98, 111}, {113, 120}, {100, 121}, {91, 111}, {97, 120}}};
    // The digger at rest (and jumping), and the size of its box in each later pose.
    static constexpr Point kDiggerRest{612, 266};
    static constexpr Point kRestSize{122, 151};
    static constexpr Point kLandingSize{157, 149};
    static constexpr Point kDiggingSize{157, 166};
    static constexpr Point kReactionSize{108, 146};

    static constexpr int kJumpFrames = 8;
    static constexpr int kLandFrames = 8;
    static constexpr int kDigFrames = 16;
    static constexpr int kDigs = 4;
    static constexpr int kCasketRiseFrames = 11;
    static constexpr int kSkeletonFrames = 25;
    static constexpr int kCollectFrames = 15;
    static constexpr int kAdvanceBannerLast = 7;
    static constexpr int kStoneRiseFrames = 10;  // frames 0-9; 9 is the standing stone
    // Frames of each casket-opening sequence (`casketAnimLength`); the last four repeat while revealed.
    static constexpr std::array<int, 5> kCasketAnimLength{12, 12, 16, 23, 23};

    using JingleCue = std::function<void(int index)>;

    DiggingBonus();

    // Sets the kinds and values of bonusLevel and shuffles them among the standing stones.
    void setupBonusLevel();
    // The intro is over: level 1, every stone standing, the total at 45; the stones rise.
    void start(uint32_t now);
    // The standing stone strictly inside whose box the point lies, 0-6, or -1.
    int hitStone(int x, int y) const;
    // A click while the player picks: the stone under it is dug up; false when there is none.
    bool pickStone(int x, int y, const JingleCue& jingle);
    // One frame of the states 8, 10, 11 and 12 (in 9 the bonus waits for a pick). True when a collect
    // stone has ended the bonus: collectedTotal then holds what it pays, bonusTotal is 0 and state is 0.
    bool update(uint32_t now, int64_t totalBet, const JingleCue& jingle);

    // The places of a standing stone on the current level.
    const StonePlaces& places(int stone) const;
    // The digger's box (edges) in its current pose, for the stone being dug.
    Rect diggerRect() const;
    // The stone's bottom is lower on the screen than the digger's: it is drawn in front of it.
    bool isStoneInFront(int stone) const;

    int state = 0;  // 0 outside the bonus, else the machine's spin state
    int bonusLevel = 1;
    int64_t bonusTotal = 0;
    int64_t stoneAward = 0;
    int64_t collectedTotal = 0;
    std::array<int, kStones> stoneKind{};
    std::array<int, kStones> stoneValue{};
    std::array<int, kStones> stoneAvailable{};
    int pickedStone = -1;
    int lastCreditStone = -1;
    int casketAnim = 0;
    int stonesFrame = 0;
    int jumpFrame = 0;
    int landFrame = 0;
    int digFrame = 0;
    int digRepeats = 0;
    int riseFrame = 0;
    int openFrame = 0;
    int skeletonFrame = 0;
    int collectFrame = 0;
    int advanceFrame = 0;
    uint32_t frameTime = 0;
    uint32_t revealTime = 0;

private:
    void clearAnimation();
    void standAll();
    void dig(uint32_t now, int64_t totalBet, const JingleCue& jingle);
    bool endReveal();
};
