#pragma once
// Test support for the three-reel bonus machines: a scratch game tree with a player, a manual clock, a
// scripted generator, and the ledger property run over a real machine screen.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <deque>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "casino/player_record.h"
#include "engine/clock.h"
#include "machines/special_event/three_reel_bonus_machine.h"
#include "tests/machines/click_points.h"
#include "tests/machines/insert_watch.h"
#include "tests/machines/reel_money_access.h"
#include "tests/machines/scratch_tree.h"

namespace bonus_test {

namespace fs = std::filesystem;

// rand15() answers from a queue, then with a fixed value; the generator stands still meanwhile.
class ScriptedRandom {
public:
    explicit ScriptedRandom(int otherwise = 0) : otherwise_(otherwise) {
        setRandomSource([this] {
            if (queue_.empty()) return otherwise_;
            const int v = queue_.front();
            queue_.pop_front();
            return v;
        });
    }
    ~ScriptedRandom() { setRandomSource(nullptr); }
    ScriptedRandom(const ScriptedRandom&) = delete;
    ScriptedRandom& operator=(const ScriptedRandom&) = delete;

    void then(std::initializer_list<int> values) { queue_.insert(queue_.end(), values); }
    void otherwise(int value) { otherwise_ = value; }
    void clear() { queue_.clear(); }
    size_t pending() const { return queue_.size(); }

private:
    std::deque<int> queue_;
    int otherwise_;
};

// A machine screen in a scratch game tree; the player has $1,000.
class BonusMachineTest : public ScratchTreeTest {
protected:
    BonusMachineTest() : ScratchTreeTest(7) {}

    // The popup closed, the intro heard, credits in the machine.
    static void ready(ThreeReelMachine& m, int64_t credits = 100) {
        ReelMoneyTestAccess::setInsertMoneyOpen(m, 0);
        ReelMoneyTestAccess::setIntroPlayed(m, 1);
        ReelMoneyTestAccess::setCredits(m, credits);
    }
    void frame(ThreeReelMachine& m, uint32_t ms) {
        clock_.advance(ms);
        m.tick();
    }
    void runUntil(ThreeReelMachine& m, int state, uint32_t ms = 20) {
        for (int i = 0; i < 20000 && m.spinState != state; ++i) frame(m, ms);
    }
    void runWhile(ThreeReelMachine& m, int state, uint32_t ms = 20) {
        for (int i = 0; i < 20000 && m.spinState == state; ++i) frame(m, ms);
    }
    float stat(PlayerStat row, int id) const { return currentPlayer.statFloat(row, id); }
    int count(PlayerStat row, int id) const { return currentPlayer.stat(row, id); }

    ManualClock clock_{5000};
};

inline int64_t cents(float denomination) {
    return static_cast<int64_t>(denomination * 100.0f + 0.5f);
}

// A machine whose bookings the ledger test sees: every spin's bet and win and every bonus handed over.
template <typename Machine>
class LedgerMachine : public Machine {
public:
    std::vector<int64_t> bookedCents;
    int bonusesBooked = 0;

protected:
    void recordSpin(const machine_money::SpinBooking& spin) override {
        bookedCents.push_back((spin.win - spin.betCoins) * cents(spin.denomination));
        Machine::recordSpin(spin);
    }
    void recordBonusAward(int64_t total) override {
        bookedCents.push_back(total * cents(this->denomination));
        ++bonusesBooked;
        Machine::recordBonusAward(total);
    }
    void recordTriggerSpinStats() override {
        bookedCents.push_back(-this->coins * cents(this->denomination));
        Machine::recordTriggerSpinStats();
    }
};

// A machine that counts the plays of its own effect sound (goose, thermometer, whoosh).
template <typename Machine>
class EffectCounter : public Machine {
public:
    int effects = 0;

protected:
    void playEffect(Sound& sound) override {
        if (&sound == &this->effectSound) ++effects;
        Machine::playEffect(sound);
    }
};

// Spins onto the stops of three weight-table entries (each draw picks its entry; stop delays 300 ms)
// and runs until the spin is evaluated.
inline void spinOnto(ThreeReelMachine& m, ScriptedRandom& draws, ManualClock& clock, int a, int b, int c) {
    draws.then({a, b, c, a, b, c});
    draws.otherwise(0);
    m.handleKey('M');
    for (int i = 0; i < 20000 && m.spinState != m.machineRules().states.evaluate; ++i) {
        clock.advance(10);
        m.tick();
    }
    clock.advance(10);
    m.tick();
}

// bankroll + credits + the bet not yet spent + the win not yet counted, in cents.
inline int64_t ledger(const ThreeReelMachine& m) {
    const auto& s = m.machineRules().states;
    const bool betPending = m.spinState == s.idle || m.spinState == s.spinStart ||
                            m.spinState == s.spinning || m.spinState == s.evaluate;
    const int64_t uncounted = m.spinState == s.countUp ? m.win : 0;
    return int64_t{currentPlayer.bankroll} * 100 +
           (m.credits + (betPending ? m.coins : 0) + uncounted) * cents(m.denomination);
}

// Random clicks (the machine's buttons, its bonus window and the bonus's own buttons), keys and frames
// over a real machine: the ledger moves only by what was booked and by the cents a cash-out truncates; an
// insert, at the cap too, buys exactly what it takes. Leaving at the end pays what the machine holds.
template <typename Machine>
void runLedgerProperty(ManualClock& clock, uint32_t seed, int episodes, int actions, int* spinsOut,
                       int* bonusesOut, std::initializer_list<Box> bonusButtons = {}) {
    namespace boxes = three_reel_boxes;
    std::mt19937 pick(seed);
    std::vector<Box> targets{
        boxes::kDenomination,  boxes::kInsertMoneyArea1, boxes::kInsertMoneyArea2, boxes::kPaytableButton,
        boxes::kPaytableClose, boxes::kBetMax,           boxes::kBetOne,           boxes::kSpin,
        boxes::kBetMax,        Box{300, 480, 10, 10},    Box{300, 480, 10, 10}};
    targets.insert(targets.end(), bonusButtons);
    const int keys[] = {'0', '1', '2', '5', '9', 13, 8, 'M', 'm', 'N', 'n', '.', ',', 13, 'M', 'M'};
    int spins = 0;
    int bonuses = 0;
    int capInserts = 0;
    for (int episode = 0; episode < episodes; ++episode) {
        currentPlayer.bankroll = 1 + static_cast<int32_t>(pick() % 5000);
        LedgerMachine<Machine> m;
        for (int action = 0; action < actions; ++action) {
            const int64_t before = ledger(m);
            const int64_t creditsBefore = m.credits;
            const int denominationBefore = m.denominationIndex;
            const int64_t centsBefore = cents(m.denomination);
            const InsertWatch insert{m.insertMoneyOpen != 0, m.moneyDigits, m.credits, currentPlayer.bankroll,
                                     m.denomination};
            const int heldBefore = m.spinState == m.machineRules().states.idle ? m.coins : 0;
            const size_t bookedBefore = m.bookedCents.size();
            const uint32_t roll = pick() % 10;
            if (roll < 3) {
                const Point p = centre(targets[pick() % targets.size()]);
                m.handleClick(p.x, p.y);
            } else if (roll < 5) {
                m.handleKey(keys[pick() % std::size(keys)]);
            } else {
                clock.advance(pick() % 400);
                m.tick();
            }
            int64_t expected = before;
            for (size_t i = bookedBefore; i < m.bookedCents.size(); ++i) expected += m.bookedCents[i];
            if (m.denominationIndex != denominationBefore) {
                expected -= ((creditsBefore + heldBefore) * centsBefore) % 100;
            }
            capInserts += insert.cutByCap(m.insertMoneyOpen != 0);
            ASSERT_EQ(ledger(m), expected)
                << "episode " << episode << ", action " << action << ", state " << m.spinState;
            ASSERT_GE(m.credits, 0);
            ASSERT_GE(currentPlayer.bankroll, 0);
        }
        spins += currentPlayer.stat(PlayerStat::Spins, m.id);
        bonuses += m.bonusesBooked;
        // Leaving plays a drawn spin out (booked like any other) and forfeits a bonus not handed over.
        const int64_t beforeFinish = ledger(m);
        const size_t bookedBefore = m.bookedCents.size();
        m.finishRoundNow();
        int64_t before = beforeFinish;
        for (size_t i = bookedBefore; i < m.bookedCents.size(); ++i) before += m.bookedCents[i];
        const auto& s = m.machineRules().states;
        EXPECT_TRUE(m.spinState == s.idle || m.spinState == s.roundOver) << "episode " << episode;
        EXPECT_EQ(ledger(m), before) << "finishing the round, episode " << episode;
        const int64_t held = m.credits + (m.spinState == s.idle ? m.coins : 0);
        m.leaveMachine();
        EXPECT_EQ(int64_t{currentPlayer.bankroll} * 100, before - (held * cents(m.denomination)) % 100)
            << "leaving, episode " << episode << ", state " << m.spinState;
        initPlayerRecord(currentPlayer);
    }
    EXPECT_GT(capInserts, 0);
    *spinsOut = spins;
    *bonusesOut = bonuses;
}

}  // namespace bonus_test
