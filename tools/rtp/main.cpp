// Prints the exact return to player of the three-reel machines, per coin count, and video poker's return
// for a simple strategy by seeded simulation.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "casino/screen_factory.h"
#include "machines/traditional/deja_vu.h"
#include "machines/traditional/five_times_dice_deluxe.h"
#include "machines/traditional/music_bars.h"
#include "machines/traditional/precious_metals.h"
#include "machines/traditional/precious_metals_deluxe.h"
#include "machines/traditional/quorvex_super_sevens.h"
#include "machines/traditional/rare_find.h"
#include "machines/traditional/wacky_reels.h"
#include "machines/traditional/wild_dice.h"
#include "tools/rtp/bonus_return.h"
#include "tools/rtp/poker_rtp.h"
#include "tools/rtp/rtp.h"

namespace {
struct Machine {
    const char* name;
    const three_reel::MachineRules& (*rules)();
    rtp::BonusReturn (*bonus)(int coins) = nullptr;  // a bonus machine's trigger and bonus
};

const std::vector<Machine>& machines() {
    static const std::vector<Machine> list = {
        {"DERI RIDI", &RareFindScreen::rules},
        {"DEDERO RUREV", &DederoRurevScreen::rules, &rtp::eggBonusReturn},
        {"DEDE VUZU", &DedeVuzuScreen::rules, &rtp::thermometerBonusReturn},
        {"RIDA ZA ZAR", &RidaZaZarScreen::rules, &rtp::tagBonusReturn},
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

void report(const Machine& machine) {
    const auto& rules = machine.rules();
    std::printf("%s (screen id %d)\n", machine.name, rules.screenId);
    for (int coins = 1; coins <= rules.maxCoins; ++coins) {
        const rtp::CoinReturn r = rtp::returnToPlayer(rules, coins);
        std::printf("  %d coin%s: %s%s / %s = %.6f%%  (hit frequency %.4f%%)\n", coins, coins == 1 ? " " : "s",
                    machine.bonus ? "reels " : "", rtp::toString(r.wonPerBet.numerator).c_str(),
                    rtp::toString(r.wonPerBet.denominator).c_str(), r.percent, 100.0 * r.hitFrequency);
        if (!machine.bonus) continue;
        const rtp::BonusReturn b = machine.bonus(coins);
        std::printf("           bonus once in %.2f spins (%s / %s); ", 1.0 / rtp::toDouble(b.triggerFrequency),
                    rtp::toString(b.triggerFrequency.numerator).c_str(),
                    rtp::toString(b.triggerFrequency.denominator).c_str());
        if (b.exactFraction) {
            std::printf("bonus %s / %s = %.6f%%\n", rtp::toString(b.bonusPerBet.numerator).c_str(),
                        rtp::toString(b.bonusPerBet.denominator).c_str(), b.bonusPercent);
            const rtp::Fraction total = rtp::add(r.wonPerBet, b.bonusPerBet);
            std::printf("           with the bonus %s / %s = %.6f%% (exact)\n", rtp::toString(total.numerator).c_str(),
                        rtp::toString(total.denominator).c_str(), 100.0 * rtp::toDouble(total));
        } else {
            std::printf("bonus %.6f%%\n", b.bonusPercent);
            std::printf("           with the bonus %.6f%% (exact expectation over the long run)\n",
                        r.percent + b.bonusPercent);
        }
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
    for (const Machine& machine : machines()) {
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
