/*
 * Sets up a three-reel machine with one payline on top of ThreeReelMachine: its pays, its settings
 * and two extra sounds. The base receives the tables and spinPay through rules(). The pays, the
 * labels and the reel-stop sounds share inWildZone, so moving the zone changes all three together.
 */
#include "machines/traditional/chili_peppers.h"

std::string ChiliPeppersScreen::cellLabel(int reel, int stop) {
    const std::string symbol = kSymbolNames[static_cast<size_t>(kReelStrip[static_cast<size_t>(stop)])];
    // Reels count from 0, so 1 is the middle one; its stop 5 reads "WILD ZONE 3BAR".
    if (reel == 1 && inWildZone(stop)) return symbol.empty() ? "WILD ZONE" : "WILD ZONE " + symbol;
    return symbol;
}

int ChiliPeppersScreen::spinPay(const three_reel::Spin& spin) {
    const int c = spin.coins;
    if (c <= 0) return 0;
    const three_reel::Symbols s = spin.symbols();
    int wilds = 0;
    int blanks = 0;
    int bars = 0;
    int mixed = 0;
    std::array<int, 9> n{};
    for (int reel = 0; reel < three_reel::kReelCount; ++reel) {
        // Reel 2 in the zone is a wild whatever the strip holds there.
        const int symbol = reel == 1 && inWildZone(spin.stops[1]) ? kWild : s[static_cast<size_t>(reel)];
        if (symbol == kWild) {
            ++wilds;
            // A wild skips the counts below, so `three` adds it only once, and a symbol covered by
            // the zone is not counted.
            continue;
        }
        if (symbol == 1) ++blanks;
        if (symbol >= 2 && symbol <= 7) ++n[static_cast<size_t>(symbol)];
        bars += isAnyOf234(symbol);
        mixed += isAnyOf67(symbol);
    }
    const auto three = [&](int count) { return wilds + count == 3; };
    // The ordered 2-3-4 reads the strip itself: a wild symbol completes it, the zone does not.
    const bool ordered =
        (s[0] == 2 || s[0] == kWild) && (s[1] == 3 || s[1] == kWild) && (s[2] == 4 || s[2] == kWild);
    // Pays fall from here down and the first match wins: 8-6-6 takes 200 per coin although it also
    // fits the 6-7 mix, while 8-6-7 takes 90.
    if (wilds == 3) return c == 3 ? 10000 : 2500 * c;
    if (three(n[5])) return 250 * c;
    if (three(n[6])) return 200 * c;
    if (three(n[7])) return 150 * c;
    if (three(mixed)) return 90 * c;
    // A 2 and a 4 around a blank in the zone miss this row and pay 5 per coin as bars.
    if (ordered) return 75 * c;
    if (three(n[4])) return 60 * c;
    if (three(n[3])) return 30 * c;
    if (three(n[2])) return 15 * c;
    if (three(bars)) return 5 * c;
    // A wild does not stand for a blank: two blanks and a wild pay nothing.
    if (blanks == 3) return c;
    return 0;
}

const three_reel::MachineRules& ChiliPeppersScreen::rules() {
    static const three_reel::MachineRules machine = [] {
        three_reel::MachineRules s;
        s.screenId = kScreenId;
        s.reelStrip = kReelStrip;
        s.stopWeights = {kOuterStopWeights, kMiddleStopWeights, kOuterStopWeights};
        s.maxCoins = 3;
        s.jingles = {2500, 200, 90};
        s.vipPointsPerSpin = 8;
        s.states = {1, 2, 3, 5, 6, 7, 0};
        s.spinBuzzVoices = 2;
        // Takes the whole spin because the symbols alone cannot tell whether reel 2 rests in the
        // zone.
        s.evaluate = &ChiliPeppersScreen::spinPay;
        s.files.reelPlate = "..\\gfx\\ChiliPepper\\ChiliPepperReelPlate.psd";
        s.files.reelStrip = "..\\gfx\\ChiliPepper\\ChiliPeppersReel1.psd";
        s.files.reelStrip2 = "..\\gfx\\ChiliPepper\\ChiliPeppersReel.psd";
        s.files.reelBlur = "..\\gfx\\ChiliPepper\\ChiliPeppersReelBlur.psd";
        s.files.paytablePage = "..\\gfx\\ChiliPepper\\ChiliPepperPayglass.psd";
        s.files.introJingle = "..\\sounds\\ChiliPepper\\chpr-intro.wav";
        s.files.jackpotJingle = "..\\sounds\\ChiliPepper\\chpr-jackpot.wav";
        s.files.bigPayJingle1 = "..\\sounds\\ChiliPepper\\chpr-bigpay1.wav";
        s.files.bigPayJingle2 = "..\\sounds\\ChiliPepper\\chpr-bigpay2.wav";
        return s;
    }();
    return machine;
}

ChiliPeppersScreen::ChiliPeppersScreen() : ThreeReelMachine(rules()) {
    sirenSound.load(&soundSystem, kSirenFile, 1);
    yeowSound.load(&soundSystem, kYeowFile, 1);
}

ChiliPeppersScreen::~ChiliPeppersScreen() {
    sirenSound.release();
    yeowSound.release();
}

void ChiliPeppersScreen::onReelStop(int reel) {
    const int stop = reelPosition[reel];
    // The two cases do not overlap on this strip: the wilds are at stops 11 and 23, outside the
    // zone.
    if (kReelStrip[static_cast<size_t>(stop)] == kWild) {
        playEffect(sirenSound);
    } else if (reel == 1 && inWildZone(stop)) {
        playEffect(yeowSound);
    }
}
