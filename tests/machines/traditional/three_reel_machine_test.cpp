// The three-reel screen on the shell: statistics booked per spin, the factory entry, leaving the
// machine (money back, player saved with the spin's statistics), and frames drawn without a display.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "casino/player_record.h"
#include "casino/save_files.h"
#include "casino/screen_factory.h"
#include "engine/clock.h"
#include "machines/machine_registry.h"
#include "machines/traditional/rare_find.h"
#include "tests/machines/reel_money_access.h"
#include "tests/machines/scratch_tree.h"
#include "tests/machines/traditional/three_reel_game_access.h"

namespace fs = std::filesystem;

namespace {

// Each row books one spin into a fresh record and checks the columns it should move. Bets and net
// results are kept in dollars: 30 coins won on a 3-coin bet at 5 cents is (30 - 3) x 0.05 = 1.35.
// High or low pay is judged by coins, not dollars, so that same spin counts as high though it pays
// only $1.50.
TEST(ThreeReelStats, BookSpinRows) {
    struct Case {
        const char* name;
        int coins;
        int64_t win;
        float denomination;
        int oldLargest;
        int largest, high, low;
        float moneyBet, wonLoss;
    };
    const Case cases[] = {
        {"losing spin at $1", 3, 0, 1.0f, 0, 0, 0, 0, 3.0f, -3.0f},
        {"low pay at 25c", 1, 5, 0.25f, 0, 1, 0, 1, 0.25f, 1.0f},
        {"high pay from 20 coins", 2, 20, 1.0f, 7, 20, 1, 0, 2.0f, 18.0f},
        {"30 coins at 5c stored as 1 over 0", 3, 30, 0.05f, 0, 1, 1, 0, 0.15f, 1.35f},
        {"30 coins at 5c leave 2 alone", 3, 30, 0.05f, 2, 2, 1, 0, 0.15f, 1.35f},
        {"jackpot at $1000", 3, 5000, 1000.0f, 12, 5000000, 1, 0, 3000.0f, 4997000.0f},
    };
    for (const Case& c : cases) {
        PlayerRecord p{};
        initPlayerRecord(p);
        p.vipPoints = 10;
        // The largest win is kept in whole dollars with the fraction dropped, and is replaced only
        // by a bigger one. 30 coins at 5 cents make $1.50, stored as 1 over an old 0, while an old
        // 2 stays.
        p.stat(PlayerStat::LargestWin, 12) = c.oldLargest;
        int winRun = 4, loseRun = 0;
        // The two runs are passed in by the caller and changed by the call: a win takes winRun
        // from 4 to 5 and keeps loseRun at 0, a loss sets winRun to 0 and loseRun to 1. The
        // argument 16 is what the VIP points grow by, from 10 to 26.
        ThreeReelMachine::bookSpin(p, 12, 16, c.coins, c.win, c.denomination, winRun, loseRun);
        EXPECT_EQ(p.vipPoints, 26) << c.name;
        EXPECT_EQ(p.stat(PlayerStat::Bets, 12), 1) << c.name;
        EXPECT_EQ(p.stat(PlayerStat::Spins, 12), 1) << c.name;
        EXPECT_FLOAT_EQ(p.statFloat(PlayerStat::MoneyBet, 12), c.moneyBet) << c.name;
        EXPECT_FLOAT_EQ(p.statFloat(PlayerStat::WonLoss, 12), c.wonLoss) << c.name;
        EXPECT_EQ(p.stat(PlayerStat::LargestWin, 12), c.largest) << c.name;
        EXPECT_EQ(p.stat(PlayerStat::HighPays, 12), c.high) << c.name;
        EXPECT_EQ(p.stat(PlayerStat::LowPays, 12), c.low) << c.name;
        EXPECT_EQ(p.stat(PlayerStat::SpinsWon, 12), c.win > 0 ? 1 : 0) << c.name;
        EXPECT_EQ(p.stat(PlayerStat::SpinsLost, 12), c.win > 0 ? 0 : 1) << c.name;
        EXPECT_EQ(winRun, c.win > 0 ? 5 : 0) << c.name;
        EXPECT_EQ(loseRun, c.win > 0 ? 0 : 1) << c.name;
        EXPECT_EQ(p.stat(PlayerStat::Spins, 11), 0) << c.name << ": other columns untouched";
    }
}

// The record holds the best streak ever, while the run counters belong to the visit and start
// again from 0. With 3 stored, two wins make a run of 2 and change nothing; two more make it 4,
// which replaces the 3.
TEST(ThreeReelStats, StreaksKeepTheBestRun) {
    PlayerRecord p{};
    initPlayerRecord(p);
    p.stat(PlayerStat::WinningStreak, 12) = 3;
    int winRun = 0, loseRun = 0;  // a new visit starts from 0
    for (int i = 0; i < 2; ++i) ThreeReelMachine::bookSpin(p, 12, 16, 1, 5, 1.0f, winRun, loseRun);
    EXPECT_EQ(p.stat(PlayerStat::WinningStreak, 12), 3);
    for (int i = 0; i < 2; ++i) ThreeReelMachine::bookSpin(p, 12, 16, 1, 5, 1.0f, winRun, loseRun);
    EXPECT_EQ(p.stat(PlayerStat::WinningStreak, 12), 4);
    // Six losses in a row fill the losing streak and also clear the winning run, but the stored
    // best of 4 wins is a separate value.
    for (int i = 0; i < 6; ++i) ThreeReelMachine::bookSpin(p, 12, 16, 1, 0, 1.0f, winRun, loseRun);
    EXPECT_EQ(p.stat(PlayerStat::LosingStreak, 12), 6);
    EXPECT_EQ(winRun, 0);
}

class RareFindScreenTest : public ScratchTreeTest {
protected:
    RareFindScreenTest() : ScratchTreeTest(7) {}
    // Moves the clock on by 20 before each tick and stops as soon as the state is reached, with no
    // tick at all if the machine is already there. It gives up silently after 20000 ticks, so a
    // caller must check spinState afterwards.
    void runUntil(RareFindScreen& m, int state) {
        for (int i = 0; i < 20000 && m.spinState != state; ++i) {
            clock_.advance(20);
            m.tick();
        }
    }

    ManualClock clock_{5000};
};

// Registration comes first, then the machine is built by its screen id alone. A new machine opens
// with the insert-money popup shown and its reels resting on any of the 29 stops, 0 to 28.
TEST_F(RareFindScreenTest, FactoryBuildsDeriRidi) {
    registerMachines();
    std::unique_ptr<Screen> screen = buildScreen(12, 0);
    ASSERT_NE(screen, nullptr);
    auto* machine = dynamic_cast<RareFindScreen*>(screen.get());
    ASSERT_NE(machine, nullptr);
    EXPECT_EQ(machine->id, 12);
    EXPECT_EQ(machine->insertMoneyOpen, 1);
    EXPECT_EQ(machine->denominationIndex, 4);
    EXPECT_EQ(machine->winRun, 0);
    for (int r = 0; r < 3; ++r) {
        EXPECT_GE(ThreeReelGameTestAccess::reelPosition(*machine)[r], 0);
        EXPECT_LT(ThreeReelGameTestAccess::reelPosition(*machine)[r], 29);
    }
}

// Typing 5 and Enter in the popup buys 5 credits, so a credit costs $1 here. That covers the max
// bet that M places before the frames run.
TEST_F(RareFindScreenTest, FramesRunWithoutADisplay) {
    RareFindScreen m;
    m.handleKey('5');
    m.handleKey(13);
    EXPECT_EQ(m.credits, 5);
    m.handleKey('M');
    runUntil(m, 6);
    EXPECT_EQ(m.spinState, 6);
    m.handleKey('.');
    for (int i = 0; i < 5; ++i) m.tick();  // the paytable page with its banner
    EXPECT_EQ(m.paytableOpen, 1);
}

TEST_F(RareFindScreenTest, MenuButtonAndOpenDropdownBelongToTheShell) {
    RareFindScreen m;
    m.handleKey(13);  // close the popup
    ReelMoneyTestAccess::setCredits(m, 10);
    m.handleClick(30, 15);
    EXPECT_EQ(m.dropdownSliding, 1);
    // Setting both fields by hand skips the slide, so the next click meets a fully open dropdown.
    m.dropdownSliding = 0;
    m.dropdownOpen = 1;
    m.handleClick(680, 420);  // bet max, but the open dropdown takes the click and closes
    EXPECT_EQ(m.dropdownOpen, 0);
    EXPECT_EQ(m.spinState, 1);
    EXPECT_EQ(m.credits, 10);
    // The same point is clicked again on purpose: now that the dropdown is closed, the click
    // reaches bet max and the spin starts, which shows that the first one was used up by the
    // dropdown.
    m.handleClick(680, 420);
    EXPECT_EQ(m.spinState, 2);
}

TEST_F(RareFindScreenTest, LeavingPaysBackAndSavesTheSpin) {
    std::snprintf(currentPlayer.saveFileName, sizeof currentPlayer.saveFileName, "SVK00000012.sav");
    // Declared outside the block because the checks go on after the machine is destroyed. They
    // hold for whatever the spin wins, 0 included.
    int64_t win = 0;
    {
        RareFindScreen m;
        m.handleKey('1');
        m.handleKey('0');
        m.handleKey('0');
        m.handleKey(13);
        ASSERT_EQ(currentPlayer.bankroll, 900);
        m.handleKey('M');  // bet max spins at once
        runUntil(m, 5);
        ASSERT_EQ(m.spinState, 5);
        win = m.win;  // the count-up has not begun: leaving now pays all of it
        EXPECT_EQ(m.credits, 97);
        m.settleBeforeLeaving();
        // $100 of the $1000 went into credits and 3 of them were bet, so 900 + 97 comes back
        // together with the win.
        EXPECT_EQ(currentPlayer.bankroll, 997 + win);
        EXPECT_EQ(m.credits, 0);
    }
    // Checked again once the machine is destroyed, so a destructor that paid the credits or the
    // win a second time would be caught.
    EXPECT_EQ(currentPlayer.bankroll, 997 + win);
    PlayerRecord saved{};
    ASSERT_EQ(readPlayerFile("SVK00000012.sav", saved), SaveLoadResult::Loaded);
    EXPECT_EQ(saved.bankroll, 997 + win);
    EXPECT_EQ(saved.vipPoints, 16);
    EXPECT_EQ(saved.stat(PlayerStat::Bets, 12), 1);
    EXPECT_EQ(saved.stat(PlayerStat::Spins, 12), 1);
    EXPECT_FLOAT_EQ(saved.statFloat(PlayerStat::MoneyBet, 12), 3.0f);
    EXPECT_FLOAT_EQ(saved.statFloat(PlayerStat::WonLoss, 12), static_cast<float>(win - 3));
}

TEST_F(RareFindScreenTest, LeavingMidSpinPaysTheDrawnSpin) {
    {
        RareFindScreen m;
        m.handleKey('9');
        m.handleKey(13);
        m.handleKey('N');
        m.handleKey('N');
        m.handleClick(300, 420);  // spin
        // One short frame takes the spin from its start to spinning. The stops are replaced only
        // after that, so the machine's own draw cannot overwrite them.
        clock_.advance(1);
        m.tick();
        ASSERT_EQ(m.spinState, 3);
        for (int& stop : ThreeReelGameTestAccess::targetStop(m)) stop = 3;  // the draw: three 7s, 200 a coin
        m.handleKey(27);                                                    // Esc leaves in every state
        // Esc only asks for the change of screen. The spin is still open at this point, and it is
        // settleBeforeLeaving that plays it out and pays it.
        EXPECT_EQ(m.nextScreenId, 100);
        EXPECT_EQ(m.switchRequested, 1);
        m.settleBeforeLeaving();
    }
    // $9 became 9 credits, 2 of them were bet, and three 7s pay 2 x 200 = 400, so 991 + 7 + 400 =
    // 1398.
    EXPECT_EQ(currentPlayer.bankroll, 1000 - 2 + 400);
    EXPECT_EQ(currentPlayer.vipPoints, 16);
    EXPECT_EQ(currentPlayer.stat(PlayerStat::Spins, 12), 1);
    EXPECT_EQ(currentPlayer.stat(PlayerStat::SpinsWon, 12), 1);
    EXPECT_EQ(currentPlayer.stat(PlayerStat::LargestWin, 12), 400);
}

}  // namespace
