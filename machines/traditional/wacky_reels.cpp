/*
 * Supplies the paytable, tables and two extra sounds of a nudge machine. rules() gathers the
 * tables once and the constructor hands them to the base, which then calls back through the
 * evaluator and the two hooks for a stopped and a nudged reel. The sounds are loaded in the
 * constructor and released in the destructor.
 */
#include "machines/traditional/wacky_reels.h"

using three_reel::allIn;
using three_reel::allOf;
using three_reel::countOf;

int WackyReelsScreen::evaluateLine(const three_reel::Symbols& symbols, int coins) {
    if (coins <= 0) return 0;
    const int wilds = countOf(symbols, kWild);
    // Must come first: three wilds also pass the allOf test for 5 and would pay 100 a coin.
    if (wilds == 3) return 500 * coins;
    if (allOf(symbols, 5, kWild)) return 100 * coins;
    if (allOf(symbols, 4, kWild)) return 50 * coins;
    if (allOf(symbols, 3, kWild)) return 20 * coins;
    if (allOf(symbols, 2, kWild)) return 10 * coins;
    if (allIn(symbols, three_reel::isAnyOf234, kWild)) return 5 * coins;
    // Left for wilds that complete no line: {6, 1, 1} and {6, 6, 1} both pay 2 a coin, while {6,
    // 6, 2} has already paid 10.
    if (wilds >= 1) return 2 * coins;
    return 0;
}

const three_reel::MachineRules& WackyReelsScreen::rules() {
    static const three_reel::MachineRules machine = [] {
        three_reel::MachineRules s;
        s.screenId = kScreenId;
        s.reelStrip = kReelStrip;
        // The wild is on stop 1, drawn 3, 3 and 2 times in 64, so three wilds are 18 of 262,144
        // combinations.
        s.stopWeights = {kReel12StopWeights, kReel12StopWeights, kReel3StopWeights};
        s.maxCoins = 3;
        // Three wilds reach the first threshold and three 5s the second; the 0 switches the third
        // off.
        s.jingles = {500, 100, 0};
        s.vipPointsPerSpin = 8;
        s.states = kNudgeStates;
        // Each listed blank moves onto a bar: stop 8 goes back to 7 (symbol 3), stop 2 on to 3
        // (symbol 2).
        s.nudgeStops = kNudgeStops;
        s.spinBuzzVoices = 2;
        s.betKeysOnPaytablePage = true;
        s.evaluate = &WackyReelsScreen::evaluateLine;
        s.files.reelPlate = "..\\gfx\\WackyReels\\WackyReelPlate.psd";
        s.files.reelStrip = "..\\gfx\\WackyReels\\WackyReels.psd";
        s.files.reelBlur = "..\\gfx\\WackyReels\\WackyReelsBlur.psd";
        s.files.paytablePage = "..\\gfx\\WackyReels\\WackyTop.psd";
        s.files.paytableButton = "..\\gfx\\DizazAvarir\\payglass.PSD";
        s.files.closeButton = "..\\gfx\\DizazAvarir\\reels.PSD";
        s.files.introJingle = "..\\sounds\\WackyReels\\intro-wacky.wav";
        s.files.jackpotJingle = "..\\sounds\\WackyReels\\lgjackpot-wacky.wav";
        s.files.bigPayJingle1 = "..\\sounds\\WackyReels\\smjackpot-wacky.wav";
        return s;
    }();
    return machine;
}

WackyReelsScreen::WackyReelsScreen() : NudgeMachine(rules()) {
    nudgeSound.load(&soundSystem, kNudgeSoundFile, 3);
    wildSound.load(&soundSystem, kWildSoundFile, 1);
}

WackyReelsScreen::~WackyReelsScreen() {
    nudgeSound.release();
    wildSound.release();
}

// Before the reel-stop sound: the reel has just taken its drawn stop (a nudge never lands on the wild).
void WackyReelsScreen::onReelStop(int reel) {
    if (kReelStrip[static_cast<size_t>(reelPosition[reel])] == kWild) playEffect(wildSound);
}

void WackyReelsScreen::onNudgeShown(int /*reel*/) {
    playEffect(nudgeSound);
}
