#pragma once
// The registry's row types: a machine's row and what its tools draw from it. Kept on the ground floor
// of machines/ (the shell and the return report only), so a family or a machine can name its row's
// parts without including the registry, which includes every machine.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "casino/screen_factory.h"
#include "machines/return_to_player.h"

// What the data generator draws for each machine's reel strips and symbol sheets, taken from the
// machines' own tables so the placeholder art always matches the code.
struct StripArt {
    std::string gamePath;  // "..\gfx\<Machine>\<file>.psd"
    int stopWidth;
    int stopHeight;
    std::vector<std::string> stopLabels;  // one per stop (or symbol), top to bottom
    bool withAlpha;
    // Reels cut from a strip at a fractional pitch: the rows from one cell to the next (0: stopHeight)
    // and the row of the first cell's top, which may lie above the picture (that cell is cut off).
    double stopPitch = 0;
    double firstTop = 0;
    // Where a cell's name is set: wrapped onto lines over the whole cell by default. A reel read through
    // a payline across its middle keeps each name on one line (oneLineLabels), so the line never parts
    // a name from its stop; a cell that something is drawn over sets its name in its top labelRows rows.
    bool oneLineLabels = false;
    int labelRows = 0;

    double pitch() const { return stopPitch > 0 ? stopPitch : stopHeight; }
    // First row of cell i (the row where cell i - 1 ends), unclipped.
    int cellTop(int i) const { return static_cast<int>(std::floor(firstTop + pitch() * i)); }
    int pictureHeight() const { return std::max(1, cellTop(static_cast<int>(stopLabels.size()))); }
};

// A paytable page's rows, from the machine's own pay tables: what a combination pays per coin (per line
// on the lines machines), one column per count or coin. A row without pays is a line of text.
struct PayRow {
    std::string what;
    std::vector<int> pays;  // 0 shows as "-"
};
struct PaytableArt {
    std::string gamePath;              // the page picture, listed in the manifest with a `pays` area
    std::vector<std::string> columns;  // the heading: the first column's title, then one per pay column
    std::vector<PayRow> rows;
};

struct MachineEntry {
    int screenId;
    const char* className;  // as machines/README.md names it
    const char* file;       // the class's source, from the repository root
    ScreenBuilder build;
    // The machine's return to player through its own code, exact or simulated (nullptr: none). A
    // simulation plays `rounds` rounds (0: its own default); an exact computation ignores it.
    ReturnReport (*returnToPlayer)(uint64_t rounds) = nullptr;
    // Appends its reel-strip and symbol-sheet pictures, made from its own tables (nullptr: none).
    void (*stripArt)(std::vector<StripArt>& art) = nullptr;
    // Appends its paytable page's rows, made from its own pay tables (nullptr: the manifest writes them).
    void (*paytableArt)(std::vector<PaytableArt>& art) = nullptr;

    // The name the game list, the lobby and the statistics show.
    const char* displayName() const { return machineNames[screenId]; }
};
