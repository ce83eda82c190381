// The common menu's panels on every screen that has the menu: one is open at a time, so the one open is
// the one drawn, and the exit popup answers its own buttons while the screen under it takes no click.
// The popup is opened, then left by another panel (GAMES then CLOSE, OPTIONS then OK), which leaves
// nothing open and nothing drawn; opened again, its YES ends the game and its NO closes it and the menu,
// and neither, nor a click beside them, moves the money, the denomination or the screen underneath.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "casino/player_record.h"
#include "casino/screen_factory.h"
#include "engine/clock.h"
#include "engine/display.h"
#include "engine/surface.h"
#include "machines/animated/five_reel_machine.h"
#include "machines/machine_registry.h"
#include "machines/special_event/bonus_bingo.h"
#include "machines/special_event/bottom_of_the_ninth.h"
#include "machines/traditional/three_reel_machine.h"
#include "tests/machines/animated/five_reel_game_access.h"
#include "tests/machines/click_points.h"
#include "tests/machines/reel_money_access.h"
#include "tests/machines/special_event/bottom_of_the_ninth_game_access.h"
#include "tests/machines/traditional/three_reel_game_access.h"

namespace {

constexpr uint32_t kDropdownColour = 0x0000AA;
constexpr uint32_t kListColour = 0x00AA00;
constexpr uint32_t kOptionsColour = 0x00AAAA;
constexpr uint32_t kExitColour = 0xAA0000;

// The panels are drawn with their top-left corners in this part of the frame, the part a frame clears
// and searches.
constexpr Rect kPanelCorners{0, 0, 340, 300};
constexpr int kPictureSize = 32;
constexpr int kStep = 8;  // well within a picture

// Inside the popup (290, 258, 220 × 100) beside YES and NO; on a three-reel face, the denomination button.
constexpr Point kBesideTheButtons{400, 300};

std::unique_ptr<Surface> filled(int w, int h, uint32_t colour) {
    auto s = std::make_unique<Surface>();
    s->create(&display, w, h, false);
    s->fill(colour);
    return s;
}

bool shows(uint32_t colour) {
    for (int y = kPanelCorners.top; y < kPanelCorners.bottom; y += kStep) {
        const auto* row = reinterpret_cast<const uint32_t*>(display.backSurface->row(y));
        for (int x = kPanelCorners.left; x < kPanelCorners.right; x += kStep) {
            if ((row[x] & 0xFFFFFF) == colour) return true;
        }
    }
    return false;
}

// What a click on the screen under the menu could move.
struct Under {
    int64_t bankroll;
    int64_t money;     // the machine's credits, ZERUR ADEDI's meter
    int denomination;  // -1 where the screen has none
    int switchRequested;
    bool operator==(const Under&) const = default;
};

std::string describe(const Under& u) {
    return "bankroll " + std::to_string(u.bankroll) + ", money " + std::to_string(u.money) +
           ", denomination " + std::to_string(u.denomination) + ", switch " +
           std::to_string(u.switchRequested);
}

Under underOf(Screen& s) {
    Under u{currentPlayer.bankroll, 0, -1, s.switchRequested};
    if (auto* money = dynamic_cast<ReelMoney*>(&s)) {
        u.money = money->credits;
        u.denomination = money->denominationIndex;
    } else if (auto* bingo = dynamic_cast<BonusBingoScreen*>(&s)) {
        u.money = bingo->meter;
    }
    return u;
}

// What a key that plays a machine moves: the money and the machine's statistics.
struct Played {
    int64_t bankroll;
    int64_t money;
    std::vector<int32_t> stats;
    bool operator==(const Played&) const = default;
};

std::string describe(const Played& p) {
    std::string text =
        "bankroll " + std::to_string(p.bankroll) + ", money " + std::to_string(p.money) + ", stats";
    for (const int32_t v : p.stats) text += " " + std::to_string(v);
    return text;
}

Played playedOf(Screen& s) {
    Played p{currentPlayer.bankroll, underOf(s).money, {}};
    for (int row = 0; row < kStatRows; ++row) p.stats.push_back(currentPlayer.stats[row][s.id]);
    return p;
}

// A bet Enter repeats, as a round played before would leave it; false where the machine has none.
bool armRepeat(Screen& s) {
    if (auto* m = dynamic_cast<ThreeReelMachine*>(&s)) {
        ThreeReelGameTestAccess::setLastBet(*m, 1);
        return true;
    }
    if (auto* m = dynamic_cast<FiveReelMachine*>(&s)) {
        FiveReelGameTestAccess::setLines(*m, m->machineRules().maxBetLines);
        FiveReelGameTestAccess::setLastBet(*m, m->machineRules().maxBetLines);
        return true;
    }
    if (auto* m = dynamic_cast<BottomOfTheNinthScreen*>(&s)) {
        BottomOfTheNinthGameTestAccess::setRepeat(*m, 1, 1);
        return true;
    }
    return false;
}

// The second panel the popup is left for, and where that panel closes.
struct Way {
    const char* name;
    Screen::MenuItem item;
    uint32_t colour;
    Point (*close)(const Screen& s);
};

const Way kWays[] = {
    {"GAMES then CLOSE", Screen::kMenuGames, kListColour,
     [](const Screen& s) {
         const Point c = centre(s.gameListCloseBox);
         return Point{126 + c.x, c.y};
     }},
    {"OPTIONS then OK", Screen::kMenuOptions, kOptionsColour,
     [](const Screen& s) { return centre(s.okBox); }},
};

class MenuPanels : public ::testing::Test {
protected:
    void SetUp() override {
        pinRandomSeed(false);
        seedRandom(5);
        pinRandomSeed(true);
        initPlayerRecord(currentPlayer);
        currentPlayer.bankroll = 4900;
        display.pixelFormat = std::make_unique<PixelFormat>();
        display.pixelFormat->setMasks(32, 0xFF0000, 0x00FF00, 0x0000FF);
        display.backSurface = std::make_unique<Surface>();
        display.backSurface->create(&display, 800, 600);
        registerMachines();
    }
    void TearDown() override {
        registerMachineBuilders({});
        display.backSurface.reset();
        display.pixelFormat.reset();
        initPlayerRecord(currentPlayer);
        pinRandomSeed(false);
    }

    // The screen at rest, a machine with 100 credits of $1, the overlay's pictures in plain colours.
    std::unique_ptr<Screen> screen(int id) {
        std::unique_ptr<Screen> s = buildScreen(id, 0);
        if (!s) return nullptr;
        s->dropdownPictures[Screen::kDropdownSliding] = filled(116, 175, kDropdownColour);
        s->dropdownPictures[Screen::kDropdownOpen] = filled(kPictureSize, kPictureSize, kDropdownColour);
        s->gameListPicture = filled(kPictureSize, kPictureSize, kListColour);
        s->optionsPictures[Screen::kOptionsOn] = filled(kPictureSize, kPictureSize, kOptionsColour);
        s->optionsPictures[Screen::kOptionsOff] = filled(kPictureSize, kPictureSize, kOptionsColour);
        s->exitPopupPictures[Screen::kExitPlain] = filled(kPictureSize, kPictureSize, kExitColour);
        if (auto* money = dynamic_cast<ReelMoney*>(s.get())) {
            ReelMoneyTestAccess::setInsertMoneyOpen(*money, 0);
            ReelMoneyTestAccess::setIntroPlayed(*money, 1);
            ReelMoneyTestAccess::setDenomination(*money, 4);
            ReelMoneyTestAccess::setCredits(*money, 100);
        }
        return s;
    }
    void frame(Screen& s) {
        display.backSurface->fillRect(&kPanelCorners, 0);
        s.draw();
    }
    static int clickAt(Screen& s, Point p) { return s.takeClick(p.x, p.y); }
    // The menu button, then the dropdown's slide drawn through; false where the screen has no menu.
    bool openMenu(Screen& s) {
        clickAt(s, centre(s.menuBox));
        if (!s.dropdownSliding) return false;
        frame(s);
        clock_.advance(501);
        s.Screen::tick();  // the frame's update step ends the slide
        frame(s);
        return s.dropdownOpen != 0;
    }
    // The menu, then its exit item: the popup is open and drawn.
    void openExitPopup(Screen& s) {
        ASSERT_TRUE(openMenu(s));
        clickAt(s, centre(s.menuItemBoxes[Screen::kMenuExit]));
        frame(s);
        ASSERT_TRUE(s.exitPopupOpen);
        ASSERT_TRUE(shows(kExitColour)) << "the popup is drawn";
    }

    ManualClock clock_{5000};
};

struct ScreenCase {
    int id;
    // The menu's items act with the popup up (a panel they open replaces it); on DUVIZU RADOD the popup
    // takes every click, so it stays up, drawn, until it is answered.
    bool itemsActOverThePopup = true;
};

// The lobby (its cashier lies under NO), a machine of each family with the menu (5 VEVOD IZIZ URIRIR's
// denomination button lies under YES and beside the buttons), and the machines whose clicks take a way
// of their own: DUVIZU RADOD answers the popup itself, ZUZEZURI's denomination button works with the
// dropdown open.
const ScreenCase kScreensWithTheMenu[] = {
    {kLobbyScreenId}, {0}, {12}, {17}, {18}, {19}, {20, false}, {26}, {32}, {33}, {35}, {41}, {44}};

TEST_F(MenuPanels, ThePopupLeftForAnotherPanelClosesAndAnswersWhenOpenedAgain) {
    for (const ScreenCase& c : kScreensWithTheMenu) {
        for (const Way& way : kWays) {
            for (const bool yes : {true, false}) {
                SCOPED_TRACE("screen " + std::to_string(c.id) + ", " + way.name + ", then " +
                             (yes ? "YES" : "NO"));
                std::unique_ptr<Screen> s = screen(c.id);
                ASSERT_NE(s, nullptr);
                const Under before = underOf(*s);

                openExitPopup(*s);
                clickAt(*s, centre(s->menuItemBoxes[way.item]));
                frame(*s);
                if (c.itemsActOverThePopup) {
                    EXPECT_FALSE(s->exitPopupOpen) << "the panel replaces the popup";
                    EXPECT_FALSE(shows(kExitColour));
                    EXPECT_TRUE(shows(way.colour));
                    clickAt(*s, way.close(*s));
                    frame(*s);
                    EXPECT_FALSE(s->dropdownOpen || s->gameListOpen || s->optionsOpen || s->exitPopupOpen)
                        << "nothing of the menu is left open";
                    EXPECT_FALSE(shows(kExitColour) || shows(kDropdownColour) || shows(way.colour))
                        << "nothing of the menu is left drawn";
                    openExitPopup(*s);
                } else {
                    clickAt(*s, way.close(*s));
                    frame(*s);
                    EXPECT_FALSE(s->gameListOpen || s->optionsOpen);
                    EXPECT_TRUE(s->exitPopupOpen) << "the popup stays up";
                    EXPECT_TRUE(shows(kExitColour)) << "and drawn";
                }

                EXPECT_EQ(clickAt(*s, kBesideTheButtons), 0);
                frame(*s);
                EXPECT_TRUE(s->exitPopupOpen) << "a click beside the buttons leaves the popup up";
                EXPECT_TRUE(shows(kExitColour));
                if (yes) {
                    EXPECT_EQ(clickAt(*s, centre(s->yesBox)), 1) << "YES ends the game";
                } else {
                    EXPECT_EQ(clickAt(*s, centre(s->noBox)), 0);
                    frame(*s);
                    EXPECT_FALSE(s->exitPopupOpen || s->dropdownOpen) << "NO closes the popup and the menu";
                    EXPECT_FALSE(shows(kExitColour) || shows(kDropdownColour));
                }
                const Under after = underOf(*s);
                EXPECT_EQ(after, before)
                    << "under the popup: " << describe(before) << " became " << describe(after);
            }
        }
    }
}

// A five-reel face tests its denomination button and insert-money boxes before the menu; the game list
// covers the denomination and box B. While a panel is up none of them takes a click.
TEST_F(MenuPanels, FiveReelButtonsTakeNoClickUnderAPanel) {
    int machines = 0;
    for (const MachineEntry& e : machineRegistry()) {
        for (const Screen::MenuItem item : {Screen::kMenuGames, Screen::kMenuOptions, Screen::kMenuExit}) {
            SCOPED_TRACE(std::string(e.displayName()) + ", menu item " + std::to_string(item));
            std::unique_ptr<Screen> s = screen(e.screenId);
            auto* m = dynamic_cast<FiveReelMachine*>(s.get());
            if (!m) break;
            machines += item == Screen::kMenuGames;
            const Under before = underOf(*s);
            ASSERT_TRUE(openMenu(*s));
            clickAt(*s, centre(s->menuItemBoxes[item]));
            ASSERT_TRUE(s->panelShown());
            const auto& layout = m->machineRules().layout;
            const struct {
                const char* name;
                Box box;
            } buttons[] = {{"denomination", layout.denomination},
                           {"box A", layout.insertMoneyA},
                           {"box B", layout.insertMoneyB}};
            for (const auto& b : buttons) {
                clickAt(*s, centre(b.box));
                EXPECT_FALSE(m->insertMoneyOpen) << b.name;
            }
            // The game list's own entries answer where they lie (the denomination sits under one).
            Under after = underOf(*s);
            after.switchRequested = before.switchRequested;
            EXPECT_EQ(after, before) << describe(before) << " became " << describe(after);
        }
    }
    EXPECT_EQ(machines, 12);  // every five-reel machine but DAVEZUVI, a grid on the three-reel base
}

// While the game list, the options panel or the exit popup is up, the keys that play a machine (M, N,
// Enter) do what a click there does to the machine: nothing. Esc still leaves for the casino floor, as
// the game list's entries leave for another machine. Once the panel is closed, the same keys play.
TEST_F(MenuPanels, PlayKeysDoNothingUnderAPanel) {
    struct PanelCase {
        const char* name;
        Screen::MenuItem item;
        Point (*close)(const Screen& s);
    };
    const PanelCase panels[] = {
        {kWays[0].name, Screen::kMenuGames, kWays[0].close},
        {kWays[1].name, Screen::kMenuOptions, kWays[1].close},
        {"EXIT then NO", Screen::kMenuExit, [](const Screen& s) { return centre(s.noBox); }},
    };
    int machines = 0;
    for (const MachineEntry& e : machineRegistry()) {
        for (const PanelCase& panel : panels) {
            for (const int key : {int{'M'}, int{'n'}, 13}) {
                SCOPED_TRACE(std::string(e.displayName()) + ", " + panel.name + ", key " +
                             std::to_string(key));
                std::unique_ptr<Screen> s = screen(e.screenId);
                if (auto* money = dynamic_cast<ReelMoney*>(s.get()))
                    ReelMoneyTestAccess::setCredits(*money, 1000);
                if (!openMenu(*s)) break;  // video poker has no menu
                const bool repeats = armRepeat(*s);
                machines += panel.item == Screen::kMenuGames && key == 'M';
                clickAt(*s, centre(s->menuItemBoxes[panel.item]));
                ASSERT_TRUE(s->panelShown());

                const Played before = playedOf(*s);
                s->takeKey(key);
                frame(*s);
                EXPECT_EQ(playedOf(*s), before) << "the key played under the panel: " << describe(before)
                                                << " became " << describe(playedOf(*s));
                EXPECT_TRUE(s->panelShown());

                clickAt(*s, panel.close(*s));
                ASSERT_FALSE(s->menuTakesClicks());
                s->takeKey(key);
                // ZERUR ADEDI has no keys that play: it is played by its buttons alone.
                const bool played = !(playedOf(*s) == before);
                EXPECT_EQ(played, e.screenId != 18 && (key != 13 || repeats)) << "the key after the panel";

                // Esc leaves under a panel as without one (ZERUR ADEDI is left by its own button).
                std::unique_ptr<Screen> again = screen(e.screenId);
                ASSERT_TRUE(openMenu(*again));
                clickAt(*again, centre(again->menuItemBoxes[panel.item]));
                again->takeKey(27);
                EXPECT_EQ(again->switchRequested != 0 && again->nextScreenId == kLobbyScreenId,
                          e.screenId != 18);
            }
        }
    }
    EXPECT_EQ(machines, static_cast<int>(machineRegistry().size()) - 5);  // all but video poker
}

// Statistics, prize vault, cashier, credits and video poker have no common menu: its button opens nothing.
TEST_F(MenuPanels, ScreensWithoutTheMenu) {
    const int ids[] = {kStatsScreenId, kPrizeVaultScreenId, kCashierScreenId, kCreditsScreenId, 27, 29, 31};
    for (const int id : ids) {
        SCOPED_TRACE("screen " + std::to_string(id));
        std::unique_ptr<Screen> s = screen(id);
        ASSERT_NE(s, nullptr);
        clickAt(*s, centre(s->menuBox));
        EXPECT_FALSE(s->dropdownSliding || s->dropdownOpen);
    }
}

}  // namespace
