/*
 * Pays a line by plain symbol counts, with no substitution, from the rarest triple down to a
 * single 6. The rules pass this function to the base class together with one strip and one weight
 * table shared by the three reels.
 */
#include "machines/traditional/rare_find.h"

#include <algorithm>

int RareFindScreen::evaluateLine(const three_reel::Symbols& symbols, int coins) {
    if (coins <= 0) return 0;
    const auto count = [&](int symbol) { return countOf(symbols, symbol); };
    const int bars = isAnyOf234(symbols[0]) + isAnyOf234(symbols[1]) + isAnyOf234(symbols[2]);
    // One and two coins pay 500 and 1000, but three pay 5000 instead of 1500.
    if (count(8) == 3) return coins == 3 ? 5000 : 500 * coins;
    if (count(7) == 3) return 200 * coins;
    if (count(5) == 3) return 100 * coins;
    if (count(4) == 3) return 50 * coins;
    if (count(3) == 3) return 25 * coins;
    if (count(2) == 3) return 10 * coins;
    if (count(6) == 3) return 10 * coins;
    // After the triples of 2, 3 and 4, which also make bars equal 3; 2, 2, 3 gets here and pays 5
    // per coin.
    if (bars == 3) return 5 * coins;
    // The 6s pay on any reel: two give 5 per coin and one gives 2.
    if (count(6) == 2) return 5 * coins;
    if (count(6) == 1) return 2 * coins;
    return 0;
}

const three_reel::MachineRules& RareFindScreen::rules() {
    static const three_reel::MachineRules machine = [] {
        three_reel::MachineRules s;
        s.screenId = kScreenId;
        s.reelStrip = kReelStrip;
        // The table lists stops 15 and 17 once each, so an 8 takes 2 of the 64 entries on each
        // reel.
        s.stopWeights = {kStopWeights, kStopWeights, kStopWeights};
        s.maxCoins = 3;
        s.jingles = {500, 100, 0};
        s.vipPointsPerSpin = 16;
        s.evaluate = &RareFindScreen::evaluateLine;
        s.files.reelPlate = "..\\gfx\\RareFind\\RareFindReelPlate.psd";
        s.files.reelStrip = "..\\gfx\\RareFind\\RareFindReels.psd";
        s.files.reelBlur = "..\\gfx\\RareFind\\RareFindReelBlur.psd";
        s.files.paytablePage = "..\\gfx\\RareFind\\RareFind.psd";
        s.files.introJingle = "..\\sounds\\RareFind\\rare-intro.wav";
        s.files.jackpotJingle = "..\\sounds\\RareFind\\rare-jackpot.wav";
        s.files.bigPayJingle1 = "..\\sounds\\RareFind\\rare-bigpay1.wav";
        return s;
    }();
    return machine;
}

RareFindScreen::RareFindScreen() : ThreeReelMachine(rules()) {}
