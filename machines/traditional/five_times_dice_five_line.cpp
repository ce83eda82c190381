/*
 * Pays three symbols at a time and sets up the five-line machine around that. linePay counts the
 * wilds and the paying symbols, then walks a ladder of combinations in which the first match wins.
 * rules() passes linePay to evaluateLines as a template argument, and linePay itself takes no coin
 * count and knows nothing of the other lines.
 */
#include "machines/traditional/five_times_dice_five_line.h"

using three_reel::countOf;

int FiveTimesDiceFiveLineScreen::linePay(const three_reel::Symbols& line) {
    const int w = countOf(line, kWild);
    if (w == 3) return 8000;
    const int m = w == 1 ? 5 : w == 2 ? 25 : 1;
    const int n2 = countOf(line, 2);
    const int n3 = countOf(line, 3);
    const int n4 = countOf(line, 4);
    const int n5 = countOf(line, 5);
    const int n6 = countOf(line, 6);
    const int n7 = countOf(line, 7);
    const int any = three_reel::isAnyOf2347(line[0]) + three_reel::isAnyOf2347(line[1]) +
                    three_reel::isAnyOf2347(line[2]);
    if (w + n6 == 3) return 60 * m;
    if (w + n7 == 3) return 50 * m;
    if (w + n6 + n7 == 3) return 40 * m;
    // From here a 7 stands in for a bar, so 7 8 4 pays 30 * 5 = 150. Lines made of 7s and wilds
    // alone must be caught earlier, or they would match this test and pay 30 instead of 50 before
    // the multiplier.
    if (w + n7 + n4 == 3) return 30 * m;
    if (w + n7 + n3 == 3) return 20 * m;
    if (w + n7 + n2 == 3 || w + n5 == 3) return 10 * m;
    // The n5 >= 1 keeps two wilds beside a blank out: 8 8 1 would otherwise pay 5 * 25 = 125
    // instead of the flat 25 below.
    if (w + any == 3 || (w + n5 == 2 && n5 >= 1)) return 5 * m;
    if (n5 == 1 && w == 0) return 1;
    // Not multiplied. Two wilds get this far with a blank as the third symbol, since 2 to 7 have
    // matched above.
    if (w == 2) return 25;
    return 0;
}

const three_reel::MachineRules& FiveTimesDiceFiveLineScreen::rules() {
    static const three_reel::MachineRules machine = [] {
        three_reel::MachineRules s;
        s.screenId = kScreenId;
        s.reelStrip = kReelStrip;
        s.stopWeights = {kStopWeights, kStopWeights, kStopWeights};
        s.maxCoins = kMaxLines;
        s.jingles = {800, 500, 100};
        s.vipPointsPerSpin = 8;
        s.states = kFiveLineStates;
        s.spinBuzzVoices = 2;
        s.rowsJoinAtSeam = true;
        s.evaluate = &three_reel::evaluateLines<&FiveTimesDiceFiveLineScreen::linePay>;
        s.files.reelPlate = "..\\gfx\\5X5Line\\5LReelPlate.psd";
        s.files.reelStrip = "..\\gfx\\5X5Line\\5LReel.psd";
        s.files.reelBlur = "..\\gfx\\5X5Line\\5LReelBlur.psd";
        s.files.paytablePage = "..\\gfx\\5X5Line\\5LPayglass.psd";
        s.files.introJingle = "..\\sounds\\5XDeluxe_5Line\\5xdd-intro.wav";
        s.files.jackpotJingle = "..\\sounds\\5XDeluxe_5Line\\5xdd-jackpot.wav";
        s.files.bigPayJingle1 = "..\\sounds\\5XDeluxe_5Line\\5xdd-bigpay1.wav";
        s.files.bigPayJingle2 = "..\\sounds\\5XDeluxe_5Line\\5xdd-bigpay2.wav";
        return s;
    }();
    return machine;
}

FiveTimesDiceFiveLineScreen::FiveTimesDiceFiveLineScreen() : FiveLineMachine(rules(), kLineIndicatorFile) {}
