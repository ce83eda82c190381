/*
 * Combines the pay table of another machine with the nudge layer, raising the award for three
 * wilds to 2000 per coin. A nudge changes the stops before evaluation, so a line of blanks can
 * turn into a paying one.
 */
#include "machines/traditional/precious_metals_deluxe.h"

#include "machines/traditional/precious_metals.h"

int PreciousMetalsDeluxeScreen::evaluateLine(const three_reel::Symbols& symbols, int coins) {
    // The shared function tests its own class's wild and fixed symbol numbers, so this strip has
    // to keep the same numbering.
    return PreciousMetalsScreen::evaluateMetals(symbols, coins, 2000);
}

const three_reel::MachineRules& PreciousMetalsDeluxeScreen::rules() {
    static const three_reel::MachineRules machine = [] {
        three_reel::MachineRules s;
        s.screenId = kScreenId;
        s.reelStrip = kReelStrip;
        s.stopWeights = {kStopWeights, kStopWeights, kStopWeights};
        s.maxCoins = 3;
        s.jingles = {2000, 200, 100};
        s.vipPointsPerSpin = 8;
        s.states = kNudgeStates;
        // Each listed blank leads to a 2 or a 6: stops 12, 18 and 2 become 11, 17 and 3, showing
        // 6, 2, 2, which pays 5 per coin. None of the targets is itself listed, so a reel nudges
        // once.
        s.nudgeStops = kNudgeStops;
        s.spinBuzzVoices = 2;
        s.betKeysOnPaytablePage = true;
        s.evaluate = &PreciousMetalsDeluxeScreen::evaluateLine;
        s.files.reelPlate = "..\\gfx\\PreciousMetalsDeluxe\\PreciousDeluxeReelPlate.psd";
        s.files.reelStrip = "..\\gfx\\PreciousMetalsDeluxe\\PreciousMetalsDeluxeReels.psd";
        s.files.reelBlur = "..\\gfx\\PreciousMetalsDeluxe\\PreciousMetalsDeluxeReelBlur.psd";
        s.files.paytablePage = "..\\gfx\\PreciousMetalsDeluxe\\PreciousMetalsDeluxe.psd";
        s.files.introJingle = "..\\sounds\\PreciousMetals\\pm-intro.wav";
        s.files.jackpotJingle = "..\\sounds\\PreciousMetals\\pm-jackpot.wav";
        s.files.bigPayJingle1 = "..\\sounds\\PreciousMetals\\pm-bigpay1.wav";
        s.files.bigPayJingle2 = "..\\sounds\\PreciousMetals\\pm-bigpay2.wav";
        return s;
    }();
    return machine;
}

PreciousMetalsDeluxeScreen::PreciousMetalsDeluxeScreen() : NudgeMachine(rules()) {}
