#pragma once
// RIZIV ORID (screen id 9): one payline, 1 to 3 coins, no wild. Symbol 2 pays by the reels it lands
// on, a 5 also counts from just above or below the line, and three 6s pay a random award of 20 to 199
// coins whatever the bet. Each reel has its own strip and blur; crowd and buzzer sounds follow the 6s.
#include <array>

#include "machines/traditional/three_reel_machine.h"

class PowerPlayScreen : public ThreeReelMachine {
public:
    static constexpr int kScreenId = 9;
    static constexpr int kAwardLow = 20;
    static constexpr int kAwardRange = 180;  // the award is rand() % 180 + 20

    // Symbol per stop; 1 is the blank; 5s on stops 1 and 17, the only 6 on stop 5, 2s on the other odd stops.
    static constexpr std::array kReelStrip{1, 5, 1, 2, 1, 6, 1, 2, 1, 2, 1, 2,
                                           1, 2, 1, 2, 1, 5, 1, 2, 1, 2, 1};
    static constexpr std::array<int, 64> kStopWeights =
        three_reel::weightTable<64>(std::array<int, kReelStrip.size()>{1, 1, 1, 1, 5, 10, 4, 2, 5, 1, 5, 1,
                                                                       5, 2, 4, 1, 1, 2,  1, 1, 5, 1, 4});

    static constexpr const char* kCrowdFile = "..\\sounds\\PowerPlay\\pp-crowd1.wav";
    static constexpr const char* kBigCrowdFile = "..\\sounds\\PowerPlay\\pp-crowd3.wav";
    static constexpr const char* kBuzzerFile = "..\\sounds\\PowerPlay\\pp-buzzer.wav";

    // What the placeholder art writes on each symbol (index = symbol id; 1 is the blank).
    static constexpr std::array<const char*, 7> kSymbolNames{"", "", "PUCK", "", "", "GOAL", "POWER"};
    // The paytable page, top to bottom: each row's line is paid as the paytable pays it.
    static constexpr three_reel::PageRow kPageRows[] = {
        {nullptr, {5, 5, 5}},
        {"POWER POWER POWER: 20 TO 199 AT ANY BET"},
        {"GOAL ON OR NEXT TO EACH LINE", {}, {1, 0, 2}},
        {nullptr, {2, 2, 2}},
        {nullptr, {1, 2, 2}},
        {nullptr, {2, 1, 2}},
        {nullptr, {2, 2, 1}},
        {nullptr, {1, 1, 2}},
        {nullptr, {1, 2, 1}},
        {nullptr, {2, 1, 1}},
    };

    // A 5 on the reel's line, or just above or below it (the strip read without wrapping).
    static bool showsOrIsNextToFive(const three_reel::Spin& spin, int reel);
    static int spinPay(const three_reel::Spin& spin);
    static const three_reel::MachineRules& rules();

    PowerPlayScreen();
    ~PowerPlayScreen() override;

    Sound crowdSound;
    Sound bigCrowdSound;
    Sound buzzerSound;

protected:
    // Before the reel-stop sound: the crowd for a 6 on the left reel; on the right reel after two 6s, the
    // big crowd for a third or the buzzer.
    void onReelStop(int reel) override;
};
