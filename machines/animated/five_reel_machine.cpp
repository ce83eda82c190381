/*
 * Puts a five-reel slot machine on screen and gives it sound, with its pictures, positions and
 * options taken from machineRules(). A tick runs the shared screen work, advances the game, then
 * paints the whole frame back to front from the game state, such as spinState, reelsStopped,
 * shownLine, boxStage and cellHighlight. Picture slots are emptied, filled with blank surfaces and
 * then loaded, in that order, while the sound objects made in the constructor must exist before
 * loadSounds or a cue uses them. The game asks for sounds through cue and playJingle, and its
 * money results are booked to currentPlayer under this machine's id.
 */
#include "machines/animated/five_reel_machine.h"

#include <algorithm>
#include <cstdio>

#include "casino/bitmap_font.h"
#include "casino/marquee.h"
#include "casino/player_record.h"
#include "casino/shell_pictures.h"
#include "engine/clock.h"
#include "engine/display.h"
#include "engine/window.h"

using five_reel::kCellCount;
using five_reel::kReelCount;
using five_reel::kRowCount;

namespace {
constexpr const char* kCursorFile = "..\\gfx\\Cursors\\Cursor.psd";
constexpr const char* kLedFile = "..\\gfx\\SlotsCommon\\OverlayLed.psd";
constexpr const char* kBoxPattern = "..\\gfx\\SlotPaylines\\box%d.PSD";
constexpr const char* kSpinBuzzFile = "..\\sounds\\Slots\\elecbuzz.wav";
constexpr const char* kReelStopFile = "..\\sounds\\Slots\\slotHit1.wav";
constexpr const char* kCountFile = "..\\sounds\\Slots\\digiCnt.wav";
constexpr const char* kCoinInFile = "..\\sounds\\Slots\\coinin1.wav";
constexpr int kMarqueeSpeed = 10;

// Read afresh for each sound, so a change to the player's volume applies from the next one played.
int volume() {
    return currentPlayer.soundVolume;
}

// The pattern must hold exactly one int conversion. With kBoxPattern and 3 the result ends in
// box3.PSD. A path longer than 255 characters is cut short by snprintf, not overrun.
std::string numbered(const char* pattern, int n) {
    char path[256];
    std::snprintf(path, sizeof path, pattern, n);
    return path;
}

// The colour stays in the picture until the next fill, so callers that share a picture between
// lines recolour it just before drawing. A null or not yet created picture is left alone.
void recolour(Surface* picture, five_reel::Colour colour) {
    if (picture && picture->isCreated())
        picture->fillRect(nullptr, display.color(colour.r, colour.g, colour.b));
}

}  // namespace

// The position in this list is the denominationIndex that draw uses, so the order must match the
// game's own denominations, and the length must match the ten denominationPictures slots.
const std::array<const char*, 10> FiveReelMachine::kDenominationPictures{
    "..\\gfx\\SlotDenominations\\5cent.psd",  "..\\gfx\\SlotDenominations\\10cent.psd",
    "..\\gfx\\SlotDenominations\\25cent.psd", "..\\gfx\\SlotDenominations\\50cent.psd",
    "..\\gfx\\SlotDenominations\\1.psd",      "..\\gfx\\SlotDenominations\\5.psd",
    "..\\gfx\\SlotDenominations\\25.psd",     "..\\gfx\\SlotDenominations\\100.psd",
    "..\\gfx\\SlotDenominations\\500.psd",    "..\\gfx\\SlotDenominations\\1000.psd"};

FiveReelMachine::FiveReelMachine(const five_reel::MachineRules& rules) : FiveReelGame(rules) {
    // The same id later keys the player's statistics in the record functions.
    id = rules.screenId;
    // The calls are qualified because a derived machine is not constructed yet: its overrides
    // cannot run here, and it has to set up its own pictures itself.
    FiveReelMachine::resetImages();
    FiveReelMachine::createImages();
    // The loading and playing code below uses these objects without a null check, so they are made
    // here, before any file is loaded into them.
    reelStopSound = std::make_unique<Sound>();
    jingleSound = std::make_unique<Sound>();
    spinMusicSound = std::make_unique<Sound>();
    countTickSound = std::make_unique<Sound>();
    spinBuzzSound.load(&soundSystem, kSpinBuzzFile, 1);
    marquee = std::make_unique<Marquee>(Marquee::standardText(currentPlayer), kMarqueeSpeed);
}

// By now the derived part is already gone, so the releaseMachineImages call inside releaseImages
// reaches the empty version of this class and not a derived machine's override.
FiveReelMachine::~FiveReelMachine() {
    marquee.reset();
    meterFont.reset();
    FiveReelMachine::releaseImages();
    reelStopSound.reset();
    jingleSound.reset();
    spinMusicSound.reset();
    countTickSound.reset();
    spinBuzzSound.release();
    effectSound.release();
}

// ---- pictures and sounds ----

int FiveReelMachine::resetImages() {
    Screen::resetImages();
    dropPictures();
    return 0;
}

// Returns the picture slots to null for both resetImages and releaseImages. Resetting an empty
// unique_ptr does nothing. The meter font is not touched: it lasts until loadImages replaces it or
// the destructor runs.
void FiveReelMachine::dropPictures() {
    cursorPicture.reset();
    for (auto* picture : {&reelPlatePicture, &paytableGlassPicture, &litPlatePicture, &paytableButtonPicture,
                          &reelsButtonPicture, &symbolSheetPicture, &blurSheetPicture, &ledPicture}) {
        picture->reset();
    }
    dropInsertMoneyPopup();
    for (auto& picture : blurPictures) picture.reset();
    for (auto& picture : boxPictures) picture.reset();
    for (auto& picture : paylinePictures) picture.reset();
    for (auto& picture : denominationPictures) picture.reset();
}

int FiveReelMachine::createImages() {
    Screen::createImages();
    // Fills a slot only when it is empty, so a repeated createImages keeps surfaces that are
    // already there, along with anything loaded into them.
    const auto make = [](std::unique_ptr<Surface>& picture) {
        if (!picture) picture = std::make_unique<Surface>();
    };
    make(cursorPicture);
    for (auto* picture : {&reelPlatePicture, &paytableGlassPicture, &litPlatePicture, &paytableButtonPicture,
                          &reelsButtonPicture, &symbolSheetPicture, &blurSheetPicture, &ledPicture}) {
        make(*picture);
    }
    createInsertMoneyPopup();
    for (auto& picture : blurPictures) make(picture);
    for (auto& picture : boxPictures) make(picture);
    for (auto& picture : paylinePictures) make(picture);
    for (auto& picture : denominationPictures) make(picture);
    return 0;
}

int FiveReelMachine::releaseImages() {
    Screen::releaseImages();
    dropPictures();
    releaseMachineImages();
    return 0;
}

int FiveReelMachine::loadImages() {
    Screen::loadImages();
    const auto& files = machineRules().files;
    loadPictureInto(reelPlatePicture, files.reelPlate, false);
    loadPictureInto(paytableGlassPicture, files.paytableGlass, false);
    loadPictureInto(litPlatePicture, files.litPlate, true);
    loadPictureInto(paytableButtonPicture, files.paytableButton, true);
    loadPictureInto(reelsButtonPicture, files.reelsButton, true);
    loadPictureInto(cursorPicture, kCursorFile, true);
    loadPictureInto(symbolSheetPicture, files.symbolSheet, false);
    // Assigning a new font frees the previous one, so loading the images again does not pile up
    // fonts. Until this has run, drawMeters finds no font and leaves out the four common meters.
    meterFont = std::make_unique<KenoFontSmall>(&display);
    meterFont->setColor(255, 255, 255);
    // The file number, 0 to 4, becomes the slot index, which is also the boxStage that drawCellBox
    // shows.
    for (int i = 0; i < 5; ++i) loadPictureInto(boxPictures[i], numbered(kBoxPattern, i), true);
    const auto& paylines = machineRules().paylines;
    // Bounded by both the rules' table and the fixed array, so paylines beyond kMaxLines get no
    // picture instead of writing past the end.
    for (size_t line = 0; line < paylines.size() && line < std::size(paylinePictures); ++line) {
        // A payline may have no file. Its slot then stays as it was, and drawWinLine skips a
        // picture that is not created.
        if (paylines[line].file) loadPictureInto(paylinePictures[line], paylines[line].file, true);
    }
    // A single sheet takes precedence over five numbered files. drawReels makes the same choice by
    // asking whether the sheet was created, so one of the two sources is enough.
    if (files.blurSheet) {
        loadPictureInto(blurSheetPicture, files.blurSheet, false);
    } else if (files.blurPattern) {
        for (int i = 0; i < 5; ++i) loadPictureInto(blurPictures[i], numbered(files.blurPattern, i), true);
    }
    loadInsertMoneyPopup();
    loadMachineImages();
    for (size_t i = 0; i < kDenominationPictures.size(); ++i) {
        loadPictureInto(denominationPictures[i], kDenominationPictures[i], true);
    }
    loadPictureInto(ledPicture, kLedFile, true);
    return 0;
}

int FiveReelMachine::loadSounds() {
    Screen::loadSounds();
    reelStopSound->load(&soundSystem, kReelStopFile, 1);
    if (machineRules().files.spinMusic) spinMusicSound->load(&soundSystem, machineRules().files.spinMusic, 1);
    // The count of voices also decides the route in playCountSound: above 0 it plays this slot,
    // otherwise it loads the tick into effectSound.
    if (machineRules().files.countSoundVoices > 0)
        countTickSound->load(&soundSystem, kCountFile, machineRules().files.countSoundVoices);
    // What play loads by file (the jingles, the coin and count one-shots) is decoded now, off the main
    // thread, so loading it while playing is a lookup.
    for (const char* jingle : machineRules().files.jingles) {
        // Unused entries in the jingle table are null and are passed over.
        if (jingle) preloadSound(&soundSystem, jingle);
    }
    preloadSound(&soundSystem, kCountFile);
    preloadSound(&soundSystem, kCoinInFile);
    loadMachineSounds();
    return 0;
}

// ---- frame ----

int FiveReelMachine::tick() {
    Screen::tick();
    // Stepping before drawing lets the frame show the state reached in this tick and not that of
    // the previous one.
    step();
    draw();
    return 0;
}

// Gives the milliseconds the caller may wait before the next tick has something to do: the
// smallest of the clocks that are running, or 0 to step at once.
uint32_t FiveReelMachine::msUntilNextStep(uint32_t now) const {
    const auto& s = machineRules().states;
    // During a bonus, and in any state other than idle and showWins, there is no waiting.
    if (isBonusState() || (spinState != s.idle && spinState != s.showWins)) return 0;
    uint32_t wait = std::min({msUntilBaseStep(now), msUntilCaretBlink(now), msUntilIdleStep(now)});
    if (spinState == s.showWins)
        wait = std::min({wait, msUntilShowWinsStep(now), msUntilShowWinsAnimationStep(now)});
    // Keeps the wait from running past the moment the pressed coin button goes dark. Pressed 300
    // ms ago, it leaves 1000 - 300 = 700 ms. The unsigned subtraction stays right when the
    // millisecond clock wraps: now 100 with a press at 4294967196 gives 200.
    if (now - betPressedTime < kPressedButtonMs)
        wait = std::min(wait, kPressedButtonMs - (now - betPressedTime));
    // The marquee moves only on the paytable page, so its clock counts only while that page is
    // open and the strip exists.
    if (paytableOpen && marquee && marquee->strip)
        wait = std::min(wait, msUntilAfter(now, marquee->lastStepTime, Marquee::kStepMs));
    return wait;
}

int FiveReelMachine::draw() {
    // A bonus comes before the paytable page, and both return early: they paint the frame
    // themselves, without the reels, the menu or the popup.
    if (isBonusState()) {
        drawBonus();
        return 0;
    }
    if (paytableOpen) {
        drawPaytablePage();
        return 0;
    }
    drawPicture(reelPlatePicture.get(), 0, 0);
    drawWhole(paytableButtonPicture.get(), kPaytableButtonPlace.x, kPaytableButtonPlace.y);
    // denominationIndex must lie in 0 to 9, since it is used here without a check.
    drawWhole(denominationPictures[denominationIndex].get(), kDenominationPlace.x, kDenominationPlace.y);
    drawMeters();
    drawPressedButtons();
    // Unless hoverDrawnOnce is set, the highlight is drawn twice in a frame: here beneath the
    // reels, and again near the end above the win display and menu.
    if (!machineRules().hoverDrawnOnce) drawHover();
    drawReels();
    drawAfterReels();
    // Later calls cover earlier ones, so the boxes lie over the payline, and the payline over the
    // animated symbols.
    if (spinState == machineRules().states.showWins) {
        drawSymbolAnimations();
        drawWinLine();
        drawWinLineNumber();
        drawLineBoxes();
    }
    drawOverReels();
    drawDropdown();
    Screen::draw();
    if (insertMoneyOpen) drawInsertMoneyPopup();
    drawHover();
    // Last, so that nothing in the frame covers the pointer.
    drawPointer();
    return 0;
}

void FiveReelMachine::drawPaytablePage() {
    drawPicture(paytableGlassPicture.get(), 0, 0);
    drawWhole(reelsButtonPicture.get(), kReelsButtonPlace.x, kReelsButtonPlace.y);
    if (marquee) {
        // The strip is advanced as part of drawing, so it stands still while the page is closed.
        marquee->advance();
        marquee->draw(display.backSurface.get(), kMarqueePlace.x, kMarqueePlace.y, kMarqueeWidth);
    }
    // Drawn after the marquee, whose place it overlaps, so the overlay lies on top of the moving
    // text.
    drawWhole(ledPicture.get(), kLedPlace.x, kLedPlace.y);
    drawPointer();
}

// Reels stop from left to right. With reelsStopped at 2 during a spin, reels 0 and 1 show symbols
// and reels 2 to 4 are blurred; in any other state all five show symbols.
FiveReelMachine::ReelLook FiveReelMachine::reelLook(int reel) const {
    return spinState == machineRules().states.spinning && reel >= reelsStopped ? ReelLook::Blur
                                                                               : ReelLook::Symbols;
}

void FiveReelMachine::drawReels() {
    const auto& rules = machineRules();
    for (int reel = 0; reel < kReelCount; ++reel) {
        const ReelLook look = reelLook(reel);
        if (look == ReelLook::Hidden) continue;
        if (look == ReelLook::Symbols) {
            drawReelColumn(reel);
            continue;
        }
        // The phase keeps the reels from showing the same blur frame together. With blurFrame 3
        // and phase 4 the frame is 7 % 5 = 2. The sum must not be negative, because the result
        // indexes the five blur pictures.
        const int frame = (blurFrame + rules.blurPhase[static_cast<size_t>(reel)]) % 5;
        const int x = five_reel::kReelX[static_cast<size_t>(reel)];
        if (blurSheetPicture && blurSheetPicture->isCreated()) {
            // The frames are stacked downwards in the sheet, so frame 2 begins two frame heights
            // from the top.
            const int top = frame * rules.blurFrameHeight;
            drawPart(blurSheetPicture.get(),
                     Rect{0, top, five_reel::kSymbolWidth, top + rules.blurFrameHeight}, x, rules.blurTop);
        } else {
            drawPicture(blurPictures[frame].get(), x, rules.blurTop);
        }
    }
}

void FiveReelMachine::drawReelColumn(int reel) {
    const int h = machineRules().sheetRowHeight;
    for (int row = 0; row < kRowCount; ++row) {
        const int cell = five_reel::cellOf(reel, row);
        // The reel is passed along with the symbol, so a machine can give the same symbol
        // different artwork on different reels. A negative row means that nothing is drawn in the
        // cell.
        const int sheetRow = machineRules().symbolRow(reelWindow[static_cast<size_t>(cell)], reel);
        if (sheetRow < 0) continue;
        const Point place = five_reel::cellPosition(cell);
        // The sheet is one symbol wide, with rows of equal height: with h at 100, row 3 is cut
        // from 300 to 400.
        drawPart(symbolSheetPicture.get(), Rect{0, h * sheetRow, five_reel::kSymbolWidth, h * sheetRow + h},
                 place.x, place.y);
    }
}

void FiveReelMachine::drawMeters() {
    if (meterFont) {
        const auto& layout = machineRules().layout;
        const auto meter = [&](int64_t value, const Rect& box) {
            meterFont->drawTextInRect(BitmapFont::formatThousands(value), box, BitmapFont::kAlignCenter,
                                      BitmapFont::kAlignCenter);
        };
        meter(credits, layout.creditsMeter);
        meter(totalBet, layout.totalBetMeter);
        meter(lastBet, layout.lastBetMeter);
        meter(paid, layout.paidMeter);
    }
    // Outside the font check, so a machine's own meters are drawn even when the common ones are
    // not.
    drawMachineMeters();
}

void FiveReelMachine::drawLit(const Box& box) {
    drawSheetBoxAlpha(litPlatePicture.get(), box);
}

// A coin button glows for kPressedButtonMs after a bet press, whereas the button for the current
// number of lines stays lit. Buttons are found by value, and the value and box tables run in
// parallel: if coinButtonValues[1] equals betPerLine, coinButtons[1] lights. A value with no
// button lights nothing.
void FiveReelMachine::drawPressedButtons() {
    const auto& rules = machineRules();
    if (timeGetTime() - betPressedTime < kPressedButtonMs) {
        for (size_t i = 0; i < rules.coinButtonValues.size(); ++i) {
            if (rules.coinButtonValues[i] == betPerLine) drawLit(rules.layout.coinButtons[i]);
        }
    }
    for (size_t i = 0; i < rules.lineButtonValues.size(); ++i) {
        if (rules.lineButtonValues[i] == lines) drawLit(rules.layout.lineButtons[i]);
    }
}

int FiveReelMachine::drawHover() {
    // A highlight only where a click does what it shows: the insert-money popup takes every click, and
    // under the menu a click is the menu's.
    if (insertMoneyOpen) return 0;
    // The base's highlights come before the menu test, so they still appear when the menu takes
    // the clicks and the machine's own buttons must stay dark.
    Screen::drawHover();
    if (menuTakesClicks()) return 0;
    const int x = mainWindow.input.mouseX;
    const int y = mainWindow.input.mouseY;
    const auto& layout = machineRules().layout;
    const auto lightIfUnder = [&](const Box& box) {
        if (pointInBox(x, y, box)) drawLit(box);
    };
    lightIfUnder(layout.maxBet);
    lightIfUnder(layout.lobby);
    lightIfUnder(layout.cashier);
    for (const Box& box : layout.coinButtons) lightIfUnder(box);
    for (const Box& box : layout.lineButtons) lightIfUnder(box);
    return 0;
}

// Uses the machine's own box where its table reaches that far, otherwise one in a common column
// where only the height on screen varies: a numberBoxYs entry of 200 gives {66, 200, 24, 26}. The
// index must not be negative, which drawWinLineNumber checks first.
Box FiveReelMachine::numberBox(int lineIndex) const {
    const auto& boxes = machineRules().layout.numberBoxes;
    if (static_cast<size_t>(lineIndex) < boxes.size()) return boxes[static_cast<size_t>(lineIndex)];
    return {kNumberBoxX, machineRules().layout.numberBoxYs[static_cast<size_t>(lineIndex)], kNumberBoxWidth,
            kNumberBoxHeight};
}

void FiveReelMachine::drawWinLine() {
    const auto& rules = machineRules();
    // The payline appears only at the last of the five box stages. shownLine can also equal
    // lineCount, which stands for the scatter wins and has no payline picture.
    if (boxStage != 4 || shownLine < 0 || shownLine >= rules.lineCount) return;
    // The run is the number of reels the win covers, counted from the left; 0 means the line did
    // not win.
    const int run = lineRun[static_cast<size_t>(shownLine)];
    if (run <= 0 || static_cast<size_t>(shownLine) >= rules.paylines.size()) return;
    Surface* picture = paylinePictures[shownLine].get();
    if (!picture || !picture->isCreated()) return;
    recolour(picture, rules.lineColours[static_cast<size_t>(shownLine)]);
    const int height = rules.paylines[static_cast<size_t>(shownLine)].height;
    // Each piece takes the columns from left to right of the picture, at the payline's full
    // height, and has its own place on screen.
    for (const auto& piece : winLinePieces(shownLine, run, picture->width)) {
        drawPart(picture, Rect{piece.left, 0, piece.right, height}, piece.x, piece.y);
    }
}

std::vector<five_reel::PaylinePiece> FiveReelMachine::winLinePieces(int line, int run,
                                                                    int pictureWidth) const {
    const auto& rules = machineRules();
    const auto l = static_cast<size_t>(line);
    // The run table may be shorter than the payline table, and lines beyond its end are cut by the
    // general rule. The line must be within rules.paylines, as drawWinLine has checked.
    if (l < rules.paylineRuns.size()) {
        return five_reel::runPieces(rules.paylines[l], rules.paylineRuns[l], run, pictureWidth);
    }
    return five_reel::paylinePieces(rules.paylines[l], run, pictureWidth);
}

void FiveReelMachine::drawWinLineNumber() {
    // Also turns away the scatter pseudo-line, which has no entry of its own among the line
    // numbers.
    if (shownLine < 0 || shownLine >= machineRules().lineCount) return;
    if (lineRun[static_cast<size_t>(shownLine)] > 0) drawLit(numberBox(shownLine));
}

void FiveReelMachine::recolourBoxes(five_reel::Colour colour) {
    for (auto& picture : boxPictures) recolour(picture.get(), colour);
}

void FiveReelMachine::drawCellBox(int cell) {
    const Point place = five_reel::cellPosition(cell);
    // The frame starts a little outside the symbol: a cell at (100, 50) gets its box at (97, 49).
    // boxStage must be 0 to 4.
    drawWhole(boxPictures[boxStage].get(), place.x - 3, place.y - 1);
}

void FiveReelMachine::drawLineBoxes() {
    const auto& rules = machineRules();
    if (shownLine == rules.lineCount) {
        drawScatterBoxes();
        return;
    }
    if (shownLine < 0 || shownLine >= rules.lineCount) return;
    const int run = lineRun[static_cast<size_t>(shownLine)];
    if (run <= 0) return;
    // The lines share the same five box pictures, so they take this line's colour before any box
    // is drawn.
    recolourBoxes(rules.lineColours[static_cast<size_t>(shownLine)]);
    const auto& rows = rules.lines[static_cast<size_t>(shownLine)];
    // With rows {0, 1, 2, 1, 0} and a run of 3, boxes go round row 0 of reel 0, row 1 of reel 1
    // and row 2 of reel 2.
    for (int reel = 0; reel < run && reel < kReelCount; ++reel) {
        drawCellBox(five_reel::cellOf(reel, rows[static_cast<size_t>(reel)]));
    }
}

void FiveReelMachine::drawSymbolAnimations() {
    for (int cell = 0; cell < five_reel::kCellCount; ++cell) {
        if (!cellHighlight[static_cast<size_t>(cell)]) continue;
        Surface* frame = animationFrame(reelWindow[static_cast<size_t>(cell)]);
        // Without an animation frame the still symbol already drawn by drawReels stays visible.
        if (!frame) continue;
        const Point place = five_reel::cellPosition(cell);
        drawPicture(frame, place.x, place.y);
    }
}

void FiveReelMachine::drawScatterBoxes() {
    const int scatter = machineRules().scatter;
    // A scatter symbol of 0 means the machine has none.
    if (scatter == 0) return;
    recolourBoxes(five_reel::kScatterBoxColour);
    for (int cell = 0; cell < kCellCount; ++cell) {
        // Both tests are needed: a highlighted cell may hold another symbol, and a scatter may be
        // in the window without being highlighted.
        if (cellHighlight[static_cast<size_t>(cell)] && reelWindow[static_cast<size_t>(cell)] == scatter) {
            drawCellBox(cell);
        }
    }
}

void FiveReelMachine::drawInsertMoneyPopup() {
    drawInsertMoney(*this, kPopupLayout);
}

// ---- input ----

int FiveReelMachine::onMouseUp(int x, int y) {
    Screen::onMouseUp(x, y);
    return 0;
}

int FiveReelMachine::onMouseDown(int x, int y) {
    Screen::onMouseDown(x, y);
    return 0;
}

// ---- sounds ----

void FiveReelMachine::playCountSound() {
    if (machineRules().files.countSoundVoices > 0) {
        playSound(countTickSound.get(), volume());
        return;
    }
    effectSound.load(&soundSystem, kCountFile, 1);
    playSound(&effectSound, volume());
}

void FiveReelMachine::playCoinInSound() {
    effectSound.load(&soundSystem, kCoinInFile, 1);
    playSound(&effectSound, volume());
}

// Repeating the current index replays the slot without loading again. A new index stops the old
// jingle before the slot is given another file, and an index outside the table counts as having no
// file.
void FiveReelMachine::playJingle(int index, int percent) {
    const auto& jingles = machineRules().files.jingles;
    if (index != jingleIndex) {
        jingleSound->stopAll();
        const char* file =
            index >= 0 && index < five_reel::kMaxJingles ? jingles[static_cast<size_t>(index)] : nullptr;
        if (file) {
            jingleSound->load(&soundSystem, file,
                              std::max(1, machineRules().files.jingleVoices[static_cast<size_t>(index)]));
        }
        jingleIndex_ = index;
    }
    // Multiplying before dividing keeps the integer result: volume 80 at 50 percent gives 4000 /
    // 100 = 40, whereas 50 / 100 first would give 0.
    playSound(jingleSound.get(), volume() * percent / 100, machineRules().jinglesFullScale);
}

bool FiveReelMachine::jinglePlaying() const {
    return jingleSound && jingleSound->isPlaying(0);
}

void FiveReelMachine::cue(Cue what) {
    const auto& rules = machineRules();
    switch (what) {
        case Cue::Click:
            playClickSound();
            break;
        case Cue::Button:
            playButtonSound();
            break;
        case Cue::CoinIn:
            playCoinInSound();
            break;
        case Cue::CountTick:
            playCountSound();
            break;
        case Cue::ReelStop:
            // This branch plays the stop directly and leaves the player's volume out of it.
            if (rules.reelStopFullLoudness) {
                reelStopSound->play(0);
            } else {
                playSound(reelStopSound.get(), volume());
            }
            break;
        case Cue::SpinBuzzStart:
            if (rules.spinBuzz) playSoundLooping(&spinBuzzSound, volume());
            break;
        case Cue::SpinBuzzStop:
            spinBuzzSound.stopAll();
            break;
        case Cue::SpinMusicStart:
            // Needs both a music file and the player's option. playLooping reports the voice it
            // used through spinMusicVoice, so that the stop cue can halt that voice.
            if (rules.files.spinMusic && currentPlayer.optionToggle)
                spinMusicSound->playLooping(0, &spinMusicVoice);
            break;
        case Cue::SpinMusicStop:
            // Looks at the voice and not at the option, so music already running is halted even if
            // the player has switched the option off since. Setting -1 afterwards makes a second
            // stop do nothing.
            if (spinMusicVoice >= 0) spinMusicSound->haltVoice(spinMusicVoice);
            spinMusicVoice = -1;
            break;
    }
}

// ---- money and statistics ----

void FiveReelMachine::recordSpin(const machine_money::SpinBooking& spin) {
    machine_money::bookSpin(currentPlayer, id, spin, winRun, loseRun);
}

void FiveReelMachine::recordBonusAward(int64_t total) {
    // The two bonus totals are booked along with the denomination in play, while the largest win
    // is booked from the total alone.
    machine_money::bookBonusAward(currentPlayer, id, total, denomination);
}

void FiveReelMachine::recordBonusWinnings(int64_t total) {
    machine_money::bookBonusWinnings(currentPlayer, id, total, denomination);
}

void FiveReelMachine::recordLargestBonusWin(int64_t total) {
    machine_money::bookLargestBonusWin(currentPlayer, id, total);
}
