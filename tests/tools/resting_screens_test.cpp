// The main loop draws a screen at rest only when its next step is due (Screen::msUntilNextStep) or input
// arrives. Every frame it skips must be one that would have drawn the same picture and drawn no random
// number: here each screen, on the generated data tree, is ticked on every frame of a clock stepped 10 ms,
// and each tick the schedule would have skipped is held to the picture before it. Machines rest with the
// insert-money popup, on their face, after a spin and on the paytable page; the lobby with the pointer
// mid-screen and at its edges. The screens that animate by themselves are driven into those states in
// suites of their own: ZERUR ADEDI's game, bingo and letter bonus, ZEDOZI VA VUZ ORIZA waiting for its
// holds, the tower's sparkle, five-reel machines showing a spin's wins, the credits and a movie.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "casino/credits.h"
#include "casino/game.h"
#include "casino/movie_screen.h"
#include "casino/player_record.h"
#include "casino/screen.h"
#include "casino/screen_factory.h"
#include "engine/clock.h"
#include "engine/display.h"
#include "engine/movie.h"
#include "engine/surface.h"
#include "engine/window.h"
#include "machines/animated/five_reel_machine.h"
#include "machines/machine_registry.h"
#include "machines/special_event/bonus_bingo.h"
#include "machines/special_event/bottom_of_the_ninth.h"
#include "machines/special_event/treasure_tower.h"
#include "tests/tools/data_tree_display.h"

namespace {

class RestingScreens : public ::testing::TestWithParam<int> {
protected:
    static void SetUpTestSuite() { ready_ = DataTreeDisplay::enter(16); }
    static void TearDownTestSuite() { DataTreeDisplay::leave(); }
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
        setMoviesFollowEngineClock(false);
        initPlayerRecord(currentPlayer);
    }

    // The back surface's bytes (kept in one buffer: a copy per checked frame, no allocation).
    std::span<const uint8_t> picture() const {
        const Surface* back = display.backSurface.get();
        return {static_cast<const uint8_t*>(back->pixels),
                static_cast<size_t>(back->pitch) * static_cast<size_t>(back->height)};
    }

    // `ms` of frames: ticks every frame, and where the schedule says nothing is due, checks that the
    // tick changed nothing one can see and drew no number. Returns the frames the schedule skips.
    int rest(Screen& screen, ManualClock& clock, int ms, const char* where) {
        int skipped = 0;
        for (int t = 0; t < ms; t += 10) {
            clock.advance(10);
            // A movie's thread hands over the frames due by the clock before the schedule is asked.
            while (movie_ && !movie_->caughtUp()) sleepMs(1);
            const uint32_t wait = screen.msUntilNextStep(clock.now());
            if (wait == 0) {
                screen.tick();
                continue;
            }
            ++skipped;
            const std::span<const uint8_t> shown = picture();
            before_.resize(shown.size());
            std::memcpy(before_.data(), shown.data(), shown.size());
            const int drawsBefore = draws_;
            screen.tick();
            if (std::memcmp(before_.data(), picture().data(), before_.size()) != 0 || draws_ != drawsBefore) {
                ADD_FAILURE() << where << ", " << t << " ms in: the schedule waits " << wait
                              << " ms, but this frame "
                              << (draws_ != drawsBefore ? "drew a number" : "changed the picture");
                return skipped;
            }
        }
        return skipped;
    }

    // Screen `id` built with its pictures and sounds, made the current screen, its first frame run; `shown`
    // gets the screen current before. Null when the id builds nothing.
    static std::unique_ptr<Screen> loadedAndShown(int id, Screen*& shown) {
        std::unique_ptr<Screen> screen = buildScreen(id, 0);
        if (!screen) return nullptr;
        screen->loadImages();
        screen->loadSounds();
        shown = currentScreen;
        currentScreen = screen.get();
        screen->tick();
        return screen;
    }

    // Ticks for `ms` in steps of `step`, checking nothing: what leads to a state to check.
    static void play(Screen& screen, ManualClock& clock, int ms, int step = 10) {
        for (int t = 0; t < ms; t += step) {
            clock.advance(static_cast<uint32_t>(step));
            screen.tick();
        }
    }
    static void click(Screen& screen, const Box& box) {
        const Point centre = box.centre();
        screen.handleClick(centre.x, centre.y);
        screen.tick();
    }

    static bool ready_;
    const MoviePlayer* movie_ = nullptr;
    std::vector<uint8_t> before_;
    int draws_ = 0;
    uint32_t seed_ = 1;
};
bool RestingScreens::ready_ = false;

TEST_P(RestingScreens, SkippedFramesWouldHaveDrawnTheSamePicture) {
    const int id = GetParam();
    ManualClock clock(100000);
    Screen* shown = nullptr;
    std::unique_ptr<Screen> screen = loadedAndShown(id, shown);
    ASSERT_NE(screen, nullptr);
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
        for (int id = half == 0 ? kFirstMachineId : middle; id < (half == 0 ? middle : kLastMachineId + 1);
             ++id)
            ids.push_back(id);
    }
    return ids;
}

std::string idName(const ::testing::TestParamInfo<int>& info) {
    return "id" + std::to_string(info.param);
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, RestingScreens, ::testing::ValuesIn(restingScreenIds(0)), idName);
INSTANTIATE_TEST_SUITE_P(LaterMachines, RestingScreens, ::testing::ValuesIn(restingScreenIds(1)), idName);

// The screens that animate by themselves, driven into those states.
class AnimatingScreens : public RestingScreens {
protected:
    int bingo(BonusBingoScreen& s, ManualClock& clock) {
        using namespace bingo;
        int skipped = 0;
        for (int ball = 0; ball < 2; ++ball) {
            click(s, BonusBingoScreen::kPlayBox);  // the game starts, then the next ball is bought
            skipped += rest(s, clock, 1500, "a ball rolling, landing and called");
        }
        s.daubs.fill(1);  // a card that has won: paid on the next frame
        skipped += rest(s, clock, 3000, "the bingo shown");
        s.endTime = clock.now() - kResetAfterMs + 100;
        skipped += rest(s, clock, 300, "the game over");
        EXPECT_EQ(s.gameState, kIdle);
        // The letter bonus, as the fifth letter caught starts it; its long waits shortened.
        s.letters.fill(1);
        s.targetLit.fill(0);
        s.gameState = kBonusIntro;
        skipped += rest(s, clock, 1300, "the targets lighting");
        s.handleClick(kTargetPlaces[2][0] + 10, kTargetPlaces[2][1] + 10);
        skipped += rest(s, clock, 1800, "the target locked on");
        click(s, kDestroyBox);
        s.countdownStart = clock.now() - kCountdownMs + 1500;
        skipped += rest(s, clock, 3000, "the countdown and the explosion");
        skipped += rest(s, clock, 3200, "the award pulsing and steady");
        s.awardTime = clock.now() - kAwardShownMs + 100;
        skipped += rest(s, clock, 300, "the award ending");
        EXPECT_EQ(s.gameState, kAwaitBall);
        return skipped;
    }

    int fiveReel(FiveReelMachine& s, ManualClock& clock) {
        const auto& states = s.machineRules().states;
        int skipped = 0;
        // Spins until one wins; one that leads elsewhere (a bonus, a feature) is played out at once.
        for (int spin = 0; spin < 20 && s.win == 0; ++spin) {
            s.handleKey('M');
            s.tick();
            for (int t = 0; t < 10000 && (s.spinState == states.spinStart || s.spinState == states.spinning);
                 t += 40)
                play(s, clock, 40, 40);
            if (s.spinState != states.showWins || s.bonusTriggered) s.finishRoundNow();
        }
        EXPECT_GT(s.win, 0) << "no winning spin";
        return skipped + rest(s, clock, 3000, "showing a spin's wins");
    }

    int ninth(BottomOfTheNinthScreen& s, ManualClock& clock) {
        for (const char key : std::string("100\rM")) s.handleKey(key);
        click(s, bottom_of_the_ninth::boxes::kSpin);
        play(s, clock, 5000);
        EXPECT_EQ(s.spinState, BottomOfTheNinthGame::HoldPhase);
        return rest(s, clock, 1000, "waiting for its holds");
    }

    int credits(CreditsScreen& s, ManualClock& clock) {
        int skipped = rest(s, clock, 1500, "fading in");
        // The hold ends soon, and the list is about to start again.
        s.timeline.holdStart = clock.now() - CreditsTimeline::kHoldMs + 100;
        s.timeline.listY = CreditsTimeline::kListEnd + 3;
        return skipped + rest(s, clock, 2800, "fading out, pausing and fading in the next");
    }
};

TEST_P(AnimatingScreens, SkippedFramesWouldHaveDrawnTheSamePicture) {
    const int id = GetParam();
    ManualClock clock(100000);
    setMoviesFollowEngineClock(true);
    Screen* shown = nullptr;
    std::unique_ptr<Screen> screen = loadedAndShown(id, shown);
    ASSERT_NE(screen, nullptr);
    if (isMachineId(id)) {
        for (const char key : std::string("100\r")) screen->handleKey(key);  // buys credits
        screen->tick();
    }
    int skipped = 0;
    if (auto* movie = dynamic_cast<MovieScreen*>(screen.get())) {
        movie_ = &movie->player;
        ASSERT_TRUE(movie->player.playing);
        skipped = rest(*screen, clock, 5000, "playing");
        EXPECT_TRUE(screen->switchRequested) << "the movie ends";
    } else if (auto* c = dynamic_cast<CreditsScreen*>(screen.get())) {
        skipped = credits(*c, clock);
    } else if (auto* b = dynamic_cast<BonusBingoScreen*>(screen.get())) {
        skipped = bingo(*b, clock);
    } else if (auto* n = dynamic_cast<BottomOfTheNinthScreen*>(screen.get())) {
        skipped = ninth(*n, clock);
    } else if (auto* t = dynamic_cast<TreasureTowerScreen*>(screen.get())) {
        click(*t, TreasureTowerScreen::kShowClimbBox);
        EXPECT_TRUE(t->towerShown());
        skipped = rest(*screen, clock, 3500, "the tower's sparkles");
    } else if (auto* f = dynamic_cast<FiveReelMachine*>(screen.get())) {
        skipped = fiveReel(*f, clock);
    }
    movie_ = nullptr;
    currentScreen = shown;
    screen->settleBeforeLeaving();
    screen.reset();
    EXPECT_GT(skipped, 0) << "the schedule skips frames";
    RecordProperty("skipped", skipped);
}

// In two suites, so that each stays well within its time on two cores: the screens of their own, and the
// five-reel machines showing wins.
std::vector<int> animatingScreenIds(int half) {
    // Under the sanitizers one of each: every drawn frame there costs tens of milliseconds.
    if (SV_SANITIZED) return {half == 0 ? 19 : 41};
    if (half == 0) return {kCreditsScreenId, kIntroMovieScreenId, kEndMovieScreenId, 18, 19, 26};
    std::vector<int> ids;
    for (int id = 32; id <= kLastMachineId; ++id)
        if (id != 34) ids.push_back(id);  // DAVEZUVI is a three-reel grid
    return ids;
}

INSTANTIATE_TEST_SUITE_P(Animating, AnimatingScreens, ::testing::ValuesIn(animatingScreenIds(0)), idName);
INSTANTIATE_TEST_SUITE_P(ShowingWins, AnimatingScreens, ::testing::ValuesIn(animatingScreenIds(1)), idName);

}  // namespace
