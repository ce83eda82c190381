#pragma once
// Video poker's games as data: the five paytables, the hand categories and their tests, the win
// sounds by paytable row, and which statistic and screen id a hand counts under. Nothing here touches
// the screen, the player record or the engine, so sv-rtp and the tests use it as is.
#include <array>
#include <cstdint>
#include <span>

#include "machines/video_poker/playing_card.h"

namespace video_poker {

// The games, in the order of the machine's menu.
enum Variant : int {
    kJacksOrBetter = 0,
    kDoublePremiumPoker = 1,
    kTriplePremiumPoker = 2,
    kJokersWild = 3,
    kDeucesWild = 4,
};
inline constexpr int kVariantCount = 5;

enum HandCategory : int {
    kNoHand = -1,
    kJacksOrBetterPair = 0,
    kTwoPair = 1,
    kThreeOfAKind = 2,
    kStraight = 3,
    kFlush = 4,
    kFullHouse = 5,
    kFourOfAKind = 6,
    kFourFivesToKings = 7,
    kFourTwosThreesFours = 8,
    kFourTwosThreesFoursWithKicker = 9,  // the kicker an ace, two, three or four
    kFourAces = 10,
    kFourAcesWithKicker = 11,  // the kicker a two, three or four
    kFiveOfAKind = 12,
    kStraightFlush = 13,
    kWildRoyalFlush = 14,
    kNaturalRoyalFlush = 15,
    kFourDeuces = 16,
};
inline constexpr int kCategoryCount = 17;
inline constexpr int kPaytableRows = 13;

// The category of each paytable row, bottom row first; -1 where the game has no row. Rows are tested
// from the top down, so a higher row wins.
inline constexpr int kRowCategory[][kPaytableRows] = {
    {0, 1, 2, 3, 4, 5, 6, 13, 15, -1, -1, -1, -1},    // JACKS OR BETTER
    {0, 1, 2, 3, 4, 5, 7, 8, 10, 13, 15, -1, -1},     // DOUBLE PREMIUM POKER
    {0, 1, 2, 3, 4, 5, 7, 13, 8, 10, 9, 11, 15},      // TRIPLE PREMIUM POKER
    {0, 1, 2, 3, 4, 5, 6, 13, 12, 14, 15, -1, -1},    // JOKERS WILD
    {2, 3, 4, 5, 6, 13, 12, 14, 16, 15, -1, -1, -1},  // DEUCES WILD
};
static_assert(std::size(kRowCategory) == kVariantCount, "one row list per game");

// Credits won per credit bet, by category; 0 where the game has no such row.
inline constexpr int kCategoryPay[][kCategoryCount] = {
    // JoB 2P 3K  St Fl FH 4K 4K5K 4K234 +kick 4A 4A+k 5K  SF  WRF  RF  4D2
    {1, 2, 3, 4, 5, 6, 25, 0, 0, 0, 0, 0, 0, 50, 0, 250, 0},         // JACKS OR BETTER
    {1, 1, 3, 5, 8, 10, 0, 25, 40, 0, 80, 0, 0, 50, 0, 250, 0},      // DOUBLE PREMIUM POKER
    {1, 1, 2, 4, 5, 8, 0, 50, 80, 400, 160, 400, 0, 50, 0, 400, 0},  // TRIPLE PREMIUM POKER
    {1, 1, 2, 3, 4, 5, 20, 0, 0, 0, 0, 0, 200, 40, 100, 500, 0},     // JOKERS WILD
    {0, 0, 1, 2, 3, 4, 4, 0, 0, 0, 0, 0, 10, 8, 20, 250, 200},       // DEUCES WILD
};
static_assert(std::size(kCategoryPay) == kVariantCount, "one pay list per game");

// A natural royal flush on a hand betting the most a hand can bet pays this instead of its pay × 10.
inline constexpr int kMaxBetPerHand = 10;
inline constexpr int64_t kNaturalRoyalMaxBetWin = 8000;

// Win sounds by paytable row: the whoosh from kWhooshRow up, the fanfare from kFanfareRow up, below
// that numbered sound row + 3.
inline constexpr int kWhooshRow[] = {5, 5, 6, 5, 5};
static_assert(std::size(kWhooshRow) == kVariantCount, "one row per game");
inline constexpr int kFanfareRow[] = {7, 8, 10, 7, 8};
static_assert(std::size(kFanfareRow) == kVariantCount, "one row per game");
enum class WinSound { None, Numbered, Whoosh, Fanfare };
struct WinSoundChoice {
    WinSound sound = WinSound::None;
    int number = 0;  // the numbered sound (3-8) when sound is Numbered
};
WinSoundChoice winSoundForRow(int variant, int row);

// The screen id whose statistics a game's hands count under, and back.
inline constexpr int kStatisticsScreenId[] = {29, 28, 31, 30, 27};
static_assert(std::size(kStatisticsScreenId) == kVariantCount, "one screen per game");
int variantOfScreenId(int screenId);  // -1 for an id that is no video poker game

// The hand-count statistic row (13-22) of each category.
inline constexpr int kCategoryStatRow[] = {13, 14, 15, 18, 19, 17, 16, 16, 16,
                                           16, 16, 16, 21, 20, 22, 22, 16};
static_assert(std::size(kCategoryStatRow) == kCategoryCount, "one statistic row per category");

// What each category is called in reports.
inline constexpr std::array<const char*, kCategoryCount> kCategoryNames{
    "pair of jacks or better",
    "two pair",
    "three of a kind",
    "straight",
    "flush",
    "full house",
    "four of a kind",
    "four fives to kings",
    "four twos, threes or fours",
    "four twos, threes or fours with an ace, two, three or four",
    "four aces",
    "four aces with a two, three or four",
    "five of a kind",
    "straight flush",
    "royal flush with wild cards",
    "natural royal flush",
    "four deuces"};

// Picture names (without ".psd") in "..\gfx\VideoPoker\HandBoxes\" and "..\gfx\VideoPoker\WinBoxes\".
inline constexpr std::array<const char*, kCategoryCount> kHandBoxNames{
    "JacksOrBetter", "2Pair",         "3OfAKind",       "Straight",         "Flush",  "FullHouse",
    "4OfAKind",      "4OfAKind5K",    "4OfAKind234",    "4OfAKind234WA234", "4Aces",  "4AcesW234",
    "5ofaKind",      "StraightFlush", "RoyalFlushWild", "RoyalFlush",       "4Deuces"};
inline constexpr std::array<const char*, kCategoryCount> kWinBoxNames{
    "JacksOrBetter", "2Pair",         "3OfKind",       "Straight",        "Flush",  "FullHouse",
    "4OfKind",       "4OfKind5toK",   "4OfKind234",    "4OfKind234WA234", "4Aces",  "4AcesW234",
    "5ofKind",       "StraightFlush", "RoyalWithWild", "RoyalFlush",      "4Deuces"};

// Dollars per credit on the machine's menu.
inline constexpr std::array<float, 7> kDenominations{0.05f, 0.25f, 1.0f, 5.0f, 25.0f, 100.0f, 1000.0f};

// Cards drawn from: the joker (index 52) only in JOKERS WILD.
inline int deckSize(int variant) {
    return variant == kJokersWild ? 53 : 52;
}
bool isWild(int variant, const Card& card);

// What the category tests read: cards per rank and per suit (wild cards excluded) and the wild cards.
struct HandCounts {
    std::array<int, 14> rankCount{};  // index = rank 1-13
    std::array<int, 5> suitCount{};   // index = suit 1-4
    int wildCount = 0;
};
// Null cards are skipped.
HandCounts countHand(int variant, std::span<const Card* const> cards);
// 1 when the counted hand is of that category (the tests overlap; the paytable order decides).
int testCategory(const HandCounts& counts, int category);

struct HandResult {
    int category = kNoHand;
    int row = -1;  // the paytable row that paid
    int64_t win = 0;
};
// The first paying row from the top, and its win in credits for `bet` credits.
HandResult evaluateCounts(int variant, const HandCounts& counts, int bet);
// The win of a category at a bet: the table pay × bet, the natural royal at the maximum bet 8000.
int64_t categoryWin(int variant, int category, int bet);

}  // namespace video_poker
