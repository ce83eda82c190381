// The common menu's tab on the data tree's machine pictures. The lobby draws "MenuTab.psd" under the menu
// box; a machine draws no tab of its own, so its pictures show it wherever a click in the menu box opens
// the menu. Every machine of the registry is built on the tree and each of its views drawn: the face, and
// the bonus views and views of its own that a machine has. Where the menu box answers a click, the frame
// shows the lobby's tab at (4, 0), every pixel the tab covers whole as the lobby's picture has it; where
// the box answers nothing (video poker, bonus screens that take every click), no tab is shown.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "casino/game.h"
#include "casino/player_record.h"
#include "casino/screen.h"
#include "casino/screen_factory.h"
#include "engine/clock.h"
#include "engine/display.h"
#include "engine/psd.h"
#include "engine/surface.h"
#include "engine/window.h"
#include "machines/animated/five_reel_machine.h"
#include "machines/machine_registry.h"
#include "machines/special_event/bonus_bingo.h"
#include "machines/special_event/three_reel_bonus_machine.h"
#include "machines/special_event/treasure_tower.h"
#include "machines/video_poker/video_poker.h"
#include "tests/machines/animated/five_reel_game_access.h"
#include "tests/machines/reel_money_access.h"
#include "tests/machines/traditional/three_reel_game_access.h"
#include "tests/tools/data_tree_display.h"
#include "tools/datagen/tree.h"

namespace {

namespace fs = std::filesystem;

constexpr Point kTabPlace{4, 0};  // where the lobby draws its tab
constexpr const char* kTabFile = "..\\gfx\\Lobby\\MenuTab.psd";

// A view of a machine, reached from its face.
struct View {
    std::string name;
    std::function<bool(Screen&)> open;  // false: the machine has no such view
};

class DatagenMenuTab : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ready_ = DataTreeDisplay::enter(32) && display.pixelFormat->bitsPerPixel == 32;
    }
    static void TearDownTestSuite() { DataTreeDisplay::leave(); }
    void SetUp() override {
        if (!ready_) GTEST_SKIP() << "no data tree (SV_DATA_TREE) or no 32-bit display mode";
        initPlayerRecord(currentPlayer);  // no save file name: leaving saves nothing into the shared tree
        currentPlayer.bankroll = 5000;
        pinRandomSeed(false);
        seedRandom(7);
        pinRandomSeed(true);
        // The pointer away from the menu and every button, as a player's hand resting on the screen.
        mainWindow.input.mouseX = 400;
        mainWindow.input.mouseY = 300;
        std::ifstream in(datagen::placeInTree(fs::current_path().parent_path(), kTabFile), std::ios::binary);
        const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
        ASSERT_EQ(psd::decode(bytes.data(), bytes.size(), tab_), psd::kOk) << kTabFile;
    }
    void TearDown() override {
        initPlayerRecord(currentPlayer);
        pinRandomSeed(false);
    }

    // How many of the pixels the lobby's tab covers whole the frame shows as the tab has them.
    int tabPixelsShown(int* covered) const {
        Surface* back = display.backSurface.get();
        int shown = 0;
        *covered = 0;
        for (int y = 0; y < tab_.height; ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(back->row(kTabPlace.y + y));
            for (int x = 0; x < tab_.width; ++x) {
                const size_t i = static_cast<size_t>(y) * tab_.width + x;
                if (tab_.at(3, i) != 255) continue;
                ++*covered;
                if (row[kTabPlace.x + x] == display.color(tab_.at(0, i), tab_.at(1, i), tab_.at(2, i)))
                    ++shown;
            }
        }
        return shown;
    }

    // Draws the view and holds the tab to the menu box: shown whole where a click there opens the menu,
    // and not even in part where it does not.
    void check(Screen& s, const std::string& view) {
        s.tick();
        int covered = 0;
        const int shown = tabPixelsShown(&covered);
        const Point box = s.menuBox.centre();
        s.handleClick(box.x, box.y);
        const bool answers = s.dropdownSliding != 0;
        s.dropdownSliding = 0;
        if (answers) {
            EXPECT_EQ(shown, covered) << view << ": the menu box answers, but " << covered - shown << " of "
                                      << covered << " pixels of the tab are not shown";
        } else {
            EXPECT_LT(shown, covered / 2) << view << ": the menu box answers nothing, but " << shown << " of "
                                          << covered << " pixels of the tab are shown";
        }
        ++checked_;
    }

    // Each view of the machine of screen id `id`, as a player reaches it.
    void checkMachine(int id) {
        std::unique_ptr<Screen> s = buildScreen(id, 0);
        ASSERT_NE(s, nullptr) << id;
        const std::string name = machineNames[id];
        s->loadImages();
        Screen* shown = currentScreen;
        currentScreen = s.get();
        if (auto* money = dynamic_cast<ReelMoney*>(s.get())) {
            // The popup that opens as a player arrives, closed: the face as it is played.
            ReelMoneyTestAccess::setIntroPlayed(*money, 1);
            ReelMoneyTestAccess::setInsertMoneyOpen(*money, 0);
            ReelMoneyTestAccess::setCredits(*money, 100);
        }
        check(*s, name + "'s face");
        for (const View& v : views()) {
            if (v.open(*s)) check(*s, name + "'s " + v.name);
        }
        currentScreen = shown;
        s->settleBeforeLeaving();
    }

    // The views a machine may have besides its face, each found by the machine's own rules or class.
    std::vector<View> views() {
        return {
            // Every line bet lights every line's indicator (a five-line machine's fifth lies under the box).
            {"face with every line bet",
             [](Screen& s) {
                 if (auto* m = dynamic_cast<ThreeReelMachine*>(&s)) {
                     ThreeReelGameTestAccess::setCoins(*m, m->machineRules().maxCoins);
                 } else if (auto* f = dynamic_cast<FiveReelMachine*>(&s)) {
                     const int lines = f->machineRules().lineCount;
                     FiveReelGameTestAccess::setLines(*f, lines);
                     FiveReelGameTestAccess::setBetPerLine(*f, 1);
                     FiveReelGameTestAccess::setTotalBet(*f, lines);
                 } else {
                     return false;
                 }
                 return true;
             }},
            {"bonus view", [this](Screen& s) { return enterBonus(s); }},
            {"tower view",
             [](Screen& s) {
                 auto* tower = dynamic_cast<TreasureTowerScreen*>(&s);
                 if (!tower) return false;
                 tower->towerViewOpen = 1;
                 return true;
             }},
            {"game in play",
             [](Screen& s) {
                 auto* poker = dynamic_cast<VideoPokerScreen*>(&s);
                 if (!poker) return false;
                 poker->state = VideoPokerScreen::Betting;
                 return true;
             }},
            {"letter bonus",
             [](Screen& s) {
                 auto* bingo = dynamic_cast<BonusBingoScreen*>(&s);
                 if (!bingo) return false;
                 bingo->gameState = bingo::kBonusPick;
                 return true;
             }},
        };
    }

    // A bonus armed as a spin would arm it, played on until its view is up; false for a machine with none.
    bool enterBonus(Screen& s) {
        auto* money = dynamic_cast<ReelMoney*>(&s);
        if (auto* tower = dynamic_cast<TreasureTowerScreen*>(&s)) {
            tower->towerViewOpen = 0;
            tower->scarabs = 1;
            ThreeReelGameTestAccess::setState(*tower, TreasureTowerScreen::kCountUp);
        } else if (auto* m = dynamic_cast<ThreeReelBonusMachine*>(&s);
                   m && m->machineRules().states.firstBonus != 0) {
            ThreeReelGameTestAccess::setBonusTriggered(*m, 1);
            ThreeReelGameTestAccess::setState(*m, m->machineRules().states.bonusIntro);
            ThreeReelGameTestAccess::bonusIntroStart(*m) = timeGetTime();
        } else if (auto* f = dynamic_cast<FiveReelMachine*>(&s);
                   f && f->machineRules().bonus.firstState != 0) {
            FiveReelGameTestAccess::setBonusTriggered(*f, 1);
            FiveReelGameTestAccess::enterBonusIntro(*f);
        } else {
            return false;
        }
        for (int frame = 0; frame < 400 && !bonusShown(s); ++frame) {
            clock_.advance(50);
            money->step();
        }
        EXPECT_TRUE(bonusShown(s)) << "the bonus view began";
        return true;
    }

    static bool bonusShown(Screen& s) {
        if (auto* tower = dynamic_cast<TreasureTowerScreen*>(&s)) return tower->towerShown();
        if (auto* m = dynamic_cast<ThreeReelMachine*>(&s)) {
            const auto& st = m->machineRules().states;
            return m->spinState >= st.firstBonus && m->spinState <= st.lastBonus;
        }
        if (auto* m = dynamic_cast<FiveReelMachine*>(&s)) {
            const auto& b = m->machineRules().bonus;
            return m->spinState >= b.firstState && m->spinState <= b.lastState;
        }
        return false;
    }

    static bool ready_;
    psd::Image tab_;
    ManualClock clock_{100000};
    int checked_ = 0;
};
bool DatagenMenuTab::ready_ = false;

// Every machine of the registry, so a machine added later is held to it too; under the sanitizers, where
// loading a machine's pictures costs seconds, one of each family and the machines with views of their own.
TEST_F(DatagenMenuTab, ShownWhereTheMenuBoxAnswers) {
    const std::vector<int> sample{1, 17, 18, 19, 26, 27, 32, 34, 35, 38};
    for (const MachineEntry& e : machineRegistry()) {
        if (SV_SANITIZED && std::find(sample.begin(), sample.end(), e.screenId) == sample.end()) continue;
        checkMachine(e.screenId);
    }
    EXPECT_GT(checked_, 0);
}

}  // namespace
