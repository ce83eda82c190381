// What holds for every three-reel bonus machine: the spin that starts its bonus is money bet like any
// spin, whatever the machine pays for its line or gives in VIP points.
#include "machines/special_event/three_reel_bonus_machine.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "machines/special_event/dede_vuzu.h"
#include "machines/special_event/dedero_rurev.h"
#include "machines/special_event/duvizu_radod.h"
#include "machines/special_event/rida_za_zar.h"
#include "machines/special_event/treasure_hunter.h"
#include "machines/special_event/vare_rizez.h"
#include "machines/special_event/vedidev_aderira.h"
#include "tests/machines/reel_money_access.h"
#include "tests/machines/special_event/bonus_machine_support.h"

namespace {

using bonus_test::BonusMachineTest;
using bonus_test::ScriptedRandom;

struct TriggerDraws {
    int a = -1, b = -1, c = -1;
};

// The first weight-table entries, one per reel, whose stops start the machine's bonus at its most coins.
template <class M>
TriggerDraws firstTrigger() {
    const auto& rules = M::rules();
    const auto& bonus = M::bonus();
    const auto stopAt = [&](int reel, int entry) {
        return rules.stopWeights[static_cast<size_t>(reel)][static_cast<size_t>(entry)];
    };
    for (int a = 0; a < 64; ++a) {
        for (int b = 0; b < 64; ++b) {
            for (int c = 0; c < 64; ++c) {
                const three_reel::Stops stops{stopAt(0, a), stopAt(1, b), stopAt(2, c)};
                three_reel::Symbols symbols{};
                for (size_t r = 0; r < 3; ++r) symbols[r] = rules.reelStrip[static_cast<size_t>(stops[r])];
                if ((bonus.triggers && bonus.triggers(symbols, rules.maxCoins)) ||
                    (bonus.triggersAtStops && bonus.triggersAtStops(stops, rules.maxCoins)))
                    return {a, b, c};
            }
        }
    }
    return {};
}

struct Case {
    const char* name;
    std::function<std::unique_ptr<ThreeReelBonusMachine>()> build;
    TriggerDraws draws;
    int vipPoints;  // what the triggering spin earns
};

template <class M>
Case caseOf(const char* name, int vipPoints, TriggerDraws draws = firstTrigger<M>()) {
    return {name, [] { return std::make_unique<M>(); }, draws, vipPoints};
}

using ThreeReelBonusMachineTest = BonusMachineTest;

// Bet max at a quarter on stops that start the bonus: the bet is in MoneyBet and the spin is counted
// before the bonus begins; only its VIP points differ from machine to machine.
TEST_F(ThreeReelBonusMachineTest, TriggeringSpinBooksItsBet) {
    const Case cases[] = {
        caseOf<VedidevAderiraScreen>("VEDIDEV ADERIRA", 0),
        // 7, 7 and the right reel's bonus stop 17.
        caseOf<DuvizuRadodScreen>("DUVIZU RADOD", 0, {10, 10, 43}),
        caseOf<VareRizezScreen>("VARE RIZEZ", 8),
        caseOf<DederoRurevScreen>("DEDERO RUREV", 8),
        caseOf<DedeVuzuScreen>("DEDE VUZU", 8),
        caseOf<RidaZaZarScreen>("RIDA ZA ZAR", 8),
        caseOf<TreasureHunterScreen>("VERAVORA ZEVARU", 8),
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_GE(c.draws.a, 0) << "no stops start the bonus";
        initPlayerRecord(currentPlayer);
        currentPlayer.bankroll = 1000;
        ScriptedRandom draws;
        auto m = c.build();
        const int id = m->id;
        const auto& s = m->machineRules().states;
        const int coins = m->machineRules().maxCoins;
        ReelMoneyTestAccess::setDenomination(*m, 2);
        ready(*m);
        draws.then({c.draws.a, c.draws.b, c.draws.c, c.draws.a, c.draws.b, c.draws.c});
        m->handleKey('M');
        runUntil(*m, s.bonusIntro, 10);
        ASSERT_EQ(m->spinState, s.bonusIntro);
        const float bet = 0.25f * static_cast<float>(coins);
        EXPECT_FLOAT_EQ(stat(PlayerStat::MoneyBet, id), bet);
        EXPECT_EQ(count(PlayerStat::Bets, id), 1);
        EXPECT_EQ(count(PlayerStat::Spins, id), 1);
        // What the line paid (counted up first on VARE RIZEZ) less the bet.
        EXPECT_FLOAT_EQ(stat(PlayerStat::WonLoss, id), 0.25f * static_cast<float>(m->win + m->paid) - bet);
        EXPECT_EQ(count(PlayerStat::SpinsWon, id) + count(PlayerStat::SpinsLost, id), 1);
        EXPECT_EQ(currentPlayer.vipPoints, c.vipPoints);
    }
}

}  // namespace
