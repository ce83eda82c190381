// The movie screens hand over to the floor; without the movie file they do so at once.
#include "casino/movie_screen.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>

#include "casino/player_record.h"
#include "engine/clock.h"
#include "engine/load_errors.h"
#include "engine/window.h"
#include "platform/avi_writer.h"

namespace fs = std::filesystem;

namespace {

// Looks for an exact match, so the path must be spelled just as the screen reported it.
bool recorded(const std::string& path) {
    const std::vector<std::string> errors = loadErrors();
    return std::find(errors.begin(), errors.end(), path) != errors.end();
}

TEST(MovieScreens, AMissingMovieMovesOnAtTheFirstTick) {
    initPlayerRecord(currentPlayer);
    // The error list is shared by the whole program. Emptying it first proves that the entries
    // found below come from these constructors, and emptying it again at the end keeps them out of
    // later tests.
    clearLoadErrors();
    IntroMovieScreen intro;
    EXPECT_EQ(intro.id, kIntroMovieScreenId);
    // Checked before any tick: the missing file is already recorded during construction, while the
    // switch waits for the tick.
    EXPECT_TRUE(recorded(IntroMovieScreen::kMovie));
    intro.tick();
    EXPECT_EQ(intro.switchRequested, 1);
    EXPECT_EQ(intro.nextScreenId, kLobbyScreenId);
    EndMovieScreen ending;
    EXPECT_EQ(ending.id, kEndMovieScreenId);
    EXPECT_TRUE(recorded(EndMovieScreen::kMovie));
    ending.tick();
    EXPECT_EQ(ending.nextScreenId, kLobbyScreenId);
    clearLoadErrors();
}

// Both movies in a temporary install, on a clock that stands still: they play until stopped.
class PlayingMovieTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/sv_movies_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = pattern;
        fs::create_directories(root / "bin");
        fs::create_directories(root / "movies");
        for (const char* name : {"Spinvale2Intro.avi", "RorovUvadevIrevava.avi"}) {
            ASSERT_TRUE(platform::writeTestAvi((root / "movies" / name).string(), 32, 24, 4, 10, false));
        }
        oldCwd = fs::current_path();
        // The screens find their files through the working directory, with movies beside bin, so
        // this must happen before a test builds a screen.
        fs::current_path(root / "bin");
        initPlayerRecord(currentPlayer);
        clearLoadErrors();
    }
    void TearDown() override {
        // The key state belongs to the global window and would otherwise still read as held in the
        // next test.
        mainWindow.input.keyDown[VK_ESCAPE] = 0;
        // Leaves the temporary directory before deleting it.
        fs::current_path(oldCwd);
        fs::remove_all(root);
    }
    ManualClock clock{50000};
    fs::path root;
    fs::path oldCwd;
};

TEST_F(PlayingMovieTest, AClickSkipsTheIntroButNotTheEndMovie) {
    EndMovieScreen ending;
    ASSERT_EQ(ending.player.playing, 1);
    // Both screens return 0 from handleClick, so the result does not tell whether the click had an
    // effect; only the state after the next tick does.
    EXPECT_EQ(ending.handleClick(400, 300), 0);
    ending.tick();
    EXPECT_EQ(ending.player.playing, 1);
    EXPECT_EQ(ending.switchRequested, 0);

    IntroMovieScreen intro;
    ASSERT_EQ(intro.player.playing, 1);
    // A tick without a click leaves the intro running, so the switch further down can only come
    // from the click.
    intro.tick();
    EXPECT_EQ(intro.switchRequested, 0);
    EXPECT_EQ(intro.handleClick(400, 300), 0);
    EXPECT_EQ(intro.switchRequested, 0);  // the next frame moves on
    intro.tick();
    EXPECT_EQ(intro.switchRequested, 1);
    EXPECT_EQ(intro.nextScreenId, kLobbyScreenId);
    // Neither file was reported missing, which rules out the missing-movie path as the reason for
    // moving on.
    EXPECT_FALSE(recorded(IntroMovieScreen::kMovie));
    EXPECT_FALSE(recorded(EndMovieScreen::kMovie));
}

TEST_F(PlayingMovieTest, EscHeldOverSeveralFramesStopsOnce) {
    EndMovieScreen ending;
    ASSERT_EQ(ending.player.playing, 1);
    // The key stays down through all three ticks. The first one already stops the movie and names
    // the lobby, and the later ones, finding it stopped with the key still held, must leave both
    // as they are.
    mainWindow.input.keyDown[VK_ESCAPE] = 1;
    for (int i = 0; i < 3; ++i) {
        ending.tick();
        EXPECT_EQ(ending.player.playing, 0) << i;
        EXPECT_EQ(ending.nextScreenId, kLobbyScreenId) << i;
    }
}

}  // namespace
