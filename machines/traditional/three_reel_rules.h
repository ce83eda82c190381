#pragma once
// What every three-reel machine shares as data and arithmetic: the denomination table, the money
// conversions, the count-up steps, the weighted stop draw and the shape of a machine's own tables.
// Nothing here touches the screen, the player record or the engine, so tools and tests use it as is.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "machines/machine_money.h"

namespace three_reel {

// The money rules every reel machine shares (machines/machine_money.h), under the pattern's names.
using machine_money::addToBankroll;
using machine_money::creditsToDollars;
using machine_money::dollarsToCredits;
using machine_money::insertMoney;
using machine_money::InsertResult;
using machine_money::kBankrollClamp;
using machine_money::kDenominationTable;
using machine_money::kMaxCredits;
using machine_money::kMaxMoneyDigits;
inline constexpr int kStartDenominationIndex = 4;  // $1
inline constexpr int kReelCount = 3;
// A machine's reels: three, or the nine single-symbol cells of the grid machine.
inline constexpr int kMaxReels = 9;

// Coins moved per count-up tick for what is already paid: 1 to 20, 5 to 50, 10 to 500, then 50.
int countUpStep(int64_t paid);

// A reel's stop from its table: entry rand15() % size, as the game draws it (a 15-bit value over
// a 100-entry table favours the first 68 entries slightly).
inline int drawStop(std::span<const int> table, int random15) {
    return table[static_cast<size_t>(random15) % table.size()];
}

// Symbol groups the paytables pay as mixed lines: 1 when the symbol belongs, else 0.
int isAnyOf234(int symbol);  // the bars
int isAnyOf23456(int symbol);
int isAnyOf345(int symbol);
int isAnyOf26(int symbol);
int isAnyOf2345(int symbol);
int isAnyOf6789(int symbol);
int isAnyOf2347(int symbol);
int isNotBlank(int symbol);  // every symbol but the blank (1), wilds included

using Symbols = std::array<int, kReelCount>;
using SymbolGroup = int (*)(int symbol);

// How many of the line's symbols are `symbol`.
int countOf(const Symbols& symbols, int symbol);
// 1 when every symbol on the line is in `group` or is `wild` (0: the machine has none).
int allIn(const Symbols& symbols, SymbolGroup group, int wild = 0);
// 1 when the line is `symbol`s and wilds only: the count of `symbol` plus the wilds is 3.
int allOf(const Symbols& symbols, int symbol, int wild);

// A weight table from per-stop counts (index = stop): each stop in ascending order, as often as it is
// drawn. Counts that do not fill the table exactly fail to compile where the table is constexpr.
template <size_t Entries, size_t Stops>
constexpr std::array<int, Entries> weightTable(const std::array<int, Stops>& countPerStop) {
    std::array<int, Entries> table{};
    size_t entry = 0;
    for (size_t stop = 0; stop < Stops; ++stop) {
        for (int n = 0; n < countPerStop[stop]; ++n) {
            if (entry == Entries) throw "the counts exceed the table";
            table[entry++] = static_cast<int>(stop);
        }
    }
    if (entry != Entries) throw "the counts fall short of the table";
    return table;
}

// A blank stop that a nudge machine moves one stop on before the evaluation.
struct NudgeStop {
    int stop;
    int direction;  // -1: to the previous stop, +1: to the next
};
// A machine's paytable as code: the win in coins for the payline symbols and the coins bet.
using Evaluator = int (*)(const Symbols& symbols, int coins);

// The state numbers of a machine; machines with a nudge or a bonus renumber them.
struct SpinStates {
    int idle = 1;
    int spinStart = 2;
    int spinning = 3;
    int evaluate = 4;
    int countUp = 5;
    int roundOver = 6;
    int nudge = 0;  // 0: the machine has no nudge state
    // The bonus machines' BonusIntro and the range their bonus runs in; 0: no bonus.
    int bonusIntro = 0;
    int firstBonus = 0;
    int lastBonus = 0;
};

// Wins per coin bet that start the big-win jingles; 0 for a jingle the machine lacks.
struct JingleThresholds {
    int jackpot = 0;
    int bigPay1 = 0;
    int bigPay2 = 0;
};

enum class Jingle { None, Jackpot, BigPay1, BigPay2 };
// The one jingle a spin's win starts, by whole coins won per coin bet (integer division).
Jingle jingleFor(const JingleThresholds& thresholds, int64_t win, int coins);

// The pictures and jingles a machine names itself; the pattern's common ones are the base's.
struct MachineFiles {
    const char* reelPlate = nullptr;
    const char* reelStrip = nullptr;
    const char* reelBlur = nullptr;
    const char* paytablePage = nullptr;
    const char* introJingle = nullptr;
    const char* jackpotJingle = nullptr;
    const char* bigPayJingle1 = nullptr;
    const char* bigPayJingle2 = nullptr;   // null when the machine has one big-pay jingle
    const char* paytableButton = nullptr;  // null: the pattern's common buttons
    const char* closeButton = nullptr;
    const char* reelStopSound = nullptr;  // null: the common slot hit
};

// What the pattern plays a jingle track for; one track may serve several (a bit each).
enum TrackRole : unsigned {
    kNoRole = 0,
    kIntroRole = 1,
    kJackpotRole = 2,
    kBigPay1Role = 4,
    kBigPay2Role = 8,
};
// A jingle track in the machine's loading order; the machine plays the ones without a pattern role
// itself, by their place in the list.
struct Track {
    const char* file = nullptr;
    unsigned roles = kNoRole;
    bool atEffectVolume = true;  // false: the track keeps the full volume it is made with
};

// How a win is counted into the credits: the classic steps of countUpStep every more than 180 ms with a
// tick each, or one credit every more than `stepMs` (a machine that plays count-up music instead).
struct CountUpPace {
    uint32_t stepMs = 180;
    bool oneCredit = false;
    bool tick = true;
};

struct Layout;

// Everything one machine class supplies to the three-reel base.
struct MachineRules {
    int screenId = 0;
    std::span<const int> reelStrip;  // symbol per stop; 1 is the blank
    int reelCount = kReelCount;
    std::array<std::span<const int>, kMaxReels> stopWeights;  // 64 or 100 stop indices per reel
    int maxCoins = 3;
    JingleThresholds jingles;
    int vipPointsPerSpin = 16;
    SpinStates states;
    Evaluator evaluate = nullptr;
    MachineFiles files;
    // Tracks listed in their loading order; when empty, the four jingle files of `files` in their roles.
    std::span<const Track> tracks;
    int spinBuzzVoices = 1;
    bool pickStopsOnStart = false;  // the bonus machines also draw their stops when the bet is taken
    // false: a bonus takes every click while it runs; true: the common menu, its panels and the paytable
    // buttons have the click first and the bonus sees what they leave, after the machine's own buttons.
    bool bonusClicksAfterPattern = false;
    bool showsMarquee = true;  // the traditional paytable page carries the scrolling banner
    // Enter, M and N also bet and spin while the paytable page is shown (the spin runs behind it).
    bool betKeysOnPaytablePage = false;
    // The nudge machines' blank stops, one list for all three reels; empty on the others.
    std::span<const NudgeStop> nudgeStops;
    // The first reel stops rand() % 900 + 300 ms after the spin starts; each later one as long again
    // after the one before, or this many ms when it is not 0.
    uint32_t laterStopDelayMs = 0;
    CountUpPace countUp;
    // RoundOver gives way to any click, the paytable's buttons and page included.
    bool anyClickClearsRound = false;
    const Layout* layout = nullptr;  // null: the standard three-reel face
};

// The machine's tracks in loading order (see MachineRules::tracks).
std::vector<Track> trackList(const MachineRules& rules);
// The direction a reel resting on `stop` is nudged (-1 or +1), 0 when the stop is not listed.
int nudgeDirection(const MachineRules& rules, int stop);
// The stop a reel resting on `stop` is evaluated on, after its nudge.
int stopAfterNudge(const MachineRules& rules, int stop);

// Layout of a strip picture, one stop per cell: the screen cuts a reel's window from row
// 15 + floor(46.5 × stop), 180 rows high, so the cells follow at 46.5 rows and stop s is centred on row
// 105 + 46.5 × s, under the payline. Two stops before stop 0 (the first cut off at the top) and three
// after the last let every window, and a nudged one, run on.
inline constexpr int kStripCellWidth = 126;
inline constexpr int kStripCellHeight = 46;
inline constexpr double kStripPitch = 46.5;
inline constexpr int kStripLeadStops = 2;
inline constexpr int kStripTrailStops = 3;
inline constexpr double kStripFirstCellTop = 15 + 180 / 2 - kStripPitch * (kStripLeadStops + 0.5);
// The stop shown in each cell of the strip picture, top to bottom.
std::vector<int> stripPictureStops(const MachineRules& rules);

// Each reel's symbols counted over its weight table (index = symbol id): what a player sees.
std::array<int, 16> symbolCounts(const MachineRules& rules, int reel);

}  // namespace three_reel
