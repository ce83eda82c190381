// The movie screens hand over to the floor; without the movie file they do so at once.
#include "casino/movie_screen.h"

#include <gtest/gtest.h>

#include "casino/player_record.h"
#include "engine/window.h"

namespace {

TEST(MovieScreens, AMissingMovieMovesOnAtTheFirstTick) {
    initPlayerRecord(currentPlayer);
    IntroMovieScreen intro;
    EXPECT_EQ(intro.id, kIntroMovieScreenId);
    intro.tick();
    EXPECT_EQ(intro.switchRequested, 1);
    EXPECT_EQ(intro.nextScreenId, kLobbyScreenId);
    EndMovieScreen ending;
    EXPECT_EQ(ending.id, kEndMovieScreenId);
    ending.tick();
    EXPECT_EQ(ending.nextScreenId, kLobbyScreenId);
}

TEST(MovieScreens, EscAndClicksStopWithoutHarm) {
    EndMovieScreen ending;
    EXPECT_EQ(ending.handleClick(10, 10), 0);
    IntroMovieScreen intro;
    EXPECT_EQ(intro.handleClick(10, 10), 0);
    EXPECT_EQ(intro.player.playing, 0);
    mainWindow.input.keyDown[VK_ESCAPE] = 1;
    for (int i = 0; i < 3; ++i) intro.tick();  // held Esc over several frames
    mainWindow.input.keyDown[VK_ESCAPE] = 0;
    EXPECT_EQ(intro.nextScreenId, kLobbyScreenId);
}

}  // namespace
