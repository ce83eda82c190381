#pragma once
// Shared by the shell's game-loop tests: a private game tree to run in, and a probe screen.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "casino/game.h"
#include "casino/player_record.h"
#include "casino/screen.h"
#include "casino/screen_factory.h"
#include "engine/sound.h"
#include "engine/window.h"

namespace shelltest {

namespace fs = std::filesystem;

// The game's working directory is <root>/bin; saves go to <root>/SavedGames.
class GameTree {
public:
    GameTree() {
        char pattern[] = "/tmp/shellcore-XXXXXX";
        root_ = mkdtemp(pattern);
        fs::create_directories(root_ / "bin");
        old_ = fs::current_path();
        fs::current_path(root_ / "bin");
    }
    ~GameTree() {
        fs::current_path(old_);
        fs::remove_all(root_);
    }
    const fs::path& root() const { return root_; }

private:
    fs::path root_;
    fs::path old_;
};

// What the probes saw; reset by each test.
struct ProbeLog {
    int built = 0;
    int destroyed = 0;
    int settled = 0;
    int destroyedUnsettled = 0;            // destroyed without settling first, or settled more than once
    int closedWhileCurrent = 0;            // settled or destroyed while still the current screen
    std::atomic<bool> holdLoading{false};  // loadImages waits while set
    std::atomic<bool> loadingEntered{false};
    bool loaderFinishedBeforeDelete = true;
    std::string order;         // 'c' click, 'r' right click, 't' tick, in order
    std::string machineSound;  // when set, the probe machines load this sound in loadSounds
};
inline ProbeLog& probeLog() {
    static ProbeLog log;
    return log;
}
inline void resetProbeLog() {
    ProbeLog& l = probeLog();
    l.built = l.destroyed = l.settled = l.destroyedUnsettled = l.closedWhileCurrent = 0;
    l.holdLoading = false;
    l.loadingEntered = false;
    l.loaderFinishedBeforeDelete = true;
    l.order.clear();
    l.machineSound.clear();
}

// A screen with the common overlay, as the machines and the lobby use it. The movie probes ask for the
// lobby on their first tick, like a movie that has ended.
class ProbeScreen : public Screen {
public:
    explicit ProbeScreen(int screenId) {
        id = screenId;
        ++probeLog().built;
    }
    ~ProbeScreen() override {
        ++probeLog().destroyed;
        if (settledTimes != 1) ++probeLog().destroyedUnsettled;
        if (currentScreen == this) ++probeLog().closedWhileCurrent;
        if (startedLoading && !loadedFully) probeLog().loaderFinishedBeforeDelete = false;
    }
    int loadImages() override {
        startedLoading = true;
        probeLog().loadingEntered = true;
        while (probeLog().holdLoading) std::this_thread::yield();
        Screen::loadImages();
        loadedValue = 1234;  // written on the loader thread, read by the main thread afterwards
        return 0;
    }
    int loadSounds() override {
        if (isMachineId(id) && !probeLog().machineSound.empty())
            machineSound.load(&soundSystem, probeLog().machineSound, 1);
        loadedFully = true;
        return 0;
    }
    int tick() override {
        probeLog().order += 't';
        if (id == kIntroMovieScreenId || id == kEndMovieScreenId) {
            requestSwitch(kLobbyScreenId);
            return 0;
        }
        Screen::tick();
        drawDropdown();
        draw();
        drawHover();
        return 0;
    }
    int handleClick(int x, int y) override {
        probeLog().order += 'c';
        if (openMenuAt(x, y)) return 0;
        return Screen::handleClick(x, y);
    }
    int handleRightClick(int, int) override {
        probeLog().order += 'r';
        return 0;
    }
    int onMouseDown(int x, int y) override {
        ++ownPresses;
        return Screen::onMouseDown(x, y);
    }
    int onMouseUp(int x, int y) override {
        ++ownReleases;
        return Screen::onMouseUp(x, y);
    }
    // A view of the screen's own over its face that hides the menu, as a bonus does.
    bool menuInView() const override { return !viewHidesMenu; }
    void settleBeforeLeaving() override {
        ++probeLog().settled;
        ++settledTimes;
        if (currentScreen == this) ++probeLog().closedWhileCurrent;
    }

    bool startedLoading = false;
    bool loadedFully = false;
    int loadedValue = 0;
    int settledTimes = 0;
    Sound machineSound;
    bool viewHidesMenu = false;
    int ownPresses = 0;  // presses and releases that reached the screen's own operations
    int ownReleases = 0;
};

inline std::unique_ptr<Screen> buildProbe(int id, int) {
    return std::make_unique<ProbeScreen>(id);
}

inline void useProbesForShellScreens() {
    for (int id : {kStatsScreenId, kPrizeVaultScreenId, kCashierScreenId, kCreditsScreenId, kEndMovieScreenId,
                   kIntroMovieScreenId, kLobbyScreenId}) {
        overrideScreenBuilder(id, buildProbe);
    }
}

// Runs passes until the window's queue is empty (and, when asked, no screen is loading); false when the
// game ended.
inline bool settle(bool waitForLoading = true) {
    for (int i = 0; i < 1000; ++i) {
        if (!gameFrame()) return false;
        while (waitForLoading && loadingInProgress()) std::this_thread::yield();
        if (mainWindow.pendingMessages() == 0) return true;
    }
    return true;
}

inline bool clickAt(int x, int y, bool waitForLoading = true) {
    mainWindow.postMessage(Message{WM_MOUSEMOVE, 0, makeLParam(x, y)});
    mainWindow.postMessage(Message{WM_LBUTTONDOWN, 0, makeLParam(x, y)});
    mainWindow.postMessage(Message{WM_LBUTTONUP, 0, makeLParam(x, y)});
    return settle(waitForLoading);
}

}  // namespace shelltest
