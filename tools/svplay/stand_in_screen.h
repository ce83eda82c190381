#pragma once
// Stand-ins for shell screens whose classes do not exist yet, so scripts can walk the shell's flow:
// a movie stand-in ends at once (like a missing movie); the others show the common overlay and menu.
#include "casino/screen.h"

class StandInScreen : public Screen {
public:
    explicit StandInScreen(int screenId);
    int tick() override;
    int loadImages() override;
    int handleClick(int x, int y) override;
};

// Registers a stand-in for each of the screens 94-100 that has no class.
void installStandIns();
