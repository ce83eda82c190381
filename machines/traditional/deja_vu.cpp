/*
 * Gives ThreeReelMachine the pays and settings of a one-payline machine whose wild also pays
 * alone. evaluateLine tests the rows from the highest pay down and returns the first match, so the
 * order of its tests is part of the pay table.
 */
#include "machines/traditional/deja_vu.h"

using three_reel::allIn;
using three_reel::allOf;
using three_reel::countOf;

int DejaVuScreen::evaluateLine(const three_reel::Symbols& symbols, int coins) {
    if (coins <= 0) return 0;
    const int wilds = countOf(symbols, kWild);
    // Must precede the three-alike rows, which three wilds would also fit.
    if (wilds == 3) return coins == 3 ? 10000 : 1000 * coins;
    if (allOf(symbols, 5, kWild)) return 600 * coins;
    if (allOf(symbols, 2, kWild)) return 375 * coins;
    if (allOf(symbols, 3, kWild)) return 225 * coins;
    if (allOf(symbols, 4, kWild)) return 75 * coins;
    // Only a blank can be the third symbol here: 6-6-5 has already paid 600 per coin as three 5s.
    if (wilds == 2) return 45 * coins;
    // Comes before the single wild so that 6-2-3 pays 15 per coin, not 6.
    if (allIn(symbols, three_reel::isAnyOf23456)) return 15 * coins;
    if (wilds == 1) return 6 * coins;
    return 0;
}

const three_reel::MachineRules& DejaVuScreen::rules() {
    static const three_reel::MachineRules machine = [] {
        three_reel::MachineRules s;
        s.screenId = kScreenId;
        s.reelStrip = kReelStrip;
        s.stopWeights = {kOuterStopWeights, kMiddleStopWeights, kOuterStopWeights};
        s.maxCoins = 3;
        s.jingles = {600, 225, 75};
        s.vipPointsPerSpin = 16;
        s.evaluate = &DejaVuScreen::evaluateLine;
        s.files.reelPlate = "..\\gfx\\DejaVu\\DejaVuReelPlate.psd";
        s.files.reelStrip = "..\\gfx\\DejaVu\\DejaVuReels.psd";
        s.files.reelBlur = "..\\gfx\\DejaVu\\DejaVuReelsBlur.psd";
        s.files.paytablePage = "..\\gfx\\DejaVu\\DejaVuPayglass.psd";
        s.files.introJingle = "..\\sounds\\DejaVu\\djvu-intro.wav";
        s.files.jackpotJingle = "..\\sounds\\DejaVu\\djvu-jackpot.wav";
        s.files.bigPayJingle1 = "..\\sounds\\DejaVu\\djvu-bigpay1.wav";
        s.files.bigPayJingle2 = "..\\sounds\\DejaVu\\djvu-bigpay2.wav";
        return s;
    }();
    return machine;
}

DejaVuScreen::DejaVuScreen() : ThreeReelMachine(rules()) {}
