#include "machines/traditional/five_line_machine.h"

#include "casino/shell_pictures.h"
#include "engine/surface.h"

namespace three_reel {

Symbols lineSymbols(const Spin& spin, int line) {
    Symbols symbols{};
    const auto& rows = kFiveLines[static_cast<size_t>(line - 1)];
    for (int reel = 0; reel < kReelCount; ++reel) {
        switch (rows[static_cast<size_t>(reel)]) {
            case Row::Above:
                symbols[static_cast<size_t>(reel)] = spin.rowAbove(reel);
                break;
            case Row::Centre:
                symbols[static_cast<size_t>(reel)] = spin.symbol(reel);
                break;
            case Row::Below:
                symbols[static_cast<size_t>(reel)] = spin.rowBelow(reel);
                break;
        }
    }
    return symbols;
}

}  // namespace three_reel

FiveLineMachine::FiveLineMachine(const three_reel::MachineRules& rules, const char* indicatorFile)
    : ThreeReelMachine(rules), indicatorFile_(indicatorFile) {
    lineIndicatorPicture = std::make_unique<Surface>();
    payline4Picture = std::make_unique<Surface>();
    payline5Picture = std::make_unique<Surface>();
}

void FiveLineMachine::loadMachineImages() {
    loadPictureInto(payline4Picture, kPayline4File, true);
    loadPictureInto(payline5Picture, kPayline5File, true);
    loadPictureInto(lineIndicatorPicture, indicatorFile_, false);
}

int FiveLineMachine::releaseImages() {
    ThreeReelMachine::releaseImages();
    lineIndicatorPicture.reset();
    payline4Picture.reset();
    payline5Picture.reset();
    return 0;
}

void FiveLineMachine::drawLineIndicators() {
    for (int line = 1; line <= coins && line <= kMaxLines; ++line) {
        for (const Rect& region : kLineIndicatorRegions[static_cast<size_t>(line - 1)]) {
            if (region.right > region.left)
                drawPart(lineIndicatorPicture.get(), region, region.left, region.top);
        }
    }
}

void FiveLineMachine::drawBeforePaytableButton() {
    drawLineIndicators();
}

void FiveLineMachine::drawPaylines() {
    for (const Point place : kStraightLinePlaces) drawWhole(paylinePicture.get(), place.x, place.y);
    drawWhole(payline4Picture.get(), kPayline4Place.x, kPayline4Place.y);
    drawWhole(payline5Picture.get(), kPayline5Place.x, kPayline5Place.y);
}
