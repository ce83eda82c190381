// The credits' fades and scrolling list, stepped by hand.
#include "casino/credits.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <vector>

#include "casino/partial_draw_check.h"
#include "casino/player_record.h"
#include "engine/clock.h"
#include "engine/display.h"
#include "engine/load_errors.h"
#include "engine/processor.h"
#include "engine/surface.h"
#include "shell_game_support.h"

namespace {

namespace fs = std::filesystem;

// The step needs more than 50 ms since the last one, not exactly 50: with a start at 1000, 1050
// still shows opacity 0, and 1051 adds the first 10.
TEST(CreditsTimeline, FirstFadeStepComesAfter50Ms) {
    CreditsTimeline t(1000);
    t.update(1050);
    EXPECT_EQ(t.opacity, 0);
    t.update(1051);
    EXPECT_EQ(t.opacity, 10);
}

TEST(CreditsTimeline, OnePictureFadesInHoldsFadesOutAndPauses) {
    CreditsTimeline t(0);
    uint32_t now = 0;
    std::vector<int> rising;
    while (t.fadeState == CreditsTimeline::FadingIn) {
        // 51 ms is the shortest interval that passes the 50 ms wait, so each call takes one fade
        // step and the vector holds every opacity in turn.
        t.update(now += 51);
        rising.push_back(t.opacity);
    }
    // Twenty-five steps of 10 reach 250; the 26th would make 260 and is held at 255, so the last
    // step is only 5.
    ASSERT_EQ(rising.size(), 26u);  // 10, 20 ... 250, then 255
    EXPECT_EQ(rising[24], 250);
    EXPECT_EQ(rising[25], 255);
    const uint32_t holdStart = now;
    // The hold counts from the update that reached 255, and again the limit itself is not enough:
    // 5000 ms later it still holds, 5001 ms later it ends.
    t.update(holdStart + 5000);
    EXPECT_EQ(t.fadeState, CreditsTimeline::Holding);
    t.update(holdStart + 5001);
    EXPECT_EQ(t.fadeState, CreditsTimeline::FadingOut);
    now = holdStart + 5001;
    std::vector<int> falling;
    while (t.fadeState == CreditsTimeline::FadingOut) {
        t.update(now += 51);
        falling.push_back(t.opacity);
    }
    // Falling starts from 255, so the values are 245, 235 ... 5; the next step would give -5 and
    // stops at 0 instead.
    EXPECT_EQ(falling.front(), 245);
    EXPECT_EQ(falling[falling.size() - 2], 5);
    EXPECT_EQ(falling.back(), 0);
    const uint32_t pauseStart = now;
    t.update(pauseStart + 1000);
    EXPECT_EQ(t.fadeState, CreditsTimeline::Pausing);
    t.update(pauseStart + 1001);
    EXPECT_EQ(t.fadeState, CreditsTimeline::FadingIn);
    EXPECT_EQ(t.pictureIndex, 1);
}

TEST(CreditsTimeline, PicturesWrapFromSixToZero) {
    CreditsTimeline t(0);
    // The state is set by hand to the end of the last picture's pause, sparing the test seven full
    // cycles; 1001 ms is just past the 1000 ms pause.
    t.pictureIndex = 6;
    t.fadeState = CreditsTimeline::Pausing;
    t.pauseStart = 0;
    t.update(1001);
    EXPECT_EQ(t.pictureIndex, 0);
}

TEST(CreditsTimeline, ListScrollsOnePixelPer21MsAndStartsAgain) {
    CreditsTimeline t(0);
    t.update(20);
    EXPECT_EQ(t.listY, 600);
    t.update(21);
    EXPECT_EQ(t.listY, 599);
    // One pixel short of the list's lowest position: the step at 42 reaches -3489, and the one at
    // 63 goes back to 600, the bottom edge of the 600-line screen, instead of -3490.
    t.listY = -3488;
    t.update(42);
    EXPECT_EQ(t.listY, -3489);  // still drawn there
    t.update(63);
    EXPECT_EQ(t.listY, 600);
}

// A left click anywhere and any typed character return to the cashier; a right click does nothing.
TEST(CreditsScreenInput, LeftClickAndKeyReturnToTheCashierRightClickDoesNothing) {
    shelltest::GameTree tree;
    initPlayerRecord(currentPlayer);
    struct Case {
        const char* name;
        int (*act)(CreditsScreen&);
        bool switches;
    };
    const Case cases[] = {
        {"left click", [](CreditsScreen& s) { return s.handleClick(400, 300); }, true},
        {"left click in a corner", [](CreditsScreen& s) { return s.handleClick(0, 0); }, true},
        {"right click", [](CreditsScreen& s) { return s.handleRightClick(400, 300); }, false},
        {"typed character", [](CreditsScreen& s) { return s.handleKey('q'); }, true},
    };
    for (const Case& c : cases) {
        // A new screen for each case, so a switch requested by one action cannot be mistaken for
        // the result of the next.
        CreditsScreen s;
        EXPECT_EQ(c.act(s), 0) << c.name;
        EXPECT_EQ(s.switchRequested != 0, c.switches) << c.name;
        // The target screen has a meaning only once a switch is requested, so the right click
        // leaves it unchecked.
        if (c.switches) {
            EXPECT_EQ(s.nextScreenId, kCashierScreenId) << c.name;
        }
    }
}

// A 2 x 1 RGB picture, raw: a pure green pixel, then a red one.
void writeGreenRedPsd(const fs::path& path) {
    std::string out = "8BPS";
    // Appends the low bytes of a number, highest first, as PSD files store them: be(2, 4) gives 00
    // 00 00 02.
    const auto be = [&out](uint32_t v, int bytes) {
        for (int i = bytes - 1; i >= 0; --i) out += static_cast<char>(v >> (8 * i));
    };
    be(1, 2);                                                  // version
    out.append(6, '\0');                                       // reserved
    be(3, 2);                                                  // channels
    be(1, 4);                                                  // height
    be(2, 4);                                                  // width
    be(8, 2);                                                  // depth
    be(3, 2);                                                  // RGB
    for (int i = 0; i < 3; ++i) be(0, 4);                      // no colour data, resources or layers
    be(0, 2);                                                  // raw
    // Raw PSD data holds one whole plane after another, not pixel by pixel: red is 0, 255, green
    // 255, 0 and blue 0, 0, which makes (0, 255, 0) and then (255, 0, 0).
    for (uint32_t v : {0u, 255u, 255u, 0u, 0u, 0u}) be(v, 1);  // the R, G and B planes
    std::ofstream(path, std::ios::binary) << out;
}

// Pictures 0 and 1 leave their pure green out at every opacity, in every screen format; 2-6 blend whole.
TEST(CreditsScreenPictures, PureGreenStaysTransparentOnTheFirstTwo) {
    shelltest::GameTree tree;
    initPlayerRecord(currentPlayer);
    fs::create_directories(tree.root() / "gfx" / "EndCredits");
    for (int i = 0; i < CreditsTimeline::kPictures; ++i) {
        writeGreenRedPsd(tree.root() / "gfx" / "EndCredits" / ("screen" + std::to_string(i) + ".psd"));
    }
    struct Format {
        int bits;
        uint32_t red, green, blue;
    };
    // The two 16-bit layouts differ in where green lies and how wide it is: pure green is 0x07E0
    // with six green bits but 0x03E0 with five, so a key fixed for one would miss in the other.
    for (const Format f : {Format{32, 0xFF0000, 0x00FF00, 0x0000FF}, Format{16, 0xF800, 0x07E0, 0x001F},
                           Format{16, 0x7C00, 0x03E0, 0x001F}}) {
        display.pixelFormat = std::make_unique<PixelFormat>();
        display.pixelFormat->setMasks(f.bits, f.red, f.green, f.blue);
        display.backSurface = std::make_unique<Surface>();
        ASSERT_EQ(display.backSurface->create(&display, 800, 600), 0);
        // Blue shares no channel with the green or the red pixel, so either one blended in changes
        // the value, even at opacity 10, the first step of a fade.
        const uint32_t under = display.color(0, 0, 255);
        // Reads one pixel as a number in the surface's own format. The value starts at zero
        // because only two of its four bytes are filled at 16 bits.
        auto at = [](int x, int y) {
            uint32_t v = 0;
            const Surface& b = *display.backSurface;
            std::memcpy(&v, display.backSurface->row(y) + x * b.bytesPerPixel(), b.bytesPerPixel());
            return v;
        };
        CreditsScreen s;
        s.loadImages();
        for (int picture = 0; picture < CreditsTimeline::kPictures; ++picture) {
            for (int opacity : {10, 128, 255}) {
                display.backSurface->fill(under);
                s.timeline.pictureIndex = picture;
                s.timeline.opacity = opacity;
                s.draw();
                const bool keyed = picture < 2;
                // The picture's green pixel lands at x 434 and its red one at 435. The red check
                // shows that the picture was drawn at all, so untouched blue at 434 means the key
                // worked, not that nothing was blitted.
                EXPECT_EQ(at(434, 162) == under, keyed) << f.bits << "-bit green " << f.green << ", picture "
                                                        << picture << ", opacity " << opacity;
                EXPECT_NE(at(435, 162), under)
                    << f.bits << "-bit, picture " << picture << ", opacity " << opacity;
            }
        }
    }
    clearLoadErrors();
    display.backSurface.reset();
    display.pixelFormat.reset();
}

// A frame drawn where the list scrolled or the picture faded only is the frame drawn whole, in both
// blit forms; the rest of the frame is left as it was.
TEST(CreditsScreenPictures, FramesDrawnWhereTheyChangedEqualFramesDrawnWhole) {
    ManualClock clock(1000);  // presents without waiting for the refresh interval
    display.pixelFormat = std::make_unique<PixelFormat>();
    display.pixelFormat->setMasks(16, 0xF800, 0x07E0, 0x001F);
    display.backSurface = std::make_unique<Surface>();
    ASSERT_EQ(display.backSurface->create(&display, 800, 600), 0);
    uint32_t seed = 7;
    // A fixed seed gives the same pictures on every run. The byte comes from bits 16 to 23, since
    // the low bits of such a generator repeat after very few calls.
    const auto noise = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return static_cast<uint8_t>(seed >> 16);
    };
    const auto picture = [&](int w, int h, bool alpha) {
        auto p = std::make_unique<Surface>();
        EXPECT_EQ(p->create(&display, w, h), 0);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < p->pitch; ++x) p->row(y)[x] = noise();
        if (alpha) {
            p->createAlphaMask();
            for (uint8_t& a : p->alphaMask->bytes) a = noise();
        }
        return p;
    };
    // The flag is global and chooses the blit form, so it is kept here and put back after both
    // forms have run.
    const uint8_t savedMmx = hasMmx;
    for (const uint8_t mmx : {1, 0}) {
        hasMmx = mmx;
        CreditsScreen s;
        s.back = picture(800, 600, false);
        s.backBlender = picture(800, 600, true);
        s.creditsList = picture(360, 900, true);
        for (auto& p : s.pictures) p = picture(320, 240, false);
        // The first frame is drawn whole and presented; only after that can a later draw limit
        // itself to what changed.
        s.draw();
        display.present();
        const Surface& back = *display.backSurface;
        const size_t bytes = static_cast<size_t>(back.pitch) * back.height;
        std::vector<uint8_t> parts(bytes);
        for (int step = 0; step < 40; ++step) {
            // The list moves 1, 2 or 3 pixels in turn, so the redrawn strip varies in height.
            s.timeline.listY -= 1 + step % 3;
            // Every fourth step changes the opacity, and the wrap makes it drop as well as rise:
            // 210 + 70 = 280 becomes 24.
            if (step % 4 == 1) s.timeline.opacity = (s.timeline.opacity + 70) % 256;
            // Step 20 leaves the opacity alone, so here the change of picture by itself must cause
            // the redraw.
            if (step == 20) s.timeline.pictureIndex = 3;
            // A pixel neither the list nor the picture reaches keeps what it had.
            uint16_t corner = 0, mark = 0x1234;
            // The mark goes into pixel (798, 599), two bytes to a pixel. A whole redraw would
            // cover it with the background, so its survival shows that the draw was partial. The
            // real pixel is put back before the frames are compared.
            std::memcpy(&corner, display.backSurface->row(599) + 798 * 2, 2);
            std::memcpy(display.backSurface->row(599) + 798 * 2, &mark, 2);
            s.draw();
            uint16_t after = 0;
            std::memcpy(&after, display.backSurface->row(599) + 798 * 2, 2);
            EXPECT_EQ(after, mark) << "drawn whole at step " << step << ", mmx " << int{mmx};
            std::memcpy(display.backSurface->row(599) + 798 * 2, &corner, 2);
            std::memcpy(parts.data(), back.pixels, bytes);
            // Nothing presented since: drawn whole.
            display.backSurface->fill(0);
            s.draw();
            ASSERT_EQ(std::memcmp(parts.data(), back.pixels, bytes), 0)
                << "step " << step << ", mmx " << int{mmx};
            // Presents the whole frame, so that the next step can again be drawn in part.
            display.present();
        }
    }
    hasMmx = savedMmx;
    display.backSurface.reset();
    display.pixelFormat.reset();
}

// The check the scripted-play runner makes compares every frame drawn in part, as the list scrolls and the
// pictures fade and change, with the same state drawn whole.
TEST(CreditsScreenPictures, EveryFrameDrawnInPartPassesTheWholeRedrawCheck) {
    ManualClock clock(1000);
    display.pixelFormat = std::make_unique<PixelFormat>();
    display.pixelFormat->setMasks(32, 0xFF0000, 0x00FF00, 0x0000FF);
    display.backSurface = std::make_unique<Surface>();
    ASSERT_EQ(display.backSurface->create(&display, 800, 600), 0);
    uint32_t seed = 11;
    // The seed is captured by reference, so each picture continues the sequence and no two are
    // filled from the same start.
    const auto picture = [&seed](int w, int h, bool alpha) {
        auto p = std::make_unique<Surface>();
        EXPECT_EQ(p->create(&display, w, h), 0);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < p->pitch; ++x)
                p->row(y)[x] = static_cast<uint8_t>((seed = seed * 69069u + 1) >> 24);
        }
        if (alpha) {
            p->createAlphaMask();
            for (uint8_t& a : p->alphaMask->bytes) a = static_cast<uint8_t>((seed = seed * 69069u + 1) >> 24);
        }
        return p;
    };
    partialDrawCheck() = PartialDrawCheck{};
    partialDrawCheck().on = true;
    {
        CreditsScreen s;
        s.back = picture(800, 600, false);
        s.backBlender = picture(800, 600, true);
        s.creditsList = picture(360, 900, true);
        for (auto& p : s.pictures) p = picture(320, 240, false);
        // Each frame a step of the list, and of the fade in until it holds.
        for (int frame = 0; frame < 60; ++frame) {
            // 90 ms is more than both the fade's and the list's wait. The fade takes the first 26
            // frames; the other 34 last 3060 ms, within the hold, so only the list moves in them.
            clock.advance(90);
            s.tick();
            display.present();
        }
    }
    // Copied before the reset on the next line, which clears the counts and turns the check off
    // for the tests that follow.
    const PartialDrawCheck check = partialDrawCheck();
    partialDrawCheck() = PartialDrawCheck{};
    // Without this count the next expectation could pass with no frame compared at all.
    EXPECT_EQ(check.comparedFrames, 59u);  // all but the first
    EXPECT_EQ(check.unequalFrames, 0u) << check.firstDifference;
    display.backSurface.reset();
    display.pixelFormat.reset();
}

}  // namespace
