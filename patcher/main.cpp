// SVPatch: copies the replacement files in its working directory into the installed game.
#include <iostream>

#include "patcher/dialog.h"
#include "platform/registry_file.h"

int main() {
    SystemPatchUi ui(std::cin, std::cout);
    return runPatchDialog(ui, platform::registryFilePath());
}
