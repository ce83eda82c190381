/*
 * Runs a 20-line machine with a feature in which a pair of wilds moves through the window step by
 * step, paying lines through the lead wild. evaluateSpin tells an ordinary spin from the trigger,
 * and stateAfterSpinning picks the win display or the feature. The feature then goes round: a step
 * is evaluated, its win shown and counted, and the pair moved, until the walk ends and a banner
 * shows the total. The feature object holds the pair's position, featureWindow the symbols of the
 * current step, and cellHighlight the cells to animate.
 */
#include "machines/animated/spy_games.h"

#include <algorithm>

#include "casino/player_record.h"
#include "casino/shell_pictures.h"
#include "engine/clock.h"
#include "engine/display.h"

namespace {
constexpr int kGirlRow = 15;  // the trailing wild's sheet row
constexpr int kGuyRow = 16;   // the lead wild's sheet row

// Frames that swing up to the top and back: rising to `top`, then from `turn` down to 0.
void swingFrame(int& frame, int& rising, int top, int turn) {
    // The value top is never left in frame. With top 10 and turn 8 the frames go 0, 1, up to 9,
    // then 8, 7, down to 0 and up again, so each end is shown once per swing and the highest
    // picture needed is top - 1.
    if (rising) {
        if (++frame >= top) {
            frame = turn;
            rising = 0;
        }
    } else if (--frame <= 0) {
        frame = 0;
        rising = 1;
    }
}
}  // namespace

int SpyGamesScreen::scatterPays(int count) {
    if (count >= 5) return 50;
    if (count == 4) return 10;
    if (count == 3) return 2;
    return 0;
}

const five_reel::MachineRules& SpyGamesScreen::rules() {
    static const five_reel::MachineRules machine = [] {
        five_reel::MachineRules r;
        r.screenId = kScreenId;
        // The feature's own states, kFeatureStep, kFeatureMove and kBonusComplete, are not listed
        // here; updateOtherState handles them.
        r.states = {kIdle, kSpinStart, kSpinning, kShowWins, kCollected, 0, 0};
        // After a collect the screen pauses for 750 ms, and stateAfterCollectPause then decides
        // whether a running feature goes on.
        r.collectExit = five_reel::CollectExit::ShowWinsAfterPause;
        r.collectPauseMs = 750;
        const auto middle = five_reel::tableOfCounts(kMiddleCounts);
        r.reels = {five_reel::tableOfCounts(kFirstCounts), middle, middle, middle,
                   five_reel::tableOfCounts(kLastCounts)};
        r.lineCount = 20;
        r.lines = kLines;
        r.lineButtonValues = {1, 5, 10, 15, 20};
        r.maxBetLines = 20;
        r.maxBetCoins = 5;
        r.minBetCoins = 1;
        r.pay.pays = &spy_games::linePays;
        r.lineEvaluator = &spy_games::baseLinePay;
        r.scatter = kScatter;
        r.scatterPays = &scatterPays;
        // Pairs of a multiple of the bet and a jingle slot, highest first: a win of 30 times the
        // bet takes slot 9, one of 12 times slot 10.
        r.bigWinJingles = {{{25, 9}, {10, 10}}};
        r.symbolRows = five_reel::symbolRowsOf(kSymbolRows);
        r.paylines = {};
        r.lineColours = kLineColours;
        r.files.reelPlate = "..\\gfx\\SpyGames\\SpyGamesReelPlate.psd";
        r.files.paytableGlass = "..\\gfx\\SpyGames\\Rev Oriri Payglass.PSD";
        r.files.litPlate = "..\\gfx\\SpyGames\\SpyGamesReelPlateMO.psd";
        r.files.symbolSheet = "..\\gfx\\SpyGames\\SpyGamesReels.psd";
        r.files.blurSheet = "..\\gfx\\SpyGames\\SpyGamesReelsBlur.psd";
        r.files.spinMusic = "..\\sounds\\SpyGames\\spyg-storyboard.wav";
        r.files.jingles[1] = "..\\sounds\\SpyGames\\spyg-intro.wav";
        r.files.jingles[5] = "..\\sounds\\Slots\\onepull.wav";
        // chooseWinJingle plays slots 6, 7 and 8 by number, so these files can't be moved without
        // changing it.
        r.files.jingles[6] = "..\\sounds\\SpyGames\\spyg-scatter.wav";
        r.files.jingles[7] = "..\\sounds\\SpyGames\\spyg-briefcase.wav";
        r.files.jingles[8] = "..\\sounds\\SpyGames\\spyg-bullets.wav";
        r.files.jingles[9] = "..\\sounds\\SpyGames\\spyg-jackpot.wav";
        r.files.jingles[10] = "..\\sounds\\SpyGames\\spyg-intro.wav";
        return r;
    }();
    return machine;
}

SpyGamesScreen::SpyGamesScreen() : FiveReelMachine(rules()) {
    const uint32_t now = timeGetTime();
    // Starting the timers at the current time keeps the first elapsed-time test from measuring
    // from zero.
    scatterTime = now;
    wildTime = now;
    // -1 marks a cell that holds no symbol of the feature.
    featureWindow.fill(-1);
    featureMusic = std::make_unique<Sound>();
    symbol5Sound = std::make_unique<Sound>();
    symbol7Sound = std::make_unique<Sound>();
}

// ---- pictures and sounds ----

void SpyGamesScreen::loadMachineImages() {
    // The last numbers must cover the swings in updateShowWinsAnimations: top 10 shows frames up
    // to 9, and top 7 shows frames up to 6.
    scatterFrames.loadNumbered("..\\gfx\\SpyGames\\Scatter\\scatter%d.psd", 0, 9);
    girlFrames.loadNumbered("..\\gfx\\SpyGames\\GirlWild\\girl%d.psd", 0, 6);
    guyFrames.loadNumbered("..\\gfx\\SpyGames\\GuyWild\\guy%d.psd", 0, 6);
    loadPictureInto(lineDot, "..\\gfx\\SlotsCommon\\paylineDot.PSD", true);
    loadPictureInto(bonusCompletePicture, "..\\gfx\\SpyGames\\BonusComplete.psd", true);
    lineNumberFont = std::make_unique<RedDotFont>(&display);
    lineNumberFont->setColor(0, 0, 0);
    bonusFont = std::make_unique<SpyFont>(&display);
}

void SpyGamesScreen::releaseMachineImages() {
    // The two fonts are not released here; the next loadMachineImages replaces them.
    for (PictureList* frames : {&scatterFrames, &girlFrames, &guyFrames}) frames->release();
    lineDot.reset();
    bonusCompletePicture.reset();
}

void SpyGamesScreen::loadMachineSounds() {
    featureMusic->load(&soundSystem, "..\\sounds\\SpyGames\\spyg-bonus.wav", 1);
    symbol5Sound->load(&soundSystem, "..\\sounds\\SpyGames\\spyg-bullets2.wav", 1);
    symbol7Sound->load(&soundSystem, "..\\sounds\\SpyGames\\spyg-bullets4.wav", 1);
}

// ---- evaluation ----

int SpyGamesScreen::payLine(const five_reel::SymbolList& line, int lineIndex) {
    // The lead wild's reel matters only while the feature runs; kNoFeature makes this an ordinary
    // line. The winning symbol is stored for chooseWinJingle, and the length of the run goes back
    // to the caller for highlighting.
    const int lead = feature.featureActive ? feature.movingWildReel : spy_games::kNoFeature;
    const five_reel::LinePay pay = spy_games::payLine(line, betPerLine, lead);
    addToWin(pay.win);
    lineSymbol[static_cast<size_t>(lineIndex)] = pay.symbol;
    return pay.cells;
}

void SpyGamesScreen::testsBeforeLines() {
    // The scatter only pays here. Its count is ignored, because the feature is triggered by
    // checkTrigger and not by scatters.
    payScatter();
}

void SpyGamesScreen::evaluateSpin() {
    if (!feature.checkTrigger(reelWindow)) {
        evaluate();
        return;
    }
    // The trigger replaces the spin's lines: only the scatter pays.
    clearWinDisplay();
    // Called after the clearing, which would otherwise wipe the scatter win from the display.
    payScatter();
}

void SpyGamesScreen::evaluateMovingWild() {
    lineSymbol.fill(0);
    lineRun.fill(0);
    cellHighlight.fill(0);
    // The step's symbols go into a window of their own, so reelWindow remains the source for the
    // next step and for the scatter animation.
    featureWindow = feature.stepWindow(reelWindow);
    for (const int index : feature.linesThroughLead(kLines)) {
        // Line indexes start at 0 but linePlayed counts from 1. Lines that were not bet on pay
        // nothing, even with the lead wild on them.
        if (!rules().linePlayed(index + 1, lines)) continue;
        const auto& rows = kLines[static_cast<size_t>(index)];
        five_reel::SymbolList list{};
        for (int reel = 0; reel < five_reel::kReelCount; ++reel) {
            list[static_cast<size_t>(reel)] =
                featureWindow[static_cast<size_t>(five_reel::cellOf(reel, rows[static_cast<size_t>(reel)]))];
        }
        const int run = payLine(list, index);
        if (run <= 0) continue;
        lineRun[static_cast<size_t>(index)] = run;
        // A run starts at the leftmost reel, so a run of 3 lights reels 0, 1 and 2 along this
        // line. A cell shared by several winning lines is simply set to 1 again.
        for (int reel = 0; reel < run; ++reel) {
            cellHighlight[static_cast<size_t>(five_reel::cellOf(reel, rows[static_cast<size_t>(reel)]))] = 1;
        }
    }
}

void SpyGamesScreen::clearLineWins() {
    // Only once the win is all counted: the display is all there is to clear.
    clearWinDisplay();
}

void SpyGamesScreen::chooseWinJingle() {
    // The trigger without a scatter win goes straight to the feature, silently.
    if (spinState == kSpinning && feature.featureActive && !showScatter) return;
    const auto won = [&](int symbol) {
        return std::find(lineSymbol.begin(), lineSymbol.end(), symbol) != lineSymbol.end();
    };
    // One sound at most, in a fixed order of rank: symbols 1, 2, 5, 7, then the scatter. If lines
    // win with both 7 and 2, only jingle 7 is heard, which belongs to symbol 2; symbol 7 has a
    // sound of its own outside the slots.
    if (won(1)) {
        playJingle(8, 100);
    } else if (won(2)) {
        playJingle(7, 100);
    } else if (won(5)) {
        playSound(symbol5Sound.get(), currentPlayer.soundVolume);
    } else if (won(7)) {
        playSound(symbol7Sound.get(), currentPlayer.soundVolume);
    } else if (showScatter) {
        playJingle(6, 100);
    }
    // Set even when no sound matched; only the silent trigger above skips it.
    winSoundArmed = 1;
}

int SpyGamesScreen::stateAfterSpinning() {
    if (!feature.featureActive) return kShowWins;
    // Called before both exits below, so the walk is ready even when the scatter win is shown
    // first.
    feature.startWalk();
    if (win > 0) return kShowWins;  // the scatter win is shown and counted first
    // The voice is kept in spinMusicVoice, which stopFeatureMusic later uses to stop it.
    if (currentPlayer.optionToggle) featureMusic->playLooping(0, &spinMusicVoice);
    frameTime = timeGetTime();
    return kFeatureStep;
}

// ---- the win display and the feature ----

void SpyGamesScreen::startShowWinsAnimations(uint32_t now) {
    // Both picture timers and all frames restart together. featureStepTime is left alone, so the
    // check for a finished count keeps its own rhythm.
    wildTime = now;
    scatterTime = now;
    scatterFrame = 0;
    scatterRising = 1;
    girlFrame = 0;
    guyFrame = 0;
    wildsRising = 1;
}

void SpyGamesScreen::updateShowWinsAnimations(uint32_t now) {
    // Free-running: acts only on a check that finds the win fully counted.
    if (now - featureStepTime > kFeatureCheckMs) {
        // While win is above 0 nothing happens and the next check looks again. After that a
        // running feature moves on; without one the music stops, unless a scatter win is still on
        // display.
        if (win == 0) {
            if (feature.featureActive) {
                setState(nextFeatureState());
            } else if (!showScatter) {
                stopFeatureMusic();
            }
        }
        featureStepTime = now;
    }
    if (now - wildTime > 125) {
        swingFrame(girlFrame, wildsRising, 7, 5);
        swingFrame(guyFrame, wildsRising, 7, 5);
        wildTime = now;
    }
    if (now - scatterTime > 100) {
        swingFrame(scatterFrame, scatterRising, 10, 8);
        scatterTime = now;
    }
}

uint32_t SpyGamesScreen::msUntilShowWinsAnimationStep(uint32_t now) const {
    // The periods here must match those in updateShowWinsAnimations. If one is shortened only
    // there, the screen is woken too late for it.
    return std::min({msUntilAfter(now, featureStepTime, kFeatureCheckMs), msUntilAfter(now, wildTime, 125),
                     msUntilAfter(now, scatterTime, 100)});
}

int SpyGamesScreen::nextFeatureState() {
    // Read before clearLineWins, so that clearing the display can't change the answer. A scatter
    // on show means the pair's first position has not been evaluated yet, so that step comes next;
    // otherwise a step has just been shown and the pair moves.
    const bool scatterShown = showScatter != 0;
    clearLineWins();
    return scatterShown ? kFeatureStep : kFeatureMove;
}

int SpyGamesScreen::stateAfterCollectPause() {
    return feature.featureActive ? nextFeatureState() : kShowWins;
}

void SpyGamesScreen::updateOtherState(uint32_t now) {
    switch (spinState) {
        case kFeatureStep:
            // Lasts a single update. The evaluation has to come first, because the booking needs
            // its win and chooseWinJingle its line symbols.
            evaluateMovingWild();
            // Each step's pay reaches won/loss once, as it is drawn; leaving later pays its rest.
            if (win > 0) recordBonusWinnings(win);
            chooseWinJingle();
            lineShownTime = now;
            countSoundTime = now;
            startShowWinsAnimations(now);
            setState(kShowWins);
            break;
        case kFeatureMove:
            // When the check in updateShowWinsAnimations leads here, it stamps featureStepTime
            // straight afterwards, so the pause before the move is measured from that check.
            if (now - featureStepTime <= kFeatureMoveMs) break;
            // A true result means the walk is over; otherwise the new position is evaluated on the
            // next update.
            if (feature.move()) {
                endFeature(now);
            } else {
                featureStepTime = now;
                setState(kFeatureStep);
            }
            break;
        case kBonusComplete: {
            // The win display keeps running beneath the banner. The change to kShowWins comes
            // after updateShowWins, so once the time is up it has the last word on the state.
            const bool over = now - bonusCompleteTime > kBonusCompleteMs;
            updateShowWins(now);
            if (over) setState(kShowWins);
            break;
        }
        default:
            break;
    }
}

void SpyGamesScreen::endFeature(uint32_t now) {
    // Won/loss has every step already; the banner and the largest bonus win show the whole feature.
    recordLargestBonusWin(paid);
    bonusCompleteTime = now;
    setState(kBonusComplete);
}

void SpyGamesScreen::stopFeatureMusic() {
    // -1 means no voice is playing. The check in updateShowWinsAnimations calls this again and
    // again after a round, and the reset below turns the repeats into no-ops.
    if (spinMusicVoice < 0) return;
    featureMusic->stopVoice(spinMusicVoice);
    spinMusicVoice = -1;
}

void SpyGamesScreen::collectOrReset(Input from) {
    // While the feature runs and nothing is left to count, input waits for the next step.
    if ((spinState == kShowWins || spinState == kCollected) && win == 0 && feature.featureActive) return;
    // Other input is passed on, including a press while a win is still being counted.
    FiveReelGame::collectOrReset(from);
}

void SpyGamesScreen::onRoundReset() {
    // Without this, wilds from the last walk would animate on highlighted cells of the next spin.
    featureWindow.fill(-1);
}

// ---- drawing ----

void SpyGamesScreen::drawAfterReels() {
    // The pair stays hidden while the reels turn and while the scatter win is shown, since its
    // first step is evaluated only after that.
    if (!feature.featureActive || showScatter || spinState == kSpinning) return;
    const auto drawRow = [&](int sheetRow, int cell) {
        const int h = rules().sheetRowHeight;
        const Point place = five_reel::cellPosition(cell);
        drawPart(symbolSheetPicture.get(), Rect{0, h * sheetRow, five_reel::kSymbolWidth, h * sheetRow + h},
                 place.x, place.y);
    };
    if (feature.leadInWindow())
        drawRow(kGuyRow, five_reel::cellOf(feature.movingWildReel, feature.movingWildRow));
    // Lead and trail are tested separately because one can be outside the window while the other
    // is inside. With the lead on reel 0, the trail would be on reel -1, which has no cell.
    if (feature.trailInWindow()) {
        drawRow(kGirlRow, five_reel::cellOf(feature.movingWildReel - 1, feature.movingWildRow));
    }
}

void SpyGamesScreen::drawSymbolAnimations() {
    for (int cell = 0; cell < five_reel::kCellCount; ++cell) {
        const auto c = static_cast<size_t>(cell);
        if (!cellHighlight[c]) continue;
        const Point place = five_reel::cellPosition(cell);
        // The scatter is looked up in the window as spun, the wilds in the step's window. If a
        // wild stands on a scatter's cell, it is drawn second and lies on top.
        if (reelWindow[c] == kScatter) drawPicture(scatterFrames[scatterFrame], place.x, place.y);
        if (featureWindow[c] == MovingWildFeature::kTrailWild) {
            drawPicture(girlFrames[girlFrame], place.x, place.y);
        } else if (featureWindow[c] == MovingWildFeature::kLeadWild) {
            drawPicture(guyFrames[guyFrame], place.x, place.y);
        }
    }
}

void SpyGamesScreen::drawWinLineNumber() {
    // shownLine can lie outside the table, so it is checked before it is used as an index.
    if (shownLine < 0 || shownLine >= rules().lineCount) return;
    const auto line = static_cast<size_t>(shownLine);
    if (lineRun[line] <= 0) return;
    const int top = kNumberTops[line];
    if (lineDot && lineDot->isCreated()) {
        const auto colour = kLineColours[line];
        // A single dot picture serves all lines and is refilled with the line's colour on each
        // draw.
        lineDot->fillRect(nullptr, display.color(colour.r, colour.g, colour.b));
        drawPictureAlpha(lineDot.get(), 68, top - 3);
    }
    if (lineNumberFont) {
        // Players see lines counted from 1, so index 0 is printed as 1, centred in a box 31 wide
        // and 15 high.
        lineNumberFont->drawTextInRect(std::to_string(shownLine + 1), Rect{64, top, 95, top + 15},
                                       BitmapFont::kAlignCenter, BitmapFont::kAlignCenter);
    }
}

void SpyGamesScreen::drawOverReels() {
    if (spinState != kBonusComplete) return;
    drawPictureAlpha(bonusCompletePicture.get(), kBannerPlace.x, kBannerPlace.y);
    if (bonusFont) {
        // Shows paid, the same figure endFeature records as the bonus win, so the banner covers
        // the whole feature and not just its last step.
        bonusFont->drawTextInRect(BitmapFont::formatThousands(paid), kBannerTotal, BitmapFont::kAlignCenter,
                                  BitmapFont::kAlignCenter);
    }
}
