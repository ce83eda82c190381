#pragma once
// Return to player of VEDIDEV ADERIRA: the reels as Evaluate pays them (a spin with a 9-9-9 line played
// pays nothing there), how often a spin starts the board, and the board's award for a player who rolls
// until the board ends it. The reels and the board's chance are exact fractions over every combination of
// stops through the machine's own evaluator. The award is the exact expectation, solved in long double
// over (square, face shown) through the machine's board tables: a throw is the last of a run of faces,
// each drawn as rand() % 6 again until it differs from the one before, and how many faces a roll shows
// comes from the game's own DieRoll over the 32,768 draws of its length on a frame clock of kBoardFrameMs,
// the player pressing Roll on the first frame the token rests (the first roll of a bonus with the die's
// step clock long run down).
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "machines/special_event/vedidev_aderira.h"
#include "machines/traditional/three_reel_return.h"

namespace rtp {

inline constexpr uint32_t kBoardFrameMs = 16;

using BoardFaces = std::array<long double, VedidevAderiraScreen::kFaces>;
using FaceMatrix = std::array<BoardFaces, VedidevAderiraScreen::kFaces>;

struct BoardAward {
    long double expected = 0;  // credits
    long double topPrize = 0;  // chance of ending on the last square
    long double collects = 0;  // chance of ending with nothing: on an end square
};

struct BoardMachineReturn {
    CoinReturn reels;           // the lines as Evaluate pays them
    Fraction bonusChance;       // share of spins that start the board
    long double withBonus = 0;  // coins back per coin bet, the board rolled to its end
};

// How many of a roll's draws show n faces (index n), the roll pressed on a frame when `sinceStep` ms
// have passed on the die's step clock.
std::vector<uint64_t> rollFaceCounts(uint32_t sinceStep, uint32_t frameMs);

// The chance of the face after `shown` being each other face: rand() % 6 over the 32,768 values (0 and 1
// come up once more than the rest), drawn again on the face shown.
FaceMatrix faceChange();

// The face thrown from each face shown, over a roll's numbers of faces.
FaceMatrix throwChances(const std::vector<uint64_t>& faceCounts);

// The board played by rolling until it ends, from square 0 with the die on face 1.
BoardAward boardAward(uint32_t frameMs = kBoardFrameMs);

Fraction boardChance(int coins);

BoardMachineReturn boardMachineReturn(int coins, const BoardAward& board);

ReturnReport boardMachineReport(uint64_t /*rounds*/);

}  // namespace rtp
