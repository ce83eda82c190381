// Spinvale Slots II: run from the install's bin directory (the data directories are its siblings). The
// entry point is where the shell meets the machines: it hands the machine registry to the screen factory.
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "casino/game.h"
#include "engine/messagebox.h"
#include "engine/window.h"
#include "machines/machine_registry.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kProgram = "Spinvale Slots II";
constexpr const char* kVersion = "1.1";

// A data tree's bin folder has the game's pictures beside it.
bool isDataTreeBin(const fs::path& dir) {
    std::error_code ec;
    return fs::is_directory(dir / ".." / "gfx", ec);
}

fs::path programFolder() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : exe.parent_path();
}

std::string shown(const fs::path& dir) {
    std::error_code ec;
    const fs::path parent = fs::weakly_canonical(dir / "..", ec);
    return (ec ? dir / ".." : parent).string();
}

// The game finds its data as "..\gfx\..." from its working directory: the working directory when it is a
// data tree's bin, else the program's own folder, as installed games are started from a menu.
fs::path findDataTreeBin() {
    std::error_code ec;
    const fs::path here = fs::current_path(ec);
    if (!ec && isDataTreeBin(here)) return here;
    const fs::path program = programFolder();
    if (!program.empty() && isDataTreeBin(program)) return program;
    return {};
}

void usage(std::FILE* to) {
    std::fprintf(to,
                 "usage: \"%s\" [--help | --version]\n"
                 "Start it from the bin folder of its data tree (beside gfx, sounds, movies, ...), or from\n"
                 "anywhere when the program itself lies in that bin folder.\n",
                 kProgram);
    // Where this start would keep its players: SavedGames beside bin, and the note naming the last one.
    const fs::path bin = findDataTreeBin();
    if (bin.empty()) {
        std::fprintf(to, "Saves go to SavedGames in the data tree (beside bin); none is found from here.\n");
    } else {
        std::fprintf(to, "Saves go to %s/SavedGames, the last player's name to %s/LastPlayerInfo.cfg.\n",
                     shown(bin).c_str(), shown(bin).c_str());
    }
}

bool enterDataTree() {
    const fs::path bin = findDataTreeBin();
    std::error_code ec;
    if (!bin.empty()) {
        fs::current_path(bin, ec);
        if (!ec) return true;
    }
    const fs::path here = fs::current_path(ec);
    const fs::path program = programFolder();
    // Standard error keeps it on one line; the dialog gets a paragraph per point, wrapped to its width.
    const std::string looked = "looked for gfx in " + shown(here) + " (above the working folder)";
    const std::string alsoLooked =
        program.empty() ? "" : "and in " + shown(program) + " (above the program's folder)";
    const std::string remedy = "start the game from the bin folder of its data tree";
    const std::string maker = "bash scripts/run.sh makes one in ./data";
    std::string line = "no game data: " + looked;
    std::string dialog = "No game data.\n\nThe game " + looked;
    if (!alsoLooked.empty()) {
        line += " " + alsoLooked;
        dialog += "\n" + alsoLooked;
    }
    line += "; " + remedy + " (" + maker + ")";
    dialog += ".\n\nStart the game from the bin folder of its data tree: " + maker + ".";
    std::fprintf(stderr, "%s: %s\n", kProgram, line.c_str());
    std::fflush(stderr);
    messageDialog(dialog.c_str(), kProgram);
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            usage(stdout);
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("%s %s\n", kProgram, kVersion);
            return 0;
        }
        std::fprintf(stderr, "%s: unknown option '%s'\n", kProgram, argv[i]);
        usage(stderr);
        return 2;
    }
    if (!enterDataTree()) return 1;
    std::string error;
    if (!openDisplayConnection(error)) {
        std::fprintf(stderr, "%s: no display to show the game on (%s)\n", kProgram, error.c_str());
        return 1;
    }
    registerMachines();
    return runGame();
}
