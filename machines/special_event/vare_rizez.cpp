/*
 * Runs a three-reel machine whose bonus is a ring of squares with a jumping light. Three bonus
 * stops trigger it, and startBonus sets up a new ring. While the ring runs, a click starts the
 * buzzer; when its frames are through, land picks the square and holds it on show. A free spin or
 * a doubling then sets the light running again, and a game over pays the prize reached so far. The
 * ring, lightIndex and doublings carry the bonus between updates, and spinState says which step it
 * is in.
 */
#include "machines/special_event/vare_rizez.h"

#include <algorithm>
#include <string>

#include "casino/shell_pictures.h"
#include "engine/clock.h"

namespace {

constexpr three_reel::Track kTracks[] = {
    {"..\\sounds\\VareRizez\\fish-intro.wav", three_reel::kIntroRole},
    {"..\\sounds\\VareRizez\\fish-highpay1.wav", three_reel::kJackpotRole},
    {"..\\sounds\\VareRizez\\fish-highpay2.wav", three_reel::kBigPay1Role},
    {"..\\sounds\\VareRizez\\fish-wahwahwah.wav", three_reel::kNoRole},
    {"..\\sounds\\VareRizez\\fish-pop.wav", three_reel::kNoRole},
    {"..\\sounds\\VareRizez\\fish-bonus.wav", three_reel::kNoRole},
};

constexpr const char* kDir = "..\\gfx\\VareRizez\\";

std::string picture(const char* name) {
    return std::string(kDir) + name + ".psd";
}

}  // namespace

// A seven stands in for other symbols, so three sevens must be tested first or they would pay as a
// lower line. The first match pays, from the best line down.
int VareRizezScreen::evaluateLine(const three_reel::Symbols& symbols, int coins) {
    using three_reel::allOf;
    using three_reel::countOf;
    if (coins <= 0) return 0;
    const int sevens = countOf(symbols, kSeven);
    if (sevens == 3) return coins == 3 ? 5000 : 500 * coins;
    // The extra 50 is fixed, so this line pays 100, 150 and 200 for one, two and three coins.
    if (allOf(symbols, 6, kSeven)) return 50 * coins + 50;
    if (allOf(symbols, 4, kSeven)) return 50 * coins;
    if (allOf(symbols, 3, kSeven)) return 20 * coins;
    if (allOf(symbols, 5, kSeven)) return 10 * coins;
    if (allOf(symbols, 2, kSeven)) return 10 * coins;
    if (three_reel::allIn(symbols, &three_reel::isAnyOf234, kSeven)) return 5 * coins;
    // Fives and sevens count together: 5, 7 and a blank make two and pay 5 a coin. Three of them
    // have already been paid above.
    const int fives = countOf(symbols, 5) + sevens;
    if (fives == 2) return 5 * coins;
    if (fives == 1) return 2 * coins;
    return 0;
}

// The star follows the stop and not the symbol, so it shows just where triggersBonus looks.
std::string VareRizezScreen::cellLabel(int /*reel*/, int stop) {
    const std::string name = kSymbolNames[static_cast<size_t>(kReelStrip[static_cast<size_t>(stop)])];
    return kBonusStops[static_cast<size_t>(stop)] != 0 ? "\u2605 " + name + " \u2605" : name;
}

// The bonus goes by where the reels stop, whatever the line pays. The range test comes before the
// lookup, so a stop outside the table counts as no bonus stop.
bool VareRizezScreen::triggersBonus(const three_reel_bonus::Stops& stops, int coins) {
    return coins > 0 && std::all_of(stops.begin(), stops.end(), [](int stop) {
               return stop >= 0 && stop < static_cast<int>(kBonusStops.size()) &&
                      kBonusStops[static_cast<size_t>(stop)] != 0;
           });
}

// One doubling is one shift to the left, so two doublings give four times the base prize. The
// clamp keeps the shift within range, and the cap limits the result.
int64_t VareRizezScreen::ringPrize(int doublings) {
    return std::min(kBasePrize << std::clamp(doublings, 0, kMaxDoublings), kPrizeCap);
}

const three_reel::MachineRules& VareRizezScreen::rules() {
    static const three_reel::MachineRules machine = [] {
        three_reel::MachineRules s = layerRules();
        s.screenId = kScreenId;
        s.reelStrip = kReelStrip;
        s.stopWeights = {kStopWeights, kStopWeights, kStopWeights};
        s.jingles = {100, 20, 0};
        s.states = {.evaluate = 5,
                    .countUp = kCountUp,
                    .roundOver = kRoundOver,
                    .bonusIntro = kBonusIntro,
                    .firstBonus = kRingRunning,
                    .lastBonus = kRingLanded};
        s.evaluate = &VareRizezScreen::evaluateLine;
        s.files.reelPlate = "..\\gfx\\VareRizez\\VareRizezReelPlate.psd";
        s.files.reelStrip = "..\\gfx\\VareRizez\\VareRizezReels.psd";
        s.files.reelBlur = "..\\gfx\\VareRizez\\VareRizezReelsBlur.psd";
        s.files.paytablePage = "..\\gfx\\VareRizez\\VareRizezPayglass.psd";
        s.tracks = kTracks;
        return s;
    }();
    return machine;
}

const three_reel_bonus::BonusRules& VareRizezScreen::bonus() {
    static const three_reel_bonus::BonusRules rules = [] {
        three_reel_bonus::BonusRules b;
        b.entry = three_reel_bonus::BonusEntry::AfterCountUp;
        b.triggersAtStops = &VareRizezScreen::triggersBonus;
        b.effectSound = "..\\sounds\\VareRizez\\fish-bubble.wav";
        b.effectVoices = 1;
        return b;
    }();
    return rules;
}

VareRizezScreen::VareRizezScreen() : ThreeReelBonusMachine(rules(), bonus()) {
    // The window animation and the ring get their starting values here, so both are valid before
    // any bonus has begun.
    windowAnimation.start(timeGetTime(), kFirstWindowFrame);
    resetRing();
}

VareRizezScreen::~VareRizezScreen() = default;

void VareRizezScreen::loadMachineImages() {
    windowPictures.loadNumbered("..\\gfx\\VareRizez\\IntroAnim\\Frame%d.psd", 1, kWindowFramesLoaded);
    loadPictureInto(danceFloorPicture, picture("VareRizezBackground"));
    std::vector<std::string> prizes;
    // The file names are built from the prizes themselves, so a change to the base prize, the cap
    // or the number of doublings needs pictures with matching amounts in their names.
    for (int d = 0; d <= kMaxDoublings; ++d)
        prizes.push_back(picture(("Amount" + std::to_string(ringPrize(d))).c_str()));
    prizePictures.load(prizes, true);
    // drawBonus uses the RingSquare value as the index into both lists, so the two must keep the
    // same order as that enum.
    squarePictures.load({picture("FreeSpin"), picture("2X"), picture("GameOver")});
    litSquarePictures.load({picture("FreeSpinLit"), picture("2XLit"), picture("GameOverLit")});
    loadPictureInto(gameOverCentrePicture, picture("GameOverCenter"));
    buzzerPictures.loadNumbered("..\\gfx\\VareRizez\\Buzzer%d.psd", 1, kBuzzFrames);
}

int VareRizezScreen::releaseImages() {
    ThreeReelBonusMachine::releaseImages();
    for (PictureList* list :
         {&windowPictures, &prizePictures, &squarePictures, &litSquarePictures, &buzzerPictures})
        list->release();
    danceFloorPicture.reset();
    gameOverCentrePicture.reset();
    return 0;
}

// ---- base game ----

void VareRizezScreen::updateIdleAnimation() {
    windowAnimation.advance(timeGetTime());
}

// The sound goes with each reel that stops on a bonus stop, even if the other reels then miss and
// no bonus follows.
void VareRizezScreen::onReelStop(int reel) {
    if (kBonusStops[static_cast<size_t>(reelPosition[reel])] != 0) playMachineEffect();
}

void VareRizezScreen::drawPageWindow() {
    drawWhole(windowPictures[windowAnimation.frame()], kPageWindow.x, kPageWindow.y);
}

uint32_t VareRizezScreen::msUntilPageWindowStep(uint32_t now) const {
    return windowAnimation.msUntilStep(now);
}

// ---- ring bonus ----

void VareRizezScreen::resetRing() {
    const uint32_t now = timeGetTime();
    // Play turns 2X squares into GameOver, so a new bonus has to start from the full ring again.
    ring = kRingAtReset;
    lightIndex = 0;
    doublings = 0;
    gameOverShown = 0;
    lightTime = now;
    landedTime = now;
}

void VareRizezScreen::startBonus(uint32_t /*now*/) {
    resetRing();
    loopTrack(track(kBonusMusicTrack));
}

// The light jumps to a random square and draws again until it differs from the last one, so every
// move is visible. With a single square this loop would never end.
void VareRizezScreen::moveLight() {
    const int from = lightIndex;
    do {
        lightIndex = rand15() % kRingSquares;
    } while (lightIndex == from);
}

void VareRizezScreen::land(uint32_t now) {
    // The light moves once more here, so the result is this draw and not the square that was lit
    // when the player clicked.
    moveLight();
    switch (ring[static_cast<size_t>(lightIndex)]) {
        case RingSquare::TwoX:
            // Counted on landing, so the doubled prize already shows while the square is held.
            ++doublings;
            break;
        case RingSquare::GameOver:
            playTrack(track(kGameOverTrack));
            gameOverShown = 1;
            break;
        case RingSquare::FreeSpin:
            break;
    }
    setState(kRingLanded);
    landedTime = now;
}

// Landing on GameOver still pays: with no doubling it is ringPrize(0), the base prize.
void VareRizezScreen::award() {
    const int64_t prize = ringPrize(doublings);
    stopTrack(track(kBonusMusicTrack));
    // The ring's prize does not depend on the bet; the triggering spin's coins stay on the meter.
    handOverBonus(prize, true);
}

void VareRizezScreen::updateBonus() {
    const uint32_t now = timeGetTime();
    switch (spinState) {
        // The light keeps jumping while the buzzer plays; the two run on their own timers.
        case kRingRunning:
        case kRingBuzzing:
            if (now - lightTime > kLightMs) {
                moveLight();
                lightTime = now;
            }
            if (spinState == kRingBuzzing && now - buzzTime > kBuzzStepMs) {
                buzzTime = now;
                if (++buzzFrame >= kBuzzFrames) {
                    // drawBonus uses buzzFrame as a picture index, so it is put back on the last
                    // frame before the landing.
                    buzzFrame = kBuzzFrames - 1;
                    land(now);
                }
            }
            break;
        case kRingLanded: {
            if (now - landedTime <= kLandedMs) break;
            // A reference, because the doubling case below changes the square in the ring itself.
            RingSquare& square = ring[static_cast<size_t>(lightIndex)];
            switch (square) {
                case RingSquare::FreeSpin:
                    lightTime = now;
                    setState(kRingRunning);
                    break;
                case RingSquare::TwoX:
                    // A 2X square works once and ends the bonus the next time it is hit, so the
                    // odds worsen with each doubling. The change waits until the hold is over, so
                    // the landed square is still drawn as 2X until then.
                    square = RingSquare::GameOver;
                    setState(kRingRunning);
                    break;
                case RingSquare::GameOver:
                    award();
                    break;
            }
            break;
        }
        default:
            break;
    }
}

int VareRizezScreen::handleBonusClick(int /*x*/, int /*y*/) {
    // A click anywhere counts, but clicks during the buzzer or the hold are ignored, so a landing
    // cannot be restarted or drawn twice.
    if (spinState != kRingRunning) return 0;
    playTrack(track(kBuzzerTrack));
    buzzFrame = 0;
    buzzTime = timeGetTime();
    setState(kRingBuzzing);
    return 0;
}

void VareRizezScreen::drawBonus() {
    drawWhole(paytablePagePicture.get(), 0, 0);
    drawWhole(danceFloorPicture.get(), kPageWindow.x, kPageWindow.y);
    if (spinState == kRingBuzzing) drawWhole(buzzerPictures[buzzFrame], kPageWindow.x, kPageWindow.y);
    // The buzzer stays on its last frame while the landed square is held.
    if (spinState == kRingLanded) drawWhole(buzzerPictures[kBuzzFrames - 1], kPageWindow.x, kPageWindow.y);
    for (int i = 0; i < kRingSquares; ++i) {
        const Point corner = kRingPoints[static_cast<size_t>(i)];
        drawWhole(squarePictures[static_cast<int>(ring[static_cast<size_t>(i)])], corner.x, corner.y);
    }
    // The lit picture goes over the plain one drawn in the loop, so it has to come after it.
    const Point lit = kRingPoints[static_cast<size_t>(lightIndex)];
    drawWhole(litSquarePictures[static_cast<int>(ring[static_cast<size_t>(lightIndex)])], lit.x, lit.y);
    // The centre shows either the game over picture or the current prize, with doublings as the
    // index into the amounts loaded from 0 upwards.
    if (gameOverShown)
        drawWhole(gameOverCentrePicture.get(), kGameOverCentre.x, kGameOverCentre.y);
    else
        drawWhole(prizePictures[doublings], kPrizeCentre.x, kPrizeCentre.y);
    drawCursor();
}
