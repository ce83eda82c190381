#pragma once
// The one list of machines. Each row ties a screen id to its class and to everything the program and
// the tools need of it: the builder the screen factory is handed, the return to player sv-rtp prints, the
// reel-strip pictures and paytable rows the data generator draws. machines/README.md lists exactly these rows
// (a test holds it to that). Adding a machine = its class, one row in machine_registry.cpp, its manifest
// lines, its svplay script.
#include <cstdint>
#include <span>
#include <vector>

#include "casino/screen.h"
#include "casino/screen_factory.h"
#include "machines/machine_row.h"
#include "machines/return_to_player.h"

// Every machine, in screen id order.
std::span<const MachineEntry> machineRegistry();
// The row of a screen id, or nullptr.
const MachineEntry* findMachine(int screenId);
// Hands every machine's builder to the screen factory. The program's entry point, svplay and the tests
// that build machines call it; calling it again changes nothing.
void registerMachines();

// Video poker's variant for screen ids 27-31: 4, 1, 0, 3, 2 (-1 for any other id). One class serves the
// five machines.
int videoPokerVariant(int id);
template <class T>
std::unique_ptr<Screen> buildVideoPoker(int id, int) {
    return std::make_unique<T>(videoPokerVariant(id));
}
