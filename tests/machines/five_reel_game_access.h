#pragma once
// Sets a five-reel round up for a test: the bet a player would have made, the state a round would
// reach, given at once. Assertions read the game's own views.
#include <cstdint>

#include "machines/animated/five_reel_game.h"

struct FiveReelGameTestAccess {
    static void setLines(FiveReelGame& m, int lines) { m.lines_ = lines; }
    static void setBetPerLine(FiveReelGame& m, int coins) { m.betPerLine_ = coins; }
    static void setTotalBet(FiveReelGame& m, int64_t total) { m.totalBet_ = total; }
    static void setLastBet(FiveReelGame& m, int64_t last) { m.lastBet_ = last; }
    static void setState(FiveReelGame& m, int state) { m.spinState_ = state; }
    static void setBonusTriggered(FiveReelGame& m, int armed) { m.bonusTriggered_ = armed; }
};
