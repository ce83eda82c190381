/*
 * Supplies the paytable, tables and cell labels of a machine whose third reel alone carries a wild
 * that doubles. evaluateLine first turns that reel into a 0 or 1 added to each symbol count, then
 * returns the first pay that fits, from the top down.
 */
#include "machines/traditional/white_gold.h"

using three_reel::countOf;

std::string WhiteGoldScreen::cellLabel(int reel, int stop) {
    if (reel == 2 && stop == kDoublerStop) return "2X DOUBLER";
    return kSymbolNames[static_cast<size_t>(kReelStrip[static_cast<size_t>(stop)])];
}

int WhiteGoldScreen::evaluateLine(const three_reel::Symbols& symbols, int coins) {
    if (coins <= 0) return 0;
    // A doubler counts on reel 3 only; on reels 1 and 2 it would count for nothing.
    const int d = symbols[2] == kDoubler ? 1 : 0;
    const int m = d == 1 ? 2 : 1;
    const int bars = three_reel::isAnyOf234(symbols[0]) + three_reel::isAnyOf234(symbols[1]) +
                     three_reel::isAnyOf234(symbols[2]);
    const int fives = countOf(symbols, 5);
    // The flat top award needs exactly 3 coins. {5, 5, 6} pays 10000 on 3 coins but 1000 * 2 * 2 =
    // 4000 on 2.
    if (fives + d == 3) return coins == 3 ? 5000 * m : 1000 * m * coins;
    if (countOf(symbols, 4) + d == 3) return 115 * m * coins;
    if (countOf(symbols, 3) + d == 3) return 100 * m * coins;
    if (countOf(symbols, 2) + d == 3) return 20 * m * coins;
    // The doubler can be the third bar or the second 5: {2, 3, 6} and {5, 1, 6} both pay 10 a
    // coin.
    if (bars + d == 3 || fives + d == 2) return 5 * m * coins;
    // No multiplier is needed, as a single 5 with the doubler has already paid above.
    if (fives == 1) return 2 * coins;
    return 0;
}

const three_reel::MachineRules& WhiteGoldScreen::rules() {
    static const three_reel::MachineRules machine = [] {
        three_reel::MachineRules s;
        s.screenId = kScreenId;
        s.reelStrip = kReelStrip;
        s.stopWeights = {kReel12StopWeights, kReel12StopWeights, kReel3StopWeights};
        s.maxCoins = 3;
        // Three 4s (115 a coin) start the first big-pay jingle and three 3s (100) the second, but
        // three 3s made with the doubler reach 200 and so start the first.
        s.jingles = {1000, 115, 100};
        s.vipPointsPerSpin = 16;
        s.evaluate = &WhiteGoldScreen::evaluateLine;
        s.files.reelPlate = "..\\gfx\\WhiteGold\\WhiteGoldReelPlate.psd";
        s.files.reelStrip = "..\\gfx\\WhiteGold\\WhiteGoldReels.psd";
        s.files.reelStrip3 = "..\\gfx\\WhiteGold\\WhiteGoldReels1.psd";
        s.files.reelBlur = "..\\gfx\\WhiteGold\\WhiteGoldReelsBlur.psd";
        s.files.paytablePage = "..\\gfx\\WhiteGold\\WGoldPayglass.psd";
        s.files.introJingle = "..\\sounds\\WhiteGold\\whgc-intro.wav";
        s.files.jackpotJingle = "..\\sounds\\WhiteGold\\whgc-jackpot.wav";
        s.files.bigPayJingle1 = "..\\sounds\\WhiteGold\\whgc-bigpay1.wav";
        s.files.bigPayJingle2 = "..\\sounds\\WhiteGold\\whgc-bigpay2.wav";
        return s;
    }();
    return machine;
}

WhiteGoldScreen::WhiteGoldScreen() : ThreeReelMachine(rules()) {}
