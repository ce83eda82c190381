/*
 * Scores a payline whose wild substitutes without multiplying, and replaces one win cue with a
 * randomly drawn short jingle. evaluateLine is reached through the settings that rules() builds,
 * while cue() overrides the base class and forwards the cues it does not replace. The constructor
 * loads the jingles that cue() draws from, and the destructor releases them.
 */
#include "machines/traditional/music_bars.h"

#include <cstdio>

#include "engine/clock.h"

using three_reel::allIn;
using three_reel::allOf;
using three_reel::countOf;

int MusicBarsScreen::evaluateLine(const three_reel::Symbols& symbols, int coins) {
    if (coins <= 0) return 0;
    const int wilds = countOf(symbols, kWild);
    if (wilds == 3) return coins == 3 ? 5000 : 500 * coins;
    if (allOf(symbols, 5, kWild)) return 200 * coins;
    if (allOf(symbols, 4, kWild)) return 50 * coins;
    if (allOf(symbols, 3, kWild)) return 25 * coins;
    if (allOf(symbols, 2, kWild)) return 10 * coins;
    // Has to follow the single-bar tests, whose lines match here too: 6 4 4 pays 50 a coin there,
    // 6 3 4 pays 5 here.
    if (allIn(symbols, three_reel::isAnyOf234, kWild)) return 5 * coins;
    // Two wilds get this far with a blank as the third symbol, since 2 to 5 have matched above.
    if (wilds == 2) return 5 * coins;
    // One wild pays whatever lies beside it: 6 5 3 makes no combination and still gives 2 a coin.
    if (wilds == 1) return 2 * coins;
    return 0;
}

const three_reel::MachineRules& MusicBarsScreen::rules() {
    static const three_reel::MachineRules machine = [] {
        three_reel::MachineRules s;
        s.screenId = kScreenId;
        s.reelStrip = kReelStrip;
        s.stopWeights = {kStopWeights, kStopWeights, kStopWeights};
        s.maxCoins = 3;
        s.jingles = {500, 10, 0};  // from 10 per coin: a short jingle
        s.vipPointsPerSpin = 8;
        s.states = kNudgeStates;
        s.nudgeStops = kNudgeStops;
        s.spinBuzzVoices = 2;
        s.evaluate = &MusicBarsScreen::evaluateLine;
        s.files.reelPlate = "..\\gfx\\MusicBars\\MusicBarsReelPlate.psd";
        s.files.reelStrip = "..\\gfx\\MusicBars\\MusicBarReels.psd";
        s.files.reelBlur = "..\\gfx\\MusicBars\\MusicBarReelsBlur.psd";
        s.files.paytablePage = "..\\gfx\\MusicBars\\MusicBars.psd";
        s.files.introJingle = "..\\sounds\\MusicBars\\musb-intro.wav";
        s.files.jackpotJingle = "..\\sounds\\MusicBars\\musb-jackpot.wav";
        return s;
    }();
    return machine;
}

MusicBarsScreen::MusicBarsScreen() : NudgeMachine(rules()) {
    for (int i = 0; i < kShortJingleCount; ++i) {
        char path[64];
        // File numbers start at 1 while the array starts at 0. A finished path is 35 characters
        // long, so it fits the buffer.
        std::snprintf(path, sizeof path, kShortJingleFile, i + 1);
        shortJingles[static_cast<size_t>(i)].load(&soundSystem, path, 3);
    }
}

MusicBarsScreen::~MusicBarsScreen() {
    for (Sound& jingle : shortJingles) jingle.release();
}

void MusicBarsScreen::cue(Cue what) {
    if (what != Cue::BigPayJingle1) {
        NudgeMachine::cue(what);
        return;
    }
    // rules() names no big-pay files, so this cue is played here and never reaches the base class.
    playEffect(shortJingles[static_cast<size_t>(rand15() % kShortJingleCount)]);
}
