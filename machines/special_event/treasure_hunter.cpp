/*
 * Runs a three-reel machine whose wilds substitute for bars and whose bonus counts relics over
 * five spins of three dials. rules() and bonus() hand the pay function, trigger test, files and
 * state numbers to the base class, which calls back into startBonus, updateBonus and drawBonus.
 * updateBonus goes round spin start, spinning and spin end until no spins are left, then lets
 * updateAward reveal relics, base and multiplier step by step and pay. Drawing only reads the
 * fields that these updates set.
 */
#include "machines/special_event/treasure_hunter.h"

#include <string>

#include "casino/bitmap_font.h"
#include "casino/shell_pictures.h"
#include "engine/clock.h"
#include "engine/display.h"

namespace {

// The order is fixed by TrackIndex: entry 3 is the trigger sound and entry 4 the bonus loop, so a
// new track belongs at the end.
constexpr three_reel::Track kTracks[] = {
    {"..\\sounds\\TreasureHunter\\trhu-intro.wav", three_reel::kIntroRole},
    {"..\\sounds\\TreasureHunter\\trhu-jackpot.wav", three_reel::kJackpotRole},
    {"..\\sounds\\TreasureHunter\\trhu-thump.wav", three_reel::kBigPay1Role},
    {"..\\sounds\\TreasureHunter\\trhu-thump.wav", three_reel::kNoRole},  // three 5s at the third stop
    {"..\\sounds\\TreasureHunter\\trhu-bonus.wav", three_reel::kNoRole},
};

// A name's position is its dial symbol number. The multiplier must stay at 4 for kMultiplierDial
// and the relics at 1, 3, 7 and 9 for isRelic, or the dials would show one thing and count
// another.
constexpr const char* kDialNames[TreasureHunterScreen::kDialSymbols] = {
    "Bar",       "BarRelic",       "DoubleBar",           "DoubleBarRelic", "Multiplier",
    "ReelBlank", "TreasureHunter", "TreasureHunterRelic", "TripleBar",      "TripleBarRelic"};

}  // namespace

// Tests from the highest award down, with both kinds of wild counted into each bar match. With 2
// coins, 7 4 4 has one wild and two 4s, which makes three, and the 7 doubles the pay: 30 x 2 x 2 =
// 120. A second 7 does not double again.
int TreasureHunterScreen::evaluateLine(const three_reel::Symbols& symbols, int coins) {
    using three_reel::countOf;
    if (coins <= 0) return 0;
    if (countOf(symbols, kBonusSymbol) == 3) return 0;
    const int doubling = countOf(symbols, kDoublingWild);
    const int wilds = countOf(symbols, kWild) + doubling;
    const int m = doubling > 0 ? 2 : 1;
    const int bars = three_reel::isAnyOf234(symbols[0]) + three_reel::isAnyOf234(symbols[1]) +
                     three_reel::isAnyOf234(symbols[2]);
    // Tested before the bars, because three wilds would also satisfy countOf(symbols, 4) + wilds
    // == 3. Three wilds with a 7 among them pay 250 a coin, but 1000 rather than 750 at 3 coins.
    if (wilds == 3) return doubling > 0 ? (coins == 3 ? 1000 : 250 * coins) : 125 * coins;
    if (countOf(symbols, 4) + wilds == 3) return 30 * coins * m;
    if (countOf(symbols, 3) + wilds == 3) return 20 * coins * m;
    if (countOf(symbols, 2) + wilds == 3) return 10 * coins * m;
    // Wilds fill the gaps in a line of mixed bars; two wilds pay this even beside a blank or a 5.
    if (bars + wilds == 3 || wilds == 2) return 5 * coins * m;
    if (wilds == 1) return coins * m;
    return 0;
}

// Wilds do not stand in for the bonus symbol: 5 5 6 starts nothing and pays as one wild.
bool TreasureHunterScreen::triggersBonus(const three_reel::Symbols& symbols, int coins) {
    return coins > 0 && three_reel::countOf(symbols, kBonusSymbol) == 3;
}

const three_reel::MachineRules& TreasureHunterScreen::rules() {
    static const three_reel::MachineRules machine = [] {
        three_reel::MachineRules s = layerRules();
        s.screenId = kScreenId;
        s.reelStrip = kReelStrip;
        s.stopWeights = {kStopWeights, kStopWeights, kStopWeights};
        s.jingles = {125, 20, 0};
        // The bonus range runs from 7 to 10, the four states updateBonus handles; the intro at 6
        // is named separately because the base class times it.
        s.states = {.evaluate = 5,
                    .countUp = kCountUp,
                    .roundOver = kRoundOver,
                    .bonusIntro = kBonusIntro,
                    .firstBonus = kBonusSpinStart,
                    .lastBonus = kBonusAward};
        s.evaluate = &TreasureHunterScreen::evaluateLine;
        s.files.reelPlate = "..\\gfx\\TreasureHunter\\TreasureHunterReelPlate.psd";
        s.files.reelStrip = "..\\gfx\\TreasureHunter\\TreasureHunterReel1.psd";
        s.files.reelStrip3 = "..\\gfx\\TreasureHunter\\TreasureHunterReel2.psd";
        s.files.reelBlur = "..\\gfx\\TreasureHunter\\TreasureHunterReelBlur.psd";
        s.files.paytablePage = "..\\gfx\\TreasureHunter\\TreasureHunterPayglass.psd";
        s.tracks = kTracks;
        return s;
    }();
    return machine;
}

const three_reel_bonus::BonusRules& TreasureHunterScreen::bonus() {
    // The base class keeps a reference to this object, so it has to be static and outlive each
    // screen.
    static const three_reel_bonus::BonusRules rules = [] {
        three_reel_bonus::BonusRules b;
        b.triggers = &TreasureHunterScreen::triggersBonus;
        b.effectSound = "..\\sounds\\TreasureHunter\\trhu-thump.wav";
        b.effectVoices = 2;
        return b;
    }();
    return rules;
}

TreasureHunterScreen::TreasureHunterScreen() : ThreeReelBonusMachine(rules(), bonus()) {
    for (int& symbol : dialSymbol) symbol = rand15() % kDialSymbols;
    logoAnimation.start(timeGetTime());
}

TreasureHunterScreen::~TreasureHunterScreen() = default;

void TreasureHunterScreen::loadMachineImages() {
    const std::string dir = "..\\gfx\\TreasureHunter\\";
    logoPictures.loadNumbered("..\\gfx\\TreasureHunter\\LogoPulse8frames\\Frame%d.psd", 1, kLogoFrames);
    std::vector<std::string> dials;
    for (const char* name : kDialNames) dials.push_back(dir + "ReelSymbolsAndBlurs\\" + name + ".psd");
    dialPictures.load(dials);
    blurPictures.loadNumbered("..\\gfx\\TreasureHunter\\ReelSymbolsAndBlurs\\Blur%d.psd", 1,
                              three_reel_bonus::WindowSpinner::kBlurFrames);
    // Numbered pictures start at 1 while the lists are indexed from 0, which is why drawBonus
    // subtracts 1 from the spins left and from the multiplier.
    spinsLeftPictures.loadNumbered("..\\gfx\\TreasureHunter\\%dspins.psd", 1, kBonusSpins);
    relicPictures.loadNumbered("..\\gfx\\TreasureHunter\\Relic%d.psd", 1, kMaxRelics);
    multiplierPictures.loadNumbered("..\\gfx\\TreasureHunter\\AwardScreen\\%dX.psd", 1, 5);
    loadPictureInto(dialPanelPicture, dir + "TreasureHunterBack.psd");
    loadPictureInto(multiplierOnPicture, dir + "MultiplierOn.psd");
    loadPictureInto(awardBackPicture, dir + "AwardScreen\\AwardBack.psd");
    loadPictureInto(awardOverlayPicture, dir + "AwardScreen\\AwardAlphaOverlay.psd", true);
    awardFont = std::make_unique<BingoCardFont>(&display);
    awardFont->setColor(255, 216, 138);
}

int TreasureHunterScreen::releaseImages() {
    ThreeReelBonusMachine::releaseImages();
    for (PictureList* list : {&logoPictures, &dialPictures, &blurPictures, &spinsLeftPictures, &relicPictures,
                              &multiplierPictures})
        list->release();
    for (auto* picture : {&dialPanelPicture, &multiplierOnPicture, &awardBackPicture, &awardOverlayPicture})
        picture->reset();
    return 0;
}

// ---- base game ----

void TreasureHunterScreen::updateIdleAnimation() {
    logoAnimation.advance(timeGetTime());
}

void TreasureHunterScreen::onReelStop(int reel) {
    if (reel == three_reel::kReelCount - 1 && three_reel::countOf(paylineSymbols(), kBonusSymbol) == 3)
        playTrack(track(kTriggerTrack));
}

void TreasureHunterScreen::drawPageWindow() {
    drawWhole(logoPictures[logoAnimation.frame()], kPageWindow.x, kPageWindow.y);
}

uint32_t TreasureHunterScreen::msUntilPageWindowStep(uint32_t now) const {
    return logoAnimation.msUntilStep(now);
}

// ---- relic-dial bonus ----

void TreasureHunterScreen::startBonus(uint32_t now) {
    bonusSpinsLeft = kBonusSpins;
    relicsFound = 0;
    multiplierLit = 0;
    bonusStartTime = now;
    loopTrack(track(kBonusTrack));
}

void TreasureHunterScreen::updateBonus() {
    const uint32_t now = timeGetTime();
    switch (spinState) {
        case kBonusSpinStart:
            // Only the first spin waits: the start time lies far back for the later ones.
            if (now - bonusStartTime <= kFirstSpinWaitMs) break;
            spinner.start(now);
            setState(kBonusSpinning);
            // The results are fixed as the spin starts; drawWindows shows each one only when its
            // dial has stopped.
            for (int& symbol : dialSymbol) symbol = rand15() % kDialSymbols;
            break;
        case kBonusSpinning: {
            // A negative value means no dial stopped on this call. Otherwise it is the index of
            // the dial that has just stopped, which is scored at once, so a relic lights up as its
            // dial lands.
            const int stopped = spinner.update(now);
            if (stopped < 0) break;
            const int symbol = dialSymbol[static_cast<size_t>(stopped)];
            if (isRelic(symbol)) {
                playMachineEffect();
                ++relicsFound;
            } else if (symbol == kMultiplierDial) {
                multiplierLit = 1;
            }
            if (spinner.allStopped()) {
                setState(kBonusSpinEnd);
                spinEndTime = now;
            }
            break;
        }
        case kBonusSpinEnd:
            if (now - spinEndTime <= kSpinEndMs) break;
            // Counted down after the spin, so 5 to 1 show during the spins and 0 opens the award.
            if (--bonusSpinsLeft > 0) {
                setState(kBonusSpinStart);
                break;
            }
            // Cleared here because values left from an earlier bonus would make updateAward skip
            // its steps.
            shownAward = 0;
            relicsShown = 0;
            awardBaseShown = 0;
            awardMultiplied = 0;
            lastStepTime = now;
            setState(kBonusAward);
            break;
        case kBonusAward:
            updateAward(now);
            break;
        default:
            break;
    }
}

// Takes at most one step a call and restarts the step clock after it; while no step is due, the
// early return leaves the clock running. With 3 relics, 2 coins and a multiplier of 3, the relics
// appear one by one, the award shows 6, then climbs by 1 to 18 and is paid after a last pause.
// With no relics it goes through the later steps and pays 0.
void TreasureHunterScreen::updateAward(uint32_t now) {
    const uint32_t t = now - lastStepTime;
    const bool allShown = relicsShown >= relicsFound;
    if (t > kRelicStepMs && !allShown) {
        ++relicsShown;
        playMachineEffect();
    } else if (t > kAwardPauseMs && allShown && !awardBaseShown) {
        awardBaseShown = 1;
        shownAward = static_cast<int64_t>(coins) * relicsFound;
    } else if (t > kAwardPauseMs && allShown && awardBaseShown && !awardMultiplied) {
        // The remainder plus 2 gives 2 to 5. Unlit, the factor is 1, so the award equals the base
        // already shown and there is nothing to count up.
        bonusMultiplier = multiplierLit ? rand15() % 4 + 2 : 1;
        awardMultiplied = 1;
        bonusAward = static_cast<int64_t>(coins) * relicsFound * bonusMultiplier;
        playMachineEffect();
    } else if (t > kAwardStepMs && awardBaseShown && awardMultiplied && shownAward < bonusAward) {
        ++shownAward;
    } else if (t > kAwardPaidMs && awardBaseShown && awardMultiplied && shownAward == bonusAward) {
        stopTrack(track(kBonusTrack));
        payBonusAtOnce(bonusAward);
    } else {
        return;
    }
    lastStepTime = now;
}

void TreasureHunterScreen::drawDial(int dial) {
    const Point place = kDialPlaces[static_cast<size_t>(dial)];
    drawWhole(dialPictures[dialSymbol[static_cast<size_t>(dial)]], place.x, place.y);
}

void TreasureHunterScreen::drawBonus() {
    drawWhole(paytablePagePicture.get(), 0, 0);
    drawWhole(dialPanelPicture.get(), kPageWindow.x, kPageWindow.y);
    // Five spins of three dials can find at most 15 relics, one for each place in kRelicPoints.
    for (int k = 0; k < relicsFound && k < kMaxRelics; ++k) {
        const Point place = kRelicPoints[static_cast<size_t>(k)];
        drawWhole(relicPictures[k], place.x, place.y);
    }
    if (multiplierLit) drawWhole(multiplierOnPicture.get(), kMultiplierOnPlace.x, kMultiplierOnPlace.y);
    if (bonusSpinsLeft > 0)
        drawWhole(spinsLeftPictures[bonusSpinsLeft - 1], kSpinsLeftPlace.x, kSpinsLeftPlace.y);
    switch (spinState) {
        case kBonusSpinning:
            drawWindows(
                spinner, kDialPlaces,
                [this](int i) { return dialPictures[dialSymbol[static_cast<size_t>(i)]]; }, blurPictures);
            break;
        case kBonusAward:
            drawWhole(awardBackPicture.get(), kPageWindow.x, kPageWindow.y);
            drawCentred(awardFont.get(), std::to_string(relicsShown), kRelicsBox);
            if (awardBaseShown) {
                drawCentred(awardFont.get(), std::to_string(coins), kCoinsBox);
                drawCentred(awardFont.get(), std::to_string(shownAward), kAwardBox);
                drawCentred(awardFont.get(), std::to_string(coins * relicsFound), kBaseBox);
            }
            if (awardMultiplied)
                drawWhole(multiplierPictures[bonusMultiplier - 1], kAwardMultiplierPlace.x,
                          kAwardMultiplierPlace.y);
            // Drawn last so that it lies over the figures and the multiplier.
            drawWhole(awardOverlayPicture.get(), kPageWindow.x, kPageWindow.y);
            break;
        default:
            for (int i = 0; i < 3; ++i) drawDial(i);
            break;
    }
}
