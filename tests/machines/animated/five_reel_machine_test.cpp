// The five-reel screens on the shell: the factory entries, frames drawn without a display in every
// view, high pays from 100 coins and bonus awards in the record, and leaving (the spin under way played
// out, money back, player saved; a bonus's award on show paid as if the bonus had ended).
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>

#include "casino/player_record.h"
#include "casino/save_files.h"
#include "casino/screen_factory.h"
#include "engine/clock.h"
#include "machines/animated/pig_pen.h"
#include "machines/animated/rerude_divez.h"
#include "machines/animated/spellbound.h"
#include "machines/animated/zera_du_zuzized.h"
#include "machines/animated/zeze_z_ovez.h"
#include "machines/animated/zizizer_eride.h"
#include "machines/machine_registry.h"
#include "tests/machines/animated/five_reel_game_access.h"
#include "tests/machines/animated/five_reel_screen_support.h"
#include "tests/machines/scratch_tree.h"

namespace fs = std::filesystem;

namespace {

TEST(FiveReelStats, HighPaysFromOneHundredCoinsAndBonusAwards) {
    PlayerRecord p{};
    initPlayerRecord(p);
    int winRun = 0, loseRun = 0;
    // A win of 99 coins is one short of the threshold of 100 and counts as a low pay; the next
    // spin's 100 meets it and counts as a high pay.
    machine_money::bookSpin(p, 36, {8, 45, 99, 0.05f, 100}, winRun, loseRun);
    machine_money::bookSpin(p, 36, {8, 0, 100, 0.05f, 100}, winRun, loseRun);  // a free spin
    EXPECT_EQ(p.vipPoints, 16);
    EXPECT_EQ(p.stat(PlayerStat::LowPays, 36), 1);
    EXPECT_EQ(p.stat(PlayerStat::HighPays, 36), 1);
    // The free spin adds to the count of bets and to the VIP points though it stakes nothing; the
    // money bet stays at 45 × 0.05 = 2.25.
    EXPECT_EQ(p.stat(PlayerStat::Bets, 36), 2);
    EXPECT_FLOAT_EQ(p.statFloat(PlayerStat::MoneyBet, 36), 2.25f);
    EXPECT_FLOAT_EQ(p.statFloat(PlayerStat::WonLoss, 36), -2.25f + 4.95f + 5.0f);
    machine_money::bookBonusAward(p, 36, 300, 0.25f);
    machine_money::bookBonusAward(p, 36, 200, 0.25f);
    // Both awards add up in money, (300 + 200) × 0.25 = 125, while the largest bonus win stays in
    // coins and keeps the maximum, so the later 200 does not replace 300.
    EXPECT_FLOAT_EQ(p.statFloat(PlayerStat::WonLoss, 36), -2.25f + 4.95f + 5.0f + 125.0f);
    EXPECT_EQ(p.stat(PlayerStat::LargestBonusWin, 36), 300);
}

class FiveReelScreenTest : public ScratchTreeTest {
protected:
    FiveReelScreenTest() : ScratchTreeTest(7) {}
    // Gives up silently after 20000 ticks, so a caller that depends on the state has to assert it
    // afterwards.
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
        // A plain function pointer is enough because the lambdas capture nothing; each hides the
        // dynamic_cast to its own class so that one loop can check them all.
        bool (*is)(Screen*);
    };
    const Case cases[] = {
        {36, [](Screen* s) { return dynamic_cast<RerudeDivezScreen*>(s) != nullptr; }},
        {41, [](Screen* s) { return dynamic_cast<PigPenScreen*>(s) != nullptr; }},
        {42, [](Screen* s) { return dynamic_cast<SpellboundScreen*>(s) != nullptr; }},
    };
    // Has to come before buildScreen, which is asked for these machines by id.
    registerMachines();
    for (const Case& c : cases) {
        std::unique_ptr<Screen> screen = buildScreen(c.id, 0);
        // ASSERT rather than EXPECT, since the lines below dereference the pointer.
        ASSERT_NE(screen, nullptr) << c.id;
        EXPECT_TRUE(c.is(screen.get())) << c.id;
        auto* machine = dynamic_cast<FiveReelMachine*>(screen.get());
        ASSERT_NE(machine, nullptr) << c.id;
        EXPECT_EQ(machine->id, c.id);
        // The insert window is open from the start, which is why the other tests can type an
        // amount straight away.
        EXPECT_EQ(machine->insertMoneyOpen, 1);
        EXPECT_EQ(machine->denominationIndex, 0);
    }
}

TEST_F(FiveReelScreenTest, FramesRunWithoutADisplayInEveryView) {
    RerudeDivezScreen m;
    m.loadImages();
    m.loadSounds();
    m.handleKey('5');
    m.handleKey(13);
    // 5 dollars at 0.05 buy 100 coins.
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
    EXPECT_EQ(FiveReelGameTestAccess::paytableOpen(m), 1);
    // Free spins and the states below are forced through the test access, as a random spin can't
    // be relied on to reach them. No values are checked after this: the test is that the frames
    // complete.
    FiveReelGameTestAccess::setFreeSpins(m, 15);
    FiveReelGameTestAccess::setState(m, 3);
    m.handleKey(',');
    m.tick();
    FiveReelGameTestAccess::setState(m, 5);
    m.tick();
}

TEST_F(FiveReelScreenTest, LeavingMidSpinPlaysTheSpinOutAndSaves) {
    // Set before the machine runs, because settling saves the player under this name.
    std::snprintf(currentPlayer.saveFileName, sizeof currentPlayer.saveFileName, "SVK00000036.sav");
    {
        RerudeDivezScreen m;
        m.handleKey('1');
        m.handleKey('0');
        m.handleKey(13);
        // The typed 10 leaves the bankroll of 1000 at 990 and buys 10 / 0.05 = 200 coins.
        ASSERT_EQ(currentPlayer.bankroll, 990);
        ASSERT_EQ(m.credits, 200);
        m.handleKey('N');
        clock_.advance(300);
        m.tick();
        // Makes sure the spin is still under way; otherwise leaving would have nothing to play
        // out.
        ASSERT_EQ(m.spinState, 4);
        // Esc (27) only names the next screen here; the money is returned by the separate settling
        // call.
        m.handleKey(27);
        EXPECT_EQ(m.nextScreenId, 100);
        m.settleBeforeLeaving();
        EXPECT_EQ(m.credits, 0);
    }
    // A fresh record, so the values checked below can come only from the file.
    PlayerRecord saved{};
    ASSERT_EQ(readPlayerFile("SVK00000036.sav", saved), SaveLoadResult::Loaded);
    EXPECT_EQ(saved.vipPoints, 8);
    EXPECT_EQ(saved.stat(PlayerStat::Spins, 36), 1);
    EXPECT_FLOAT_EQ(saved.statFloat(PlayerStat::MoneyBet, 36), 0.45f);
    // The win is random, so it is recovered from the record: won/loss is the win less the 0.45
    // bet, and adding the bet back leaves the win in dollars.
    const float won = saved.statFloat(PlayerStat::WonLoss, 36) + 0.45f;
    // 200 coins less the 9 bet leave 191, the win is added at 20 coins a dollar, and the cast
    // drops the part dollar. The 0.5 absorbs float error: with no win, 191.5 / 20 gives 9 and a
    // bankroll of 999; with 10 coins won, 201.5 / 20 gives 10 and 1000.
    EXPECT_EQ(saved.bankroll, 990 + static_cast<int>((191 + won * 20.0f + 0.5f) / 20));
}

// Leaving during a bonus's final award display: the award shown is paid, booked as the bonus win, and
// the player ends exactly as one who watched the display out and left during the count-up.
class BonusAwardLeavingTest : public fivereeltest::ScreenTest {
protected:
    struct Outcome {
        int64_t shown = 0;
        // Kept as a list rather than a sum so that an award booked twice, or in parts, shows up.
        std::vector<int64_t> bonusBooked;
        int32_t bankroll = 0;
        float wonLoss = 0;
        int32_t largestBonusWin = 0;
        int32_t spins = 0;
        int32_t vipPoints = 0;
    };

    // A fresh player and generator, the machine M spun on `trigger` and taken by `toDisplay` to its award
    // display (`display`), which returns the award shown; then Esc, there or once the display is over.
    template <class M, class ToDisplay>
    Outcome play(const five_reel::Window& trigger, int display, bool leaveAtDisplay, ToDisplay toDisplay) {
        // Player and seed are reset on every call, so two plays of one case differ only in when
        // Esc is pressed.
        initPlayerRecord(currentPlayer);
        currentPlayer.bankroll = 5000;
        pinRandomSeed(false);
        seedRandom(2917);
        pinRandomSeed(true);
        fivereeltest::Forced<M> m;
        ready(m);
        spin(m, trigger);
        Outcome o;
        // Read while the display is up, before settling or the count-up can touch the award.
        o.shown = toDisplay(m);
        // The helpers that lead here give up silently, so this is where a bonus that never reached
        // its display is reported.
        EXPECT_EQ(m.spinState, display);
        // Without an early exit the display runs its course first, and Esc then falls in the
        // count-up.
        if (!leaveAtDisplay) runWhile(m, display);
        m.handleKey(27);
        EXPECT_EQ(m.nextScreenId, 100);
        m.settleBeforeLeaving();
        // The win is included because coins still waiting to be counted up must be paid out too.
        EXPECT_EQ(m.credits + m.win, 0);
        o.bonusBooked = m.bonusCredits;
        o.bankroll = currentPlayer.bankroll;
        o.wonLoss = currentPlayer.statFloat(PlayerStat::WonLoss, m.id);
        o.largestBonusWin = currentPlayer.stat(PlayerStat::LargestBonusWin, m.id);
        o.spins = currentPlayer.stat(PlayerStat::Spins, m.id);
        o.vipPoints = currentPlayer.vipPoints;
        return o;
    }
    // Frames until the machine reaches `state` (at most two minutes of play), clicking at `at` in `aim`.
    void playUntil(FiveReelMachine& m, int state, int aim, Point at) {
        for (int i = 0; i < 6000 && m.spinState != state; ++i) {
            if (m.spinState == aim) m.handleClick(at.x, at.y);
            frame(m);
        }
    }
};

TEST_F(BonusAwardLeavingTest, EscDuringTheAwardDisplayPaysTheAwardShown) {
    using fivereeltest::rows;
    constexpr int S = ZizizerErideScreen::kScatter;
    constexpr int B = ZeraDuZuzizedScreen::kBonusSymbol;
    struct Case {
        const char* name;
        // std::function lets one table hold plays of different machine types, each a separate
        // instance of the template.
        std::function<Outcome(bool)> play;
    };
    const Case cases[] = {
        {"ZIZIZER ERIDE, the board after the BUST",
         [this](bool leave) {
             return play<ZizizerErideScreen>(
                 rows({5, S, 5, 7, 5}, {3, 4, S, 4, 3}, {8, 5, 8, S, 8}), BalloonBonus::kBust, leave,
                 [this](auto& m) {
                     // Clicks each balloon place at most once, waiting for the aiming state before
                     // each click, and stops as soon as the bust is reached. The offset of 30
                     // moves the click in from the place's corner.
                     for (int i = 0; i < BalloonBonus::kBalloons && m.spinState != BalloonBonus::kBust; ++i) {
                         playUntil(m, BalloonBonus::kAim, -1, {});
                         const Point at = BalloonBonus::balloonPlace(i);
                         m.handleClick(at.x + 30, at.y + 30);
                         frame(m);
                     }
                     return m.balloons.bonusTotal;
                 });
         }},
        {"ZEZE-Z-OVEZ, the bowling award",
         [this](bool leave) {
             return play<ZezeZOvezScreen>(
                 rows({5, 6, 5, 6, 5}, {1, 3, 1, 5, 1}, {7, 5, 7, 5, 7}), BowlingBonus::kAward, leave,
                 [this](auto& m) {
                     // The same point is clicked on every aiming frame until the award comes up.
                     playUntil(m, BowlingBonus::kAward, BowlingBonus::kAim, {400, 500});
                     return m.bowling.award();
                 });
         }},
        {"ZERA DU ZUZIZED, the quiz prize",
         [this](bool leave) {
             return play<ZeraDuZuzizedScreen>(
                 rows({B, 3, B, 3, B}, {3, 5, 3, 5, 3}, {5, 8, 5, 8, 5}), QuizBonus::kAward, leave,
                 [this](auto& m) {
                     playUntil(m, QuizBonus::kQuestion, QuizBonus::kStart, {700, 50});
                     const Point take = fivereeltest::centre(QuizBonus::kTakePrizeBox);
                     // The prize is taken at the first question. No frame follows, so the click
                     // itself must bring up the award state that play checks.
                     m.handleClick(take.x, take.y);
                     return m.quiz.quizPrize;
                 });
         }},
    };
    for (const Case& c : cases) {
        const Outcome left = c.play(true);
        const Outcome ended = c.play(false);
        // Without an award above zero the comparisons below would hold even if nothing were paid.
        EXPECT_GT(left.shown, 0) << c.name;
        EXPECT_EQ(left.shown, ended.shown) << c.name;
        // Exactly one entry: the award is booked once, neither skipped nor repeated by leaving
        // early.
        EXPECT_EQ(left.bonusBooked, std::vector<int64_t>{left.shown}) << c.name;
        EXPECT_EQ(left.largestBonusWin, left.shown) << c.name;
        EXPECT_EQ(left.bankroll, ended.bankroll) << c.name;
        // 1000 coins less the bet of 45 are 955, and 955 / 20 is 47 in whole dollars, so the
        // bankroll must pass 5047. This catches both plays losing the award alike, which the
        // equality above would miss.
        EXPECT_GT(left.bankroll, 5000 + (1000 - 45) / 20) << c.name;
        EXPECT_FLOAT_EQ(left.wonLoss, ended.wonLoss) << c.name;
        EXPECT_EQ(left.largestBonusWin, ended.largestBonusWin) << c.name;
        EXPECT_EQ(left.spins, ended.spins) << c.name;
        EXPECT_EQ(left.vipPoints, ended.vipPoints) << c.name;
    }
}

}  // namespace
