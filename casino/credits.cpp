/*
 * Shows the credits: a list scrolls up under a blending layer while pictures fade in and out one
 * after another beside it. CreditsTimeline holds the state driven by the clock; each tick advances
 * it and then draws from it. When the back surface still holds the previous frame, only the
 * changed areas are rebuilt, with drawn_ telling what that frame showed; otherwise the whole frame
 * is drawn. Both ways must stack the layers in the same order, or the picture would differ between
 * them. A click or a key returns to the cashier.
 */
#include "casino/credits.h"

#include <algorithm>
#include <string>

#include "casino/partial_draw_check.h"
#include "casino/shell_pictures.h"
#include "engine/clock.h"
#include "engine/display.h"
#include "engine/surface.h"

// Cycles through fade in, hold, fade out and pause, while the list scrolls on its own clock. A
// late call makes one step, not several, because the times are set to now rather than moved on by
// the interval.
void CreditsTimeline::update(uint32_t now) {
    switch (fadeState) {
        case FadingIn:
            if (now - fadeTime > kFadeStepMs) {
                // From 0, the 26th step reaches 260 and is cut to 255.
                opacity += 10;
                fadeTime = now;
                if (opacity > 254) {
                    opacity = 255;
                    fadeState = Holding;
                    holdStart = now;
                }
            }
            break;
        case Holding:
            if (now - holdStart > kHoldMs) fadeState = FadingOut;
            break;
        case FadingOut:
            if (now - fadeTime > kFadeStepMs) {
                // From 255, the 25th step gives 5 and the 26th gives -5, which becomes 0; opacity
                // therefore has to be signed.
                opacity -= 10;
                fadeTime = now;
                if (opacity < 0) {
                    opacity = 0;
                    fadeState = Pausing;
                    pauseStart = now;
                }
            }
            break;
        case Pausing:
            if (now - pauseStart >= kPauseMs) {
                fadeState = FadingIn;
                // Changed while the opacity is 0, so the swap is not seen; the first picture
                // follows the last.
                pictureIndex = (pictureIndex + 1) % kPictures;
            }
            break;
        default:
            break;
    }
    if (now - listTime >= kListStepMs) {
        if (--listY < kListEnd) listY = kListStart;
        listTime = now;
    }
}

// Mirrors the tests in update: msUntilAfter where update uses >, msUntilAtLeast where it uses >=.
// Change both together, or a tick comes too early to do anything or later than the step is due.
uint32_t CreditsTimeline::msUntilStep(uint32_t now) const {
    uint32_t fade = 0;
    switch (fadeState) {
        case FadingIn:
        case FadingOut:
            fade = msUntilAfter(now, fadeTime, kFadeStepMs);
            break;
        case Holding:
            fade = msUntilAfter(now, holdStart, kHoldMs);
            break;
        case Pausing:
            fade = msUntilAtLeast(now, pauseStart, kPauseMs);
            break;
        default:
            break;
    }
    return std::min(fade, msUntilAtLeast(now, listTime, kListStepMs));
}

CreditsScreen::CreditsScreen() : timeline(timeGetTime()) {
    id = kCreditsScreenId;
    CreditsScreen::resetImages();
    CreditsScreen::createImages();
}

CreditsScreen::~CreditsScreen() {
    CreditsScreen::releaseImages();
}

int CreditsScreen::resetImages() {
    back.reset();
    backBlender.reset();
    creditsList.reset();
    for (auto& p : pictures) p.reset();
    return 0;
}

int CreditsScreen::releaseImages() {
    return CreditsScreen::resetImages();
}

int CreditsScreen::createImages() {
    back = std::make_unique<Surface>();
    backBlender = std::make_unique<Surface>();
    creditsList = std::make_unique<Surface>();
    for (auto& p : pictures) p = std::make_unique<Surface>();
    return 0;
}

int CreditsScreen::loadImages() {
    loadPictureInto(back, "..\\gfx\\EndCredits\\Back.psd");
    loadPictureInto(backBlender, "..\\gfx\\EndCredits\\BackBlender.psd", true);
    loadPictureInto(creditsList, "..\\gfx\\EndCredits\\TestCreditsList.psd", true);
    for (int i = 0; i < CreditsTimeline::kPictures; ++i) {
        loadPictureInto(pictures[i], "..\\gfx\\EndCredits\\screen" + std::to_string(i) + ".psd");
    }
    // The first two pictures leave their pure green areas out at every opacity.
    for (int i = 0; i < 2; ++i) {
        pictures[i]->setColorKey(display.color(0, 255, 0));
        pictures[i]->useColorKey = 1;
    }
    return 0;
}

int CreditsScreen::tick() {
    timeline.update(timeGetTime());
    draw();
    return 0;
}

namespace {

constexpr int kListX = 50;
constexpr int kPictureX = 434;
constexpr int kPictureY = 162;

// Draws the picture at its usual place and lets the clip alone cut it, so the pixels line up with
// a whole draw. clipRect points at the caller's rectangle, so the old pointer is restored before
// that rectangle can go out of scope.
void blitClipped(Surface* picture, Surface* dest, int x, int y, const Rect& clip, bool alpha) {
    if (!picture || !picture->isCreated()) return;
    const Rect* saved = picture->clipRect;
    picture->clipRect = &clip;
    Rect whole{0, 0, picture->width, picture->height};
    if (alpha) {
        picture->blitAlpha(dest, x, y, &whole);
    } else {
        picture->blit(dest, x, y, &whole);
    }
    picture->clipRect = saved;
}

}  // namespace

// If 41 frames had been presented at the last draw, the count must be 42 now; any other number
// means a full draw. drawChanged is tested last because it draws by itself, and it returns false
// only before touching the surface.
int CreditsScreen::draw() {
    Surface* dest = display.backSurface.get();
    if (!dest || !dest->isCreated()) return 0;
    // The back surface still holds the frame drawn last when that was presented and nothing since.
    if (drawn_.dest == dest && display.framesPresented() == drawn_.presentedAt + 1 && drawChanged(dest)) {
        checkPartialDraw("the credits", [this] { drawWhole(display.backSurface.get()); });
    } else {
        drawWhole(dest);
    }
    drawn_ = {dest, display.framesPresented(), timeline.listY, timeline.pictureIndex, timeline.opacity};
    return 0;
}

void CreditsScreen::drawWhole(Surface* dest) {
    drawPicture(back.get(), 0, 0);
    drawPictureAlpha(creditsList.get(), kListX, timeline.listY);
    drawPictureAlpha(backBlender.get(), 0, 0);
    drawPictureShown(dest);
}

bool CreditsScreen::drawChanged(Surface* dest) {
    // Each frame draws the list under the blender and the picture over it, nothing else moves: the
    // frame changes in the list's column when it scrolled and in the picture's box when it faded or
    // changed. The two are drawn apart only while they do not meet.
    if (!creditsList || !creditsList->isCreated()) return false;
    const auto blenderArea = [dest](Rect r) { return alphaGroupAligned(r, 0, dest->width, dest->width); };
    const Rect column = blenderArea({kListX, 0, kListX + creditsList->width, dest->height});
    Surface* shown = pictures[timeline.pictureIndex].get();
    Rect box{};
    if (shown && shown->isCreated()) {
        box = blenderArea({kPictureX, kPictureY, kPictureX + shown->width, kPictureY + shown->height});
        // Comparing left and right is enough, because the column spans the full height.
        if (column.right > box.left && column.left < box.right) return false;
    }
    if (timeline.listY != drawn_.listY) {
        // The rows the list left and the rows it covers now.
        Rect rows = column;
        // Going from y = 100 to 99 with a list 300 high gives rows 99 to 400, bottom excluded. The
        // jump back to the start is covered too, as the range spans both positions.
        rows.top = std::max(std::min(timeline.listY, drawn_.listY), 0);
        rows.bottom = std::min(std::max(timeline.listY, drawn_.listY) + creditsList->height, dest->height);
        if (rows.top < rows.bottom) redraw(dest, rows, true);
    }
    if (box.right > box.left &&
        (timeline.pictureIndex != drawn_.pictureIndex || timeline.opacity != drawn_.opacity)) {
        // The background is put back first, since blending onto the picture already there would
        // mix the old one into the new. The list can be left out, as the box does not meet its
        // column.
        redraw(dest, box, false);
        drawPictureShown(dest);
    }
    // Not named to the present: the list's text fills only some rows of its column, and comparing the
    // frame finds those, where scaling the whole column into the window would cost more.
    return true;
}

// The background is blitted without alpha and wipes the old pixels; without it the alpha layers
// would pile up from frame to frame.
void CreditsScreen::redraw(Surface* dest, const Rect& area, bool list) {
    blitClipped(back.get(), dest, 0, 0, area, false);
    if (list) blitClipped(creditsList.get(), dest, kListX, timeline.listY, area, true);
    blitClipped(backBlender.get(), dest, 0, 0, area, true);
}

void CreditsScreen::drawPictureShown(Surface* dest) {
    Surface* shown = pictures[timeline.pictureIndex].get();
    if (shown && shown->isCreated()) {
        Rect src;
        makeRect(&src, 0, 0, shown->width, shown->height);
        shown->blitBlend(dest, kPictureX, kPictureY, &src, timeline.opacity);
    }
}

int CreditsScreen::handleClick(int, int) {
    requestSwitch(kCashierScreenId);
    return 0;
}

int CreditsScreen::handleKey(int) {
    requestSwitch(kCashierScreenId);
    return 0;
}
