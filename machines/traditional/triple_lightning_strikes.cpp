/*
 * Pays and configures one machine on top of the lightning layer. The layer's readLine reduces a
 * spin to counts of 7s, wild reels, struck reels, bars and single symbols, and spinPay returns the
 * first pay that fits, so the order of its tests is part of the paytable.
 */
#include "machines/traditional/triple_lightning_strikes.h"

int TripleLightningStrikesScreen::spinPay(const three_reel::Spin& spin) {
    const int c = spin.coins;
    if (c <= 0) return 0;
    const Line line = readLine(spin);
    if (line.sevens == 3) return c == 3 ? 10000 : 2000 * c;
    // Three 7s have already returned. One 7, one wild and two 4s on 2 coins pay 30 * 3 * 2 = 180.
    const int m = line.sevens == 1 ? 3 : line.sevens == 2 ? 9 : 1;
    const int w = line.wild;
    const auto& n = line.count;
    // Comes before the symbol lines, where three wild reels would pass as three 5s and pay only
    // 100 a coin.
    if (line.struck == 3) return 500 * c;
    // Three wild reels that are not three struck ones (7s among struck reels) pay as three 5s.
    if (w + n[5] == 3) return 100 * m * c;
    if (w + n[4] == 3) return 30 * m * c;
    if (w + n[3] == 3) return 20 * m * c;
    if (w + n[2] == 3) return 10 * m * c;
    if (w == 2) return 5 * c;
    if (w + line.bars == 3) return 5 * m * c;
    if (w == 1) return 2 * c;
    return 0;
}

const three_reel::MachineRules& TripleLightningStrikesScreen::rules() {
    static const three_reel::MachineRules machine = [] {
        three_reel::MachineRules s = layerRules();
        s.screenId = kScreenId;
        s.reelStrip = kReelStrip;
        s.stopWeights = {kOuterStopWeights, kMiddleStopWeights, kOuterStopWeights};
        s.evaluate = &TripleLightningStrikesScreen::spinPay;
        s.files.reelPlate = "..\\gfx\\TripleLightningStrikes\\TLStrikesReelPlate.psd";
        s.files.reelStrip = "..\\gfx\\TripleLightningStrikes\\TripLightningStrikesReel.psd";
        s.files.reelBlur = "..\\gfx\\TripleLightningStrikes\\TripLightningStrikesReelBlur.psd";
        s.files.paytablePage = "..\\gfx\\TripleLightningStrikes\\TripleLightningStrikes.psd";
        return s;
    }();
    return machine;
}

TripleLightningStrikesScreen::TripleLightningStrikesScreen() : LightningMachine(rules()) {}
