/*
 * Runs a five-reel machine whose feature holds the reels showing a pharaoh and respins the others.
 * A spin and a respin both end in payPharaohs, which marks the held reels, starts the feature or
 * adds a respin, and pays the scatter. Control then loops from show-wins through kRespinStart and
 * kRespinning back to show-wins, and onLineCycleStep takes the next step once win has been counted
 * down to zero. When the respins run out or five reels are held, featureOver sends the loop to the
 * banner and then to collect.
 */
#include "machines/animated/pharaohs_prize.h"

#include <algorithm>
#include <cstdio>

#include "casino/bitmap_font.h"
#include "casino/player_record.h"
#include "casino/shell_pictures.h"
#include "engine/clock.h"
#include "engine/display.h"
#include "engine/window.h"
#include "machines/animated/digit_font.h"
#include "machines/animated/end_banner.h"

using five_reel::kReelCount;
using five_reel::kRowCount;

int PharaohsPrizeScreen::linePays(int symbol, int count) {
    return five_reel::tablePay(kPays, symbol, count);
}

int PharaohsPrizeScreen::scatterPays(int count) {
    // Five or more is settled first, which keeps the index below within the table's 0 to 4.
    if (count >= 5) return 50;
    static constexpr int kByCount[5] = {0, 0, 2, 5, 20};
    return count < 0 ? 0 : kByCount[count];
}

const five_reel::MachineRules& PharaohsPrizeScreen::rules() {
    // Built on the first call and shared from then on, so the base class and the methods here read
    // the same object.
    static const five_reel::MachineRules machine = [] {
        five_reel::MachineRules r;
        r.screenId = kScreenId;
        r.states = {.idle = 1, .spinStart = 2, .spinning = 3, .showWins = 5, .collect = 6};
        r.collectExit = five_reel::CollectExit::ShowWinsNextUpdate;
        r.reels = {kReel12, kReel12, kReel345, kReel345, kReel345};
        r.pay.pays = &linePays;
        r.scatter = kPharaoh;
        r.scatterPays = &scatterPays;
        r.bigWinJingles = {{{100, 9}, {25, 10}}};
        r.minHighlightedReels = 1;
        r.blurPeriod = 7;
        r.blurFrameHeight = 317;
        r.symbolRows = five_reel::symbolRowsOf(kSymbolRows);
        r.paylines = five_reel::kOnePaylinePictures;
        r.paylineRuns = five_reel::kOnePaylineRuns;
        r.files.reelPlate = "..\\gfx\\Zerarovo Dudev\\PharaohsPrizeReelPlate.psd";
        r.files.paytableGlass = "..\\gfx\\Zerarovo Dudev\\PharaohPayglass.psd";
        r.files.symbolSheet = "..\\gfx\\Zerarovo Dudev\\PharaohsReels.psd";
        r.files.blurSheet = "..\\gfx\\Zerarovo Dudev\\PharaohsReelBlurs.psd";
        r.files.spinMusic = "..\\sounds\\PharaohsPrize\\phro-storyboard.wav";
        r.files.jingles[1] = "..\\sounds\\PharaohsPrize\\phro-intro.wav";
        r.files.jingles[5] = "..\\sounds\\Slots\\onepull.wav";
        r.files.jingles[6] = "..\\sounds\\PharaohsPrize\\phro-lands1.wav";
        r.files.jingles[7] = "..\\sounds\\PharaohsPrize\\phro-lands2.wav";
        r.files.jingles[8] = "..\\sounds\\PharaohsPrize\\phro-lands3.wav";
        r.files.jingles[9] = "..\\sounds\\PharaohsPrize\\phro-toppay1.wav";
        r.files.jingles[10] = "..\\sounds\\PharaohsPrize\\phro-toppay2.wav";
        return r;
    }();
    return machine;
}

PharaohsPrizeScreen::PharaohsPrizeScreen() : FiveReelMachine(rules()) {
    const uint32_t now = timeGetTime();
    winAnimTime = now;
    pyramidTime = now;
    bonusMusic = std::make_unique<Sound>();
}

PharaohsPrizeScreen::~PharaohsPrizeScreen() {
    // releaseMachineImages leaves the two fonts alone, so they are dropped here.
    respinFont.reset();
    totalFont.reset();
    PharaohsPrizeScreen::releaseMachineImages();
}

// ---- the spin ----

void PharaohsPrizeScreen::testsBeforeLines() {
    payPharaohs();
}

// Called once per finished window, for the trigger spin and for each respin. A respin leaves held
// reels untouched, so the held count can't fall while the feature runs.
void PharaohsPrizeScreen::payPharaohs() {
    const int before = heldReels;
    heldReels = 0;
    for (int reel = 0; reel < kReelCount; ++reel) {
        const bool held = five_reel::reelHolds(reelWindow, reel, kPharaoh);
        heldReels += held ? 1 : 0;
        reelRedraw[static_cast<size_t>(reel)] = held ? 0 : 1;
    }
    // Taken before respinActive is set below. On an ordinary spin the base equals the new count,
    // so the trigger's own pharaohs earn no extra respin; on a respin it is the previous count, so
    // going from 2 held reels to 4 adds one.
    const int base = respinActive ? before : heldReels;
    if (five_reel::reelHolds(reelWindow, 0, kPharaoh) && five_reel::reelHolds(reelWindow, 1, kPharaoh) &&
        !respinActive) {
        respinsLeft = kRespinsAtTrigger;
        respinActive = 1;
        showScatter = 1;
    }
    // However many reels a respin adds, it gives one respin back.
    if (heldReels > base) ++respinsLeft;
    payScatter();
}

// The third reel's jingle depends on the first two reels alone; that reel needs no pharaoh itself.
void PharaohsPrizeScreen::onReelStop(int reel) {
    const bool first = five_reel::reelHolds(reelWindow, 0, kPharaoh);
    const bool both = first && five_reel::reelHolds(reelWindow, 1, kPharaoh);
    if (reel == 0 && first) {
        playJingle(6, 100);
    } else if (reel == 1 && both) {
        playJingle(7, 100);
    } else if (reel == 2 && both) {
        playJingle(8, 100);
    }
}

void PharaohsPrizeScreen::startShowWinsAnimations(uint32_t now) {
    winAnimTime = pyramidTime = now;
    winAnimFrame = pyramidFrame = 0;
}

void PharaohsPrizeScreen::updateShowWinsAnimations(uint32_t now) {
    if (now - winAnimTime > kWinAnimMs) {
        const int current = winAnimFrame;
        // Draws again until the frame differs, so the picture visibly changes at each step.
        do {
            winAnimFrame = rand15() % 5;
        } while (winAnimFrame == current);
        winAnimTime = now;
    }
    if (now - pyramidTime > kWinAnimMs) {
        pyramidFrame = (pyramidFrame + 1) % 20;
        pyramidTime = now;
    }
}

uint32_t PharaohsPrizeScreen::msUntilShowWinsAnimationStep(uint32_t now) const {
    // Two clocks run side by side, so the wait is for whichever is due first.
    return std::min(msUntilAfter(now, winAnimTime, kWinAnimMs), msUntilAfter(now, pyramidTime, kWinAnimMs));
}

// ---- collecting: never during the feature ----

void PharaohsPrizeScreen::collectOrReset(Input from) {
    const auto& s = rules().states;
    if (spinState == s.showWins) {
        // While respins are pending, neither a key nor a click can cut the round short here.
        if (respinActive) return;
        // A key pays the rest but stays in collect, so the paid win remains on show; the next call
        // finds win at 0 and ends the round.
        if (win > 0 && from == Input::Key) {
            payRestNow();
            setState(s.collect);
            return;
        }
        // A click pays the rest and ends the round at once, so a bet button starts the next spin.
        payRestNow();
        endRound();
    } else if (spinState == s.collect) {
        if (win > 0) {
            payRestNow();
        } else {
            endRound();
        }
    }
}

void PharaohsPrizeScreen::onRoundReset() {
    reelRedraw.fill(0);
    heldReels = 0;
    respinsLeft = 0;
    // A round ended before the banner skips it, and its music stops with it.
    featureOver = 0;
    bonusMusic->stopAll();
    bonusMusicVoice = -1;
}

// ---- the feature ----

void PharaohsPrizeScreen::onLineCycleStep(uint32_t now) {
    if (win != 0) return;
    // The order matters: pending respins run first, and finishRespin clears respinActive as it
    // sets featureOver, so the banner follows the last respin's count-up.
    if (respinActive) {
        prepareRespin();
        // The voice is checked so that the loop starts once and plays on through the later
        // respins.
        if (currentPlayer.optionToggle && !bonusMusic->isPlaying(bonusMusicVoice)) {
            bonusMusic->playLooping(0, &bonusMusicVoice);
        }
        spinStartTime = now;
        setState(kRespinStart);
    } else if (featureOver) {
        bonusMusic->stopAll();
        bonusMusicVoice = -1;
        bannerTime = now;
        setState(kRespinsComplete);
    }
}

void PharaohsPrizeScreen::prepareRespin() {
    // Only once the win is all counted (onLineCycleStep): the display is all there is to clear.
    boxStage = 0;
    shownLine = 0;
    cellHighlight.fill(0);
    for (int line = 0; line < rules().lineCount; ++line) {
        lineSymbol[static_cast<size_t>(line)] = 0;
        // The feature's total starts afresh when the trigger won on a line, and from the trigger's
        // scatter pay when that was its whole win.
        if (lineRun[static_cast<size_t>(line)] != 0) {
            lineRun[static_cast<size_t>(line)] = 0;
            clearPaid();
        }
    }
}

// Draws the whole result before the reels appear to turn; the turns that follow just reveal it.
// Reels 0 and 1 hold the pharaohs that started the feature, so the search for the first turning
// reel begins at 2. Finding none means the trigger spin itself filled the five reels, since
// finishRespin ends the feature at that point.
void PharaohsPrizeScreen::beginRespinReels(uint32_t now) {
    respinCounterVisible = 1;
    for (int reel = 2; reel < kReelCount; ++reel) {
        if (reelRedraw[static_cast<size_t>(reel)]) {
            reelsStopped = reel;
            break;
        }
        reelsStopped = kReelCount;  // every reel held: one silent turn, then the pay
    }
    for (int reel = 0; reel < kReelCount; ++reel) {
        if (!reelRedraw[static_cast<size_t>(reel)]) continue;
        const auto& table = rules().reels[static_cast<size_t>(reel)];
        for (int row = 0; row < kRowCount; ++row) {
            // Each cell is drawn on its own from the reel's table, so the three rows are not
            // neighbours on a strip.
            reelWindow[static_cast<size_t>(five_reel::cellOf(reel, row))] =
                table[static_cast<size_t>(rand15() % five_reel::kTableSize)];
        }
    }
    // A delay of 300 to 1199 ms before the next stop.
    stopDelay = static_cast<uint32_t>(rand15() % 900 + 300);
    lastStopTime = now;
    setState(kRespinning);
}

// Advances one reel per turn, held reels included, which pass without a sound. With reels 0, 1 and
// 3 held, reelsStopped starts at 2: the first turn stops reel 2, the second passes reel 3
// silently, the third stops reel 4 and finishes the respin.
void PharaohsPrizeScreen::respinTurn(uint32_t now) {
    if (reelsStopped < kReelCount) {
        if (reelRedraw[static_cast<size_t>(reelsStopped)]) reelStopSound->play(0);
        ++reelsStopped;
    }
    if (reelsStopped < kReelCount) {
        stopDelay = static_cast<uint32_t>(rand15() % 900 + 300);
        lastStopTime = now;
    } else {
        finishRespin(now);
    }
}

void PharaohsPrizeScreen::finishRespin(uint32_t now) {
    // Used up before payPharaohs may give one back, so a respin that adds a held reel leaves the
    // count where it was, and the last respin can still prolong the feature.
    --respinsLeft;
    // payPharaohs adds to win, so the difference is this respin's own pay.
    const int64_t before = win;
    payPharaohs();
    const int64_t pay = win - before;
    // Each respin's pay is booked once, as it is drawn; the trigger spin's win was booked with its spin.
    recordBonusWinnings(pay);
    // With five reels held nothing is left to redraw, so the remaining respins are dropped.
    if (respinsLeft <= 0 || heldReels == kReelCount) {
        respinsLeft = 0;
        // The banner's total: what is paid so far and what this respin still counts up.
        recordLargestBonusWin(paid + win);
        featureOver = 1;
        bannerTime = now;
        respinActive = 0;
    }
    lineShownTime = countSoundTime = winAnimTime = pyramidTime = now;
    winAnimFrame = pyramidFrame = 0;
    setState(rules().states.showWins);
}

void PharaohsPrizeScreen::updateOtherState(uint32_t now) {
    if (spinState == kRespinStart) {
        const uint32_t t = now - spinStartTime;
        if (t >= kRespinStartMs) {
            beginRespinReels(now);
        } else {
            // The counter shows during the second blink interval alone and is hidden in the rest
            // of the pause; beginRespinReels turns it back on.
            respinCounterVisible = t / kCounterBlinkMs == 1 ? 1 : 0;
        }
    } else if (spinState == kRespinning) {
        // Stops are checked on frame steps, so a reel may stop up to about one step after its
        // delay has run out.
        if (now - frameTime < kFrameStepMs) return;
        blurFrame = (blurFrame + 1) % kRespinBlurPeriod;
        if (now - lastStopTime >= stopDelay) respinTurn(now);
        frameTime = now;
    } else if (spinState == kRespinsComplete) {
        if (now - bannerTime > kBannerMs) {
            featureOver = 0;
            setState(rules().states.collect);
        }
    }
}

void PharaohsPrizeScreen::finishOwnPartNow(FinishNow what) {
    // A respin whose reels are drawn is played out and paid; respins not yet begun are forfeit.
    if (what != FinishNow::OwnState || spinState != kRespinning) return;
    // Counts the reels as stopped so that they are drawn as symbols. The window was filled when
    // the respin began, so finishing early pays the same as waiting.
    reelsStopped = kReelCount;
    finishRespin(timeGetTime());
}

// ---- drawing ----

FiveReelMachine::ReelLook PharaohsPrizeScreen::reelLook(int reel) const {
    // Respinning, only the reels being redrawn turn.
    if (spinState == kRespinning) {
        return reel >= reelsStopped && reelRedraw[static_cast<size_t>(reel)] ? ReelLook::Blur
                                                                             : ReelLook::Symbols;
    }
    return FiveReelMachine::reelLook(reel);
}

Surface* PharaohsPrizeScreen::animationFrame(int symbol) const {
    switch (symbol) {
        case kPharaoh:
            return pharaohFrames[winAnimFrame].get();
        case kSphinx:
            return sphinxFrames[winAnimFrame].get();
        case kScarab:
            return scarabFrames[winAnimFrame].get();
        case kPyramids:
            // The pyramids rest half of each cycle.
            return pyramidFrame <= 9 ? pyramidFrames[pyramidFrame].get() : nullptr;
        default:
            return nullptr;
    }
}

void PharaohsPrizeScreen::drawMachineMeters() {
    if (!respinFont) return;
    const char* text = nullptr;
    char digits[16];
    // With no respins left a steady 0 is drawn, whatever the blink says. Otherwise text stays null
    // in the blink's dark phase and nothing is drawn.
    if (respinsLeft < 1) {
        text = "0";
    } else if (respinCounterVisible) {
        std::snprintf(digits, sizeof digits, "%d", respinsLeft);
        text = digits;
    }
    if (text)
        respinFont->drawTextInRect(text, kRespinCounterBox, BitmapFont::kAlignCenter,
                                   BitmapFont::kAlignCenter);
}

void PharaohsPrizeScreen::drawOverReels() {
    // The banner starts after win has reached zero, so paid already holds the full total.
    if (spinState == kRespinsComplete) end_banner::draw(spinsCompletePicture.get(), totalFont.get(), paid);
}

// ---- pictures and sounds ----

void PharaohsPrizeScreen::loadMachineImages() {
    // Picture files are numbered from 1 and the arrays from 0. The pattern must hold exactly one
    // integer conversion, and each count must fit its array.
    const auto frames = [](std::unique_ptr<Surface>* pictures, int count, const char* pattern) {
        for (int i = 0; i < count; ++i) {
            char path[128];
            std::snprintf(path, sizeof path, pattern, i + 1);
            loadPictureInto(pictures[i], path, false);
        }
    };
    frames(pharaohFrames, 5, "..\\gfx\\Zerarovo Dudev\\pharoahReel\\pharoahReel.%d.psd");
    frames(sphinxFrames, 5, "..\\gfx\\Zerarovo Dudev\\sphinx\\sphinx.%d.psd");
    frames(scarabFrames, 5, "..\\gfx\\Zerarovo Dudev\\scarab\\scarab.%d.psd");
    frames(pyramidFrames, 10, "..\\gfx\\Zerarovo Dudev\\pyramids\\pyramids.%02d.psd");
    loadPictureInto(spinsCompletePicture, "..\\gfx\\Zerarovo Dudev\\SpinsComplete.psd", true);
    respinFont = std::make_unique<KenoFont>(&display);
    respinFont->setColor(255, 0, 0);
    totalFont = std::make_unique<PharaohFont>(&display);
}

void PharaohsPrizeScreen::releaseMachineImages() {
    for (auto& p : pharaohFrames) p.reset();
    for (auto& p : sphinxFrames) p.reset();
    for (auto& p : scarabFrames) p.reset();
    for (auto& p : pyramidFrames) p.reset();
    spinsCompletePicture.reset();
}

void PharaohsPrizeScreen::loadMachineSounds() {
    // Loads into the object made by the constructor, which onRoundReset and onLineCycleStep use
    // without a null check.
    bonusMusic->load(&soundSystem, "..\\sounds\\PharaohsPrize\\phro-bonus.wav", 1);
}
