/*
 * Translates the base game's money cues into the family's own and pays a win into the credits in
 * timed steps, one call per frame.
 */
#include "machines/traditional/slot_money.h"

#include "engine/clock.h"

SlotMoney::SlotMoney() : ReelGame(three_reel::kStartDenominationIndex), lastStepTime(timeGetTime()) {}

void SlotMoney::moneyCue(MoneyCue what) {
    switch (what) {
        case MoneyCue::Click:
            cue(Cue::Click);
            break;
        case MoneyCue::CoinIn:
            cue(Cue::CoinIn);
            break;
        case MoneyCue::IntroJingle:
            cue(Cue::IntroJingle);
            break;
    }
}

bool SlotMoney::countUpFrame(uint32_t now, const three_reel::CountUpPace& pace) {
    if (now - lastStepTime <= pace.stepMs) return false;
    lastStepTime = now;
    // Tested before paying, so the step that pays the last coins still returns false and the next
    // one ends the round.
    if (win <= 0) return true;
    countUp(pace.oneCredit ? 1 : three_reel::countUpStep(paid));
    if (pace.tick) cue(Cue::CountTick);
    return false;
}
