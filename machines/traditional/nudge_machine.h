#pragma once
// The nudge layer of the three-reel pattern: a reel that comes to rest on one of the machine's listed
// blank stops is drawn 34 pixels toward its neighbour, then moved one stop on, leftmost reel first,
// before the spin is evaluated. The list is data in the machine's rules; the state numbers are its
// SpinStates (Nudge 4, Evaluate 5, CountUp 6, RoundOver 7).
#include <cstdint>

#include "machines/traditional/three_reel_machine.h"

class NudgeMachine : public ThreeReelMachine {
public:
    static constexpr int kNudgeShift = 34;         // pixels a reel is drawn toward its next stop
    static constexpr uint32_t kNudgeRestMs = 600;  // the reels rest more than this before the first tick
    static constexpr uint32_t kNudgeStepMs = 67;   // and more than this between ticks
    // The state numbers every nudge machine uses.
    static constexpr three_reel::SpinStates kNudgeStates{1, 2, 3, 5, 6, 7, 4};

    explicit NudgeMachine(const three_reel::MachineRules& rules);

    // Reel 1, 2 or 3: 1 when it rests on a listed stop; any other reel number is 0.
    int isNudgeStop(int reel) const;
    int anyNudgeStop() const;
    // 0 while some reel rests on a listed stop without having made its nudge.
    int nudgesFinished() const;
    int nudgeOffset[three_reel::kReelCount]{};
    int nudgePending[three_reel::kReelCount]{};
    int nudgeMoved[three_reel::kReelCount]{};
    uint32_t reelsRestTime = 0;

protected:
    int stateAfterSpinning() override;
    void updateOtherState(uint32_t now) override;
    int reelOffset(int reel) const override;
    // Leaving during the nudge: every nudge still to come is made at once, then the spin is evaluated.
    void finishOwnPartNow(FinishNow what) override;
    // A reel has just been drawn shifted toward its nudge (a machine's nudge sound).
    virtual void onNudgeShown(int /*reel*/) {}

private:
    void nudgeTick();
};
