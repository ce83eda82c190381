// SVPatch: copies the replacement files in its working directory into the installed game.
#include <cstring>
#include <iostream>

#include "patcher/dialog.h"
#include "platform/registry_file.h"

namespace {

// The caller picks the stream: standard output for requested help, standard error after a bad
// option. The statuses in the text are typed by hand and must follow the kExit constants.
void usage(std::ostream& to) {
    to << "usage: SVPatch [--help]\n"
          "Start it from the folder holding the seven new files. It patches the game folder named by "
          "the \"Path\"\nvalue in "
       << platform::registryFilePath().string()
       << ".\nExit status: 0 patched (or Exit), 1 no game found, 2 a file could not be updated, 3 a bad "
          "option.\n";
}

}  // namespace

int main(int argc, char** argv) {
    // Each pass returns, so only the first argument counts: "--help x" prints the usage and gives
    // 0, "x --help" gives 3.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            usage(std::cout);
            return 0;
        }
        std::cerr << "SVPatch: unknown option '" << argv[i] << "'\n";
        usage(std::cerr);
        return kExitUsage;
    }
    SystemPatchUi ui(std::cin, std::cout);
    return runPatchDialog(ui, platform::registryFilePath());
}
