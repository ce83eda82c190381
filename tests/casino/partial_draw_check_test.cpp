// The check that compares a frame drawn in part with a whole redraw of the same state.
#include "casino/partial_draw_check.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/display.h"
#include "engine/surface.h"

namespace {

TEST(PartialDrawCheck, ComparesDueFramesWithTheWholeRedrawAndNamesTheFirstDifference) {
    display.pixelFormat = std::make_unique<PixelFormat>();
    display.pixelFormat->setMasks(16, 0xF800, 0x07E0, 0x001F);
    display.backSurface = std::make_unique<Surface>();
    ASSERT_EQ(display.backSurface->create(&display, 64, 48), 0);
    Surface* const back = display.backSurface.get();
    back->fill(0x1111);
    struct Case {
        const char* name;
        bool on;
        int every;
        int frames;
        int wrongFrame;  // the frame (0-based) whose whole redraw differs, -1 for none
        uint64_t compared, unequal;
    };
    const Case cases[] = {
        {"off: nothing drawn again", false, 1, 4, 0, 0, 0},
        {"every frame, all equal", true, 1, 4, -1, 4, 0},
        {"every frame, one differs", true, 1, 4, 2, 4, 1},
        {"every third frame", true, 3, 7, 1, 3, 0},
    };
    for (const Case& c : cases) {
        partialDrawCheck() = PartialDrawCheck{};
        partialDrawCheck().on = c.on;
        partialDrawCheck().every = c.every;
        int redraws = 0;
        for (int frame = 0; frame < c.frames; ++frame) {
            checkPartialDraw("a screen", [&] {
                ++redraws;
                ASSERT_NE(display.backSurface.get(), back) << c.name << ": drawn into a copy";
                // The copy starts as the frame drawn; the redraw changes one pixel only when wrong.
                if (frame == c.wrongFrame) display.backSurface->row(17)[2 * 5] ^= 1;
            });
            EXPECT_EQ(display.backSurface.get(), back) << c.name;
        }
        const PartialDrawCheck& check = partialDrawCheck();
        EXPECT_EQ(check.comparedFrames, c.compared) << c.name;
        EXPECT_EQ(static_cast<uint64_t>(redraws), c.compared) << c.name;
        EXPECT_EQ(check.unequalFrames, c.unequal) << c.name;
        if (c.unequal) {
            EXPECT_EQ(check.firstDifference, "a screen, frame 3 drawn in part, first at (5, 17)") << c.name;
        }
    }
    partialDrawCheck() = PartialDrawCheck{};
    display.backSurface.reset();
    display.pixelFormat.reset();
}

}  // namespace
