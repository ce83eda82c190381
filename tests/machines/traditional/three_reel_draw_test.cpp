// What the three-reel face draws where: reel windows cut from the strip (or the blur while a reel
// turns), and the button highlight under the mouse.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "casino/marquee.h"
#include "casino/player_record.h"
#include "engine/clock.h"
#include "engine/display.h"
#include "engine/surface.h"
#include "engine/window.h"
#include "machines/special_event/duvizu_radod.h"
#include "machines/special_event/vedidev_aderira.h"
#include "machines/traditional/chili_peppers.h"
#include "machines/traditional/diamond_dice.h"
#include "machines/traditional/power_play.h"
#include "machines/traditional/rare_find.h"
#include "machines/traditional/white_gold.h"
#include "tests/machines/reel_money_access.h"
#include "tests/machines/traditional/three_reel_game_access.h"

namespace {

namespace boxes = three_reel_boxes;

// Reads a pixel as one 32-bit number, which fits the 32-bit format the fixture sets up.
uint32_t pixel(Surface& s, int x, int y) {
    return reinterpret_cast<uint32_t*>(s.row(y))[x];
}

// Each row of a strip picture holds its own number plus `base`, so a window shows which rows it copied.
std::unique_ptr<Surface> numberedStrip(uint32_t base) {
    auto s = std::make_unique<Surface>();
    // With 1,600 rows the strip is long enough for the last stop used here: the window at stop 28
    // starts at row 1,317 and is read down to row 1,496.
    s->create(&display, ThreeReelMachine::kReelWidth, 1600);
    for (int y = 0; y < s->height; ++y) {
        for (int x = 0; x < s->width; ++x) reinterpret_cast<uint32_t*>(s->row(y))[x] = base + uint32_t(y);
    }
    return s;
}

// The machine under test gets made-up pictures in place of its own, so the colour of a pixel on
// the back surface tells which picture and which row it came from. Each test calls a drawing
// method directly, without running the machine's passes.
class ThreeReelDrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        pinRandomSeed(false);
        seedRandom(3);
        pinRandomSeed(true);
        initPlayerRecord(currentPlayer);
        // The pixel format and the back surface come first, because the pictures below are created
        // for the same display.
        display.pixelFormat = std::make_unique<PixelFormat>();
        display.pixelFormat->setMasks(32, 0xFF0000, 0x00FF00, 0x0000FF);
        display.backSurface = std::make_unique<Surface>();
        display.backSurface->create(&display, 800, 600);
        machine = std::make_unique<RareFindScreen>();
        // The sharp strip and the blur differ in their base, and row numbers stay below 0x10000,
        // so masking with 0xF0000 tells the two apart at any row.
        ThreeReelGameTestAccess::reelStripPicture(*machine) = numberedStrip(0x10000);
        ThreeReelGameTestAccess::reelBlurPicture(*machine) = numberedStrip(0x20000);
        ThreeReelGameTestAccess::buttonHighlightPicture(*machine) = std::make_unique<Surface>();
        ThreeReelGameTestAccess::buttonHighlightPicture(*machine)->create(&display, 800, 600);
        // The highlight is one plain colour over the whole screen, so any part copied from it
        // shows up against a back surface filled with 0.
        ThreeReelGameTestAccess::buttonHighlightPicture(*machine)->fill(0xABCDEF);
        ReelMoneyTestAccess::setInsertMoneyOpen(*machine, 0);
    }
    void TearDown() override {
        // The machine and the pictures it holds go before the surface and the pixel format.
        machine.reset();
        display.backSurface.reset();
        display.pixelFormat.reset();
        initPlayerRecord(currentPlayer);
        pinRandomSeed(false);
    }

    ManualClock clock{100};
    std::unique_ptr<RareFindScreen> machine;
};

TEST_F(ThreeReelDrawTest, ReelWindowsAreCutAtTheirStops) {
    struct Case {
        int position[3];
    };
    // The first and last stops, an odd one, and all reels on the same stop. Stop 13 lies at 604.5
    // rows, which is cut to 604, so its window starts at row 619.
    const Case cases[] = {{{0, 1, 2}}, {{28, 13, 27}}, {{5, 5, 5}}};
    Surface& back = *display.backSurface;
    for (const Case& c : cases) {
        for (int r = 0; r < 3; ++r) ThreeReelGameTestAccess::reelPosition(*machine)[r] = c.position[r];
        machine->drawReels();
        for (int r = 0; r < 3; ++r) {
            const Point place = ThreeReelMachine::kReelPlaces[static_cast<size_t>(r)];
            const uint32_t top = 15 + static_cast<uint32_t>(std::floor(46.5 * c.position[r]));
            EXPECT_EQ(pixel(back, place.x, place.y), 0x10000 + top)
                << "reel " << r << " at " << c.position[r];
            // A second point 179 rows lower must show a row number higher by exactly 179, so the
            // strip is copied row for row and not stretched.
            EXPECT_EQ(pixel(back, place.x + 125, place.y + 179), 0x10000 + top + 179) << "reel " << r;
        }
    }
}

TEST_F(ThreeReelDrawTest, TurningReelsShowTheBlur) {
    ThreeReelGameTestAccess::setState(*machine, 3);
    // One reel has stopped, so the first is drawn sharp and the other two are still blurred.
    ThreeReelGameTestAccess::reelsStopped(*machine) = 1;
    machine->drawReels();
    Surface& back = *display.backSurface;
    EXPECT_EQ(pixel(back, 176, 78) & 0xF0000, 0x10000u);  // stopped: the sharp strip
    EXPECT_EQ(pixel(back, 340, 78) & 0xF0000, 0x20000u);
    EXPECT_EQ(pixel(back, 508, 78) & 0xF0000, 0x20000u);
    // The count of stopped reels is still 1, yet the third reel is sharp again: the blur depends
    // on the spinning state as well as on that count.
    ThreeReelGameTestAccess::setState(*machine, 5);  // counting up: every reel sharp
    machine->drawReels();
    EXPECT_EQ(pixel(back, 508, 78) & 0xF0000, 0x10000u);
}

// Each reel drawn from its own strip or blur where its machine names one, else from reel 1's.
TEST_F(ThreeReelDrawTest, EachReelFromItsOwnStripAndBlur) {
    Surface& back = *display.backSurface;
    // Draws the reels and returns the base colour at the top left of each window. The mask drops
    // the row number, so what is left names the picture.
    const auto shown = [&](ThreeReelMachine& m) {
        std::array<uint32_t, 3> bases{};
        m.drawReels();
        for (size_t r = 0; r < 3; ++r) {
            bases[r] = pixel(back, ThreeReelMachine::kReelPlaces[r].x, ThreeReelMachine::kReelPlaces[r].y) &
                       0xF00000;
        }
        return bases;
    };
    // Gives every picture a base of its own: strip 0x300000 and blur 0x400000 for the second reel,
    // 0x500000 and 0x600000 for the third. A later picture that does not exist stays empty, and
    // that reel must then fall back to the first reel's.
    const auto give = [](ThreeReelMachine& m) {
        ThreeReelGameTestAccess::reelStripPicture(m) = numberedStrip(0x100000);
        ThreeReelGameTestAccess::reelBlurPicture(m) = numberedStrip(0x200000);
        for (size_t i = 0; i < 2; ++i) {
            if (ThreeReelGameTestAccess::laterReelStripPictures(m)[i])
                ThreeReelGameTestAccess::laterReelStripPictures(m)[i] =
                    numberedStrip(0x300000 + 0x200000 * i);
            if (ThreeReelGameTestAccess::laterReelBlurPictures(m)[i])
                ThreeReelGameTestAccess::laterReelBlurPictures(m)[i] = numberedStrip(0x400000 + 0x200000 * i);
        }
    };
    struct Case {
        std::unique_ptr<ThreeReelMachine> machine;
        std::array<uint32_t, 3> sharp, blurred;
    };
    // The expected bases show which files a machine has for itself. In the second row the third
    // reel has its own strip, 0x500000, but shares the first reel's blur, 0x200000.
    Case cases[] = {
        {std::make_unique<RareFindScreen>(), {0x100000, 0x100000, 0x100000}, {0x200000, 0x200000, 0x200000}},
        {std::make_unique<WhiteGoldScreen>(), {0x100000, 0x100000, 0x500000}, {0x200000, 0x200000, 0x200000}},
        {std::make_unique<ChiliPeppersScreen>(),
         {0x100000, 0x300000, 0x100000},
         {0x200000, 0x200000, 0x200000}},
        {std::make_unique<PowerPlayScreen>(), {0x100000, 0x300000, 0x500000}, {0x200000, 0x400000, 0x600000}},
        {std::make_unique<DuvizuRadodScreen>(),
         {0x100000, 0x100000, 0x500000},
         {0x200000, 0x200000, 0x200000}},
    };
    for (Case& c : cases) {
        ThreeReelMachine& m = *c.machine;
        // A distinct later file has its picture object; one shared with an earlier reel has none.
        for (int reel = 1; reel < 3; ++reel) {
            // The file names are compared as text, so two equal names count as one file even if
            // they are stored in different places.
            const bool ownStrip =
                std::string(m.machineRules().files.stripFile(reel)) != m.machineRules().files.stripFile(0);
            // The picture made here just marks the place as in use. It has to exist before give
            // runs, which passes over empty places and puts the numbered picture in the others.
            if (ownStrip && !ThreeReelGameTestAccess::laterReelStripPictures(m)[reel - 1])
                ThreeReelGameTestAccess::laterReelStripPictures(m)[reel - 1] = numberedStrip(0);
            const bool ownBlur =
                std::string(m.machineRules().files.blurFile(reel)) != m.machineRules().files.blurFile(0);
            if (ownBlur && !ThreeReelGameTestAccess::laterReelBlurPictures(m)[reel - 1])
                ThreeReelGameTestAccess::laterReelBlurPictures(m)[reel - 1] = numberedStrip(0);
        }
        give(m);
        // All reels stand on the same stop, so the windows can differ by nothing but the picture
        // they are cut from.
        for (int r = 0; r < 3; ++r) ThreeReelGameTestAccess::reelPosition(m)[r] = 4;
        ThreeReelGameTestAccess::setState(m, 1);
        EXPECT_EQ(shown(m), c.sharp) << m.id;
        // The machine is spinning with no reel stopped, so all three windows must come from a
        // blur.
        ThreeReelGameTestAccess::setState(m, m.machineRules().states.spinning);
        ThreeReelGameTestAccess::reelsStopped(m) = 0;
        EXPECT_EQ(shown(m), c.blurred) << m.id;
    }
}

TEST_F(ThreeReelDrawTest, TheDiamondPaylineTakesTheStraightOnesPlace) {
    Surface& back = *display.backSurface;
    DiamondDiceScreen diamond;
    ThreeReelGameTestAccess::paylinePicture(diamond) = std::make_unique<Surface>();
    // The picture is a small plain green block, so a green pixel marks where the payline was put.
    // The first point must be covered by it and the second, farther down, must not.
    ThreeReelGameTestAccess::paylinePicture(diamond)->create(&display, 40, 20);
    ThreeReelGameTestAccess::paylinePicture(diamond)->fill(0x00FF00);
    back.fill(0);
    // The whole screen is drawn here, so the money popup has to be closed.
    ReelMoneyTestAccess::setInsertMoneyOpen(diamond, 0);
    diamond.draw();
    EXPECT_EQ(pixel(back, 176, 97) & 0xFFFFFF, 0x00FF00u);
    EXPECT_NE(pixel(back, 158, 158) & 0xFFFFFF, 0x00FF00u);
}

TEST_F(ThreeReelDrawTest, HoverHighlightsTheButtonUnderTheMouse) {
    struct Case {
        const char* name;
        Box box;
    };
    const Case cases[] = {{"cashier", boxes::kCashier},
                          {"lobby", boxes::kLobby},
                          {"bet one", boxes::kBetOne},
                          {"spin", boxes::kSpin},
                          {"bet max", boxes::kBetMax}};
    Surface& back = *display.backSurface;
    for (const Case& c : cases) {
        // The surface is cleared for each button, so a highlight left from the one before cannot
        // be mistaken for a new one.
        back.fill(0);
        mainWindow.input.mouseX = c.box.x + 1;
        mainWindow.input.mouseY = c.box.y + 1;
        machine->drawHover();
        // The two opposite corners lie just inside the box and must be lit, while the pixel one
        // step to its left stays dark. That fixes the highlight to the box's exact size.
        EXPECT_EQ(pixel(back, c.box.x, c.box.y), 0xABCDEFu) << c.name;
        EXPECT_EQ(pixel(back, c.box.x + c.box.w - 1, c.box.y + c.box.h - 1), 0xABCDEFu) << c.name;
        EXPECT_EQ(pixel(back, c.box.x - 1, c.box.y), 0u) << c.name << ": only the box";
        for (const Case& other : cases) {
            // A button is recognised by its left edge, which leaves it out of its own comparison.
            // A new button with the same x as another would be passed over too.
            if (other.box.x == c.box.x) continue;
            EXPECT_EQ(pixel(back, other.box.x + 2, other.box.y + 2), 0u) << c.name << " lit " << other.name;
        }
    }
    back.fill(0);
    mainWindow.input.mouseX = 400;
    mainWindow.input.mouseY = 20;
    machine->drawHover();
    EXPECT_EQ(pixel(back, boxes::kSpin.x + 2, boxes::kSpin.y + 2), 0u) << "nothing under the mouse";
    // The mouse is now over the spin button, which lit up in the loop above, so the open panel is
    // what keeps it dark.
    machine->optionsOpen = 1;  // a panel over the machine: no highlight
    mainWindow.input.mouseX = boxes::kSpin.x + 2;
    mainWindow.input.mouseY = boxes::kSpin.y + 2;
    machine->drawHover();
    EXPECT_EQ(pixel(back, boxes::kSpin.x + 2, boxes::kSpin.y + 2), 0u) << "options panel open";
}

// The bonus layer adds its lower window to the pattern's paytable page: the banner scrolls in its box
// under its frame on the bonus machines that show one, as on the traditional machines.
TEST_F(ThreeReelDrawTest, PaytablePageScrollsTheBannerOnTheBonusLayerToo) {
    Surface& back = *display.backSurface;
    std::unique_ptr<ThreeReelMachine> machines[] = {std::make_unique<RareFindScreen>(),
                                                    std::make_unique<VedidevAderiraScreen>(),
                                                    std::make_unique<DuvizuRadodScreen>()};
    constexpr Point kBanner{193, 563};
    for (auto& m : machines) {
        // The banner is used through this pointer below, so a machine without one must fail here,
        // with its number in the message.
        ASSERT_NE(ThreeReelGameTestAccess::marquee(*m), nullptr) << m->id;
        // A banner strip whose every column differs, and a frame picture a corner of the frame's place.
        auto columns = std::make_unique<Surface>();
        columns->create(&display, 600, Marquee::kHeight);
        for (int y = 0; y < columns->height; ++y) {
            // Every row has the same colours and column x holds 0x300000 + x, so the colour at a
            // fixed point tells how far the banner has scrolled.
            for (int x = 0; x < columns->width; ++x)
                reinterpret_cast<uint32_t*>(columns->row(y))[x] = 0x300000 + uint32_t(x);
        }
        ThreeReelGameTestAccess::marquee(*m)->strip = std::move(columns);
        // The banner's timer starts at the present time, so the first draw sees no time gone by
        // and the scroll can be measured from there.
        ThreeReelGameTestAccess::marquee(*m)->lastStepTime = clock.now();
        ThreeReelGameTestAccess::marqueeFramePicture(*m) = std::make_unique<Surface>();
        // Two by two pixels are enough to show at the frame's corner, (191, 558), and too few to
        // reach the point at (203, 568) where the banner is read.
        ThreeReelGameTestAccess::marqueeFramePicture(*m)->create(&display, 2, 2);
        ThreeReelGameTestAccess::marqueeFramePicture(*m)->fill(0x00FF00);
        ThreeReelGameTestAccess::setPaytableOpen(*m, 1);
        ReelMoneyTestAccess::setInsertMoneyOpen(*m, 0);
        back.fill(0);
        m->draw();
        const uint32_t first = pixel(back, kBanner.x + 10, kBanner.y + 5);
        EXPECT_EQ(first & 0xF00000, 0x300000u) << m->id << ": the banner is drawn in its box";
        EXPECT_EQ(pixel(back, 191, 558), 0x00FF00u) << m->id << ": its frame over it";
        // After 101 ms the same point must show the next column, one higher than before. The
        // surface is cleared first, so the value comes from the second draw.
        clock.advance(101);
        back.fill(0);
        m->draw();
        EXPECT_EQ(pixel(back, kBanner.x + 10, kBanner.y + 5), first + 1) << m->id << ": it scrolls";
        EXPECT_EQ(pixel(back, 191, 558), 0x00FF00u) << m->id;
    }
}

}  // namespace
