#pragma once
// DADERE ZUDEDE's tree-shaking bonus as logic alone, on the engine clock and rand15: the player picks a
// tree, a monkey climbs and shakes it, up to ten prizes fall, each adding flat credits as it lands; then
// take the total or shake again (the total forfeit for a fresh fall), the third fall taken by itself.
// The machine draws it from these fields and plays the sounds it asks for.
#include <array>
#include <cstdint>
#include <functional>

#include "engine/geometry.h"

class TreeBonus {
public:
    // The machine's spin states while the bonus runs.
    static constexpr int kPickTree = 7;
    static constexpr int kClimb = 8;
    static constexpr int kFirstShake = 9;
    static constexpr int kFirstDown = 10;
    static constexpr int kSecondUp = 11;
    static constexpr int kFirstChoice = 12;
    static constexpr int kSecondShake = 13;
    static constexpr int kSecondDown = 14;
    static constexpr int kThirdUp = 15;
    static constexpr int kSecondChoice = 16;
    static constexpr int kThirdShake = 17;
    static constexpr int kFinalTotal = 18;

    static constexpr int kTrees = 3;
    static constexpr int kKinds = 8;
    static constexpr int kMaxPrizes = 10;
    static constexpr int kClimbFrames = 10;
    static constexpr int kShakeFrames = 10;
    static constexpr int kLandingFrame = 5;
    static constexpr uint32_t kPromptMs = 700;
    static constexpr uint32_t kClimbStepMs = 100;
    static constexpr uint32_t kShakeStepMs = 50;
    static constexpr uint32_t kDropStepMs = 100;
    static constexpr uint32_t kBlinkMs = 250;
    static constexpr uint32_t kFallEndMs = 2000;
    static constexpr uint32_t kFinalTotalMs = 2000;

    // Coconut, banana, banana2, melon, volleyball, green, red and white gem.
    static constexpr std::array<int, kKinds> kPrizeBase{10, 30, 50, 75, 100, 200, 300, 500};
    static constexpr std::array<int, kKinds> kPrizeExtra{20, 20, 25, 25, 100, 100, 100, 200};
    // Where a prize of a kind lands under each tree: origin + rand % spread, x then y.
    static constexpr std::array<std::array<Point, kTrees>, kKinds> kPrizeOrigin{{
        {{{72, 162}, {319, 101}, {576, 101}}},
        {{{59, 94}, {314, 94}, {576, 101}}},
        {{{59, 94}, {314, 94}, {576, 101}}},
        {{{42, 78}, {300, 63}, {561, 63}}},
        {{{53, 90}, {315, 90}, {569, 87}}},
        {{{41, 89}, {294, 95}, {549, 99}}},
        {{{43, 98}, {311, 99}, {563, 103}}},
        {{{23, 83}, {296, 84}, {547, 88}}},
    }};
    static constexpr std::array<std::array<Point, kTrees>, kKinds> kPrizeSpread{{
        {{{90, 12}, {99, 12}, {102, 8}}},
        {{{97, 7}, {95, 9}, {90, 5}}},
        {{{97, 7}, {95, 9}, {90, 5}}},
        {{{66, 1}, {57, 23}, {73, 19}}},
        {{{108, 12}, {104, 9}, {117, 14}}},
        {{{97, 16}, {113, 10}, {119, 11}}},
        {{{149, 10}, {130, 12}, {138, 11}}},
        {{{155, 19}, {140, 20}, {151, 10}}},
    }};
    static constexpr std::array<Box, kTrees> kTreeBoxes{
        {{0, 25, 272, 402}, {273, 39, 238, 367}, {511, 32, 289, 371}}};
    static constexpr Box kTakePrizeBox{439, 260, 164, 101};
    static constexpr Box kShakeAgainBox{175, 260, 192, 102};

    struct Prize {
        int x = 0;
        int y = 0;
        uint32_t startTime = 0;  // 0: an empty record, neither drawn nor landed
        int frame = 0;           // 0-5; drawn as picture frame + 1 from 1 on
        int kind = 0;
        int value = 0;
    };

    // What the bonus asks the machine to make heard: a thud (variant 0-1) or a jingle (its index).
    enum class Sound { Thud, Jingle };
    using SoundCue = std::function<void(Sound, int)>;

    // A fresh bonus at PickTree.
    void start(uint32_t now);
    // A click: a tree in PickTree, take prize or shake again in the choices. True when the total is to
    // be awarded now (take prize).
    bool click(int x, int y, uint32_t now, const SoundCue& sound);
    // One frame; true once the third fall's total is due.
    bool update(uint32_t now, const SoundCue& sound);
    // A new fall from the chosen tree: every record emptied, then up to ten prizes in kind order.
    void dropPrizes(uint32_t now);
    // What one fall lands on average, computed exactly over its sixteen chances (each taken 16268 times
    // in 32768, the extra value half the time), the ten-prize limit included.
    static long double expectedFall();

    bool shaking() const { return state == kFirstShake || state == kSecondShake || state == kThirdShake; }

    int state = 0;
    int chosenTree = 0;
    std::array<int, kTrees> monkeyBlink{};
    std::array<uint32_t, kTrees> nextBlinkTime{};
    int promptOn = 0;
    uint32_t promptTime = 0;
    int monkeyFrame = 0;
    int shakeFrame = 0;
    uint32_t stepTime = 0;
    uint32_t stateTime = 0;  // entry into the state
    int64_t bonusTotal = 0;
    uint32_t dropEndTime = 0;
    std::array<Prize, kMaxPrizes> prizes{};

private:
    void enter(int next, uint32_t now);
    void blink(uint32_t now, bool chosenToo);
    void fall(uint32_t now, const SoundCue& sound);
    void shake(uint32_t now, int next, bool jingleAtRest, const SoundCue& sound);
    void down(uint32_t now, int next);
    void up(uint32_t now, int next);
    void shakeAgain(uint32_t now, int next, const SoundCue& sound);
};
