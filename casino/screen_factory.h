#pragma once
// The screen factory: from screen id to the function that builds that screen. The shell's screens are in
// its own table (screen_factory.cpp); the machines' builders are handed over by the machine registry
// (machines/machine_registry.h) through registerMachineBuilders, so the shell knows no machine class. An id
// with no builder is not built, and the switcher then leaves the player on the screen they were on.
#include <memory>
#include <span>

#include "casino/screen.h"

// Builds the screen for one id; lastMachineId is the last machine left (the statistics screen opens on it).
using ScreenBuilder = std::unique_ptr<Screen> (*)(int id, int lastMachineId);

struct ScreenFactoryEntry {
    int id;
    ScreenBuilder build;  // nullptr: not built yet
};

// Builders for the common forms of constructor.
template <class T>
std::unique_ptr<Screen> buildPlain(int, int) {
    return std::make_unique<T>();
}
template <class T>
std::unique_ptr<Screen> buildWithLastMachine(int, int lastMachineId) {
    return std::make_unique<T>(lastMachineId);
}

// The machines' builders (ids 0-44), replacing any handed over before; an id left out is not built.
void registerMachineBuilders(std::span<const ScreenFactoryEntry> machines);
// The entry for an id, or nullptr when neither the shell's table nor the machines have it.
const ScreenFactoryEntry* findScreenEntry(int id);
// True when the id has a class to build.
bool canBuildScreen(int id);
// The new screen, or nullptr when the id has no class (yet).
std::unique_ptr<Screen> buildScreen(int id, int lastMachineId);

// Test hook: builds the id with another builder (nullptr: the id cannot be built) until cleared.
void overrideScreenBuilder(int id, ScreenBuilder build);
void clearScreenBuilderOverrides();

// The machines' display names by screen id, in 32-byte slots.
extern const char machineNames[kMachineCount][32];
