// The real start-up, main loop, switcher, loader thread and shutdown, driven with probe screens.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "casino/game.h"
#include "casino/player_record.h"
#include "casino/save_files.h"
#include "casino/screen_factory.h"
#include "engine/clock.h"
#include "engine/display.h"
#include "engine/load_errors.h"
#include "engine/messagebox.h"
#include "engine/music.h"
#include "engine/sound.h"
#include "engine/wav_builder.h"
#include "engine/window.h"
#include "platform/mixer.h"
#include "platform/video.h"
#include "shell_game_support.h"

namespace {

using namespace shelltest;

int statsOpenedOn = -1;
std::unique_ptr<Screen> buildStatsProbe(int id, int lastMachine) {
    statsOpenedOn = lastMachine;
    return std::make_unique<ProbeScreen>(id);
}

class GameLoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetProbeLog();
        resetGameState();
        currentPlayer = PlayerRecord{};
        useProbesForShellScreens();
        overrideScreenBuilder(kStatsScreenId, buildStatsProbe);
        for (int id : {3, 7, 12}) overrideScreenBuilder(id, buildProbe);
        statsOpenedOn = -1;
    }
    void TearDown() override {
        if (running) gameShutdown();
        clearScreenBuilderOverrides();
        resetGameState();
        initPlayerRecord(currentPlayer);
    }

    // A saved player named by LastPlayerInfo.cfg.
    void savePlayer(int bankroll, int musicVolume) {
        PlayerRecord r;
        initPlayerRecord(r);
        std::strcpy(r.saveFileName, "SVK00000042.sav");
        std::strcpy(r.firstName, "Ann");
        r.bankroll = bankroll;
        r.musicVolume = musicVolume;
        ASSERT_TRUE(savePlayerFile(r));
        ASSERT_TRUE(writeLastPlayerInfo("SVK00000042.sav"));
    }
    int savedBankroll() {
        std::ifstream file(tree.root() / "SavedGames" / "SVK00000042.sav", std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        if (bytes.size() != 12000) return -1;
        int32_t v;
        std::memcpy(&v, bytes.data() + 116, 4);
        return v;
    }
    void start() {
        ASSERT_TRUE(gameStartup());
        running = true;
    }
    // The lobby, reached through the menu's dropdown and the game list.
    void openMenu() {
        ASSERT_TRUE(clickAt(30, 15));
        clock.advance(600);
        ASSERT_TRUE(settle());
    }
    void chooseMachine(int id, bool waitForLoading = true) {
        openMenu();
        ASSERT_TRUE(clickAt(30, 20));  // games
        const Box& box = currentScreen->gameListBoxes[id];
        ASSERT_TRUE(clickAt(126 + box.x + 1, box.y + 1, waitForLoading));
    }

    GameTree tree;
    ManualClock clock{100000};
    bool running = false;
};

// The files start-up reads and writes (the log, the last-player note, the save), in a suite of their own:
// beside the loop's tests they would hold one suite too near its timeout.
class GameStartFiles : public GameLoopTest {};

TEST_F(GameLoopTest, StartWithNoPlayerShowsTheIntroThenTheCashier) {
    start();
    ASSERT_NE(currentScreen, nullptr);
    EXPECT_EQ(currentScreen->id, kIntroMovieScreenId);
    EXPECT_EQ(previousScreenId, kNoScreenId);
    EXPECT_EQ(ambientFile, "");  // the intro stops the music
    EXPECT_EQ(appliedMusicVolume, 100);
    EXPECT_TRUE(fs::exists("out.log"));
    EXPECT_EQ(fs::file_size("out.log"), 0u);
    ASSERT_TRUE(settle());
    ASSERT_NE(currentScreen, nullptr);
    EXPECT_EQ(currentScreen->id, kCashierScreenId);
    EXPECT_EQ(screenId, kCashierScreenId);
    EXPECT_EQ(ambientFile, kLobbyTrackFile);
    // Loaded on the loader thread, and all of it seen here once loading ended.
    EXPECT_TRUE(static_cast<ProbeScreen*>(currentScreen)->loadedFully);
    EXPECT_EQ(static_cast<ProbeScreen*>(currentScreen)->loadedValue, 1234);
}

TEST_F(GameLoopTest, NoDisplayModeEndsTheGameWithAMessage) {
    const DisplaySettings saved = displaySettings();
    displaySettings().refuse16 = true;
    displaySettings().refuse32 = true;
    clearShownMessageBoxes();
    const bool started = gameStartup();
    displaySettings() = saved;
    EXPECT_FALSE(started);
    ASSERT_EQ(shownMessageBoxes().size(), 1u);
    EXPECT_EQ(shownMessageBoxes()[0].text, "Couldn't find a compatible display mode");
    EXPECT_EQ(shownMessageBoxes()[0].title, "Fatal Error!");
    EXPECT_EQ(currentScreen, nullptr);
    if (mainWindow.exists()) mainWindow.destroy();
}

TEST_F(GameLoopTest, A32BitModeServesWhen16IsRefused) {
    const DisplaySettings saved = displaySettings();
    displaySettings().refuse16 = true;
    start();
    displaySettings() = saved;
    ASSERT_TRUE(display.pixelFormat);
    EXPECT_EQ(display.pixelFormat->bitsPerPixel, 32);
}

TEST_F(GameLoopTest, SavedMusicVolumeZeroKeepsEveryTrackSilent) {
    savePlayer(5000, 0);
    start();
    EXPECT_EQ(appliedMusicVolume, 0);
    ASSERT_TRUE(settle());
    EXPECT_EQ(ambientTrack.volume, 0);
}

TEST_F(GameStartFiles, OutLogIsTruncatedAtStartUp) {
    {
        std::ofstream old("out.log");
        old << "left over";
    }
    start();
    EXPECT_EQ(fs::file_size("out.log"), 0u);
}

// Shutdown closes what start-up opened: afterwards no sound device is open, so a screen built later in the
// same process does not reach for its sound files, and a second start behaves as the first.
TEST_F(GameLoopTest, ASecondStartInOneProcessBehavesAsTheFirst) {
    savePlayer(5000, 40);
    struct Seen {
        bool soundOpen = false;
        bool windowOpen = false;
        int screen = -1;
        std::string music;
        bool operator==(const Seen&) const = default;
    };
    std::vector<Seen> cycles;
    for (int cycle = 0; cycle < 2; ++cycle) {
        SCOPED_TRACE(cycle);
        start();
        ASSERT_TRUE(settle());
        cycles.push_back(
            {soundSystem.device != nullptr, mainWindow.exists(), currentScreen->id, ambientFile});
        gameShutdown();
        running = false;
        EXPECT_EQ(soundSystem.device, nullptr);
        EXPECT_FALSE(platform::Mixer::shared().deviceOpen());
        EXPECT_FALSE(mainWindow.exists());
        // What a screen built now does with its sounds: nothing on disk without a device.
        clearLoadErrors();
        Sound click;
        EXPECT_EQ(click.load(&soundSystem, "..\\sounds\\Click.wav", 1), 51);
        EXPECT_EQ(loadErrorCount(), 0u);
        resetGameState();
    }
    ASSERT_EQ(cycles.size(), 2u);
    EXPECT_TRUE(cycles[0].soundOpen);
    EXPECT_TRUE(cycles[0].windowOpen);
    EXPECT_EQ(cycles[0].screen, kLobbyScreenId);
    EXPECT_TRUE(cycles[0] == cycles[1]);
}

// A FIFO where the game reads a file would block start-up forever; it is passed over as a missing file
// would be, and start-up says which file and why in out.log (and on standard error).
TEST_F(GameStartFiles, AFifoInPlaceOfAFileIsAMissingFile) {
    struct Case {
        const char* name;
        const char* fifo;  // below the tree's root
        bool noteNamesSave;
        const char* logged;  // out.log's line after the FIFO's real path; null: the log is the FIFO
    };
    const Case cases[] = {
        {"the save the note names", "SavedGames/SVK00000042.sav", true,
         "Save file %s is a FIFO, not a regular file; not loaded\n"},
        {"the note itself", "LastPlayerInfo.cfg", false,
         "Last-player note %s is a FIFO, not a regular file; the game starts with no player\n"},
        {"the log", "bin/out.log", false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(tree.root() / "SavedGames");
        fs::remove(tree.root() / "LastPlayerInfo.cfg");
        fs::remove(tree.root() / "bin" / "out.log");
        fs::create_directories(tree.root() / "SavedGames");
        if (c.noteNamesSave) {
            ASSERT_TRUE(writeLastPlayerInfo("SVK00000042.sav"));
        }
        ASSERT_EQ(mkfifo((tree.root() / c.fifo).c_str(), 0600), 0);
        start();
        EXPECT_EQ(currentPlayer.firstName[0], '\0');
        if (c.logged) {
            char line[512];
            std::snprintf(line, sizeof line, c.logged, (fs::canonical(tree.root()) / c.fifo).c_str());
            std::ifstream log("out.log");
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(log), {}), line);
        }
        ASSERT_TRUE(settle());
        ASSERT_NE(currentScreen, nullptr);
        EXPECT_EQ(currentScreen->id, kCashierScreenId);
        gameShutdown();
        running = false;
        resetGameState();
    }
}

// out.log is a file of the game's own or none: a link to the player's save or to the note in its place, or a
// second name of either, is left untouched and said once on standard error; the player is loaded as ever
// and the game plays without a log.
TEST_F(GameStartFiles, ALinkInPlaceOfTheLogLeavesTheSaveAndTheNoteWhole) {
    struct Case {
        const char* name;
        const char* target;  // below the tree's root
        bool hard;
        const char* why;
    };
    const Case cases[] = {
        {"a link to the save", "SavedGames/SVK00000042.sav", false, "is a symbolic link, not a regular file"},
        {"a link to the note", "LastPlayerInfo.cfg", false, "is a symbolic link, not a regular file"},
        {"a second name of the save", "SavedGames/SVK00000042.sav", true,
         "has 2 names (hard links), not one"},
        {"a second name of the note", "LastPlayerInfo.cfg", true, "has 2 names (hard links), not one"},
        {"a link to no file", "SavedGames/SVK00000099.sav", false, "is a symbolic link, not a regular file"},
    };
    const auto bytesOf = [](const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(tree.root() / "SavedGames");
        fs::remove(tree.root() / "bin" / "out.log");
        savePlayer(5000, 30);
        const fs::path target = tree.root() / c.target;
        const bool targetThere = fs::exists(target);
        const std::string save = bytesOf(tree.root() / "SavedGames" / "SVK00000042.sav");
        const std::string note = bytesOf(tree.root() / "LastPlayerInfo.cfg");
        if (c.hard) {
            fs::create_hard_link(target, "out.log");
        } else {
            fs::create_symlink(fs::path("..") / c.target, "out.log");
        }

        ::testing::internal::CaptureStderr();
        start();
        const std::string err = ::testing::internal::GetCapturedStderr();
        const std::string said = "Log file " + (fs::canonical(tree.root()) / "bin" / "out.log").string() +
                                 " " + c.why + "; no log is kept";
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        EXPECT_NE(err.find(said + "\n"), std::string::npos) << err;
        EXPECT_EQ(std::string(currentPlayer.firstName), "Ann");
        EXPECT_EQ(bytesOf(tree.root() / "SavedGames" / "SVK00000042.sav"), save);
        EXPECT_EQ(bytesOf(tree.root() / "LastPlayerInfo.cfg"), note);
        EXPECT_EQ(fs::exists(target), targetThere) << "nothing made through a link";
        EXPECT_EQ(fs::is_symlink(fs::symlink_status("out.log")), !c.hard) << "left as it is";
        gameShutdown();
        running = false;
        resetGameState();
    }
}

TEST_F(GameLoopTest, StartWithSavedPlayerGoesToTheLobbyAtTheirMusicVolume) {
    savePlayer(5000, 30);
    start();
    EXPECT_EQ(appliedMusicVolume, 30);
    EXPECT_EQ(std::string(currentPlayer.firstName), "Ann");
    ASSERT_TRUE(settle());
    EXPECT_EQ(currentScreen->id, kLobbyScreenId);
    EXPECT_EQ(ambientFile, kLobbyTrackFile);
    EXPECT_EQ(ambientTrack.volume, 30);
    EXPECT_TRUE(static_cast<ProbeScreen*>(currentScreen)->loadedFully);  // from the intro: loader thread
}

TEST_F(GameLoopTest, ExitThroughThePopupSavesThePlayerAndEnds) {
    savePlayer(5000, 100);
    start();
    ASSERT_TRUE(settle());
    currentPlayer.bankroll = 777;
    openMenu();
    ASSERT_TRUE(clickAt(30, 95));    // exit
    ASSERT_TRUE(clickAt(435, 325));  // no
    EXPECT_EQ(currentScreen->exitPopupOpen, 0);
    openMenu();
    ASSERT_TRUE(clickAt(30, 95));
    EXPECT_FALSE(clickAt(350, 325));  // yes: the loop ends
    gameShutdown();
    running = false;
    EXPECT_EQ(currentScreen, nullptr);
    EXPECT_EQ(savedBankroll(), 777);
}

TEST_F(GameLoopTest, ThePlayerIsSavedAtEveryScreenChange) {
    savePlayer(5000, 100);
    start();
    ASSERT_TRUE(settle());
    currentPlayer.bankroll = 1111;
    chooseMachine(12);
    EXPECT_EQ(currentScreen->id, 12);
    EXPECT_EQ(savedBankroll(), 1111);
    currentPlayer.bankroll = 2222;
    openMenu();
    ASSERT_TRUE(clickAt(30, 70));  // stats
    EXPECT_EQ(currentScreen->id, kStatsScreenId);
    EXPECT_EQ(statsOpenedOn, 12);
    EXPECT_EQ(savedBankroll(), 2222);
}

TEST_F(GameLoopTest, EveryScreenSettlesOnceBeforeItCloses) {
    savePlayer(5000, 100);
    start();
    ASSERT_TRUE(settle());
    chooseMachine(3);
    chooseMachine(7);
    openMenu();
    ASSERT_TRUE(clickAt(30, 70));  // stats
    EXPECT_EQ(probeLog().settled, probeLog().destroyed);
    EXPECT_EQ(probeLog().destroyed, 4);  // intro, lobby, two machines
    gameShutdown();
    running = false;
    EXPECT_EQ(probeLog().settled, 5);
    EXPECT_EQ(probeLog().destroyed, 5);
    EXPECT_EQ(probeLog().destroyedUnsettled, 0);
    // Each is detached first: whatever runs while it closes (a message box, the display lost) finds no
    // screen to close again.
    EXPECT_EQ(probeLog().closedWhileCurrent, 0);
}

TEST_F(GameLoopTest, MachineToMachineKeepsTheAmbientLoop) {
    savePlayer(5000, 100);
    start();
    ASSERT_TRUE(settle());
    chooseMachine(3);
    EXPECT_EQ(ambientFile, kAmbientTrackFile);
    EXPECT_EQ(lastMachineId, 0);
    chooseMachine(7);
    EXPECT_EQ(currentScreen->id, 7);
    EXPECT_EQ(lastMachineId, 3);
    EXPECT_EQ(ambientFile, kAmbientTrackFile);
}

// A machine's decoded sounds go once the player is back in the lobby: a revisit reads them again.
TEST_F(GameLoopTest, AMachinesSoundsAreReleasedWhenItIsLeft) {
    fs::create_directories(tree.root() / "sounds");
    {
        const std::vector<uint8_t> wav = wavtest::rampWav(100);
        std::ofstream file(tree.root() / "sounds" / "Probe.wav", std::ios::binary);
        file.write(reinterpret_cast<const char*>(wav.data()), static_cast<std::streamsize>(wav.size()));
    }
    probeLog().machineSound = "..\\sounds\\Probe.wav";
    clearLoadErrors();
    savePlayer(5000, 100);
    start();
    ASSERT_TRUE(settle());
    ASSERT_EQ(currentScreen->id, kLobbyScreenId);
    const size_t atTheLobby = decodedSoundBytes();
    const size_t probeBytes = 100 * 2 * sizeof(int16_t);
    chooseMachine(3);
    ASSERT_EQ(currentScreen->id, 3);
    EXPECT_EQ(decodedSoundBytes(), atTheLobby + probeBytes);
    chooseMachine(7);  // machine to machine: what both load stays
    EXPECT_EQ(decodedSoundBytes(), atTheLobby + probeBytes);
    currentScreen->requestSwitch(kLobbyScreenId);
    ASSERT_TRUE(settle());
    ASSERT_EQ(currentScreen->id, kLobbyScreenId);
    EXPECT_EQ(decodedSoundBytes(), atTheLobby) << "released on leaving";
    fs::remove(tree.root() / "sounds" / "Probe.wav");
    clearLoadErrors();
    chooseMachine(3);
    const std::vector<std::string> failed = loadErrors();
    EXPECT_NE(std::find(failed.begin(), failed.end(), "..\\sounds\\Probe.wav"), failed.end())
        << "the revisit reads its file";
    clearLoadErrors();
}

TEST_F(GameLoopTest, AScreenThatDoesNotExistLeavesThePlayerWhereTheyWere) {
    savePlayer(5000, 100);
    overrideScreenBuilder(12, nullptr);
    start();
    ASSERT_TRUE(settle());
    Screen* lobby = currentScreen;
    const int destroyed = probeLog().destroyed;
    chooseMachine(12);
    EXPECT_EQ(currentScreen, lobby);
    EXPECT_EQ(currentScreen->id, kLobbyScreenId);
    EXPECT_EQ(screenId, kLobbyScreenId);
    EXPECT_EQ(currentScreen->switchRequested, 0);
    EXPECT_EQ(probeLog().destroyed, destroyed);
    EXPECT_EQ(ambientFile, kLobbyTrackFile);
    // The player can still go elsewhere afterwards.
    chooseMachine(3);
    EXPECT_EQ(currentScreen->id, 3);
}

TEST_F(GameLoopTest, NoIntroGoesStraightOn) {
    overrideScreenBuilder(kIntroMovieScreenId, nullptr);
    start();
    ASSERT_NE(currentScreen, nullptr);
    EXPECT_EQ(currentScreen->id, kCashierScreenId);
}

TEST_F(GameLoopTest, AClickIsHandledBeforeTheTick) {
    savePlayer(5000, 100);
    start();
    ASSERT_TRUE(settle());
    probeLog().order.clear();
    mainWindow.postMessage(Message{WM_LBUTTONDOWN, 0, 0});
    ASSERT_TRUE(gameFrame());
    mainWindow.postMessage(Message{WM_RBUTTONDOWN, 0, 0});
    ASSERT_TRUE(gameFrame());
    ASSERT_TRUE(gameFrame());
    EXPECT_EQ(probeLog().order, "ctrtt");
}

// The window procedure hands mouse-button presses and releases, and the main loop right clicks, to the
// screen's entry: a panel shown takes them from the screen beneath, and a panel waiting undrawn under a view
// that hides the menu takes none, so its knob cannot be dragged unseen.
TEST_F(GameLoopTest, MouseButtonsEnterThroughTheScreensEntry) {
    savePlayer(5000, 100);
    start();
    ASSERT_TRUE(settle());
    auto* probe = dynamic_cast<ProbeScreen*>(currentScreen);
    ASSERT_NE(probe, nullptr);
    currentPlayer.soundVolume = 80;
    probe->dropdownOpen = probe->optionsOpen = 1;
    ASSERT_TRUE(gameFrame());  // the knobs show the record
    const int knobX = sliderKnobX(80) + 4;
    const auto dragSoundKnob = [&] {
        mainWindow.postMessage(Message{WM_MOUSEMOVE, 0, makeLParam(knobX, 150)});
        ASSERT_TRUE(gameFrame());
        mainWindow.postMessage(Message{WM_LBUTTONDOWN, 0, makeLParam(knobX, 150)});
        ASSERT_TRUE(gameFrame());
        mainWindow.postMessage(Message{WM_MOUSEMOVE, 0, makeLParam(160, 150)});
        ASSERT_TRUE(gameFrame());
        mainWindow.postMessage(Message{WM_LBUTTONUP, 0, makeLParam(160, 150)});
        ASSERT_TRUE(gameFrame());
    };
    const auto rightClick = [&] {
        probeLog().order.clear();
        mainWindow.postMessage(Message{WM_RBUTTONDOWN, 0, makeLParam(160, 150)});
        EXPECT_TRUE(gameFrame());
        return probeLog().order.find('r') != std::string::npos;
    };

    probe->viewHidesMenu = true;
    dragSoundKnob();
    EXPECT_EQ(currentPlayer.soundVolume, 80) << "a panel waiting undrawn has no knob";
    EXPECT_EQ(probe->draggingSound, 0);
    EXPECT_EQ(probe->ownPresses, 1) << "the view has the press";
    EXPECT_TRUE(rightClick()) << "and the right button";

    probe->viewHidesMenu = false;
    dragSoundKnob();
    EXPECT_EQ(currentPlayer.soundVolume, 5) << "the panel drawn, its knob drags";
    EXPECT_EQ(probe->ownPresses, 1) << "the press was the menu's";
    EXPECT_EQ(probe->ownReleases, 1) << "and so was the release";
    EXPECT_FALSE(rightClick()) << "the screen beneath takes no right click";

    // A drag held as a view that hides the menu begins ends there.
    mainWindow.postMessage(Message{WM_MOUSEMOVE, 0, makeLParam(sliderKnobX(5) + 4, 150)});
    mainWindow.postMessage(Message{WM_LBUTTONDOWN, 0, makeLParam(sliderKnobX(5) + 4, 150)});
    ASSERT_TRUE(gameFrame());
    ASSERT_TRUE(gameFrame());
    ASSERT_EQ(probe->draggingSound, 1);
    probe->viewHidesMenu = true;
    mainWindow.postMessage(Message{WM_MOUSEMOVE, 0, makeLParam(400, 150)});
    ASSERT_TRUE(gameFrame());
    EXPECT_EQ(currentPlayer.soundVolume, 5) << "no knob moves unseen";
    mainWindow.postMessage(Message{WM_LBUTTONUP, 0, makeLParam(400, 150)});
    ASSERT_TRUE(gameFrame());
    probe->viewHidesMenu = false;

    probe->dropdownOpen = probe->optionsOpen = 0;
    EXPECT_TRUE(rightClick());
    mainWindow.postMessage(Message{WM_LBUTTONDOWN, 0, makeLParam(400, 300)});
    mainWindow.postMessage(Message{WM_LBUTTONUP, 0, makeLParam(400, 300)});
    ASSERT_TRUE(gameFrame());
    ASSERT_TRUE(gameFrame());
    EXPECT_EQ(probe->ownPresses, 2) << "with no panel, the screen has its presses";
    EXPECT_EQ(probe->ownReleases, 3);
}

TEST_F(GameLoopTest, NothingTicksWhileTheApplicationIsInactive) {
    savePlayer(5000, 100);
    start();
    ASSERT_TRUE(settle());
    probeLog().order.clear();
    mainWindow.postMessage(Message{WM_ACTIVATEAPP, 0, 0});
    ASSERT_TRUE(gameFrame());
    ASSERT_TRUE(gameFrame());
    EXPECT_EQ(probeLog().order, "");
    mainWindow.postMessage(Message{WM_ACTIVATEAPP, 1, 0});
    ASSERT_TRUE(gameFrame());
    EXPECT_EQ(probeLog().order, "t");
}

// A screen at rest whose next step is due at a set moment.
class RestingProbe : public ProbeScreen {
public:
    using ProbeScreen::ProbeScreen;
    uint32_t msUntilNextStep(uint32_t now) const override { return msUntilReached(now, due); }
    uint32_t due = 0;
};

TEST_F(GameLoopTest, AScreenAtRestIsDrawnWhenItsStepIsDueOrInputArrives) {
    savePlayer(5000, 100);
    overrideScreenBuilder(kLobbyScreenId, [](int id, int) -> std::unique_ptr<Screen> {
        return std::make_unique<RestingProbe>(id);
    });
    start();
    ASSERT_TRUE(settle());
    ASSERT_EQ(currentScreen->id, kLobbyScreenId);
    auto* screen = static_cast<RestingProbe*>(currentScreen);
    screen->due = clock.now() + 100;
    ASSERT_TRUE(gameFrame());  // the frame owed to the new screen
    platform::startPresentCheck(800, 600);
    probeLog().order.clear();

    clock.advance(99);
    ASSERT_TRUE(gameFrame());
    EXPECT_EQ(probeLog().order, "") << "not due yet: no tick";
    EXPECT_EQ(platform::presentCheckResult().frames, 0) << "and nothing presented";
    clock.advance(1);
    ASSERT_TRUE(gameFrame());
    EXPECT_EQ(probeLog().order, "t") << "due";
    EXPECT_EQ(platform::presentCheckResult().frames, 1);

    screen->due = clock.now() + 5000;
    ASSERT_TRUE(gameFrame());
    mainWindow.postMessage(Message{WM_MOUSEMOVE, 0, makeLParam(200, 200)});
    ASSERT_TRUE(gameFrame());
    ASSERT_TRUE(gameFrame());
    EXPECT_EQ(probeLog().order, "tt") << "input wakes it, for one frame";

    // A switch asked for from outside the screen's own tick is still carried out at once.
    screen->requestSwitch(kStatsScreenId);
    ASSERT_TRUE(gameFrame());
    EXPECT_EQ(currentScreen->id, kStatsScreenId);
    platform::startPresentCheck(0, 0);
}

TEST_F(GameLoopTest, MusicVolumeChangesApplyOnTheNextPass) {
    savePlayer(5000, 100);
    start();
    ASSERT_TRUE(settle());
    currentPlayer.musicVolume = 40;
    ASSERT_TRUE(gameFrame());
    EXPECT_EQ(appliedMusicVolume, 40);
}

TEST_F(GameLoopTest, LoadingScreenPulsesAndSwallowsInput) {
    savePlayer(5000, 100);
    start();
    ASSERT_TRUE(settle());
    probeLog().holdLoading = true;
    chooseMachine(3, false);
    ASSERT_TRUE(loadingInProgress());
    while (!probeLog().loadingEntered) std::this_thread::yield();
    probeLog().order.clear();
    const int alpha = loadingAlpha;
    clock.advance(50);
    ASSERT_TRUE(gameFrame());
    EXPECT_EQ(loadingAlpha, alpha);  // not more than 50 ms: no redraw
    clock.advance(1);
    ASSERT_TRUE(gameFrame());
    EXPECT_EQ(loadingAlpha, alpha - 10);
    // A click while loading is lost, not kept for the new screen.
    mainWindow.postMessage(Message{WM_LBUTTONDOWN, 0, 0});
    ASSERT_TRUE(gameFrame());
    probeLog().holdLoading = false;
    while (loadingInProgress()) std::this_thread::yield();
    ASSERT_TRUE(gameFrame());
    EXPECT_EQ(probeLog().order, "t");
    EXPECT_EQ(currentScreen->id, 3);
}

// A machine that reads its files only once the test lets it, a missing picture and a missing sound.
class LateLoadingProbe : public ProbeScreen {
public:
    using ProbeScreen::ProbeScreen;
    int loadImages() override {
        ProbeScreen::loadImages();
        for (Surface& picture : pictures) picture.loadPsd(&display, "..\\gfx\\gone.psd", false);
        return 0;
    }
    int loadSounds() override {
        soundsEntered = true;
        while (probeLog().holdLoading) std::this_thread::yield();
        sound.load(&soundSystem, "..\\sounds\\gone.wav", 1);
        return ProbeScreen::loadSounds();
    }
    std::array<Surface, 3> pictures;
    Sound sound;
    static inline std::atomic<bool> soundsEntered{false};
};

std::unique_ptr<Screen> buildLateLoadingProbe(int id, int) {
    return std::make_unique<LateLoadingProbe>(id);
}

// The game ends while a machine loads: the loader lets go between two files, reading none after the
// stop, and the half-loaded machine is deleted without settling (it never ran), the player saved.
TEST_F(GameLoopTest, ShutdownWhileLoadingStopsTheLoaderBetweenFiles) {
    overrideScreenBuilder(3, buildLateLoadingProbe);
    LateLoadingProbe::soundsEntered = false;
    savePlayer(5000, 100);
    start();
    ASSERT_TRUE(settle());
    probeLog().holdLoading = true;
    chooseMachine(3, false);
    while (!probeLog().loadingEntered || !LateLoadingProbe::soundsEntered) std::this_thread::yield();
    clearLoadErrors();  // the machine's constructor loads (its click sound) are behind it
    std::thread release([] {
        while (!loaderThread.stopIsRequested()) std::this_thread::yield();
        probeLog().holdLoading = false;
    });
    currentPlayer.bankroll = 3333;
    const int settledBefore = probeLog().settled;
    gameShutdown();
    running = false;
    release.join();
    EXPECT_EQ(currentScreen, nullptr);
    EXPECT_TRUE(probeLog().loaderFinishedBeforeDelete);
    EXPECT_EQ(probeLog().settled, settledBefore);
    EXPECT_EQ(probeLog().destroyedUnsettled, 1);
    EXPECT_EQ(loadErrors(), std::vector<std::string>{}) << "a file was read after the stop";
    EXPECT_EQ(savedBankroll(), 3333);
}

// The display-loss exit settles through gameShutdown and then ends the process at once: a loader that
// finished by itself must be joined there too, or its thread outlives the game.
TEST_F(GameLoopTest, ShutdownAtRestJoinsTheLoaderThatFinished) {
    savePlayer(5000, 100);
    start();
    ASSERT_TRUE(settle());
    chooseMachine(3);
    ASSERT_EQ(currentScreen->id, 3);
    ASSERT_FALSE(loaderThread.isRunning());
    ASSERT_TRUE(loaderThread.handle.joinable()) << "the machine was not loaded on the loader thread";
    gameShutdown();
    running = false;
    EXPECT_FALSE(loaderThread.handle.joinable());
    EXPECT_EQ(savedBankroll(), 5000);
}

}  // namespace
