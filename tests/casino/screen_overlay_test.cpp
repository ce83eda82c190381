// The Screen base and its common overlay: dropdown, game list, options panel, exit popup.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <vector>

#include "casino/player_record.h"
#include "casino/save_files.h"
#include "casino/screen.h"
#include "engine/clock.h"
#include "engine/display.h"
#include "engine/window.h"
#include "shell_game_support.h"

namespace {

using shelltest::GameTree;
using shelltest::ProbeScreen;

// Drives the menu overlay shared by the screens through clicks, ticks, drags and deletion, and
// pins the arithmetic behind its slide and volume sliders. A fixture test puts a ProbeScreen into
// a state by setting its flags, calls an operation, then reads back the flags, the global
// currentPlayer, the save file or the back surface. Time moves when a test advances the manual
// clock, and its effect shows after the following tick(). Calls written s.Screen:: go straight to
// the base, while a plain handleClick passes through the probe, which tries the menu button first.
class ScreenTest : public ::testing::Test {
protected:
    // The player record and the window's input are globals, so a volume, bankroll or mouse
    // position left by one test would otherwise leak into the next.
    void SetUp() override {
        initPlayerRecord(currentPlayer);
        mainWindow.input = InputState{};
    }
    void TearDown() override { initPlayerRecord(currentPlayer); }
    // Deleting a screen can write a save file, so every test runs inside its own temporary
    // directory, removed when the fixture goes.
    GameTree tree;
    // Starts at 5000 rather than 0, so a start time that was really taken from the clock can be
    // told from an unset field.
    ManualClock clock{5000};
};

TEST(DropdownFormula, TopRowWhileSliding) {
    struct Case {
        uint32_t t;
        int top;
    };
    for (const Case c : {Case{0, 105}, Case{1, 104}, Case{100, 76}, Case{250, 34}, Case{300, 20},
                         Case{372, 0}, Case{373, 0}, Case{499, 0}}) {
        EXPECT_EQ(dropdownTopRow(c.t), c.top) << "t=" << c.t;
    }
}

// Volume is the whole number of 8-pixel steps right of x=145, times 5, clamped to 0..100. At
// x=304, 159 / 8 gives 19 steps, so 95; one pixel further makes 20 steps and 100.
TEST(SliderArithmetic, StepsOfFiveEveryEightPixels) {
    struct Case {
        int x, volume;
    };
    for (const Case c : {Case{0, 0}, Case{140, 0}, Case{145, 0}, Case{152, 0}, Case{153, 5}, Case{225, 50},
                         Case{304, 95}, Case{305, 100}, Case{800, 100}}) {
        EXPECT_EQ(sliderVolumeAt(c.x), c.volume) << "x=" << c.x;
    }
    EXPECT_EQ(sliderKnobX(0), 145);
    // A volume between steps sits on the step below: 52 / 5 is 10 steps, so 145 + 80 = 225, the
    // same place as volume 50.
    EXPECT_EQ(sliderKnobX(52), 225);
    EXPECT_EQ(sliderKnobX(100), 305);
}

// Bundles the four overlay flags so one comparison covers them all, including those a click should
// have left alone. Initialisers follow the order dropdown, game list, options, exit popup.
struct Flags {
    int dropdown, gameList, options, exitPopup;
    bool operator==(const Flags&) const = default;
};

Flags flagsOf(const Screen& s) {
    return {s.dropdownOpen, s.gameListOpen, s.optionsOpen, s.exitPopupOpen};
}

TEST_F(ScreenTest, ClickOrderOfTheOverlay) {
    struct Case {
        const char* name;
        Flags before;
        int x, y;
        int result;
        Flags after;
        int nextId;  // -1: no switch asked
    };
    const Flags menu{1, 0, 0, 0};
    // The popup opens on top of a dropdown that stays open, so both flags are set.
    const Flags popup{1, 0, 0, 1};
    const Flags games{1, 1, 0, 0};
    const Flags options{1, 0, 1, 0};
    const Flags closed{0, 0, 0, 0};
    // Game list positions are written as 126, the panel's left edge, plus an offset. Entry 0 is
    // missed at offset 10, while its far corner at (269, 104) still counts as a hit.
    const Case cases[] = {
        {"exit item opens the popup, the dropdown stays", menu, 30, 95, 0, popup, -1},
        {"games item", menu, 30, 20, 0, games, -1},
        {"options item", menu, 30, 45, 0, options, -1},
        {"stats item", menu, 30, 70, 0, menu, 94},
        {"elsewhere closes the dropdown", menu, 600, 500, 0, closed, -1},
        {"popup yes ends the program", popup, 350, 325, 1, popup, -1},
        {"popup yes, far corner included", popup, 370, 334, 1, popup, -1},
        {"popup no", popup, 435, 325, 0, closed, -1},
        {"popup stays on a click elsewhere", popup, 600, 500, 0, popup, -1},
        {"popup open: the games item acts, its list replaces the popup", popup, 30, 20, 0, games, -1},
        {"popup open: the options item acts, its panel replaces the popup", popup, 30, 45, 0, options, -1},
        {"popup open: the stats item still acts", popup, 30, 70, 0, popup, 94},
        {"popup open: the exit item again", popup, 30, 95, 0, popup, -1},
        {"yes answers without the dropdown too", {0, 0, 0, 1}, 350, 325, 1, {0, 0, 0, 1}, -1},
        {"no answers without the dropdown too", {0, 0, 0, 1}, 435, 325, 0, closed, -1},
        {"popup without the dropdown: a click elsewhere", {0, 0, 0, 1}, 600, 500, 0, {0, 0, 0, 1}, -1},
        {"game list entry 12", games, 126 + 20, 355, 0, games, 12},
        {"game list entry 0, far corner", games, 126 + 11 + 132, 85 + 19, 0, games, 0},
        {"game list: left of entry 0", games, 126 + 10, 90, 0, games, -1},
        {"game list entry 44", games, 126 + 408, 350, 0, games, 44},
        {"game list close box", games, 126 + 540, 460, 0, closed, -1},
        {"game list without the dropdown", {0, 1, 0, 0}, 126 + 20, 355, 0, {0, 1, 0, 0}, 12},
        {"options: OK closes", options, 290, 205, 0, closed, -1},
        {"options: click outside does nothing", options, 600, 500, 0, options, -1},
        {"closed overlay ignores the menu items", closed, 30, 20, 0, closed, -1},
    };
    for (const Case& c : cases) {
        // A new screen for each row keeps a switch request or flag from carrying over to the next.
        ProbeScreen s(5);
        s.dropdownOpen = c.before.dropdown;
        s.gameListOpen = c.before.gameList;
        s.optionsOpen = c.before.options;
        s.exitPopupOpen = c.before.exitPopup;
        // Bypasses the probe's own handleClick, whose menu button check could consume a click near
        // the top left before the base saw it.
        EXPECT_EQ(s.Screen::handleClick(c.x, c.y), c.result) << c.name;
        EXPECT_EQ(flagsOf(s), c.after) << c.name;
        EXPECT_EQ(s.switchRequested, c.nextId >= 0 ? 1 : 0) << c.name;
        // The target id is compared just when a switch was asked for; otherwise the row makes no
        // claim about it.
        if (c.nextId >= 0) {
            EXPECT_EQ(s.nextScreenId, c.nextId) << c.name;
        }
    }
}

// One panel at a time: the exit popup left for the game list or the options panel is gone once that
// panel closes, so nothing undrawn is left to answer; opened again, it answers.
TEST_F(ScreenTest, APanelOpenedOverThePopupReplacesIt) {
    struct Case {
        const char* name;
        int itemX, itemY;    // the dropdown item opening the panel
        int closeX, closeY;  // where the panel closes
    };
    const Case cases[] = {
        {"GAMES then CLOSE", 30, 20, 126 + 540, 460},
        {"OPTIONS then OK", 30, 45, 290, 205},
    };
    for (const Case& c : cases) {
        ProbeScreen s(5);
        s.dropdownOpen = 1;
        // Goes through the probe's override: with the dropdown open, openMenuAt declines and the
        // click reaches the base.
        EXPECT_EQ(s.handleClick(30, 95), 0) << c.name;
        ASSERT_EQ(s.exitPopupOpen, 1) << c.name;
        s.handleClick(c.itemX, c.itemY);
        s.handleClick(c.closeX, c.closeY);
        EXPECT_EQ(flagsOf(s), (Flags{0, 0, 0, 0})) << c.name;
        EXPECT_FALSE(s.menuTakesClicks()) << c.name;
        // This is the spot where the popup's yes would return 1; a popup flag still set behind the
        // closed panel would end the program here.
        EXPECT_EQ(s.handleClick(350, 325), 0) << c.name << ": no popup is left to say yes";
        EXPECT_TRUE(s.openMenuAt(30, 15)) << c.name;
        // Sets by hand the state that tick() leaves after the 500 ms slide, so the clock need not
        // move.
        s.dropdownSliding = 0;
        s.dropdownOpen = 1;
        s.handleClick(30, 95);
        EXPECT_TRUE(s.menuTakesClicks()) << c.name << ": the popup's clicks are the overlay's";
        EXPECT_FALSE(s.openMenuAt(30, 15)) << c.name;
        EXPECT_EQ(s.handleClick(350, 325), 1) << c.name;
    }
}

TEST_F(ScreenTest, OptionsSwitchFlipsAnywhereInTheTopOfThePanel) {
    ProbeScreen s(5);
    s.dropdownOpen = 1;
    s.optionsOpen = 1;
    // The test counts flips from 1: the click at (126, 0) gives 0, (337, 95) gives 1 again, and
    // (338, 95), one pixel too far right, must leave it at 1.
    ASSERT_EQ(currentPlayer.optionToggle, 1);
    s.Screen::handleClick(126, 0);
    EXPECT_EQ(currentPlayer.optionToggle, 0);
    s.Screen::handleClick(337, 95);
    EXPECT_EQ(currentPlayer.optionToggle, 1);
    s.Screen::handleClick(338, 95);
    EXPECT_EQ(currentPlayer.optionToggle, 1);
    EXPECT_EQ(s.optionsOpen, 1);
}

TEST_F(ScreenTest, MenuButtonSlidesTheDropdownOpenAfter500Ms) {
    ProbeScreen s(5);
    EXPECT_TRUE(s.openMenuAt(30, 15));
    EXPECT_EQ(s.dropdownSliding, 1);
    EXPECT_EQ(s.dropdownStartTime, 5000u);
    // At 5499 the slide is still running; the single millisecond added below reaches 5500, where
    // tick() opens the dropdown and clears the sliding flag.
    clock.advance(499);
    s.tick();
    EXPECT_EQ(s.dropdownOpen, 0);
    clock.advance(1);
    s.tick();
    EXPECT_EQ(s.dropdownOpen, 1);
    EXPECT_EQ(s.dropdownSliding, 0);
    // Open, the menu button is not the screen's any more.
    EXPECT_FALSE(s.openMenuAt(30, 15));
    // Closes the dropdown again, so the refusal at x=62 can come only from the position.
    s.dropdownOpen = 0;
    EXPECT_FALSE(s.openMenuAt(62, 15));
}

TEST_F(ScreenTest, VolumeSlidersDragInStepsAndClamp) {
    ProbeScreen s(5);
    currentPlayer.soundVolume = 50;
    currentPlayer.musicVolume = 20;
    s.optionsOpen = 1;
    // The tick copies the player's volumes into the shown values.
    s.tick();
    EXPECT_EQ(s.shownSoundVolume, 50);
    EXPECT_EQ(s.shownMusicVolume, 20);
    // A press outside the knob starts nothing; on the knob (inclusive edges) it starts a drag.
    s.onMouseDown(sliderKnobX(50) + 13, 143);
    EXPECT_EQ(s.draggingSound, 0);
    // The knob for 50 is at x=225, so 237 and row 161 are the last pixels that grab it; 238 above
    // was one too far.
    s.onMouseDown(sliderKnobX(50) + 12, 143 + 18);
    EXPECT_EQ(s.draggingSound, 1);
    EXPECT_EQ(s.draggingMusic, 0);
    // A drag follows the window's mouse position at each tick, not the press coordinates. 100 lies
    // left of the track and clamps to 0; 400 lies right of it and clamps to 100.
    mainWindow.input.mouseX = 100;
    s.tick();
    EXPECT_EQ(currentPlayer.soundVolume, 0);
    mainWindow.input.mouseX = 400;
    s.tick();
    EXPECT_EQ(currentPlayer.soundVolume, 100);
    EXPECT_EQ(s.shownSoundVolume, 100);
    EXPECT_EQ(currentPlayer.musicVolume, 20);
    s.onMouseUp(400, 150);
    EXPECT_EQ(s.draggingSound, 0);

    // Volume 20 puts the knob at 145 + 4 * 8 = 177. Dragging to 161 is two steps from 145, hence
    // 10.
    s.onMouseDown(sliderKnobX(20), 178);
    EXPECT_EQ(s.draggingMusic, 1);
    mainWindow.input.mouseX = 161;
    s.tick();
    EXPECT_EQ(currentPlayer.musicVolume, 10);
    s.onMouseUp(161, 178);
    EXPECT_EQ(s.draggingMusic, 0);
}

TEST_F(ScreenTest, SlidersDoNothingWithThePanelClosed) {
    ProbeScreen s(5);
    s.onMouseDown(sliderKnobX(50), 143);
    EXPECT_EQ(s.draggingSound, 0);
}

// A second counts once more than 1000 ms have passed: nothing at 6000, one at 6001. Counting
// restarts from 6001, so 7001 adds nothing and 7002 adds the second. The lobby ticks alongside and
// must not add to the machine's column.
TEST_F(ScreenTest, TickCountsOnlyFullSecondsOnStatisticsColumns) {
    ProbeScreen machine(7);
    ProbeScreen lobby(100);
    clock.advance(1000);
    machine.tick();
    lobby.tick();
    EXPECT_EQ(currentPlayer.stat(PlayerStat::TimePlayed, 7), 0);
    clock.advance(1);
    machine.tick();
    lobby.tick();
    EXPECT_EQ(currentPlayer.stat(PlayerStat::TimePlayed, 7), 1);
    // The next second counts from the tick that found it, not from the last boundary.
    clock.advance(1000);
    machine.tick();
    EXPECT_EQ(currentPlayer.stat(PlayerStat::TimePlayed, 7), 1);
    clock.advance(1);
    machine.tick();
    EXPECT_EQ(currentPlayer.stat(PlayerStat::TimePlayed, 7), 2);
}

TEST_F(ScreenTest, SecondsPlayedStopAtTheIntLimit) {
    ProbeScreen machine(7);
    // The largest 32-bit int; one more would overflow, so the counter has to stay put.
    currentPlayer.stat(PlayerStat::TimePlayed, 7) = 2147483647;
    clock.advance(1001);
    machine.tick();
    EXPECT_EQ(currentPlayer.stat(PlayerStat::TimePlayed, 7), 2147483647);
}

TEST_F(ScreenTest, TickClampsTheBankroll) {
    ProbeScreen s(5);
    currentPlayer.bankroll = 1000000000;
    s.tick();
    EXPECT_EQ(currentPlayer.bankroll, 999999999);
}

TEST_F(ScreenTest, DeletingAScreenSavesTheClampedBankroll) {
    std::strcpy(currentPlayer.saveFileName, "SVK00000007.sav");
    std::strcpy(currentPlayer.firstName, "Ann");
    {
        // No tick runs in this block, so the clamp can come only from the deletion at its closing
        // brace, which must happen before the file is read.
        ProbeScreen s(5);
        currentPlayer.bankroll = 2000000000;
    }
    std::ifstream file(tree.root() / "SavedGames" / "SVK00000007.sav", std::ios::binary);
    ASSERT_TRUE(file);
    std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // Asserted before the copy below, which would read past the buffer if the file were short.
    ASSERT_EQ(bytes.size(), 12000u);
    int32_t bankroll;
    std::memcpy(&bankroll, bytes.data() + 116, 4);
    EXPECT_EQ(bankroll, 999999999);
}

TEST_F(ScreenTest, NoPlayerNoSave) {
    { ProbeScreen s(5); }
    // Existence is tested first because is_empty throws on a missing path, and a tree in which
    // nothing was saved has no such directory.
    EXPECT_TRUE(!std::filesystem::exists(tree.root() / "SavedGames") ||
                std::filesystem::is_empty(tree.root() / "SavedGames"));
}

TEST_F(ScreenTest, BaseRightClickAndKeyNeverEndTheProgram) {
    ProbeScreen s(5);
    s.exitPopupOpen = 1;
    s.dropdownOpen = 1;
    // Aimed at the popup's yes, where a left click would return 1.
    EXPECT_EQ(s.Screen::handleRightClick(350, 325), 0);
    for (int ch : {0, 13, 27, int{'y'}, int{'Y'}, int{' '}}) EXPECT_EQ(s.Screen::handleKey(ch), 0) << ch;
}

// The base draws the nameplate on machines only, and not on ZERUR ADEDI, whose own meter shows the bankroll.
TEST_F(ScreenTest, TheNameplateIsDrawnOnMachinesButZerurAdedi) {
    // Builds a 32-bit, 800 by 600 drawing target in memory, so draw() can be checked by reading
    // pixels. The format is set before the colour and surfaces that use it.
    display.pixelFormat = std::make_unique<PixelFormat>();
    display.pixelFormat->setMasks(32, 0xFF0000, 0x00FF00, 0x0000FF);
    display.backSurface = std::make_unique<Surface>();
    ASSERT_EQ(display.backSurface->create(&display, 800, 600), 0);
    const uint32_t plate = display.color(200, 100, 50);
    struct Case {
        int id;
        bool drawn;
    };
    const Case cases[] = {{0, true},   {17, true},  {18, false}, {19, true},  {27, true},
                          {44, true},  {94, false}, {95, false}, {96, false}, {97, false},
                          {98, false}, {99, false}, {100, false}};
    for (const Case& c : cases) {
        ProbeScreen s(c.id);
        // Gives the nameplate a small picture in one known colour, so the test does not depend on
        // an image file.
        ASSERT_EQ(s.nameplatePicture->create(&display, 20, 10), 0);
        s.nameplatePicture->fill(plate);
        // Wipes the plate drawn by the previous case, which would otherwise make an undrawn one
        // look drawn.
        display.backSurface->fill(0);
        s.Screen::draw();
        // Reads the pixel at x=5, y=525, at 4 bytes per pixel.
        const uint32_t at = *reinterpret_cast<uint32_t*>(display.backSurface->row(525) + 5 * 4);
        EXPECT_EQ(at == plate, c.drawn) << "screen " << c.id;
    }
    // The display is global, so the surface and then its format are dropped before other tests
    // run.
    display.backSurface.reset();
    display.pixelFormat.reset();
}

TEST_F(ScreenTest, CommonPicturesExistOncePerScreen) {
    ProbeScreen s(5);
    Surface* before = s.nameplatePicture.get();
    ASSERT_NE(before, nullptr);
    // A second call must keep the existing object; replacing it would discard whatever picture it
    // already held.
    s.createImages();
    EXPECT_EQ(s.nameplatePicture.get(), before);
    s.releaseImages();
    EXPECT_EQ(s.nameplatePicture, nullptr);
    EXPECT_EQ(s.gameListPicture, nullptr);
}

}  // namespace
