#include "casino/credits.h"

#include <algorithm>
#include <string>

#include "casino/shell_pictures.h"
#include "engine/clock.h"
#include "engine/display.h"
#include "engine/surface.h"

void CreditsTimeline::update(uint32_t now) {
    switch (fadeState) {
        case FadingIn:
            if (now - fadeTime > kFadeStepMs) {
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

int CreditsScreen::draw() {
    drawPicture(back.get(), 0, 0);
    drawPictureAlpha(creditsList.get(), 50, timeline.listY);
    drawPictureAlpha(backBlender.get(), 0, 0);
    Surface* shown = pictures[timeline.pictureIndex].get();
    if (shown && shown->isCreated() && display.backSurface) {
        Rect src;
        makeRect(&src, 0, 0, shown->width, shown->height);
        shown->blitBlend(display.backSurface.get(), 434, 162, &src, timeline.opacity);
    }
    return 0;
}

int CreditsScreen::handleClick(int, int) {
    requestSwitch(kCashierScreenId);
    return 0;
}

int CreditsScreen::handleKey(int) {
    requestSwitch(kCashierScreenId);
    return 0;
}
