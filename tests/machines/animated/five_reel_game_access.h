#pragma once
// Sets a five-reel round up for a test: the bet a player would have made, the state a round would
// reach, given at once. Assertions read the game's own views, and the window and win display (which
// only the machines see) here.
#include <cstddef>
#include <cstdint>

#include <memory>

#include "machines/animated/five_reel_game.h"
#include "machines/animated/five_reel_machine.h"

struct FiveReelGameTestAccess {
    static void setLines(FiveReelGame& m, int lines) { m.lines_ = lines; }
    static void setBetPerLine(FiveReelGame& m, int coins) { m.betPerLine_ = coins; }
    static void setTotalBet(FiveReelGame& m, int64_t total) { m.totalBet_ = total; }
    static void setLastBet(FiveReelGame& m, int64_t last) { m.lastBet_ = last; }
    static void setState(FiveReelGame& m, int state) { m.spinState_ = state; }
    static void setBonusTriggered(FiveReelGame& m, int armed) { m.bonusTriggered_ = armed; }
    // The bonus intro begins now, as a round with the bonus armed enters it.
    static void enterBonusIntro(FiveReelGame& m) { m.enterBonusIntro(); }
    static void setReelWindow(FiveReelGame& m, const five_reel::Window& window) { m.reelWindow = window; }
    static void setCell(FiveReelGame& m, int cell, int symbol) {
        m.reelWindow[static_cast<size_t>(cell)] = symbol;
    }
    static void setReelsStopped(FiveReelGame& m, int reels) { m.reelsStopped = reels; }
    static void setStopDelay(FiveReelGame& m, uint32_t ms) { m.stopDelay = ms; }
    static void setCountUpTime(FiveReelGame& m, uint32_t time) { m.countUpTime = time; }
    static void setPaytableOpen(FiveReelGame& m, int open) { m.setPaytableOpen(open != 0); }
    static void setFreeSpins(FiveReelGame& m, int left) { m.freeSpins_ = left; }

    // The window and the win display as the round left them.
    static const five_reel::Window& reelWindow(const FiveReelGame& m) { return m.reelWindow; }
    static const auto& lineSymbol(const FiveReelGame& m) { return m.lineSymbol; }
    static const auto& lineRun(const FiveReelGame& m) { return m.lineRun; }
    static const auto& cellHighlight(const FiveReelGame& m) { return m.cellHighlight; }
    static int showScatter(const FiveReelGame& m) { return m.showScatter; }
    static int shownLine(const FiveReelGame& m) { return m.shownLine; }
    static int reelsStopped(const FiveReelGame& m) { return m.reelsStopped; }
    static uint32_t stopDelay(const FiveReelGame& m) { return m.stopDelay; }
    static int paytableOpen(const FiveReelGame& m) { return m.paytableOpen; }
};

struct FiveReelMachineTestAccess {
    static std::unique_ptr<Surface>& litPlatePicture(FiveReelMachine& m) { return m.litPlatePicture; }
};
