/*
 * Takes a display through its life: init, setMode, then present, which sends the back surface to
 * the screen. The fixture supplies an open 800x600 window, and each test makes its own Display on
 * it. The tests pin down the result codes: 0 for success, 2 for a refused mode, 3 for a missing
 * device or window, and 50 or 26 when a frame can't be shown. The platform layer's last frame and
 * restore count tell what really reached the screen.
 */
#include "engine/display.h"

#include <gtest/gtest.h>

#include "engine/clock.h"
#include "engine/surface.h"
#include "engine/window.h"
#include "platform/events.h"
#include "platform/video.h"
#include "surface_helpers.h"

namespace {

class DisplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The settings are global and outlive the fixture, so they are put back to defaults on
        // both sides of a test; a refusal left switched on would fail the next one.
        displaySettings() = DisplaySettings{};
        ASSERT_TRUE(window_.create("Spinvale Slots II", nullptr, nullptr, 0, 0, 0, 800, 600));
    }
    void TearDown() override {
        window_.destroy();
        displaySettings() = DisplaySettings{};
    }
    Window window_;
};

}  // namespace

TEST_F(DisplayTest, ModesAndTheirPixelFormats) {
    struct Case {
        const char* name;
        // The three flags are, in order: 16 bits as 555, refuse 16 bits, refuse 32 bits.
        DisplaySettings settings;
        int bits;
        int result;
        int formatId;
    };
    const Case cases[] = {
        {"16 bits is 565", {}, 16, 0, 2},
        {"16 bits asked as 555", {true, false, false}, 16, 0, 1},
        {"32 bits is 888", {}, 32, 0, 3},
        {"16 bits refused", {false, true, false}, 16, 2, 0},
        {"32 bits refused", {false, false, true}, 32, 2, 0},
        {"8 bits never offered", {}, 8, 2, 0},
    };
    for (const Case& c : cases) {
        displaySettings() = c.settings;
        // A new display for each case, so a refused mode can't be seen with the back surface of
        // the case before.
        Display d;
        EXPECT_EQ(d.init(), 0) << c.name;
        EXPECT_FALSE(d.driverList.empty()) << c.name;
        EXPECT_EQ(d.setMode(&window_, 800, 600, c.bits), c.result) << c.name;
        EXPECT_EQ(d.hwnd, &window_) << c.name;
        // The format pointer is set even after a refusal; it is formatId 0 that tells no mode is
        // in place.
        ASSERT_NE(d.pixelFormat, nullptr) << c.name;
        EXPECT_EQ(d.pixelFormat->formatId, c.formatId) << c.name;
        if (c.result == 0) {
            EXPECT_EQ(d.separateBack, 1) << c.name;
            ASSERT_TRUE(d.backSurface->isCreated()) << c.name;
            EXPECT_EQ(d.backSurface->width, 800) << c.name;
            EXPECT_EQ(d.backSurface->bytesPerPixel(), c.bits / 8) << c.name;
            // Compared by address: the surface clips to the display's own rectangle, not to a copy
            // of it.
            EXPECT_EQ(d.backSurface->clipRect, &d.screenRect) << c.name;
            EXPECT_EQ(d.screenRect.right, 800) << c.name;
            EXPECT_EQ(d.screenRect.bottom, 600) << c.name;
            // Full green is 63 << 5 = 0x07E0 with six bits, 31 << 5 = 0x03E0 with five, and 255 <<
            // 8 = 0xFF00 in 32 bits.
            EXPECT_EQ(d.color(0, 255, 0), c.bits == 32      ? 0x00FF00u
                                          : c.formatId == 1 ? 0x03E0u
                                                            : 0x07E0u)
                << c.name;
        } else {
            EXPECT_FALSE(d.backSurface->isCreated()) << c.name;
            EXPECT_EQ(d.separateBack, 0) << c.name;
        }
    }
}

TEST_F(DisplayTest, RefusedSixteenBitsFallsBackToFreshThirtyTwo) {
    Display d;
    d.init();
    // Set after init, so the refusal is seen to count at the moment the mode is asked for.
    displaySettings().refuse16 = true;
    EXPECT_EQ(d.setMode(&window_, 800, 600, 16), 2);
    EXPECT_EQ(d.setMode(&window_, 800, 600, 32), 0);
    EXPECT_EQ(d.pixelFormat->formatId, 3);
    EXPECT_EQ(d.pixelFormat->bitsPerPixel, 32);
}

TEST_F(DisplayTest, WithoutDeviceOrWindowTheModeIsRefusedAccess) {
    Display noDevice;
    EXPECT_EQ(noDevice.setMode(&window_, 800, 600, 16), 3);
    Display d;
    d.init();
    EXPECT_EQ(d.setMode(nullptr, 800, 600, 16), 3);
    // A window object on which create was never called: the pointer is good, but there is no
    // window behind it.
    Window gone;
    EXPECT_EQ(d.setMode(&gone, 800, 600, 32), 3);
}

TEST_F(DisplayTest, PresentUploadsTheBackSurfaceItself) {
    Display d;
    EXPECT_EQ(d.present(), 50) << "no back surface yet";
    d.init();
    // The same display goes from 16 to 32 bits, so the second round also checks that a mode can be
    // replaced.
    for (int bits : {16, 32}) {
        ASSERT_EQ(d.setMode(&window_, 800, 600, bits), 0) << bits;
        d.backSurface->fill(d.color(10, 200, 30));
        // The last pixel of the last row, with a value that fits both depths.
        setPixel(*d.backSurface, 799, 599, 0x1234);
        EXPECT_EQ(d.present(), 0) << bits;
        // No copy in between: the screen gets the back surface's own rows.
        const platform::PresentedFrame shown = platform::lastPresentedFrame();
        EXPECT_EQ(shown.pixels, d.backSurface->pixels) << bits;
        EXPECT_EQ(shown.pitch, d.backSurface->pitch) << bits;
        EXPECT_EQ(d.backSurface->locked, 0) << bits;
    }
    // A lost surface is restored before the upload; nothing has to be redrawn.
    EXPECT_TRUE(d.backSurface->restore());
    // Restoring the surface counts one loss, which the next present clears.
    EXPECT_EQ(d.surfacesLost, 1);
    EXPECT_EQ(d.present(), 0);
    EXPECT_EQ(d.surfacesLost, 0);
    EXPECT_EQ(pixelAt(*d.backSurface, 799, 599), 0x1234u);
    EXPECT_EQ(platform::lastPresentedFrame().pixels, d.backSurface->pixels);
}

// The window system reports the screen's picture lost (a refused frame, a device reset): the renderer is
// re-created and the frame shown again from the back surface, nothing redrawn or reloaded; a frame
// refused even after that is dropped and the next one is tried.
TEST_F(DisplayTest, APictureTheScreenLostIsRestoredAndShownAgain) {
    Display d;
    d.init();
    ASSERT_EQ(d.setMode(&window_, 800, 600, 16), 0);
    setPixel(*d.backSurface, 799, 599, 0x1234);
    // The count runs on across tests, so only differences from here are compared.
    const int restores = platform::videoRestoreCount();
    platform::refuseNextFrames(1);
    // The first try is refused, the renderer is restored once and the second try succeeds.
    EXPECT_EQ(d.present(), 0);
    EXPECT_EQ(platform::videoRestoreCount(), restores + 1);
    EXPECT_EQ(platform::lastPresentedFrame().pixels, d.backSurface->pixels);
    EXPECT_EQ(pixelAt(*d.backSurface, 799, 599), 0x1234u);

    platform::refuseNextFrames(2);
    // Two refusals use up both tries of one present, with a single restore between them. The
    // present after that meets no refusal, so the count stays at two.
    EXPECT_EQ(d.present(), 26);
    EXPECT_EQ(platform::videoRestoreCount(), restores + 2);
    EXPECT_EQ(d.present(), 0);
    EXPECT_EQ(platform::videoRestoreCount(), restores + 2);

    // A reset reported as an event is restored when the window's messages are read.
    window_.discardPending();
    // Older messages were dropped just before, so the reset is what the pump finds.
    platform::pushRendererReset();
    window_.pumpMessages();
    EXPECT_EQ(platform::videoRestoreCount(), restores + 3);
    EXPECT_EQ(d.present(), 0);
}

TEST_F(DisplayTest, OnlyTheSystemClockPacesFrames) {
    Display d;
    d.init();
    ASSERT_EQ(d.setMode(&window_, 800, 600, 16), 0);
    {
        // Tests and the runner drive a manual clock: presenting never waits on real time.
        ManualClock clock(1000);
        EXPECT_EQ(d.present(), 0);
        EXPECT_FALSE(platform::lastPresentedFrame().paced);
    }
    // The manual clock ended with its block, which puts the system clock back in charge and pacing
    // with it.
    EXPECT_EQ(d.present(), 0);
    EXPECT_TRUE(platform::lastPresentedFrame().paced);
}
