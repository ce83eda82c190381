// Nothing hidden takes input: on every machine, whatever panel or popup is open ('.' pressed over it, a
// click on the paytable page), anything that still answers clicks or keys is drawn in the frame, and a
// click or key on it acts only when the player could see it. And nothing lights up under the pointer
// that a click there would not do.
#include <gtest/gtest.h>

#include <memory>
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
#include "machines/special_event/bottom_of_the_ninth.h"
#include "machines/traditional/three_reel_machine.h"
#include "machines/video_poker/video_poker.h"
#include "tests/machines/animated/five_reel_game_access.h"
#include "tests/machines/click_points.h"
#include "tests/machines/machine_screen_access.h"
#include "tests/machines/reel_money_access.h"
#include "tests/machines/traditional/three_reel_game_access.h"

namespace {

constexpr uint32_t kDropdownColour = 0x0000AA;
constexpr uint32_t kListColour = 0x00AA00;
constexpr uint32_t kOptionsColour = 0x00AAAA;
constexpr uint32_t kExitColour = 0xAA0000;
constexpr uint32_t kPopupColour = 0xAA00AA;

// Every panel and popup is drawn with its top-left corner in this part of the frame, the only part a
// frame clears and searches.
constexpr Rect kPanelCorners{0, 0, 340, 300};
constexpr int kPictureSize = 32;
constexpr int kStep = 8;  // well within a picture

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

// The insert-money popup's picture of the machines that show one (every MachineScreen but ZERUR ADEDI).
std::unique_ptr<Surface>* popupPictureOf(Screen& s) {
    if (dynamic_cast<ThreeReelMachine*>(&s) || dynamic_cast<BottomOfTheNinthScreen*>(&s) ||
        dynamic_cast<FiveReelMachine*>(&s) || dynamic_cast<VideoPokerScreen*>(&s))
        return &MachineScreenTestAccess::popupPicture(dynamic_cast<MachineScreen&>(s));
    return nullptr;
}

// The boxes that open a machine's insert-money popup.
std::vector<Box> insertBoxesOf(Screen& s) {
    if (auto* m = dynamic_cast<ThreeReelMachine*>(&s)) {
        const three_reel::Layout& l = three_reel::layoutOf(m->machineRules());
        return {l.insertMoney1, l.insertMoney2};
    }
    if (dynamic_cast<BottomOfTheNinthScreen*>(&s))
        return {bottom_of_the_ninth::boxes::kInsertMoneyArea1, bottom_of_the_ninth::boxes::kInsertMoneyArea2};
    if (auto* m = dynamic_cast<FiveReelMachine*>(&s))
        return {m->machineRules().layout.insertMoneyA, m->machineRules().layout.insertMoneyB};
    if (dynamic_cast<VideoPokerScreen*>(&s)) return {video_poker_boxes::kInsertMoney};
    return {};
}

enum class Panel { Sliding, Dropdown, GameList, Options, ExitPopup, InsertMoney, None };

const char* nameOf(Panel p) {
    switch (p) {
        case Panel::Sliding:
            return "the dropdown sliding";
        case Panel::Dropdown:
            return "the dropdown";
        case Panel::GameList:
            return "the game list";
        case Panel::Options:
            return "the options panel";
        case Panel::ExitPopup:
            return "the exit popup";
        case Panel::InsertMoney:
            return "the insert-money popup";
        case Panel::None:
            return "nothing open";
    }
    return "";
}

class HiddenPanels : public ::testing::Test {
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

    // The machine at rest with the overlay's pictures in plain colours. Video poker first sits down at its
    // preselected game, which opens its popup as the reel machines open with theirs.
    std::unique_ptr<Screen> machine(int id) {
        std::unique_ptr<Screen> s = buildScreen(id, 0);
        // The sliding picture is cut by rows as it unrolls, so it has the real one's size.
        s->dropdownPictures[Screen::kDropdownSliding] = filled(116, 175, kDropdownColour);
        s->dropdownPictures[Screen::kDropdownOpen] = filled(kPictureSize, kPictureSize, kDropdownColour);
        s->gameListPicture = filled(kPictureSize, kPictureSize, kListColour);
        s->optionsPictures[Screen::kOptionsOn] = filled(kPictureSize, kPictureSize, kOptionsColour);
        s->optionsPictures[Screen::kOptionsOff] = filled(kPictureSize, kPictureSize, kOptionsColour);
        s->exitPopupPictures[Screen::kExitPlain] = filled(kPictureSize, kPictureSize, kExitColour);
        if (auto* popup = popupPictureOf(*s)) *popup = filled(kPictureSize, kPictureSize, kPopupColour);
        if (dynamic_cast<VideoPokerScreen*>(s.get())) clickAt(*s, centre(video_poker_boxes::kPlay));
        if (auto* money = dynamic_cast<ReelMoney*>(s.get())) ReelMoneyTestAccess::setIntroPlayed(*money, 1);
        return s;
    }
    static ReelMoney* moneyOf(Screen& s) { return dynamic_cast<ReelMoney*>(&s); }
    static bool popupOpen(Screen& s) {
        ReelMoney* money = moneyOf(s);
        return money && money->insertMoneyOpen;
    }

    void frame(Screen& s) {
        display.backSurface->fillRect(&kPanelCorners, 0);
        s.draw();
    }
    static int clickAt(Screen& s, Point p) { return s.takeClick(p.x, p.y); }

    // What answers input but was not drawn in the frame just made; empty when everything live shows.
    static std::string hiddenButLive(Screen& s) {
        std::string hidden;
        const auto expect = [&](bool live, uint32_t colour, const char* what) {
            if (live && !shows(colour)) hidden += std::string(what) + "; ";
        };
        expect(s.dropdownSliding || s.dropdownOpen, kDropdownColour, "the dropdown");
        expect(s.gameListOpen, kListColour, "the game list");
        expect(s.optionsOpen && !s.gameListOpen, kOptionsColour, "the options panel");
        // The popup takes clicks only through the open dropdown, and only with neither panel over it.
        expect(s.exitPopupOpen && s.dropdownOpen && !s.gameListOpen && !s.optionsOpen, kExitColour,
               "the exit popup");
        expect(popupOpen(s), kPopupColour, "the insert-money popup");
        return hidden;
    }
    void expectNothingHidden(Screen& s, const char* after) {
        frame(s);
        EXPECT_EQ(hiddenButLive(s), "") << "after " << after;
    }

    // The menu button, then the dropdown's slide drawn through; false where the machine has no menu.
    bool openMenu(Screen& s) {
        clickAt(s, centre(s.menuBox));
        if (!s.dropdownSliding) return false;
        frame(s);
        clock_.advance(501);
        s.Screen::tick();  // the frame's update step ends the slide
        frame(s);
        return s.dropdownOpen != 0;
    }
    // Opens `p` as a player would; false where the machine has no such panel.
    bool open(Screen& s, Panel p) {
        if (p == Panel::InsertMoney) return popupOpen(s);
        if (ReelMoney* money = moneyOf(s)) ReelMoneyTestAccess::setInsertMoneyOpen(*money, 0);
        if (p == Panel::None) return true;
        if (p == Panel::Sliding) {
            clickAt(s, centre(s.menuBox));
            frame(s);
            return s.dropdownSliding != 0;
        }
        if (!openMenu(s)) return false;
        if (p == Panel::GameList) clickAt(s, centre(s.menuItemBoxes[Screen::kMenuGames]));
        if (p == Panel::Options) clickAt(s, centre(s.menuItemBoxes[Screen::kMenuOptions]));
        if (p == Panel::ExitPopup) clickAt(s, centre(s.menuItemBoxes[Screen::kMenuExit]));
        return true;
    }

    // The panel's own boxes, clicked (or its digits typed): whether anything happened.
    bool actOn(Screen& s, Panel p, int otherMachine) {
        switch (p) {
            case Panel::Sliding:
                clock_.advance(501);
                s.Screen::tick();
                frame(s);
                return s.dropdownOpen != 0;
            case Panel::Dropdown:
                clickAt(s, centre(s.menuItemBoxes[Screen::kMenuStats]));
                return s.switchRequested != 0;
            case Panel::GameList: {
                const Point item = centre(s.gameListBoxes[otherMachine]);
                clickAt(s, {126 + item.x, item.y});
                return s.switchRequested != 0;
            }
            case Panel::Options: {
                const int before = currentPlayer.optionToggle;
                clickAt(s, centre(s.toggleBox));
                return currentPlayer.optionToggle != before;
            }
            case Panel::ExitPopup:
                return clickAt(s, centre(s.yesBox)) != 0;
            case Panel::InsertMoney: {
                for (const int ch : {int{'2'}, int{'5'}, int{'0'}, 13}) s.takeKey(ch);
                return currentPlayer.bankroll != 4900;
            }
            case Panel::None:
                break;
        }
        return false;
    }

    ManualClock clock_{5000};
};

TEST_F(HiddenPanels, PaytableKeyAndPageClicksOnEveryMachine) {
    const Panel panels[] = {Panel::Sliding,   Panel::Dropdown,    Panel::GameList, Panel::Options,
                            Panel::ExitPopup, Panel::InsertMoney, Panel::None};
    int menus = 0;
    int popups = 0;
    for (const MachineEntry& e : machineRegistry()) {
        const int otherMachine = e.screenId == 0 ? 1 : 0;
        for (const Panel p : panels) {
            SCOPED_TRACE(std::string(e.displayName()) + " (" + std::to_string(e.screenId) + "), " +
                         nameOf(p));
            std::unique_ptr<Screen> s = machine(e.screenId);
            if (!open(*s, p)) continue;
            menus += p == Panel::Dropdown;
            popups += p == Panel::InsertMoney;
            expectNothingHidden(*s, "opening it");

            s->takeKey('.');
            expectNothingHidden(*s, "'.'");
            const bool shown = hiddenButLive(*s).empty();
            if (p == Panel::None) {
                // On the page: the menu button and the boxes that open the popup arm nothing unseen.
                clickAt(*s, centre(s->menuBox));
                expectNothingHidden(*s, "a click on the menu button");
                for (const Box& box : insertBoxesOf(*s)) {
                    clickAt(*s, centre(box));
                    expectNothingHidden(*s, "a click on an insert-money box");
                }
                s->takeKey(',');
                clock_.advance(501);
                expectNothingHidden(*s, "','");
                continue;
            }
            const bool acted = actOn(*s, p, otherMachine);
            EXPECT_TRUE(!acted || shown) << "a hidden panel answered";
            EXPECT_TRUE(acted) << "the panel stays shown and answers";
        }
    }
    // Every machine but video poker offers the menu; every one but ZERUR ADEDI the popup.
    EXPECT_EQ(menus, static_cast<int>(machineRegistry().size()) - 5);
    EXPECT_EQ(popups, static_cast<int>(machineRegistry().size()) - 1);
}

// The buttons of a machine's face that light under the pointer, and the picture they light from: filled
// with one colour here, so a lit button shows it. None for a machine whose face lights nothing.
constexpr uint32_t kLitColour = 0xAAAA00;
std::vector<Box> litButtonsOf(Screen& s) {
    const auto lit = [](std::unique_ptr<Surface>& picture) { picture = filled(800, 600, kLitColour); };
    if (auto* m = dynamic_cast<ThreeReelMachine*>(&s)) {
        lit(ThreeReelGameTestAccess::buttonHighlightPicture(*m));
        const auto boxes = three_reel::layoutOf(m->machineRules()).hoverBoxes;
        return {boxes.begin(), boxes.end()};
    }
    if (auto* m = dynamic_cast<FiveReelMachine*>(&s)) {
        lit(FiveReelMachineTestAccess::litPlatePicture(*m));
        const auto& l = m->machineRules().layout;
        std::vector<Box> boxes{l.maxBet, l.lobby, l.cashier};
        boxes.insert(boxes.end(), l.coinButtons.begin(), l.coinButtons.end());
        boxes.insert(boxes.end(), l.lineButtons.begin(), l.lineButtons.end());
        return boxes;
    }
    if (auto* m = dynamic_cast<BottomOfTheNinthScreen*>(&s)) {
        lit(m->buttonHighlightPicture);
        namespace b = bottom_of_the_ninth::boxes;
        return {b::kCashier, b::kLobby, b::kBetOne, b::kBetMax, b::kSpin, b::kClearBet};
    }
    return {};
}

bool lit(const Box& box) {
    for (int y = box.y; y < box.y + box.h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(display.backSurface->row(y));
        for (int x = box.x; x < box.x + box.w; ++x) {
            if ((row[x] & 0xFFFFFF) == kLitColour) return true;
        }
    }
    return false;
}

// Under the open dropdown or a panel a click is the menu's, and the insert-money popup takes every click
// while it is up: a button of the face lights only with none of them over it.
TEST_F(HiddenPanels, NothingLightsUpThatAClickWouldNotFollow) {
    const Panel panels[] = {Panel::Dropdown,  Panel::GameList,    Panel::Options,
                            Panel::ExitPopup, Panel::InsertMoney, Panel::None};
    int faces = 0;
    for (const MachineEntry& e : machineRegistry()) {
        for (const Panel p : panels) {
            SCOPED_TRACE(std::string(e.displayName()) + " (" + std::to_string(e.screenId) + "), " +
                         nameOf(p));
            std::unique_ptr<Screen> s = machine(e.screenId);
            const std::vector<Box> buttons = litButtonsOf(*s);
            if (buttons.empty() || !open(*s, p)) continue;
            faces += p == Panel::None;
            for (const Box& button : buttons) {
                const Point at = centre(button);
                mainWindow.input.mouseX = at.x;
                mainWindow.input.mouseY = at.y;
                display.backSurface->fill(0);
                s->draw();
                EXPECT_EQ(lit(button), p == Panel::None)
                    << "the button at (" << button.x << ", " << button.y << ") under the pointer";
            }
        }
    }
    mainWindow.input.mouseX = mainWindow.input.mouseY = 0;
    EXPECT_EQ(faces, static_cast<int>(machineRegistry().size()) - 6);  // not video poker nor ZERUR ADEDI
}

}  // namespace
