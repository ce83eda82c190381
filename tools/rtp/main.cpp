// Prints the return to player of every machine in the registry that computes one, per bet.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "machines/registry.h"

namespace {

void report(const MachineEntry& machine) {
    std::printf("%s (screen id %d)\n", machine.displayName(), machine.screenId);
    for (const ReturnFigure& f : machine.returnToPlayer()) {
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
        std::printf("usage: %s [screen id]\n", argv[0]);
        return 0;
    }
    const int only = argc > 1 ? std::atoi(argv[1]) : -1;
    int shown = 0;
    for (const MachineEntry& machine : machineRegistry()) {
        if (!machine.returnToPlayer || (only >= 0 && machine.screenId != only)) continue;
        report(machine);
        ++shown;
    }
    if (shown == 0) {
        std::fprintf(stderr, "no machine with a return to player for screen id %d\n", only);
        return 1;
    }
    return 0;
}
