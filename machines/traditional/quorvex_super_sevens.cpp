/*
 * Pays a line on which a wild both stands in for a symbol and multiplies the award. The wild count
 * is taken first and sets the multiplier used by the matching lines below it; lines with too few
 * matches fall through to the pays for one or two 6s. The rules hand this function to the base
 * class with one weight table per reel.
 */
#include "machines/traditional/quorvex_super_sevens.h"

using three_reel::allIn;
using three_reel::allOf;
using three_reel::countOf;

int QuorvexSuperSevensScreen::evaluateLine(const three_reel::Symbols& symbols, int coins) {
    if (coins <= 0) return 0;
    const int wilds = countOf(symbols, kWild);
    // Three wilds have their own award and no multiplier: 4000, 8000 and 10000 for one, two and
    // three coins.
    if (wilds == 3) return coins == 3 ? 10000 : 4000 * coins;
    const int m = wilds == 1 ? 7 : wilds == 2 ? 49 : 1;
    // 5, wild, wild pays 50 * 49 = 2450 per coin, or 7350 at three coins.
    if (allOf(symbols, 5, kWild)) return 50 * m * coins;
    if (allOf(symbols, 4, kWild)) return 30 * m * coins;
    if (allOf(symbols, 3, kWild)) return 20 * m * coins;
    if (allOf(symbols, 6, kWild)) return 10 * m * coins;
    if (allOf(symbols, 2, kWild)) return 10 * m * coins;
    if (allIn(symbols, three_reel::isAnyOf234, kWild)) return 5 * m * coins;
    // Two 6s with a wild have already paid as three 6s, 10 * 7 = 70 per coin.
    const int sixes = countOf(symbols, 6);
    if (sixes == 2 && wilds == 0) return 5 * coins;
    // The wild acts as the second 6: the pair's 5 times 7 gives 35.
    if (sixes == 1 && wilds == 1) return 35 * coins;
    if (sixes == 1 && wilds == 0) return 2 * coins;
    return 0;
}

const three_reel::MachineRules& QuorvexSuperSevensScreen::rules() {
    static const three_reel::MachineRules machine = [] {
        three_reel::MachineRules s;
        s.screenId = kScreenId;
        s.reelStrip = kReelStrip;
        s.stopWeights = {kLeftStopWeights, kMiddleStopWeights, kRightStopWeights};
        s.maxCoins = 3;
        s.jingles = {1000, 300, 100};
        s.vipPointsPerSpin = 16;
        s.evaluate = &QuorvexSuperSevensScreen::evaluateLine;
        s.files.reelPlate = "..\\gfx\\Quorvex7\\QuorvexReelPlate.psd";
        s.files.reelStrip = "..\\gfx\\Quorvex7\\QuorvexReels.psd";
        s.files.reelBlur = "..\\gfx\\Quorvex7\\QuorvexReelsBlur.psd";
        s.files.paytablePage = "..\\gfx\\Quorvex7\\Quorvex7Payglass.psd";
        s.files.introJingle = "..\\sounds\\Quorvex7\\qvss-intro.wav";
        s.files.jackpotJingle = "..\\sounds\\Quorvex7\\qvss-jackpot.wav";
        s.files.bigPayJingle1 = "..\\sounds\\Quorvex7\\qvss-bigpay1.wav";
        s.files.bigPayJingle2 = "..\\sounds\\Quorvex7\\qvss-bigpay2.wav";
        return s;
    }();
    return machine;
}

QuorvexSuperSevensScreen::QuorvexSuperSevensScreen() : ThreeReelMachine(rules()) {}
