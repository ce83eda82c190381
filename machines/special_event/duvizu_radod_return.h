#pragma once
// Return to player of DUVIZU RADOD: the reels as Evaluate pays them (the right reel on the bonus stop
// pays nothing there), how often the wheel comes, and the wheel's first prize. Where the wheel stops
// depends on how the frames fall against its 50 ms step, so the first prize is taken exactly over the
// 32,768 draws of the spin's length with the wheel turned, through the game's own WheelSpin, on a frame
// clock of kWheelFrameMs; the player is taken to collect the first prize (double or nothing is a fair
// gamble on that clock within a fraction of a percent).
#include <cstdio>
#include <string>

#include "machines/special_event/duvizu_radod.h"
#include "machines/traditional/three_reel_return.h"

namespace rtp {

// The frame clock the wheel is turned on: about sixty frames a second.
inline constexpr uint32_t kWheelFrameMs = 16;

struct WheelMachineReturn {
    CoinReturn reels;      // the line as Evaluate pays it
    Fraction wheelChance;  // share of spins that start the wheel
    Fraction firstPrize;   // expected first prize in credits
    Fraction withWheel;    // coins back per coin bet, the first prize collected
};

// The segment the wheel rests on for a spin of `length` ms, started on a frame with its step long due.
int wheelRestingSegment(uint32_t length, uint32_t frameMs);

// How many of the 32768 draws rest the wheel on each segment.
std::array<uint64_t, WheelSpin::kSegments> wheelSegmentDraws(uint32_t frameMs);

// The expected first prize in credits at `coins`, over the draws of the spin's length.
Fraction wheelFirstPrize(int coins, uint32_t frameMs);

// Every stop combination through the machine's own paytable; the wheel's spins pay no line.
WheelMachineReturn wheelMachineReturn(int coins, uint32_t frameMs = kWheelFrameMs);

ReturnReport wheelMachineReport(uint64_t /*rounds*/);

}  // namespace rtp
