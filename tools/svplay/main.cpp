// svplay: plays a script against the real game, headless. See README.md.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "runner.h"
#include "script.h"

namespace {

void printUsage(std::FILE* to) {
    std::fprintf(to,
                 "usage: svplay --data ROOT [--saves DIR] [--work DIR] [--keep] [--check-every N] SCRIPT\n"
                 "  ROOT   the data tree (its bin directory is where the game runs)\n"
                 "  DIR    saves to start with: *.sav files and an optional LastPlayerInfo.cfg\n"
                 "  N      every Nth frame a screen draws in part is compared with a whole redraw\n"
                 "         (1, every frame, by default; 0 none)\n");
}

// Returns the exit status, so that a failed check can end main with one statement.
int usage() {
    printUsage(stderr);
    return 2;
}

}  // namespace

// Exits with 0 when the script passed or help was asked for, 1 when a command of the script
// failed, and 2 when the script was never run.
int main(int argc, char** argv) {
    RunnerOptions options;
    std::string scriptPath;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Takes the next argument as the option's value and moves i past it, so the loop does not
        // read it again as an option. False when the option is the last argument.
        auto value = [&](std::filesystem::path& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        if (a == "--help" || a == "-h") {
            printUsage(stdout);
            return 0;
        }
        if (a == "--data") {
            if (!value(options.dataRoot)) return usage();
        } else if (a == "--saves") {
            if (!value(options.savesDir)) return usage();
        } else if (a == "--work") {
            if (!value(options.workDir)) return usage();
        } else if (a == "--keep") {
            options.keepWorkDir = true;
        } else if (a == "--check-every") {
            char* end = nullptr;
            if (i + 1 >= argc) return usage();
            const long n = std::strtol(argv[++i], &end, 10);
            // The upper bound also keeps the cast to int below from losing anything.
            if (*end != '\0' || n < 0 || n > 1000000) return usage();
            options.partialCheckEvery = static_cast<int>(n);
        } else if (!a.empty() && a[0] != '-' && scriptPath.empty()) {
            // Only the first bare word is the script; a second one falls through to the usage
            // error.
            scriptPath = a;
        } else {
            return usage();
        }
    }
    if (options.dataRoot.empty() || scriptPath.empty()) return usage();
    // Taken before prepare() moves the process into the private bin directory, so that relative
    // shot paths still land where svplay was called.
    options.baseDir = std::filesystem::current_path();

    std::ifstream file(scriptPath);
    if (!file) {
        std::fprintf(stderr, "svplay: cannot read %s\n", scriptPath.c_str());
        return 2;
    }
    std::stringstream text;
    text << file.rdbuf();
    std::vector<ScriptCommand> script;
    std::string error;
    if (!parseScript(text.str(), script, error)) {
        std::fprintf(stderr, "%s:%s\n", scriptPath.c_str(), error.c_str());
        return 2;
    }

    // Made only after the script has parsed, so a script with a mistake in it leaves no work
    // directory behind.
    Runner runner(options);
    if (!runner.prepare(error)) {
        std::fprintf(stderr, "svplay: %s\n", error.c_str());
        return 2;
    }
    if (!runner.run(script, error)) {
        // The runner's message begins with the line number, so the output reads as path:line:
        // command.
        std::fprintf(stderr, "%s:%s\n", scriptPath.c_str(), error.c_str());
        if (options.keepWorkDir)
            std::fprintf(stderr, "svplay: game tree kept in %s\n", runner.workDir().c_str());
        return 1;
    }
    std::printf("%s: %zu commands passed\n", scriptPath.c_str(), script.size());
    return 0;
}
