// The main loop draws a screen at rest only when its next step is due (Screen::msUntilNextStep) or input
// arrives. Every frame it skips must be one that would have drawn the same picture and drawn no random
// number: here each screen, on the generated data tree, is ticked on every frame of a clock stepped 10 ms,
// and each tick the schedule would have skipped is held to the picture before it. Machines rest with the
// insert-money popup, on their face, after a spin and on the paytable page; the lobby with the pointer
// mid-screen and at its edges.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "casino/game.h"
#include "casino/player_record.h"
#include "casino/screen.h"
#include "casino/screen_factory.h"
#include "engine/clock.h"
#include "engine/display.h"
#include "engine/surface.h"
#include "engine/window.h"
#include "machines/machine_registry.h"

namespace {

namespace fs = std::filesystem;

class RestingScreens : public ::testing::TestWithParam<int> {
protected:
    static void SetUpTestSuite() {
        const char* tree = std::getenv("SV_DATA_TREE");
        if (!tree || !fs::is_directory(fs::path(tree) / "bin")) return;
        previous_ = new fs::path(fs::current_path());
        fs::current_path(fs::path(tree) / "bin");
        registerMachines();
        mainWindow.create("Spinvale Slots II", nullptr, nullptr, 0, 0, 0, 800, 600);
        display.init();
        ready_ = display.setMode(&mainWindow, 800, 600, 16) == 0;
    }
    static void TearDownTestSuite() {
        if (mainWindow.exists()) mainWindow.destroy();
        if (previous_) fs::current_path(*previous_);
        delete previous_;
        previous_ = nullptr;
    }
    void SetUp() override {
        if (!ready_) GTEST_SKIP() << "no data tree (SV_DATA_TREE) or no display mode";
        initPlayerRecord(currentPlayer);  // no save file name: leaving saves nothing into the shared tree
        std::strcpy(currentPlayer.firstName, "Ada");
        currentPlayer.bankroll = 5000;
        mainWindow.input.mouseX = 400;
        mainWindow.input.mouseY = 300;
        setRandomSource([this] {
            ++draws_;
            seed_ = seed_ * 1103515245u + 12345u;
            return static_cast<int>((seed_ >> 16) & 0x7FFF);
        });
    }
    void TearDown() override {
        setRandomSource(nullptr);
        initPlayerRecord(currentPlayer);
    }

    std::vector<uint8_t> picture() const {
        const Surface* back = display.backSurface.get();
        const auto* p = static_cast<const uint8_t*>(back->pixels);
        return {p, p + static_cast<size_t>(back->pitch) * static_cast<size_t>(back->height)};
    }

    // `ms` of frames: ticks every frame, and where the schedule says nothing is due, checks that the
    // tick changed nothing one can see and drew no number. Returns the frames the schedule skips.
    int rest(Screen& screen, ManualClock& clock, int ms, const char* where) {
        int skipped = 0;
        for (int t = 0; t < ms; t += 10) {
            clock.advance(10);
            const uint32_t wait = screen.msUntilNextStep(clock.now());
            if (wait == 0) {
                screen.tick();
                continue;
            }
            ++skipped;
            const std::vector<uint8_t> before = picture();
            const int drawsBefore = draws_;
            screen.tick();
            if (picture() != before || draws_ != drawsBefore) {
                ADD_FAILURE() << where << ", " << t << " ms in: the schedule waits " << wait
                              << " ms, but this frame "
                              << (draws_ != drawsBefore ? "drew a number" : "changed the picture");
                return skipped;
            }
        }
        return skipped;
    }

    static bool ready_;
    static fs::path* previous_;
    int draws_ = 0;
    uint32_t seed_ = 1;
};
bool RestingScreens::ready_ = false;
fs::path* RestingScreens::previous_ = nullptr;

TEST_P(RestingScreens, SkippedFramesWouldHaveDrawnTheSamePicture) {
    const int id = GetParam();
    ManualClock clock(100000);
    std::unique_ptr<Screen> screen = buildScreen(id, 0);
    ASSERT_NE(screen, nullptr);
    screen->loadImages();
    screen->loadSounds();
    Screen* const shown = currentScreen;
    currentScreen = screen.get();
    screen->tick();
    int skipped = rest(*screen, clock, 800, "at rest");
    if (id == kLobbyScreenId) {
        // The pointer held at an edge scrolls the floor to its end, then holds it there.
        for (const int x : {0, 799}) {
            mainWindow.input.mouseX = x;
            screen->tick();
            skipped += rest(*screen, clock, 1200, x == 0 ? "at the left edge" : "at the right edge");
        }
    }
    if (isMachineId(id)) {
        // A key is input: the loop draws the frame after it whatever the schedule.
        for (const char key : std::string("100\r")) {  // buys credits, closes the insert-money popup
            screen->handleKey(key);
            screen->tick();
        }
        skipped += rest(*screen, clock, 1000, "on the face");
        screen->handleKey('M');  // bet max: a spin, played out over every frame
        for (int t = 0; t < 5000; t += 10) {
            clock.advance(10);
            screen->tick();
        }
        skipped += rest(*screen, clock, 1000, "after a spin");
        screen->handleKey('.');
        screen->tick();
        skipped += rest(*screen, clock, 500, "on the paytable page");
    }
    currentScreen = shown;
    screen->settleBeforeLeaving();
    screen.reset();
    RecordProperty("skipped", skipped);
}

// In two halves, each a suite of its own, so that each stays well within its time on two cores.
std::vector<int> restingScreenIds(int half) {
    std::vector<int> ids;
    if (half == 0) ids = {kLobbyScreenId, kCashierScreenId, kStatsScreenId, kPrizeVaultScreenId};
    // A sample in the sanitizer tree: one of each family.
    const std::vector<int> sample{12, 5, 17, 36, 32};
    const int middle = (kFirstMachineId + kLastMachineId + 1) / 2;
    if (SV_SANITIZED) {
        for (size_t n = 0; n < sample.size(); ++n)
            if (static_cast<int>(n < 3 ? 0 : 1) == half) ids.push_back(sample[n]);
    } else {
        for (int id = half == 0 ? kFirstMachineId : middle; id < (half == 0 ? middle : kLastMachineId + 1); ++id)
            ids.push_back(id);
    }
    return ids;
}

std::string idName(const ::testing::TestParamInfo<int>& info) {
    return "id" + std::to_string(info.param);
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, RestingScreens, ::testing::ValuesIn(restingScreenIds(0)), idName);
INSTANTIATE_TEST_SUITE_P(LaterMachines, RestingScreens, ::testing::ValuesIn(restingScreenIds(1)), idName);

}  // namespace
