/*
 * Supplies the paytable and tables of a machine where symbol 3 also fills in for several others,
 * beside the wild. The groups in evaluateLine overlap, so a line may fit several of them and the
 * first match decides its pay; moving a test changes what the machine pays out.
 */
#include "machines/traditional/wild_dice.h"

using three_reel::allIn;
using three_reel::allOf;
using three_reel::countOf;

namespace {
// Symbol 3 completes the lines of 5, of 4 and of 2.
int isAnyOf35(int symbol) {
    return symbol == 3 || symbol == 5 ? 1 : 0;
}
int isAnyOf34(int symbol) {
    return symbol == 3 || symbol == 4 ? 1 : 0;
}
int isAnyOf23(int symbol) {
    return symbol == 2 || symbol == 3 ? 1 : 0;
}
}  // namespace

int WildDiceScreen::evaluateLine(const three_reel::Symbols& symbols, int coins) {
    if (coins <= 0) return 0;
    const int wilds = countOf(symbols, kWild);
    // Three wilds would also pass the allOf tests below. The award jumps from 2000 on 2 coins to
    // 10000 on 3.
    if (wilds == 3) return coins == 3 ? 10000 : 1000 * coins;
    if (allOf(symbols, 8, kWild) || allOf(symbols, 7, kWild) || allOf(symbols, 6, kWild) ||
        allOf(symbols, 9, kWild)) {
        return 600 * coins;
    }
    if (allIn(symbols, three_reel::isAnyOf6789, kWild)) return 180 * coins;
    // Goes before the three pair groups, which all contain 3: {3, 3, 3} pays 120 a coin here, {3,
    // 5, 5} falls to the next test and pays 90.
    if (allOf(symbols, 3, kWild)) return 120 * coins;
    if (allIn(symbols, isAnyOf35, kWild)) return 90 * coins;
    if (allIn(symbols, isAnyOf34, kWild)) return 60 * coins;
    // Stands above the 2s and the 10s on purpose of value: two wilds with a 2 or a 10 pay 60 a
    // coin, where the later tests would give 30.
    if (wilds == 2) return 60 * coins;
    if (allIn(symbols, isAnyOf23, kWild)) return 30 * coins;
    const int tens = countOf(symbols, 10);
    if (tens + wilds == 3) return 30 * coins;
    // Two wilds have returned by now, so this is two 10s, or one 10 with one wild.
    if (tens + wilds == 2) return 15 * coins;
    if (allIn(symbols, three_reel::isAnyOf2345, kWild)) return 5 * coins;
    if (tens == 1) return 2 * coins;
    return 0;
}

const three_reel::MachineRules& WildDiceScreen::rules() {
    static const three_reel::MachineRules machine = [] {
        three_reel::MachineRules s;
        s.screenId = kScreenId;
        s.reelStrip = kReelStrip;
        s.stopWeights = {kOuterStopWeights, kMiddleStopWeights, kOuterStopWeights};
        s.maxCoins = 3;
        // Three wilds on 3 coins come to 3333 a coin and start the jackpot jingle; both the 180
        // and the 120 pays start the second big-pay one.
        s.jingles = {1000, 600, 120};
        s.vipPointsPerSpin = 16;
        s.evaluate = &WildDiceScreen::evaluateLine;
        s.files.reelPlate = "..\\gfx\\WildDice\\WildDiceReelPlate.psd";
        s.files.reelStrip = "..\\gfx\\WildDice\\WildDiceReels.psd";
        s.files.reelBlur = "..\\gfx\\WildDice\\WildDiceReelsBlur.psd";
        s.files.paytablePage = "..\\gfx\\WildDice\\WildDicePayglass.psd";
        s.files.introJingle = "..\\sounds\\WildDice\\wddc-intro.wav";
        s.files.jackpotJingle = "..\\sounds\\WildDice\\wddc-jackpot.wav";
        s.files.bigPayJingle1 = "..\\sounds\\WildDice\\wddc-bigpay1.wav";
        s.files.bigPayJingle2 = "..\\sounds\\WildDice\\wddc-bigpay2.wav";
        return s;
    }();
    return machine;
}

WildDiceScreen::WildDiceScreen() : ThreeReelMachine(rules()) {}
