#include "casino/movie_screen.h"

#include "engine/display.h"
#include "engine/load_errors.h"
#include "engine/surface.h"
#include "engine/window.h"

MovieScreen::MovieScreen(int screenId, const char* moviePath) {
    id = screenId;
    player.open(&display, moviePath);
    // The game goes on without it, but a data tree that lacks a movie is incomplete.
    if (!player.opened) recordLoadError(moviePath);
    player.play();
    movieThread.player = &player;
    movieThread.start();
}

MovieScreen::~MovieScreen() {
    movieThread.stop();
    player.close();
}

void MovieScreen::stopMovie() {
    movieThread.stop();
    player.stop();
}

int MovieScreen::poll() {
    if (mainWindow.input.keyDown[VK_ESCAPE]) stopMovie();
    return 0;
}

uint32_t MovieScreen::msUntilNextStep(uint32_t /*now*/) const {
    if (!player.playing || player.framesShown != framesDrawn_) return 0;
    return player.msUntilNextFrame();
}

int MovieScreen::tick() {
    poll();
    if (player.playing) {
        // Read before drawing: a frame handed over meanwhile is drawn again on the next tick.
        framesDrawn_ = player.framesShown;
        if (display.backSurface) player.draw(display.backSurface.get(), &destRect);
    } else {
        requestSwitch(kLobbyScreenId);
    }
    return 0;
}

int IntroMovieScreen::handleClick(int, int) {
    stopMovie();
    return 0;
}
