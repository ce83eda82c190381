#pragma once
// Checks every three-reel machine's data goes through: its paytable as a table of cases, and its
// weight tables against the per-stop counts and the symbols a player sees.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <span>

#include "machines/traditional/three_reel_rules.h"

struct PayCase {
    three_reel::Symbols symbols;
    int coins;
    int win;
};

inline void expectPays(three_reel::Evaluator::OnPayline evaluate, std::span<const PayCase> cases) {
    for (const PayCase& c : cases) {
        EXPECT_EQ(evaluate(c.symbols, c.coins), c.win)
            << c.symbols[0] << "," << c.symbols[1] << "," << c.symbols[2] << " with " << c.coins << " coins";
    }
}

// A paytable that reads the stops: the win for the reels resting on `stops` (no draw source).
struct StopCase {
    three_reel::Stops stops;
    int coins;
    int win;
};

inline void expectStopPays(const three_reel::MachineRules& rules, std::span<const StopCase> cases) {
    for (const StopCase& c : cases) {
        const three_reel::Spin spin{rules.reelStrip, c.stops, c.coins};
        EXPECT_EQ(rules.evaluate(spin), c.win) << "stops " << c.stops[0] << "," << c.stops[1] << ","
                                               << c.stops[2] << " with " << c.coins << " coins";
    }
}

// A reel's table: 64 entries (or `entries`), the stops in ascending order, each as often as `perStop`
// says, and the symbols a player sees (index = symbol id).
inline void expectWeightTable(const three_reel::MachineRules& rules, int reel,
                              const std::map<int, int>& perStop, const std::map<int, int>& perSymbol,
                              size_t entries = 64) {
    const auto table = rules.stopWeights[static_cast<size_t>(reel)];
    ASSERT_EQ(table.size(), entries) << "reel " << reel;
    std::map<int, int> counted;
    int previous = -1;
    for (const int stop : table) {
        EXPECT_GE(stop, previous) << "reel " << reel << ": stops in ascending order";
        EXPECT_LT(stop, static_cast<int>(rules.reelStrip.size())) << "reel " << reel;
        previous = stop;
        ++counted[stop];
    }
    std::map<int, int> listed;
    for (const auto& [stop, count] : perStop) {
        if (count > 0) listed[stop] = count;
    }
    EXPECT_EQ(counted, listed) << "reel " << reel;
    const std::array<int, 16> symbols = three_reel::symbolCounts(rules, reel);
    std::map<int, int> seen;
    for (size_t s = 0; s < symbols.size(); ++s) {
        if (symbols[s] > 0) seen[static_cast<int>(s)] = symbols[s];
    }
    EXPECT_EQ(seen, perSymbol) << "reel " << reel;
}

// A nudge machine's listed stops: each a blank, moved to `after`, which shows `symbol`.
struct NudgeCase {
    int stop, after, symbol;
};

inline void expectNudges(const three_reel::MachineRules& rules, std::span<const NudgeCase> cases) {
    EXPECT_EQ(rules.nudgeStops.size(), cases.size());
    for (const NudgeCase& c : cases) {
        EXPECT_EQ(rules.reelStrip[static_cast<size_t>(c.stop)], 1) << "stop " << c.stop;
        EXPECT_EQ(three_reel::stopAfterNudge(rules, c.stop), c.after) << "stop " << c.stop;
        EXPECT_EQ(rules.reelStrip[static_cast<size_t>(c.after)], c.symbol) << "stop " << c.stop;
    }
}

// The machine's common data: screen id, coins, VIP points, jingle thresholds, state numbers.
struct MachineData {
    int screenId;
    int maxCoins;
    int vipPoints;
    three_reel::JingleThresholds jingles;
    int roundOver;
    int nudge;
};

inline void expectMachineData(const three_reel::MachineRules& rules, const MachineData& d) {
    EXPECT_EQ(rules.screenId, d.screenId);
    EXPECT_EQ(rules.maxCoins, d.maxCoins);
    EXPECT_EQ(rules.vipPointsPerSpin, d.vipPoints);
    EXPECT_EQ(rules.jingles.jackpot, d.jingles.jackpot);
    EXPECT_EQ(rules.jingles.bigPay1, d.jingles.bigPay1);
    EXPECT_EQ(rules.jingles.bigPay2, d.jingles.bigPay2);
    EXPECT_EQ(rules.states.idle, 1);
    EXPECT_EQ(rules.states.roundOver, d.roundOver);
    EXPECT_EQ(rules.states.nudge, d.nudge);
}
