/*
 * Plays a one-line reel game in which three geese pay nothing themselves but open a timed egg
 * bonus. The rule tables built here are handed to the shared base machine, and the overrides add
 * the pictures, the page window's animation and the bonus. updateBonus moves the bonus along by
 * the clock, handleBonusClick starts it or cuts the award short, and drawBonus picks its pictures
 * from the same spinState. The prize is drawn before the egg spins, so the animation only delays
 * showing it.
 */
#include "machines/special_event/dedero_rurev.h"

#include <algorithm>

#include "casino/bitmap_font.h"
#include "casino/shell_pictures.h"
#include "engine/clock.h"
#include "engine/display.h"

namespace {

// The order is fixed: TrackIndex in the header names places 3 and 4 of this list, so even the
// unplayed entry has to stay to keep the later ones in place.
constexpr three_reel::Track kTracks[] = {
    // The intro doubles as the jackpot jingle.
    {"..\\sounds\\DederoRurev\\gdgs-intro.wav", three_reel::kIntroRole | three_reel::kJackpotRole},
    {"..\\sounds\\DederoRurev\\gdgs-geese.wav", three_reel::kNoRole},  // loaded, played nowhere
    {"..\\sounds\\DederoRurev\\gdgs-highpay.wav", three_reel::kBigPay1Role},
    {"..\\sounds\\DederoRurev\\gdgs-mystical.wav", three_reel::kNoRole},
    {"..\\sounds\\DederoRurev\\gdgs-bonusend.wav", three_reel::kNoRole},
};

constexpr const char* kLogoDir = "..\\gfx\\DederoRurev\\BonusGame\\AnimatedLogo\\";
// windowPicture returns indexes into this order; the unlit picture must stay first and the full
// name last, because the blinking frames alternate between those two.
constexpr const char* kLogoNames[] = {"Unlit",    "G",         "GO",         "GOL",
                                      "GOLD",     "GOLDE",     "GOLDEN",     "GOLDENG",
                                      "GOLDENGO", "GOLDENGOO", "GOLDENGOOS", "DEDERORUREV"};

}  // namespace

// The first matching row wins, so the order of the tests is part of the paytable. No coins means
// no pay.
int DederoRurevScreen::evaluateLine(const three_reel::Symbols& symbols, int coins) {
    if (coins <= 0) return 0;
    const auto count = [&](int symbol) { return countOf(symbols, symbol); };
    const int bars = isAnyOf234(symbols[0]) + isAnyOf234(symbols[1]) + isAnyOf234(symbols[2]);
    if (count(kGoose) == 3) return 0;
    // The third coin earns a premium: 5000 instead of the 3000 that 1000 a coin would give.
    if (count(8) == 3) return coins == 3 ? 5000 : 1000 * coins;
    if (count(7) == 3) return 150 * coins;
    if (count(4) == 3) return 30 * coins;
    if (count(3) == 3) return 20 * coins;
    if (count(2) == 3) return 10 * coins;
    if (count(6) == 3) return 10 * coins;
    // Equal bars have already returned above, so bars == 3 means a mix here: 2, 2, 3 at 3 coins
    // pays 15.
    if (count(6) == 2 || bars == 3) return 5 * coins;
    if (count(6) == 1) return 2 * coins;
    return 0;
}

bool DederoRurevScreen::triggersBonus(const three_reel::Symbols& symbols, int coins) {
    return coins > 0 && countOf(symbols, kGoose) == 3;
}

const three_reel::MachineRules& DederoRurevScreen::rules() {
    static const three_reel::MachineRules machine = [] {
        three_reel::MachineRules s = layerRules();
        s.screenId = kScreenId;
        s.reelStrip = kReelStrip;
        s.stopWeights = {kStopWeights, kStopWeights, kStopWeights};
        s.jingles = {500, 100, 0};
        // The bonus range runs from 7 to 12 and so takes in each egg state; the numbers don't give
        // the playing order, as kEggPause (11) comes before kEggExplode (10).
        s.states = {.evaluate = 5,
                    .countUp = kCountUp,
                    .roundOver = kRoundOver,
                    .bonusIntro = 6,
                    .firstBonus = kEggReady,
                    .lastBonus = kEggAward};
        s.evaluate = &DederoRurevScreen::evaluateLine;
        s.files.reelPlate = "..\\gfx\\DederoRurev\\DederoRurevReelPlate.psd";
        s.files.reelStrip = "..\\gfx\\DederoRurev\\DederoRurevReels.psd";
        s.files.reelBlur = "..\\gfx\\DederoRurev\\DederoRurevReelBlurs.psd";
        s.files.paytablePage = "..\\gfx\\DederoRurev\\DederoRurevPayglass.psd";
        s.tracks = kTracks;
        return s;
    }();
    return machine;
}

const three_reel_bonus::BonusRules& DederoRurevScreen::bonus() {
    static const three_reel_bonus::BonusRules rules = [] {
        three_reel_bonus::BonusRules b;
        b.triggers = &DederoRurevScreen::triggersBonus;
        b.effectSound = "..\\sounds\\DederoRurev\\gdgs-goose.wav";
        b.effectVoices = 1;
        b.pageWindowUnderClose = true;
        return b;
    }();
    return rules;
}

DederoRurevScreen::DederoRurevScreen() : ThreeReelBonusMachine(rules(), bonus()) {
    windowAnimation.start(timeGetTime());
}

// Defined here because the header only forward-declares BingoCardFont, and its unique_ptr needs
// the complete type to destroy it.
DederoRurevScreen::~DederoRurevScreen() = default;

// Frames 0-11 spell the name out one picture at a time; after that even frames show picture 0 and
// odd ones picture 11, so 12 is unlit and 13 fully lit.
int DederoRurevScreen::windowPicture(int frame) {
    constexpr int kSpelled = 12;  // Unlit, G, ..., DEDERORUREV
    if (frame < kSpelled) return frame;
    return frame % 2 == 0 ? 0 : kSpelled - 1;
}

void DederoRurevScreen::loadMachineImages() {
    std::vector<std::string> logo;
    for (const char* name : kLogoNames) logo.push_back(std::string(kLogoDir) + name + ".psd");
    windowPictures.load(logo);
    loadPictureInto(startPicture, "..\\gfx\\DederoRurev\\BonusGame\\Scramble.psd");
    loadPictureInto(awardBackPicture, "..\\gfx\\DederoRurev\\BonusGame\\AwardScreen\\AwardBack.psd");
    // The overlay is the one VERAVORA ZEVARU's award screen uses.
    loadPictureInto(awardOverlayPicture, "..\\gfx\\TreasureHunter\\AwardScreen\\AwardAlphaOverlay.psd", true);
    // File numbers start at 1 and frames at 0. The frame counts here are also those of the
    // cyclers, whose frame() indexes these lists directly.
    explosionPictures.loadNumbered("..\\gfx\\DederoRurev\\BonusGame\\ExplodeAnims\\Explode%02d.psd", 1,
                                   kExplodeFrames);
    eggPictures.loadNumbered("..\\gfx\\DederoRurev\\BonusGame\\EggSpinAnims\\Spin%d.PSD", 1, kEggFrames);
    awardFont = std::make_unique<BingoCardFont>(&display);
    awardFont->setColor(255, 216, 138);
}

int DederoRurevScreen::releaseImages() {
    ThreeReelBonusMachine::releaseImages();
    windowPictures.release();
    eggPictures.release();
    explosionPictures.release();
    startPicture.reset();
    awardBackPicture.reset();
    awardOverlayPicture.reset();
    return 0;
}

// ---- base game ----

void DederoRurevScreen::updateIdleAnimation() {
    windowAnimation.advance(timeGetTime());
}

void DederoRurevScreen::onReelStop(int reel) {
    if (kReelStrip[static_cast<size_t>(reelPosition[reel])] == kGoose) playMachineEffect();
}

void DederoRurevScreen::drawPageWindow() {
    drawWhole(windowPictures[windowPicture(windowAnimation.frame())], kPageWindow.x, kPageWindow.y);
}

uint32_t DederoRurevScreen::msUntilPageWindowStep(uint32_t now) const {
    return windowAnimation.msUntilStep(now);
}

// ---- egg bonus ----

void DederoRurevScreen::startBonus(uint32_t /*now*/) {
    // Loops until updateBonus stops it at the end of the explosion.
    loopTrack(track(kBonusMusicTrack));
}

void DederoRurevScreen::updateBonus() {
    using Step = FrameCycler::Step;
    const uint32_t now = timeGetTime();
    switch (spinState) {
        case kEggDraw:
            // Gives a spin of 1000 to 2999 ms.
            eggSpinLength = static_cast<uint32_t>(rand15() % 2000 + 1000);
            eggSpinStart = now;
            egg.start(now);
            explosion.start(now);
            // The remainder is 0 to 48. With 3 coins and a remainder of 48 the prize is 3 * 250 =
            // 750, and the total below is 750 * 3 = 2250.
            prize = eggPrize(coins, rand15() % 49);
            bonusTotal = prize * coins;
            setState(kEggSpin);
            break;
        case kEggSpin:
            // advance stands first so that it runs on each update; the spin then ends on a frame
            // step, at the first one after its time is up.
            if (egg.advance(now) != Step::None && now - eggSpinStart >= eggSpinLength) {
                // The pause already draws the explosion's current frame, so it is rewound here,
                // and started again after the pause to time its steps from then.
                explosion.start(now);
                pauseStart = now;
                setState(kEggPause);
            }
            break;
        case kEggPause:
            if (now - pauseStart > kEggPauseMs) {
                explosion.start(now);
                setState(kEggExplode);
            }
            break;
        case kEggExplode:
            if (explosion.advance(now) == Step::AtEnd) {
                stopTrack(track(kBonusMusicTrack));
                playTrack(track(kBonusEndTrack));
                setState(kEggAward);
            }
            break;
        case kEggAward:
            // The award has no start time of its own; it is timed from the explosion's last step.
            if (now - explosion.lastStep() > kAwardShownMs) {
                handOverBonus(bonusTotal);
                bonusTotal = 0;
            }
            break;
        default:  // EggReady waits for a click
            break;
    }
}

// Clicks count in two states only: the first draws the egg, a later one pays the award without
// waiting. Both ways of paying clear bonusTotal afterwards.
int DederoRurevScreen::handleBonusClick(int /*x*/, int /*y*/) {
    if (spinState == kEggReady) {
        setState(kEggDraw);
    } else if (spinState == kEggAward) {
        payBonusAtOnce(bonusTotal);
        bonusTotal = 0;
    }
    return 0;
}

// Paints back to front: page, start picture, then the state's own picture over it. While the egg
// waits for a click, the start picture stays visible.
void DederoRurevScreen::drawBonus() {
    drawWhole(paytablePagePicture.get(), 0, 0);
    drawWhole(startPicture.get(), kPageWindow.x, kPageWindow.y);
    if (spinState == kEggDraw || spinState == kEggSpin) {
        drawWhole(eggPictures[egg.frame()], kPageWindow.x, kPageWindow.y);
    } else if (spinState == kEggExplode || spinState == kEggPause) {
        drawWhole(explosionPictures[explosion.frame()], kPageWindow.x, kPageWindow.y);
    } else if (spinState == kEggAward) {
        drawWhole(awardBackPicture.get(), kPageWindow.x, kPageWindow.y);
        drawCentred(awardFont.get(), BitmapFont::formatThousands(prize), kPrizeBox);
        drawCentred(awardFont.get(), BitmapFont::formatThousands(coins), kCoinsBox);
        drawCentred(awardFont.get(), BitmapFont::formatThousands(bonusTotal), kTotalBox);
        drawWhole(awardOverlayPicture.get(), kPageWindow.x, kPageWindow.y);
    }
    drawCursor();
}
