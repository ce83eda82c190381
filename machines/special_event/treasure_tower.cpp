/*
 * Runs a three-reel machine whose spins also move a climber up a tower. A spin's scarabs are
 * counted when it is evaluated; after the count-up they start a climb, which raises climbLevel as
 * the marker passes the level points, then ends the round or, at the top, collects. The end of a
 * round takes one spin off the tower and starts a collect when none is left. A collect slides the
 * marker down, pays by climbLevel and restarts the tower. Climb and collect share the marker,
 * target and step timer, and spinState decides which of them is stepped.
 */
#include "machines/special_event/treasure_tower.h"

#include <algorithm>

#include "casino/shell_pictures.h"
#include "engine/clock.h"
#include "engine/display.h"
#include "engine/window.h"

namespace {

constexpr three_reel::Track kTracks[] = {
    {"..\\sounds\\TreasureTower\\trtw-intro.WAV", three_reel::kIntroRole},
    {"..\\sounds\\TreasureTower\\trtw-jackpot.WAV", three_reel::kJackpotRole},
    {"..\\sounds\\TreasureTower\\trtw-bigpay1.WAV", three_reel::kBigPay1Role},
};
constexpr const char* kClimbSoundFiles[2] = {"..\\sounds\\TreasureTower\\trtw-climb1.wav",
                                             "..\\sounds\\TreasureTower\\trtw-climb2.wav"};
constexpr int kClimbSoundVoices = 3;

}  // namespace

// The tests run from the best line down and the first match pays, so a wild counts towards the
// dearest line it can complete. For example 10, 10, 8 fails the nines test with 2 but passes the 9
// / 8 test with 3, and pays 75 a coin.
int TreasureTowerScreen::evaluateLine(const three_reel::Symbols& symbols, int coins) {
    using three_reel::countOf;
    if (coins <= 0) return 0;
    const int w = countOf(symbols, kWild);
    const int nines = countOf(symbols, 9);
    const int eights = countOf(symbols, 8);
    const int sevens = countOf(symbols, kSeven);
    const int group = three_reel::allIn(
        symbols, [](int s) { return isAnyOf4568(s) ? 1 : 0; }, kWild);
    // Three wilds pay 500 a coin, but at three coins 2500 instead of 1500.
    if (w == 3) return coins == 3 ? 2500 : 500 * coins;
    if (nines + w == 3) return 100 * coins;
    // Three eights also land here, since nothing asks for a nine.
    if (nines + eights + w == 3) return 75 * coins;
    if (countOf(symbols, 6) + w == 3) return 30 * coins;
    if (countOf(symbols, 5) + w == 3) return 20 * coins;
    if (countOf(symbols, 4) + w == 3) return 10 * coins;
    if (sevens + w == 3) return 10 * coins;
    if (group) return 5 * coins;
    // A wild counts as a seven here too: 10, 9, 7 makes two and pays 5 a coin.
    if (sevens + w == 2) return 5 * coins;
    if (sevens + w == 1) return 2 * coins;
    return 0;
}

// The count runs from 0 to 6, three double scarabs being the most; towerReturn sizes its tables by
// that range.
int TreasureTowerScreen::scarabCount(const three_reel::Symbols& symbols) {
    return three_reel::countOf(symbols, kScarab) + 2 * three_reel::countOf(symbols, kDoubleScarab);
}

// Scarabs beyond the top are dropped: level 5 with 4 scarabs ends on 8, not 9.
int TreasureTowerScreen::levelAfterClimb(int level, int scarabs) {
    return std::min(level + scarabs, kTopLevel);
}

// Levels 1 to 5 pay 0, which makes updateCollect go straight to RoundOver without a count-up.
int TreasureTowerScreen::towerPrize(int level) {
    switch (level) {
        case 6:
            return 20;
        case 7:
            return 50;
        case 8:
            return 100;
        default:
            return 0;
    }
}

// Built once on first use and shared from then on; the return report reads the same rules, so a
// change to strip, weights or paytable reaches both the game and its figures.
const three_reel::MachineRules& TreasureTowerScreen::rules() {
    static const three_reel::MachineRules machine = [] {
        three_reel::MachineRules s;
        s.screenId = kScreenId;
        s.reelStrip = kReelStrip;
        s.stopWeights = {kStopWeights, kStopWeights, kStopWeights};
        s.maxCoins = 3;
        s.jingles = {500, 75, 0};
        s.vipPointsPerSpin = 16;
        s.states = {.evaluate = kEvaluate, .countUp = kCountUp, .roundOver = kRoundOver};
        s.evaluate = &TreasureTowerScreen::evaluateLine;
        s.files.reelPlate = "..\\gfx\\TreasureTower\\TreasureTowerReelPlate.psd";
        s.files.reelStrip = "..\\gfx\\TreasureTower\\TreasureTowerReels.psd";
        s.files.reelBlur = "..\\gfx\\TreasureTower\\TreasureTowerReelBlurs.psd";
        s.files.paytablePage = "..\\gfx\\TreasureTower\\TreasureTowerPayglass.psd";
        s.tracks = kTracks;
        s.spinBuzzVoices = 1;
        s.pickStopsOnStart = true;
        return s;
    }();
    return machine;
}

const three_reel_bonus::BonusRules& TreasureTowerScreen::bonus() {
    static const three_reel_bonus::BonusRules rules;  // no trigger: the tower follows every count-up
    return rules;
}

TreasureTowerScreen::TreasureTowerScreen() : ThreeReelBonusMachine(rules(), bonus()) {
    for (int i = 0; i < 2; ++i) climbSounds[i].load(&soundSystem, kClimbSoundFiles[i], kClimbSoundVoices);
    nextSparkle = timeGetTime() + kFirstSparkleMs;
}

TreasureTowerScreen::~TreasureTowerScreen() = default;

void TreasureTowerScreen::loadMachineImages() {
    const char* dir = "..\\gfx\\TreasureTower\\TreasureTowerBonus\\";
    loadPictureInto(towerBackPicture, std::string(dir) + "Background.psd");
    // The number a list starts at sets its index offset: climber frames start at 1, while the
    // spins and scarabs pictures start at 2, so drawTower subtracts 2 from the spins left and from
    // the level.
    climberPictures.loadNumbered("..\\gfx\\TreasureTower\\TreasureTowerBonus\\Climb%.02d.psd", 1,
                                 kClimbFrames, true);
    spinsPictures.loadNumbered("..\\gfx\\TreasureTower\\TreasureTowerBonus\\Spins%d.psd", 2, kTowerSpins,
                               true);
    scarabsPictures.loadNumbered("..\\gfx\\TreasureTower\\TreasureTowerBonus\\%dScarabs.psd", 2, kTopLevel,
                                 true);
    sparklePictures.loadNumbered("..\\gfx\\TreasureTower\\TreasureTowerBonus\\Sparkle%d.psd", 1, kSparkles);
    loadPictureInto(resetClimbHoverPicture, "..\\gfx\\TreasureTower\\ResetClimbMO.psd");
    loadPictureInto(showClimbHoverPicture, "..\\gfx\\TreasureTower\\ShowClimbMO.psd");
}

int TreasureTowerScreen::releaseImages() {
    ThreeReelBonusMachine::releaseImages();
    for (PictureList* list : {&climberPictures, &spinsPictures, &scarabsPictures, &sparklePictures})
        list->release();
    for (auto* picture : {&towerBackPicture, &showClimbHoverPicture, &resetClimbHoverPicture})
        picture->reset();
    return 0;
}

// ---- the spin ----

void TreasureTowerScreen::evaluateSpin() {
    // Kept for stateAfterCountUp, which runs later. The count is taken whether or not the line
    // pays.
    if (coins > 0) scarabs = scarabCount(paylineSymbols());
    ThreeReelBonusMachine::evaluateSpin();
}

// This also runs after the count-up of a collected prize. By then restartTower has set scarabs to
// 0, so the round ends instead of a second climb starting.
int TreasureTowerScreen::stateAfterCountUp() {
    if (scarabs > 0) {
        startClimb();
        return kClimb;
    }
    return kRoundOver;
}

void TreasureTowerScreen::onRoundReset() {
    // The decrement stands first in the test so that it happens even when the level alone would
    // start the collect. From 20, the twentieth round brings the count to 0.
    if (--climbSpinsLeft <= 0 || climbLevel == kTopLevel) startCollect();
}

void TreasureTowerScreen::onDenominationChanged() {
    // The prize is paid in credits at the denomination of the collect: a tower climbed at one
    // denomination must not be collected at another.
    restartTower(kTowerSpins);
}

// Puts level, marker and scarab count back together: the marker must stand on the point of
// climbLevel, because the next climb moves on from wherever the marker is.
void TreasureTowerScreen::restartTower(int spinsLeft) {
    climbLevel = 1;
    climbSpinsLeft = spinsLeft;
    climbMarker = kLevelPoints[0];
    scarabs = 0;
}

void TreasureTowerScreen::finishOwnPartNow(FinishNow /*what*/) {
    // Leaving during a climb or a collect loses the tower; the spin was already booked and paid.
    if (spinState == kClimb || spinState == kCollect) setState(kRoundOver);
}

void TreasureTowerScreen::updateOtherState(uint32_t now) {
    if (spinState == kClimb)
        updateClimb(now);
    else if (spinState == kCollect)
        updateCollect(now);
}

// ---- the tower ----

void TreasureTowerScreen::startClimb() {
    bonusViewBegins();
    playEffect(climbSounds[rand15() % 2]);
    lastStepTime = timeGetTime();
    climbDirection = 1;
    climbFrame = 0;
    climbDone = 0;
    // Level n has its point at index n - 1: level 3 with 2 scarabs aims at level 5, index 4, y
    // 270. climbLevel itself stays as it is here and is raised by updateClimb on the way.
    climbTarget = kLevelPoints[static_cast<size_t>(levelAfterClimb(climbLevel, scarabs) - 1)];
}

void TreasureTowerScreen::updateClimb(uint32_t now) {
    // After arrival the climber stands for kClimbDoneMs before the state changes. The unsigned
    // difference stays right when the millisecond clock wraps.
    if (climbDone) {
        if (now - climbDoneTime <= kClimbDoneMs) return;
        if (climbLevel == kTopLevel)
            startCollect();
        else
            setState(kRoundOver);
        return;
    }
    if (now - lastStepTime <= kClimbStepMs) return;
    // The climber's frames run up to the last, turn back and run down (the turn skips a frame).
    if (climbDirection > 0 && ++climbFrame >= kClimbFrames) {
        climbFrame = kClimbFrames - 2;
        climbDirection = -1;
    }
    // This is a second test, not an else, so the turn at the top runs on into it: frame 10 becomes
    // 11, is set back to 9 and is shown as 8. At the bottom, 0 becomes -1 and is shown as 1.
    if (climbDirection < 0 && --climbFrame < 0) {
        climbFrame = 1;
        climbDirection = 1;
    }
    climbMarker.y -= kClimbPixels;
    // Screen y shrinks upwards. The test is strict, so a marker exactly on its target takes one
    // more step and is pulled back: from 517 to 455, 31 steps arrive and the 32nd ends the climb.
    if (climbMarker.y < climbTarget.y) {
        climbMarker.y = climbTarget.y;
        climbDone = 1;
        climbDoneTime = now;
    }
    // Searching from the top finds the highest level whose point the marker has reached. At y 400
    // that is level 2 (455), as level 3 lies at 393. The clamp above comes first, so the last step
    // ends exactly on the target's level.
    for (int level = kTopLevel; level >= 1; --level) {
        if (kLevelPoints[static_cast<size_t>(level - 1)].y >= climbMarker.y) {
            climbLevel = level;
            break;
        }
    }
    lastStepTime = now;
}

// Reached from a climb to the top, from the end of a round and from ResetClimb. climbLevel is left
// alone because the prize is worked out from it after the slide down.
void TreasureTowerScreen::startCollect() {
    bonusViewBegins();
    climbTarget = kLevelPoints[0];
    setState(kCollect);
}

void TreasureTowerScreen::updateCollect(uint32_t now) {
    if (now - lastStepTime <= kClimbStepMs) return;
    lastStepTime = now;
    // The slide may overshoot the ground: from level 8, 44 steps of 10 take y from 86 to 526, past
    // 517. No clamp is needed, since restartTower sets the marker again. At level 1 there is no
    // slide and the collect ends on its first step.
    if (climbMarker.y < climbTarget.y) {
        climbMarker.y += kCollectPixels;
        return;
    }
    // The prize has to be read before restartTower, which sets climbLevel back to 1.
    setWin(towerPrize(climbLevel));
    restartTower(kTowerSpins + 1);  // the RoundOver after the collect counts down to a whole tower
    if (win > 0) {
        recordBonusAward(win);
        setState(kCountUp);
    } else {
        setState(kRoundOver);
    }
}

void TreasureTowerScreen::updateIdleAnimation() {
    const uint32_t now = timeGetTime();
    // The signed difference keeps the comparison right across a wrap of the clock.
    if (!sparkleActive && static_cast<int32_t>(now - nextSparkle) > 0) {
        sparkleActive = 1;
        sparkleAlpha = 0;
        sparkleFadingIn = 1;
    }
    if (!sparkleActive || now - lastSparkleStep <= kSparkleStepMs) return;
    if (sparkleFadingIn) {
        // A fade takes 16 steps each way: 16 × 16 = 256 is cut to 255 going up, and the sixteenth
        // step down passes 0. After that the next picture waits kSparklePauseMs.
        sparkleAlpha += kSparkleAlphaStep;
        if (sparkleAlpha >= 255) {
            sparkleAlpha = 255;
            sparkleFadingIn = 0;
        }
    } else {
        sparkleAlpha -= kSparkleAlphaStep;
        if (sparkleAlpha <= 0) {
            sparkleAlpha = 0;
            sparkleActive = 0;
            nextSparkle = now + kSparklePauseMs;
            sparkleIndex = (sparkleIndex + 1) % kSparkles;
        }
    }
    lastSparkleStep = now;
}

uint32_t TreasureTowerScreen::msUntilIdleStep(uint32_t now) const {
    if (!towerShown()) return kNoStep;
    // The waits mirror the strict tests in updateIdleAnimation: a sparkle starts one millisecond
    // after nextSparkle, not on it, hence the + 1.
    return sparkleActive ? msUntilAfter(now, lastSparkleStep, kSparkleStepMs)
                         : msUntilReached(now, nextSparkle + 1);
}

// ---- clicks ----

bool TreasureTowerScreen::machineClick(int x, int y) {
    if (towerViewOpen) {
        if (!pointInBox(x, y, kTowerCloseBox)) return false;  // the game buttons still act underneath
        towerViewOpen = 0;
        return true;
    }
    if (pointInBox(x, y, kShowClimbBox)) {
        towerViewOpen = 1;
        return true;
    }
    // ResetClimb acts only while the machine is idle, so it cannot cut into a spin, count-up,
    // climb or collect; ShowClimb above has no such limit.
    if (spinState == kIdle && pointInBox(x, y, kResetClimbBox)) {
        // Coins bet but not spun go back first: the collect's RoundOver would clear them unplayed.
        if (coins > 0) returnBetToCredits();
        startCollect();
        return true;
    }
    return false;
}

// ---- drawing ----

int TreasureTowerScreen::draw() {
    if (!towerShown()) return ThreeReelBonusMachine::draw();
    drawTower();
    return 0;
}

// The highlights lie clear of the paytable button.
void TreasureTowerScreen::drawBeforePaytableButton() {
    const int x = mainWindow.input.mouseX;
    const int y = mainWindow.input.mouseY;
    if (pointInBox(x, y, kShowClimbBox))
        drawPicture(showClimbHoverPicture.get(), kShowClimbBox.x, kShowClimbBox.y);
    else if (pointInBox(x, y, kResetClimbBox))
        drawPicture(resetClimbHoverPicture.get(), kResetClimbBox.x, kResetClimbBox.y);
}

void TreasureTowerScreen::drawTower() {
    drawPicture(towerBackPicture.get(), 0, 0);
    drawWhole(closeButtonPicture.get(), kCloseButtonPlace.x, kCloseButtonPlace.y);
    Surface* sparkle = sparklePictures[sparkleIndex];
    if (sparkleActive && sparkle && sparkle->isCreated() && display.backSurface) {
        Rect whole{0, 0, sparkle->width, sparkle->height};
        sparkle->blitBlend(display.backSurface.get(), kSparklePlace.x, kSparklePlace.y, &whole,
                           std::clamp(sparkleAlpha, 0, 255));
    }
    // There are pictures for 2 to 20 spins left. The upper bound matters after a collect, when the
    // count stands at 21 until the round is reset and would index past the list.
    if (climbSpinsLeft >= 2 && climbSpinsLeft <= kTowerSpins)
        drawWhole(spinsPictures[climbSpinsLeft - 2], kSpinsPlace.x, kSpinsPlace.y);
    if (climbLevel > 1) drawWhole(scarabsPictures[climbLevel - 2], kScarabsPlace.x, kScarabsPlace.y);
    // On the move the climber is drawn at the marker in its current frame; at rest it is drawn in
    // the first frame on the point of its level.
    if (spinState == kClimb || spinState == kCollect) {
        drawWhole(climberPictures[climbFrame], climbMarker.x, climbMarker.y);
    } else {
        const Point at = kLevelPoints[static_cast<size_t>(climbLevel - 1)];
        drawWhole(climberPictures[0], at.x, at.y);
    }
    // What still takes clicks over the tower is drawn over it: the popup, should one be open (the climb
    // and the collect close it), and the common menu.
    if (insertMoneyOpen) drawInsertMoneyPopup();
    drawMenuOverView();
    drawCursor();
}
