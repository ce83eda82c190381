// Prints the return to player of every machine in the registry that computes one, per bet.
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "machines/machine_registry.h"

namespace {

// percent is printed as it comes, while hitFrequency is a fraction and is scaled by 100. A figure
// with an exact text shows that text; one without shows its margin and number of plays instead.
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

void usage(std::FILE* to, const char* program) {
    std::fprintf(
        to,
        "usage: %s [screen id [rounds]]\n"
        "  screen id: one machine with a return to player, or \"all\" (all of them, also when left out)\n"
        "  rounds: how many rounds a simulated machine plays (its own default when left out)\n",
        program);
}

// A whole decimal number from min up, nothing else in the text.
std::optional<long long> parseCount(const char* text, long long min) {
    // strtoll alone would skip leading spaces and take a sign, so the first character must be a
    // digit; this also turns away empty text.
    if (text[0] < '0' || text[0] > '9') return std::nullopt;
    char* end = nullptr;
    errno = 0;
    const long long value = std::strtoll(text, &end, 10);
    // errno catches a number too large for long long, and *end catches trailing text such as
    // "12x".
    if (errno != 0 || *end != '\0' || value < min) return std::nullopt;
    return value;
}

int badArguments(const char* program, const char* what, const char* text) {
    std::fprintf(stderr, "%s: %s: %s\n", program, what, text);
    usage(stderr, program);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    const char* program = argv[0];
    if (argc > 1 && (std::strcmp(argv[1], "-h") == 0 || std::strcmp(argv[1], "--help") == 0)) {
        usage(stdout, program);
        return 0;
    }
    if (argc > 3) return badArguments(program, "too many arguments", argv[3]);
    // -1 stands for every machine, which cannot clash with a typed id because parseCount takes
    // those from 0 up.
    int only = -1;
    if (argc > 1 && std::strcmp(argv[1], "all") != 0) {
        const auto id = parseCount(argv[1], 0);
        // The upper bound is tested before the cast to int, so a huge number cannot wrap round to
        // the id of an existing machine.
        const MachineEntry* machine = id && *id <= 9999 ? findMachine(static_cast<int>(*id)) : nullptr;
        if (!machine || !machine->returnToPlayer)
            return badArguments(program, "no machine with a return to player has screen id", argv[1]);
        only = machine->screenId;
    }
    // 0 means that no number was given; the minimum of 1 below keeps a typed value from meaning
    // the same.
    uint64_t rounds = 0;
    if (argc > 2) {
        const auto asked = parseCount(argv[2], 1);
        if (!asked) return badArguments(program, "rounds must be a whole number from 1", argv[2]);
        rounds = static_cast<uint64_t>(*asked);
    }
    for (const MachineEntry& machine : machineRegistry()) {
        // With "all", machines without a return function are passed over here; a single id was
        // already refused above if it had none.
        if (!machine.returnToPlayer || (only >= 0 && machine.screenId != only)) continue;
        report(machine, rounds);
    }
    return 0;
}
