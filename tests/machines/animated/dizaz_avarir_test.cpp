// DIZAZ AVARIR: its tables against the counts, its paytable with the leading-digger rule, the moons,
// two casket rows credited together (and on leaving), the church bell on played lines only, the count-up
// of 620, collecting as a table, the bet keys, the hover drawn once a frame, the digging bonus from the
// spin to its count-up with its statistics, leaving during the bonus, its return figures and the ledger
// property with both features.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "machines/animated/dizaz_avarir.h"
#include "machines/animated/dizaz_avarir_return.h"
#include "tests/machines/animated/five_reel_game_access.h"
#include "tests/machines/animated/five_reel_screen_support.h"
#include "tests/machines/reel_money_access.h"

namespace {

using five_reel::SymbolList;
using fivereeltest::Forced;
using fivereeltest::rows;
using Input = FiveReelGame::Input;
using Dizaz = DizazAvarirScreen;

constexpr int W = Dizaz::kWild;
constexpr int S = Dizaz::kScatter;
constexpr int C = Dizaz::kCasket;
constexpr int B = Dizaz::kBonusSymbol;

// The machine with every jingle it asks for logged (index, percent).
struct Logged : Forced<Dizaz> {
    std::vector<std::pair<int, int>> jingles;
    using Forced<Dizaz>::creditCasketRows;
    void playJingle(int index, int percent) override {
        jingles.emplace_back(index, percent);
        Forced<Dizaz>::playJingle(index, percent);
    }
    std::vector<int> percentsOf(int index) const {
        std::vector<int> out;
        for (const auto& [i, p] : jingles) {
            if (i == index) out.push_back(p);
        }
        return out;
    }
};

// No line pays on any of the nine lines, no moon, no casket row, no bonus line.
const five_reel::Window kBlank = rows({5, 6, 5, 6, 5}, {7, 8, 7, 8, 7}, {9, 5, 9, 5, 9});
// Caskets on reels 1 and 5 of the top and the bottom row, nothing else.
const five_reel::Window kTwoCasketRows = rows({C, 6, 5, 6, C}, {7, 8, 7, 8, 7}, {C, 5, 9, 5, C});
// Three bonus symbols on line 1 and a casket row on top: both features of the machine.
const five_reel::Window kBothFeatures = rows({C, 6, 5, 6, C}, {B, B, B, 8, 7}, {9, 5, 9, 5, 9});

TEST(DizazAvarirData, TablesHoldTheStatedCounts) {
    const auto& r = Dizaz::rules();
    for (int reel = 0; reel < 5; ++reel) {
        const auto counts = five_reel::symbolCounts(r.reels[static_cast<size_t>(reel)]);
        int total = 0;
        for (int symbol = 0; symbol <= 13; ++symbol) {
            EXPECT_EQ(counts[static_cast<size_t>(symbol)], Dizaz::kCounts[static_cast<size_t>(reel)][symbol])
                << reel << " " << symbol;
            total += counts[static_cast<size_t>(symbol)];
        }
        EXPECT_EQ(total, 100) << reel;
    }
    // Spot checks against the printed table: the casket stands only on reels 1 and 5, the bonus symbol
    // only on reels 1-3.
    EXPECT_EQ(Dizaz::kCounts[0][C], 8);
    EXPECT_EQ(Dizaz::kCounts[4][C], 16);
    EXPECT_EQ(Dizaz::kCounts[0][B], 14);
    EXPECT_EQ(Dizaz::kCounts[3][B] + Dizaz::kCounts[4][B], 0);
    EXPECT_EQ(Dizaz::kCounts[3][10], 20);
    // Sheet rows: the casket has its own picture on reel 5.
    EXPECT_EQ(r.symbolRow(C, 0), 11);
    EXPECT_EQ(r.symbolRow(C, 4), 8);
    EXPECT_EQ(r.symbolRow(W, 4), 12);
    EXPECT_EQ(Dizaz::symbolRow(0, 14), -1);
}

TEST(DizazAvarirData, LinePays) {
    struct Case {
        const char* name;
        SymbolList line;
        int coins;
        int64_t win;
        int symbol;
        int cells;
        bool arms;
    };
    const Case cases[] = {
        {"1 1 1 1 12: the wilds take the casket, which pays nothing", {W, W, W, W, C}, 1, 0, 0, 0, false},
        {"1 1 1 2 x: the three wilds' 250 beat 2's four, 150", {W, W, W, 2, 5}, 1, 250, W, 3, false},
        {"1 1 1 2 x at 2 coins", {W, W, W, 2, 5}, 2, 500, W, 3, false},
        {"1 1 2 2 x: four 2s", {W, W, 2, 2, 5}, 1, 150, 2, 4, false},
        {"2 1 1 1 x: wilds not leading pay no wild pay", {2, W, W, W, 5}, 1, 150, 2, 4, false},
        {"1 1 5 6: 5's three beat the two wilds", {W, W, 5, 6, 7}, 1, 10, 5, 3, false},
        {"1 1 9 6: a tie with the two wilds goes to the 9s", {W, W, 9, 6, 7}, 1, 5, 9, 3, false},
        {"five diggers", {W, W, W, W, W}, 1, 3000, W, 5, false},
        {"1 1 11: the moon ends the diggers", {W, W, S, 5, 5}, 1, 5, W, 2, false},
        {"1 13 13: the bonus symbol ends them", {W, B, B, 5, 5}, 1, 0, 0, 0, false},
        {"11 1 1: a leading moon pays nothing", {S, W, W, 5, 5}, 1, 0, 0, 0, false},
        {"12 1 1 1 1: nor a leading casket", {C, W, W, W, W}, 1, 0, 0, 0, false},
        {"10 10", {10, 10, 5, 6, 7}, 3, 6, 10, 2, false},
        {"5 5: below its shortest run", {5, 5, 6, 7, 8}, 1, 0, 0, 0, false},
        {"2 2 2 2 2", {2, 2, 2, 2, 2}, 1, 500, 2, 5, false},
        {"13 13 13 arms, pays and shows nothing", {B, B, B, 5, 6}, 1, 0, 0, 0, true},
        {"13 13 13 13", {B, B, B, B, 6}, 1, 0, 0, 0, true},
        {"13 1 13 arms nothing", {B, W, B, 5, 6}, 1, 0, 0, 0, false},
        {"13 13: too short", {B, B, 5, 5, 6}, 1, 0, 0, 0, false},
    };
    const auto& rules = Dizaz::rules();
    for (const Case& c : cases) {
        const auto pay = rules.evaluateLine(c.line, c.coins);
        EXPECT_EQ(pay.win, c.win) << c.name;
        EXPECT_EQ(pay.symbol, c.symbol) << c.name;
        EXPECT_EQ(pay.cells, c.cells) << c.name;
        EXPECT_EQ(Dizaz::armsBonus(c.line), c.arms) << c.name;
    }
}

TEST(DizazAvarirReturn, CasketDiggingAndTriggerFigures) {
    const auto& r = Dizaz::rules();
    // Three rows, each with a casket on reel 1 (entries 78-85, 327 draws each of 32768) and on reel 5
    // (entries 84-99), paying 1-6 times the total bet (1 and 2 drawn 5462 times, 3-6 5461 times).
    const double casket = 3.0 * (8 * 327.0 / 32768) * (16 * 327.0 / 32768) * (114684.0 / 32768);
    EXPECT_NEAR(dizaz_avarir::casketPerTotalBet(r).value(), casket, 1e-15);
    const auto digging = dizaz_avarir::diggingExpectation();
    EXPECT_EQ(rtp::toString(digging.fixed), "150 / 1");
    EXPECT_EQ(rtp::toString(digging.perTotalBet), "143 / 20");
    // One line: three bonus symbols across the middle row.
    const auto w = [&](int reel) {
        return static_cast<double>(rtp::five::cellWeights(r.reels[static_cast<size_t>(reel)])[B]) / 32768;
    };
    EXPECT_NEAR(dizaz_avarir::triggerChance(r, 1).value(), w(0) * w(1) * w(2), 1e-15);
    double previous = 0;
    for (int lines : {1, 3, 5, 7, 9}) {
        const double chance = dizaz_avarir::triggerChance(r, lines).value();
        EXPECT_GT(chance, previous) << lines;
        previous = chance;
    }
    // Pinned: the line pays and the casket rows per coin, the one-line trigger.
    EXPECT_EQ(rtp::five::lineFigures(r).perCoin.fraction(), "131773234432116424233 / 2^67");
    EXPECT_EQ(dizaz_avarir::casketPerTotalBet(r).fraction(), "9197284077 / 2^36");
    EXPECT_EQ(dizaz_avarir::triggerChance(r, 1).fraction(), "244760481 / 2^36");
    // More coins a line pay the bonus's fixed part over a larger bet.
    EXPECT_GT(dizaz_avarir::totalPerCoin(r, 9, 1), dizaz_avarir::totalPerCoin(r, 9, 5));
}

class DizazAvarirScreenTest : public fivereeltest::ScreenTest {
protected:
    // Lines and coins with the buttons (line button 0: one line), run to the end of the reels.
    void spinWith(Logged& m, const five_reel::Window& window, int lineButton, int coinButton = 0) {
        const auto& layout = Dizaz::rules().layout;
        m.forced.push_back(window);
        clickOn(m, layout.lineButtons[static_cast<size_t>(lineButton)]);
        clickOn(m, layout.coinButtons[static_cast<size_t>(coinButton)]);
        ASSERT_EQ(m.spinState, Dizaz::kSpinStart);
        runWhile(m, Dizaz::kSpinStart);
        runWhile(m, Dizaz::kSpinning);
    }
    // A point on a standing stone of the bonus.
    static Point onStone(const Dizaz& m, int stone) {
        const Point at = m.digging.places(stone).stone;
        const Point size = DiggingBonus::kStoneSizes[static_cast<size_t>(stone)];
        for (int y = at.y + size.y - 1; y > at.y; --y) {
            for (int x = at.x + 1; x < at.x + size.x; ++x) {
                if (m.digging.hitStone(x, y) == stone) return {x, y};
            }
        }
        return {-1, -1};
    }
};

TEST_F(DizazAvarirScreenTest, MoonsPayAnywhereWithoutAPseudoLine) {
    struct Case {
        int moons;
        int64_t win;  // at 9 lines × 1 coin
    };
    const Case cases[] = {{1, 0}, {2, 18}, {3, 45}, {4, 90}, {5, 900}};
    for (const Case& c : cases) {
        Logged m;
        ready(m);
        auto window = kBlank;
        for (int i = 0; i < c.moons; ++i) window[static_cast<size_t>(3 * i)] = S;  // top row, reels 1-5
        spinWith(m, window, 4);
        EXPECT_EQ(m.spinState, Dizaz::kShowWins) << c.moons;
        EXPECT_EQ(m.win, c.win) << c.moons;
        EXPECT_EQ(m.scatterWon, c.win > 0 ? 1 : 0) << c.moons;
        EXPECT_EQ(FiveReelGameTestAccess::showScatter(m), 0) << c.moons;
        EXPECT_EQ(FiveReelGameTestAccess::cellHighlight(m)[0], c.win > 0 ? 1 : 0) << c.moons;
        EXPECT_EQ(m.percentsOf(15).size(), c.win > 0 ? 1u : 0u) << c.moons;
        // The line cycle never reaches a scatter entry.
        for (int i = 0; i < 10; ++i) frame(m, 1300);
        EXPECT_LT(FiveReelGameTestAccess::shownLine(m), 9) << c.moons;
    }
}

TEST_F(DizazAvarirScreenTest, TwoCasketRowsAreCreditedTogetherAndTheMachineWaits) {
    Logged m;
    ready(m);
    const float wonLoss = currentPlayer.statFloat(PlayerStat::WonLoss, 38);
    spinWith(m, kTwoCasketRows, 4);
    ASSERT_EQ(m.spinState, Dizaz::kCasketRows);
    EXPECT_EQ(m.casketRowHit, (std::array<int, 3>{1, 0, 1}));
    for (const int row : {0, 2}) {
        const int award = m.casketRowAward[static_cast<size_t>(row)];
        EXPECT_EQ(award % 9, 0) << row;
        EXPECT_GE(award, 9) << row;
        EXPECT_LE(award, 54) << row;
    }
    EXPECT_EQ(m.win, 0);  // the awards are no part of the win
    const int64_t awards = m.casketRowAward[0] + m.casketRowAward[2];
    EXPECT_EQ(m.jingles.back().first, 8);  // the rumble
    // Spin keys do nothing until the awards are credited.
    m.handleKey('N');
    EXPECT_EQ(m.spinState, Dizaz::kCasketRows);
    const int64_t credits = m.credits;
    for (int i = 0; i < 40 && !m.featureDone; ++i) frame(m, 101);
    ASSERT_EQ(m.featureDone, 1);
    EXPECT_EQ(m.featureStep, 13);
    EXPECT_EQ(m.credits, credits + awards);
    EXPECT_EQ(m.bonusCredits, std::vector<int64_t>{awards});
    EXPECT_NEAR(currentPlayer.statFloat(PlayerStat::WonLoss, 38), wonLoss - 9 * 0.05 + awards * 0.05, 1e-4);
    // With nothing else to show the machine stays until a click or key.
    for (int i = 0; i < 50; ++i) frame(m, 100);
    EXPECT_EQ(m.spinState, Dizaz::kCasketRows);
    m.handleClick(1, 590);
    EXPECT_EQ(m.spinState, Dizaz::kIdle);
    EXPECT_EQ(m.credits, credits + awards);
}

TEST_F(DizazAvarirScreenTest, LeavingCreditsTheCasketRows) {
    // During the animation, before the awards were credited.
    {
        Logged m;
        ready(m);
        spinWith(m, kTwoCasketRows, 4);
        frame(m, 150);
        ASSERT_EQ(m.spinState, Dizaz::kCasketRows);
        ASSERT_EQ(m.featureDone, 0);
        const int64_t awards = m.casketRowAward[0] + m.casketRowAward[2];
        const int64_t credits = m.credits;
        m.finishRoundNow();
        EXPECT_EQ(m.credits, credits + awards);
        EXPECT_EQ(m.bonusCredits, std::vector<int64_t>{awards});
    }
    // A spin under way, played out at once.
    {
        Logged m;
        ready(m);
        clickOn(m, Dizaz::rules().layout.lineButtons[4]);
        clickOn(m, Dizaz::rules().layout.coinButtons[0]);
        runWhile(m, Dizaz::kSpinStart);
        ASSERT_EQ(m.spinState, Dizaz::kSpinning);
        FiveReelGameTestAccess::setReelWindow(m, kTwoCasketRows);
        const int64_t credits = m.credits;
        m.finishRoundNow();
        ASSERT_EQ(m.booked.size(), 1u);
        const int64_t awards = m.casketRowAward[0] + m.casketRowAward[2];
        EXPECT_GT(awards, 0);
        EXPECT_EQ(m.credits, credits + awards);
        EXPECT_EQ(m.bonusCredits, std::vector<int64_t>{awards});
        // Once only.
        m.creditCasketRows();
        EXPECT_EQ(m.credits, credits + awards);
    }
}

TEST_F(DizazAvarirScreenTest, TheBellTollsOnPlayedLinesOnly) {
    struct Case {
        const char* name;
        five_reel::Window window;
        int lineButton;
        std::vector<int> percents;
    };
    const Case cases[] = {
        {"one line, a 13 on top of reel 1", rows({B, 6, 5, 6, 5}, {7, 8, 7, 8, 7}, {9, 5, 9, 5, 9}), 0, {}},
        {"one line, 13s along the middle row",
         rows({5, 6, 5, 6, 5}, {B, B, B, 8, 7}, {9, 5, 9, 5, 9}),
         0,
         {80, 90, 100}},
        {"nine lines, 13s along line 4",
         rows({B, 6, 5, 6, 5}, {7, B, 7, 8, 7}, {9, 5, B, 5, 9}),
         4,
         {80, 90, 100}},
        {"five lines, 13s along line 4 then off it",
         rows({B, 6, 5, 6, 5}, {7, B, 7, 8, 7}, {9, 5, 9, 5, 9}),
         2,
         {80, 90}},
        {"three lines, 13s along line 4 (not played): line 2 holds reel 1's only",
         rows({B, 6, 5, 6, 5}, {7, B, 7, 8, 7}, {9, 5, B, 5, 9}),
         1,
         {80}},
    };
    for (const Case& c : cases) {
        Logged m;
        ready(m);
        spinWith(m, c.window, c.lineButton);
        EXPECT_EQ(m.percentsOf(2), c.percents) << c.name;
        EXPECT_EQ(m.bellCount, static_cast<int>(c.percents.size())) << c.name;
    }
}

TEST_F(DizazAvarirScreenTest, ACasketOnReelOneSqueaks) {
    Logged m;
    ready(m);
    spinWith(m, rows({C, 6, 5, 6, 5}, {7, 8, 7, 8, 7}, {9, 5, 9, 5, 9}), 4);
    EXPECT_EQ(m.percentsOf(9), std::vector<int>{100});
    EXPECT_EQ(m.spinState, Dizaz::kShowWins);  // no casket row without reel 5
}

TEST_F(DizazAvarirScreenTest, ACountUpOf620) {
    Logged m;
    ready(m, 0);
    FiveReelGameTestAccess::setState(m, Dizaz::kShowWins);
    ReelMoneyTestAccess::setWin(m, 620);
    std::vector<int64_t> steps;
    for (int i = 0; i < 400 && m.win > 0; ++i) {
        const int64_t before = m.credits;
        frame(m, 101);
        if (m.credits != before) steps.push_back(m.credits - before);
    }
    EXPECT_EQ(m.credits, 620);
    EXPECT_EQ(m.paid, 620);
    ASSERT_EQ(steps.size(), 192u);
    EXPECT_EQ(steps.front(), 10);
    EXPECT_EQ(steps[12], 5);
    EXPECT_EQ(steps.back(), 1);
    EXPECT_EQ(m.spinState, Dizaz::kShowWins);
}

TEST_F(DizazAvarirScreenTest, CollectOrResetAsATable) {
    struct Case {
        int state;
        int featureStep;
        int64_t win;
        int armed;
        Input from;
        int next;
        int64_t paidNow;
    };
    constexpr int kDone = Dizaz::kCasketLastStep;
    const Case cases[] = {
        {Dizaz::kShowWins, 0, 30, 0, Input::Click, Dizaz::kCollected, 30},
        {Dizaz::kShowWins, 0, 30, 1, Input::Click, Dizaz::rules().bonus.introState, 30},
        {Dizaz::kShowWins, 0, 30, 0, Input::Key, Dizaz::kCollected, 30},
        {Dizaz::kShowWins, 0, 30, 1, Input::Key, Dizaz::kShowWins, 0},
        {Dizaz::kShowWins, 0, 0, 0, Input::Click, Dizaz::kIdle, 0},
        {Dizaz::kShowWins, 0, 0, 1, Input::Click, Dizaz::rules().bonus.introState, 0},
        {Dizaz::kShowWins, 0, 0, 0, Input::Key, Dizaz::kIdle, 0},
        {Dizaz::kShowWins, 0, 0, 1, Input::Key, Dizaz::kShowWins, 0},
        {Dizaz::kCollected, 0, 0, 0, Input::Click, Dizaz::kIdle, 0},
        {Dizaz::kCollected, 0, 0, 0, Input::Key, Dizaz::kIdle, 0},
        {Dizaz::kCasketRows, 5, 30, 0, Input::Click, Dizaz::kCasketRows, 0},
        {Dizaz::kCasketRows, 5, 30, 0, Input::Key, Dizaz::kCasketRows, 0},
        {Dizaz::kCasketRows, kDone, 30, 0, Input::Click, Dizaz::kCollected, 30},
        {Dizaz::kCasketRows, kDone, 0, 1, Input::Click, Dizaz::rules().bonus.introState, 0},
        {Dizaz::kCasketRows, kDone, 30, 0, Input::Key, Dizaz::kIdle, 30},
        {Dizaz::kCasketRows, kDone, 30, 1, Input::Key, Dizaz::rules().bonus.introState, 30},
        {DiggingBonus::kPickStone, 0, 0, 1, Input::Click, DiggingBonus::kPickStone, 0},
        {Dizaz::rules().bonus.introState, 0, 0, 1, Input::Key, Dizaz::rules().bonus.introState, 0},
        {Dizaz::kSpinStart, 0, 0, 0, Input::Click, Dizaz::kSpinStart, 0},
    };
    for (const Case& c : cases) {
        Logged m;
        ready(m, 100);
        FiveReelGameTestAccess::setState(m, c.state);
        m.featureStep = c.featureStep;
        m.featureDone = c.featureStep == kDone ? 1 : 0;
        ReelMoneyTestAccess::setWin(m, c.win);
        FiveReelGameTestAccess::setBonusTriggered(m, c.armed);
        m.collectOrReset(c.from);
        const auto name = ::testing::Message()
                          << c.state << " step " << c.featureStep << " win " << c.win << " armed " << c.armed
                          << (c.from == Input::Key ? " key" : " click");
        EXPECT_EQ(m.spinState, c.next) << name;
        EXPECT_EQ(m.credits, 100 + c.paidNow) << name;
    }
}

TEST_F(DizazAvarirScreenTest, BetKeysAndThePullJingle) {
    Logged m;
    ready(m, 8);
    m.handleKey('N');
    EXPECT_EQ(m.spinState, Dizaz::kIdle);
    ReelMoneyTestAccess::setCredits(m, 9);
    m.handleKey('n');
    EXPECT_EQ(m.spinState, Dizaz::kSpinStart);
    EXPECT_EQ(m.credits, 0);
    EXPECT_EQ(m.totalBet, 9);
    EXPECT_EQ(m.jingles.back(), std::make_pair(19, 100));
    Logged big;
    ready(big, 44);
    big.handleKey('M');
    EXPECT_EQ(big.spinState, Dizaz::kIdle);
    ReelMoneyTestAccess::setCredits(big, 45);
    big.handleKey('m');
    EXPECT_EQ(big.totalBet, 45);
    EXPECT_EQ(big.jingles.back(), std::make_pair(19, 75));
    Logged button;
    ready(button);
    clickOn(button, Dizaz::rules().layout.lineButtons[2]);
    clickOn(button, Dizaz::rules().layout.coinButtons[1]);
    EXPECT_EQ(button.totalBet, 10);
    EXPECT_EQ(button.jingles.back(), std::make_pair(19, 75));
}

TEST_F(DizazAvarirScreenTest, ThePaytableOwnsTheButtonsWhileItShows) {
    Logged m;
    ready(m);
    const auto& layout = Dizaz::rules().layout;
    clickOn(m, layout.lineButtons[4]);
    clickOn(m, layout.paytableOpen);
    ASSERT_EQ(FiveReelGameTestAccess::paytableOpen(m), 1);
    clickOn(m, layout.coinButtons[0]);
    EXPECT_EQ(m.spinState, Dizaz::kIdle);
    clickOn(m, layout.paytableClose);
    EXPECT_EQ(FiveReelGameTestAccess::paytableOpen(m), 0);
    clickOn(m, layout.coinButtons[0]);
    EXPECT_EQ(m.spinState, Dizaz::kSpinStart);
    // The paytable button is 71 x 48 here.
    EXPECT_EQ(layout.paytableOpen.w, 71);
    EXPECT_EQ(layout.paytableOpen.h, 48);
}

// The button highlights are drawn once a frame, over the popup, in the machine's views and the bonus's
// (and none on the paytable page).
TEST_F(DizazAvarirScreenTest, TheHoverIsDrawnOnceAFrame) {
    struct Hovered : Forced<Dizaz> {
        int hovers = 0;
        int drawHover() override {
            ++hovers;
            return Forced<Dizaz>::drawHover();
        }
    };
    struct Case {
        const char* view;
        int state;
        int popup;
        int paytable;
        int hovers;
    };
    const Case cases[] = {
        {"the reels", Dizaz::kIdle, 0, 0, 1},           {"the reels under the popup", Dizaz::kIdle, 1, 0, 1},
        {"the win display", Dizaz::kShowWins, 0, 0, 1}, {"the graveyard", DiggingBonus::kPickStone, 0, 0, 1},
        {"the paytable page", Dizaz::kIdle, 0, 1, 0},
    };
    for (const Case& c : cases) {
        Hovered m;
        ready(m);
        FiveReelGameTestAccess::setState(m, c.state);
        ReelMoneyTestAccess::setInsertMoneyOpen(m, c.popup);
        FiveReelGameTestAccess::setPaytableOpen(m, c.paytable);
        m.draw();
        EXPECT_EQ(m.hovers, c.hovers) << c.view;
    }
}

TEST_F(DizazAvarirScreenTest, TheDiggingBonusFromTheSpinToItsCountUp) {
    Logged m;
    ready(m);
    ReelMoneyTestAccess::setDenomination(m, 2);
    spinWith(m, rows({5, 6, 5, S, 5}, {B, B, B, 8, 7}, {9, 5, 9, 5, S}), 4);
    // Two moons pay 18; the bonus waits for the count-up.
    ASSERT_EQ(m.spinState, Dizaz::kShowWins);
    EXPECT_EQ(m.bonusTriggered, 1);
    EXPECT_EQ(m.win, 18);
    EXPECT_EQ(FiveReelGameTestAccess::lineSymbol(m)[0], 0);  // the bonus line is not shown as a win
    runWhile(m, Dizaz::kShowWins);
    ASSERT_EQ(m.spinState, Dizaz::rules().bonus.introState);
    EXPECT_EQ(m.credits, 1000 - 9 + 18);
    runWhile(m, Dizaz::rules().bonus.introState);
    ASSERT_EQ(m.spinState, DiggingBonus::kStonesRise);
    EXPECT_EQ(m.digging.bonusTotal, 45);
    runWhile(m, DiggingBonus::kStonesRise);
    ASSERT_EQ(m.spinState, DiggingBonus::kPickStone);
    // With the popup open a click on a stone picks nothing.
    const Point first = onStone(m, 0);
    clickOn(m, Dizaz::rules().layout.insertMoneyB);
    ASSERT_EQ(m.insertMoneyOpen, 1);
    m.handleClick(first.x, first.y);
    EXPECT_EQ(m.spinState, DiggingBonus::kPickStone);
    clickOn(m, Dizaz::rules().layout.insertMoneyB);
    ASSERT_EQ(m.insertMoneyOpen, 0);
    // Nor does the paytable open by a click in the bonus.
    clickOn(m, Dizaz::rules().layout.paytableOpen);
    EXPECT_EQ(FiveReelGameTestAccess::paytableOpen(m), 0);
    const float wonLoss = currentPlayer.statFloat(PlayerStat::WonLoss, 38);
    for (int i = 0; i < 20000 && m.spinState != Dizaz::kShowWins; ++i) {
        if (m.spinState == DiggingBonus::kPickStone) {
            for (int s = 0; s < DiggingBonus::kStones; ++s) {
                if (!m.digging.stoneAvailable[static_cast<size_t>(s)]) continue;
                const Point p = onStone(m, s);
                m.handleClick(p.x, p.y);
                break;
            }
            ASSERT_EQ(m.spinState, DiggingBonus::kDig);
        }
        frame(m, 70);
    }
    ASSERT_EQ(m.spinState, Dizaz::kShowWins);
    const int64_t seen = m.digging.collectedTotal;
    EXPECT_GE(seen, 45);
    EXPECT_EQ(m.bonusTriggered, 0);
    EXPECT_EQ(m.win, seen);
    EXPECT_EQ(m.bonusCredits, std::vector<int64_t>{seen});
    EXPECT_EQ(currentPlayer.stat(PlayerStat::LargestBonusWin, 38), seen);
    EXPECT_NEAR(currentPlayer.statFloat(PlayerStat::WonLoss, 38), wonLoss + seen * 0.25, 1e-3);
    // Counted up like a line win; a click then collects and the round ends.
    for (int i = 0; i < 2000 && m.win > 0; ++i) frame(m, 101);
    EXPECT_EQ(m.credits, 1000 - 9 + 18 + seen);
    m.handleClick(1, 590);
    EXPECT_EQ(m.spinState, Dizaz::kIdle);
}

TEST_F(DizazAvarirScreenTest, LeavingDuringTheBonusForfeitsItsTotal) {
    Logged m;
    ready(m);
    spinWith(m, rows({5, 6, 5, 6, 5}, {B, B, B, 8, 7}, {9, 5, 9, 5, 9}), 4);
    runWhile(m, Dizaz::kShowWins);
    runWhile(m, Dizaz::rules().bonus.introState);
    runWhile(m, DiggingBonus::kStonesRise);
    ASSERT_EQ(m.spinState, DiggingBonus::kPickStone);
    const int bank = currentPlayer.bankroll;
    m.settleBeforeLeaving();
    EXPECT_EQ(currentPlayer.bankroll, bank + static_cast<int>((1000 - 9) * 0.05f));
    EXPECT_TRUE(m.bonusCredits.empty());
    EXPECT_EQ(currentPlayer.stat(PlayerStat::LargestBonusWin, 38), 0);
}

TEST_F(DizazAvarirScreenTest, LedgerMovesOnlyByBetsAndWinsBothFeaturesIncluded) {
    std::vector<Point> places;
    for (const auto& level : DiggingBonus::kStonePlaces) {
        for (int s = 0; s < DiggingBonus::kStones; s += 2) {
            const Point at = level[static_cast<size_t>(s)].stone;
            places.push_back({at.x + 40, at.y + 60});
        }
    }
    // Every spin of the trigger window opens caskets and a bonus that waits for its picks: more play.
    fivereeltest::ledgerProperty<DizazAvarirScreen>(kBothFeatures, places, clock, 80, 5000);
}

}  // namespace
