#pragma once
// The game's start-up, frame loop and shutdown, the window procedure and the screen switcher. The
// executable and the scripted-play runner both drive the game through these functions.
#include <cstdint>
#include <string>

#include "casino/loader_thread.h"
#include "engine/surface.h"

class Screen;
class Window;

// The one existing screen, owned by switchScreen (and deleted at shutdown).
extern Screen* currentScreen;
extern int screenId;          // the screen to show / being shown
extern int previousScreenId;  // the screen before; 9999 at start-up
extern int lastMachineId;     // the last machine screen left (0-44); the statistics screen opens on it
extern uint8_t appActive;     // cleared while the application is deactivated
extern int appliedMusicVolume;
// The loading picture's pulse; never reset, so each loading screen goes on where the last one stopped.
extern int loadingAlpha;
extern int loadingAlphaRising;
extern uint32_t loadingTimer;
extern LoaderThread loaderThread;
extern Surface loadingBackground;
extern Surface loadingPicture;
// The file the background music last started, empty while it is stopped (for tests and the runner).
extern std::string ambientFile;

// Start-up steps 1-13. False when the game must end at once (no music system, no display mode); the
// message box has been shown then.
bool gameStartup();
// One pass of the main loop; false when the loop ends (window gone, or the exit popup's yes).
bool gameFrame();
// Settles and deletes the screen (which saves the player), shuts the music down and closes the window.
void gameShutdown();
// Start-up, the loop and shutdown: the whole program. Returns the exit code.
int runGame();

// Replaces the current screen with the screen of screenId (see the factory), changing the music.
void switchScreen();
// The game's window procedure.
intptr_t wndProc(Window* window, uint32_t message, uintptr_t wParam, intptr_t lParam);
// True while a screen's assets load on the loader thread; once it reports false, everything the loader
// wrote is visible to the calling thread.
bool loadingInProgress();

// One redraw of the loading picture's pulse: 100, 90 ... 0, then 10 ... 150, then down again.
void stepLoadingPulse(int& alpha, int& rising);
// The loading picture's opacity (0-255) for a pulse value.
inline int loadingOpacity(int alpha) {
    return alpha > 100 ? 255 : alpha * 255 / 100;
}

// What switchScreen does for one transition.
enum class AssetLoad { None, AtOnce, LoaderThread };
struct SwitchPlan {
    int id = 0;                    // the screen built (after the intro, the lobby or the cashier)
    bool leftShellScreen = false;  // a non-machine screen was left: bjloop2 restarts first
    bool stopMusic = false;        // the background music stops (then `track` starts, when given)
    const char* track = nullptr;   // the background track that plays afterwards, or none new
    AssetLoad load = AssetLoad::None;
    bool known = false;  // the id is one the factory knows
};
SwitchPlan planSwitch(int previousId, int id, bool playerExists);

// Background tracks.
extern const char* const kAmbientTrackFile;
extern const char* const kLobbyTrackFile;
extern const char* const kCreditsTrackFile;

// Puts every global of the game back to its state at program start (tests run the game repeatedly).
void resetGameState();
