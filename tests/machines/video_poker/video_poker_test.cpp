// The video poker machine without a display: menu, popup, bets, the round's states, statistics, keys,
// leaving mid-round, and a ledger property over random play.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>

#include "casino/player_record.h"
#include "casino/save_files.h"
#include "engine/clock.h"
#include "engine/messagebox.h"
#include "machines/video_poker/video_poker.h"
#include "tests/machines/click_points.h"
#include "tests/machines/reel_money_access.h"
#include "tests/machines/scratch_tree.h"

namespace fs = std::filesystem;
namespace boxes = video_poker_boxes;
using namespace video_poker;
using VP = VideoPokerScreen;

namespace {

// Time stands still unless a test advances clock_, so a round moves on only through explicit
// advance and tick pairs. The helpers go through handleClick and handleKey, the same entry points
// a player uses; tests that need an exact table write the fields directly.
class VideoPokerTest : public ScratchTreeTest {
protected:
    VideoPokerTest() : ScratchTreeTest(11) {}
    static void click(VP& m, const Box& box) {
        const Point p = centre(box);
        m.handleClick(p.x, p.y);
    }
    // Sends the characters one by one and no Enter, so the caller decides when the amount is
    // confirmed.
    static void type(VP& m, const std::string& text) {
        for (char c : text) m.handleKey(c);
    }
    // Menu: game and denomination, Play, then the popup with an amount.
    static void open(VP& m, int game, int denomination, const std::string& dollars) {
        // The machine must be on the menu. Game and denomination are only selections until Play
        // takes them, and the digits need the popup that Play opens. A refused amount leaves that
        // popup showing, and clicks are then ignored.
        click(m, boxes::kGameIcons[game]);
        click(m, boxes::denominationBox(denomination));
        click(m, boxes::kPlay);
        type(m, dollars);
        m.handleKey(13);
    }
    // Gives up after 5000 steps of 20, so a state that is never reached ends the loop instead of
    // hanging. It reports nothing itself: the caller's next check has to show the failure. If the
    // state already holds, no time passes.
    void runUntil(VP& m, int state) {
        for (int i = 0; i < 5000 && m.state != state; ++i) {
            clock_.advance(20);
            m.tick();
        }
    }

    ManualClock clock_{5000};
};

TEST_F(VideoPokerTest, OpensOnTheMenuWithNoPoints) {
    // The ids don't follow the variant order, so they can't be computed from it. Statistics are
    // filed under them: variant 0 under 29, variant 3 under 30, variant 4 under 27.
    const int expectedIds[] = {29, 28, 31, 30, 27};
    for (int v = 0; v < kVariantCount; ++v) {
        currentPlayer.vipPoints = 0;
        VP m(v);
        EXPECT_EQ(currentPlayer.vipPoints, 0) << "points come with a dealt round";
        EXPECT_EQ(m.state, VP::Menu);
        EXPECT_EQ(m.selectedGame, v);
        EXPECT_EQ(m.id, expectedIds[v]);
    }
}

TEST_F(VideoPokerTest, InsertingMoney) {
    struct Case {
        const char* name;
        int denomination;
        const char* dollars;
        int64_t credits;
        int bankroll;
        int popupOpen;
    };
    // Whole credits are bought and only their cost is taken: $7 at 5 cents is 700 / 5 = 140
    // credits, while $7 at $5 buys one and leaves $2 in the bankroll. Buying nothing still closes
    // the popup, but zero or too much keeps it open. Of the ten digits in the last case the tenth
    // is dropped, so 000000009 counts as 9.
    const Case cases[] = {
        {"$7 at 5 cents", 0, "7", 140, 993, 0},
        {"$3 at $5 buys nothing and takes nothing", 3, "3", 0, 1000, 0},
        {"$7 at $5", 3, "7", 1, 995, 0},
        {"above the bankroll", 2, "1001", 0, 1000, 1},
        {"zero", 2, "0", 0, 1000, 1},
        {"nine digits at most", 2, "0000000099", 9, 991, 0},
    };
    for (const Case& c : cases) {
        // The machine charges the shared currentPlayer, so each case needs its own starting
        // bankroll.
        currentPlayer.bankroll = 1000;
        VP m(0);
        open(m, 0, c.denomination, c.dollars);
        EXPECT_EQ(m.credits, c.credits) << c.name;
        EXPECT_EQ(currentPlayer.bankroll, c.bankroll) << c.name;
        EXPECT_EQ(m.popupOpen, c.popupOpen) << c.name;
        EXPECT_EQ(m.state, VP::Betting) << c.name;
    }
}

// The menu holds no money: no popup and no denomination until Play chooses the one picked there.
TEST_F(VideoPokerTest, PlayChoosesTheDenominationAndOpensThePopup) {
    currentPlayer.bankroll = 1000;
    VP m(0);
    EXPECT_EQ(m.popupOpen, 0);
    EXPECT_EQ(m.denomination, 0.0f);
    m.handleKey('5');
    EXPECT_EQ(m.typedAmount, "") << "no popup to type into";
    click(m, boxes::denominationBox(3));
    EXPECT_EQ(m.denomination, 0.0f) << "only Play chooses";
    click(m, boxes::kPlay);
    EXPECT_EQ(m.denomination, 5.0f);
    EXPECT_EQ(m.popupOpen, 1);
    // Enter on an empty amount closes the popup, unlike a typed 0. It has to close here, or the
    // next click would be ignored.
    m.handleKey(13);  // closed empty
    click(m, boxes::kMoreGames);
    EXPECT_EQ(m.state, VP::Menu);
    EXPECT_EQ(currentPlayer.bankroll, 1000);
}

TEST_F(VideoPokerTest, BetButtons) {
    VP m(0);
    // $10 at $1 gives 10 credits, one short of what the button asks for. It then bets nothing at
    // all rather than filling some of the hands.
    open(m, 0, 2, "10");
    click(m, boxes::kBetAllHands);  // needs 11 credits
    EXPECT_EQ(m.totalBet(), 0);
    // With 11 credits, one goes on each of the ten hands and one stays behind; the cursor doesn't
    // move.
    ReelMoneyTestAccess::setCredits(m, 11);
    click(m, boxes::kBetAllHands);
    EXPECT_EQ(m.totalBet(), 10);
    EXPECT_EQ(m.credits, 1);
    EXPECT_EQ(m.betCursor, 0);

    m.bets.fill(0);
    // 10 is the most a hand takes. Bets and credits are set directly from here on, so they no
    // longer add up to the money inserted.
    m.bets[0] = 10;
    ReelMoneyTestAccess::setCredits(m, 5);
    m.handleKey('n');  // hand 0 is full: no credit moves, the cursor still advances
    EXPECT_EQ(m.credits, 5);
    EXPECT_EQ(m.betCursor, 1);
    // The button and the n key share the cursor, so this credit lands on hand 1, where the key
    // left it.
    click(m, boxes::kBetOne);
    EXPECT_EQ(m.bets[1], 1);
    EXPECT_EQ(m.credits, 4);

    // Max bet spreads the credits over the hands in passes and deals.
    m.bets.fill(0);
    m.betCursor = 0;
    ReelMoneyTestAccess::setCredits(m, 25);
    click(m, boxes::kMaxBet);
    EXPECT_EQ(m.state, VP::Dealing);
    // 25 credits make two full passes of ten and a third that stops after five hands, so the first
    // five hold 3 and the rest 2. Dealing also copies the bets to lastBets for a later repeat.
    const std::array<int, 10> spread{3, 3, 3, 3, 3, 2, 2, 2, 2, 2};
    EXPECT_EQ(m.bets, spread);
    EXPECT_EQ(m.lastBets, spread);
    EXPECT_EQ(m.credits, 0);
}

TEST_F(VideoPokerTest, DealRepeatsTheLastBetsWhenAffordable) {
    VP m(0);
    open(m, 0, 2, "100");
    // The table is empty, so Deal falls back on these bets, 3 credits in all. With 2 credits it
    // neither deals nor places a part of them; with exactly 3 it deals and leaves 0.
    m.lastBets = {2, 1, 0, 0, 0, 0, 0, 0, 0, 0};
    ReelMoneyTestAccess::setCredits(m, 2);
    click(m, boxes::kDealDraw);
    EXPECT_EQ(m.state, VP::Betting);
    ReelMoneyTestAccess::setCredits(m, 3);
    click(m, boxes::kDealDraw);
    EXPECT_EQ(m.state, VP::Dealing);
    EXPECT_EQ(m.credits, 0);
    EXPECT_EQ(m.bets[0], 2);
    EXPECT_EQ(m.bets[1], 1);
}

TEST_F(VideoPokerTest, ARoundOnThreeHands) {
    currentPlayer.vipPoints = 0;
    VP m(0);
    open(m, 0, 2, "100");
    m.bets = {2, 2, 2, 0, 0, 0, 0, 0, 0, 0};
    // 94 is the 100 inserted less the 6 staked above, as if the bets had been placed through the
    // buttons.
    ReelMoneyTestAccess::setCredits(m, 94);
    click(m, boxes::kDealDraw);
    EXPECT_EQ(m.state, VP::Dealing);
    for (int h = 0; h < 3; ++h)
        EXPECT_EQ(m.hands[static_cast<size_t>(h)], m.hands[0]) << "same deal on hand " << h;
    // A hand without a bet gets no cards: its slots stay null, so code walking the hands must stop
    // at the unbet ones.
    EXPECT_EQ(m.hands[3][0], nullptr);
    runUntil(m, VP::Holding);
    EXPECT_EQ(m.flipFrame, (std::array<int, 5>{7, 7, 7, 7, 7}));
    click(m, boxes::cardBox(0));
    // Keys count cards from one, so 3 holds index 2. Together with the click on card 0 that gives
    // the holds 1, 0, 1, 0, 0.
    m.handleKey('3');
    EXPECT_EQ(m.holds, (std::array<int, 5>{1, 0, 1, 0, 0}));
    click(m, boxes::kDealDraw);
    EXPECT_EQ(m.state, VP::Drawing);
    runUntil(m, VP::RoundOver);
    int64_t paid = 0;
    for (int h = 0; h < 3; ++h) {
        const auto& hand = m.hands[static_cast<size_t>(h)];
        // Held cards are the same objects in every hand; the other three may differ from hand to
        // hand after the draw.
        EXPECT_EQ(hand[0], m.hands[0][0]);
        EXPECT_EQ(hand[2], m.hands[0][2]);
        for (const Card* c : hand) EXPECT_EQ(c->faceUp, 1);
        const std::array<const Card*, 5> view{hand[0], hand[1], hand[2], hand[3], hand[4]};
        // Works out each hand again from its final cards at a bet of 2, so the stored category and
        // win are checked against the paytable code rather than against fixed numbers.
        const HandResult r = evaluateCounts(kJacksOrBetter, countHand(kJacksOrBetter, view), 2);
        EXPECT_EQ(m.categories[static_cast<size_t>(h)], r.category);
        EXPECT_EQ(m.wins[static_cast<size_t>(h)], r.win);
        paid += r.win;
    }
    EXPECT_EQ(m.credits, 94 + paid);
    // Spins and Bets count hands, not rounds, so one round on three hands adds 3 to both.
    EXPECT_EQ(currentPlayer.stat(PlayerStat::Spins, 29), 3);
    EXPECT_EQ(currentPlayer.stat(PlayerStat::Bets, 29), 3);
    EXPECT_FLOAT_EQ(currentPlayer.statFloat(PlayerStat::MoneyBet, 29), 6.0f);
    EXPECT_FLOAT_EQ(currentPlayer.statFloat(PlayerStat::WonLoss, 29), static_cast<float>(paid - 6));
    EXPECT_EQ(currentPlayer.stat(PlayerStat::LargestWin, 29), 0) << "the tenth hand was not bet";
    EXPECT_EQ(currentPlayer.vipPoints, 0) << "the round is not closed yet";
    // A click after the round closes it (its points) and starts the next one with the repeated bets.
    click(m, boxes::kDealDraw);
    // One click did two things: it closed the old round, worth 11 points, and staked the same 6
    // credits again, hence 94 - 6 = 88 plus the winnings.
    EXPECT_EQ(m.state, VP::Dealing);
    EXPECT_EQ(currentPlayer.vipPoints, 11);
    EXPECT_EQ(m.credits, 88 + paid);
}

TEST_F(VideoPokerTest, StatisticsGoUnderTheGamePlayed) {
    VP m(4);  // opened as DEUCES WILD, played as JOKERS WILD
    open(m, kJokersWild, 2, "50");
    // The cards belong to the deck and a hand only borrows the pointers. Hand 9 is used because
    // LargestWin is taken from the tenth hand.
    m.hands[9] = {m.deck[0].get(), m.deck[13].get(), m.deck[26].get(), m.deck[39].get(), m.deck[52].get()};
    m.bets[9] = 3;
    m.state = VP::Drawing;
    m.evaluateHand(9);  // four twos and the joker: five of a kind
    EXPECT_EQ(m.categories[9], kFiveOfAKind);
    // 600 for a bet of 3 is 200 per credit. The statistics below must land under 30, the game
    // chosen on the menu, and not under 27, the id of the variant the machine was opened with.
    EXPECT_EQ(m.wins[9], 600);
    EXPECT_EQ(currentPlayer.stat(PlayerStat::FiveOfAKinds, 30), 1);
    EXPECT_EQ(currentPlayer.stat(PlayerStat::LargestWin, 30), 600);
    EXPECT_EQ(currentPlayer.stat(PlayerStat::SpinsWon, 30), 1);
    EXPECT_EQ(currentPlayer.stat(PlayerStat::Spins, 27), 0);
}

TEST_F(VideoPokerTest, TheJokerIsDealtOnlyInJokersWild) {
    for (int variant : {kJacksOrBetter, kJokersWild}) {
        bool joker = false;
        VP m(variant);
        open(m, variant, 2, "999");
        // With one joker among 53 cards, a five-card hand holds it about 5 times in 53. Missing it
        // in all 150 deals has a chance well below one in a million, so the positive case is
        // dependable.
        for (int round = 0; round < 150; ++round) {
            m.resetRound();
            // Hand 0 needs a bet, because an unbet hand holds null pointers and the loop below
            // reads every card. resetRound before it drops the previous deal without playing it
            // out.
            m.bets[0] = 1;
            m.startDeal();
            for (const Card* c : m.hands[0]) joker = joker || c->suit == kJokerSuit;
        }
        EXPECT_EQ(joker, variant == kJokersWild) << variant;
    }
}

TEST_F(VideoPokerTest, KeysAfterThePopupDoNotDeal) {
    VP m(0);
    open(m, 0, 2, "100");
    m.handleKey('M');  // max bet: 10 on every hand
    EXPECT_EQ(m.state, VP::Dealing);
    runUntil(m, VP::Holding);
    m.handleKey(13);  // all ten last bets set: Enter draws
    EXPECT_EQ(m.state, VP::Drawing);
    runUntil(m, VP::RoundOver);
    click(m, boxes::kInsertMoney);  // closes the round, opens the popup
    EXPECT_EQ(m.state, VP::Betting);
    EXPECT_EQ(m.popupOpen, 1);
    type(m, "500");
    m.handleKey(13);  // inserts, closes the popup, never deals; the last bets are forgotten
    EXPECT_EQ(m.popupOpen, 0);
    EXPECT_EQ(m.state, VP::Betting);
    // Now no popup takes the Enter, so it reaches the deal action. With an empty table and no last
    // bets to repeat, nothing is dealt.
    m.handleKey(13);
    EXPECT_EQ(m.state, VP::Betting);
}

TEST_F(VideoPokerTest, MaxBetWorksUnderThePopup) {
    VP m(0);
    open(m, 0, 2, "20");
    click(m, boxes::kInsertMoney);
    // Only letters for betting pass the popup: M spreads the 20 credits and deals, while the digit
    // typed below goes to the amount instead of holding a card.
    m.handleKey('M');
    EXPECT_EQ(m.state, VP::Dealing);
    EXPECT_EQ(m.popupOpen, 1);
    click(m, boxes::cardBox(0));  // clicks stay ignored while the popup shows
    m.handleKey('4');
    EXPECT_EQ(m.typedAmount, "4");
}

TEST_F(VideoPokerTest, CashingOutReturnsTheTableAndGoesToTheMenu) {
    VP m(2);
    open(m, 2, 3, "100");  // $5: 20 credits
    click(m, boxes::kBetOne);
    click(m, boxes::kBetOne);
    click(m, boxes::kMoreGames);
    EXPECT_EQ(m.state, VP::Menu);
    EXPECT_EQ(m.credits, 0);
    EXPECT_EQ(m.totalBet(), 0);
    // The 18 credits left and the 2 on the table are 20 × $5, so the full $100 comes back.
    EXPECT_EQ(currentPlayer.bankroll, 1000);
    // The menu doesn't remember what was played: game 2 and denomination 3 had been chosen.
    EXPECT_EQ(m.selectedGame, 1);
    EXPECT_EQ(m.selectedDenomination, 0);
}

TEST_F(VideoPokerTest, LeavingMidRoundPlaysItOutAndSaves) {
    struct Case {
        const char* name;
        int stopAt;  // the state the player leaves in
    };
    const Case cases[] = {{"betting", VP::Betting},
                          {"dealing", VP::Dealing},
                          {"holding", VP::Holding},
                          {"drawing", VP::Drawing}};
    for (const Case& c : cases) {
        // Clears the statistics of the previous case, since the checks below expect exact totals.
        initPlayerRecord(currentPlayer);
        currentPlayer.bankroll = 1000;
        std::snprintf(currentPlayer.firstName, sizeof currentPlayer.firstName, "Ada");
        std::snprintf(currentPlayer.saveFileName, sizeof currentPlayer.saveFileName, "SVK00000029.sav");
        // Declared outside the block because the machine, and its wins with it, is gone before the
        // bankroll is checked.
        int64_t before = 0;
        {
            VP m(0);
            open(m, 0, 2, "100");
            m.bets = {5, 5, 5, 0, 0, 0, 0, 0, 0, 0};
            ReelMoneyTestAccess::setCredits(m, 85);
            if (c.stopAt != VP::Betting) click(m, boxes::kDealDraw);
            if (c.stopAt == VP::Holding || c.stopAt == VP::Drawing) runUntil(m, VP::Holding);
            if (c.stopAt == VP::Drawing) {
                click(m, boxes::cardBox(1));
                click(m, boxes::kDealDraw);
                // One short advance and two ticks stop the draw partway, so leaving has to finish
                // hands that are still open.
                clock_.advance(100);
                m.tick();
                m.tick();
            }
            ASSERT_EQ(m.state, c.stopAt) << c.name;
            // The key only asks for the next screen. settleBeforeLeaving does the rest: it plays
            // out a dealt round, pays all credits to the bankroll and writes the save file.
            m.handleKey(27);
            EXPECT_EQ(m.nextScreenId, 100) << c.name;
            m.settleBeforeLeaving();
            EXPECT_EQ(m.state, c.stopAt == VP::Betting ? VP::Betting : VP::RoundOver) << c.name;
            before = m.wins[0] + m.wins[1] + m.wins[2];
            EXPECT_EQ(m.credits, 0) << c.name;
        }
        const int hands = c.stopAt == VP::Betting ? 0 : 3;
        // Undealt bets are returned: 900 + 85 + 15 = 1000. Once dealt, the 15 are spent, leaving
        // 900 + 85 = 985 plus whatever the three hands won.
        const int64_t expected = c.stopAt == VP::Betting ? 1000 : 985 + before;
        EXPECT_EQ(currentPlayer.bankroll, expected) << c.name;
        EXPECT_EQ(currentPlayer.stat(PlayerStat::Spins, 29), hands) << c.name;
        PlayerRecord saved{};
        ASSERT_EQ(readPlayerFile("SVK00000029.sav", saved), SaveLoadResult::Loaded) << c.name;
        EXPECT_EQ(saved.bankroll, expected) << c.name;
        EXPECT_EQ(saved.stat(PlayerStat::Bets, 29), hands) << c.name;
    }
}

// Opening and leaving, as often as the player likes, earns nothing; a dealt round earns its 11 points
// once, when it closes, and leaving closes it.
TEST_F(VideoPokerTest, VipPointsOnlyForDealtRounds) {
    struct Case {
        const char* name;
        int closedRounds;  // rounds dealt, drawn and closed by a click first
        bool betPlaced;    // a bet on the table, not dealt
        int leaveInState;
        int points;
    };
    // Every closed round is worth 11 points whatever was bet, so two rounds give 22. A bet that
    // was never dealt adds nothing, even after an earlier round.
    const Case cases[] = {
        {"opened and left on the menu", 0, false, VP::Menu, 0},
        {"money inserted, left without a deal", 0, false, VP::Betting, 0},
        {"a bet placed, left without a deal", 0, true, VP::Betting, 0},
        {"left while holding: leaving closes the round", 0, false, VP::Holding, 11},
        {"left on the round's result", 0, false, VP::RoundOver, 11},
        {"a round closed, left on the next one's result", 1, false, VP::RoundOver, 22},
        {"a round closed, left with a bet placed", 1, true, VP::Betting, 11},
    };
    for (const Case& c : cases) {
        currentPlayer.vipPoints = 0;
        currentPlayer.bankroll = 1000;
        for (int visit = 0; visit < 3; ++visit) {  // walking up and away again and again
            VP passing(visit);
            passing.handleKey(27);
            passing.settleBeforeLeaving();
        }
        VP m(0);
        if (c.leaveInState != VP::Menu) open(m, 0, 2, "100");
        // Needs the Betting state without a popup. The first M stakes all 100 credits, 10 a hand,
        // so a second round is played with what the first one paid.
        const auto playToResult = [&] {
            m.handleKey('M');
            runUntil(m, VP::Holding);
            click(m, boxes::kDealDraw);
            runUntil(m, VP::RoundOver);
        };
        for (int round = 0; round < c.closedRounds; ++round) {
            playToResult();
            m.handleKey('n');  // closes the round and bets one credit
        }
        if (c.betPlaced) click(m, boxes::kBetOne);
        if (c.leaveInState == VP::Holding) {
            m.handleKey('M');
            runUntil(m, VP::Holding);
        } else if (c.leaveInState == VP::RoundOver) {
            playToResult();
        }
        ASSERT_EQ(m.state, c.leaveInState) << c.name;
        m.handleKey(27);
        m.settleBeforeLeaving();
        EXPECT_EQ(currentPlayer.vipPoints, c.points) << c.name;
    }
}

TEST_F(VideoPokerTest, AMissingCardPictureSaysWhichAndEnds) {
    VP m(0);
    m.loadImages();  // no data tree here: every picture is missing
    // Drops anything recorded so far, so the one message counted below is known to come from tick
    // and not from loading. The list is shared, which is why the test also empties it at the end.
    clearShownMessageBoxes();
    m.tick();
    ASSERT_EQ(shownMessageBoxes().size(), 1u);
    EXPECT_EQ(shownMessageBoxes()[0].text, "Couldn't load card: ..\\gfx\\VideoPoker\\HalfCards\\aceH3.psd");
    EXPECT_EQ(shownMessageBoxes()[0].title, "Error");
    m.tick();
    EXPECT_EQ(shownMessageBoxes().size(), 1u) << "said once";
    clearShownMessageBoxes();
}

// Money only moves by bets lost and wins paid: bankroll + (credits + credits in play) × denomination,
// in cents, changes by (win - bet) × denomination per evaluated hand, and by what cashing out at a cent
// denomination truncates away.
TEST_F(VideoPokerTest, LedgerOverRandomPlay) {
    // The fixed seed makes the same actions come up on each run, so a failing step number can be
    // reached again.
    std::mt19937 gen(2024);
    const Box buttons[] = {boxes::kGameIcons[0],
                           boxes::kGameIcons[3],
                           boxes::kGameIcons[4],
                           boxes::denominationBox(0),
                           boxes::denominationBox(2),
                           boxes::denominationBox(6),
                           boxes::kPlay,
                           boxes::kSpeed,
                           boxes::kBetOne,
                           boxes::kBetAllHands,
                           boxes::kMaxBet,
                           boxes::kDealDraw,
                           boxes::kMoreGames,
                           boxes::kInsertMoney,
                           boxes::cardBox(1),
                           boxes::cardBox(3)};
    // Leaving the machine is not among the keys; it happens once, after the loop. The repeated 8
    // makes erasing three times as likely as any other key.
    const char keys[] = {'M', 'N', 'n', '1', '2', '5', 13, '3', '0', 8, 8, 8};
    currentPlayer.bankroll = 100000;
    VP m(3);
    const auto cents = [&] {
        // The denomination is a float in dollars, so it is rounded to cents; cutting it off could
        // lose one. Before Play has chosen, it is 0 and credits have no value.
        return m.denomination > 0 ? static_cast<int64_t>(std::lround(m.denomination * 100)) : 0;
    };
    // Counts the hands whose result is already in the credits. While drawing, that is the index of
    // the hand being drawn; afterwards it is the run of bet hands from hand 0, which relies on
    // bets having no gaps.
    const auto evaluated = [&] {
        if (m.state == VP::Drawing) return m.drawHand;
        if (m.state != VP::RoundOver) return 0;
        int n = 0;
        while (n < VP::kHands && m.bets[static_cast<size_t>(n)] > 0) ++n;
        return n;
    };
    const auto ledger = [&] {
        return currentPlayer.bankroll * 100LL + (m.credits + m.creditsInPlay()) * cents();
    };
    int64_t expected = ledger();
    int rounds = 0;
    for (int step = 0; step < 20000; ++step) {
        const int stateBefore = m.state;
        const int evaluatedBefore = evaluated();
        // Cashing out (from Betting, or from RoundOver after the round closes) truncates to dollars.
        const int64_t truncated = ((m.credits + (m.state == VP::Betting ? m.totalBet() : 0)) * cents()) % 100;
        const int64_t centsBefore = cents();
        const int action = static_cast<int>(gen() % 10);
        if (action < 4) {
            const Point p = centre(buttons[gen() % std::size(buttons)]);
            m.handleClick(p.x, p.y);
        } else if (action < 7) {
            m.handleKey(keys[gen() % std::size(keys)]);
        } else {
            clock_.advance(gen() % 400);
            m.tick();
        }
        if (stateBefore != VP::Menu && m.state == VP::Menu) expected -= truncated;
        if (stateBefore == VP::RoundOver && m.state != VP::RoundOver) ++rounds;
        // Adds only the hands this step evaluated: going from 2 to 4 adds hands 2 and 3. If the
        // step left a finished round, its hands were counted earlier, so the range is made empty.
        const int from =
            stateBefore == VP::RoundOver && m.state != VP::RoundOver ? evaluated() : evaluatedBefore;
        for (int h = from; h < evaluated(); ++h)
            expected += (m.wins[static_cast<size_t>(h)] - m.bets[static_cast<size_t>(h)]) * centsBefore;
        ASSERT_EQ(ledger(), expected) << "step " << step;
    }
    // Guards against a walk that hardly ever finishes a round, for which the ledger would balance
    // without proving much.
    EXPECT_GT(rounds, 20);
    // Settling may play out the rest of a round, so the hands from this one on still have to be
    // added to the expected sum. From a finished round there are none left.
    const int firstUnpaid = evaluated();
    const int stateBefore = m.state;
    m.settleBeforeLeaving();
    if (stateBefore != VP::RoundOver)
        for (int h = firstUnpaid; h < evaluated(); ++h)
            expected += (m.wins[static_cast<size_t>(h)] - m.bets[static_cast<size_t>(h)]) * cents();
    // Paying out truncates to whole dollars.
    EXPECT_EQ(m.credits, 0);
    // The loss from the final payout must stay under one dollar: 1235 cents may end as 1200, but
    // not as 1135 or 1300.
    EXPECT_LE(currentPlayer.bankroll * 100LL, expected);
    EXPECT_GT(currentPlayer.bankroll * 100LL, expected - 100);
}

}  // namespace
