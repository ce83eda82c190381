// Leaving a machine through the real main loop: every way out settles the machine exactly once, before
// the screen is destroyed and while the player record is its own, and the save holds the result. On
// DERI RIDI a drawn spin is played out and paid whenever the player leaves.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "casino/game.h"
#include "casino/player_record.h"
#include "casino/save_files.h"
#include "casino/screen_factory.h"
#include "casino/shell_game_support.h"
#include "engine/clock.h"
#include "engine/window.h"
#include "machines/traditional/rare_find.h"
#include "tests/machines/traditional/three_reel_game_access.h"

namespace {

using namespace shelltest;

// What the settling step saw; reset by each case.
struct SettleLog {
    int calls = 0;
    bool detached = false;       // the screen being left was no longer current, and no other was yet
    bool recordWasOwn = false;   // the player record still the one the machine played with
    int32_t bankrollBefore = 0;  // the record's bankroll as the settling began
};
SettleLog settleLog;

// Stands in for the real machine on screen 12. It notes the state of the game at the moment of
// settling and then hands over to the real settling, so the money results are those of
// RareFindScreen.
class CountingDeriRidi : public RareFindScreen {
public:
    void settleBeforeLeaving() override {
        ++settleLog.calls;
        settleLog.detached = currentScreen == nullptr;
        settleLog.recordWasOwn = std::string(currentPlayer.saveFileName) == "SVK00000042.sav";
        // Has to be read before the base call, which pays the credits back into this same
        // bankroll.
        settleLog.bankrollBefore = currentPlayer.bankroll;
        RareFindScreen::settleBeforeLeaving();
    }
};

std::unique_ptr<Screen> buildCountingDeriRidi(int, int) {
    return std::make_unique<CountingDeriRidi>();
}

// The three moments differ in what is owed on leaving: coins staked but not spun, a drawn result
// not yet shown, and a win partly counted up.
enum class Moment { BeforeTheSpin, DuringTheSpin, DuringTheCountUp };
enum class Way { Esc, LobbyButton, CashierButton, GameList, StatsMenu, ExitPopup, WindowClosed };

const char* name(Moment m) {
    switch (m) {
        case Moment::BeforeTheSpin:
            return "before the spin";
        case Moment::DuringTheSpin:
            return "during the spin";
        case Moment::DuringTheCountUp:
            return "during the count-up";
    }
    return "";
}
const char* name(Way w) {
    switch (w) {
        case Way::Esc:
            return "Esc";
        case Way::LobbyButton:
            return "lobby button";
        case Way::CashierButton:
            return "cashier button";
        case Way::GameList:
            return "game list";
        case Way::StatsMenu:
            return "statistics in the menu";
        case Way::ExitPopup:
            return "exit popup";
        case Way::WindowClosed:
            return "window closed";
    }
    return "";
}

class LeavingTest : public ::testing::Test {
protected:
    // Runs before the test and again by hand after each case, so it must bring everything back to
    // the start by itself. The seed is still pinned from the case before, hence the unpinning
    // before 5 is seeded.
    void SetUp() override {
        resetProbeLog();
        resetGameState();
        currentPlayer = PlayerRecord{};
        useProbesForShellScreens();
        // Screen 3 is the target picked from the game list; a probe there avoids running a second
        // real machine.
        overrideScreenBuilder(3, buildProbe);
        overrideScreenBuilder(12, buildCountingDeriRidi);
        pinRandomSeed(false);
        seedRandom(5);
        pinRandomSeed(true);
    }
    void TearDown() override {
        // Shuts the game down only if a failed assertion left it running; the normal paths have
        // already done so and cleared the flag.
        if (running) gameShutdown();
        clearScreenBuilderOverrides();
        resetGameState();
        initPlayerRecord(currentPlayer);
        pinRandomSeed(false);
    }

    // Puts the player on disk first and names the file as the last player's, so that gameStartup
    // loads the record by its usual route. The 5000 and the 7 points are the base for the sums
    // checked at the end.
    void startWithPlayer() {
        PlayerRecord r;
        initPlayerRecord(r);
        std::strcpy(r.saveFileName, "SVK00000042.sav");
        std::strcpy(r.firstName, "Ann");
        r.bankroll = 5000;
        r.vipPoints = 7;
        ASSERT_TRUE(savePlayerFile(r));
        ASSERT_TRUE(writeLastPlayerInfo("SVK00000042.sav"));
        ASSERT_TRUE(gameStartup());
        // Set before the checks that follow, so that TearDown still shuts the game down if one of
        // them fails.
        running = true;
        ASSERT_TRUE(settle());
        ASSERT_EQ(currentScreen->id, kLobbyScreenId);
    }
    // Posts the character to the window rather than calling the screen, so it passes through the
    // main loop's own handling. The helpers return void because the ASSERT_ macros require it, and
    // a failure in one ends only that helper.
    void key(int ch) {
        mainWindow.postMessage(Message{WM_CHAR, static_cast<uintptr_t>(ch), 0});
        ASSERT_TRUE(settle());
    }
    void frames(int count, uint32_t ms) {
        for (int i = 0; i < count; ++i) {
            clock.advance(ms);
            ASSERT_TRUE(gameFrame());
        }
    }
    // The dropdown slides open over time and its items answer only once it is open, so 600 ms are
    // let pass before anything in it is clicked.
    void openMenu() {
        ASSERT_TRUE(clickAt(30, 15));
        frames(1, 600);
        ASSERT_TRUE(settle());
    }
    // Null whenever the current screen is another one or there is none, so it also serves as the
    // check that the machine was reached.
    CountingDeriRidi* machine() { return dynamic_cast<CountingDeriRidi*>(currentScreen); }

    // At DERI RIDI with $100 inserted, at the given moment of a 3-coin round.
    void playUntil(Moment moment) {
        openMenu();
        ASSERT_TRUE(clickAt(30, 20));  // games
        const Box& box = currentScreen->gameListBoxes[12];
        // The list's boxes are measured from its own left edge, 126 pixels into the window; the
        // extra 1 puts the click just inside the box.
        ASSERT_TRUE(clickAt(126 + box.x + 1, box.y + 1));
        ASSERT_NE(machine(), nullptr);
        for (int ch : {int{'1'}, int{'0'}, int{'0'}, 13}) key(ch);
        // The $100 leave the bankroll at once, 5000 - 100 = 4900, and stand as 100 credits at $1.
        // The bankroll keeps this value until the machine settles.
        ASSERT_EQ(currentPlayer.bankroll, 4900);
        ASSERT_EQ(machine()->credits, 100);
        if (moment == Moment::BeforeTheSpin) {
            // Each N adds one coin, and the third still leaves the machine waiting in state 1, so
            // the stake is placed but no spin has started.
            for (int i = 0; i < 3; ++i) key('N');
            ASSERT_EQ(machine()->coins, 3);
            ASSERT_EQ(machine()->spinState, 1);
            return;
        }
        key('M');
        frames(1, 1);
        // The stops may be overwritten only after this state is reached; written earlier, they
        // would be replaced by the draw itself.
        ASSERT_EQ(machine()->spinState, 3);  // the stops are drawn
        // The scripted draw: three 7s, 600 at 3 coins. The reels keep turning until told otherwise.
        for (int& stop : ThreeReelGameTestAccess::targetStop(*machine())) stop = 3;
        // A delay this long keeps the reels turning through every frame that follows, so the
        // moment of leaving does not depend on timing.
        ThreeReelGameTestAccess::stopDelay(*machine()) = 100'000'000;
        frames(3, 40);
        if (moment == Moment::DuringTheCountUp) {
            // Taking the delay away lets the reels stop on the scripted 7s. The loop allows up to
            // 100 frames of 40 ms for state 5, and the assertion after it catches a machine that
            // never gets there.
            ThreeReelGameTestAccess::stopDelay(*machine()) = 0;
            for (int i = 0; i < 100 && machine()->spinState != 5; ++i) frames(1, 40);
            ASSERT_EQ(machine()->spinState, 5);
            frames(3, 200);
            // Without some credits already paid, the case would leave before the count-up had
            // moved any money, and a win paid twice would go unseen.
            ASSERT_GT(machine()->paid, 0);
            ASSERT_GT(machine()->win, 0);
        }
        ASSERT_EQ(machine()->spinState, moment == Moment::DuringTheSpin ? 3 : 5);
    }

    // Leaves by `way`; a way that ends the game shuts it down.
    void leave(Way way) {
        switch (way) {
            case Way::Esc:
                key(27);
                break;
            case Way::LobbyButton:
                ASSERT_TRUE(clickAt(130, 415));
                break;
            case Way::CashierButton:
                ASSERT_TRUE(clickAt(60, 415));
                break;
            case Way::GameList: {
                openMenu();
                ASSERT_TRUE(clickAt(30, 20));
                // Entry 3 is the probe installed in SetUp.
                const Box& box = currentScreen->gameListBoxes[3];
                ASSERT_TRUE(clickAt(126 + box.x + 1, box.y + 1));
                break;
            }
            case Way::StatsMenu:
                openMenu();
                ASSERT_TRUE(clickAt(30, 70));
                break;
            case Way::ExitPopup:
                openMenu();
                ASSERT_TRUE(clickAt(30, 95));
                // Here false is the expected answer, because the confirmed exit ends the loop. The
                // shutdown that the main program would do next is then done by hand, and clearing
                // the flag keeps it from being done again.
                EXPECT_FALSE(clickAt(350, 325));  // yes: the loop ends
                gameShutdown();
                running = false;
                break;
            case Way::WindowClosed:
                mainWindow.postMessage(Message{WM_CLOSE, 0, 0});
                // gameFrame returns false once the close has been handled; ten frames bound the
                // wait, and the check below fails if the window is still there.
                for (int i = 0; i < 10 && gameFrame(); ++i) {
                }
                EXPECT_FALSE(mainWindow.exists());
                gameShutdown();
                running = false;
                break;
        }
    }

    GameTree tree;
    ManualClock clock{100000};
    bool running = false;
};

TEST_F(LeavingTest, EveryWayOutSettlesOnceAndTheSaveHoldsIt) {
    struct Case {
        Moment moment;
        Way way;
        int nextScreen;  // -1: the game ended
    };
    // The moments and ways are combined by choice, not exhaustively. Every moment is left by Esc,
    // the game list, the exit popup and closing the window; the two face buttons are tried only
    // before the spin, and the statistics only during it.
    const Case cases[] = {
        {Moment::BeforeTheSpin, Way::Esc, kLobbyScreenId},
        {Moment::BeforeTheSpin, Way::LobbyButton, kLobbyScreenId},
        {Moment::BeforeTheSpin, Way::CashierButton, kCashierScreenId},
        {Moment::BeforeTheSpin, Way::GameList, 3},
        {Moment::BeforeTheSpin, Way::ExitPopup, -1},
        {Moment::BeforeTheSpin, Way::WindowClosed, -1},
        {Moment::DuringTheSpin, Way::Esc, kLobbyScreenId},
        {Moment::DuringTheSpin, Way::GameList, 3},
        {Moment::DuringTheSpin, Way::StatsMenu, kStatsScreenId},
        {Moment::DuringTheSpin, Way::ExitPopup, -1},
        {Moment::DuringTheSpin, Way::WindowClosed, -1},
        {Moment::DuringTheCountUp, Way::Esc, kLobbyScreenId},
        {Moment::DuringTheCountUp, Way::GameList, 3},
        {Moment::DuringTheCountUp, Way::ExitPopup, -1},
        {Moment::DuringTheCountUp, Way::WindowClosed, -1},
    };
    for (const Case& c : cases) {
        const std::string what = std::string(name(c.way)) + " " + name(c.moment);
        SCOPED_TRACE(what);
        // Cleared for each case, so that the count of 1 below belongs to this way out alone.
        settleLog = SettleLog{};
        startWithPlayer();
        playUntil(c.moment);
        // Confirms that playing up to the moment has not settled anything, which would make the
        // count after leaving meaningless.
        ASSERT_EQ(settleLog.calls, 0);
        leave(c.way);
        EXPECT_EQ(settleLog.calls, 1);
        EXPECT_TRUE(settleLog.detached);
        EXPECT_TRUE(settleLog.recordWasOwn);
        EXPECT_EQ(settleLog.bankrollBefore, 4900) << "nothing settled before the step";
        if (c.nextScreen >= 0) {
            ASSERT_NE(currentScreen, nullptr);
            EXPECT_EQ(currentScreen->id, c.nextScreen);
        } else {
            EXPECT_EQ(currentScreen, nullptr);
        }

        // Before the spin the 3 coins come back; a drawn spin is paid: 100 - 3 + 600 credits at $1.
        const bool spun = c.moment != Moment::BeforeTheSpin;
        // A spun round gives 4900 + 697 = 5597; an unspun one gives back all 100 credits, 4900 +
        // 100 = 5000.
        const int32_t bankroll = spun ? 5597 : 5000;
        EXPECT_EQ(currentPlayer.bankroll, bankroll);
        // Read back from the file, since the record in memory could be right without having been
        // saved.
        PlayerRecord saved{};
        ASSERT_EQ(readPlayerFile("SVK00000042.sav", saved), SaveLoadResult::Loaded);
        EXPECT_EQ(saved.bankroll, bankroll);
        // The 3-coin spin adds 16 points to the 7 the player came with; coins that are returned
        // unspun earn none.
        EXPECT_EQ(saved.vipPoints, spun ? 7 + 16 : 7);
        EXPECT_EQ(saved.stat(PlayerStat::Spins, 12), spun ? 1 : 0);
        EXPECT_EQ(saved.stat(PlayerStat::SpinsWon, 12), spun ? 1 : 0);
        EXPECT_EQ(saved.stat(PlayerStat::LargestWin, 12), spun ? 600 : 0);
        // The net result is the win less the stake, 600 - 3 = 597.
        EXPECT_FLOAT_EQ(saved.statFloat(PlayerStat::WonLoss, 12), spun ? 597.0f : 0.0f);

        // Nothing settles twice: the rest of the visit and the shutdown leave the money alone.
        if (running) {
            gameShutdown();
            running = false;
        }
        EXPECT_EQ(settleLog.calls, 1);
        // Read again after the shutdown, which could otherwise have saved a changed bankroll over
        // the right one.
        ASSERT_EQ(readPlayerFile("SVK00000042.sav", saved), SaveLoadResult::Loaded);
        EXPECT_EQ(saved.bankroll, bankroll);
        clearScreenBuilderOverrides();
        resetGameState();
        // The framework calls SetUp once for the whole test, so the loop calls it again to give
        // the next case its overrides, seed and blank player.
        SetUp();
    }
}

}  // namespace
