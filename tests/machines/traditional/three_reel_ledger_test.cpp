// The ledger property on every three-reel machine class, through its own screen (nudges, five coins,
// keys on the paytable page included): over random clicks, keys and frames, bankroll + credits x
// denomination + coins bet + win not yet counted changes only by bets and wins, and by the cents a
// cash-out truncates; an insert, at the cap too, buys exactly what it takes. Leaving plays a drawn spin
// out and pays it.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "casino/player_record.h"
#include "engine/clock.h"
#include "machines/traditional/chili_peppers.h"
#include "machines/traditional/deja_vu.h"
#include "machines/traditional/diamond_dice.h"
#include "machines/traditional/five_times_dice_deluxe.h"
#include "machines/traditional/five_times_dice_five_line.h"
#include "machines/traditional/lightning_strikes.h"
#include "machines/traditional/music_bars.h"
#include "machines/traditional/power_play.h"
#include "machines/traditional/precious_metals.h"
#include "machines/traditional/precious_metals_deluxe.h"
#include "machines/traditional/question_marks.h"
#include "machines/traditional/quorvex_super_sevens.h"
#include "machines/traditional/rare_find.h"
#include "machines/traditional/triple_lightning_strikes.h"
#include "machines/traditional/wacky_reels.h"
#include "machines/traditional/white_gold.h"
#include "machines/traditional/wild_dice.h"
#include "tests/machines/click_points.h"
#include "tests/machines/insert_watch.h"

namespace {

namespace boxes = three_reel_boxes;

struct Booked {
    int coins;
    int64_t win;
    float denomination;
};

// The machine with every booked spin noted as well as written into the player record.
template <class Machine>
class Ledgered : public Machine {
public:
    std::vector<Booked> booked;

protected:
    void recordSpin(const machine_money::SpinBooking& spin) override {
        booked.push_back({static_cast<int>(spin.betCoins), spin.win, spin.denomination});
        Machine::recordSpin(spin);
    }
};

int64_t cents(float denomination) {
    return static_cast<int64_t>(denomination * 100.0f + 0.5f);
}

// bankroll + credits + the bet not yet spent + the win not yet counted, in cents.
int64_t ledger(const ThreeReelMachine& m) {
    const auto& s = m.machineRules().states;
    const int state = m.spinState;
    const bool betPending = state == s.idle || state == s.spinStart || state == s.spinning ||
                            state == s.evaluate || (s.nudge != 0 && state == s.nudge);
    const int64_t uncounted = state == s.countUp ? m.win : 0;
    return int64_t{currentPlayer.bankroll} * 100 +
           (m.credits + (betPending ? m.coins : 0) + uncounted) * cents(m.denomination);
}

template <class Machine>
class ThreeReelLedgerTest : public ::testing::Test {
protected:
    void SetUp() override {
        pinRandomSeed(false);
        seedRandom(777);
        pinRandomSeed(true);
    }
    void TearDown() override {
        initPlayerRecord(currentPlayer);
        pinRandomSeed(false);
    }
    ManualClock clock{1000};
};

using Machines =
    ::testing::Types<RareFindScreen, DejaVuScreen, QuorvexSuperSevensScreen, PreciousMetalsScreen,
                     WildDiceScreen, FiveTimesDiceDeluxeScreen, PreciousMetalsDeluxeScreen, MusicBarsScreen,
                     WackyReelsScreen, FiveTimesDiceFiveLineScreen, QuestionMarksScreen, ChiliPeppersScreen,
                     DiamondDiceScreen, LightningStrikesScreen, PowerPlayScreen, TripleLightningStrikesScreen,
                     WhiteGoldScreen>;
TYPED_TEST_SUITE(ThreeReelLedgerTest, Machines);

TYPED_TEST(ThreeReelLedgerTest, MovesOnlyByBetsWinsAndDocumentedTruncations) {
    std::mt19937 pick(20261217);
    const Box targets[] = {boxes::kDenomination,     boxes::kInsertMoneyArea1,
                           boxes::kInsertMoneyArea2, boxes::kPaytableButton,
                           boxes::kPaytableClose,    boxes::kBetMax,
                           boxes::kBetOne,           boxes::kSpin,
                           boxes::kBetMax,           boxes::kSpin};
    const int keys[] = {'0', '1', '2', '5', '9', 13, 8, 'M', 'm', 'N', 'n', '.', ',', 13, 'M'};
    int spins = 0;
    int capInserts = 0;
    for (int episode = 0; episode < 16; ++episode) {
        initPlayerRecord(currentPlayer);
        const bool nearTheCap = episode % 2 == 1;
        currentPlayer.bankroll = (nearTheCap ? 500 : 1) + static_cast<int32_t>(pick() % 5000);
        Ledgered<TypeParam> m;
        if (nearTheCap) {
            // Every other player starts 20 credits under the cap at 5 cents, where a purchase cut to the
            // room could give a part of a dollar away.
            const Point d = centre(boxes::kDenomination);
            while (m.denominationIndex != 0) m.click(d.x, d.y);
            for (const char c : {'4', '9', '9', '\r'}) m.key(c);
        }
        const int maxCoins = m.machineRules().maxCoins;
        for (int action = 0; action < 1500; ++action) {
            const int64_t before = ledger(m);
            const int64_t creditsBefore = m.credits;
            const int denominationBefore = m.denominationIndex;
            const int64_t centsBefore = cents(m.denomination);
            const InsertWatch insert{m.insertMoneyOpen != 0, m.moneyDigits, m.credits, currentPlayer.bankroll,
                                     m.denomination};
            const int heldBefore = (m.spinState == 1 ? m.coins : 0);
            const size_t bookedBefore = m.booked.size();
            const uint32_t roll = pick() % 10;
            if (roll < 4) {
                const Point p = centre(targets[pick() % std::size(targets)]);
                m.click(p.x, p.y);
            } else if (roll < 7) {
                m.key(keys[pick() % std::size(keys)]);
            } else {
                this->clock.advance(pick() % 400);
                m.step();
            }
            int64_t expected = before;
            for (size_t i = bookedBefore; i < m.booked.size(); ++i) {
                expected += (m.booked[i].win - m.booked[i].coins) * cents(m.booked[i].denomination);
            }
            if (m.denominationIndex != denominationBefore) {
                expected -= ((creditsBefore + heldBefore) * centsBefore) % 100;  // trunc on cash-out
            }
            capInserts += insert.cutByCap(m.insertMoneyOpen != 0);
            ASSERT_EQ(ledger(m), expected) << "episode " << episode << ", action " << action;
            ASSERT_GE(m.credits, 0);
            ASSERT_GE(currentPlayer.bankroll, 0);
            ASSERT_LE(m.coins, maxCoins);
        }
        spins += static_cast<int>(m.booked.size());
        // Leaving plays a drawn spin out, then the cash-out truncates the credits' cents.
        const int64_t bankBefore = currentPlayer.bankroll;
        int64_t expected = ledger(m);
        const size_t bookedBefore = m.booked.size();
        m.settleBeforeLeaving();
        for (size_t i = bookedBefore; i < m.booked.size(); ++i) {
            expected += (m.booked[i].win - m.booked[i].coins) * cents(m.booked[i].denomination);
        }
        EXPECT_LE(m.booked.size(), bookedBefore + 1) << "leaving, episode " << episode;
        EXPECT_EQ(m.credits, 0) << "leaving, episode " << episode;
        EXPECT_EQ(int64_t{currentPlayer.bankroll} * 100, expected - (expected - bankBefore * 100) % 100)
            << "leaving, episode " << episode;
        EXPECT_EQ(currentPlayer.stat(PlayerStat::Spins, m.id), static_cast<int32_t>(m.booked.size()));
    }
    EXPECT_GT(spins, 80);  // the run really played
    EXPECT_GT(capInserts, 0);
}

}  // namespace
