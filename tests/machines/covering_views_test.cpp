// Views of a machine's own that cover its face and let the common menu's clicks through (RORIVAVI ZIZUR's
// tower, ZERUR ADEDI's letter bonus) draw the menu over themselves: the dropdown slides open, and the exit
// popup and the game list show where they take their clicks, and answer them.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "casino/player_record.h"
#include "engine/clock.h"
#include "engine/display.h"
#include "engine/surface.h"
#include "machines/special_event/bonus_bingo.h"
#include "machines/special_event/treasure_tower.h"
#include "tests/machines/click_points.h"
#include "tests/machines/machine_screen_access.h"
#include "tests/machines/reel_money_access.h"
#include "tests/machines/traditional/three_reel_game_access.h"

namespace {

constexpr uint32_t kDropdownColour = 0x0000AA;
constexpr uint32_t kExitColour = 0xAA0000;
constexpr uint32_t kListColour = 0x00AA00;

uint32_t pixel(int x, int y) {
    return reinterpret_cast<uint32_t*>(display.backSurface->row(y))[x] & 0xFFFFFF;
}

std::unique_ptr<Surface> filled(int w, int h, uint32_t colour) {
    auto s = std::make_unique<Surface>();
    s->create(&display, w, h);
    s->fill(colour);
    return s;
}

struct View {
    const char* name;
    std::function<std::unique_ptr<Screen>()> open;
    int otherMachine;  // a machine to pick from the game list
};

class CoveringViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        pinRandomSeed(false);
        seedRandom(3);
        pinRandomSeed(true);
        initPlayerRecord(currentPlayer);
        currentPlayer.bankroll = 1000;
        display.pixelFormat = std::make_unique<PixelFormat>();
        display.pixelFormat->setMasks(32, 0xFF0000, 0x00FF00, 0x0000FF);
        display.backSurface = std::make_unique<Surface>();
        display.backSurface->create(&display, 800, 600);
    }
    void TearDown() override {
        display.backSurface.reset();
        display.pixelFormat.reset();
        initPlayerRecord(currentPlayer);
        pinRandomSeed(false);
    }
    void frame(Screen& s) {
        display.backSurface->fill(0);
        s.draw();
    }
    static int click(Screen& s, int x, int y) { return s.takeClick(x, y); }
    static int clickIn(Screen& s, const Box& box) {
        const Point p = centre(box);
        return s.takeClick(p.x, p.y);
    }
    // The menu button, then the dropdown's slide of 500 ms drawn through.
    void openMenu(Screen& s) {
        clickIn(s, s.menuBox);
        ASSERT_EQ(s.dropdownSliding, 1);
        frame(s);
        clock_.advance(501);
        s.Screen::tick();  // the frame's update step ends the slide
        frame(s);
        ASSERT_EQ(s.dropdownOpen, 1) << "the dropdown slides open while the view is shown";
        EXPECT_EQ(pixel(20, 20), kDropdownColour);
    }

    ManualClock clock_{5000};
};

TEST_F(CoveringViewTest, MenuPanelsAreDrawnAndAnswerOverTheView) {
    const View views[] = {
        {"RORIVAVI ZIZUR's tower view",
         [] {
             auto m = std::make_unique<TreasureTowerScreen>();
             ReelMoneyTestAccess::setInsertMoneyOpen(*m, 0);
             ReelMoneyTestAccess::setIntroPlayed(*m, 1);
             m->towerViewOpen = 1;
             return std::unique_ptr<Screen>(std::move(m));
         },
         20},
        {"ZERUR ADEDI's letter bonus",
         [] {
             auto m = std::make_unique<BonusBingoScreen>();
             m->gameState = bingo::kBonusPick;
             return std::unique_ptr<Screen>(std::move(m));
         },
         26},
    };
    for (const View& v : views) {
        SCOPED_TRACE(v.name);
        std::unique_ptr<Screen> s = v.open();
        s->dropdownPictures[Screen::kDropdownSliding] = filled(116, 175, kDropdownColour);
        s->dropdownPictures[Screen::kDropdownOpen] = filled(116, 175, kDropdownColour);
        s->exitPopupPictures[Screen::kExitPlain] = filled(220, 100, kExitColour);
        s->gameListPicture = filled(300, 300, kListColour);
        frame(*s);
        EXPECT_NE(pixel(20, 20), kDropdownColour) << "no menu yet";

        // The exit popup: shown, "no" closes it and the menu, "yes" ends the program.
        openMenu(*s);
        clickIn(*s, s->menuItemBoxes[Screen::kMenuExit]);
        frame(*s);
        ASSERT_EQ(s->exitPopupOpen, 1);
        EXPECT_EQ(pixel(300, 268), kExitColour);
        EXPECT_EQ(clickIn(*s, s->noBox), 0);
        frame(*s);
        EXPECT_EQ(s->exitPopupOpen, 0);
        EXPECT_EQ(s->dropdownOpen, 0);
        EXPECT_NE(pixel(300, 268), kExitColour);
        EXPECT_NE(pixel(20, 20), kDropdownColour);
        openMenu(*s);
        clickIn(*s, s->menuItemBoxes[Screen::kMenuExit]);
        EXPECT_EQ(clickIn(*s, s->yesBox), 1);
        s->exitPopupOpen = 0;
        s->dropdownOpen = 0;

        // The game list: shown, and a machine picked from it is where the player goes.
        openMenu(*s);
        clickIn(*s, s->menuItemBoxes[Screen::kMenuGames]);
        frame(*s);
        ASSERT_EQ(s->gameListOpen, 1);
        EXPECT_EQ(pixel(130, 5), kListColour);
        const Point item = centre(s->gameListBoxes[v.otherMachine]);
        click(*s, 126 + item.x, item.y);
        EXPECT_EQ(s->switchRequested, 1);
        EXPECT_EQ(s->nextScreenId, v.otherMachine);
    }
}

// '.' during the climb queues the paytable page behind the tower. The page is not shown, so the menu
// still opens over the tower and its game list with it; the page gives way to the menu, and when the
// climb ends the open list is what shows, not a page over it.
TEST_F(CoveringViewTest, MenuOpensDuringTheClimbWithThePageWaiting) {
    TreasureTowerScreen m;
    ReelMoneyTestAccess::setInsertMoneyOpen(m, 0);
    ReelMoneyTestAccess::setIntroPlayed(m, 1);
    m.dropdownPictures[Screen::kDropdownSliding] = filled(116, 175, kDropdownColour);
    m.dropdownPictures[Screen::kDropdownOpen] = filled(116, 175, kDropdownColour);
    m.gameListPicture = filled(300, 300, kListColour);
    ThreeReelGameTestAccess::setState(m, TreasureTowerScreen::kClimb);
    m.climbTarget = TreasureTowerScreen::kLevelPoints[2];
    frame(m);
    ASSERT_TRUE(m.towerShown());

    m.takeKey('.');
    ASSERT_EQ(m.paytableOpen, 1) << "the page waits behind the tower";
    openMenu(m);
    EXPECT_EQ(m.paytableOpen, 0) << "the page gives way to the menu";
    clickIn(m, m.menuItemBoxes[Screen::kMenuGames]);
    frame(m);
    ASSERT_EQ(m.gameListOpen, 1);
    EXPECT_EQ(pixel(130, 5), kListColour) << "the list opens over the tower";

    m.climbDone = 1;
    m.climbDoneTime = clock_.now();
    clock_.advance(TreasureTowerScreen::kClimbDoneMs + 1);
    m.tick();
    ASSERT_EQ(m.spinState, TreasureTowerScreen::kRoundOver);
    ASSERT_FALSE(m.towerShown());
    frame(m);
    EXPECT_EQ(pixel(130, 5), kListColour) << "the list still shows once the climb is over";
    const Point item = centre(m.gameListBoxes[20]);
    click(m, 126 + item.x, item.y);
    EXPECT_EQ(m.switchRequested, 1);
    EXPECT_EQ(m.nextScreenId, 20);
}

// Whatever takes clicks over the tower is drawn there: an insert-money popup open under the tower view
// shows over it (the climb and the collect close the popup as they begin).
TEST_F(CoveringViewTest, TowerViewDrawsAnOpenInsertMoneyPopup) {
    TreasureTowerScreen m;
    ReelMoneyTestAccess::setIntroPlayed(m, 1);
    MachineScreenTestAccess::popupPicture(m) = filled(50, 50, kExitColour);
    m.towerViewOpen = 1;
    ReelMoneyTestAccess::setInsertMoneyOpen(m, 1);
    frame(m);
    EXPECT_EQ(pixel(280, 90), kExitColour);
    ReelMoneyTestAccess::setInsertMoneyOpen(m, 0);
    frame(m);
    EXPECT_NE(pixel(280, 90), kExitColour);
}

}  // namespace
