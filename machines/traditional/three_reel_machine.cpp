/*
 * Puts the three-reel game on the screen and gives it sound. Each tick runs the base screen's
 * part, then step(), then draws the face, the paytable page or the bonus, whichever the state
 * calls for. Picture slots are made in the constructor, filled by loadImages and emptied together
 * on reset and release. The game's cues go to the cabinet first, and the jingles it turns down are
 * played from tracks found by their role. Spins are booked on the current player.
 */
#include "machines/traditional/three_reel_machine.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "casino/bitmap_font.h"
#include "casino/marquee.h"
#include "casino/player_record.h"
#include "casino/shell_pictures.h"
#include "engine/display.h"
#include "engine/window.h"

namespace boxes = three_reel_boxes;

namespace {
constexpr const char* kCursorFile = "..\\gfx\\Cursors\\Cursor.psd";
constexpr const char* kPaytableButtonFile = "..\\gfx\\SlotsCommon\\payglass.PSD";
constexpr const char* kCloseButtonFile = "..\\gfx\\SlotsCommon\\reels.PSD";
constexpr const char* kMarqueeFrameFile = "..\\gfx\\SlotsCommon\\OverlayLed.psd";

constexpr Point kPaytableButtonPlace{721, 22};
constexpr MachineScreen::PopupLayout kPopupLayout{{278, 88}, {317, 143}, {317, 202}};
constexpr Point kMarqueePlace{193, 563};
constexpr int kMarqueeWidth = 207;
constexpr Point kMarqueeFramePlace{191, 558};
constexpr int kMarqueeSpeed = 10;

Surface* backSurface() {
    return display.backSurface.get();
}

std::unique_ptr<BitmapFont> redDigitalFont(Display* on) {
    auto font = std::make_unique<DigitalFont>(on);
    font->setColor(240, 0, 0);
    return font;
}

// True when reel `reel` names a file no earlier reel names: it has a picture of its own.
bool ownsFile(const three_reel::MachineFiles& files, int reel,
              const char* (three_reel::MachineFiles::*file)(int) const) {
    // The member pointer lets the same test serve the strip files and the blur files.
    const char* own = (files.*file)(reel);
    if (!own) return false;
    for (int earlier = 0; earlier < reel; ++earlier) {
        // With files A, B, B, reel 1 owns B, while reel 2 finds it named by reel 1 and owns
        // nothing. The text is compared because equal names may lie at different addresses.
        const char* other = (files.*file)(earlier);
        if (other && std::strcmp(own, other) == 0) return false;
    }
    return true;
}

}  // namespace

const std::array<const char*, 10> ThreeReelMachine::kDenominationPictures =
    three_reel::kStandardLayout.denominationPictures;

ThreeReelMachine::ThreeReelMachine(const three_reel::MachineRules& rules)
    : ThreeReelGame(rules), layout(three_reel::layoutOf(rules)) {
    id = rules.screenId;
    // Reset comes before create, or it would drop the new surfaces. No override of a derived
    // machine can be reached while this constructor runs, so such a machine has to set up its own
    // pictures.
    ThreeReelMachine::resetImages();
    ThreeReelMachine::createImages();
    // Set before loadSounds, which preloads this file, or the common slot hit when it is null.
    cabinet.reelStopFile = rules.files.reelStopSound;
    cabinet.loadSounds(rules.spinBuzzVoices, rules.countUp.tick);
    for (const three_reel::Track& listed : three_reel::trackList(rules)) {
        // tracks and trackRoles grow together: trackFor takes the role at an index to belong to
        // the track at the same index.
        tracks.push_back(SlotCabinet::loadJingle(listed.file, listed.atEffectVolume));
        trackRoles.push_back(listed.roles);
    }
    if (rules.showsMarquee)
        marquee = std::make_unique<Marquee>(Marquee::standardText(currentPlayer), kMarqueeSpeed);
}

ThreeReelMachine::~ThreeReelMachine() {
    marquee.reset();
    tracks.clear();
    meterFont.reset();
    ThreeReelMachine::releaseImages();
    cabinet.releaseSounds();
}

// ---- pictures ----

int ThreeReelMachine::resetImages() {
    Screen::resetImages();
    dropPictures();
    return 0;
}

// Shared by reset and release, so both leave the same slots null. The meter font is not among
// them; loadImages replaces it.
void ThreeReelMachine::dropPictures() {
    cursorPicture.reset();
    for (auto* picture :
         {&reelPlatePicture, &buttonHighlightPicture, &reelStripPicture, &reelBlurPicture,
          &paytablePagePicture, &paytableButtonPicture, &closeButtonPicture, &reelOverlayPictures[0],
          &reelOverlayPictures[1], &paylinePicture, &marqueeFramePicture}) {
        picture->reset();
    }
    for (auto& picture : laterReelStripPictures) picture.reset();
    for (auto& picture : laterReelBlurPictures) picture.reset();
    for (auto& picture : denominationPictures) picture.reset();
    dropInsertMoneyPopup();
}

int ThreeReelMachine::createImages() {
    Screen::createImages();
    const auto make = [](std::unique_ptr<Surface>& picture) {
        // Fills only an empty slot, so calling createImages again keeps the surfaces already
        // there.
        if (!picture) picture = std::make_unique<Surface>();
    };
    make(cursorPicture);
    for (auto* picture :
         {&reelPlatePicture, &buttonHighlightPicture, &reelStripPicture, &reelBlurPicture,
          &paytablePagePicture, &paytableButtonPicture, &closeButtonPicture, &reelOverlayPictures[0],
          &reelOverlayPictures[1], &paylinePicture, &marqueeFramePicture}) {
        make(*picture);
    }
    // The strip and blur slots of the later reels are left out here; loadImages deals with them,
    // and only for reels that own a file.
    for (auto& picture : denominationPictures) make(picture);
    createInsertMoneyPopup();
    return 0;
}

int ThreeReelMachine::releaseImages() {
    Screen::releaseImages();
    dropPictures();
    return 0;
}

int ThreeReelMachine::loadImages() {
    Screen::loadImages();
    const auto& files = machineRules().files;
    loadPictureInto(cursorPicture, kCursorFile, true);
    loadPictureInto(reelPlatePicture, files.reelPlate, false);
    loadPictureInto(buttonHighlightPicture, layout.hoverPicture, true);
    loadPictureInto(reelStripPicture, files.reelStrip, false);
    loadPictureInto(reelBlurPicture, files.reelBlur, false);
    // Starts at 1 because the first reel uses the common strip and blur. The slots are shifted by
    // one: reel 1 goes to slot 0, reel 2 to slot 1.
    for (int reel = 1; reel < three_reel::kReelCount; ++reel) {
        if (ownsFile(files, reel, &three_reel::MachineFiles::stripFile))
            loadPictureInto(laterReelStripPictures[reel - 1], files.stripFile(reel), false);
        if (ownsFile(files, reel, &three_reel::MachineFiles::blurFile))
            loadPictureInto(laterReelBlurPictures[reel - 1], files.blurFile(reel), false);
    }
    loadPictureInto(paytablePagePicture, files.paytablePage, false);
    // The layout may bring its own font maker; otherwise the meters get the red digits.
    meterFont = layout.meterFont ? layout.meterFont(&display) : redDigitalFont(&display);
    loadPictureInto(paytableButtonPicture, files.paytableButton ? files.paytableButton : kPaytableButtonFile,
                    true);
    loadPictureInto(closeButtonPicture, files.closeButton ? files.closeButton : kCloseButtonFile, true);
    loadInsertMoneyPopup();
    loadPictureInto(reelOverlayPictures[0], layout.reelOverlays[0], true);
    loadPictureInto(reelOverlayPictures[1], layout.reelOverlays[1], true);
    // The machine's own payline picture goes before the layout's; when both are null nothing is
    // loaded.
    if (const char* payline = files.payline ? files.payline : layout.payline)
        loadPictureInto(paylinePicture, payline, true);
    for (size_t i = 0; i < layout.denominationPictures.size(); ++i) {
        // draw() picks these by denominationIndex, so the layout's list must keep the order of the
        // denominations.
        loadPictureInto(denominationPictures[i], layout.denominationPictures[i], true);
    }
    loadPictureInto(marqueeFramePicture, kMarqueeFrameFile, true);
    // Comes last, when the common pictures and the meter font have been dealt with.
    loadMachineImages();
    return 0;
}

// ---- drawing ----

int ThreeReelMachine::tick() {
    Screen::tick();
    // Steps before drawing, so the frame shows the state this step has led to.
    step();
    draw();
    return 0;
}

uint32_t ThreeReelMachine::msUntilNextStep(uint32_t now) const {
    const auto& s = machineRules().states;
    // A bonus or a round in progress wants its next step at once, hence 0. Idle and round over can
    // wait.
    if (isBonusState() || (spinState != s.idle && spinState != s.roundOver)) return 0;
    // The earliest need decides: waits of 200, 450 and 120 ms give 120, and a marquee due in 15 ms
    // on the open page brings that down to 15.
    uint32_t wait = std::min({msUntilBaseStep(now), msUntilCaretBlink(now), msUntilIdleStep(now)});
    if (paytableOpen && marquee && marquee->strip)
        wait = std::min(wait, msUntilAfter(now, marquee->lastStepTime, Marquee::kStepMs));
    return wait;
}

int ThreeReelMachine::draw() {
    // A bonus and the paytable page each replace the whole face, and the bonus is asked first, so
    // it hides an open page.
    if (isBonusState()) {
        drawBonus();
        return 0;
    }
    if (paytableOpen) {
        drawPaytablePage();
        return 0;
    }
    drawWhole(reelPlatePicture.get(), 0, 0);
    drawWhole(denominationPictures[denominationIndex].get(), layout.denomination.x, layout.denomination.y);
    drawBeforePaytableButton();
    drawWhole(paytableButtonPicture.get(), kPaytableButtonPlace.x, kPaytableButtonPlace.y);
    drawReels();
    drawPaylines();
    drawMeters();
    drawMachineMeters();
    // From here on the order is what lies on top: the popup covers the meters, the menu covers the
    // popup, and the cursor is drawn over everything.
    if (insertMoneyOpen) drawInsertMoneyPopup();
    drawDropdown();
    Screen::draw();
    drawHover();
    drawCursor();
    return 0;
}

void ThreeReelMachine::drawPaylines() {
    drawWhole(paylinePicture.get(), layout.paylinePlace.x, layout.paylinePlace.y);
}

void ThreeReelMachine::drawPaytablePage() {
    drawWhole(paytablePagePicture.get(), 0, 0);
    // The hook runs twice: with true for what belongs under the close button, with false for what
    // goes over it.
    drawOnPaytablePage(true);
    drawWhole(closeButtonPicture.get(), kCloseButtonPlace.x, kCloseButtonPlace.y);
    drawOnPaytablePage(false);
    if (marquee) {
        marquee->advance();
        marquee->draw(backSurface(), kMarqueePlace.x, kMarqueePlace.y, kMarqueeWidth);
        // The frame goes over the running text; it starts at x 191, two pixels to the left of the
        // text at 193.
        drawWhole(marqueeFramePicture.get(), kMarqueeFramePlace.x, kMarqueeFramePlace.y);
    }
    drawCursor();
}

void ThreeReelMachine::drawReels() {
    for (int reel = 0; reel < machineRules().reelCount; ++reel) {
        // On the standard face stop 3 gives 15 + floor(139.5) = 154, so rows 154 to 334 of the
        // strip show in the window. The pitch is not a whole number, so it is multiplied first and
        // rounded down once, which keeps errors from adding up.
        const int top = layout.stripTop +
                        static_cast<int>(std::floor(layout.stripPitch * reelPosition[reel])) +
                        reelOffset(reel);
        // With reelsStopped at 1, reel 0 shows its sharp strip while the others are still blurred.
        const bool turning = spinState == machineRules().states.spinning && reel >= reelsStopped;
        Surface* picture = turning ? reelBlurFor(reel) : reelStripFor(reel);
        const Point place = layout.reelPlaces[static_cast<size_t>(reel)];
        drawPart(picture, Rect{0, top, layout.reelWidth, top + layout.reelHeight}, place.x, place.y);
    }
    for (const auto& overlay : reelOverlayPictures) {
        for (const Point place : layout.reelPlaces) drawWhole(overlay.get(), place.x, place.y);
    }
}

void ThreeReelMachine::drawMeter(int64_t value, const Rect& edges) {
    // An empty box means that the face has no such meter, and before loadImages there is no font
    // to draw with.
    if (!meterFont || edges.right <= edges.left) return;
    meterFont->drawTextInRect(BitmapFont::formatThousands(value), edges, BitmapFont::kAlignCenter,
                              BitmapFont::kAlignCenter);
}

Surface* ThreeReelMachine::pictureFor(int reel, Surface* first, const std::unique_ptr<Surface> (&later)[2],
                                      const char* (three_reel::MachineFiles::*file)(int) const) const {
    const auto& files = machineRules().files;
    // The first reel naming the same file holds the picture.
    for (int owner = reel; owner > 0; --owner) {
        if (!ownsFile(files, owner, file)) continue;
        const char* mine = (files.*file)(reel);
        const char* theirs = (files.*file)(owner);
        if (mine && theirs && std::strcmp(mine, theirs) == 0) return later[owner - 1].get();
    }
    return first;
}

Surface* ThreeReelMachine::reelStripFor(int reel) const {
    return pictureFor(reel, reelStripPicture.get(), laterReelStripPictures,
                      &three_reel::MachineFiles::stripFile);
}

Surface* ThreeReelMachine::reelBlurFor(int reel) const {
    return pictureFor(reel, reelBlurPicture.get(), laterReelBlurPictures,
                      &three_reel::MachineFiles::blurFile);
}

void ThreeReelMachine::drawMeters() {
    drawMeter(paid, layout.paidMeter);
    drawMeter(credits, layout.creditsMeter);
    drawMeter(coins, layout.coinsMeter);
}

void ThreeReelMachine::drawInsertMoneyPopup() {
    drawInsertMoney(*this, kPopupLayout);
}

int ThreeReelMachine::drawHover() {
    // A highlight only where a click does what it shows: the insert-money popup takes every click, and
    // under the menu a click is the menu's.
    if (insertMoneyOpen) return 0;
    Screen::drawHover();
    // Tested after the base screen's hover, which is therefore still drawn while the menu takes
    // the clicks.
    if (menuTakesClicks()) return 0;
    const int x = mainWindow.input.mouseX;
    const int y = mainWindow.input.mouseY;
    for (const Box& box : layout.hoverBoxes) {
        if (pointInBox(x, y, box)) {
            // The highlight picture is laid out like the screen, so the button's box gives both
            // the part to copy and the place to put it.
            drawPart(buttonHighlightPicture.get(), box.edges(), box.x, box.y);
            break;
        }
    }
    return 0;
}

// ---- sounds ----

void ThreeReelMachine::playCoinInSound() {
    cabinet.playCoinInSound();
}

void ThreeReelMachine::playReelStopSound() {
    cabinet.playReelStopSound();
}

MusicTrack* ThreeReelMachine::track(size_t index) const {
    // An index past the list gives null, which the play, loop and stop calls accept and ignore.
    return index < tracks.size() ? tracks[index].get() : nullptr;
}

MusicTrack* ThreeReelMachine::trackFor(unsigned role) const {
    for (size_t i = 0; i < tracks.size(); ++i) {
        // Roles are bits, so one track can serve several of them; when two tracks share a role,
        // the one listed first is played.
        if (trackRoles[i] & role) return tracks[i].get();
    }
    return nullptr;
}

void ThreeReelMachine::playEffect(Sound& sound) {
    if (settling()) return;  // a round played out for a player leaving is silent
    playSound(&sound, currentPlayer.soundVolume);
}

void ThreeReelMachine::playTrack(MusicTrack* track) {
    SlotCabinet::playJingle(track);
}

void ThreeReelMachine::loopTrack(MusicTrack* track) {
    if (track && musicSystem) musicSystem->playLooping(track);
}

void ThreeReelMachine::stopTrack(MusicTrack* track) {
    if (track && musicSystem) musicSystem->stop(track);
}

void ThreeReelMachine::cue(Cue what) {
    // settling() is not tested here: SpinBuzzStop has to get through while a leaving player's
    // round is finished, or the buzz would keep looping.
    if (cabinet.play(*this, what)) return;
    switch (what) {
        case Cue::IntroJingle:
            // A machine that lists no track for the role gets null here and stays silent.
            playTrack(trackFor(three_reel::kIntroRole));
            break;
        case Cue::JackpotJingle:
            playTrack(trackFor(three_reel::kJackpotRole));
            break;
        case Cue::BigPayJingle1:
            playTrack(trackFor(three_reel::kBigPay1Role));
            break;
        case Cue::BigPayJingle2:
            playTrack(trackFor(three_reel::kBigPay2Role));
            break;
        default:
            break;
    }
}

// ---- money and statistics ----

void ThreeReelMachine::recordSpin(const machine_money::SpinBooking& spin) {
    // The spin is booked under this screen's id, which the constructor took from the rules.
    machine_money::bookSpin(currentPlayer, id, spin, winRun, loseRun);
}
