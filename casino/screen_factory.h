#pragma once
// The screen factory: one table from screen id to the function that builds that screen. Each screen
// class adds its own line to the table in screen_factory.cpp; an id whose class does not exist yet has
// no builder, and the switcher then leaves the player on the screen they were on.
#include <memory>

#include "casino/screen.h"

// Builds the screen for one id; lastMachineId is the last machine left (the statistics screen opens on it).
using ScreenBuilder = std::unique_ptr<Screen> (*)(int id, int lastMachineId);

struct ScreenFactoryEntry {
    int id;
    ScreenBuilder build;  // nullptr: not built yet
};

// Video poker's variant for screen ids 27-31: 4, 1, 0, 3, 2 (-1 for any other id).
int videoPokerVariant(int id);

// Builders for the common forms of constructor.
template <class T>
std::unique_ptr<Screen> buildPlain(int, int) {
    return std::make_unique<T>();
}
template <class T>
std::unique_ptr<Screen> buildWithLastMachine(int, int lastMachineId) {
    return std::make_unique<T>(lastMachineId);
}
template <class T>
std::unique_ptr<Screen> buildVideoPoker(int id, int) {
    return std::make_unique<T>(videoPokerVariant(id));
}

// The entry for an id, or nullptr when the id is not in the table.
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
