// The lobby's scrolling, hot spots and animations, on a hand-driven clock.
#include "casino/lobby.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <set>

#include "casino/partial_draw_check.h"
#include "casino/player_record.h"
#include "casino/screen_factory.h"
#include "casino/shell_pictures.h"
#include "engine/clock.h"
#include "engine/display.h"
#include "engine/surface_helpers.h"
#include "engine/window.h"
#include "platform/video.h"

namespace {

bool everyMachine(int) {
    return true;
}

// An 800x600 back surface in `format` and a new player, for a test that draws the lobby. As the test ends,
// whatever it may have left set is put back: the player, screen builders, the pointer and the checks of
// frames drawn in part and presented.
struct LobbyTestDisplay {
    explicit LobbyTestDisplay(std::unique_ptr<PixelFormat> format) {
        display.pixelFormat = std::move(format);
        display.backSurface = std::make_unique<Surface>();
        display.backSurface->create(&display, 800, 600);
        initPlayerRecord(currentPlayer);
    }
    ~LobbyTestDisplay() {
        partialDrawCheck() = PartialDrawCheck{};
        platform::startPresentCheck(0, 0);
        clearScreenBuilderOverrides();
        initPlayerRecord(currentPlayer);
        display.backSurface.reset();
        display.pixelFormat.reset();
        mainWindow.input.mouseX = mainWindow.input.mouseY = 0;
    }
    LobbyTestDisplay(const LobbyTestDisplay&) = delete;
    LobbyTestDisplay& operator=(const LobbyTestDisplay&) = delete;
};

TEST(LobbyScroll, HeldAtTheLeftEdgeReachesZeroAfter38Steps) {
    LobbyLayers layers;  // starts at 300
    uint32_t now = 0;
    int steps = 0;
    while (layers.scrollX > 0 && steps < 100) {
        now += 21;
        if (layers.edgeStep(0, now)) ++steps;
    }
    EXPECT_EQ(steps, 38);
    EXPECT_EQ(layers.scrollX, 0);
    now += 21;
    EXPECT_TRUE(layers.edgeStep(0, now));  // the step is taken, clamped
    EXPECT_EQ(layers.scrollX, 0);
}

TEST(LobbyScroll, HeldAtTheRightEdgeStopsAt599) {
    LobbyLayers layers;
    uint32_t now = 0;
    for (int i = 0; i < 100; ++i) layers.edgeStep(799, now += 21);
    EXPECT_EQ(layers.scrollX, 599);
    EXPECT_EQ(layers.floorRect.left, 599);
    EXPECT_EQ(layers.floorRect.right, 1399);  // floor columns 599-1398 are the last visible
}

TEST(LobbyScroll, StepsNeedMoreThan20MsAndAnEdge) {
    struct Case {
        const char* name;
        int mouseX;
        uint32_t elapsed;
        int expected;
    };
    const Case cases[] = {
        {"left edge, 21 ms", 10, 21, 292},  {"left edge, 20 ms", 10, 20, 300},
        {"x 11 is no edge", 11, 50, 300},   {"right edge", 790, 21, 308},
        {"x 789 is no edge", 789, 50, 300},
    };
    for (const Case& c : cases) {
        LobbyLayers layers;
        layers.scrollTime = 1000;
        layers.edgeStep(c.mouseX, 1000 + c.elapsed);
        EXPECT_EQ(layers.scrollX, c.expected) << c.name;
    }
}

TEST(LobbyScroll, LayersMoveAtTheirOwnSpeeds) {
    LobbyLayers layers(299);
    EXPECT_EQ(layers.treesRect.left, 239);  // 299 * 0.8 = 239.2
    EXPECT_EQ(layers.treesRect.right, 1039);
    EXPECT_EQ(layers.sphinxShift, 179);  // 179.4
    EXPECT_EQ(layers.pyramidShift, 59);  // 59.8
    EXPECT_EQ(layers.waterRect.left, 299);
    EXPECT_EQ(layers.waterRect.bottom, 105);
}

TEST(LobbyHotSpots, ClickTargets) {
    struct Case {
        const char* name;
        int x, y, scroll;
        int expected;
    };
    const Case cases[] = {
        {"left edge of box 10 opens RERUDE DIVEZ", 110, 300, 300, 36},
        {"one column left of box 10 opens nothing", 110, 300, 299, -1},
        {"cashier and box 21 share an edge: the machine wins", 550, 381, 0, 10},
        {"cashier alone", 550, 380, 0, 96},
        {"cashier moves with the sphinx", 360, 350, 300, 96},
        {"prize vault button", 171, 544, 300, 95},
        {"statistics button", 632, 600, 300, 94},
        {"empty floor", 700, 100, 300, -1},
    };
    for (const Case& c : cases) {
        LobbyLayers layers(c.scroll);
        const LobbyClick click = lobbyClickTarget(c.x, c.y, layers, everyMachine);
        EXPECT_EQ(click.screenId, c.expected) << c.name;
        EXPECT_FALSE(click.menu) << c.name;
    }
}

TEST(LobbyHotSpots, AMachineThatCannotBeBuiltDoesNothing) {
    LobbyLayers layers(300);
    EXPECT_EQ(lobbyClickTarget(110, 300, layers, [](int) { return false; }).screenId, -1);
    // On the shared edge the cashier stands when the machine cannot open.
    LobbyLayers left(0);
    EXPECT_EQ(lobbyClickTarget(550, 381, left, [](int id) { return id != 10; }).screenId, 96);
}

TEST(LobbyHotSpots, MenuButtonStartsTheDropdown) {
    LobbyLayers layers;
    const LobbyClick click = lobbyClickTarget(61, 34, layers, everyMachine);
    EXPECT_TRUE(click.menu);
    EXPECT_EQ(click.screenId, -1);
}

TEST(LobbyHotSpots, TableCoversEveryMachineOnceWithoutOverlap) {
    std::set<int> ids;
    for (const LobbyHotSpot& spot : kLobbyHotSpots) ids.insert(spot.screenId);
    EXPECT_EQ(ids.size(), 45u);
    EXPECT_EQ(*ids.begin(), 0);
    EXPECT_EQ(*ids.rbegin(), 44);
    for (int i = 0; i < kLobbyMachineCount; ++i) {
        const Box& a = kLobbyHotSpots[i].box;
        for (int j = i + 1; j < kLobbyMachineCount; ++j) {
            const Box& b = kLobbyHotSpots[j].box;
            const bool apart = a.x + a.w < b.x || b.x + b.w < a.x || a.y + a.h < b.y || b.y + b.h < a.y;
            EXPECT_TRUE(apart) << "boxes " << i << " and " << j;
        }
    }
    EXPECT_EQ(lobbyHoverMachine(110, 300, 300), 10);
}

TEST(LobbyFire, FirstBurstAfter500MsThenEvery15To20Seconds) {
    pinRandomSeed(true);
    seedRandom(7);
    LobbyFire fire;
    fire.startTime = 500;
    fire.frameTime = 0;
    EXPECT_FALSE(fire.update(499));
    EXPECT_TRUE(fire.update(500));
    EXPECT_TRUE(fire.burning);
    EXPECT_EQ(fire.frame, 0);
    fire.update(501);  // the start does not renew the frame time: the next pass advances
    EXPECT_EQ(fire.frame, 1);
    fire.update(568);
    EXPECT_EQ(fire.frame, 1);
    fire.update(569);
    EXPECT_EQ(fire.frame, 2);
    uint32_t now = 569;
    while (fire.burning) fire.update(now += 68);
    EXPECT_EQ(now, 569u + 20 * 68);  // frames 2-21 last 68 ms each
    EXPECT_EQ(fire.frame, 0);
    EXPECT_GE(fire.startTime, now + 15000);
    EXPECT_LT(fire.startTime, now + 20000);
    pinRandomSeed(false);
}

TEST(LobbyWater, CrossFadesToTheNextPicture) {
    LobbyWater water;
    uint32_t now = 0;
    for (int i = 0; i < 8; ++i) water.update(now += 31);
    EXPECT_EQ(water.opacity[1], 128);
    EXPECT_EQ(water.opacity[2], 0);
    water.update(now += 30);  // 30 ms is not enough
    EXPECT_EQ(water.opacity[1], 128);
    water.update(now += 1);
    EXPECT_EQ(water.opacity[1], 144);
    EXPECT_EQ(water.opacity[2], 16);
    for (int i = 0; i < 7; ++i) water.update(now += 31);
    EXPECT_EQ(water.phase, 1);
    EXPECT_EQ(water.opacity[0], 0);
    EXPECT_EQ(water.opacity[1], 255);
    EXPECT_EQ(water.opacity[2], 128);
}

TEST(LobbyStars, TwinkleThroughFramesAndHide) {
    pinRandomSeed(true);
    seedRandom(3);
    LobbyStars sky;
    sky.init(0);
    LobbyStar& star = sky.stars[0];
    EXPECT_GE(star.showTime, 500u);
    EXPECT_LT(star.showTime, 650u);
    uint32_t now = star.showTime;
    sky.update(now);
    ASSERT_TRUE(star.visible);
    EXPECT_EQ(star.frame, 0);
    EXPECT_LT(star.x, 800);
    EXPECT_LT(star.y, 50);
    std::vector<int> frames;
    while (star.visible && frames.size() < 40) {
        sky.update(now += 41);
        frames.push_back(star.frame);
    }
    const std::vector<int> expected = {1, 2, 3, 4, 5, 6, 7, 8, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 0};
    EXPECT_EQ(frames, expected);
    EXPECT_FALSE(star.visible);
    EXPECT_GE(star.showTime, now + 500);
    EXPECT_LT(star.showTime, now + 1000);
    pinRandomSeed(false);
}

}  // namespace

namespace {

TEST(LobbyScreenClicks, MachinesOpenOnlyWhenTheyCanBeBuilt) {
    initPlayerRecord(currentPlayer);
    LobbyScreen lobby;
    ASSERT_EQ(lobby.layers.scrollX, 300);
    overrideScreenBuilder(36, nullptr);
    lobby.handleClick(110, 300);  // RERUDE DIVEZ
    EXPECT_EQ(lobby.switchRequested, 0);
    overrideScreenBuilder(36, buildPlain<LobbyScreen>);  // any builder will do
    lobby.handleClick(110, 300);
    EXPECT_EQ(lobby.switchRequested, 1);
    EXPECT_EQ(lobby.nextScreenId, 36);
    clearScreenBuilderOverrides();

    lobby.switchRequested = 0;
    lobby.handleClick(600, 570);  // statistics
    EXPECT_EQ(lobby.nextScreenId, kStatsScreenId);
    lobby.handleClick(20, 10);  // the menu starts sliding
    EXPECT_EQ(lobby.dropdownSliding, 1);
    lobby.tick();
}

// The prize-vault and statistics buttons, the machines and the cashier light under the pointer only
// where a click opens them: under the open dropdown or a panel of the menu a click is the menu's.
TEST(LobbyHover, NothingLightsUnderTheMenu) {
    constexpr uint32_t kLit = 0xAAAA00;
    ManualClock clock(1000);
    auto format = std::make_unique<PixelFormat>();
    format->setMasks(32, 0xFF0000, 0x00FF00, 0x0000FF);
    const LobbyTestDisplay testDisplay(std::move(format));
    const auto filled = [](int w, int h) {
        auto s = std::make_unique<Surface>();
        s->create(&display, w, h);
        s->fill(kLit);
        return s;
    };
    const auto shows = [](const Rect& r) {
        for (int y = r.top; y < r.bottom; ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(display.backSurface->row(y));
            for (int x = r.left; x < r.right; ++x) {
                if ((row[x] & 0xFFFFFF) == kLit) return true;
            }
        }
        return false;
    };
    struct Place {
        const char* name;
        Point pointer;
        Rect lights;  // where its lit picture lands
        int opens;
    };
    const Box& machine = kLobbyHotSpots[19].box;  // DERI RIDI, on the floor at the start
    const Place places[] = {
        {"PRIZES", kLobbyVaultBox.centre(), Rect{171, 544, 233, 600}, kPrizeVaultScreenId},
        {"STATS", kLobbyStatsBox.centre(), Rect{570, 544, 632, 600}, kStatsScreenId},
        {"a machine",
         {machine.x + machine.w / 2 - kLobbyStartScroll, machine.y + machine.h / 2},
         Rect{629 - kLobbyStartScroll, 79, 629 - kLobbyStartScroll + 32, 111},
         kLobbyHotSpots[19].screenId},
    };
    constexpr int noItem = -1;
    const struct {
        const char* name;
        bool dropdown;
        int item;  // a Screen::MenuItem, or noItem
    } menus[] = {{"nothing open", false, noItem},
                 {"the dropdown", true, noItem},
                 {"the game list", true, Screen::kMenuGames},
                 {"the options panel", true, Screen::kMenuOptions},
                 {"the exit popup", true, Screen::kMenuExit}};
    overrideScreenBuilder(kLobbyHotSpots[19].screenId, buildPlain<LobbyScreen>);  // any builder will do
    for (const auto& menu : menus) {
        for (const Place& place : places) {
            LobbyScreen lobby;
            lobby.vaultButtonHover = filled(62, 56);
            lobby.statsButtonHover = filled(62, 56);
            for (auto& p : lobby.machineHover) p = filled(32, 32);
            if (menu.dropdown) {
                lobby.takeClick(30, 15);
                clock.advance(501);
                lobby.Screen::tick();
                ASSERT_TRUE(lobby.dropdownOpen);
            }
            if (menu.item != noItem) {
                const Point item = lobby.menuItemBoxes[menu.item].centre();
                lobby.takeClick(item.x, item.y);
                ASSERT_TRUE(lobby.panelShown());
            }
            mainWindow.input.mouseX = place.pointer.x;
            mainWindow.input.mouseY = place.pointer.y;
            display.backSurface->fill(0);
            lobby.draw();
            EXPECT_EQ(shows(place.lights), !menu.dropdown) << place.name << " with " << menu.name;
            // A click there opens it likewise (under the game list an entry of the list may answer).
            lobby.takeClick(place.pointer.x, place.pointer.y);
            EXPECT_EQ(lobby.switchRequested != 0 && lobby.nextScreenId == place.opens, !menu.dropdown)
                << place.name << " with " << menu.name;
        }
    }
}

}  // namespace

namespace {

// Noise with alpha in runs of 0, 255 and mixed values, so every kind of pixel group meets every clip.
std::unique_ptr<Surface> noisePicture(std::mt19937& rng, int w, int h, bool withAlpha) {
    auto s = std::make_unique<Surface>();
    s->create(&display, w, h);
    for (int y = 0; y < h; ++y) {
        uint8_t* row = s->row(y);
        for (int i = 0; i < w * s->bytesPerPixel(); ++i) row[i] = static_cast<uint8_t>(rng());
    }
    if (withAlpha) {
        s->createAlphaMask();
        int run = 0;
        int kind = 0;
        for (uint8_t& a : s->alphaMask->bytes) {
            if (run-- <= 0) {
                run = static_cast<int>(rng() % 13);
                kind = static_cast<int>(rng() % 3);
            }
            a = kind == 0 ? 0 : kind == 1 ? 255 : static_cast<uint8_t>(rng());
        }
    }
    return s;
}

// The stars, the fires and the water moved at random, as many frames of play would move them.
void moveFloorAtRandom(LobbyScreen& lobby, std::mt19937& rng) {
    for (LobbyStar& star : lobby.stars.stars) {
        if (rng() % 3 == 0) star.frame = static_cast<int>(rng() % LobbyScreen::kStarFrames);
        if (rng() % 10 == 0) star.visible = !star.visible;
        if (rng() % 10 == 0) {
            star.x = static_cast<int>(rng() % 830) - 20;
            star.y = static_cast<int>(rng() % 80) - 10;
        }
    }
    if (rng() % 8 == 0) lobby.fire.burning = !lobby.fire.burning;
    lobby.fire.frame = static_cast<int>(rng() % LobbyFire::kFrames);
    if (rng() % 2 == 0) {
        lobby.water.phase = static_cast<int>(rng() % LobbyWater::kPictures);
        for (int& o : lobby.water.opacity) o = static_cast<int>(rng() % 256);
    }
}

// Every layer of the lobby noise, drawn from rng in one order; the second fire `fire2Height` tall.
void giveNoisePictures(LobbyScreen& lobby, std::mt19937& rng, int fire2Height) {
    lobby.sky = noisePicture(rng, 800, 600, false);
    lobby.pyramid = noisePicture(rng, 440, 300, true);
    lobby.sphinx = noisePicture(rng, 500, 300, true);
    lobby.trees = noisePicture(rng, 1279, 424, true);
    lobby.floor = noisePicture(rng, 1399, 600, true);
    for (auto& p : lobby.starPictures) p = noisePicture(rng, 16, 16, true);
    for (auto& p : lobby.fire1) p = noisePicture(rng, 64, 96, true);
    for (auto& p : lobby.fire2) p = noisePicture(rng, 64, fire2Height, true);
    for (auto& p : lobby.waterPictures) p = noisePicture(rng, 1399, 105, true);
}

// The layers drawn whole, one after the other.
void drawLayersWhole(LobbyScreen& l) {
    Surface* back = display.backSurface.get();
    drawPicture(l.sky.get(), 0, 0);
    for (const LobbyStar& star : l.stars.stars) {
        if (star.visible) drawPictureAlpha(l.starPictures[star.frame].get(), star.x, star.y);
    }
    drawPictureAlpha(l.pyramid.get(), 179 - l.layers.pyramidShift, 6);
    if (l.fire.burning) {
        drawPictureAlpha(l.fire1[l.fire.frame].get(), 469 - l.layers.sphinxShift, 144);
        drawPictureAlpha(l.fire2[l.fire.frame].get(), 597 - l.layers.sphinxShift, 144);
    }
    drawPictureAlpha(l.sphinx.get(), 365 - l.layers.sphinxShift, 198);
    Rect trees = l.layers.treesRect;
    l.trees->blitAlpha(back, 0, 57, &trees);
    Rect floor = l.layers.floorRect;
    l.floor->blitAlpha(back, 0, 0, &floor);
    for (int n = 0; n < 3; ++n) {
        const int k = (l.water.phase + n) % LobbyWater::kPictures;
        Rect src = l.layers.waterRect;
        l.waterPictures[k]->blitBlend(back, 0, 495, &src, l.water.opacity[k]);
    }
}

TEST(LobbyDraw, TheComposedStillLayersGiveTheWholeRedrawsPixels) {
    struct Case {
        const char* name;
        TestFormat format;
        uint8_t mmx;
    };
    const Case cases[] = {{"565 four-pixel", TestFormat::Rgb565, 1},
                          {"565 per-pixel", TestFormat::Rgb565, 0},
                          {"8888", TestFormat::Xrgb8888, 1}};
    for (const Case& c : cases) {
        MmxScope mmx(c.mmx);
        display.pixelFormat = std::move(makeFormatDisplay(c.format)->pixelFormat);
        display.backSurface = std::make_unique<Surface>();
        display.backSurface->create(&display, 800, 600);
        Surface wholeFrame;
        wholeFrame.create(&display, 800, 600);
        std::mt19937 rng(7);
        mainWindow.input.mouseX = 400;  // away from the scrolling edges
        mainWindow.input.mouseY = 300;
        {
            LobbyScreen lobby;
            giveNoisePictures(lobby, rng, 96);
            // Scroll positions that put the layers at every offset within a pixel group, frames with
            // stars overlapping each other, at the screen's edges and under the fires, and frames whose
            // water has or has not stepped.
            int frame = 0;
            for (const int scroll : {300, 300, 300, 0, 1, 7, 7, 599, 598, 598, 333, 333}) {
                lobby.layers.setScroll(scroll);
                for (LobbyStar& star : lobby.stars.stars) {
                    star.visible = rng() % 4 != 0;
                    star.frame = static_cast<int>(rng() % LobbyScreen::kStarFrames);
                    star.x = static_cast<int>(rng() % 830) - 20;
                    star.y = static_cast<int>(rng() % 330) - 10;
                }
                lobby.stars.stars[1].x = lobby.stars.stars[0].x + 5;
                lobby.stars.stars[1].y = lobby.stars.stars[0].y + 3;
                lobby.stars.stars[0].visible = lobby.stars.stars[1].visible = true;
                lobby.fire.burning = scroll % 2 == 1 || scroll == 300;
                lobby.fire.frame = static_cast<int>(rng() % LobbyFire::kFrames);
                if (frame++ % 3 != 2) {
                    lobby.water.phase = static_cast<int>(rng() % LobbyWater::kPictures);
                    for (int& o : lobby.water.opacity) o = static_cast<int>(rng() % 256);
                }
                display.backSurface->fill(0x1234);
                drawLayersWhole(lobby);
                Rect whole{0, 0, 800, 600};
                display.backSurface->blit(&wholeFrame, 0, 0, &whole);
                display.backSurface->fill(0x4321);
                mainWindow.input.mouseX = frame == 6 ? 795 : 400;  // one frame held at the right edge
                lobby.draw();
                int differing = 0;
                for (int y = 0; y < 600; ++y) {
                    differing += std::memcmp(display.backSurface->row(y), wholeFrame.row(y),
                                             static_cast<size_t>(800 * wholeFrame.bytesPerPixel())) != 0;
                }
                EXPECT_EQ(differing, 0) << c.name << " at scroll " << scroll << ", frame " << frame;
            }
        }
        display.backSurface.reset();
        display.pixelFormat.reset();
    }
    mainWindow.input.mouseX = mainWindow.input.mouseY = 0;
}

// Frames after a presented one redraw only what the stars, fires and water changed, and what lies over
// them (the menu tab, buttons, nameplate, hover picture and cursor): each gives the pixels of the frame
// drawn whole, and every change lies in the rectangles named to the display. A suite of its own, so that
// ctest runs it beside LobbyDraw's check (each suite is one ctest test).
TEST(LobbyChangedDraw, TheChangedPartsGiveTheWholeRedrawsPixels) {
    struct Case {
        const char* name;
        TestFormat format;
        uint8_t mmx;
    };
    const Case cases[] = {{"565 four-pixel", TestFormat::Rgb565, 1}, {"8888", TestFormat::Xrgb8888, 1}};
    ManualClock clock(1000);
    for (const Case& c : cases) {
        MmxScope mmx(c.mmx);
        display.pixelFormat = std::move(makeFormatDisplay(c.format)->pixelFormat);
        display.backSurface = std::make_unique<Surface>();
        display.backSurface->create(&display, 800, 600);
        const bool checkPresent = c.format == TestFormat::Rgb565;  // the check reads the window's layout
        if (checkPresent) platform::startPresentCheck(800, 600);
        Surface whole;
        whole.create(&display, 800, 600);
        std::mt19937 rng(11);
        {
            LobbyScreen lobby;
            giveNoisePictures(lobby, rng, 380);  // the second fire reaching down into the water
            for (auto& p : lobby.machineHover) p = noisePicture(rng, 200, 150, false);
            lobby.menuTab = noisePicture(rng, 120, 40, true);
            lobby.vaultButton = noisePicture(rng, 62, 56, true);
            lobby.statsButton = noisePicture(rng, 62, 56, true);
            lobby.nameplate = noisePicture(rng, 256, 88, true);
            lobby.cursorPicture = noisePicture(rng, 32, 32, true);
            lobby.layers.setScroll(300);
            int partial = 0;
            for (int frame = 0; frame < 60; ++frame) {
                // The pointer over the stars, then over a machine (its hover picture under the fires).
                mainWindow.input.mouseX = frame < 30 ? 100 : 87;
                mainWindow.input.mouseY = frame < 30 ? 20 : 220;
                moveFloorAtRandom(lobby, rng);
                // A pixel no frame here changes: kept when only the changes are drawn.
                uint8_t* mark = display.backSurface->row(400) + 799 * whole.bytesPerPixel();
                const uint32_t kept = mark[0];
                mark[0] = static_cast<uint8_t>(~kept);
                lobby.draw();
                if (mark[0] == static_cast<uint8_t>(~kept)) {
                    ++partial;
                    mark[0] = static_cast<uint8_t>(kept);
                }
                if (frame % 2 == 0) {
                    display.present();
                    continue;
                }
                Rect all{0, 0, 800, 600};
                display.backSurface->blit(&whole, 0, 0, &all);
                display.backSurface->fill(0x4321);
                lobby.draw();  // not after a frame presented: drawn whole
                int differing = 0;
                for (int y = 0; y < 600; ++y) {
                    differing += std::memcmp(display.backSurface->row(y), whole.row(y),
                                             static_cast<size_t>(800 * whole.bytesPerPixel())) != 0;
                }
                EXPECT_EQ(differing, 0) << c.name << ", frame " << frame;
                display.present();
            }
            // Every frame but the first and the one after the pointer moved.
            EXPECT_EQ(partial, 58) << c.name;
            // The water stepping on its own through its phases, nothing in its band: each step blends over
            // the band kept for its phase.
            lobby.fire.burning = false;
            lobby.water = LobbyWater{};
            uint32_t now = 0;
            for (int step = 0; step < 50; ++step) {
                lobby.water.update(now += 31);
                lobby.draw();
                Rect all{0, 0, 800, 600};
                display.backSurface->blit(&whole, 0, 0, &all);
                display.present();
                display.backSurface->fill(0x4321);
                display.present();
                lobby.draw();  // not after its own frame: drawn whole
                int differing = 0;
                for (int y = 0; y < 600; ++y) {
                    differing += std::memcmp(display.backSurface->row(y), whole.row(y),
                                             static_cast<size_t>(800 * whole.bytesPerPixel())) != 0;
                }
                ASSERT_EQ(differing, 0) << c.name << ", water step " << step;
                display.present();
            }
            if (checkPresent) {
                EXPECT_EQ(platform::presentCheckResult().unequalFrames, 0) << c.name;
            }
        }
        platform::startPresentCheck(0, 0);
        display.backSurface.reset();
        display.pixelFormat.reset();
    }
    mainWindow.input.mouseX = mainWindow.input.mouseY = 0;
}

}  // namespace

namespace {

// The common menu over the floor: each panel open and the dropdown at every step of its slide, while the
// stars, fires and water move. Every frame drawn in part is compared with the same state drawn whole from
// the pictures alone (the check the scripted-play runner makes), and every change lies in the rectangles
// named to the display.
// Noise for the common menu's pictures: its panels, the knob, the dropdown and the items' highlights.
void giveMenuNoisePictures(Screen& s, std::mt19937& rng) {
    s.gameListPicture = noisePicture(rng, 600, 480, false);
    s.gameListHoverPicture = noisePicture(rng, 600, 480, false);
    for (auto& p : s.optionsPictures) p = noisePicture(rng, 230, 225, true);
    s.sliderKnobPicture = noisePicture(rng, 12, 18, true);
    for (auto& p : s.exitPopupPictures) p = noisePicture(rng, 220, 100, true);
    for (auto& p : s.dropdownPictures) p = noisePicture(rng, 117, 176, true);
    for (int i = 0; i < 4; ++i) {
        const Box& b = s.menuItemBoxes[i];
        s.menuHoverPictures[i] = noisePicture(rng, b.w, b.h, true);
    }
}

TEST(LobbyPanelsDraw, TheChangedPartsShowEveryPanelAndTheSlidingDropdown) {
    struct Case {
        const char* name;
        int frames;
        int mouseX, mouseY;
        void (*open)(LobbyScreen&);
        // Frame by frame (after the first): the options switch or a volume changes, or the pointer moves.
        void (*step)(LobbyScreen&, int frame);
    };
    const auto none = [](LobbyScreen&, int) {};
    const Case cases[] = {
        {"the dropdown sliding, 10 ms a frame", 56, 400, 300, [](LobbyScreen& l) { l.startDropdown(); },
         [](LobbyScreen& l, int) { l.Screen::tick(); }},
        {"the dropdown open, GAMES highlighted", 20, 30, 18, [](LobbyScreen& l) { l.dropdownOpen = 1; },
         none},
        {"the game list open, an entry highlighted", 24, 160, 95,
         [](LobbyScreen& l) { l.dropdownOpen = l.gameListOpen = 1; }, none},
        {"the game list open, the pointer at its edge", 20, 120, 30,
         [](LobbyScreen& l) { l.dropdownOpen = l.gameListOpen = 1; }, none},
        {"the options panel open, its switch and knobs moving", 30, 200, 300,
         [](LobbyScreen& l) { l.dropdownOpen = l.optionsOpen = 1; },
         [](LobbyScreen& l, int frame) {
             if (frame % 10 == 3) currentPlayer.optionToggle = 1 - currentPlayer.optionToggle;
             if (frame % 10 == 7) currentPlayer.soundVolume = frame * 5 % 105;
             if (frame % 20 == 7) currentPlayer.musicVolume = 100 - frame * 5 % 105;
             l.Screen::tick();  // the knobs follow the record
         }},
        {"the exit popup open, YES highlighted", 20, 340, 322,
         [](LobbyScreen& l) { l.dropdownOpen = l.exitPopupOpen = 1; }, none},
        {"the exit popup open, the pointer on the floor", 20, 300, 420,
         [](LobbyScreen& l) { l.dropdownOpen = l.exitPopupOpen = 1; }, none},
    };
    ManualClock clock(1000);
    MmxScope mmx(1);
    const LobbyTestDisplay testDisplay(std::move(makeFormatDisplay(TestFormat::Rgb565)->pixelFormat));
    std::mt19937 rng(5);
    {
        LobbyScreen lobby;
        giveNoisePictures(lobby, rng, 380);  // the second fire reaching down into the water
        lobby.menuTab = noisePicture(rng, 56, 34, true);
        lobby.cursorPicture = noisePicture(rng, 32, 32, true);
        giveMenuNoisePictures(lobby, rng);
        for (const Case& c : cases) {
            lobby.dropdownSliding = lobby.dropdownOpen = lobby.gameListOpen = 0;
            lobby.optionsOpen = lobby.exitPopupOpen = 0;
            platform::startPresentCheck(800, 600);
            partialDrawCheck() = PartialDrawCheck{};
            partialDrawCheck().on = true;
            mainWindow.input.mouseX = c.mouseX;
            mainWindow.input.mouseY = c.mouseY;
            lobby.draw();
            display.present();
            c.open(lobby);
            for (int frame = 0; frame < c.frames; ++frame) {
                clock.advance(10);
                moveFloorAtRandom(lobby, rng);
                if (frame > 0) c.step(lobby, frame);
                lobby.draw();
                display.present();
            }
            EXPECT_EQ(lobby.dropdownOpen, 1) << c.name << ": the dropdown is open at the end";
            const PartialDrawCheck check = partialDrawCheck();
            EXPECT_EQ(check.unequalFrames, 0u) << c.name << ": " << check.firstDifference;
            // Only the frame the menu opened in and those after a panel's look changed are drawn whole.
            EXPECT_GE(check.partialFrames, static_cast<uint64_t>(c.frames * 3 / 4)) << c.name;
            EXPECT_EQ(check.comparedFrames, check.partialFrames) << c.name;
            EXPECT_EQ(platform::presentCheckResult().unequalFrames, 0) << c.name;
        }
    }
}

}  // namespace

namespace {

// Every picture of the lobby and of the common menu, handed from the lobby left to the one built when the
// player comes back (the loader would load the same pictures again).
void handOverPictures(LobbyScreen& from, LobbyScreen& to) {
    const auto all = [](auto& a, auto& b) {
        for (std::size_t i = 0; i < std::size(a); ++i) std::swap(a[i], b[i]);
    };
    std::swap(from.floor, to.floor);
    all(from.waterPictures, to.waterPictures);
    std::swap(from.trees, to.trees);
    std::swap(from.sky, to.sky);
    std::swap(from.sphinx, to.sphinx);
    std::swap(from.pyramid, to.pyramid);
    all(from.starPictures, to.starPictures);
    all(from.fire1, to.fire1);
    all(from.fire2, to.fire2);
    all(from.machineHover, to.machineHover);
    std::swap(from.cashierHover, to.cashierHover);
    std::swap(from.menuTab, to.menuTab);
    std::swap(from.nameplate, to.nameplate);
    std::swap(from.vaultButton, to.vaultButton);
    std::swap(from.vaultButtonHover, to.vaultButtonHover);
    std::swap(from.statsButton, to.statsButton);
    std::swap(from.statsButtonHover, to.statsButtonHover);
    std::swap(from.cursorPicture, to.cursorPicture);
    std::swap(from.gameListPicture, to.gameListPicture);
    std::swap(from.gameListHoverPicture, to.gameListHoverPicture);
    all(from.optionsPictures, to.optionsPictures);
    std::swap(from.sliderKnobPicture, to.sliderKnobPicture);
    all(from.exitPopupPictures, to.exitPopupPictures);
    all(from.dropdownPictures, to.dropdownPictures);
    all(from.menuHoverPictures, to.menuHoverPictures);
}

// Noise for every picture the lobby and its menu draw, in the sizes the menu's boxes need.
void giveAllNoisePictures(LobbyScreen& l, std::mt19937& rng) {
    giveNoisePictures(l, rng, 380);  // the second fire reaching down into the water
    for (auto& p : l.machineHover) p = noisePicture(rng, 150, 120, false);
    l.cashierHover = noisePicture(rng, 150, 120, false);
    l.menuTab = noisePicture(rng, 56, 34, true);
    l.vaultButton = noisePicture(rng, 62, 56, true);
    l.vaultButtonHover = noisePicture(rng, 62, 56, true);
    l.statsButton = noisePicture(rng, 62, 56, true);
    l.statsButtonHover = noisePicture(rng, 62, 56, true);
    l.nameplate = noisePicture(rng, 256, 88, true);
    l.cursorPicture = noisePicture(rng, 32, 32, true);
    giveMenuNoisePictures(l, rng);
}

// Play as a player's hand and the clock bring it, at random from one seed, through the main loop's
// passes (a frame drawn when input came or a step is due, then presented): the pointer moved over the
// floor, the sky, the machines, the edges and the menu; clicks that open and close the dropdown, the game
// list, the options panel and the exit popup; a volume knob dragged; machines and the shell screens
// entered and left (the lobby built anew, as the switcher does); frames at uneven times, now and then
// after a long gap. Half of the lobby's random draws come from three values, so that stars often land on
// one another.
class LobbyPlay {
public:
    enum State { kClosed, kSliding, kDropdown, kGames, kOptions, kExit, kStates };

    LobbyPlay(uint32_t seed, ManualClock& clock) : rng_(seed), clock_(clock) {}

    std::unique_ptr<LobbyScreen> lobby;
    // Frames drawn in part: by the menu's state, with the fires burning, with two stars in one place.
    std::array<uint64_t, kStates> partialFrames{};
    uint64_t partialWithFire = 0;
    uint64_t partialWithStackedStars = 0;
    int lobbiesBuilt = 0;

    // The lobby's generator: x, y and delays of 0, 263 or 526 half the time (x 0, 263, 526; y 0, 13, 26).
    int crowdedRandom() {
        return rng_() % 2 ? static_cast<int>(rng_() % 3 * 263) : static_cast<int>(rng_() & 0x7FFF);
    }

    // The player (back) on the floor: a lobby built with the pictures of the one before, and its first
    // frame.
    void enterLobby() {
        auto next = std::make_unique<LobbyScreen>();
        if (lobby) handOverPictures(*lobby, *next);
        lobby = std::move(next);
        ++lobbiesBuilt;
        pass(true);
    }

    // Mostly time passing, then pointer moves, then clicks.
    void step() {
        const uint32_t r = rng_() % 100;
        if (r < 50) {
            wait();
        } else if (r < 75) {
            moveTo(somewhere());
        } else if (r < 80) {
            dragKnob();
        } else {
            click(clickTarget());
        }
    }

private:
    State state() const {
        const LobbyScreen& l = *lobby;
        if (l.gameListOpen) return kGames;
        if (l.optionsOpen) return kOptions;
        if (l.exitPopupOpen) return kExit;
        if (l.dropdownOpen) return kDropdown;
        return l.dropdownSliding ? kSliding : kClosed;
    }

    bool starsStacked() const {
        const auto& s = lobby->stars.stars;
        for (std::size_t i = 0; i < s.size(); ++i) {
            for (std::size_t j = i + 1; j < s.size(); ++j) {
                if (s[i].visible && s[j].visible && s[i].x == s[j].x && s[i].y == s[j].y) return true;
            }
        }
        return false;
    }

    // One pass of the main loop; a screen asked for is entered and left again.
    void pass(bool input) {
        if (!input && lobby->msUntilNextStep(timeGetTime()) > 0) return;
        const State before = state();
        const uint64_t partial = partialDrawCheck().partialFrames;
        lobby->tick();
        display.present();
        if (partialDrawCheck().partialFrames > partial) {
            ++partialFrames[before];
            if (lobby->fire.burning) ++partialWithFire;
            if (starsStacked()) ++partialWithStackedStars;
        }
        if (lobby->switchRequested) leaveAndComeBack();
    }

    // The screen asked for draws frames of its own while time passes, then the player comes back.
    void leaveAndComeBack() {
        for (int i = 1 + static_cast<int>(rng_() % 3); i > 0; --i) {
            display.backSurface->fill(rng_() & 0xFFFF);
            clock_.advance(10 + rng_() % 3000);
            display.present();
        }
        enterLobby();
    }

    void moveTo(Point p) {
        mainWindow.input.mouseX = std::clamp(p.x, 0, 799);
        mainWindow.input.mouseY = std::clamp(p.y, 0, 599);
        pass(true);
    }

    // Frames 10 ms apart.
    void wait(uint32_t frames) {
        for (uint32_t i = 0; i < frames; ++i) {
            clock_.advance(10);
            pass(false);
        }
    }

    // Up to ten frames, at 10 ms, at uneven times, after a longer pause or a gap of seconds.
    void wait() {
        for (int i = static_cast<int>(rng_() % 10); i >= 0; --i) {
            const uint32_t r = rng_() % 100;
            clock_.advance(r < 50   ? 10
                           : r < 80 ? 1 + rng_() % 45
                           : r < 99 ? 46 + rng_() % 400
                                    : 1000 + rng_() % 5000);
            pass(false);
        }
    }

    // Moved to, pressed and released; the pointer often moves on while the dropdown slides open.
    void click(Point p) {
        moveTo(p);
        lobby->onMouseDown(p.x, p.y);
        pass(true);
        lobby->onMouseUp(p.x, p.y);
        if (lobby->takeClick(p.x, p.y) != 0) {
            leaveAndComeBack();  // the exit popup's yes ends the game; it is started again
            return;
        }
        pass(true);
        if (state() == kSliding && rng_() % 10 < 7) {
            wait(rng_() % 30);
            moveTo(rng_() % 2 ? hotSpot() : somewhere());
        }
    }

    Point pointIn(const Box& b, int dx = 0) {
        return Point{b.x + dx + static_cast<int>(rng_() % static_cast<uint32_t>(b.w + 1)),
                     b.y + static_cast<int>(rng_() % static_cast<uint32_t>(b.h + 1))};
    }

    Point anywhere() { return Point{static_cast<int>(rng_() % 800), static_cast<int>(rng_() % 600)}; }

    Point somewhere() {
        const uint32_t r = rng_() % 100;
        if (r < 35) return anywhere();
        if (r < 55) return Point{static_cast<int>(rng_() % 800), static_cast<int>(rng_() % 70)};  // the sky
        if (r < 70) return menuTarget();
        if (r < 85) return hotSpot();
        if (r < 93) {  // at an edge the floor scrolls until the pointer leaves it
            return Point{rng_() % 2 ? static_cast<int>(rng_() % 11) : 790 + static_cast<int>(rng_() % 10),
                         static_cast<int>(rng_() % 600)};
        }
        return pointIn(rng_() % 2 ? kLobbyVaultBox : kLobbyStatsBox);
    }

    // A machine in sight, or the cashier.
    Point hotSpot() {
        const LobbyScreen& l = *lobby;
        std::vector<Box> inSight;
        for (const LobbyHotSpot& spot : kLobbyHotSpots) {
            Box b = spot.box;
            b.x -= l.layers.scrollX;
            if (b.x >= 0 && b.x + b.w < 800) inSight.push_back(b);
        }
        if (inSight.empty() || rng_() % 4 == 0) return pointIn(lobbyCashierBox(l.layers.sphinxShift));
        return pointIn(inSight[rng_() % inSight.size()]);
    }

    // Where the menu in its present state answers.
    Point menuTarget() {
        const LobbyScreen& l = *lobby;
        switch (state()) {
            case kGames: {
                const uint32_t r = rng_() % 10;
                if (r == 0) return pointIn(l.gameListCloseBox, 126);
                if (r == 1) return pointIn(l.categoryBoxes[rng_() % 4], 126);
                return pointIn(l.gameListBoxes[rng_() % kMachineCount], 126);
            }
            case kOptions:
                return pointIn(rng_() % 3 ? l.toggleBox : l.okBox);
            case kExit:
                if (rng_() % 2) return pointIn(rng_() % 2 ? l.yesBox : l.noBox);
                return pointIn(l.menuItemBoxes[rng_() % 4]);
            case kDropdown:
            case kSliding:
                return pointIn(l.menuItemBoxes[rng_() % 4]);
            default:
                return pointIn(Screen::kMenuButton);
        }
    }

    // Mostly the menu, its panels and their buttons; the exit popup's yes seldom, so that it stays open a
    // while, and the game list's entries seldom, so that it does too.
    Point clickTarget() {
        const uint32_t r = rng_() % 100;
        if (r < 10) return anywhere();
        switch (state()) {
            case kClosed:
                return r < 70 ? pointIn(Screen::kMenuButton) : r < 90 ? hotSpot() : somewhere();
            case kExit:
                return r < 90 ? pointIn(lobby->noBox) : menuTarget();
            case kGames:
                if (r < 80) {  // beside the entries, or below the list
                    const Point p = somewhere();
                    return p.y < 480 && p.x >= 126 ? Point{p.x, 460 + static_cast<int>(rng_() % 10)} : p;
                }
                return menuTarget();
            default:
                return r < 90 ? menuTarget() : somewhere();
        }
    }

    // A volume knob pressed, moved and let go while the options panel is open (else a move).
    void dragKnob() {
        if (state() != kOptions) {
            moveTo(somewhere());
            return;
        }
        LobbyScreen& l = *lobby;
        const bool sound = rng_() % 2 == 0;
        const Point at{sliderKnobX(sound ? l.shownSoundVolume : l.shownMusicVolume) + 3, sound ? 146 : 181};
        moveTo(at);
        l.onMouseDown(at.x, at.y);
        pass(true);
        for (int i = static_cast<int>(rng_() % 6); i >= 0; --i) {
            moveTo(Point{100 + static_cast<int>(rng_() % 260), at.y});
            wait();
        }
        l.onMouseUp(at.x, at.y);
        pass(true);
    }

    std::mt19937 rng_;
    ManualClock& clock_;
};

// A long run of random play over the floor and the menu: every frame drawn in part is compared with a
// whole redraw of the same state (the runner's check), and every change reaches the window.
TEST(LobbyRandomPlay, EveryFrameDrawnInPartEqualsAWholeRedraw) {
    // Frames drawn in part, each also drawn whole; under the sanitizers, where drawing costs several times
    // as much, the first quarter of the same play.
    const uint64_t frames = SV_SANITIZED ? 300 : 1200;
    ManualClock clock(1000);
    MmxScope mmx(1);
    const LobbyTestDisplay testDisplay(std::move(makeFormatDisplay(TestFormat::Rgb565)->pixelFormat));
    for (int id = kFirstMachineId; id <= kLastMachineId; ++id)
        overrideScreenBuilder(id, buildPlain<LobbyScreen>);
    platform::startPresentCheck(800, 600);
    partialDrawCheck() = PartialDrawCheck{};
    partialDrawCheck().on = true;
    mainWindow.input.mouseX = 400;
    mainWindow.input.mouseY = 300;
    LobbyPlay play(3, clock);
    setRandomSource([&play] { return play.crowdedRandom(); });
    {
        std::mt19937 rng(5);
        play.lobby = std::make_unique<LobbyScreen>();  // holds the pictures for the first lobby entered
        giveAllNoisePictures(*play.lobby, rng);
        play.enterLobby();
        while (partialDrawCheck().partialFrames < frames && partialDrawCheck().unequalFrames == 0)
            play.step();
        play.lobby.reset();
    }
    setRandomSource(nullptr);
    const PartialDrawCheck check = partialDrawCheck();
    EXPECT_EQ(check.unequalFrames, 0u) << check.firstDifference;
    EXPECT_EQ(check.comparedFrames, check.partialFrames);
    EXPECT_EQ(platform::presentCheckResult().unequalFrames, 0);
    // The whole run, when it went all the way, went everywhere: frames drawn in part in every state of the
    // menu, with the fires burning and with stars stacked, and lobbies built anew.
    if (!SV_SANITIZED && check.unequalFrames == 0) {
        const char* const states[] = {"closed", "sliding", "dropdown", "game list", "options", "exit popup"};
        for (int s = 0; s < LobbyPlay::kStates; ++s)
            EXPECT_GE(play.partialFrames[s], frames / 50) << states[s];
        EXPECT_GE(play.partialWithFire, frames / 10);
        EXPECT_GE(play.partialWithStackedStars, frames / 10);
        EXPECT_GE(play.lobbiesBuilt, 5);
    }
}

}  // namespace
