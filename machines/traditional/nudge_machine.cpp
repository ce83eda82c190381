/*
 * Puts a timed step between the reels coming to rest and the spin being evaluated. The stops they
 * rest on decide whether the nudge state is entered; there, successive ticks first draw a listed
 * reel shifted and then move it, until none is left waiting. The tick and the early finish share
 * the same flags and offsets.
 */
#include "machines/traditional/nudge_machine.h"

#include "engine/clock.h"

NudgeMachine::NudgeMachine(const three_reel::MachineRules& rules) : ThreeReelMachine(rules) {}

int NudgeMachine::isNudgeStop(int reel) const {
    if (reel < 1 || reel > three_reel::kReelCount) return 0;
    return three_reel::nudgeDirection(machineRules(), reelPosition[reel - 1]) != 0 ? 1 : 0;
}

int NudgeMachine::anyNudgeStop() const {
    return isNudgeStop(1) || isNudgeStop(2) || isNudgeStop(3) ? 1 : 0;
}

int NudgeMachine::nudgesFinished() const {
    for (int reel = 1; reel <= three_reel::kReelCount; ++reel) {
        if (isNudgeStop(reel) && !nudgeMoved[reel - 1]) return 0;
    }
    return 1;
}

int NudgeMachine::stateAfterSpinning() {
    const uint32_t now = timeGetTime();
    reelsRestTime = now;
    lastStepTime = now;
    if (!anyNudgeStop()) return machineRules().states.evaluate;
    for (int reel = 0; reel < three_reel::kReelCount; ++reel) {
        // Cleared on entry: a moved flag left from an earlier spin would make nudgesFinished pass
        // over this spin's nudge.
        nudgePending[reel] = 0;
        nudgeMoved[reel] = 0;
    }
    return machineRules().states.nudge;
}

void NudgeMachine::updateOtherState(uint32_t /*now*/) {
    if (spinState == machineRules().states.nudge) nudgeTick();
}

void NudgeMachine::nudgeTick() {
    const uint32_t now = timeGetTime();
    // Unsigned subtraction keeps both waits right when the millisecond counter wraps to zero.
    if (now - reelsRestTime <= kNudgeRestMs || now - lastStepTime <= kNudgeStepMs) return;
    for (int reel = 0; reel < three_reel::kReelCount; ++reel) {
        const int direction = three_reel::nudgeDirection(machineRules(), reelPosition[reel]);
        // Second tick for a reel: stop 12 with direction -1 was drawn at offset -34 and now
        // becomes stop 11 at offset 0. The break leaves the next reel for a later tick.
        if (nudgePending[reel]) {
            cue(Cue::ReelStop);
            nudgeOffset[reel] = 0;
            nudgePending[reel] = 0;
            nudgeMoved[reel] = 1;
            reelPosition[reel] += direction;
            break;
        }
        if (direction != 0) {
            nudgePending[reel] = 1;
            nudgeOffset[reel] = direction * kNudgeShift;
            onNudgeShown(reel);
            break;
        }
    }
    if (nudgesFinished()) setState(machineRules().states.evaluate);
    lastStepTime = now;
}

void NudgeMachine::finishOwnPartNow(FinishNow what) {
    if (spinState != machineRules().states.nudge) {
        ThreeReelMachine::finishOwnPartNow(what);
        return;
    }
    for (int reel = 0; reel < three_reel::kReelCount; ++reel) {
        // A reel that is merely drawn shifted still holds its old stop, so it is moved here; one
        // already moved is skipped.
        if (!nudgeMoved[reel])
            reelPosition[reel] = three_reel::stopAfterNudge(machineRules(), reelPosition[reel]);
        nudgeOffset[reel] = 0;
        nudgePending[reel] = 0;
        nudgeMoved[reel] = 1;
    }
    setState(machineRules().states.evaluate);
}

int NudgeMachine::reelOffset(int reel) const {
    return nudgeOffset[reel];
}
