#pragma once
// What the data generator draws for each machine's reel strips and symbol sheets, taken from the
// machines' own tables so the placeholder art always matches the code.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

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

// One entry per strip or sheet picture, from every machine in the registry (machines/registry.h) that
// draws its strips from its own tables.
std::vector<StripArt> machineStripArt();

// One entry per paytable page that a machine in the registry derives from its own tables.
std::vector<PaytableArt> machinePaytableArt();
