// ZIZIZER ERIDE: its tables against the counts, its paytable through the shared line pay (the wild for 2
// and 6 only), scatter pays and the adjacent-reel trigger, bets on its buttons and keys, the big-win
// jingles, collecting with the bonus armed, the balloon bonus from the spin to the count-up with its
// statistics, leaving during it, and the ledger property with the bonus.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/clock.h"
#include "machines/animated/five_reel_return.h"
#include "machines/animated/zizizer_eride.h"
#include "tests/machines/animated/five_reel_game_access.h"
#include "tests/machines/animated/five_reel_screen_support.h"
#include "tests/machines/reel_money_access.h"

namespace {

using five_reel::SymbolList;
using fivereeltest::Forced;
using fivereeltest::rows;
using Input = FiveReelGame::Input;

// The wild is symbol 1 and the scatter symbol 9, so the digits in the case names below can be read
// directly against W and S in the data.
constexpr int W = ZizizerErideScreen::kWild;
constexpr int S = ZizizerErideScreen::kScatter;
constexpr int kIdle = 1;
constexpr int kShowWins = 5;
constexpr int kRoundOver = ZizizerErideScreen::kCollected;
// Taken from the rules at start-up, so it is const and not constexpr like the states above.
const int kBonusIntro = ZizizerErideScreen::rules().bonus.introState;

// The machine with the jingles it asks for logged.
struct Circus : Forced<ZizizerErideScreen> {
    std::vector<int> jingles;
    // Logs the index before passing the call on, so the list keeps the order of the requests and
    // the machine still behaves as it does without the log.
    void playJingle(int index, int percent) override {
        jingles.push_back(index);
        Forced<ZizizerErideScreen>::playJingle(index, percent);
    }
};

// No line wins on any of the five lines, and no scatter.
const five_reel::Window kBlank = rows({5, 7, 5, 7, 5}, {3, 4, 3, 4, 3}, {8, 5, 8, 5, 8});
// Scatters on reels 2, 3 and 4: 2 × the bet and the bonus.
const five_reel::Window kTrigger = rows({5, S, 5, 7, 5}, {3, 4, S, 4, 3}, {8, 5, 8, S, 8});

// Reels are counted from 0, and each one listed gets a scatter in row 0 over the blank window. As
// that window has no line win, what such a spin wins comes from the scatters alone; an empty list
// returns the blank window itself.
five_reel::Window withScatters(std::initializer_list<int> reels) {
    auto window = kBlank;
    for (int reel : reels) window[static_cast<size_t>(five_reel::cellOf(reel, 0))] = S;
    return window;
}

// Both tables add up to 100 cells. The scatter (9) has 4 cells on the first and last reel but 10
// on the three inner ones, so swapping the tables would change the trigger chance and not only the
// line pays.
TEST(ZizizerEride, TablesHoldTheStatedCounts) {
    const auto& reels = ZizizerErideScreen::rules().reels;
    const int outer[10] = {0, 4, 8, 23, 16, 15, 8, 12, 10, 4};
    const int inner[10] = {0, 4, 8, 20, 16, 13, 8, 11, 10, 10};
    for (size_t reel = 0; reel < reels.size(); ++reel) {
        const auto counts = five_reel::symbolCounts(reels[reel]);
        const int* expected = reel == 0 || reel == 4 ? outer : inner;
        for (int symbol = 0; symbol <= 9; ++symbol) EXPECT_EQ(counts[symbol], expected[symbol]) << reel;
    }
}

// A line yields one pay, the best reading of it: 6 1 1 1 5 could be three wilds for 75 or four 6s
// doubled for 1000, and only the 1000 is returned. Wins are per coin, so the 1000 for four wilds
// becomes 9000 at 9 coins and 275 becomes 1925 at 7.
TEST(ZizizerEride, LinePays) {
    struct Case {
        const char* name;
        SymbolList line;
        int coins;
        int64_t win;
        int symbol;
        int cells;
    };
    const Case cases[] = {
        {"1 1 1 1 6: five 6s doubled beat the four wilds", {W, W, W, W, 6}, 1, 5000, 6, 5},
        {"1 1 1 1 2: the four wilds beat the undoubled 500", {W, W, W, W, 2}, 1, 1000, W, 4},
        {"2 1 1 1 1: wilds inside the run count", {2, W, W, W, W}, 1, 1000, W, 4},
        {"1 1 1 1 2 at 9 coins", {W, W, W, W, 2}, 9, 9000, W, 4},
        {"1 1 3 3 3: the wild is no 3, two wilds pay nothing", {W, W, 3, 3, 3}, 1, 0, 0, 0},
        {"1 1 1 3 3: three wilds", {W, W, W, 3, 3}, 1, 75, W, 3},
        {"five wilds", {W, W, W, W, W}, 1, 5000, W, 5},
        {"6 1 1 1 5: four 6s doubled (1000) beat three wilds (75)", {6, W, W, W, 5}, 1, 1000, 6, 4},
        {"2 1 1 5 5: three 2s doubled", {2, W, W, 5, 5}, 3, 300, 2, 3},
        {"2 2 3 3 3: two 2s pay nothing", {2, 2, 3, 3, 3}, 1, 0, 0, 0},
        {"3 3", {3, 3, 4, 5, 6}, 1, 2, 3, 2},
        {"4 4", {4, 4, 5, 3, 3}, 1, 5, 4, 2},
        {"3 1: the wild is no 3", {3, W, 3, 3, 3}, 1, 0, 0, 0},
        {"8 8 8 8 8", {8, 8, 8, 8, 8}, 7, 275 * 7, 8, 5},
        {"9s on a line pay nothing there", {S, S, S, S, S}, 1, 0, 0, 0},
        {"1 9: a single wild", {W, S, S, S, S}, 1, 0, 0, 0},
    };
    const auto& rules = ZizizerErideScreen::rules();
    for (const Case& c : cases) {
        // The symbol and the cell count tell which reading won, which the amount alone would not
        // show; both are 0 when nothing pays.
        const auto pay = rules.evaluateLine(c.line, c.coins);
        EXPECT_EQ(pay.win, c.win) << c.name;
        EXPECT_EQ(pay.symbol, c.symbol) << c.name;
        EXPECT_EQ(pay.cells, c.cells) << c.name;
    }
}

// What counts is a run of neighbouring reels and not the number of scatters: reels 0, 1, 3 and 4
// hold four of them, but the longest run is two, so no bonus starts. Any of the three possible
// runs is enough, also one that does not touch the first reel.
TEST(ZizizerEride, BonusNeedsThreeAdjacentReels) {
    struct Case {
        std::initializer_list<int> reels;
        bool starts;
    };
    const Case cases[] = {{{0, 1, 2}, true},       {{1, 2, 3}, true},  {{2, 3, 4}, true},
                          {{0, 2, 4}, false},      {{0, 1, 3}, false}, {{0, 1, 3, 4}, false},
                          {{0, 1, 2, 3, 4}, true}, {{}, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(ZizizerErideScreen::triggersBonus(withScatters(c.reels)), c.starts) << c.reels.size();
    }
    // Two scatters on one reel count once for the reel.
    auto window = withScatters({1, 2});
    // The window now has three scatter cells on only two reels, so a check that counted cells
    // instead of reels would start the bonus here.
    window[static_cast<size_t>(five_reel::cellOf(1, 2))] = S;
    EXPECT_FALSE(ZizizerErideScreen::triggersBonus(window));
}

TEST(ZizizerEride, FaceData) {
    const auto& rules = ZizizerErideScreen::rules();
    // Line 5 draws every piece at the height of its first.
    for (int run = 2; run <= 5; ++run) {
        for (const auto& piece : five_reel::paylinePieces(rules.paylines[4], run, 493))
            EXPECT_EQ(piece.y, 86);
    }
    EXPECT_EQ(five_reel::paylinePieces(rules.paylines[3], 3, 493)[1].y, 48);
    ASSERT_EQ(rules.layout.numberBoxes.size(), 5u);
    EXPECT_EQ(rules.layout.numberBoxes[4].h, 27);
    EXPECT_EQ(rules.symbolRow(1), 5);
    EXPECT_EQ(rules.symbolRow(9), 8);
    // Symbols run from 1 to 9, so 10 stands for a number without a symbol and has to give −1
    // rather than a row.
    EXPECT_EQ(rules.symbolRow(10), -1);
}

// Checks the calculated figures against fixed values and then the trigger chance a second way, by
// drawing windows. The lines return about 105.76 percent and the scatters about 70.25, each per
// coin.
TEST(ZizizerEride, ReturnFigures) {
    ReturnReport report;
    ZizizerErideScreen::addFeatureReturn(report);
    const auto base = rtp::fiveReelReport(ZizizerErideScreen::rules());
    ASSERT_EQ(base.size(), 3u);
    // The tolerance of 5e-7 is half a unit in the sixth decimal, so the figure has to round to the
    // digits written here.
    EXPECT_NEAR(base[0].percent, 105.759071, 5e-7);  // line pays per coin, any lines
    EXPECT_NEAR(base[1].percent, 70.245916, 5e-7);   // scatter pays per coin
    // The feature report is indexed from here on, so an empty one has to end the test first.
    ASSERT_FALSE(report.empty());
    const double start = report[0].hitFrequency;
    // A rough check with even draws: an outer reel shows a scatter with 1 − 0.96³ ≈ 0.115 and an
    // inner one with 1 − 0.9³ = 0.271. The three runs add up to about 0.0085 + 0.0199 + 0.0085,
    // less twice 0.0023 for the overlaps, which is about 0.032.
    EXPECT_NEAR(100.0 * start, 3.207182, 5e-7);
    EXPECT_EQ(report[1].exact, "3965 / 600");
    // The trigger chance against windows drawn as the game draws them.
    pinRandomSeed(false);
    // Seeded before the first draw, so the sample begins from a fixed point and the comparison
    // below does not change from run to run.
    seedRandom(5);
    const auto& reels = ZizizerErideScreen::rules().reels;
    constexpr int kWindows = 400000;
    int starts = 0;
    for (int n = 0; n < kWindows; ++n) {
        five_reel::Window w{};
        // Cells are stored reel by reel with three to a reel, so cell / 3 is the reel: cells 0 to
        // 2 belong to reel 0 and cells 12 to 14 to reel 4.
        for (size_t cell = 0; cell < w.size(); ++cell)
            w[cell] = reels[cell / 3][static_cast<size_t>(rand15() % 100)];
        starts += ZizizerErideScreen::triggersBonus(w) ? 1 : 0;
    }
    // The standard deviation of a share over 400000 windows, here about 0.00028. Four of them
    // allow roughly 0.0011 either way, so the sample has to fall between about 3.10 and 3.32
    // percent.
    const double sd = std::sqrt(start * (1 - start) / kWindows);
    EXPECT_NEAR(static_cast<double>(starts) / kWindows, start, 4 * sd);
}

class ZizizerErideScreenTest : public fivereeltest::ScreenTest {
protected:
    // `lines` lines at the coin button of `coins` (1, 3, 5, 7 or 9), run to the end of the reels.
    template <class M>
    void spinAt(M& m, const five_reel::Window& window, int lines, int coins) {
        const auto& layout = ZizizerErideScreen::rules().layout;
        const auto& values = ZizizerErideScreen::rules().coinButtonValues;
        // The window is queued before the coin button is clicked, since that click takes the bet
        // and starts the reels; the lines button before it only makes the choice.
        m.forced.push_back(window);
        clickOn(m, layout.lineButtons[static_cast<size_t>(lines - 1)]);
        // Turns the coin value into the index of its button, so 7 gives index 3. The value has to
        // be one of those listed: for another one find() returns the end, and the index would lie
        // past the last button.
        const auto coin = std::find(values.begin(), values.end(), coins) - values.begin();
        clickOn(m, layout.coinButtons[static_cast<size_t>(coin)]);
        // Catches a refused bet at once; without it the two waits below would pass over a machine
        // that never left idle.
        ASSERT_EQ(m.spinState, 2);
        runWhile(m, 2);
        runWhile(m, 3);
    }
    // Darts at the balloons in index order until the bonus hands its total over.
    template <class M>
    void popUntilBust(M& m) {
        // Without knowing where the bust is hidden the loop tries the balloons one after another,
        // and it stops as soon as the bonus has returned to the show-wins state.
        for (int i = 0; i < BalloonBonus::kBalloons && m.spinState != kShowWins; ++i) {
            const Point at = BalloonBonus::balloonPlace(i);
            // The place of a balloon is its corner, so the dart is aimed 30 pixels inside in both
            // directions.
            m.handleClick(at.x + 30, at.y + 30);
            // A dart is ignored outside Aim, so the next one waits until the last has been dealt
            // with, for at most 300 frames of 20 ms.
            for (int f = 0; f < 300 && m.spinState != BalloonBonus::kAim && m.spinState != kShowWins; ++f)
                frame(m, 20);
        }
    }
};

// The pay multiplies the whole bet and not the coins per line: three scatters pay 2 ×, four 10 ×
// and five 100 ×, so 5 lines at 9 coins win 45 × 100 = 4500. Pay and bonus are independent: reels
// 0, 2 and 4 pay without arming it.
TEST_F(ZizizerErideScreenTest, ScattersPayTimesTheBetWhateverTheLines) {
    struct Case {
        std::initializer_list<int> reels;
        int lines;
        int coins;
        int64_t win;
        int armed;
    };
    const Case cases[] = {
        {{0, 2, 4}, 1, 1, 2, 0},      {{1, 2, 3}, 1, 1, 2, 1},          {{0, 2, 4}, 5, 3, 30, 0},
        {{0, 1, 2, 4}, 2, 5, 100, 1}, {{0, 1, 2, 3, 4}, 5, 9, 4500, 1}, {{0, 4}, 5, 1, 0, 0},
    };
    for (const Case& c : cases) {
        Forced<ZizizerErideScreen> m;
        ready(m);
        spinAt(m, withScatters(c.reels), c.lines, c.coins);
        EXPECT_EQ(m.totalBet, c.lines * c.coins);
        EXPECT_EQ(m.win, c.win) << c.reels.size() << " scatters";
        EXPECT_EQ(m.bonusTriggered, c.armed);
        // The scatter display follows the win, so two scatters, which pay nothing, must not switch
        // it on.
        EXPECT_EQ(FiveReelGameTestAccess::showScatter(m), c.win > 0 ? 1 : 0);
        EXPECT_EQ(m.spinState, kShowWins);
    }
}

TEST_F(ZizizerErideScreenTest, BetsFromButtonsAndKeys) {
    const auto& layout = ZizizerErideScreen::rules().layout;
    {
        Forced<ZizizerErideScreen> m;
        ready(m, 4);
        // This key plays five lines at one coin. With 4 credits the bet of 5 is refused and the
        // machine stays idle; with exactly 5 it is taken and leaves 0. The lower-case letter has
        // to work as well.
        m.handleKey('N');
        EXPECT_EQ(m.spinState, kIdle);
        ReelMoneyTestAccess::setCredits(m, 5);
        m.handleKey('n');
        EXPECT_EQ(m.spinState, 2);
        EXPECT_EQ(m.lines, 5);
        EXPECT_EQ(m.betPerLine, 1);
        EXPECT_EQ(m.totalBet, 5);
        EXPECT_EQ(m.credits, 0);
    }
    {
        Forced<ZizizerErideScreen> m;
        // Just enough for three lines at 7 coins, so the test also covers a bet that uses up the
        // last credit.
        ready(m, 21);
        clickOn(m, layout.lineButtons[2]);
        EXPECT_EQ(m.lines, 3);
        clickOn(m, layout.coinButtons[3]);
        EXPECT_EQ(m.totalBet, 21);
        EXPECT_EQ(m.betPerLine, 7);
        EXPECT_EQ(m.credits, 0);
    }
    {
        Forced<ZizizerErideScreen> m;
        // The maximum is 5 × 9 = 45, and one credit less must refuse the bet rather than play a
        // smaller one.
        ready(m, 44);
        clickOn(m, layout.maxBet);
        EXPECT_EQ(m.spinState, kIdle);
        ReelMoneyTestAccess::setCredits(m, 45);
        clickOn(m, layout.maxBet);
        EXPECT_EQ(m.totalBet, 45);
        EXPECT_EQ(m.lines, 5);
        EXPECT_EQ(m.betPerLine, 9);
    }
    {
        // Enter before any bet of the visit would be a spin for nothing: refused.
        Forced<ZizizerErideScreen> m;
        ready(m, 100);
        // Choosing lines is not a bet, so Enter still has nothing to repeat after this click and
        // the credits stay at 100.
        clickOn(m, layout.lineButtons[4]);
        m.handleKey(13);
        EXPECT_EQ(m.spinState, kIdle);
        EXPECT_EQ(m.credits, 100);
    }
}

// One line at one coin keeps the result to the middle row. Five 6s ask for the jackpot jingle,
// three 8s for the big-win one and three 7s for none, so an ordinary win stays silent after the
// lever.
TEST_F(ZizizerErideScreenTest, BigWinsPlayTheirJingleAfterTheEvaluation) {
    struct Case {
        five_reel::Window window;
        std::vector<int> jingles;  // after the lever (6)
    };
    const Case cases[] = {
        {rows({5, 7, 5, 7, 5}, {6, 6, 6, 6, 6}, {8, 5, 8, 5, 8}), {ZizizerErideScreen::kJackpotJingle}},
        {rows({5, 7, 5, 7, 5}, {8, 8, 8, 4, 3}, {8, 5, 8, 5, 8}), {ZizizerErideScreen::kBigWinJingle}},
        {rows({5, 7, 5, 7, 5}, {7, 7, 7, 4, 3}, {8, 5, 8, 5, 8}), {}},
    };
    for (const Case& c : cases) {
        Circus m;
        ready(m);
        spinAt(m, c.window, 1, 1);
        // Drops the first entry, which is the lever's and is checked on its own below, and keeps
        // the rest in order. An additional jingle would therefore fail the comparison as well as a
        // missing one.
        std::vector<int> after(m.jingles.begin() + 1, m.jingles.end());
        EXPECT_EQ(m.jingles.front(), 6);
        EXPECT_EQ(after, c.jingles) << m.win;
    }
}

// Here a collect never jumps into the bonus itself: a win is paid and the machine waits in the
// round-over state, where an armed bonus holds off further clicks and keys until its own pause has
// ended. With no win to collect, an armed bonus leaves the state as it is.
TEST_F(ZizizerErideScreenTest, CollectingWithTheBonusArmed) {
    struct Case {
        int state;
        int64_t win;
        int armed;
        int next;
    };
    const Case cases[] = {
        {kShowWins, 30, 1, kRoundOver},   {kShowWins, 30, 0, kRoundOver}, {kShowWins, 0, 1, kShowWins},
        {kShowWins, 0, 0, kIdle},         {kRoundOver, 0, 1, kRoundOver}, {kRoundOver, 0, 0, kIdle},
        {kBonusIntro, 0, 1, kBonusIntro},
    };
    for (const Case& c : cases) {
        for (Input from : {Input::Click, Input::Key}) {
            Forced<ZizizerErideScreen> m;
            ready(m, 100);
            FiveReelGameTestAccess::setState(m, c.state);
            ReelMoneyTestAccess::setWin(m, c.win);
            FiveReelGameTestAccess::setBonusTriggered(m, c.armed);
            m.collectOrReset(from);
            EXPECT_EQ(m.spinState, c.next) << c.state << " " << c.win << " " << c.armed;
            EXPECT_EQ(m.credits, 100 + c.win);
            // Only the return to idle clears the flag. If a collect cleared it earlier, the bonus
            // won by the spin would be lost.
            EXPECT_EQ(m.bonusTriggered, c.next == kIdle ? 0 : c.armed);
        }
    }
}

TEST_F(ZizizerErideScreenTest, TheBonusFollowsTheCountUpAndIsBookedInCredits) {
    Forced<ZizizerErideScreen> m;
    ready(m);
    // Denomination 2 is worth 0.25 a credit, the factor used for the dollar figure below.
    ReelMoneyTestAccess::setDenomination(m, 2);
    spinAt(m, kTrigger, 5, 1);
    ASSERT_EQ(m.spinState, kShowWins);
    // The scatters pay 2 × the bet of 5, and the bonus is armed next to this win. The win is
    // counted up first, which leaves 1000 − 5 + 10 = 1005 credits before the intro begins.
    EXPECT_EQ(m.win, 10);
    EXPECT_EQ(m.bonusTriggered, 1);
    runWhile(m, kShowWins);
    ASSERT_EQ(m.spinState, kBonusIntro);
    EXPECT_EQ(m.credits, 1000 - 5 + 10);
    EXPECT_EQ(m.paid, 10);
    // Taken after the spin has been booked, so the differences below come from the bonus alone.
    const float wonLossBefore = currentPlayer.statFloat(PlayerStat::WonLoss, 32);
    const int spinsBefore = currentPlayer.stat(PlayerStat::Spins, 32);
    runWhile(m, kBonusIntro);
    ASSERT_EQ(m.spinState, BalloonBonus::kAim);
    // The paid amount of the spin is cleared on the way into the bonus, so that the later count-up
    // starts at 0 and ends at the bonus total.
    EXPECT_EQ(m.paid, 0);
    m.handleKey('.');  // the paytable page does not open during the bonus
    EXPECT_EQ(FiveReelGameTestAccess::paytableOpen(m), 0);
    popUntilBust(m);
    ASSERT_EQ(m.spinState, kShowWins);
    EXPECT_EQ(m.bonusTriggered, 0);
    // The prizes are drawn at random, so the expected amount is read from the bonus itself and
    // then followed through the win, the statistics, the credits and the paid figure.
    const int64_t total = m.balloons.bonusTotal;
    EXPECT_EQ(m.win, total);
    EXPECT_EQ(m.bonusCredits, std::vector<int64_t>{total});
    EXPECT_EQ(currentPlayer.stat(PlayerStat::LargestBonusWin, 32), total);
    EXPECT_FLOAT_EQ(currentPlayer.statFloat(PlayerStat::WonLoss, 32), wonLossBefore + total * 0.25f);
    EXPECT_EQ(currentPlayer.stat(PlayerStat::Spins, 32), spinsBefore);  // the bonus is no spin
    for (int i = 0; i < 5000 && m.win > 0; ++i) frame(m);
    EXPECT_EQ(m.credits, 1000 - 5 + 10 + total);
    EXPECT_EQ(m.paid, total);
    m.handleClick(1, 590);
    EXPECT_EQ(m.spinState, kIdle);
    // The bonus leaves the last bet alone, so a repeat after it plays the 5 of the spin.
    EXPECT_EQ(m.lastBet, 5);
}

TEST_F(ZizizerErideScreenTest, PrizesDoNotDependOnTheBet) {
    std::vector<int64_t> totals;
    // The smallest and the largest bet, 1 and 45 credits, have to lead to the same bonus total.
    for (const auto& [lines, coins] : {std::pair{1, 1}, std::pair{5, 9}}) {
        Forced<ZizizerErideScreen> m;
        ready(m);
        spinAt(m, kTrigger, lines, coins);
        runWhile(m, kShowWins);
        ASSERT_EQ(m.spinState, kBonusIntro);
        pinRandomSeed(false);
        // Seeded after the spin and before the intro ends, so both passes enter the bonus from the
        // same point of the random sequence, whatever number of draws the spin used.
        seedRandom(77);
        pinRandomSeed(true);
        runWhile(m, kBonusIntro);
        popUntilBust(m);
        totals.push_back(m.balloons.bonusTotal);
    }
    EXPECT_EQ(totals[0], totals[1]);
}

TEST_F(ZizizerErideScreenTest, ACollectLeadsIntoTheBonusAfterItsPause) {
    Forced<ZizizerErideScreen> m;
    ready(m);
    spinAt(m, kTrigger, 5, 1);
    // The popup is closed first, so that the click below reaches the machine as a collect.
    ReelMoneyTestAccess::setInsertMoneyOpen(m, 0);
    m.handleClick(1, 590);  // pays the rest at once
    ASSERT_EQ(m.spinState, kRoundOver);
    EXPECT_EQ(m.credits, 1000 - 5 + 10);
    // The round-over state still holds after 700 ms, and the 60 ms added further down end it;
    // together the two frames fix the length of the pause from both sides.
    frame(m, 700);
    EXPECT_EQ(m.spinState, kRoundOver);
    // The popup opened now would be neither drawn nor confirmable on the board: the bonus closes it.
    clickOn(m, ZizizerErideScreen::rules().layout.insertMoneyB);
    ASSERT_EQ(m.insertMoneyOpen, 1);
    frame(m, 60);
    EXPECT_EQ(m.spinState, kBonusIntro);
    frame(m);  // the bonus pause started long ago
    ASSERT_EQ(m.spinState, BalloonBonus::kAim);
    // The popup was opened on purpose during the pause. Besides the flag, the dart that follows
    // shows that clicks reach the balloons again.
    EXPECT_EQ(m.insertMoneyOpen, 0);
    const Point at = BalloonBonus::balloonPlace(0);
    m.handleClick(at.x + 30, at.y + 30);
    EXPECT_EQ(m.spinState, BalloonBonus::kHit);
}

TEST_F(ZizizerErideScreenTest, LeavingBeforeTheBustForfeitsTheBonus) {
    Forced<ZizizerErideScreen> m;
    ready(m);
    spinAt(m, kTrigger, 5, 1);
    runWhile(m, kShowWins);
    runWhile(m, kBonusIntro);
    ASSERT_EQ(m.spinState, BalloonBonus::kAim);
    // A first dart at a prize, then leave while it shows.
    for (int i = 0; i < BalloonBonus::kBalloons; ++i) {
        if (m.balloons.kind[static_cast<size_t>(i)] != BalloonBonus::kPrizeKind) continue;
        const Point at = BalloonBonus::balloonPlace(i);
        m.handleClick(at.x + 30, at.y + 30);
        break;
    }
    frame(m);
    ASSERT_EQ(m.spinState, BalloonBonus::kPrize);
    const int bank = currentPlayer.bankroll;
    m.settleBeforeLeaving();
    // Only the spin's own credits are cashed: 1005 × 0.05 = 50.25, cut to 50 dollars. The prize
    // already showing is not part of it, and no bonus is recorded.
    EXPECT_EQ(currentPlayer.bankroll, bank + static_cast<int>((1000 - 5 + 10) * 0.05f));
    EXPECT_TRUE(m.bonusCredits.empty());
    EXPECT_EQ(m.credits, 0);
}

TEST_F(ZizizerErideScreenTest, LeavingAfterTheBustPaysTheTotal) {
    Forced<ZizizerErideScreen> m;
    ready(m);
    spinAt(m, kTrigger, 5, 1);
    runWhile(m, kShowWins);
    runWhile(m, kBonusIntro);
    ASSERT_EQ(m.spinState, BalloonBonus::kAim);
    // Stops at the bust itself and not at the show-wins state as popUntilBust does, so the total
    // is fixed but has not yet been handed over when the player leaves.
    for (int i = 0; i < BalloonBonus::kBalloons && m.spinState != BalloonBonus::kBust; ++i) {
        const Point at = BalloonBonus::balloonPlace(i);
        m.handleClick(at.x + 30, at.y + 30);
        for (int f = 0; f < 100 && m.spinState != BalloonBonus::kAim && m.spinState != BalloonBonus::kBust;
             ++f)
            frame(m, 20);
    }
    ASSERT_EQ(m.spinState, BalloonBonus::kBust);
    const int64_t total = m.balloons.bonusTotal;
    const int bank = currentPlayer.bankroll;
    m.settleBeforeLeaving();
    EXPECT_EQ(m.bonusCredits, std::vector<int64_t>{total});
    // Leaving has to book the total before the credits are cashed. Both are added first and cut to
    // whole dollars once: with a total of 100 it would be 1105 × 0.05 = 55.25, so 55.
    EXPECT_EQ(currentPlayer.bankroll, bank + static_cast<int>((1000 - 5 + 10 + total) * 0.05f));
    EXPECT_EQ(currentPlayer.stat(PlayerStat::LargestBonusWin, 32), total);
}

TEST_F(ZizizerErideScreenTest, LedgerMovesOnlyByBetsAndWinsBonusIncluded) {
    std::vector<Point> darts;
    // Takes every third balloon, which spreads the darts over the board. The points are only
    // offered to the run, and the ledger has to hold whether they meet a prize or the bust.
    for (int i = 0; i < BalloonBonus::kBalloons; i += 3) {
        const Point at = BalloonBonus::balloonPlace(i);
        darts.push_back({at.x + 30, at.y + 30});
    }
    fivereeltest::ledgerProperty<ZizizerErideScreen>(kTrigger, darts, clock);
}

}  // namespace
