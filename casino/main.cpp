// Spinvale Slots II: run from the install's bin directory (the data directories are its siblings).
#include "casino/game.h"

int main() {
    return runGame();
}
