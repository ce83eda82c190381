/*
 * Runs a three-reel machine whose thermometer rises over the spins and multiplies a bonus. A
 * paying line of wilds and bars pays nothing at first: evaluateLine() returns 0 and the bonus
 * takes over. updateBonus() then replays the line in three windows, prices it, multiplies it by
 * the thermometer, cools the thermometer down and counts the award up before handing it over. The
 * thermometer is shared by the base game, the bonus and the drawing, and its resting value is 1.
 * rules() and bonus() pass the machine's tables and functions to the base class.
 */
#include "machines/special_event/dede_vuzu.h"

#include <algorithm>

#include "casino/bitmap_font.h"
#include "casino/shell_pictures.h"
#include "engine/clock.h"
#include "engine/display.h"

namespace {

constexpr three_reel::Track kTracks[] = {
    {"..\\sounds\\DedeVuzu\\htwv-intro.wav", three_reel::kIntroRole},
    {"..\\sounds\\DedeVuzu\\htwv-bigpay1.wav", three_reel::kJackpotRole},
    {"..\\sounds\\DedeVuzu\\htwv-bigpay2.wav", three_reel::kBigPay1Role},
    {"..\\sounds\\DedeVuzu\\htwv-bonusintro.wav", three_reel::kNoRole},
    {"..\\sounds\\DedeVuzu\\htwv-tempdown.wav", three_reel::kNoRole},
};

}  // namespace

// Tests run from the highest pay down, and the first match decides. At 3 coins, two wilds with a
// triple bar pay 150, a wild with a bar and a double bar 15, and a lone wild 3.
int DedeVuzuScreen::price(const three_reel::Symbols& symbols, int coins) {
    if (coins <= 0) return 0;
    const int wilds = countOf(symbols, kWild);
    const int bars = isAnyOf234(symbols[0]) + isAnyOf234(symbols[1]) + isAnyOf234(symbols[2]);
    // Three coins pay 1000 here, not the 300 that 100 per coin would give.
    if (wilds == 3) return coins == 3 ? 1000 : 100 * coins;
    if (countOf(symbols, kTripleBar) + wilds == 3) return 50 * coins;
    if (countOf(symbols, kDoubleBar) + wilds == 3) return 20 * coins;
    if (countOf(symbols, kBar) + wilds == 3) return 10 * coins;
    if (bars + wilds == 3 || wilds == 2) return 5 * coins;
    if (wilds == 1) return coins;
    return 0;
}

bool DedeVuzuScreen::needsWild(const three_reel::Symbols& symbols) {
    const int wilds = countOf(symbols, kWild);
    const int bars = isAnyOf234(symbols[0]) + isAnyOf234(symbols[1]) + isAnyOf234(symbols[2]);
    // Three wilds are left out, so that line is paid directly and starts no bonus.
    return (wilds == 1 || wilds == 2) && bars + wilds == 3;
}

int DedeVuzuScreen::evaluateLine(const three_reel::Symbols& symbols, int coins) {
    // A triggering line returns 0 because the bonus hands over its price later; returning it here
    // as well would pay it twice.
    return triggersBonus(symbols, coins) ? 0 : price(symbols, coins);
}

bool DedeVuzuScreen::triggersBonus(const three_reel::Symbols& symbols, int coins) {
    // A line that passes needsWild() is worth at least 5 per coin, so the price test just rules
    // out a line without coins.
    return price(symbols, coins) > 0 && needsWild(symbols);
}

int DedeVuzuScreen::heatUps(const three_reel::Symbols& symbols) {
    return countOf(symbols, kHeatUp);
}

int DedeVuzuScreen::windowSymbolOf(int reelSymbol) {
    switch (reelSymbol) {
        case kBar:
            return kWinBar;
        case kDoubleBar:
            return kWinDoubleBar;
        case kTripleBar:
            return kWinTripleBar;
        case kWild:
            return kWinWild;
        case kHeatUp:
            return kWinHeatUp;
        default:
            // Tells updateBonus() to leave that window's symbol as it was.
            return -1;
    }
}

// The step is never larger than a rest of 1 or more, so the count lands exactly on the total,
// which the hand-over waits for. From 620 it goes by 50 to 470, by 10 to 40, by 5 to 15, then by
// 1.
int DedeVuzuScreen::awardStep(int64_t rest) {
    if (rest >= 500) return 50;
    if (rest >= 50) return 10;
    if (rest >= 20) return 5;
    return 1;
}

const three_reel::MachineRules& DedeVuzuScreen::rules() {
    static const three_reel::MachineRules machine = [] {
        // Starts from the shared layer's rules and replaces what this machine does differently.
        // The static is built once, on the first call.
        three_reel::MachineRules s = layerRules();
        s.screenId = kScreenId;
        s.reelStrip = kReelStrip;
        s.stopWeights = {kStopWeights, kStopWeights, kStopWeights};
        s.jingles = {500, 100, 0};
        s.states = {.evaluate = 5,
                    .countUp = kCountUp,
                    .roundOver = kRoundOver,
                    .bonusIntro = 6,
                    .firstBonus = kReplayStart,
                    .lastBonus = kHeatAward};
        s.evaluate = &DedeVuzuScreen::evaluateLine;
        s.files.reelPlate = "..\\gfx\\DedeVuzu\\DedeVuzuReelPlate.psd";
        s.files.reelStrip = "..\\gfx\\DedeVuzu\\DedeVuzuReels.psd";
        s.files.reelBlur = "..\\gfx\\DedeVuzu\\DedeVuzuReelBlurs.psd";
        s.files.paytablePage = "..\\gfx\\DedeVuzu\\DedeVuzuPayglass.psd";
        s.tracks = kTracks;
        return s;
    }();
    return machine;
}

const three_reel_bonus::BonusRules& DedeVuzuScreen::bonus() {
    static const three_reel_bonus::BonusRules rules = [] {
        three_reel_bonus::BonusRules b;
        b.triggers = &DedeVuzuScreen::triggersBonus;
        b.effectSound = "..\\sounds\\DedeVuzu\\htwv-tempup.wav";
        b.effectVoices = 3;
        return b;
    }();
    return rules;
}

DedeVuzuScreen::DedeVuzuScreen() : ThreeReelBonusMachine(rules(), bonus()) {
    windowAnimation.start(timeGetTime());
}

DedeVuzuScreen::~DedeVuzuScreen() = default;

void DedeVuzuScreen::loadMachineImages() {
    // Numbered from 1, so thermometer value t is at index t - 1. The bonus and thermometer
    // pictures below start at 2 and are read at t - 2.
    plateMultiplierPictures.loadNumbered("..\\gfx\\DedeVuzu\\PlateMultiplier%dX.psd", 1, kMaxThermometer);
    windowPictures.loadNumbered("..\\gfx\\DedeVuzu\\LogoAnim10Frames5FPS\\LogoFrame%d.psd", 1, kWindowFrames);
    loadPictureInto(backNoReelsPicture, "..\\gfx\\DedeVuzu\\DedeVuzuBackNoReels.psd");
    bonusPictures.loadNumbered("..\\gfx\\DedeVuzu\\Bonus%dX.psd", 2, kMaxThermometer);
    thermPictures.loadNumbered("..\\gfx\\DedeVuzu\\Therm%dX.psd", 2, kMaxThermometer);
    loadPictureInto(bonusBackPicture, "..\\gfx\\DedeVuzu\\DedeVuzuBack.psd");
    loadPictureInto(awardBackPicture, "..\\gfx\\DedeVuzu\\AwardScreen\\AwardBack.psd");
    loadPictureInto(awardOverlayPicture, "..\\gfx\\DedeVuzu\\AwardAlphaOverlay.psd", true);
    blurPictures.loadNumbered("..\\gfx\\DedeVuzu\\ReelSymbolsAndBlurs\\Blur%d.psd", 1,
                              three_reel_bonus::WindowSpinner::kBlurFrames);
    const char* dir = "..\\gfx\\DedeVuzu\\ReelSymbolsAndBlurs\\";
    std::vector<std::string> symbols;
    // windowSymbol values index this list when drawing, so the order of the names has to match the
    // kWin constants.
    for (const char* name : {"Bar", "DoubleBar", "ReelBlank", "TripleBar", "Wild", "HeatUp"})
        symbols.push_back(std::string(dir) + name + ".psd");
    symbolPictures.load(symbols);
    awardFont = std::make_unique<BingoCardFont>(&display);
    awardFont->setColor(255, 216, 138);
}

int DedeVuzuScreen::releaseImages() {
    ThreeReelBonusMachine::releaseImages();
    // Every list and picture from loadMachineImages() is named here or in the loop below; a new
    // one must be added too.
    for (PictureList* list : {&plateMultiplierPictures, &windowPictures, &bonusPictures, &thermPictures,
                              &blurPictures, &symbolPictures})
        list->release();
    for (auto* picture : {&backNoReelsPicture, &bonusBackPicture, &awardBackPicture, &awardOverlayPicture})
        picture->reset();
    return 0;
}

// ---- base game ----

void DedeVuzuScreen::updateIdleAnimation() {
    windowAnimation.advance(timeGetTime());
}

void DedeVuzuScreen::onReelStop(int reel) {
    // The thermometer moves in onSpinEvaluated(), after the reels, so each stop of a spin is
    // tested against the value from before that spin.
    if (kReelStrip[static_cast<size_t>(reelPosition[reel])] == kHeatUp && thermometer < kMaxThermometer)
        playMachineEffect();
}

void DedeVuzuScreen::onSpinEvaluated() {
    if (coins > 0) thermometer = raisedThermometer(thermometer, paylineSymbols());
}

void DedeVuzuScreen::onDenominationChanged() {
    // A multiplier built up at one denomination does not carry over to another.
    thermometer = 1;
    lastBonusThermometer = 1;
}

void DedeVuzuScreen::drawMachineMeters() {
    drawWhole(plateMultiplierPictures[thermometer - 1], kPlateMultiplierPlace.x, kPlateMultiplierPlace.y);
}

void DedeVuzuScreen::drawThermometer(Point therm) {
    // Needs a thermometer of 2 or more, since a lower value would index before the list. Both
    // callers test this first.
    drawWhole(bonusPictures[thermometer - 2], kPageWindow.x, kPageWindow.y);
    drawWhole(thermPictures[thermometer - 2], therm.x, therm.y);
}

void DedeVuzuScreen::drawPageWindow() {
    if (thermometer < 2) {
        drawWhole(windowPictures[windowAnimation.frame()], kPageWindow.x, kPageWindow.y);
        return;
    }
    drawWhole(backNoReelsPicture.get(), kPageWindow.x, kPageWindow.y);
    drawThermometer(kThermPlace);
}

uint32_t DedeVuzuScreen::msUntilPageWindowStep(uint32_t now) const {
    // Once the thermometer has risen it shows in the window instead.
    return thermometer < 2 ? windowAnimation.msUntilStep(now) : kNoStep;
}

// ---- thermometer bonus ----

void DedeVuzuScreen::startBonus(uint32_t /*now*/) {
    // Kept because the cool-down counts the thermometer itself down to 0.
    lastBonusThermometer = thermometer;
    playTrack(track(kBonusIntroTrack));
}

void DedeVuzuScreen::updateBonus() {
    const uint32_t now = timeGetTime();
    switch (spinState) {
        case kReplayStart: {
            spinner.start(now);
            setState(kReplaySpin);
            const three_reel::Symbols line = paylineSymbols();
            for (int i = 0; i < 3; ++i) {
                const int shown = windowSymbolOf(line[static_cast<size_t>(i)]);
                // A symbol without a window picture leaves the earlier one in place.
                if (shown >= 0) windowSymbol[static_cast<size_t>(i)] = shown;
            }
            break;
        }
        case kReplaySpin: {
            const int stopped = spinner.update(now);
            if (stopped < 0) break;
            playReelStopSound();
            if (!spinner.allStopped()) break;
            // The replay only prices the line: no thermometer step, no second bonus.
            lineWin = price(paylineSymbols(), coins);
            // Saved before the cool-down, since the award screen shows it after the thermometer
            // has run down. A wild and two bars at 3 coins are worth 30, and a thermometer of 4
            // makes that 120.
            multiplier = thermometer;
            bonusTotal = lineWin * thermometer;
            setState(kCoolDown);
            coolDownTime = now;
            if (thermometer >= 2) playTrack(track(kCoolDownTrack));
            break;
        }
        case kCoolDown:
            if (now - coolDownTime <= kCoolDownStepMs) break;
            coolDownTime = now;
            // A thermometer of 4 takes four steps, to 3, 2, 1 and 0. One that never rose still
            // takes a single step, without the cool-down track.
            if (--thermometer < 1) {
                shownTotal = 0;
                numbersReady = 0;
                numbersShown = 0;
                stopTrack(track(kCoolDownTrack));
                setState(kHeatAward);
                lastStepTime = now;
            }
            break;
        case kHeatAward: {
            // At most one branch runs per call, and each restarts the timer: a pause on the empty
            // award screen, a second pause before the numbers, the count, then a last wait before
            // the hand-over.
            const uint32_t since = now - lastStepTime;
            if (since > kAwardPauseMs && !numbersReady) {
                numbersReady = 1;
                lastStepTime = now;
            } else if (since > kAwardPauseMs && !numbersShown && numbersReady) {
                numbersShown = 1;
                lastStepTime = now;
            } else if (since > kAwardStepMs && numbersShown && shownTotal < bonusTotal) {
                shownTotal += awardStep(bonusTotal - shownTotal);
                cue(Cue::CountTick);
                lastStepTime = now;
            } else if (since > kAwardHandOverMs && numbersShown && shownTotal == bonusTotal) {
                handOverBonus(bonusTotal);
                lineWin = 0;
                bonusTotal = 0;
                // The cool-down left it at 0; 1 is the lowest value drawMachineMeters() can index.
                thermometer = 1;
                lastStepTime = now;
            }
            break;
        }
        default:
            break;
    }
}

int DedeVuzuScreen::handleBonusClick(int /*x*/, int /*y*/) {
    // Skips the count but not the pauses: the numbers still have to appear, and the hand-over
    // still waits its time since the last step.
    if (spinState == kHeatAward) shownTotal = bonusTotal;
    return 0;
}

void DedeVuzuScreen::drawWindowSymbols() {
    for (int i = 0; i < 3; ++i) {
        const Point place = kWindowPlaces[static_cast<size_t>(i)];
        drawWhole(symbolPictures[windowSymbol[static_cast<size_t>(i)]], place.x, place.y);
    }
}

void DedeVuzuScreen::drawBonus() {
    drawWhole(paytablePagePicture.get(), 0, 0);
    drawWhole(bonusBackPicture.get(), kPageWindow.x, kPageWindow.y);
    if (thermometer > 1) drawThermometer(kThermPlace);
    switch (spinState) {
        case kReplaySpin:
            drawWindows(
                spinner, kWindowPlaces,
                [this](int i) { return symbolPictures[windowSymbol[static_cast<size_t>(i)]]; }, blurPictures);
            break;
        case kHeatAward:
            drawWhole(awardBackPicture.get(), kPageWindow.x, kPageWindow.y);
            if (numbersShown) {
                drawCentred(awardFont.get(), std::to_string(lineWin), kLineWinBox);
                drawCentred(awardFont.get(), std::to_string(multiplier), kMultiplierBox);
                drawCentred(awardFont.get(), std::to_string(shownTotal), kTotalBox);
            }
            // Drawn last so that it lies over the numbers as well as the background.
            drawWhole(awardOverlayPicture.get(), kPageWindow.x, kPageWindow.y);
            break;
        default:  // ReplayStart and CoolDown
            drawWindowSymbols();
            break;
    }
}
