#pragma once
// Five-reel machine screens under test: a machine whose next spins show queued windows and whose
// bookings are logged, a scratch game tree to run it in, and the ledger property every machine keeps:
// bankroll + credits × denomination + coins bet + win still to count moves only by bets and wins booked.
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <random>
#include <vector>

#include "casino/player_record.h"
#include "engine/clock.h"
#include "machines/animated/five_reel_machine.h"
#include "tests/machines/click_points.h"
#include "tests/machines/insert_watch.h"
#include "tests/machines/reel_money_access.h"
#include "tests/machines/scratch_tree.h"

namespace fivereeltest {

using ::centre;

namespace fs = std::filesystem;

// The machine M with every spin's window queued by the test (taken as the first reel stops) and every
// booking the game makes logged.
template <class M>
class Forced : public M {
public:
    std::deque<five_reel::Window> forced;
    std::vector<machine_money::SpinBooking> booked;
    std::vector<int64_t> bonusCredits;  // every bonus award and every part of one booked on its own

    using M::collectOrReset;
    using M::finishRoundNow;

protected:
    void onReelStop(int reel) override {
        if (reel == 0 && !forced.empty()) {
            this->reelWindow = forced.front();
            forced.pop_front();
        }
        M::onReelStop(reel);
    }
    void recordSpin(const machine_money::SpinBooking& spin) override {
        booked.push_back(spin);
        M::recordSpin(spin);
    }
    void recordBonusAward(int64_t total) override {
        bonusCredits.push_back(total);
        M::recordBonusAward(total);
    }
    void recordBonusWinnings(int64_t total) override {
        bonusCredits.push_back(total);
        M::recordBonusWinnings(total);
    }
};

// A window from its three rows, each listed reel 1 to 5.
inline five_reel::Window rows(std::array<int, 5> top, std::array<int, 5> middle, std::array<int, 5> bottom) {
    five_reel::Window w{};
    for (int reel = 0; reel < 5; ++reel) {
        w[static_cast<size_t>(five_reel::cellOf(reel, 0))] = top[static_cast<size_t>(reel)];
        w[static_cast<size_t>(five_reel::cellOf(reel, 1))] = middle[static_cast<size_t>(reel)];
        w[static_cast<size_t>(five_reel::cellOf(reel, 2))] = bottom[static_cast<size_t>(reel)];
    }
    return w;
}

// A machine screen in a scratch game tree with no data, a manual clock and a pinned generator; a nameless
// player with $5,000.
class ScreenTest : public ScratchTreeTest {
protected:
    ScreenTest() : ScratchTreeTest(4242) {}
    void SetUp() override {
        ScratchTreeTest::SetUp();
        initPlayerRecord(currentPlayer);
        currentPlayer.bankroll = 5000;
        currentPlayer.optionToggle = 1;
    }
    template <class M>
    void ready(M& m, int64_t credits = 1000) {
        ReelMoneyTestAccess::setInsertMoneyOpen(m, 0);
        ReelMoneyTestAccess::setIntroPlayed(m, 1);
        ReelMoneyTestAccess::setCredits(m, credits);
    }
    void frame(FiveReelMachine& m, uint32_t ms = 20) {
        clock.advance(ms);
        m.tick();
    }
    void runWhile(FiveReelMachine& m, int state, uint32_t ms = 20) {
        for (int i = 0; i < 100000 && m.spinState == state; ++i) frame(m, ms);
    }
    void clickOn(FiveReelMachine& m, const auto& box) {
        const Point p = centre(box);
        m.handleClick(p.x, p.y);
    }
    // 9 lines × coins with the buttons, run to the end of the reels.
    template <class M>
    void spin(Forced<M>& m, const five_reel::Window& window, int coinButton = 0) {
        const auto& layout = m.machineRules().layout;
        m.forced.push_back(window);
        clickOn(m, layout.lineButtons[4]);
        clickOn(m, layout.coinButtons[static_cast<size_t>(coinButton)]);
        ASSERT_EQ(m.spinState, m.machineRules().states.spinStart);
        runWhile(m, m.machineRules().states.spinStart);
        runWhile(m, m.machineRules().states.spinning);
    }

    ManualClock clock{100000};
};

inline int64_t cents(float denomination) {
    return static_cast<int64_t>(denomination * 100.0f + 0.5f);
}

template <class M>
int64_t ledger(const Forced<M>& m) {
    return static_cast<int64_t>(currentPlayer.bankroll) * 100 +
           (m.credits + m.betHeld + m.win) * cents(m.denomination);
}

// Random clicks (buttons, the bonus's places), keys and frames with a trigger window now and then: every
// step the ledger moves by exactly what was booked, and leaving settles everything into the bankroll.
template <class M>
void ledgerProperty(const five_reel::Window& trigger, const std::vector<Point>& bonusPlaces,
                    ManualClock& clock, int episodes = 40, int actions = 2500) {
    std::mt19937 pick(20261217);
    const auto& l = M::rules().layout;
    std::vector<Point> targets;
    for (const Box& r :
         {l.denomination, l.insertMoneyA, l.insertMoneyB, l.paytableOpen, l.paytableClose, l.maxBet,
          l.coinButtons[0], l.coinButtons[2], l.coinButtons[4], l.lineButtons[0], l.lineButtons[4]}) {
        targets.push_back(centre(r));
    }
    targets.insert(targets.end(), bonusPlaces.begin(), bonusPlaces.end());
    const int keys[] = {'0', '1', '2', '5', '9', 13, 8, 'M', 'm', 'N', 'n', '.', ',', 13, 'N'};
    size_t bookedTotal = 0;
    size_t bonuses = 0;
    int capInserts = 0;
    for (int episode = 0; episode < episodes; ++episode) {
        const bool nearTheCap = episode % 2 == 1;
        currentPlayer.bankroll = (nearTheCap ? 500 : 1) + static_cast<int32_t>(pick() % 5000);
        Forced<M> m;
        // Every other player starts 20 credits under the cap (at the opening 5 cents, through the popup the
        // machine opens with), where any later purchase is cut to the room.
        if (nearTheCap) {
            for (const int ch : {int{'4'}, int{'9'}, int{'9'}, 13}) m.handleKey(ch);
        }
        for (int action = 0; action < actions; ++action) {
            if (pick() % 30 == 0) m.forced.push_back(trigger);
            const int64_t before = ledger(m);
            const int64_t heldBefore = m.credits + m.betHeld + m.win;
            const int denominationBefore = m.denominationIndex;
            const int64_t centsBefore = cents(m.denomination);
            const InsertWatch insert{m.insertMoneyOpen != 0, m.moneyDigits, m.credits, currentPlayer.bankroll,
                                     m.denomination};
            const size_t bookedBefore = m.booked.size();
            const size_t bonusBefore = m.bonusCredits.size();
            const uint32_t roll = pick() % 10;
            if (roll < 4) {
                const Point p = targets[pick() % targets.size()];
                m.handleClick(p.x, p.y);
            } else if (roll < 5) {
                m.handleKey(keys[pick() % std::size(keys)]);
            } else {
                clock.advance(pick() % 400);
                m.tick();
            }
            int64_t expected = before;
            for (size_t i = bookedBefore; i < m.booked.size(); ++i) {
                expected += (m.booked[i].win - m.booked[i].betCoins) * cents(m.denomination);
            }
            for (size_t i = bonusBefore; i < m.bonusCredits.size(); ++i)
                expected += m.bonusCredits[i] * cents(m.denomination);
            if (m.denominationIndex != denominationBefore) {
                expected -= (heldBefore * centsBefore) % 100;  // trunc on cash-out
            }
            // An insert buys credits worth exactly the dollars it takes, at the cap as anywhere.
            capInserts += insert.cutByCap(m.insertMoneyOpen != 0);
            ASSERT_EQ(ledger(m), expected)
                << "episode " << episode << ", action " << action << ", state " << m.spinState;
            ASSERT_GE(m.credits, 0);
        }
        const int64_t before = ledger(m);
        const size_t bookedBefore = m.booked.size();
        const size_t bonusBefore = m.bonusCredits.size();
        m.finishRoundNow();
        int64_t expected = before;
        for (size_t i = bookedBefore; i < m.booked.size(); ++i) {
            expected += (m.booked[i].win - m.booked[i].betCoins) * cents(m.denomination);
        }
        for (size_t i = bonusBefore; i < m.bonusCredits.size(); ++i)
            expected += m.bonusCredits[i] * cents(m.denomination);
        ASSERT_EQ(ledger(m), expected) << "settling, episode " << episode;
        EXPECT_EQ(m.betHeld + m.win, 0) << "settling, episode " << episode;
        bookedTotal += m.booked.size();
        bonuses += m.bonusCredits.size();
    }
    EXPECT_GT(bookedTotal, 100u);  // the run really played
    EXPECT_GT(bonuses, 0u);        // and reached its bonus or feature
    EXPECT_GT(capInserts, 0);      // and inserted money the cap cut
}

}  // namespace fivereeltest
