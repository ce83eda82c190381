#pragma once
// The real game's window and display, opened in the generated data tree's bin directory (SV_DATA_TREE),
// for a suite that draws screens with the tree's own pictures: entered as the suite begins, left as it
// ends. Without the tree, or where the display refuses the mode, enter says false and the suite skips.
#include <cstdlib>
#include <filesystem>

#include "engine/display.h"
#include "engine/window.h"
#include "machines/machine_registry.h"

struct DataTreeDisplay {
    // In the tree's bin directory with every machine registered and the display set to bitsPerPixel
    // (or what it took instead).
    static bool enter(int bitsPerPixel) {
        namespace fs = std::filesystem;
        const char* tree = std::getenv("SV_DATA_TREE");
        if (!tree || !fs::is_directory(fs::path(tree) / "bin")) return false;
        previous() = fs::current_path();
        fs::current_path(fs::path(tree) / "bin");
        registerMachines();
        mainWindow.create("Spinvale Slots II", nullptr, nullptr, 0, 0, 0, 800, 600);
        display.init();
        return display.setMode(&mainWindow, 800, 600, bitsPerPixel) == 0;
    }
    static void leave() {
        if (mainWindow.exists()) mainWindow.destroy();
        if (!previous().empty()) std::filesystem::current_path(previous());
        previous().clear();
    }

private:
    static std::filesystem::path& previous() {
        static std::filesystem::path where;  // the directory the suite started in
        return where;
    }
};
