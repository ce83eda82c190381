// ZERAROVO DUDEV: its tables against the counts, its paytable with runs of one, the hold-and-respin
// feature on scripted windows (held reels, one respin back for new reels, the all-held trigger), the
// feature's statistics, no banner after an ordinary spin, collecting, and the ledger property.
#include <gtest/gtest.h>

#include "machines/animated/pharaohs_prize.h"
#include "tests/machines/animated/five_reel_game_access.h"
#include "tests/machines/animated/five_reel_screen_support.h"

namespace {

using five_reel::SymbolList;
using fivereeltest::Forced;
using fivereeltest::rows;
using Pharaohs = Forced<PharaohsPrizeScreen>;

constexpr int P = PharaohsPrizeScreen::kPharaoh;

// Pharaohs on reels 1 and 2 only, no line win: the feature starts, the spin pays 2 × the bet.
const five_reel::Window kTrigger = rows({P, P, 1, 2, 3}, {5, 6, 7, 1, 2}, {2, 3, 4, 5, 6});
// A pharaoh on every reel.
const five_reel::Window kAllHeld = rows({P, P, P, P, P}, {5, 6, 7, 1, 2}, {2, 3, 4, 5, 6});
const five_reel::Window kBlank = rows({1, 2, 1, 2, 1}, {3, 4, 3, 4, 3}, {5, 6, 5, 6, 5});

TEST(ZerarovoDudev, TablesHoldTheStatedCounts) {
    const auto& reels = PharaohsPrizeScreen::rules().reels;
    const int first[14] = {0, 6, 4, 4, 4, 8, 20, 21, 4, 4, 10, 10, 0, 5};
    const int rest[14] = {0, 6, 4, 4, 4, 8, 20, 20, 5, 4, 10, 10, 0, 5};
    for (int reel = 0; reel < 5; ++reel) {
        const auto counts = five_reel::symbolCounts(reels[static_cast<size_t>(reel)]);
        for (int s = 0; s < 14; ++s) EXPECT_EQ(counts[s], reel < 2 ? first[s] : rest[s]) << reel << " " << s;
    }
}

TEST(ZerarovoDudev, LinePays) {
    struct Case {
        SymbolList line;
        int coins;
        int64_t win;
        int symbol;
        int cells;
    };
    const Case cases[] = {
        {{10, 1, 2, 3, 4}, 2, 2, 10, 1},        {{11, 11, 1, 2, 3}, 1, 2, 11, 2},
        {{11, 11, 11, 11, 11}, 1, 2500, 11, 5}, {{6, 6, 1, 2, 3}, 3, 6, 6, 2},
        {{1, 1, 2, 3, 4}, 1, 0, 0, 0},          {{P, P, P, P, P}, 1, 0, 0, 0},
        {{13, 13, 13, 13, 1}, 1, 250, 13, 4},   {{2, 2, 2, 2, 2}, 5, 2500, 2, 5},
    };
    for (const Case& c : cases) {
        const auto pay = PharaohsPrizeScreen::rules().evaluateLine(c.line, c.coins);
        EXPECT_EQ(pay.win, c.win) << c.line[0] << c.line[1];
        EXPECT_EQ(pay.symbol, c.symbol) << c.line[0] << c.line[1];
        EXPECT_EQ(pay.cells, c.cells) << c.line[0] << c.line[1];
    }
}

class ZerarovoDudevScreen : public fivereeltest::ScreenTest {
protected:
    // Runs on to the next respin's reels and gives the redrawn reels these columns (top, middle, bottom).
    void respinShows(Pharaohs& m, const std::array<std::array<int, 3>, 5>& columns) {
        for (int i = 0; i < 20000 && m.spinState != PharaohsPrizeScreen::kRespinning; ++i) frame(m);
        ASSERT_EQ(m.spinState, PharaohsPrizeScreen::kRespinning);
        for (int reel = 0; reel < 5; ++reel) {
            if (!m.reelRedraw[static_cast<size_t>(reel)]) continue;
            for (int row = 0; row < 3; ++row) {
                FiveReelGameTestAccess::setCell(m, five_reel::cellOf(reel, row),
                                                columns[static_cast<size_t>(reel)][static_cast<size_t>(row)]);
            }
        }
        runWhile(m, PharaohsPrizeScreen::kRespinning);
        ASSERT_EQ(m.spinState, 5);
    }
};

TEST_F(ZerarovoDudevScreen, ScarabOnReelOnePaysOnLinesOneEightAndNine) {
    Pharaohs m;
    ready(m);
    spin(m, rows({1, 2, 3, 4, 5}, {10, 2, 3, 4, 5}, {1, 2, 3, 4, 5}));
    EXPECT_EQ(m.win, 3);
    for (int line : {0, 7, 8}) {
        EXPECT_EQ(FiveReelGameTestAccess::lineSymbol(m)[line], 10) << line;
        EXPECT_EQ(FiveReelGameTestAccess::lineRun(m)[line], 1) << line;
    }
    // Only the scarab's own cell is lit.
    int lit = 0;
    for (int c : FiveReelGameTestAccess::cellHighlight(m)) lit += c;
    EXPECT_EQ(lit, 1);
}

TEST_F(ZerarovoDudevScreen, TheFeatureHoldsReelsGivesOneRespinBackAndBooksEachRespinOnce) {
    Pharaohs m;
    ready(m);
    spin(m, kTrigger);
    EXPECT_EQ(m.win, 18);
    EXPECT_EQ(m.respinActive, 1);
    EXPECT_EQ(m.respinsLeft, 3);
    EXPECT_EQ(m.heldReels, 2);
    // During the feature a click collects nothing and bets nothing.
    clickOn(m, m.machineRules().layout.coinButtons[0]);
    EXPECT_EQ(m.spinState, 5);
    for (int i = 0; i < 20000 && m.spinState != PharaohsPrizeScreen::kRespinning; ++i) frame(m);
    EXPECT_EQ(FiveReelGameTestAccess::reelsStopped(m), 2);  // the first redrawn reel is reel 3
    const auto before = FiveReelGameTestAccess::reelWindow(m);
    // Two new reels at once: one respin back, not two.
    respinShows(m, {{{}, {}, {P, 1, 1}, {1, P, 1}, {1, 1, 1}}});
    for (int reel = 0; reel < 2; ++reel) {
        for (int row = 0; row < 3; ++row) {
            const auto c = static_cast<size_t>(five_reel::cellOf(reel, row));
            EXPECT_EQ(FiveReelGameTestAccess::reelWindow(m)[c], before[c]);
        }
    }
    EXPECT_EQ(m.heldReels, 4);
    EXPECT_EQ(m.respinsLeft, 3);
    EXPECT_EQ(m.win, 180);
    respinShows(m, {{{}, {}, {}, {}, {1, 2, 3}}});
    EXPECT_EQ(m.respinsLeft, 2);
    respinShows(m, {{{}, {}, {}, {}, {1, 2, 3}}});
    respinShows(m, {{{}, {}, {}, {}, {1, 2, 3}}});
    EXPECT_EQ(m.respinsLeft, 0);
    EXPECT_EQ(m.respinActive, 0);
    EXPECT_EQ(m.featureOver, 1);
    // Each respin's pay reached won/loss once; the largest bonus win is the banner's total.
    EXPECT_EQ(m.bonusCredits, (std::vector<int64_t>{180, 180, 180, 180}));
    EXPECT_FLOAT_EQ(currentPlayer.statFloat(PlayerStat::WonLoss, 40), (18 - 9 + 720) * 0.05f);
    EXPECT_EQ(currentPlayer.stat(PlayerStat::LargestBonusWin, 40), 18 + 720);
    runWhile(m, 5);
    ASSERT_EQ(m.spinState, PharaohsPrizeScreen::kRespinsComplete);
    EXPECT_EQ(m.paid, 738);
    runWhile(m, PharaohsPrizeScreen::kRespinsComplete);
    EXPECT_EQ(m.featureOver, 0);
    EXPECT_EQ(m.credits, 1000 - 9 + 18 + 720);
    // An ordinary spin afterwards shows no banner.
    m.handleClick(1, 590);
    spin(m, kBlank);
    for (int i = 0; i < 500; ++i) {
        frame(m);
        ASSERT_NE(m.spinState, PharaohsPrizeScreen::kRespinsComplete);
    }
}

TEST_F(ZerarovoDudevScreen, AnAllHeldTriggerTakesOneSilentTurnAndEnds) {
    Pharaohs m;
    ready(m);
    spin(m, kAllHeld);
    EXPECT_EQ(m.win, 450);
    EXPECT_EQ(m.heldReels, 5);
    for (int i = 0; i < 20000 && m.spinState != PharaohsPrizeScreen::kRespinning; ++i) frame(m);
    EXPECT_EQ(FiveReelGameTestAccess::reelsStopped(m), 5);
    const auto before = FiveReelGameTestAccess::reelWindow(m);
    runWhile(m, PharaohsPrizeScreen::kRespinning);
    EXPECT_EQ(FiveReelGameTestAccess::reelWindow(m), before);
    EXPECT_EQ(m.spinState, 5);
    EXPECT_EQ(m.win, 450);
    EXPECT_EQ(m.respinsLeft, 0);
    EXPECT_EQ(m.featureOver, 1);
}

TEST_F(ZerarovoDudevScreen, ACollectBeforeTheBannerSkipsIt) {
    Pharaohs m;
    ready(m);
    spin(m, kAllHeld);
    runWhile(m, 5);
    runWhile(m, PharaohsPrizeScreen::kRespinStart);
    runWhile(m, PharaohsPrizeScreen::kRespinning);
    ASSERT_EQ(m.featureOver, 1);
    m.handleClick(1, 590);  // pays the rest and ends the round
    EXPECT_EQ(m.spinState, 1);
    EXPECT_EQ(m.featureOver, 0);
    EXPECT_EQ(m.credits, 1000 - 9 + 450 + 450);
}

TEST_F(ZerarovoDudevScreen, LeavingMidRespinPlaysItOutAndBooksIt) {
    Pharaohs m;
    ready(m);
    spin(m, kTrigger);
    for (int i = 0; i < 20000 && m.spinState != PharaohsPrizeScreen::kRespinning; ++i) frame(m);
    for (int row = 0; row < 3; ++row) FiveReelGameTestAccess::setCell(m, five_reel::cellOf(2, row), P);
    const int bank = currentPlayer.bankroll;
    m.settleBeforeLeaving();
    EXPECT_EQ(m.bonusCredits, std::vector<int64_t>{50 * 9});  // five pharaohs: 50 × the bet
    EXPECT_EQ(currentPlayer.bankroll, bank + static_cast<int>((1000 - 9 + 18 + 450) * 0.05f));
}

TEST_F(ZerarovoDudevScreen, KeysCollectThroughCollectedAndClicksEndTheRound) {
    Pharaohs m;
    ready(m);
    const auto scarab = rows({1, 2, 3, 4, 5}, {10, 2, 3, 4, 5}, {1, 2, 3, 4, 5});
    spin(m, scarab);
    m.handleKey('n');
    EXPECT_EQ(m.spinState, 6);
    EXPECT_EQ(m.credits, 1000 - 9 + 3);
    frame(m);
    EXPECT_EQ(m.spinState, 5);
    m.handleKey('n');  // nothing left: the round ends and N spins again
    EXPECT_EQ(m.spinState, 2);
    runWhile(m, 2);
    runWhile(m, 3);
    m.handleClick(1, 590);  // a click pays the rest and ends the round at once
    EXPECT_EQ(m.spinState, 1);
    EXPECT_EQ(m.win, 0);
}

TEST_F(ZerarovoDudevScreen, LedgerMovesOnlyByBetsAndWinsFeatureIncluded) {
    fivereeltest::ledgerProperty<PharaohsPrizeScreen>(kTrigger, {}, clock);
}

}  // namespace
