/*
 * Pays a three-symbol line with a wild from a table whose top award is a parameter, so that
 * another machine can reuse the rest of it. This machine binds that award to 1000 per coin and
 * passes the result to the base class through its rules.
 */
#include "machines/traditional/precious_metals.h"

using three_reel::allIn;
using three_reel::allOf;
using three_reel::countOf;

int PreciousMetalsScreen::evaluateMetals(const three_reel::Symbols& symbols, int coins,
                                         int threeWildsPerCoin) {
    if (coins <= 0) return 0;
    // Tested first because three wilds would also pass as three 5s and pay 200 per coin. At five
    // coins the award of 1000 gives 5000.
    if (countOf(symbols, kWild) == 3) return threeWildsPerCoin * coins;
    if (allOf(symbols, 5, kWild)) return 200 * coins;
    if (allOf(symbols, 3, kWild)) return 100 * coins;
    if (allOf(symbols, 4, kWild)) return 40 * coins;
    // Mixed lines follow the matching lines they overlap: 3, wild, 3 has already paid 100 per
    // coin, while 3, wild, 4 pays 20 here.
    if (allIn(symbols, three_reel::isAnyOf345, kWild)) return 20 * coins;
    if (allOf(symbols, 6, kWild)) return 20 * coins;
    if (allOf(symbols, 2, kWild)) return 10 * coins;
    if (allIn(symbols, three_reel::isAnyOf26, kWild)) return 5 * coins;
    // Last, since it accepts whatever has no blank: 2, 3, 6 pays 2 per coin, but 2, wild, 6 has
    // already paid 5.
    if (allIn(symbols, three_reel::isNotBlank)) return 2 * coins;
    return 0;
}

int PreciousMetalsScreen::evaluateLine(const three_reel::Symbols& symbols, int coins) {
    return evaluateMetals(symbols, coins, 1000);
}

const three_reel::MachineRules& PreciousMetalsScreen::rules() {
    // Built once on the first call and kept until the program ends, so the reference given to the
    // base class stays valid.
    static const three_reel::MachineRules machine = [] {
        three_reel::MachineRules s;
        s.screenId = kScreenId;
        s.reelStrip = kReelStrip;
        s.stopWeights = {kStopWeights, kStopWeights, kStopWeights};
        s.maxCoins = 5;
        s.jingles = {1000, 200, 100};
        s.vipPointsPerSpin = 16;
        s.evaluate = &PreciousMetalsScreen::evaluateLine;
        s.betKeysOnPaytablePage = true;
        s.files.reelPlate = "..\\gfx\\PreciousMetals\\PreciousMetalsReelPlate.psd";
        s.files.reelStrip = "..\\gfx\\PreciousMetals\\PreciousMetalsReel.psd";
        s.files.reelBlur = "..\\gfx\\PreciousMetals\\PreciousMetalsReelBlur.psd";
        s.files.paytablePage = "..\\gfx\\PreciousMetals\\PreciousMetals.psd";
        s.files.introJingle = "..\\sounds\\PreciousMetals\\pm-intro.wav";
        s.files.jackpotJingle = "..\\sounds\\PreciousMetals\\pm-jackpot.wav";
        s.files.bigPayJingle1 = "..\\sounds\\PreciousMetals\\pm-bigpay1.wav";
        s.files.bigPayJingle2 = "..\\sounds\\PreciousMetals\\pm-bigpay2.wav";
        return s;
    }();
    return machine;
}

PreciousMetalsScreen::PreciousMetalsScreen() : ThreeReelMachine(rules()) {}
