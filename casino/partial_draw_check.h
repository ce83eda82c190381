#pragma once
// A screen that draws only what changed since the frame it presented last can have each frame it drew
// that way compared with a whole redraw of the same state. The scripted-play runner turns the check on
// for every script, so a script that brings such a screen into any state (a panel open, the dropdown
// sliding) finds a part the changed-parts frame left stale. Off, a frame pays one test of a flag.
#include <cstdint>
#include <functional>
#include <string>

struct PartialDrawCheck {
    bool on = false;
    int every = 1;                // compares every Nth frame drawn in part
    uint64_t partialFrames = 0;   // frames drawn in part while on
    uint64_t comparedFrames = 0;  // of those, compared with a whole redraw
    uint64_t unequalFrames = 0;
    std::string firstDifference;  // the screen, its frame and the first pixel that differed
};
PartialDrawCheck& partialDrawCheck();

// Called by a screen right after it drew a frame in part into the back surface (or from copies it keeps
// of earlier drawing, as the lobby's composed layers). When a comparison is due, drawWhole draws the same
// state whole into a copy of that frame put in the back surface's place (so what a whole redraw leaves
// untouched stays as drawn), and the two are compared. drawWhole must change no state the next frame
// depends on.
void checkPartialDraw(const char* screen, const std::function<void()>& drawWhole);
