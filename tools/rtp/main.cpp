// Prints the exact return to player of the three-reel machines, per coin count.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "machines/special_event/bottom_of_the_ninth_return.h"
#include "machines/traditional/deja_vu.h"
#include "machines/traditional/five_times_dice_deluxe.h"
#include "machines/traditional/music_bars.h"
#include "machines/traditional/precious_metals.h"
#include "machines/traditional/precious_metals_deluxe.h"
#include "machines/traditional/quorvex_super_sevens.h"
#include "machines/traditional/rare_find.h"
#include "machines/traditional/wacky_reels.h"
#include "machines/traditional/wild_dice.h"
#include "tools/rtp/rtp.h"

namespace {
struct Machine {
    const char* name;
    const three_reel::MachineRules& (*rules)();
};

const std::vector<Machine>& machines() {
    static const std::vector<Machine> list = {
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

void report(const Machine& machine) {
    const auto& rules = machine.rules();
    std::printf("%s (screen id %d)\n", machine.name, rules.screenId);
    for (int coins = 1; coins <= rules.maxCoins; ++coins) {
        const rtp::CoinReturn r = rtp::returnToPlayer(rules, coins);
        std::printf("  %d coin%s: %s / %s = %.6f%%  (hit frequency %.4f%%)\n", coins, coins == 1 ? " " : "s",
                    rtp::toString(r.wonPerBet.numerator).c_str(),
                    rtp::toString(r.wonPerBet.denominator).c_str(), r.percent, 100.0 * r.hitFrequency);
    }
}
}  // namespace

// ZEDOZI VA VUZ ORIZA: one row's expected pay, the same at every line and coin count.
void reportBottomOfTheNinth() {
    const auto r = bottom_of_the_ninth::exactReturns();
    std::printf("ZEDOZI VA VUZ ORIZA (screen id 19), per coin at any lines and coins\n");
    std::printf("  no hold:    %llu / %llu = %.6f%%\n", static_cast<unsigned long long>(r.noHold.numerator),
                static_cast<unsigned long long>(r.noHold.denominator), r.noHold.percent());
    std::printf("  best holds: %llu / %llu = %.6f%%\n", static_cast<unsigned long long>(r.bestHolds.numerator),
                static_cast<unsigned long long>(r.bestHolds.denominator), r.bestHolds.percent());
}

int main(int argc, char** argv) {
    if (argc > 1 && (std::strcmp(argv[1], "-h") == 0 || std::strcmp(argv[1], "--help") == 0)) {
        std::printf("usage: %s [screen id]\n", argv[0]);
        return 0;
    }
    const int only = argc > 1 ? std::atoi(argv[1]) : -1;
    int shown = 0;
    for (const Machine& machine : machines()) {
        if (only >= 0 && machine.rules().screenId != only) continue;
        report(machine);
        ++shown;
    }
    if (only < 0 || only == 19) {
        reportBottomOfTheNinth();
        ++shown;
    }
    if (shown == 0) {
        std::fprintf(stderr, "no three-reel machine with screen id %d\n", only);
        return 1;
    }
    return 0;
}
