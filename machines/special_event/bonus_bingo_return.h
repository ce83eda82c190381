#pragma once
// ZERUR ADEDI's return to player, per card type, with auto-daub on and every game played to its end
// (bingo or the game-over ball): dollars won per dollar spent on numbers, without and with the letter
// bonus at its first award (120-124, on average 122, times the price), and the bonus's chance per game.
//
// Exact for uniform draws: the order of the 75 numbers is a uniformly random permutation, so the numbers
// needed for a bingo depend only on which of the card's 24 numbers come out when. The machine's own win
// test is run on every one of the 2^24 sets of daubed cells; with W(k) the winning sets of k daubs,
// P(bingo within n numbers) = sum over k of C(51, n - k) W(k) / C(75, n). Before each number, while a
// letter is missing, a ball is a letter with the chance p of a 15-bit draw modulo the type's odds falling
// below 100, so a game of n numbers catches all five letters with the chance that at least 5 successes
// come before the n-th failure.
//
// Beside it, a seeded simulation plays whole games through the game's own code (its generator, cage,
// letter draws, daubing, win test and pay) and gives its 95% interval: the draws of a 15-bit generator
// taken modulo the cage's size are not quite uniform, which the exact figures leave out.
#include <array>
#include <cstdint>

#include "machines/return_to_player.h"
#include "machines/special_event/bonus_bingo_game.h"

namespace bingo {

struct ExactBingoReturn {
    double payPerGame = 0;   // in price units
    double costPerGame = 0;  // numbers bought per game
    double bingoChance = 0;  // a game ends in a bingo
    double bonusChance = 0;  // a game catches all five letters
    double returnWithoutBonus = 0;
    double returnWithBonus = 0;  // the bonus paying its first award, 122 price units on average
};

// Winning daub sets of the 24 numbered cells by their size k (0-24), through the game's win test.
std::array<uint64_t, 25> winningDaubSets(int cardType);
// The chance that one ball is a letter ball while a letter is missing.
double letterChance(int cardType);
ExactBingoReturn exactBingoReturn(int cardType);

struct SimulatedBingoReturn {
    uint64_t games = 0;
    double percent = 0;  // without the bonus
    double margin95 = 0;
    double percentWithBonus = 0;  // the bonus paying its first award (120-124) when it comes
    double margin95WithBonus = 0;
    double bingoChance = 0;
    double bonusChance = 0;
};

// games whole games at $1 a ball through the game's code, from the generator seeded with seed.
SimulatedBingoReturn simulateBingo(int cardType, uint64_t games, uint32_t seed);

inline constexpr uint64_t kBingoGames = 200000;  // sv-rtp's games per card type when none are asked for
inline constexpr uint32_t kBingoSeed = 1;

// The registry's report: per card type, the exact figures and the simulation.
ReturnReport bonusBingoReport(uint64_t games);

}  // namespace bingo
