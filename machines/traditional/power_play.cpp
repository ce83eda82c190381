/*
 * Works out the pay of a spin from the line, the stops beside it and, for one line, a random draw,
 * and plays extra sounds as the reels stop. The rules object carries the strip, weights, art and
 * pay function to the base class, which the constructor hands it to. Pay depends on the spin
 * alone, while the sounds read the live reel positions.
 */
#include "machines/traditional/power_play.h"

bool PowerPlayScreen::showsOrIsNextToFive(const three_reel::Spin& spin, int reel) {
    return spin.symbol(reel) == 5 || spin.neighbour(reel, -1) == 5 || spin.neighbour(reel, +1) == 5;
}

// Takes the whole spin, not just its three symbols, because two of the lines need the neighbouring
// stops or the generator. The tests run in order and the first match pays.
int PowerPlayScreen::spinPay(const three_reel::Spin& spin) {
    const int c = spin.coins;
    if (c <= 0) return 0;
    const three_reel::Symbols s = spin.symbols();
    // Must come before the next-to-five test, which three 5s also meet. One, two and three coins
    // pay 500, 1000 and 4000.
    if (s[0] == 5 && s[1] == 5 && s[2] == 5) return c == 3 ? 4000 : 500 * c;
    // The award is drawn here only, so other spins leave the generator alone; it is not multiplied.
    if (s[0] == 6 && s[1] == 6 && s[2] == 6) return spin.drawValue() % kAwardRange + kAwardLow;
    // With 5s on stops 1 and 17, a reel counts here on stops 0 to 2 and 16 to 18. Three coins pay
    // 100, not 90.
    if (showsOrIsNextToFive(spin, 0) && showsOrIsNextToFive(spin, 1) && showsOrIsNextToFive(spin, 2))
        return c == 3 ? 100 : 30 * c;
    // 2s pay by the reels they land on: the left reel is worth 1, the middle 2, the right 3; three pay 30.
    static constexpr int kWorth[3] = {1, 2, 3};
    int twos = 0;
    int worth = 0;
    for (int reel = 0; reel < three_reel::kReelCount; ++reel) {
        if (s[static_cast<size_t>(reel)] != 2) continue;
        ++twos;
        worth += kWorth[reel];
    }
    // 2, blank, 2 is worth 1 + 3 = 4, so three coins pay 12; with no 2s the result is 0.
    return (twos == 3 ? 30 : worth) * c;
}

const three_reel::MachineRules& PowerPlayScreen::rules() {
    static const three_reel::MachineRules machine = [] {
        three_reel::MachineRules s;
        s.screenId = kScreenId;
        s.reelStrip = kReelStrip;
        s.stopWeights = {kStopWeights, kStopWeights, kStopWeights};
        s.maxCoins = 3;
        s.jingles = {500, 100, 30};
        s.vipPointsPerSpin = 16;
        // The evaluate field takes this whole-spin form as well as the symbols-and-coins form
        // other machines assign.
        s.evaluate = &PowerPlayScreen::spinPay;
        s.files.reelPlate = "..\\gfx\\PowerPlay\\PowerPlayReelPlate.psd";
        s.files.reelStrip = "..\\gfx\\PowerPlay\\PowerPlayReel1.psd";
        s.files.reelBlur = "..\\gfx\\PowerPlay\\PowerPlayReel1Blur.psd";
        s.files.reelStrip2 = "..\\gfx\\PowerPlay\\PowerPlayReel2.psd";
        s.files.reelBlur2 = "..\\gfx\\PowerPlay\\PowerPlayReel2Blur.psd";
        s.files.reelStrip3 = "..\\gfx\\PowerPlay\\PowerPlayReel3.psd";
        s.files.reelBlur3 = "..\\gfx\\PowerPlay\\PowerPlayReel3Blur.psd";
        s.files.paytablePage = "..\\gfx\\PowerPlay\\PowerPlay.psd";
        s.files.introJingle = "..\\sounds\\PowerPlay\\pp-intro.wav";
        s.files.jackpotJingle = "..\\sounds\\PowerPlay\\pp-jackpot.wav";
        s.files.bigPayJingle1 = "..\\sounds\\PowerPlay\\pp-bigpay1.wav";
        s.files.bigPayJingle2 = "..\\sounds\\PowerPlay\\pp-bigpay2.wav";
        return s;
    }();
    return machine;
}

PowerPlayScreen::PowerPlayScreen() : ThreeReelMachine(rules()) {
    crowdSound.load(&soundSystem, kCrowdFile, 2);
    bigCrowdSound.load(&soundSystem, kBigCrowdFile, 2);
    buzzerSound.load(&soundSystem, kBuzzerFile, 2);
}

PowerPlayScreen::~PowerPlayScreen() {
    crowdSound.release();
    bigCrowdSound.release();
    buzzerSound.release();
}

// The right reel's choice reads the other two positions, so both must be final by then. The middle
// reel adds no sound of its own.
void PowerPlayScreen::onReelStop(int reel) {
    const auto shows6 = [&](int r) { return kReelStrip[static_cast<size_t>(reelPosition[r])] == 6; };
    if (reel == 0 && shows6(0)) {
        playEffect(crowdSound);
    } else if (reel == 2 && shows6(0) && shows6(1)) {
        playEffect(shows6(2) ? bigCrowdSound : buzzerSound);
    }
}
