// A bonus view covers the machine, and the insert-money popup with it: a popup left open when a bonus view
// begins closes then, its typed amount dropped, so nothing typed during the bonus buys credits unseen. A
// panel of the menu left open answers over a view, to clicks and to its knobs' drags, only where the view
// draws it.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "casino/player_record.h"
#include "casino/screen_factory.h"
#include "engine/clock.h"
#include "engine/display.h"
#include "engine/surface.h"
#include "engine/window.h"
#include "machines/animated/five_reel_machine.h"
#include "machines/machine_registry.h"
#include "machines/special_event/three_reel_bonus_machine.h"
#include "machines/special_event/treasure_tower.h"
#include "tests/machines/animated/five_reel_game_access.h"
#include "tests/machines/click_points.h"
#include "tests/machines/reel_money_access.h"
#include "tests/machines/traditional/three_reel_game_access.h"

namespace {

// How the round reaches the moment its view begins.
enum class Lead {
    BonusIntro,    // a triggering spin's bonus intro, running out
    TowerClimb,    // a count-up of a spin with a scarab, the climb next
    TowerCollect,  // M at the round over of a tower's last spin, the collect next
};

struct Case {
    const char* view;
    int screenId;
    Lead lead;
};

constexpr Case kCases[] = {
    {"VEDIDEV ADERIRA's board", 17, Lead::BonusIntro},
    {"DUVIZU RADOD's wheel", 20, Lead::BonusIntro},
    {"VARE RIZEZ's ring", 21, Lead::BonusIntro},
    {"DEDERO RUREV's egg", 22, Lead::BonusIntro},
    {"DEDE VUZU's thermometer", 23, Lead::BonusIntro},
    {"RIDA ZA ZAR's tags", 24, Lead::BonusIntro},
    {"VERAVORA ZEVARU's relic dials", 25, Lead::BonusIntro},
    {"RORIVAVI ZIZUR's climb", 26, Lead::TowerClimb},
    {"RORIVAVI ZIZUR's collect", 26, Lead::TowerCollect},
    {"ZIZIZER ERIDE's balloons", 32, Lead::BonusIntro},
    {"ZEZE-Z-OVEZ's bowling", 33, Lead::BonusIntro},
    {"ZUZEZURI's shooting gallery", 35, Lead::BonusIntro},
    {"ZERA DU ZUZIZED's quiz", 37, Lead::BonusIntro},
    {"DIZAZ AVARIR's digging", 38, Lead::BonusIntro},
    {"DOZEZ OVAZO's cannon", 39, Lead::BonusIntro},
    {"DADERE ZUDEDE's tree", 43, Lead::BonusIntro},
};

constexpr int kBankroll = 4900;
constexpr int64_t kCredits = 100;

// Whether the machine shows a view of its own over its face now (its bonus, the tower's climb or collect).
bool viewShown(Screen& s) {
    if (auto* tower = dynamic_cast<TreasureTowerScreen*>(&s)) return tower->towerShown();
    if (auto* m = dynamic_cast<ThreeReelMachine*>(&s)) {
        const auto& st = m->machineRules().states;
        return st.firstBonus != 0 && m->spinState >= st.firstBonus && m->spinState <= st.lastBonus;
    }
    if (auto* m = dynamic_cast<FiveReelMachine*>(&s)) {
        const auto& b = m->machineRules().bonus;
        return b.firstState != 0 && m->spinState >= b.firstState && m->spinState <= b.lastState;
    }
    return false;
}

// Whether the machine has such a view at all, by its rules.
bool hasBonusView(Screen& s) {
    if (dynamic_cast<TreasureTowerScreen*>(&s)) return true;
    if (auto* m = dynamic_cast<ThreeReelMachine*>(&s)) return m->machineRules().states.firstBonus != 0;
    if (auto* m = dynamic_cast<FiveReelMachine*>(&s)) return m->machineRules().bonus.firstState != 0;
    return false;
}

class BonusViews : public ::testing::Test {
protected:
    void SetUp() override {
        pinRandomSeed(false);
        seedRandom(11);
        pinRandomSeed(true);
        initPlayerRecord(currentPlayer);
        currentPlayer.bankroll = kBankroll;
        registerMachines();
    }
    void TearDown() override {
        registerMachineBuilders({});
        initPlayerRecord(currentPlayer);
        pinRandomSeed(false);
        display.backSurface.reset();
        display.pixelFormat.reset();
        mainWindow.input.mouseX = mainWindow.input.mouseY = 0;
    }

    // A 32-bit back surface, for a test that looks at what a frame shows.
    static void drawOn32Bits() {
        display.pixelFormat = std::make_unique<PixelFormat>();
        display.pixelFormat->setMasks(32, 0xFF0000, 0x00FF00, 0x0000FF);
        display.backSurface = std::make_unique<Surface>();
        display.backSurface->create(&display, 800, 600);
    }
    // A picture of one colour, so that a frame tells whether it was drawn.
    static std::unique_ptr<Surface> solid(uint32_t colour) {
        auto picture = std::make_unique<Surface>();
        picture->create(&display, 32, 32, false);
        picture->fill(colour);
        return picture;
    }
    // Whether the frame the screen draws now shows colour at the panels' corner, (126, 0).
    static bool panelCornerShows(Screen& s, uint32_t colour) {
        display.backSurface->fill(0);
        s.draw();
        const uint32_t corner = *reinterpret_cast<const uint32_t*>(display.backSurface->row(0) + 126 * 4);
        return (corner & 0xFFFFFF) == colour;
    }
    // Credits in, the insert-money popup closed and the intro played: the machine takes its bets.
    static void readyToPlay(ReelMoney& money) {
        ReelMoneyTestAccess::setIntroPlayed(money, 1);
        ReelMoneyTestAccess::setCredits(money, kCredits);
        ReelMoneyTestAccess::setInsertMoneyOpen(money, 0);
    }
    // The menu button, the dropdown's slide through the frame's update step, then the item.
    void openFromMenu(Screen& s, Screen::MenuItem item) {
        s.takeClick(30, 15);
        clock_.advance(501);
        s.Screen::tick();
        const Point p = centre(s.menuItemBoxes[item]);
        s.takeClick(p.x, p.y);
    }

    // Brings the round to the frame before its view begins.
    void leadIn(Screen& s, Lead lead) {
        if (auto* tower = dynamic_cast<TreasureTowerScreen*>(&s)) {
            if (lead == Lead::TowerClimb) {
                tower->scarabs = 1;
                ThreeReelGameTestAccess::setState(*tower, TreasureTowerScreen::kCountUp);
            } else {
                tower->climbSpinsLeft = 1;
                ThreeReelGameTestAccess::setState(*tower, TreasureTowerScreen::kRoundOver);
                s.takeKey('M');
            }
        } else if (auto* m = dynamic_cast<ThreeReelBonusMachine*>(&s)) {
            ThreeReelGameTestAccess::setBonusTriggered(*m, 1);
            ThreeReelGameTestAccess::setState(*m, m->machineRules().states.bonusIntro);
            ThreeReelGameTestAccess::bonusIntroStart(*m) = timeGetTime();
        } else if (auto* m = dynamic_cast<FiveReelMachine*>(&s)) {
            FiveReelGameTestAccess::setBonusTriggered(*m, 1);
            FiveReelGameTestAccess::enterBonusIntro(*m);
        }
    }

    // Runs the round until its view shows.
    void runToView(Screen& s, ReelMoney& money) {
        for (int frame = 0; frame < 400 && !viewShown(s); ++frame) {
            clock_.advance(50);
            money.step();
        }
    }

    ManualClock clock_{5000};
};

TEST_F(BonusViews, EveryBonusViewIsInTheTable) {
    std::set<int> listed;
    for (const Case& c : kCases) listed.insert(c.screenId);
    for (const MachineEntry& e : machineRegistry()) {
        std::unique_ptr<Screen> s = buildScreen(e.screenId, 0);
        EXPECT_EQ(hasBonusView(*s), listed.count(e.screenId) == 1)
            << e.displayName() << " (" << e.screenId << ")";
    }
}

TEST_F(BonusViews, PopupOpenAsTheViewBeginsClosesAndTakesNothing) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.view);
        currentPlayer.bankroll = kBankroll;
        std::unique_ptr<Screen> s = buildScreen(c.screenId, 0);
        auto* money = dynamic_cast<ReelMoney*>(s.get());
        ASSERT_NE(money, nullptr);
        ReelMoneyTestAccess::setIntroPlayed(*money, 1);
        ReelMoneyTestAccess::setCredits(*money, kCredits);
        ReelMoneyTestAccess::setInsertMoneyOpen(*money, 1);
        ReelMoneyTestAccess::setMoneyDigits(*money, "1");

        leadIn(*s, c.lead);
        runToView(*s, *money);
        ASSERT_TRUE(viewShown(*s)) << "the view began";
        EXPECT_EQ(money->insertMoneyOpen, 0) << "the popup closed as the view began";
        EXPECT_EQ(money->moneyDigits, "") << "its typed amount dropped";

        for (const int ch : {int{'2'}, int{'5'}, int{'0'}, 13}) s->takeKey(ch);
        EXPECT_EQ(currentPlayer.bankroll, kBankroll) << "nothing bought during the bonus";
        EXPECT_EQ(money->credits, kCredits);
        EXPECT_EQ(money->insertMoneyOpen, 0);
        EXPECT_TRUE(viewShown(*s)) << "the keys left the view up";
    }
}

// The game list opened as the view is about to begin stays open as it begins. Where the view draws the menu,
// the list shows and its entries answer; where the view hides it, it waits undrawn and the view has the
// clicks.
TEST_F(BonusViews, APanelLeftOpenAnswersOverTheViewOnlyWhereDrawn) {
    drawOn32Bits();
    constexpr uint32_t kListColour = 0x00AA00;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.view);
        std::unique_ptr<Screen> s = buildScreen(c.screenId, 0);
        auto* money = dynamic_cast<ReelMoney*>(s.get());
        ASSERT_NE(money, nullptr);
        readyToPlay(*money);
        s->gameListPicture = solid(kListColour);

        leadIn(*s, c.lead);
        openFromMenu(*s, Screen::kMenuGames);
        ASSERT_TRUE(s->gameListOpen);
        runToView(*s, *money);
        ASSERT_TRUE(viewShown(*s)) << "the view began";
        ASSERT_TRUE(s->gameListOpen) << "the list waits";
        const bool drawn = panelCornerShows(*s, kListColour);
        EXPECT_EQ(drawn, s->menuInView()) << "the list is drawn where the view has the menu";

        const int other = c.screenId == 0 ? 1 : 0;
        const Point entry = centre(s->gameListBoxes[other]);
        s->takeClick(126 + entry.x, entry.y);
        EXPECT_EQ(s->switchRequested != 0, drawn) << "the list's entry answers only where it is drawn";
    }
}

// The options panel opened as the view is about to begin stays open under it. Where the view hides the menu,
// a drag from where either knob would be moves no volume; where the panel is drawn (the lobby, a machine's
// face, a view that draws the menu), the drag sets the volume, as a player sees it move.
TEST_F(BonusViews, AKnobDragsOnlyWhereItsPanelIsDrawn) {
    drawOn32Bits();
    constexpr uint32_t kPanelColour = 0x00AA00;
    constexpr int kStartVolume = 80;
    constexpr int kDraggedTo = 160;  // volume 5
    struct Knob {
        const char* name;
        int y;
        int PlayerRecord::*volume;
    };
    constexpr Knob kKnobs[] = {{"sound", 143, &PlayerRecord::soundVolume},
                               {"music", 178, &PlayerRecord::musicVolume}};
    struct Place {
        std::string name;
        int screenId;
        const Case* view;  // none: the screen as it opens
    };
    std::vector<Place> places = {{"the lobby", kLobbyScreenId, nullptr}, {"DERI RIDI's face", 12, nullptr}};
    for (const Case& c : kCases) places.push_back({c.view, c.screenId, &c});

    for (const Place& place : places) {
        for (const Knob& knob : kKnobs) {
            SCOPED_TRACE(place.name + ", the " + knob.name + " knob");
            currentPlayer.soundVolume = currentPlayer.musicVolume = kStartVolume;
            std::unique_ptr<Screen> s = buildScreen(place.screenId, 0);
            auto* money = dynamic_cast<ReelMoney*>(s.get());
            if (money) readyToPlay(*money);
            for (auto& picture : s->optionsPictures) picture = solid(kPanelColour);

            if (place.view) leadIn(*s, place.view->lead);
            openFromMenu(*s, Screen::kMenuOptions);
            ASSERT_TRUE(s->optionsOpen);
            if (place.view) {
                ASSERT_NE(money, nullptr);
                runToView(*s, *money);
                ASSERT_TRUE(viewShown(*s)) << "the view began";
                ASSERT_TRUE(s->optionsOpen) << "the panel waits";
            }
            const bool drawn = panelCornerShows(*s, kPanelColour);
            EXPECT_EQ(drawn, place.view == nullptr || s->menuInView()) << "the panel is drawn";

            // Pressed where the knob shows (or would), dragged left, released: through the screen's entry.
            s->Screen::tick();
            mainWindow.input.mouseX = sliderKnobX(kStartVolume) + 4;
            mainWindow.input.mouseY = knob.y + 9;
            s->takeMouseDown(mainWindow.input.mouseX, mainWindow.input.mouseY);
            mainWindow.input.mouseX = kDraggedTo;
            s->Screen::tick();
            s->takeMouseUp(mainWindow.input.mouseX, mainWindow.input.mouseY);
            s->Screen::tick();
            EXPECT_EQ(currentPlayer.*knob.volume, drawn ? sliderVolumeAt(kDraggedTo) : kStartVolume)
                << (drawn ? "the drawn knob drags" : "nothing is drawn there to drag");
            const Knob& other = &knob == &kKnobs[0] ? kKnobs[1] : kKnobs[0];
            EXPECT_EQ(currentPlayer.*other.volume, kStartVolume) << "the other knob stays";
        }
    }
}

}  // namespace
