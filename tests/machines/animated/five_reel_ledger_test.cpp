// A ledger property per five-reel machine, on the real screen classes over random clicks, keys and
// frames: bankroll + (credits + bet held + win still to count) × denomination changes only by the spins'
// bets and wins and the cash-out's truncation; an insert, at the cap too, buys exactly what it takes;
// leaving settles everything into the bankroll.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "casino/player_record.h"
#include "engine/clock.h"
#include "machines/animated/pig_pen.h"
#include "machines/animated/rerude_divez.h"
#include "machines/animated/spellbound.h"
#include "machines/animated/spy_games.h"
#include "tests/machines/click_points.h"
#include "tests/machines/insert_watch.h"

namespace {

// The machine with every booked spin recorded as well.
template <class Machine>
struct Booking : Machine {
    // Filled by both overrides, so playLedger can pick out what one action booked by remembering
    // the size beforehand.
    std::vector<machine_money::SpinBooking> booked;
    void recordSpin(const machine_money::SpinBooking& spin) override {
        booked.push_back(spin);
        Machine::recordSpin(spin);
    }
    // A feature's pays booked as they are drawn count like a spin's win with no bet.
    void recordBonusWinnings(int64_t total) override {
        machine_money::SpinBooking pay;
        pay.win = total;
        booked.push_back(pay);
        Machine::recordBonusWinnings(total);
    }
};

// Adding half before the cast rounds to the nearest cent, since a float product may land just
// under the whole number: 0.05 gives 5.5, cut to 5. It holds for positive denominations only.
int64_t cents(float denomination) {
    return static_cast<int64_t>(denomination * 100.0f + 0.5f);
}

// Total in cents, so that whole-dollar bankroll and coins compare exactly: a bankroll of 990 with
// 200 credits at 0.05 is 99000 + 1000 = 100000. The bankroll is widened first to keep the product
// out of 32-bit range.
template <class Machine>
int64_t ledger(const Booking<Machine>& m) {
    return int64_t{currentPlayer.bankroll} * 100 + (m.credits + m.betHeld + m.win) * cents(m.denomination);
}

// Returns the spins played; `capInserts` counts the inserts the cap cut.
template <class Machine>
int playLedger(uint32_t seed, ManualClock& clock, int& capInserts) {
    // This generator drives only the choice of actions, so a seed replays the same choices.
    std::mt19937 pick(seed);
    const auto& l = Machine::rules().layout;
    const Box targets[] = {l.denomination,   l.insertMoneyA,   l.insertMoneyB,   l.paytableOpen,
                           l.paytableClose,  l.maxBet,         l.coinButtons[0], l.coinButtons[2],
                           l.coinButtons[4], l.lineButtons[0], l.lineButtons[4], l.lineButtons[2]};
    // 13 is Enter and 8 is Backspace; Enter and 'N' stand twice to be drawn more often.
    const int keys[] = {'0', '1', '2', '5', '9', 13, 8, 'M', 'm', 'N', 'n', '.', ',', 13, 'N'};
    int spins = 0;
    for (int episode = 0; episode < 12; ++episode) {
        initPlayerRecord(currentPlayer);
        currentPlayer.bankroll = 1 + static_cast<int32_t>(pick() % 5000);
        Booking<Machine> m;
        for (int action = 0; action < 2000; ++action) {
            // These snapshots must precede the action, which may change every one of them.
            const int64_t before = ledger(m);
            const int64_t heldBefore = m.credits + m.betHeld + m.win;
            const int denominationBefore = m.denominationIndex;
            const int64_t centsBefore = cents(m.denomination);
            const InsertWatch insert{m.insertMoneyOpen != 0, m.moneyDigits, m.credits, currentPlayer.bankroll,
                                     m.denomination};
            const size_t bookedBefore = m.booked.size();
            const uint32_t roll = pick() % 10;
            if (roll < 4) {
                const Point p = centre(targets[pick() % std::size(targets)]);
                m.handleClick(p.x, p.y);
            } else if (roll < 6) {
                m.handleKey(keys[pick() % std::size(keys)]);
            } else {
                clock.advance(pick() % 400);
                m.step();
            }
            int64_t expected = before;
            for (size_t i = bookedBefore; i < m.booked.size(); ++i) {
                // Bets and wins are in coins, so each booking is turned into cents at the
                // denomination in force after the action.
                expected += (m.booked[i].win - m.booked[i].betCoins) * cents(m.denomination);
            }
            if (m.denominationIndex != denominationBefore) {
                // Coins held go back as whole dollars and the odd cents drop out: 30 coins at 0.05
                // are 150 cents, so 50 are lost.
                expected -= (heldBefore * centsBefore) % 100;
            }
            capInserts += insert.cutByCap(m.insertMoneyOpen != 0);
            EXPECT_EQ(ledger(m), expected) << "episode " << episode << ", action " << action;
            // Stopping at the first mismatch keeps one fault from flooding the output; this
            // episode's spins are then left out of the count.
            if (ledger(m) != expected) return spins;
        }
        // Bonus pays count here too, as they sit in the same list.
        spins += static_cast<int>(m.booked.size());
        const int64_t before = ledger(m);
        const size_t bookedBefore = m.booked.size();
        m.finishRoundNow();
        int64_t expected = before;
        for (size_t i = bookedBefore; i < m.booked.size(); ++i) {
            expected += (m.booked[i].win - m.booked[i].betCoins) * cents(m.denomination);
        }
        EXPECT_EQ(ledger(m), expected) << "finishing, episode " << episode;
        // Taken after the round is finished and before settling, which clears the credits: 191
        // coins at 0.05 are 955 cents, so 9 dollars are paid and 55 cents lost.
        const int64_t lost = (m.credits * cents(m.denomination)) % 100;
        m.settleBeforeLeaving();
        EXPECT_EQ(int64_t{currentPlayer.bankroll} * 100, expected - lost) << "leaving, episode " << episode;
        EXPECT_EQ(m.credits, 0);
    }
    return spins;
}

class FiveReelLedger : public ::testing::Test {
protected:
    void SetUp() override {
        // The seed is set between unpinning and pinning, giving each test the same start of 99.
        pinRandomSeed(false);
        seedRandom(99);
        pinRandomSeed(true);
    }
    void TearDown() override {
        pinRandomSeed(false);
        // The player is a global, so it is reset for whatever test runs next.
        initPlayerRecord(currentPlayer);
    }
    ManualClock clock{1000};
};

TEST_F(FiveReelLedger, RerudeDivez) {
    int capInserts = 0;
    // The lower bounds on spins and capped inserts keep the property from passing on a run that
    // hardly played or never met the cap.
    EXPECT_GT(playLedger<RerudeDivezScreen>(361, clock, capInserts), 100);
    EXPECT_GT(capInserts, 0);
}

TEST_F(FiveReelLedger, PigPen) {
    int capInserts = 0;
    EXPECT_GT(playLedger<PigPenScreen>(411, clock, capInserts), 100);
    EXPECT_GT(capInserts, 0);
}

TEST_F(FiveReelLedger, Spellbound) {
    int capInserts = 0;
    EXPECT_GT(playLedger<SpellboundScreen>(421, clock, capInserts), 100);
    EXPECT_GT(capInserts, 0);
}

TEST_F(FiveReelLedger, SpyGames) {
    int capInserts = 0;
    EXPECT_GT(playLedger<SpyGamesScreen>(441, clock, capInserts), 100);
    EXPECT_GT(capInserts, 0);
}

}  // namespace
