/*
 * Redraws a partly drawn frame whole on a copy and compares the two row by row, keeping counts and
 * the first mismatch in one shared record. The copy stands in as the global back surface while the
 * callback runs.
 */
#include "casino/partial_draw_check.h"

#include <cstring>
#include <memory>
#include <utility>

#include "engine/display.h"
#include "engine/surface.h"

PartialDrawCheck& partialDrawCheck() {
    static PartialDrawCheck check;
    return check;
}

void checkPartialDraw(const char* screen, const std::function<void()>& drawWhole) {
    PartialDrawCheck& check = partialDrawCheck();
    if (!check.on) return;
    // The count before the increment decides: with every at 3, frames 0, 3 and 6 are due. The
    // message below numbers them from 1.
    const uint64_t frame = check.partialFrames++;
    Surface* drawn = display.backSurface.get();
    if (!drawn || !drawn->isCreated() ||
        frame % static_cast<uint64_t>(check.every < 1 ? 1 : check.every) != 0)
        return;
    auto whole = std::make_unique<Surface>();
    if (whole->create(&display, drawn->width, drawn->height, false) != 0) return;
    const size_t rowBytes = static_cast<size_t>(drawn->width * drawn->bytesPerPixel());
    for (int y = 0; y < drawn->height; ++y) std::memcpy(whole->row(y), drawn->row(y), rowBytes);
    // The swaps move only ownership, so the drawn pointer stays valid; after the second, whole
    // holds the redraw.
    std::swap(display.backSurface, whole);
    drawWhole();
    std::swap(display.backSurface, whole);
    ++check.comparedFrames;
    for (int y = 0; y < drawn->height; ++y) {
        const uint8_t* a = drawn->row(y);
        const uint8_t* b = whole->row(y);
        if (std::memcmp(a, b, rowBytes) == 0) continue;
        if (check.unequalFrames++ == 0) {
            size_t i = 0;
            while (a[i] == b[i]) ++i;
            check.firstDifference =
                std::string(screen) + ", frame " + std::to_string(frame + 1) + " drawn in part, first at (" +
                std::to_string(static_cast<int>(i) / drawn->bytesPerPixel()) + ", " + std::to_string(y) + ")";
        }
        break;
    }
}
