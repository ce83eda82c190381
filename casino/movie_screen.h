#pragma once
// The intro and end movies: a full-screen movie that hands over to the casino floor when it ends or is
// skipped (Esc on both, a click on the intro).
#include "casino/screen.h"
#include "engine/movie.h"
#include "engine/thread.h"

class MovieScreen : public Screen {
public:
    // Opens the movie on the global display and starts playing it; a movie that cannot be opened never
    // plays, and the screen moves on at its first tick.
    MovieScreen(int screenId, const char* moviePath);
    ~MovieScreen() override;

    // The movie frame, or the switch to the lobby once the movie has stopped.
    int tick() override;
    // A frame is drawn when the movie thread has handed over a new one, and once the movie has stopped.
    uint32_t msUntilNextStep(uint32_t now) const override;
    // Esc stops the movie.
    int poll() override;

    // Stops the thread before the player, so the stream is never stepped while it closes.
    void stopMovie();

    MoviePlayer player;
    MovieThread movieThread;        // declared after the player: destroyed first
    Rect destRect{0, 0, 800, 600};  // edges

private:
    uint32_t framesDrawn_ = 0;  // the player's framesShown when the last frame was drawn
};

class IntroMovieScreen : public MovieScreen {
public:
    static constexpr const char* kMovie = "..\\movies\\Spinvale2Intro.avi";
    IntroMovieScreen() : MovieScreen(kIntroMovieScreenId, kMovie) {}
    // A click skips the intro.
    int handleClick(int x, int y) override;
};

class EndMovieScreen : public MovieScreen {
public:
    static constexpr const char* kMovie = "..\\movies\\RorovUvadevIrevava.avi";
    EndMovieScreen() : MovieScreen(kEndMovieScreenId, kMovie) {}
};
