// The five-reel screens on the shell: the factory entries, frames drawn without a display in every
// view, high pays from 100 coins and bonus awards in the record, and leaving (the spin under way played
// out, money back, player saved).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "casino/player_record.h"
#include "casino/save_files.h"
#include "casino/screen_factory.h"
#include "engine/clock.h"
#include "machines/animated/pig_pen.h"
#include "machines/animated/rerude_divez.h"
#include "machines/animated/spellbound.h"
#include "machines/registry.h"
#include "tests/machines/scratch_tree.h"

namespace fs = std::filesystem;

namespace {

TEST(FiveReelStats, HighPaysFromOneHundredCoinsAndBonusAwards) {
    PlayerRecord p{};
    initPlayerRecord(p);
    int winRun = 0, loseRun = 0;
    // The first spin stakes 45 coins at 0.05, which is 2.25, and wins 99 coins, 4.95. That is one
    // coin short of the 100 given as the last value, so it books as a low pay. The next spin wins
    // exactly 100 and books as a high pay, which pins the limit as inclusive.
    machine_money::bookSpin(p, 36, {8, 45, 99, 0.05f, 100}, winRun, loseRun);
    machine_money::bookSpin(p, 36, {8, 0, 100, 0.05f, 100}, winRun, loseRun);  // a free spin
    EXPECT_EQ(p.vipPoints, 16);
    EXPECT_EQ(p.stat(PlayerStat::LowPays, 36), 1);
    EXPECT_EQ(p.stat(PlayerStat::HighPays, 36), 1);
    // A spin with a bet of zero still counts as a bet and earns its 8 points, yet adds nothing to
    // the money staked.
    EXPECT_EQ(p.stat(PlayerStat::Bets, 36), 2);
    EXPECT_FLOAT_EQ(p.statFloat(PlayerStat::MoneyBet, 36), 2.25f);
    EXPECT_FLOAT_EQ(p.statFloat(PlayerStat::WonLoss, 36), -2.25f + 4.95f + 5.0f);
    machine_money::bookBonusAward(p, 36, 300, 0.25f);
    machine_money::bookBonusAward(p, 36, 200, 0.25f);
    // Both awards add up here, (300 + 200) * 0.25 = 125, while the largest bonus below stays at
    // 300 because the later 200 is smaller.
    EXPECT_FLOAT_EQ(p.statFloat(PlayerStat::WonLoss, 36), -2.25f + 4.95f + 5.0f + 125.0f);
    EXPECT_EQ(p.stat(PlayerStat::LargestBonusWin, 36), 300);
}

class FiveReelScreenTest : public ScratchTreeTest {
protected:
    FiveReelScreenTest() : ScratchTreeTest(7) {}
    // Gives up silently after 20000 ticks of 20 ms, so a caller that depends on the state has to
    // assert it afterwards.
    void runUntil(FiveReelMachine& m, int state) {
        for (int i = 0; i < 20000 && m.spinState != state; ++i) {
            clock_.advance(20);
            m.tick();
        }
    }

    ManualClock clock_{5000};
};

TEST_F(FiveReelScreenTest, FactoryBuildsTheMachines) {
    struct Case {
        int id;
        bool (*is)(Screen*);
    };
    const Case cases[] = {
        {36, [](Screen* s) { return dynamic_cast<RerudeDivezScreen*>(s) != nullptr; }},
        {41, [](Screen* s) { return dynamic_cast<PigPenScreen*>(s) != nullptr; }},
        {42, [](Screen* s) { return dynamic_cast<SpellboundScreen*>(s) != nullptr; }},
    };
    // The registration has to come first, since buildScreen looks the ids up among the registered
    // builders.
    registerMachines();
    for (const Case& c : cases) {
        std::unique_ptr<Screen> screen = buildScreen(c.id, 0);
        ASSERT_NE(screen, nullptr) << c.id;
        EXPECT_TRUE(c.is(screen.get())) << c.id;
        auto* machine = dynamic_cast<FiveReelMachine*>(screen.get());
        ASSERT_NE(machine, nullptr) << c.id;
        EXPECT_EQ(machine->id, c.id);
        EXPECT_EQ(machine->insertMoneyOpen, 1);
        EXPECT_EQ(machine->denominationIndex, 0);
    }
}

TEST_F(FiveReelScreenTest, FramesRunWithoutADisplayInEveryView) {
    RerudeDivezScreen m;
    m.loadImages();
    m.loadSounds();
    m.handleKey('5');
    // Enter confirms the typed amount: $5 at 0.05 a credit buys 100 credits.
    m.handleKey(13);
    EXPECT_EQ(m.credits, 100);
    m.handleKey('M');
    runUntil(m, 6);
    ASSERT_EQ(m.spinState, 6);
    for (int i = 0; i < 200; ++i) {  // the line cycle and its boxes
        clock_.advance(20);
        m.tick();
    }
    m.handleKey('.');
    for (int i = 0; i < 5; ++i) m.tick();  // the paytable glass with its banner
    EXPECT_EQ(m.paytableOpen, 1);
    // The fields are written directly so that the free-spin and later views get drawn whatever the
    // spin above happened to land on.
    m.freeSpins = 15;
    m.spinState = 3;
    m.handleKey(',');
    m.tick();
    m.spinState = 5;
    m.tick();
}

TEST_F(FiveReelScreenTest, LeavingMidSpinPlaysTheSpinOutAndSaves) {
    std::snprintf(currentPlayer.saveFileName, sizeof currentPlayer.saveFileName, "SVK00000036.sav");
    {
        // The inner scope destroys the machine before the save is read back.
        RerudeDivezScreen m;
        m.handleKey('1');
        m.handleKey('0');
        m.handleKey(13);
        ASSERT_EQ(currentPlayer.bankroll, 990);
        ASSERT_EQ(m.credits, 200);
        m.handleKey('N');
        clock_.advance(300);
        m.tick();
        // Without this check the spin might already be over, and the test would no longer cover
        // leaving in the middle of one.
        ASSERT_EQ(m.spinState, 4);
        m.handleKey(27);
        EXPECT_EQ(m.nextScreenId, 100);
        // Esc has only set nextScreenId; no main loop runs here, so the test makes the settling
        // call itself.
        m.settleBeforeLeaving();
        EXPECT_EQ(m.credits, 0);
    }
    PlayerRecord saved{};
    ASSERT_EQ(readPlayerFile("SVK00000036.sav", saved), SaveLoadResult::Loaded);
    EXPECT_EQ(saved.vipPoints, 8);
    EXPECT_EQ(saved.stat(PlayerStat::Spins, 36), 1);
    EXPECT_FLOAT_EQ(saved.statFloat(PlayerStat::MoneyBet, 36), 0.45f);
    // WonLoss holds the win less the stake, so adding the 0.45 back gives the gross win in
    // dollars.
    const float won = saved.statFloat(PlayerStat::WonLoss, 36) + 0.45f;
    // The 9-credit bet leaves 191 of 200 credits. The win is turned back into credits at 20 to the
    // dollar, 0.5 absorbs float error, and the cast drops any part dollar: with no win, 191.5 / 20
    // gives 9 and a bankroll of 999.
    EXPECT_EQ(saved.bankroll, 990 + static_cast<int>((191 + won * 20.0f + 0.5f) / 20));
}

}  // namespace
