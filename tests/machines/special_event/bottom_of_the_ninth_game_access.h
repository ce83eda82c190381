#pragma once
// Sets a ZEDOZI VA VUZ ORIZA round up for a test: the bet, the holds, the cells and the stops still to
// come, given at once. Assertions read the game's own views, and the spin's position and the bet Enter
// repeats here.
#include "machines/special_event/bottom_of_the_ninth_game.h"

struct BottomOfTheNinthGameTestAccess {
    using Game = BottomOfTheNinthGame;
    using Cells = int[bottom_of_the_ninth::kCells];

    // The bet as if built in the credits (nothing is taken from them).
    static void setBet(Game& g, int lines, int betPerLine) {
        g.lines_ = lines;
        g.betPerLine_ = betPerLine;
    }
    static Cells& cells(Game& g) { return g.cells_; }
    static Cells& targetStops(Game& g) { return g.targetStops_; }
    static int (&held(Game& g))[bottom_of_the_ninth::kReels] { return g.held_; }
    static int (&rowWin(Game& g))[bottom_of_the_ninth::kRows] { return g.rowWin_; }
    static int cellIndex(const Game& g) { return g.cellIndex_; }
    static int lastBetPerLine(const Game& g) { return g.lastBetPerLine_; }
    // A bet Enter may repeat, with the current bet empty, as after a round.
    static void setRepeat(Game& g, int lines, int betPerLine) {
        g.lines_ = 1;
        g.betPerLine_ = 0;
        g.lastLines_ = lines;
        g.lastBetPerLine_ = betPerLine;
        g.repeatAllowed_ = 1;
    }
};
