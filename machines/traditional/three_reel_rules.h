#pragma once
// What every three-reel machine shares as data and arithmetic: the denomination table, the money
// conversions, the count-up steps, the weighted stop draw and the shape of a machine's own tables.
// Nothing here touches the screen, the player record or the engine, so tools and tests use it as is.
#include <array>
#include <concepts>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "machines/count_of.h"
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
using ::countOf;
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
using Stops = std::array<int, kReelCount>;

// What a paytable reads of one spin: the stops the reels rest on, the strip under them, the coins bet,
// and a source of the 15-bit generator's values that only a paytable drawing an award asks, so every
// other spin leaves the generator's sequence as it was.
struct Spin {
    std::span<const int> strip;
    Stops stops{};
    int coins = 0;
    const std::function<int()>* draw = nullptr;

    int stopCount() const { return static_cast<int>(strip.size()); }
    // The symbol on the payline.
    int symbol(int reel) const { return strip[static_cast<size_t>(stops[static_cast<size_t>(reel)])]; }
    Symbols symbols() const { return {symbol(0), symbol(1), symbol(2)}; }
    // The symbol `offset` stops from the payline (-1 just above it, +1 just below), the strip read
    // without wrapping: 0 past either end.
    int neighbour(int reel, int offset) const;
    // The rows of the five-line machines. The blanks meeting where the strip wraps are one row: above
    // stop 0 lies the last stop but one, below the last stop lies stop 1.
    int rowAbove(int reel) const;
    int rowBelow(int reel) const;
    // A value 0-32767 from the spin's draw source (0 without one).
    int drawValue() const { return draw && *draw ? (*draw)() : 0; }
};

// A machine's paytable as code: the win in coins for a spin. A paytable that reads only the payline
// symbols is written over them and the coins; one that reads the stops (neighbours, rows, a reel's own
// zone) or draws an award is written over the whole spin. Either way the game and sv-rtp ask it once per
// spin, and it is 0 when no coin is bet.
class Evaluator {
public:
    using OnPayline = int (*)(const Symbols& symbols, int coins);
    using OnSpin = int (*)(const Spin& spin);

    constexpr Evaluator() = default;
    template <class F>
    requires std::convertible_to<F, OnPayline>
    constexpr Evaluator(F f) : payline_(static_cast<OnPayline>(f)) {}
    template <class F>
    requires(std::convertible_to<F, OnSpin> && !std::convertible_to<F, OnPayline>) constexpr Evaluator(F f)
        : spin_(static_cast<OnSpin>(f)) {}

    int operator()(const Spin& spin) const;
    explicit operator bool() const { return payline_ != nullptr || spin_ != nullptr; }

private:
    OnPayline payline_ = nullptr;
    OnSpin spin_ = nullptr;
};

// A row of the machine's paytable page: a line that stands for the row, which the page pays as the
// machine's own paytable pays it at each coin count (one coin a line on the five-line machines). The
// line's symbols rest on the first stop that bears each; a paytable that reads more than the payline
// gives the stops themselves. A row with neither is a note.
struct PageRow {
    const char* what = nullptr;  // null: the symbols' names, reel by reel
    Symbols line{};
    Stops stops{-1, -1, -1};
};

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
    const char* reelStrip = nullptr;  // reel 1's strip, and every reel's that names none of its own
    const char* reelBlur = nullptr;   // likewise the blurred strip
    const char* reelStrip2 = nullptr;
    const char* reelStrip3 = nullptr;
    const char* reelBlur2 = nullptr;
    const char* reelBlur3 = nullptr;
    const char* paytablePage = nullptr;
    const char* introJingle = nullptr;
    const char* jackpotJingle = nullptr;
    const char* bigPayJingle1 = nullptr;
    const char* bigPayJingle2 = nullptr;   // null when the machine has one big-pay jingle
    const char* paytableButton = nullptr;  // null: the pattern's common buttons
    const char* closeButton = nullptr;
    const char* reelStopSound = nullptr;  // null: the common slot hit
    const char* payline = nullptr;        // null: the common straight payline

    // The strip and the blurred strip reel 0-2 is cut from.
    const char* stripFile(int reel) const;
    const char* blurFile(int reel) const;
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
    // The five-line machines read the rows above and below the payline with the blanks at the seam as
    // one row, and their strip pictures show it so (stripPictureStops).
    bool rowsJoinAtSeam = false;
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
// after the last let every window, and a nudged one, run on. Where the rows join at the seam the cells
// around it skip the other blank, so a reel shows what its lines read: before stop 0 come the stops
// before the last, after the last come stops 1, 2 and 3.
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
