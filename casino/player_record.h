#pragma once
// The player record: the player's whole state, held in memory as currentPlayer and stored as one
// 12,000-byte little-endian save file per player in "..\SavedGames\".
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Rows of PlayerRecord::stats. MoneyBet and WonLoss hold 32-bit floats in their int cells.
enum class PlayerStat : int {
    TimePlayed = 0,
    Bets = 1,
    MoneyBet = 2,
    WonLoss = 3,
    Spins = 4,
    SpinsWon = 5,
    SpinsLost = 6,
    WinningStreak = 7,
    LosingStreak = 8,
    LargestWin = 9,
    HighPays = 10,
    LowPays = 11,
    LargestBonusWin = 12,
    JacksOrBetterPairs = 13,
    TwoPairs = 14,
    ThreeOfAKinds = 15,
    FourOfAKinds = 16,
    FullHouses = 17,
    Straights = 18,
    Flushes = 19,
    StraightFlushes = 20,
    FiveOfAKinds = 21,
    RoyalFlushes = 22,
};

constexpr size_t kPlayerRecordSize = 12000;
constexpr int kStatRows = 23;
constexpr int kStatColumns = 60;  // screen ids 0-59; the machines use 0-44
constexpr int kPrizeSlots = 29;   // 0-23 are the prize vault's prizes
constexpr int kQuizStatements = 100;
constexpr int kMaxBankroll = 999999999;
constexpr int kNewPlayerBankroll = 3000;
constexpr size_t kTextFieldSize = 24;
constexpr size_t kDateFieldSize = 16;
constexpr size_t kReservedTailSize = 5304;

// In-memory form. The save file is written and read field by field (serializePlayerRecord), so this
// struct's own layout does not matter. Text fields are NUL-terminated; bytes after the terminator
// are kept so a record survives a save and load byte for byte.
struct PlayerRecord {
    char saveFileName[kTextFieldSize];  // "SVK%.8d.sav"; empty: no save file
    char firstName[kTextFieldSize];     // non-empty: a player exists
    char lastName[kTextFieldSize];
    char accountNumber[kTextFieldSize];  // "%.4d-%.3d-%.6d"
    char creationDate[kDateFieldSize];   // "MM/DD/YY"
    int32_t salutation;                  // 1 or 2, -1 unset
    int32_t bankroll;                    // whole dollars
    int32_t vipPoints;
    int32_t reservedVolume;
    int32_t musicVolume;              // 0-100
    int32_t soundVolume;              // 0-100
    int32_t optionToggle;             // 1 on, 0 off: off keeps the five-reel machines' spin loop silent
    int32_t loadMarker;               // 0 after every load
    int32_t prizeOwned[kPrizeSlots];  // 1 owned
    int32_t prizeReserved[kPrizeSlots];
    int32_t stats[kStatRows][kStatColumns];  // stats[row][screen id]
    int32_t factUsed[kQuizStatements];
    int32_t fictionUsed[kQuizStatements];
    uint8_t reservedTail[kReservedTailSize];

    // Cell of an int row. screenId must be 0-59.
    int32_t& stat(PlayerStat row, int screenId) { return stats[static_cast<int>(row)][screenId]; }
    int32_t stat(PlayerStat row, int screenId) const { return stats[static_cast<int>(row)][screenId]; }
    // Cells of the float rows (MoneyBet, WonLoss), kept as their bit patterns.
    float statFloat(PlayerStat row, int screenId) const;
    void setStatFloat(PlayerStat row, int screenId, float value);
    void addStatFloat(PlayerStat row, int screenId, float amount);
};

// The one record every screen reads and writes; zero at program start.
extern PlayerRecord currentPlayer;

// Every field to its default: empty texts, salutation -1, volumes 100, option on, prizes -1, rest 0.
void initPlayerRecord(PlayerRecord& record);
void resetCurrentPlayer();
// Sets the 23 statistics of one screen id to 0; ids outside 0-59 are ignored.
void clearMachineStats(PlayerRecord& record, int screenId);

// Brings each value the game reads into its range, so a damaged or edited save cannot reach an overflow or
// a slider knob off its panel: bankroll 0-999,999,999, VIP points and counts not negative, volumes 0-100,
// the options switch 1 or else 0 (as the panel shows it), salutation 1, 2 or -1, the dollar statistics
// finite (money bet not negative). Texts, prize and quiz flags and reserved fields are kept as they are.
// Returns how many values were changed.
int clampPlayerRecord(PlayerRecord& record);
// value + amount, held within the int32 range: counters stop at the limit instead of wrapping.
int32_t saturatingAdd(int32_t value, int64_t amount);

// The save-file image: exactly kPlayerRecordSize bytes.
std::vector<uint8_t> serializePlayerRecord(const PlayerRecord& record);
// Refuses (false, record untouched) anything but exactly kPlayerRecordSize bytes. Text fields that
// lack a terminator get one in their last byte so they can be read as C strings.
bool deserializePlayerRecord(const uint8_t* data, size_t size, PlayerRecord& record);

// "%.4d-%.3d-%.6d" of c mod 10000, b mod 1000, a mod 1000000 (a, b, c drawn in that order).
std::string formatAccountNumber(int a, int b, int c);
// The creation-date text "MM/DD/YY" for a time in seconds (local time).
std::string formatCreationDate(uint32_t seconds);
// A new player's record: defaults, the names (cut to 23 characters) and salutation, a random account
// number, a save file name not yet used in "..\SavedGames\", today's date and a bankroll of 3000.
// The caller saves it (savePlayerFile).
void buildNewPlayerRecord(PlayerRecord& record, const std::string& firstName, const std::string& lastName,
                          int salutation);
