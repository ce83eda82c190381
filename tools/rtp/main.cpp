// Prints the return to player of every machine in the registry that computes one, per bet.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "machines/registry.h"

namespace {

void report(const MachineEntry& machine, uint64_t rounds) {
    std::printf("%s (screen id %d)\n", machine.displayName(), machine.screenId);
    for (const ReturnFigure& f : machine.returnToPlayer(rounds)) {
        if (!f.exact.empty()) {
            std::printf("  %s: %s = %.6f%%  (hit frequency %.4f%%)\n", f.bet.c_str(), f.exact.c_str(),
                        f.percent, 100.0 * f.hitFrequency);
        } else {
            std::printf("  %s: %.4f%% +/- %.4f (95%%, %llu plays)  (hit frequency %.4f%%)\n", f.bet.c_str(),
                        f.percent, f.margin95, static_cast<unsigned long long>(f.plays),
                        100.0 * f.hitFrequency);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && (std::strcmp(argv[1], "-h") == 0 || std::strcmp(argv[1], "--help") == 0)) {
        std::printf(
            "usage: %s [screen id [rounds]]\n"
            "  rounds: how many rounds a simulated machine plays (its own default when left out)\n",
            argv[0]);
        return 0;
    }
    const int only = argc > 1 ? std::atoi(argv[1]) : -1;
    const long long asked = argc > 2 ? std::atoll(argv[2]) : 0;
    const uint64_t rounds = asked > 0 ? static_cast<uint64_t>(asked) : 0;
    int shown = 0;
    for (const MachineEntry& machine : machineRegistry()) {
        if (!machine.returnToPlayer || (only >= 0 && machine.screenId != only)) continue;
        report(machine, rounds);
        ++shown;
    }
    if (shown == 0) {
        std::fprintf(stderr, "no machine with a return to player for screen id %d\n", only);
        return 1;
    }
    return 0;
}
