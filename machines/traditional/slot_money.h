#pragma once
// The money side of the three-reel family, whatever its reels look like: the reel machines' money and
// common keys (ReelGame: credits, cash-out, the popup, the intro jingle, the paytable page) starting at
// $1, the family's sounds as one list of cues, and the count-up of a win into the credits at the
// family's pace.
#include <cstdint>

#include "machines/reel_game.h"
#include "machines/traditional/three_reel_rules.h"

class SlotMoney : public ReelGame {
public:
    // Everything the game asks the machine to make heard.
    enum class Cue {
        Click,
        Button,
        CoinIn,
        ReelStop,
        SpinBuzzStart,
        SpinBuzzStop,
        Pull,
        CountTick,
        IntroJingle,
        JackpotJingle,
        BigPayJingle1,
        BigPayJingle2,
    };

    SlotMoney();

protected:
    // When the state in progress last stepped (the reels, the count-up, a machine's own animations).
    uint32_t lastStepTime = 0;

    virtual void cue(Cue what) = 0;
    void moneyCue(MoneyCue what) override;
    void keyCue(KeyCue what) override { cue(what == KeyCue::Click ? Cue::Click : Cue::Button); }

    // One frame of the count-up at the machine's pace; true when the win was already all counted (the
    // round is over).
    bool countUpFrame(uint32_t now, const three_reel::CountUpPace& pace = {});
};
