// Prints the exact return to player of the reel machines (the three-reel machines per coin count, the
// five-reel machines per coin for their line pays, scatter pays and free spins) and video poker's return
// for a simple strategy by seeded simulation.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "casino/screen_factory.h"
#include "machines/animated/rerude_divez.h"
#include "machines/traditional/deja_vu.h"
#include "machines/traditional/five_times_dice_deluxe.h"
#include "machines/traditional/music_bars.h"
#include "machines/traditional/precious_metals.h"
#include "machines/traditional/precious_metals_deluxe.h"
#include "machines/traditional/quorvex_super_sevens.h"
#include "machines/traditional/rare_find.h"
#include "machines/traditional/wacky_reels.h"
#include "machines/traditional/wild_dice.h"
#include "tools/rtp/five_reel_rtp.h"
#include "tools/rtp/poker_rtp.h"
#include "tools/rtp/rtp.h"

namespace {
struct ThreeReel {
    const char* name;
    const three_reel::MachineRules& (*rules)();
};
struct FiveReel {
    const char* name;
    const five_reel::MachineRules& (*rules)();
};

const std::vector<ThreeReel>& threeReelMachines() {
    static const std::vector<ThreeReel> list = {
        {"DERI RIDI", &RareFindScreen::rules},
        {"5 VEVOD IZIZ URIRIR", &FiveTimesDiceDeluxeScreen::rules},
        {"DOZO RI", &DejaVuScreen::rules},
        {"ZODED ARAD", &MusicBarsScreen::rules},
        {"QUORVEX SUPER SEVENS", &QuorvexSuperSevensScreen::rules},
        {"DIZUZADI RAVAZU VEVODE", &PreciousMetalsDeluxeScreen::rules},
        {"ROZUVARO DIDURI", &PreciousMetalsScreen::rules},
        {"RODUZ OREVI", &WackyReelsScreen::rules},
        {"VERU ZARO", &WildDiceScreen::rules},
    };
    return list;
}

const std::vector<FiveReel>& fiveReelMachines() {
    static const std::vector<FiveReel> list = {
        {"RERUDE DIVEZ", &RerudeDivezScreen::rules},
    };
    return list;
}

void report(const ThreeReel& machine) {
    const auto& rules = machine.rules();
    std::printf("%s (screen id %d)\n", machine.name, rules.screenId);
    for (int coins = 1; coins <= rules.maxCoins; ++coins) {
        const rtp::CoinReturn r = rtp::returnToPlayer(rules, coins);
        std::printf("  %d coin%s: %s / %s = %.6f%%  (hit frequency %.4f%%)\n", coins, coins == 1 ? " " : "s",
                    rtp::toString(r.wonPerBet.numerator).c_str(),
                    rtp::toString(r.wonPerBet.denominator).c_str(), r.percent, 100.0 * r.hitFrequency);
    }
}

void report(const FiveReel& machine) {
    namespace five = rtp::five;
    const auto& rules = machine.rules();
    std::printf("%s (screen id %d, five reels)\n", machine.name, rules.screenId);
    const five::LineFigures line = five::lineFigures(rules);
    std::printf("  line pays per coin, any lines: %s = %.6f%%  (a line pays on %.4f%% of spins)\n",
                line.perCoin.fraction().c_str(), 100.0 * line.perCoin.value(),
                100.0 * line.hitChance.value());
    five::Exact base = line.perCoin;
    if (rules.scatterPays) {
        const five::Exact scatter = five::scatterPerCoin(rules);
        std::printf("  scatter pays per coin: %s = %.6f%%\n", scatter.fraction().c_str(),
                    100.0 * scatter.value());
        base = base + scatter;
    }
    std::printf("  total per coin, any lines%s: %.6f%%\n", rules.freeSpinCount ? " below all" : "",
                100.0 * base.value());
    if (rules.freeSpinCount) {
        const five::Exact chance = five::freeSpinChance(rules);
        const five::Exact full = five::returnWithFreeSpins(rules);
        std::printf("  %d lines with %d free spins at %dx (started on %.6f%% of spins): %s = %.6f%%\n",
                    rules.lineCount, rules.freeSpinCount, rules.freeSpinMultiplier, 100.0 * chance.value(),
                    full.fraction().c_str(), 100.0 * full.value());
    }
}

// Rounds of ten hands per game: enough for a confidence interval of about half a percent.
constexpr int64_t kPokerRounds = 300000;
constexpr uint32_t kPokerSeed = 1;

void reportPoker(int variant, int64_t rounds) {
    const rtp::PokerReturn r = rtp::simulatePoker(variant, rounds, kPokerSeed);
    const int id = video_poker::kStatisticsScreenId[variant];
    std::printf("%s (screen id %d), simple strategy, %lld hands, seed %u\n", machineNames[id], id,
                static_cast<long long>(r.hands), kPokerSeed);
    std::printf("  10 credits a hand: %.3f%% +- %.3f%% (95%%)\n", r.maxBetPercent, r.maxBetHalfWidth);
    std::printf("  1-9 credits a hand: %.3f%% +- %.3f%% (95%%)  (hit frequency %.3f%%)\n", r.oneCreditPercent,
                r.oneCreditHalfWidth, 100.0 * r.hitFrequency);
}
}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && (std::strcmp(argv[1], "-h") == 0 || std::strcmp(argv[1], "--help") == 0)) {
        std::printf("usage: %s [screen id] [video poker rounds]\n", argv[0]);
        return 0;
    }
    const int only = argc > 1 ? std::atoi(argv[1]) : -1;
    const int64_t rounds = argc > 2 ? std::max(1LL, std::atoll(argv[2])) : kPokerRounds;
    int shown = 0;
    for (const ThreeReel& machine : threeReelMachines()) {
        if (only >= 0 && machine.rules().screenId != only) continue;
        report(machine);
        ++shown;
    }
    for (const FiveReel& machine : fiveReelMachines()) {
        if (only >= 0 && machine.rules().screenId != only) continue;
        report(machine);
        ++shown;
    }
    for (int variant = 0; variant < video_poker::kVariantCount; ++variant) {
        if (only >= 0 && video_poker::kStatisticsScreenId[variant] != only) continue;
        reportPoker(variant, rounds);
        ++shown;
    }
    if (shown == 0) {
        std::fprintf(stderr, "no machine with screen id %d\n", only);
        return 1;
    }
    return 0;
}
