/*
 * Scores a single payline on which wilds multiply the pay, and supplies the settings that drive
 * the machine. evaluateLine tests combinations from the dearest down and returns at the first
 * match, so the order of its tests is part of the paytable. The constructor hands the object from
 * rules() to NudgeMachine, and the scoring is reached through the function pointer stored there
 * rather than by an override.
 */
#include "machines/traditional/five_times_dice_deluxe.h"

using three_reel::allIn;
using three_reel::allOf;
using three_reel::countOf;

namespace {
int isAnyOf678(int symbol) {
    return symbol >= 6 && symbol <= 8 ? 1 : 0;
}
}  // namespace

int FiveTimesDiceDeluxeScreen::evaluateLine(const three_reel::Symbols& symbols, int coins) {
    if (coins <= 0) return 0;
    const int wilds = countOf(symbols, kWild);
    if (wilds == 3) return coins == 3 ? 10000 : 2500 * coins;
    // Two wilds multiply by 5 twice: 8 8 4 with one coin pays 30 * 25 = 750.
    const int m = wilds == 1 ? 5 : wilds == 2 ? 25 : 1;
    // Any line of 6s, 7s and wilds pays the 6s' award: a line holding a 7 has always been paid so.
    if (allIn(symbols, isAnyOf678)) return coins == 3 ? 1000 * m : 250 * m * coins;
    if (allOf(symbols, 4, kWild)) return 30 * m * coins;
    if (allOf(symbols, 3, kWild)) return 20 * m * coins;
    if (allOf(symbols, 2, kWild)) return 10 * m * coins;
    if (allOf(symbols, 5, kWild)) return 10 * m * coins;
    // Has to follow the single-symbol tests: 4 4 4 matches here too and would drop from 30 to 5 a
    // coin.
    if (allIn(symbols, three_reel::isAnyOf2347, kWild)) return 5 * m * coins;
    // Two wilds beside a blank also land here: 8 8 1 pays 5 * 25 = 125 a coin, while 8 5 1 pays 5
    // * 5 = 25.
    if (countOf(symbols, 5) + wilds == 2) return 5 * m * coins;
    // A lone wild without a 5 fails both this test and the one above, so 8 1 1 pays nothing.
    if (countOf(symbols, 5) == 1 && wilds == 0) return 2 * coins;
    return 0;
}

const three_reel::MachineRules& FiveTimesDiceDeluxeScreen::rules() {
    // Built on the first call and kept until the program ends, so references to it stay valid for
    // the screens.
    static const three_reel::MachineRules machine = [] {
        three_reel::MachineRules s;
        s.screenId = kScreenId;
        s.reelStrip = kReelStrip;
        s.stopWeights = {kReel1StopWeights, kReel2StopWeights, kReel3StopWeights};
        s.maxCoins = 3;
        s.jingles = {2500, 250, 100};
        s.vipPointsPerSpin = 8;
        s.states = kNudgeStates;
        s.nudgeStops = kNudgeStops;
        s.spinBuzzVoices = 2;
        s.evaluate = &FiveTimesDiceDeluxeScreen::evaluateLine;
        s.files.reelPlate = "..\\gfx\\5XDeluxe\\5xDeluxeReelPlate.psd";
        s.files.reelStrip = "..\\gfx\\5XDeluxe\\5xDeluxeReels.psd";
        s.files.reelBlur = "..\\gfx\\5XDeluxe\\5xDeluxeReelsBlur.psd";
        s.files.paytablePage = "..\\gfx\\5XDeluxe\\5XDeluxePayglass.psd";
        s.files.introJingle = "..\\sounds\\5XDeluxe_5Line\\5xdd-intro.wav";
        s.files.jackpotJingle = "..\\sounds\\5XDeluxe_5Line\\5xdd-jackpot.wav";
        s.files.bigPayJingle1 = "..\\sounds\\5XDeluxe_5Line\\5xdd-bigpay1.wav";
        s.files.bigPayJingle2 = "..\\sounds\\5XDeluxe_5Line\\5xdd-bigpay2.wav";
        return s;
    }();
    return machine;
}

FiveTimesDiceDeluxeScreen::FiveTimesDiceDeluxeScreen() : NudgeMachine(rules()) {}
