// REV ORIRI: its tables against the stated counts, its paytable with the reel-5 forms, the scatter, the
// moving-wild trigger, the wilds' paths, the lines through the lead's cell, the feature's line rules,
// a whole feature on the screen class with its statistics, collecting during the feature and the
// machine's bet keys.
#include <gtest/gtest.h>

#include <set>

#include "casino/player_record.h"
#include "engine/clock.h"
#include "machines/animated/spy_games.h"
#include "machines/animated/spy_games_return.h"
#include "tests/machines/animated/five_reel_game_access.h"
#include "tests/machines/reel_money_access.h"

namespace {

using five_reel::SymbolList;
using five_reel::Window;
// W and T are the leading and the trailing moving wild. A is the agent on reel 1 that can start
// the feature and also counts as a wild while it runs.
constexpr int W = MovingWildFeature::kLeadWild;
constexpr int T = MovingWildFeature::kTrailWild;
constexpr int A = MovingWildFeature::kFeatureStarter;
constexpr int S = spy_games::kScatter;

// Opens the evaluation step to the tests, so that a window can be scored without a bet or a spin.
struct SpyGames : SpyGamesScreen {
    using SpyGamesScreen::evaluateSpin;
    using SpyGamesScreen::recordBonusWinnings;
};

// Takes the three rows as they appear on the screen, while cellOf decides where each symbol is
// stored.
Window rows(std::array<int, 5> top, std::array<int, 5> middle, std::array<int, 5> bottom) {
    Window w{};
    for (int reel = 0; reel < 5; ++reel) {
        w[five_reel::cellOf(reel, 0)] = top[reel];
        w[five_reel::cellOf(reel, 1)] = middle[reel];
        w[five_reel::cellOf(reel, 2)] = bottom[reel];
    }
    return w;
}

class SpyGamesTest : public ::testing::Test {
protected:
    void SetUp() override {
        pinRandomSeed(false);
        seedRandom(44);
        pinRandomSeed(true);
        initPlayerRecord(currentPlayer);
    }
    void TearDown() override {
        pinRandomSeed(false);
        initPlayerRecord(currentPlayer);
    }
    // Bets `lines` × 1 and lands the spin on `window` at the next frames.
    void spinOnto(SpyGames& m, const Window& window, int lines) {
        // The money prompt is closed and the credits are set to 1000 before the bet, so the tests
        // can work out later balances from a known start.
        ReelMoneyTestAccess::setInsertMoneyOpen(m, 0);
        ReelMoneyTestAccess::setCredits(m, 1000);
        // A failed ASSERT leaves this helper but not the test that called it, so the callers check
        // the state they need themselves.
        ASSERT_TRUE(m.takeBet(lines, 1));
        m.startSpin();
        clock.advance(201);
        m.step();  // SpinStart: the reels begin
        ASSERT_EQ(m.spinState, SpyGamesScreen::kSpinning);
        // The window is set once the reels are already turning. With four reels counted as stopped
        // and no delay left, the next step has just the fifth reel to stop and then evaluates this
        // window.
        FiveReelGameTestAccess::setReelWindow(m, window);
        FiveReelGameTestAccess::setReelsStopped(m, 4);
        FiveReelGameTestAccess::setStopDelay(m, 0);
        clock.advance(50);
        m.step();  // the fifth reel stops
    }
    // Frames of 20 ms until `done` holds or a minute has passed.
    template <class Done>
    void runUntil(SpyGames& m, Done done) {
        // The condition is checked before each frame, so nothing moves if it already holds.
        // Reaching the limit of 3000 x 20 ms is not reported here; the caller has to assert the
        // state it waited for.
        for (int i = 0; i < 3000 && !done(); ++i) {
            clock.advance(20);
            m.step();
        }
    }
    ManualClock clock{1000};
};

TEST(SpyGamesData, TablesHoldTheStatedCounts) {
    const auto& reels = SpyGamesScreen::rules().reels;
    // Reels 2 to 4 share one set of counts. Reels 1 and 5 have their own, because the agents
    // belong to reel 1 and the special forms to reel 5.
    const std::array<int, 18>* expected[5] = {&SpyGamesScreen::kFirstCounts, &SpyGamesScreen::kMiddleCounts,
                                              &SpyGamesScreen::kMiddleCounts, &SpyGamesScreen::kMiddleCounts,
                                              &SpyGamesScreen::kLastCounts};
    for (int reel = 0; reel < 5; ++reel) {
        const auto counts = five_reel::symbolCounts(reels[reel]);
        int total = 0;
        for (int symbol = 0; symbol < 18; ++symbol) {
            EXPECT_EQ(counts[symbol], (*expected[reel])[symbol]) << "reel " << reel << ", symbol " << symbol;
            total += counts[symbol];
        }
        // The sum also checks the expected counts themselves, which the comparison symbol by
        // symbol cannot do.
        EXPECT_EQ(total, 100);
    }
    const auto& r = SpyGamesScreen::rules();
    EXPECT_EQ(r.symbolRow(1), 0);
    EXPECT_EQ(r.symbolRow(16), 15);
    // Symbol 18 comes before symbol 17 on the sheet, so a row cannot be worked out as the symbol
    // minus one.
    EXPECT_EQ(r.symbolRow(18), 16);
    EXPECT_EQ(r.symbolRow(17), 17);
    EXPECT_EQ(r.symbolRow(0), -1);
}

TEST(SpyGamesData, LinePays) {
    struct Case {
        const char* name;
        SymbolList line;
        // The reel counts from 0. A value of 5 means that the lead has left the window while the
        // trailing wild still crosses reel 5.
        int lead;  // kNoFeature, or the lead wild's reel
        int64_t win;
        int cells;
    };
    const int none = spy_games::kNoFeature;
    // During the feature a run pays only if it reaches the lead's reel: with the lead on index 3,
    // 1 1 5 W 1 breaks after two cells and pays nothing, while 1 1 1 W 1 pays 750. With the lead
    // off the window the run must reach reel 5, so four 2s pay nothing although they pay 75 in a
    // normal spin. Reel-5 forms count as their base symbol, 8 as 1 and 14 as 7.
    const Case cases[] = {
        {"five guns through the reel-5 form", {1, 1, 1, 1, 8}, none, 750, 5},
        {"four briefcases", {2, 2, 2, 2, 8}, none, 75, 4},
        {"two diamonds", {3, 3, 1, 1, 1}, none, 2, 2},
        {"two cars do not pay", {4, 4, 1, 1, 1}, none, 0, 0},
        {"three cars", {4, 4, 4, 1, 1}, none, 10, 3},
        {"a reel-5 form of another symbol ends the run", {1, 1, 1, 1, 9}, none, 100, 4},
        {"the agent outside the feature", {A, 1, 1, 1, 1}, none, 0, 0},
        {"a scatter run", {S, S, S, 1, 1}, none, 0, 0},
        {"lead on reel 4 after a broken run", {1, 1, 5, W, 1}, 3, 0, 0},
        {"lead on reel 4 in a run of five", {1, 1, 1, W, 1}, 3, 750, 5},
        {"lead on reel 1 takes the next symbol", {W, 4, 4, 4, 1}, 0, 50, 4},
        {"a leading wild before a scatter", {W, S, 1, 1, 1}, 0, 0, 0},
        {"the agent as a wild", {A, 6, 6, W, 2}, 3, 40, 4},
        {"wilds alone pay nothing", {T, W, S, 1, 1}, 1, 0, 0},
        {"trailing wild on reel 5 with the lead off the window", {2, 2, 2, 2, T}, 5, 375, 5},
        {"a run of four with the lead off the window", {2, 2, 2, 2, 7}, 5, 0, 0},
        {"a leading wild takes a reel-5 form as its symbol", {W, T, 7, 7, 14}, 1, 200, 5},
    };
    for (const Case& c : cases) {
        const auto pay = spy_games::payLine(c.line, 1, c.lead);
        EXPECT_EQ(pay.win, c.win) << c.name;
        EXPECT_EQ(pay.cells, c.cells) << c.name;
    }
    EXPECT_EQ(spy_games::payLine({1, 1, 1, 1, 8}, 5, none).win, 3750);
    EXPECT_EQ(SpyGamesScreen::scatterPays(2), 0);
    EXPECT_EQ(SpyGamesScreen::scatterPays(3), 2);
    EXPECT_EQ(SpyGamesScreen::scatterPays(4), 10);
    // A count above five still gets the multiple of 50.
    EXPECT_EQ(SpyGamesScreen::scatterPays(6), 50);
}

TEST(MovingWild, TriggerByAgentsAndReelFiveForms) {
    struct Case {
        int agents;
        int forms;
        int active;
        int twins;
    };
    // One agent needs at least one reel-5 form. Two or more agents need at least two forms and
    // then send out two wilds. Two agents with a single form start nothing at all, not even the
    // feature with one wild.
    const Case cases[] = {{0, 3, 0, 0}, {1, 0, 0, 0}, {1, 1, 1, 0}, {1, 3, 1, 0},
                          {2, 1, 0, 0}, {2, 2, 1, 1}, {3, 2, 1, 1}, {3, 3, 1, 1}};
    for (const Case& c : cases) {
        Window w;
        // 6 is an ordinary symbol, neither an agent nor a reel-5 form, so the cells written below
        // are the whole trigger.
        w.fill(6);
        for (int row = 0; row < c.agents; ++row) w[five_reel::cellOf(0, row)] = A;
        // The three rows get 8, 11 and 14, so different forms count together and need not match.
        for (int row = 0; row < c.forms; ++row) w[five_reel::cellOf(4, row)] = 8 + row * 3;
        MovingWildFeature f;
        EXPECT_EQ(f.checkTrigger(w), c.active != 0) << c.agents << " agents, " << c.forms << " forms";
        EXPECT_EQ(f.featureActive, c.active);
        EXPECT_EQ(f.twinWilds, c.twins);
    }
}

TEST(MovingWild, PathsOfOneAndTwoWilds) {
    // Pairs of reel and row along the lead's path: down reel 1, up reel 2 and so on. The last
    // three pairs lie on index 5, beyond the window, and are walked only with two wilds.
    const std::vector<std::pair<int, int>> snake{{0, 0}, {0, 1}, {0, 2}, {1, 2}, {1, 1}, {1, 0},
                                                 {2, 0}, {2, 1}, {2, 2}, {3, 2}, {3, 1}, {3, 0},
                                                 {4, 0}, {4, 1}, {4, 2}, {5, 2}, {5, 1}, {5, 0}};
    for (const int twins : {0, 1}) {
        MovingWildFeature f;
        f.featureActive = 1;
        f.twinWilds = twins;
        f.startWalk();
        // startWalk already puts the lead on its first cell, so that position is recorded before
        // the first move. The move that ends the walk returns true and adds no cell.
        std::vector<std::pair<int, int>> steps{{f.movingWildReel, f.movingWildRow}};
        while (!f.move()) steps.emplace_back(f.movingWildReel, f.movingWildRow);
        // One wild visits the 5 x 3 cells of the window. With two, the lead walks three steps
        // more, so that the trailing wild can cross reel 5 as well.
        const size_t length = twins ? 18 : 15;
        ASSERT_EQ(steps.size(), length);
        EXPECT_TRUE(std::equal(steps.begin(), steps.end(), snake.begin()));
        // The end of the walk clears both flags, so a later spin does not start with a feature
        // still running.
        EXPECT_EQ(f.featureActive, 0);
        EXPECT_EQ(f.twinWilds, 0);
    }
}

TEST(MovingWild, StepWindowsAndLinesThroughTheLead) {
    Window w;
    w.fill(6);
    MovingWildFeature f;
    f.featureActive = 1;
    f.twinWilds = 1;
    f.movingWildReel = 2;
    f.movingWildRow = 1;
    Window step = f.stepWindow(w);
    // The trailing wild stands one reel behind the lead in the same row. stepWindow returns a new
    // window and leaves w as it was, so wilds from one step do not remain in the next.
    EXPECT_EQ(step[five_reel::cellOf(2, 1)], W);
    EXPECT_EQ(step[five_reel::cellOf(1, 1)], T);
    EXPECT_EQ(f.linesThroughLead(SpyGamesScreen::kLines), (std::vector<int>{0, 5, 6, 9, 10, 11, 12}));
    f.movingWildReel = 5;
    f.movingWildRow = 2;
    step = f.stepWindow(w);
    // The lead is now beyond reel 5 and has no cell, so the window shows the trailing wild alone.
    EXPECT_EQ(step[five_reel::cellOf(4, 2)], T);
    EXPECT_EQ(std::count(step.begin(), step.end(), W), 0);
    // With the lead off the window, the lines are those through the trailing wild's cell, the
    // bottom of reel 5. Index 2, the bottom row's line, is therefore among them.
    EXPECT_EQ(f.linesThroughLead(SpyGamesScreen::kLines), (std::vector<int>{2, 4, 5, 10, 12, 16, 18}));
    f.movingWildReel = 0;
    f.movingWildRow = 0;
    EXPECT_EQ(f.linesThroughLead(SpyGamesScreen::kLines), (std::vector<int>{1, 3, 5, 9, 11, 15, 17}));
}

TEST_F(SpyGamesTest, LinesPlayedAndTheScatterPseudoLine) {
    SpyGames m;
    // Guns on the middle row, two diamonds on line 2 (top), three scatters.
    FiveReelGameTestAccess::setReelWindow(m, rows({3, 3, S, 6, 7}, {1, 1, 1, 1, 8}, {S, 4, 6, S, 5}));
    FiveReelGameTestAccess::setLines(m, 1);
    FiveReelGameTestAccess::setBetPerLine(m, 1);
    FiveReelGameTestAccess::setTotalBet(m, 1);
    m.evaluateSpin();
    EXPECT_EQ(m.win, 750 + 2);
    EXPECT_EQ(FiveReelGameTestAccess::lineSymbol(m)[1], 0);
    FiveReelGameTestAccess::setLines(m, 5);
    FiveReelGameTestAccess::setTotalBet(m, 5);
    // The win is cleared so that the second evaluation is measured from zero.
    ReelMoneyTestAccess::setWin(m, 0);
    m.evaluateSpin();
    // With five lines the diamonds add 2 and the scatter pays 2 x 5 = 10, giving 762 in total.
    EXPECT_EQ(m.win, 750 + 2 + 10);
    EXPECT_EQ(FiveReelGameTestAccess::lineSymbol(m)[1], 3);
    EXPECT_EQ(FiveReelGameTestAccess::showScatter(m), 1);
}

TEST_F(SpyGamesTest, ATriggerPaysOnlyTheScatter) {
    SpyGames m;
    // Five guns on line 1, an agent on reel 1 and a reel-5 form: the line is not paid.
    spinOnto(m, rows({A, 2, 3, 4, 7}, {1, 1, 1, 1, 8}, {3, 5, 6, 7, 6}), 20);
    EXPECT_EQ(m.feature.featureActive, 1);
    EXPECT_EQ(m.win, 0);
    // With no scatter win to show, the trigger goes straight to the first feature step instead of
    // passing through the win display.
    EXPECT_EQ(m.spinState, SpyGamesScreen::kFeatureStep);
    // A spin for nothing: counted, and lost.
    EXPECT_EQ(currentPlayer.stat(PlayerStat::Spins, 44), 1);
    EXPECT_EQ(currentPlayer.stat(PlayerStat::SpinsLost, 44), 1);
}

TEST_F(SpyGamesTest, AWholeFeatureBooksEachStepOnceAndTheLargestBonusWin) {
    for (const bool twins : {false, true}) {
        // The record is reset for each round of the loop, otherwise the one-wild feature would be
        // mixed into the statistics checked for two wilds.
        initPlayerRecord(currentPlayer);
        SpyGames m;
        // Three scatters: the trigger's scatter win shows first. Guns on the middle row pay at many steps.
        const Window window = twins ? rows({A, S, 3, S, 8}, {1, 1, 1, 1, 8}, {A, 5, S, 7, 6})
                                    : rows({A, S, 3, S, 7}, {1, 1, 1, 1, 8}, {3, 5, S, 7, 6});
        spinOnto(m, window, 20);
        ASSERT_EQ(m.feature.twinWilds, twins ? 1 : 0);
        EXPECT_EQ(m.spinState, SpyGamesScreen::kShowWins);
        EXPECT_EQ(m.win, 40);  // 2 × the total bet of 20
        std::set<std::pair<int, int>> cells;
        int64_t stepWins = 0;
        int lastState = m.spinState;
        for (int i = 0; i < 20000 && m.spinState != SpyGamesScreen::kBonusComplete; ++i) {
            // lastState is the state before this step. A frame that began in kFeatureStep has just
            // evaluated a position, so its win is read at once, before it is counted into the
            // credits.
            clock.advance(20);
            m.step();
            if (lastState == SpyGamesScreen::kFeatureStep) {  // a step was evaluated in this frame
                cells.emplace(m.feature.movingWildReel, m.feature.movingWildRow);
                stepWins += m.win;
            }
            lastState = m.spinState;
        }
        ASSERT_EQ(m.spinState, SpyGamesScreen::kBonusComplete);
        // The set holds distinct cells, so a position missed by the walk would make it too small.
        EXPECT_EQ(cells.size(), twins ? 18u : 15u);
        EXPECT_GT(stepWins, 0);
        // The sum would come out too high if a step were booked twice and too low if one were
        // lost.
        EXPECT_EQ(m.paid, 40 + stepWins);
        EXPECT_EQ(m.credits, 1000 - 20 + m.paid);
        // The statistic is kept in money, at 0.05 for a credit, and the bet of 20 is deducted once
        // for the whole feature.
        EXPECT_NEAR(currentPlayer.statFloat(PlayerStat::WonLoss, 44), static_cast<float>(m.paid - 20) * 0.05f,
                    0.01);
        // The largest bonus win covers everything the spin paid, including the 40 from the
        // scatters that came with the trigger.
        EXPECT_EQ(currentPlayer.stat(PlayerStat::LargestBonusWin, 44), m.paid);
        runUntil(m, [&] { return m.spinState == SpyGamesScreen::kShowWins; });
        m.collectOrReset(FiveReelGame::Input::Click);
        EXPECT_EQ(m.spinState, SpyGamesScreen::kIdle);
        // Going back to idle clears the window kept for the feature; -1 marks it as empty.
        EXPECT_EQ(m.featureWindow[0], -1);
    }
}

TEST_F(SpyGamesTest, CollectingDuringTheFeatureAndLeavingMidFeature) {
    SpyGames m;
    spinOnto(m, rows({A, 2, 3, 4, 7}, {1, 1, 1, 1, 8}, {3, 5, 6, 7, 6}), 20);
    clock.advance(20);
    m.step();  // the first step: the lead on reel 1's top row; guns on line 1 do not cross it
    ASSERT_EQ(m.spinState, SpyGamesScreen::kShowWins);
    runUntil(m, [&] { return m.feature.movingWildRow == 1 && m.spinState == SpyGamesScreen::kShowWins; });
    ASSERT_GT(m.win, 0);  // five guns through the lead on the middle row
    const int64_t credits = m.credits;
    const int64_t rest = m.win;
    // During the feature a click pays what is left of the step's win but does not end the feature;
    // after a pause the wild walks on.
    m.collectOrReset(FiveReelGame::Input::Click);
    EXPECT_EQ(m.spinState, SpyGamesScreen::kCollected);
    EXPECT_EQ(m.credits, credits + rest);
    m.collectOrReset(FiveReelGame::Input::Key);  // nothing left to count: ignored
    EXPECT_EQ(m.spinState, SpyGamesScreen::kCollected);
    // No further input is needed here. Once the pause is over, the step alone leads to the next
    // move.
    clock.advance(751);
    m.step();
    EXPECT_EQ(m.spinState, SpyGamesScreen::kFeatureMove);
    runUntil(m, [&] { return m.spinState == SpyGamesScreen::kShowWins && m.win > 0; });
    const float wonLoss = currentPlayer.statFloat(PlayerStat::WonLoss, 44);
    // Credits plus the uncounted win is what the player must own after leaving at this point.
    const int64_t before = m.credits + m.win;
    m.finishRoundNow();
    EXPECT_EQ(m.credits, before);  // the step's rest is paid; the remaining steps are forfeit
    // Leaving adds nothing to the won/loss figure, so the interrupted step was already booked. The
    // largest bonus win stays 0 because the feature did not reach its end.
    EXPECT_FLOAT_EQ(currentPlayer.statFloat(PlayerStat::WonLoss, 44), wonLoss);
    EXPECT_EQ(currentPlayer.stat(PlayerStat::LargestBonusWin, 44), 0);
}

TEST_F(SpyGamesTest, CollectOrResetAsATable) {
    struct Case {
        int state;
        int64_t win;
        bool feature;
        int next;
    };
    // While the feature runs, an input acts only on a win still being counted. With nothing to
    // count it leaves the state alone, so the remaining steps cannot be skipped. Without the
    // feature the same input returns the machine to idle.
    const Case cases[] = {
        {SpyGamesScreen::kShowWins, 10, false, SpyGamesScreen::kCollected},
        {SpyGamesScreen::kShowWins, 0, false, SpyGamesScreen::kIdle},
        {SpyGamesScreen::kCollected, 0, false, SpyGamesScreen::kIdle},
        {SpyGamesScreen::kShowWins, 10, true, SpyGamesScreen::kCollected},
        {SpyGamesScreen::kShowWins, 0, true, SpyGamesScreen::kShowWins},
        {SpyGamesScreen::kCollected, 0, true, SpyGamesScreen::kCollected},
        {SpyGamesScreen::kFeatureMove, 0, true, SpyGamesScreen::kFeatureMove},
    };
    // Both kinds of input must give the same result on this machine, so the table is run once for
    // each.
    for (const auto from : {FiveReelGame::Input::Click, FiveReelGame::Input::Key}) {
        for (const Case& c : cases) {
            SpyGames m;
            FiveReelGameTestAccess::setState(m, c.state);
            ReelMoneyTestAccess::setWin(m, c.win);
            m.feature.featureActive = c.feature ? 1 : 0;
            m.collectOrReset(from);
            EXPECT_EQ(m.spinState, c.next) << c.state << " " << c.win << " " << c.feature;
        }
    }
}

TEST_F(SpyGamesTest, BetKeys) {
    SpyGames m;
    ReelMoneyTestAccess::setInsertMoneyOpen(m, 0);
    // 19 credits are one short of the N bet of 20, so the key must leave the machine idle. With
    // exactly 20 the bet is taken and the balance falls to 0.
    ReelMoneyTestAccess::setCredits(m, 19);
    m.handleKey('N');
    EXPECT_EQ(m.spinState, SpyGamesScreen::kIdle);
    ReelMoneyTestAccess::setCredits(m, 20);
    m.handleKey('n');
    EXPECT_EQ(m.spinState, SpyGamesScreen::kSpinStart);
    EXPECT_EQ(m.credits, 0);
    EXPECT_EQ(m.totalBet, 20);
    // A second screen is used because the first has already begun its spin. The M bet costs 100,
    // five times the N bet, and is refused at 99.
    SpyGames big;
    ReelMoneyTestAccess::setInsertMoneyOpen(big, 0);
    ReelMoneyTestAccess::setCredits(big, 99);
    big.handleKey('M');
    EXPECT_EQ(big.spinState, SpyGamesScreen::kIdle);
    ReelMoneyTestAccess::setCredits(big, 100);
    big.handleKey('m');
    EXPECT_EQ(big.totalBet, 100);
}

TEST(SpyGamesReturn, TriggerChanceAndTheFeatureSimulation) {
    const auto& r = SpyGamesScreen::rules();
    // Two agent entries on reel 1 and 16 forms on reel 5, all past entry 67, so each comes up 327 times
    // in 32768.
    const double agent = 2 * 327.0 / 32768;
    const double form = 16 * 327.0 / 32768;
    // The chance of exactly k hits in the three rows of a reel, with each row taken as an
    // independent draw of chance p.
    const auto three = [](double p, int k) {
        const double q = 1 - p;
        const double c[] = {q * q * q, 3 * p * q * q, 3 * p * p * q, p * p * p};
        return c[k];
    };
    // The two terms follow the trigger table: one agent with at least one form, or two or three
    // agents with at least two forms. With these tables the sum is about 0.0235, roughly one spin
    // in 43, and nearly all of it comes from the first term.
    const double expected = three(agent, 1) * (1 - three(form, 0)) +
                            (three(agent, 2) + three(agent, 3)) * (three(form, 2) + three(form, 3));
    EXPECT_NEAR(spy_games::triggerChance(r), expected, 1e-12);
    // A triggering spin pays its scatters but not its lines, so the return has to account for the
    // line pay given up.
    EXPECT_GT(spy_games::linePayLostOnTrigger(r), 0);
    // Both runs use the same number of triggers and the same last argument, 7; the comparison of
    // their means relies on both seeing the same windows.
    const auto one = spy_games::simulateFeature(r, 1, 2000, 7);
    const auto all = spy_games::simulateFeature(r, 20, 2000, 7);
    EXPECT_EQ(all.triggers, 2000u);
    EXPECT_GT(all.meanPay, one.meanPay);  // the same windows pay at least as much on more lines
}

}  // namespace
