/*
 * Pays a three-reel line or, when the right reel rests on its bonus stop, runs a prize wheel
 * instead. stateAfterSpinning picks between the two; from then on clicks and the frame update move
 * spinState through ready, spin start, spinning and choice, back to spin start for each gamble,
 * and out by a collect or a loss. firstPrize tells the prize spin from the red-or-black spins
 * after it, and wheelAmount holds the stake between them. WheelSpin does the turning and holds
 * only times and a segment.
 */
#include "machines/special_event/duvizu_radod.h"

#include <algorithm>

#include "casino/bitmap_font.h"
#include "casino/player_record.h"
#include "casino/shell_pictures.h"
#include "engine/clock.h"

namespace {

constexpr three_reel::Track kTracks[] = {
    {"..\\sounds\\DuvizuRadod\\czwh-intro.wav", three_reel::kIntroRole},
    {"..\\sounds\\DuvizuRadod\\czwh-jackpot.wav", three_reel::kJackpotRole},
    {"..\\sounds\\DuvizuRadod\\czwh-bigpay1.wav", three_reel::kBigPay1Role},
    {"..\\sounds\\DuvizuRadod\\czwh-bigpay2.wav", three_reel::kBigPay2Role},
};

constexpr const char* kBonusDir = "..\\gfx\\DuvizuRadod\\DuvizuRadodBonus\\Bonus\\";

}  // namespace

// Moves at most one segment a call, however late the frame: stepTime becomes now, not stepTime +
// 50, so slow frames give fewer steps and another resting segment. On 16 ms frames a step comes
// every 64 ms, the first multiple above 50. The differences are unsigned, so they stay right when
// the millisecond clock wraps.
WheelSpin::Step WheelSpin::advance(uint32_t now) {
    if (now - stepTime <= kStepMs) return Step::None;
    stepTime = now;
    // The length is checked only when a step is due, so the wheel can stop a little after it has
    // run out. The stopping step makes no ordinary move; only restingSegment may shift it, from 38
    // to 39 for example.
    if (now - startTime < length) {
        segment = (segment + 1) % kSegments;
        return Step::Moved;
    }
    segment = DuvizuRadodScreen::restingSegment(segment);
    return Step::Stopped;
}

std::string DuvizuRadodScreen::cellLabel(int reel, int stop) {
    // Tested first because the strip holds a 5 at stop 17, which would otherwise be labelled
    // CHERRY.
    if (reel == kBonusReel && stop == kBonusStop) return "BONUS";
    return kSymbolNames[static_cast<size_t>(kReelStrip[static_cast<size_t>(stop)])];
}

// Takes the first row that fits, so the order is part of the paytable: three 2s must be met before
// the any-bars row, or they would pay 5 instead of 10. Symbols 2, 2, 3 at three coins give 5 × 2 =
// 10, and so do 5, 5, 1.
int DuvizuRadodScreen::evaluateLine(const three_reel::Symbols& symbols, int coins) {
    if (coins <= 0) return 0;
    // Each row pays M per coin at one or two coins; three coins pay as two.
    const int multiple = std::min(coins, 2);
    const int fives = three_reel::countOf(symbols, 5);
    const auto three = [&](int symbol) { return three_reel::countOf(symbols, symbol) == 3; };
    int perCoin = 0;
    if (three(7)) {
        perCoin = 500;
    } else if (three(6)) {
        perCoin = 200;
    } else if (three(4)) {
        perCoin = 100;
    } else if (three(3)) {
        perCoin = 25;
    } else if (three(2) || fives == 3) {
        perCoin = 10;
    } else if (three_reel::allIn(symbols, &three_reel::isAnyOf234)) {
        perCoin = 5;
    } else if (fives == 2) {
        perCoin = 5;
    } else if (fives == 1) {
        perCoin = 2;
    }
    return perCoin * multiple;
}

bool DuvizuRadodScreen::isBetMultipliedSegment(int segment) {
    return kWheelColourTable[static_cast<size_t>(segment)] == kRed &&
           kWheelValueTable[static_cast<size_t>(segment)] != 0;
}

// Red multiplies and black pays flat: at three coins red segment 15 gives 250 × 3 = 750, while
// black segment 35 gives 100 at any bet.
int64_t DuvizuRadodScreen::segmentPrize(int segment, int coins) {
    const int64_t value = kWheelValueTable[static_cast<size_t>(segment)];
    return isBetMultipliedSegment(segment) ? value * coins : value;
}

// Built once on the first call and shared by reference after that. It is static because the
// constructor hands it to the base class before this class's own members exist.
const three_reel::MachineRules& DuvizuRadodScreen::rules() {
    static const three_reel::MachineRules machine = [] {
        three_reel::MachineRules s;
        s.screenId = kScreenId;
        s.reelStrip = kReelStrip;
        s.stopWeights = {kStopWeights, kStopWeights, kStopWeights};
        s.maxCoins = 3;
        s.jingles = {500, 200, 25};
        s.vipPointsPerSpin = 8;
        s.states = {.evaluate = kEvaluate,
                    .countUp = kCountUp,
                    .roundOver = kRoundOver,
                    .bonusIntro = kBonusIntro,
                    .firstBonus = kWheelReady,
                    .lastBonus = kWheelLost};
        s.evaluate = &DuvizuRadodScreen::evaluateLine;
        s.files.reelPlate = "..\\gfx\\DuvizuRadod\\DuvizuRadodReelPlate.psd";
        s.files.reelStrip = "..\\gfx\\DuvizuRadod\\DuvizuRadodReel1.psd";
        s.files.reelStrip3 = "..\\gfx\\DuvizuRadod\\DuvizuRadodReel2.psd";  // the bonus stop drawn
        s.files.reelBlur = "..\\gfx\\DuvizuRadod\\DuvizuRadodReelBlur.psd";
        s.files.paytablePage = "..\\gfx\\DuvizuRadod\\DuvizuRadodPayglass.psd";
        s.tracks = kTracks;
        s.spinBuzzVoices = 2;
        return s;
    }();
    return machine;
}

const three_reel_bonus::BonusRules& DuvizuRadodScreen::bonus() {
    static const three_reel_bonus::BonusRules rules = [] {
        three_reel_bonus::BonusRules b;
        b.introMs = 2000;
        return b;
    }();
    return rules;
}

DuvizuRadodScreen::DuvizuRadodScreen() : ThreeReelBonusMachine(rules(), bonus()) {
    const uint32_t now = timeGetTime();
    // WheelSpin::start leaves stepTime alone, so it gets a current time here; otherwise the first
    // spin would measure its first step from 0.
    wheel.stepTime = now;
    wheelBlinkTime = now;
    lossTime = now;
    setupBonus();
    // The exit popup takes every click while it is up: the menu's other items wait beneath it.
    exitPopupTakesEveryClick = true;
    wheelSound.load(&soundSystem, "..\\sounds\\DuvizuRadod\\wheelseq.wav", 1);
    tadaSound.load(&soundSystem, "..\\sounds\\DuvizuRadod\\czwh-tada.wav", 3);
}

DuvizuRadodScreen::~DuvizuRadodScreen() = default;

void DuvizuRadodScreen::setupBonus() {
    wheelValues = kWheelValueTable;
    wheelColours = kWheelColourTable;
}

void DuvizuRadodScreen::loadMachineImages() {
    const std::string dir = kBonusDir;
    loadPictureInto(bonusBackPicture, dir + "BonusBack.psd");
    // One picture per segment, numbered 000 to 039, so that drawBonus can index the list with
    // wheel.segment directly.
    wheelPictures.loadNumbered("..\\gfx\\DuvizuRadod\\DuvizuRadodBonus\\Bonus\\Wheel\\psd\\wheel%.3d.psd", 0,
                               kSegments - 1, true);
    loadPictureInto(redPicture, dir + "Buttons\\red.psd");
    loadPictureInto(blackPicture, dir + "Buttons\\black.psd");
    loadPictureInto(collectPicture, dir + "Buttons\\collect.psd");
    loadPictureInto(spinPicture, dir + "Buttons\\spin.psd");
}

int DuvizuRadodScreen::releaseImages() {
    ThreeReelBonusMachine::releaseImages();
    bonusBackPicture.reset();
    wheelPictures.release();
    redPicture.reset();
    blackPicture.reset();
    collectPicture.reset();
    spinPicture.reset();
    return 0;
}

// ---- base game ----

void DuvizuRadodScreen::onReelStop(int reel) {
    // Judges the right reel alone, by the same test as stateAfterSpinning, so the sound and the
    // wheel come together whatever the other two reels show.
    if (reel == kBonusReel && startsWheel(reelPosition[reel])) playEffect(tadaSound);
}

int DuvizuRadodScreen::stateAfterSpinning() {
    if (!startsWheel(reelPosition[kBonusReel])) return kEvaluate;
    // The line is not evaluated: no pay, no jingle, no VIP points; the bet is booked as a lost spin.
    firstPrize = 0;
    // With firstPrize back at 0 the coming wheel stop counts as the prize spin; a value from an
    // earlier round would turn it into a colour gamble.
    recordTriggerSpinStats();
    enterBonusIntro();
    return kBonusIntro;
}

// ---- the wheel ----

void DuvizuRadodScreen::updateBonus() {
    const uint32_t now = timeGetTime();
    if (now - wheelBlinkTime > kBlinkMs) {
        spinBlinkOn = !spinBlinkOn;
        colourBlinkOn = !colourBlinkOn;
        wheelBlinkTime = now;
    }
    switch (spinState) {
        case kWheelSpinStart:
            // Every spin starts from segment 0.
            wheel.start(now, spinLength(rand15()));
            playEffect(wheelSound);
            setState(kWheelSpinning);
            break;
        case kWheelSpinning:
            switch (wheel.advance(now)) {
                case WheelSpin::Step::Moved:
                    // Starts the sound again only once its one voice has finished.
                    playSoundLooping(&wheelSound, currentPlayer.soundVolume);
                    break;
                case WheelSpin::Step::Stopped:
                    wheelStopped(now);
                    break;
                case WheelSpin::Step::None:
                    break;
            }
            break;
        case kWheelLost:
            if (now - lossTime > kLossShownMs) {
                disarmBonus();
                setState(kCountUp);
                lastStepTime = now;
            }
            break;
        default:  // WheelReady and WheelChoice wait for a button
            break;
    }
}

// Settles a stopped spin. The resting segment never has a zero value, so with a coin bet the first
// prize is above 0 and later stops in the round go to the colour test. A stake of 30 won twice
// becomes 60, then 120; one miss loses all of it.
void DuvizuRadodScreen::wheelStopped(uint32_t now) {
    wheelSound.stopAll();
    const int wheelSegment = wheel.segment;
    if (firstPrize == 0) {
        firstPrize = segmentPrize(wheelSegment, coins);
        wheelAmount = firstPrize;
        setState(kWheelChoice);
    } else if (wheelColours[static_cast<size_t>(wheelSegment)] == chosenColour) {
        wheelAmount = doubled(wheelAmount);
        setState(kWheelChoice);
    } else {
        setWin(0);
        wheelAmount = 0;
        setState(kWheelLost);
        lossTime = now;
    }
}

// Acts only in the two states that wait for the player, so clicks during a spin or the loss
// display change nothing. A colour click leaves wheelAmount at stake and goes back to
// kWheelSpinStart; collecting clears it, so that the next round's prize spin starts from 0.
int DuvizuRadodScreen::handleBonusClick(int x, int y) {
    if (spinState == kWheelReady) {
        if (pointInBox(x, y, kWheelSpinBox)) setState(kWheelSpinStart);
    } else if (spinState == kWheelChoice) {
        if (pointInBox(x, y, kRedBox)) {
            chosenColour = kRed;
            setState(kWheelSpinStart);
        } else if (pointInBox(x, y, kBlackBox)) {
            chosenColour = kBlack;
            setState(kWheelSpinStart);
        } else if (pointInBox(x, y, kWheelCollectBox)) {
            const int64_t award = wheelAmount;
            wheelAmount = 0;
            // The coins of the triggering spin stay as they were; the count-up pays the award.
            handOverBonus(award, true);
            lastStepTime = timeGetTime();
        }
    }
    return 0;
}

void DuvizuRadodScreen::drawBonus() {
    drawPicture(bonusBackPicture.get(), 0, 0);
    // The meter font has no "$": only the digits and commas show.
    drawCentred(meterFont.get(), BitmapFont::formatDollars(wheelAmount), kWheelAmountBox);
    drawPictureAlpha(wheelPictures[wheel.segment], kWheelPlace.x, kWheelPlace.y);
    if (spinState == kWheelReady && spinBlinkOn)
        drawPicture(spinPicture.get(), kWheelSpinBox.x, kWheelSpinBox.y);
    if (spinState == kWheelChoice) {
        drawPicture(collectPicture.get(), kWheelCollectBox.x, kWheelCollectBox.y);
        if (colourBlinkOn) {
            drawPicture(redPicture.get(), kRedBox.x, kRedBox.y);
        } else {
            drawPicture(blackPicture.get(), kBlackBox.x, kBlackBox.y);
        }
    }
    // A positive wheelAmount means a gamble spin. On the prize spin it is still 0, which keeps a
    // colour chosen in an earlier round from being shown.
    if (spinState == kWheelSpinning && wheelAmount > 0) {
        if (chosenColour == kRed) drawPicture(redPicture.get(), kRedBox.x, kRedBox.y);
        if (chosenColour == kBlack) drawPicture(blackPicture.get(), kBlackBox.x, kBlackBox.y);
    }
    drawCursor();
}
