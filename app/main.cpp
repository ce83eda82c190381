// Spinvale Slots II: run from the install's bin directory (the data directories are its siblings). The
// entry point is where the shell meets the machines: it hands the machine registry to the screen factory.
#include "casino/game.h"
#include "machines/registry.h"

int main() {
    registerMachines();
    return runGame();
}
