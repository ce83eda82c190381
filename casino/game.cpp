#include "casino/game.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>

#include "casino/player_record.h"
#include "casino/save_files.h"
#include "casino/screen.h"
#include "casino/screen_factory.h"
#include "engine/app_log.h"
#include "engine/clock.h"
#include "engine/display.h"
#include "engine/gamepath.h"
#include "engine/geometry.h"
#include "engine/messagebox.h"
#include "engine/music.h"
#include "engine/sound.h"
#include "engine/surface.h"
#include "engine/window.h"

// Process-wide objects of the shell, after the engine's (window, display, sound system, log, music).
LoaderThread loaderThread;
Surface loadingBackground;
Surface loadingPicture;
uint32_t loadingTimer = 0;  // set when start-up begins

Screen* currentScreen = nullptr;
int screenId = 0;
int previousScreenId = 0;
int lastMachineId = 0;
uint8_t appActive = 1;
int appliedMusicVolume = 100;
int loadingAlpha = 100;
int loadingAlphaRising = 0;
std::string ambientFile;

const char* const kAmbientTrackFile = "..\\sounds\\Ambient\\bjloop2.wav";
const char* const kLobbyTrackFile = "..\\sounds\\Lobby\\Lbby-loop.wav";
const char* const kCreditsTrackFile = "..\\sounds\\Ambient\\Credits.wav";

namespace fs = std::filesystem;

namespace {

constexpr const char* kTitle = "Spinvale Slots II";
constexpr uint32_t kWsPopup = 0x80000000u;
constexpr int kLoadingRedrawMs = 50;
// Longest sleep of a frame with nothing to draw: while deactivated, input (the activation) wakes it
// sooner; while loading, the loader's end is seen within a frame.
constexpr int kInactiveWaitMs = 100;
constexpr int kLoadingWaitMs = 16;
// A screen at rest is drawn only when its next step is due or input arrives; meanwhile the shown frame is
// presented again this often, so a window the system uncovered or restored is repainted.
constexpr uint32_t kRestingPresentMs = 250;
constexpr int kLoadingPictureX = 147;
constexpr int kLoadingPictureY = 450;

// The next frame is drawn whatever the screen's schedule: input arrived, a screen was just built or
// loaded, or the game came back to the foreground.
bool frameOwed = true;
uint32_t lastPresentTime = 0;

bool playerExists() {
    return currentPlayer.firstName[0] != '\0';
}

// Every background change goes through here, so the new track plays at the player's music volume.
void playBackground(const char* file, int volume) {
    if (!musicSystem) return;
    musicSystem->loadTrack(file, &ambientTrack);
    ambientTrack.setVolume(volume);
    musicSystem->playLooping(&ambientTrack);
    ambientFile = file;
}

void stopBackground() {
    if (musicSystem) musicSystem->stop(&ambientTrack);
    ambientFile.clear();
}

bool isShellScreen(int id) {
    return id == kStatsScreenId || id == kCashierScreenId || id == kCreditsScreenId ||
           id == kIntroMovieScreenId || id == kLobbyScreenId;
}

void drawLoadingScreen() {
    Surface* back = display.backSurface.get();
    if (!back) return;
    if (loadingBackground.isCreated()) {
        Rect whole{0, 0, loadingBackground.width, loadingBackground.height};
        loadingBackground.blit(back, 0, 0, &whole);
    }
    if (loadingPicture.isCreated()) {
        Rect whole{0, 0, loadingPicture.width, loadingPicture.height};
        loadingPicture.blitBlend(back, kLoadingPictureX, kLoadingPictureY, &whole,
                                 loadingOpacity(loadingAlpha));
    }
}

// The engine's part of shutdown, the reverse of start-up: a second start in one process then finds the
// engine as the first did (no device still open, no window left).
void closeEngine() {
    soundSystem.shutdown();
    if (mainWindow.exists()) mainWindow.destroy();
    closeWindowSystem();
}

// Every screen closes through here: it settles once while the player record is still its own, then its
// destructor saves the player. It is detached first: whatever runs while it closes (a message box, the
// display lost meanwhile) finds no screen to close a second time. A screen the loader was still filling
// has had no frame and holds nothing to settle: it is only deleted.
void closeCurrentScreen(bool settle = true) {
    Screen* const closing = std::exchange(currentScreen, nullptr);
    if (!closing) return;
    if (settle) closing->settleBeforeLeaving();
    delete closing;
}

// The loader lets go of the screen it fills; it stops between files. True when it was still loading. A
// loader that finished by itself is joined too: the display-loss exit must leave no thread behind.
bool stopLoading() {
    const bool loading = loaderThread.isRunning();
    loaderThread.stop();
    LoaderThread::acquireLoadedState();
    loaderThread.target = nullptr;
    return loading;
}

// The display is gone (the X server crashed, a remote session dropped, the window destroyed): the game
// in play is settled and the player saved as at a normal exit, without the window system. The process
// then ends with status 1. What it says of the save is what happened to it: a save that failed (a
// read-only folder) leaves the player's last save as it was, and the player is told so.
void onDisplayLost() {
    const std::string saveName(currentPlayer.saveFileName,
                               strnlen(currentPlayer.saveFileName, sizeof currentPlayer.saveFileName));
    const SaveTally before = playerSaveTally();
    gameShutdown();
    // No screen saved (lost between two, or while one was closing): its save is made here instead.
    if (!saveName.empty() && playerSaveTally().tried == before.tried) {
        if (currentPlayer.bankroll > kMaxBankroll) currentPlayer.bankroll = kMaxBankroll;
        savePlayerFile(currentPlayer);
    }
    const char* const lost = "Spinvale Slots II: the display was lost;";
    if (saveName.empty()) {
        std::fprintf(stderr, "%s the game ends\n", lost);
    } else if (playerSaveTally().failed == before.failed) {
        std::fprintf(stderr, "%s the game in play was settled and the player saved\n", lost);
    } else if (std::error_code ec; fs::is_regular_file(resolveGamePath(kSavedGamesDir + saveName), ec)) {
        std::fprintf(stderr,
                     "%s the game in play was settled, but the player could not be saved; their last save, "
                     "%s, is kept\n",
                     lost, shownSavePath(saveName).c_str());
    } else {
        std::fprintf(stderr,
                     "%s the game in play was settled, but the player could not be saved, and %s holds no "
                     "earlier save\n",
                     lost, shownSavePath(saveName).c_str());
    }
}

}  // namespace

void stepLoadingPulse(int& alpha, int& rising) {
    if (rising) {
        alpha += 10;
        if (alpha >= 150) rising = 0;
    } else {
        alpha -= 10;
        if (alpha <= 0) rising = 1;
    }
}

SwitchPlan planSwitch(int previousId, int id, bool hasPlayer) {
    SwitchPlan plan;
    plan.id = id;
    plan.known = true;
    plan.leftShellScreen = isShellScreen(previousId);
    if (previousId == kIntroMovieScreenId) {
        // After the intro the record decides, whatever the intro asked for.
        plan.id = hasPlayer ? kLobbyScreenId : kCashierScreenId;
        plan.stopMusic = true;
        plan.track = kLobbyTrackFile;
        plan.load = AssetLoad::LoaderThread;
        return plan;
    }
    switch (id) {
        case kCashierScreenId:
            plan.stopMusic = true;
            plan.track = kLobbyTrackFile;
            plan.load = AssetLoad::LoaderThread;
            break;
        case kIntroMovieScreenId:
            plan.stopMusic = true;
            break;
        case kEndMovieScreenId:
            break;
        case kPrizeVaultScreenId:
            plan.load = AssetLoad::AtOnce;
            break;
        case kCreditsScreenId:
            plan.stopMusic = true;
            plan.track = kCreditsTrackFile;
            plan.load = AssetLoad::AtOnce;
            break;
        case kStatsScreenId:
        case kLobbyScreenId:
            plan.stopMusic = true;
            plan.track = kLobbyTrackFile;
            plan.load = AssetLoad::AtOnce;
            break;
        default:
            if (isMachineId(id)) {
                plan.load = AssetLoad::LoaderThread;
            } else {
                plan.known = false;
            }
            break;
    }
    return plan;
}

bool loadingInProgress() {
    if (loaderThread.isRunning()) return true;
    LoaderThread::acquireLoadedState();
    return false;
}

void switchScreen() {
    const SwitchPlan plan = planSwitch(previousScreenId, screenId, playerExists());
    if (!plan.known || !canBuildScreen(plan.id)) {
        if (currentScreen) {
            // A screen that does not exist (yet): the player stays where they were.
            std::fprintf(stderr, "Screen %d cannot be shown; staying on screen %d\n", plan.id,
                         currentScreen->id);
            screenId = previousScreenId;
            currentScreen->switchRequested = 0;
            return;
        }
        if (screenId == kIntroMovieScreenId && previousScreenId != kIntroMovieScreenId) {
            // No intro to play: go on as if it had ended.
            previousScreenId = kIntroMovieScreenId;
            switchScreen();
        }
        return;
    }

    if (currentScreen) {
        if (currentScreen->id <= kLastMachineId) lastMachineId = currentScreen->id;
        // The loop never switches while loading; should it ever, the loader must let go of the screen first.
        const bool settle = !stopLoading();
        // A machine's pictures are not needed again soon: the system gets their memory back.
        if (isMachineId(currentScreen->id)) {
            freeGivingPixelMemoryBack([settle] { closeCurrentScreen(settle); });
        } else {
            closeCurrentScreen(settle);
        }
    }
    if (plan.leftShellScreen) {
        stopBackground();
        playBackground(kAmbientTrackFile, currentPlayer.musicVolume);
    }
    if (plan.stopMusic) stopBackground();
    if (plan.track) playBackground(plan.track, currentPlayer.musicVolume);

    screenId = plan.id;
    frameOwed = true;
    // The sounds of a machine left go once the new screen has its own (a revisit decodes them again).
    beginScreenSounds(!isMachineId(plan.id));
    // A screen loaded on the loader thread leaves its constructor's sound files for that thread too, so
    // this frame reads none.
    auto constructorLoads =
        plan.load == AssetLoad::LoaderThread ? std::make_unique<DeferredLoads>() : nullptr;
    currentScreen = buildScreen(plan.id, lastMachineId).release();
    if (constructorLoads) constructorLoads->close();
    if (!currentScreen) return;
    switch (plan.load) {
        case AssetLoad::AtOnce:
            LoaderThread::loadImages(*currentScreen);
            releaseSoundsOfScreensLeft();
            break;
        case AssetLoad::LoaderThread:
            // The loader releases what is left of earlier screens once the new one has loaded.
            loaderThread.target = currentScreen;
            loaderThread.constructorLoads = std::move(constructorLoads);
            loaderThread.start();
            break;
        case AssetLoad::None:
            releaseSoundsOfScreensLeft();
            break;
    }
}

intptr_t wndProc(Window* window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    window->handleMessage(message, wParam, lParam);
    frameOwed = true;
    const bool screenTakesInput = currentScreen && !loadingInProgress();
    switch (message) {
        case WM_ACTIVATEAPP:
            appActive = wParam != 0;
            break;
        case WM_CHAR:
            if (screenTakesInput) currentScreen->takeKey(static_cast<int>(wParam));
            break;
        case WM_LBUTTONDOWN:
            if (screenTakesInput)
                currentScreen->takeMouseDown(mainWindow.input.mouseX, mainWindow.input.mouseY);
            break;
        case WM_LBUTTONUP:
            if (screenTakesInput)
                currentScreen->takeMouseUp(mainWindow.input.mouseX, mainWindow.input.mouseY);
            break;
        default:
            break;
    }
    return 0;
}

bool gameStartup() {
    loadingTimer = timeGetTime();
    seedRandom(currentTimeSeconds());
    setDisplayLostHandler(onDisplayLost);
    mainWindow.create(kTitle, nullptr, wndProc, kWsPopup, 0, 0, 800, 600);
    display.init();
    soundSystem.init(&mainWindow);

    musicSystem = new MusicSystem();
    if (musicSystem->init(&mainWindow) != 0) {
        messageBox("Sound Init Failed!", "Sound Error");
        delete musicSystem;
        musicSystem = nullptr;
        closeEngine();
        return false;
    }
    if (display.setMode(&mainWindow, 800, 600, 16) != 0 && display.setMode(&mainWindow, 800, 600, 32) != 0) {
        messageBox("Couldn't find a compatible display mode", "Fatal Error!");
        musicSystem->shutdown();
        delete musicSystem;
        musicSystem = nullptr;
        closeEngine();
        return false;
    }

    showSystemCursor(false);  // every screen draws its own cursor picture
    loadingBackground.loadPsd(&display, "..\\gfx\\Loading\\Background.psd", false);
    loadingPicture.loadPsd(&display, "..\\gfx\\Loading\\Loading.psd", false);
    appLog.open("out.log");

    loadLastPlayer();
    if (playerExists()) appliedMusicVolume = currentPlayer.musicVolume;
    playBackground(kAmbientTrackFile, appliedMusicVolume);

    previousScreenId = kNoScreenId;
    screenId = kIntroMovieScreenId;
    switchScreen();
    return true;
}

// A frame with nothing to draw sleeps rather than spins; a manual clock (the runner, tests) never waits.
void idleFor(int ms) {
    if (systemClockInUse()) mainWindow.waitForMessages(ms);
}

bool gameFrame() {
    if (!mainWindow.pumpMessages()) return false;
    if (!appActive || !mainWindow.input.active) {
        frameOwed = true;
        idleFor(kInactiveWaitMs);
        return true;
    }

    if (loadingInProgress()) {
        frameOwed = true;
        const uint32_t since = timeGetTime() - loadingTimer;
        if (since <= static_cast<uint32_t>(kLoadingRedrawMs)) {
            idleFor(std::min(kLoadingRedrawMs + 1 - static_cast<int>(since), kLoadingWaitMs));
            return true;
        }
        stepLoadingPulse(loadingAlpha, loadingAlphaRising);
        drawLoadingScreen();
        display.present();
        loadingTimer = timeGetTime();
        return true;
    }

    if (currentScreen && currentScreen->hasFatalLoadFailure()) {
        // The screen cannot run without what failed to load: say so and end the program normally.
        messageBox(currentScreen->fatalLoadText.c_str(), currentScreen->fatalLoadTitle.c_str());
        return false;
    }
    if (currentPlayer.musicVolume != appliedMusicVolume) {
        appliedMusicVolume = currentPlayer.musicVolume;
        if (ambientTrack.audioPath >= 0) ambientTrack.setVolume(appliedMusicVolume);
    }
    if (currentScreen) {
        const uint32_t now = timeGetTime();
        const uint32_t wait =
            frameOwed || currentScreen->switchRequested ? 0 : currentScreen->msUntilNextStep(now);
        if (wait > 0) {
            if (systemClockInUse() && now - lastPresentTime >= kRestingPresentMs) {
                display.presentAgain();
                lastPresentTime = now;
            }
            idleFor(static_cast<int>(std::min(wait, kRestingPresentMs)));
            return true;
        }
        frameOwed = false;
        const InputState& in = mainWindow.input;
        if (in.leftClicked && currentScreen->takeClick(in.mouseX, in.mouseY)) return false;
        if (in.rightClicked && currentScreen->takeRightClick(in.mouseX, in.mouseY)) return false;
        currentScreen->tick();
        if (currentScreen->switchRequested) {
            previousScreenId = screenId;
            screenId = currentScreen->nextScreenId;
            switchScreen();
        }
    }
    display.present();
    lastPresentTime = timeGetTime();
    return true;
}

void gameShutdown() {
    // A screen still loading belongs to the loader until it lets go, which it does between two files.
    closeCurrentScreen(!stopLoading());
    if (musicSystem) {
        musicSystem->shutdown();
        delete musicSystem;
        musicSystem = nullptr;
    }
    ambientFile.clear();
    loadingBackground.release();
    loadingPicture.release();
    closeEngine();
}

int runGame() {
    if (!gameStartup()) return 0;
    while (gameFrame()) {
    }
    gameShutdown();
    return 0;
}

void resetGameState() {
    closeCurrentScreen(!stopLoading());
    screenId = 0;
    previousScreenId = 0;
    lastMachineId = 0;
    appActive = 1;
    appliedMusicVolume = 100;
    loadingAlpha = 100;
    loadingAlphaRising = 0;
    loadingTimer = timeGetTime();
    frameOwed = true;
    lastPresentTime = loadingTimer;
    ambientFile.clear();
}
