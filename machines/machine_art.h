#pragma once
// What the data generator draws for each machine's reel strips and symbol sheets, taken from the
// machines' own tables so the placeholder art always matches the code.
#include <string>
#include <vector>

struct StripArt {
    std::string gamePath;  // "..\gfx\<Machine>\<file>.psd"
    int stopWidth;
    int stopHeight;
    std::vector<std::string> stopLabels;  // one per stop (or symbol), top to bottom
    bool withAlpha;
};

// One entry per strip or sheet picture; each machine adds its own, built from its class's tables.
std::vector<StripArt> machineStripArt();
