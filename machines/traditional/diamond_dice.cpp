/*
 * Gives ThreeReelMachine the pays, settings and payline picture of a machine that pays both three
 * alike on the line and four alike in a diamond. spinPay reads the payline and, through
 * diamondNeighbours, the rows around reel 2, which is why it takes the whole spin.
 */
#include "machines/traditional/diamond_dice.h"

#include "casino/shell_pictures.h"

using three_reel::countOf;

int DiamondDiceScreen::diamondNeighbours(const three_reel::Spin& spin, int x) {
    return (spin.neighbour(1, -1) == x ? 1 : 0) + (spin.neighbour(1, +1) == x ? 1 : 0);
}

int DiamondDiceScreen::spinPay(const three_reel::Spin& spin) {
    const int c = spin.coins;
    if (c <= 0) return 0;
    const three_reel::Symbols line = spin.symbols();
    const auto n = [&](int x) { return countOf(line, x); };
    // Symbols and blanks alternate on the strip, so a total of 4 means two on the outer reels and
    // two around a blank on reel 2. Stops 13, 14, 13 give 2 + 2 for symbol 4.
    const auto diamond = [&](int x) { return diamondNeighbours(spin, x) + n(x) == 4; };
    const int mixed =
        three_reel::isAnyOf345(line[0]) + three_reel::isAnyOf345(line[1]) + three_reel::isAnyOf345(line[2]);
    // Three coins pay 10000 here, above the 6000 that the per-coin rate would give.
    if (diamond(4)) return c == 3 ? 10000 : 2000 * c;
    if (n(4) == 3) return 500 * c;
    if (diamond(3) || n(6) == 3) return 50 * c;
    if (diamond(5) || n(3) == 3 || n(5) == 3 || diamond(2)) return 20 * c;
    if (n(2) == 3) return 10 * c;
    // Three alike of 3, 4 or 5 have been paid above, so `mixed` is left with unlike ones.
    if (n(6) == 2 || mixed == 3) return 5 * c;
    if (n(6) == 1) return 2 * c;
    return 0;
}

const three_reel::MachineRules& DiamondDiceScreen::rules() {
    static const three_reel::MachineRules machine = [] {
        three_reel::MachineRules s;
        s.screenId = kScreenId;
        s.reelStrip = kReelStrip;
        s.stopWeights = {kOuterStopWeights, kMiddleStopWeights, kOuterStopWeights};
        s.maxCoins = 3;
        s.jingles = {2000, 500, 50};
        s.vipPointsPerSpin = 16;
        s.evaluate = &DiamondDiceScreen::spinPay;
        s.files.reelPlate = "..\\gfx\\DiamondDice\\DiamondDiceReelPlate.psd";
        s.files.reelStrip = "..\\gfx\\DiamondDice\\DiamondDiceReels.psd";
        s.files.reelBlur = "..\\gfx\\DiamondDice\\DiamondDiceReelBlur.psd";
        s.files.paytablePage = "..\\gfx\\DiamondDice\\DiamondDicePayglass.psd";
        // drawPaylines places this picture by its own fixed point, so the two belong together.
        s.files.payline = "..\\gfx\\SlotsCommon\\DiamondPayline.psd";
        s.files.introJingle = "..\\sounds\\DiamondDice\\didc-intro.wav";
        s.files.jackpotJingle = "..\\sounds\\DiamondDice\\didc-jackpot.wav";
        s.files.bigPayJingle1 = "..\\sounds\\DiamondDice\\didc-bigpay1.wav";
        s.files.bigPayJingle2 = "..\\sounds\\DiamondDice\\didc-bigpay2.wav";
        return s;
    }();
    return machine;
}

DiamondDiceScreen::DiamondDiceScreen() : ThreeReelMachine(rules()) {}

void DiamondDiceScreen::drawPaylines() {
    drawWhole(paylinePicture.get(), kDiamondPaylinePlace.x, kDiamondPaylinePlace.y);
}
