/*
 * Scores a spin in which unstruck 7s are wild and multiply while struck reels are wild only, and
 * completes the lightning layer's settings for one machine. spinPay takes its counts from
 * readLine, picks a single base value from the highest matching combination, then scales it by the
 * multiplier and the coins.
 */
#include "machines/traditional/lightning_strikes.h"

int LightningStrikesScreen::spinPay(const three_reel::Spin& spin) {
    const int c = spin.coins;
    if (c <= 0) return 0;
    const Line line = readLine(spin);
    if (line.sevens == 3) return c == 3 ? 5000 : 1000 * c;
    const int m = line.sevens == 1 ? 2 : line.sevens == 2 ? 4 : 1;
    const int w = line.wild;
    const auto& n = line.count;
    int value = 0;
    // Two 7s and a struck reel give 250 * 4 = 1000 a coin; three unstruck 7s have already
    // returned.
    if (w == 3) {
        value = 250;
    } else if (w + n[5] == 3) {
        value = 100;
    } else if (w + n[4] == 3) {
        value = 30;
    } else if (w + n[3] == 3) {
        value = 20;
    } else if (w + n[2] == 3 || w + n[6] == 3) {
        value = 10;
    } else if (w + line.bars == 3 || w + n[6] == 2) {
        value = 5;
    } else if (w + n[6] == 1) {
        // A wild is enough by itself: an unstruck 7 beside two unstruck blanks pays 2 * 2 = 4 a
        // coin, a single struck reel 2.
        value = 2;
    }
    return value * m * c;
}

const three_reel::MachineRules& LightningStrikesScreen::rules() {
    static const three_reel::MachineRules machine = [] {
        // The layer's values come first, as assigning them later would wipe the machine's own
        // fields.
        three_reel::MachineRules s = layerRules();
        s.screenId = kScreenId;
        s.reelStrip = kReelStrip;
        s.stopWeights = {kOuterStopWeights, kMiddleStopWeights, kOuterStopWeights};
        // Takes the whole spin, since strikes lie beside the line and the three line symbols would
        // not show them.
        s.evaluate = &LightningStrikesScreen::spinPay;
        s.files.reelPlate = "..\\gfx\\LightningStrikes\\LightStrikesReelPlate.psd";
        s.files.reelStrip = "..\\gfx\\LightningStrikes\\LightningStrikesReels.psd";
        s.files.reelBlur = "..\\gfx\\LightningStrikes\\LightningStrikesReelsBlurs.psd";
        s.files.paytablePage = "..\\gfx\\LightningStrikes\\LightningStrikesPayglass.psd";
        s.files.paytableButton = "..\\gfx\\DizazAvarir\\payglass.PSD";
        s.files.closeButton = "..\\gfx\\DizazAvarir\\reels.PSD";
        return s;
    }();
    return machine;
}

LightningStrikesScreen::LightningStrikesScreen() : LightningMachine(rules()) {}
