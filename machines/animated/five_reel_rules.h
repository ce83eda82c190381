#pragma once
// What every five-reel machine supplies as data: its window tables, paylines, paytable and wild rules,
// its state numbers, bets and buttons, jingles and flags, pictures and payline pieces. The shared run
// walker and line pay live here too, so the game, the tools and the tests evaluate a line the same way.
// Nothing here touches the screen, the player record or the engine.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/geometry.h"
#include "machines/count_of.h"
#include "machines/machine_money.h"

namespace five_reel {

inline constexpr int kReelCount = 5;
inline constexpr int kRowCount = 3;
inline constexpr int kCellCount = kReelCount * kRowCount;
inline constexpr int kTableSize = 100;
// The most lines a machine plays; per-line arrays hold this many, plus the scatter pseudo-line.
inline constexpr int kMaxLines = 20;
inline constexpr int kMaxSymbols = 19;  // symbol ids 0-18
inline constexpr int kMaxJingles = 20;  // jingle indexes 0-19

// Cell c is reel c / 3, row c % 3 (row 0 on top).
using Window = std::array<int, kCellCount>;
// The five symbols of one line, reel 1 first.
using SymbolList = std::array<int, kReelCount>;
// One reel's 100 entries; each cell of the reel is entry rand15() % 100.
using ReelTable = std::array<int, kTableSize>;
// The row a line takes on each reel.
using LineRows = std::array<int, kReelCount>;

inline constexpr int cellOf(int reel, int row) {
    return kRowCount * reel + row;
}

// A paytable's pay: a row per symbol, a column per run length up to five, the shortest paying run
// first (four columns: runs of 2-5; five: 1-5). Any other symbol or run pays 0.
template <size_t Runs, size_t Symbols>
constexpr int tablePay(const std::array<std::array<int, Runs>, Symbols>& pays, int symbol, int count) {
    constexpr int shortest = kReelCount + 1 - static_cast<int>(Runs);
    if (symbol < 0 || symbol >= static_cast<int>(Symbols) || count < shortest || count > kReelCount) return 0;
    return pays[static_cast<size_t>(symbol)][static_cast<size_t>(count - shortest)];
}

// Whether any of a reel's three cells shows the symbol.
inline bool reelHolds(const Window& window, int reel, int symbol) {
    for (int row = 0; row < kRowCount; ++row) {
        if (window[static_cast<size_t>(cellOf(reel, row))] == symbol) return true;
    }
    return false;
}

// The nine lines most machines play.
inline constexpr std::array<LineRows, 9> kStandardLines{{
    {1, 1, 1, 1, 1},
    {0, 0, 0, 0, 0},
    {2, 2, 2, 2, 2},
    {0, 1, 2, 1, 0},
    {2, 1, 0, 1, 2},
    {0, 0, 1, 2, 2},
    {2, 2, 1, 0, 0},
    {1, 0, 0, 0, 1},
    {1, 2, 2, 2, 1},
}};
// The nine lines with lines 8 and 9 through the middle row of reels 2-4 (VOZIZARORU, DIZAZ AVARIR).
constexpr std::array<LineRows, 9> middleRowLines() {
    auto lines = kStandardLines;
    lines[7] = {0, 1, 1, 1, 0};
    lines[8] = {2, 1, 1, 1, 2};
    return lines;
}
inline constexpr std::array<LineRows, 9> kMiddleRowLines = middleRowLines();
// Where the lit plate puts the number boxes of kMiddleRowLines' lines 8 and 9.
inline constexpr int kMiddleRowLine8BoxY = 116;
inline constexpr int kMiddleRowLine9BoxY = 271;

// A table written as runs of one symbol, in the order given: {{19, 2}, {17, 1}, ...} (count, symbol).
struct Run {
    int count;
    int symbol;
};
template <size_t N>
constexpr ReelTable tableOfRuns(const std::array<Run, N>& runs) {
    ReelTable table{};
    size_t at = 0;
    for (const Run& run : runs) {
        for (int i = 0; i < run.count && at < table.size(); ++i) table[at++] = run.symbol;
    }
    return table;
}
// A table given only as counts per symbol (index = symbol id): ascending runs of symbols 0, 1, 2, ...
template <size_t N>
constexpr ReelTable tableOfCounts(const std::array<int, N>& counts) {
    ReelTable table{};
    size_t at = 0;
    for (size_t symbol = 0; symbol < N; ++symbol) {
        for (int i = 0; i < counts[symbol] && at < table.size(); ++i) table[at++] = static_cast<int>(symbol);
    }
    return table;
}
// How often each symbol stands in a table (index = symbol id).
std::array<int, kMaxSymbols> symbolCounts(const ReelTable& table);

// A machine's paytable as code: coins per coin bet on a line for `count` of `symbol` (0: no pay).
using LinePays = int (*)(int symbol, int count);
// The shortest run of `symbol` that pays (0 when no run of it pays).
int shortestPayingRun(LinePays pays, int symbol);

// The wild and what it may not stand in for. `stopsRun` symbols end a run whatever follows.
struct WildRule {
    int wild = 0;                      // 0: the machine has no wild
    std::array<int, 4> notReplaced{};  // symbols the wild neither replaces nor extends (0 = unused)
    // When any is set, the only symbols the wild stands for (0 = unused).
    std::array<int, 4> replacesOnly{};
    bool replaces(int symbol) const;
};

// A run from reel 1: its symbol (the wild when it holds nothing else), its length and the wilds in it.
struct LineRun {
    int symbol = 0;
    int count = 0;
    int wilds = 0;
};
// The shared run walker: leading wilds take the first other symbol's type, later wilds count for the
// type, and a symbol the wild does not replace neither takes wilds nor is taken by them.
LineRun walkRun(const SymbolList& line, const WildRule& wild);

// What one line pays and shows.
struct LinePay {
    int64_t win = 0;  // coins for the line at the bet per line
    int symbol = 0;   // lineSymbol: 0, or the symbol shown as the line's win
    int cells = 0;    // cells from reel 1 that the win covers; 0 when nothing is shown
};
// How the line's pays are read off the table.
struct PayRule {
    LinePays pays = nullptr;
    WildRule wild;
    bool wildPaysAlone = false;  // the wild's own row pays wild-only runs, compared with the symbol's pay
    bool wildDoubles = false;    // a symbol's pay is doubled when its run holds a wild
};
// The common line pay: the run, the wild-only pay u (for every wild in the run) against the symbol's
// undoubled pay p; u > p pays u, else p (doubled for a wild where the machine doubles). Shown only from
// the symbol's shortest paying run. All pays × betPerLine × multiplier.
LinePay payRun(const LineRun& run, const PayRule& rule, int betPerLine, int multiplier = 1);
inline LinePay payLine(const SymbolList& line, const PayRule& rule, int betPerLine, int multiplier = 1) {
    return payRun(walkRun(line, rule.wild), rule, betPerLine, multiplier);
}

// A machine's line evaluator where the common line pay is not enough (a fallback pay of its own).
using LineEvaluator = LinePay (*)(const SymbolList& line, int betPerLine, int multiplier);
// Multiples of the total bet that `count` scatters anywhere in the window pay (0: nothing).
using ScatterPays = int (*)(int count);

// The state numbers of a machine. The two tellings of the pattern number them differently.
struct SpinStates {
    int idle = 1;
    int spinStart = 2;
    int spinning = 3;
    int showWins = 5;
    int collect = 6;            // after the rest of a win was paid at once (RoundOver / Collected)
    int freeSpinStart = 0;      // 0: no free spins
    int freeSpinsComplete = 0;  // 0: no free spins
};

// Where the collect state goes on its own.
enum class CollectExit {
    WaitForInput,        // stays until a click or key (free spins go on after their pause)
    ShowWinsNextUpdate,  // back to ShowWins at the next update, the lines cycling on
    ShowWinsAfterPause,  // back to ShowWins after collectPauseMs
};

// In which states a spin's armed bonus may be entered (bonusArmed).
enum class BonusArms {
    ShowWins,             // ShowWins only; the collect state waits out its pause
    ShowWinsOrCollected,  // ShowWins and the collect state
    Always,               // whatever the state
};
// What starts the bonus intro once the win is counted (win 0, the bonus armed).
enum class IntroStart {
    WinCounted,     // any ShowWins or collect frame
    LineCycleStep,  // the next step of the line cycle
    CountUpTick,    // the next count-up tick
};
// The way from a spin that armed the machine's bonus into the bonus: an intro state of a fixed length,
// then the machine's startBonus; the bonus runs in states firstState to lastState.
struct BonusEntry {
    int introState = 0;  // 0: the machine has no bonus intro
    uint32_t introMs = 0;
    bool introWaitsForJingle = false;  // the intro also lasts until no jingle plays
    int firstState = 0;                // 0: no bonus states
    int lastState = 0;
    BonusArms arms = BonusArms::Always;
    // The collect state's pause leads to the intro while the bonus is armed.
    bool collectPauseLeadsToIntro = false;
    // ... keeping the intro's older start (so it usually ends at once) instead of restarting it.
    bool collectPauseKeepsIntroStart = false;
    IntroStart countedWinStarts = IntroStart::WinCounted;
    // A collect with the bonus armed goes straight to the intro: from a click (the rest paid first), and
    // from a key with nothing left to count. Otherwise the intro begins by itself.
    bool clickEntersAtOnce = true;
    bool keyEntersAtOnce = true;
};

// Coins per count-up tick for the rest still to count.
enum class CountUpSteps {
    OneFiveTenFifty,  // 1 below 20, 5 below 50, 10 below 500, else 50
    OneFiveTen,       // 1 below 20, 5 below 50, else 10
    OneFiveTenAbove,  // 1; 5 above 100, 10 above 500
};
int countUpStep(int64_t rest, CountUpSteps steps);

// Big-win jingles while ShowWins counts: the first entry whose ratio the rest still to count reaches,
// as rest / totalBet, plays when no jingle is playing. An entry with index 0 keeps silence from its ratio
// up; one with an oddIndex plays that instead when a draw comes up odd.
struct BigWinJingle {
    int ratio = 0;  // 0: unused
    int index = 0;
    int oddIndex = 0;
};

// Button hit boxes, and the meters as edges.
struct Layout {
    Box maxBet{658, 441, 75, 44};
    Box lobby{44, 467, 46, 38};
    Box cashier{64, 435, 46, 25};
    std::array<Box, 5> coinButtons{
        {{115, 467, 46, 38}, {184, 467, 46, 38}, {260, 467, 38, 38}, {330, 467, 38, 38}, {399, 467, 38, 38}}};
    std::array<Box, 5> lineButtons{
        {{129, 435, 44, 25}, {196, 435, 44, 25}, {267, 435, 36, 25}, {333, 435, 36, 25}, {399, 435, 36, 25}}};
    Box paytableOpen{721, 22, 70, 49};
    Box paytableClose{721, 543, 70, 49};
    Box insertMoneyA{592, 505, 167, 86};
    Box insertMoneyB{489, 409, 130, 57};
    Box denomination{383, 387, 65, 38};
    Rect creditsMeter{602, 15, 683, 31};
    Rect totalBetMeter{209, 15, 290, 31};
    Rect lastBetMeter{402, 15, 483, 31};
    Rect paidMeter{594, 384, 719, 404};
    // Line-number boxes: x 66, 24 × 26, at these ys for lines 1-9.
    std::array<int, kMaxLines> numberBoxYs{195, 90, 299, 36, 352, 64, 325, 167, 221};
    // A machine whose number boxes differ from that gives them whole (x, y, width, height) by line.
    std::span<const Box> numberBoxes{};
};

// Cell positions on the screen.
inline constexpr std::array<int, kReelCount> kReelX{101, 223, 345, 467, 588};
inline constexpr std::array<int, kRowCount> kRowY{54, 155, 256};
inline constexpr int kSymbolWidth = 104;
// The top-left corner of a cell on the screen.
inline constexpr Point cellPosition(int cell) {
    return {kReelX[static_cast<size_t>(cell / kRowCount)], kRowY[static_cast<size_t>(cell % kRowCount)]};
}
inline constexpr int kBlurTop = 47;
inline constexpr int kBlurHeight = 318;
// Blur phase of each reel, so neighbouring reels show different frames.
inline constexpr std::array<int, kReelCount> kBlurPhase{0, 3, 1, 4, 2};

// The pieces a payline picture is drawn in for a run of 2 (whole), 3, 4 or 5 cells: the line runs from
// reel 1's box on and is cut away where the boxes of reels 3-5 stand. Source columns, rows 0-height.
struct PaylinePieces {
    const char* file = nullptr;
    int height = 0;
    Point whole;         // a run of 2: the whole picture here; the first piece starts here too
    int firstEnd3 = 0;   // first piece: columns 0 to this for a run of 3
    int firstEnd45 = 0;  // ... and for runs of 4 and 5
    int second = 0;      // second piece from this column (to 486 for a run of 3, to secondEnd for 4-5)
    int secondEnd = 0;
    int third = 0;  // third piece from this column (to thirdEnd4 for 4, thirdEnd5 for 5)
    int thirdEnd4 = 486;
    int thirdEnd5 = 0;
    int thirdX = 0;
    int secondY3 = 0;
    int secondY45 = 0;
    int thirdY = 0;
};
inline constexpr int kSecondPieceX = 451;
inline constexpr int kSecondPieceEnd3 = 486;
// One drawn piece: source columns [left, right), drawn at (x, y).
struct PaylinePiece {
    int left;
    int right;
    int x;
    int y;
};
std::vector<PaylinePiece> paylinePieces(const PaylinePieces& line, int run, int pictureWidth);

// The nine payline pictures with their pieces, as most machines draw them.
extern const std::array<PaylinePieces, 9> kStandardPaylinePieces;
// The pictures and pieces of kMiddleRowLines: line 8 from Payline8.PSD, line 9 from Payline9.PSD.
extern const std::array<PaylinePieces, 9> kMiddleRowPaylinePieces;

// Payline pictures cut around every box of the run, for machines whose runs of one cell show their line
// too: a run of 1 draws the whole picture at `whole`, runs 2-5 their listed pieces.
struct RunPieces {
    int count = 0;
    std::array<PaylinePiece, 4> pieces{};
};
using LineRunPieces = std::array<RunPieces, 4>;  // runs 2, 3, 4, 5
std::vector<PaylinePiece> runPieces(const PaylinePieces& line, const LineRunPieces& runs, int run,
                                    int pictureWidth);
// The payline set named with a leading "1" ("1Paylines123.PSD" ...; line 8 takes "1Payline9", line 9
// "1Payline8") and the pieces of its runs.
extern const std::array<PaylinePieces, 9> kOnePaylinePictures;
extern const std::array<LineRunPieces, 9> kOnePaylineRuns;

struct Colour {
    int r, g, b;
};
inline constexpr std::array<Colour, 9> kStandardLineColours{{{193, 43, 43},
                                                             {0, 22, 191},
                                                             {253, 255, 63},
                                                             {0, 159, 30},
                                                             {223, 121, 177},
                                                             {255, 100, 0},
                                                             {171, 63, 255},
                                                             {63, 255, 237},
                                                             {9, 95, 0}}};
inline constexpr Colour kScatterBoxColour{102, 45, 145};

// Pictures and sounds a machine names itself; the pattern's common ones are the base's.
struct MachineFiles {
    const char* reelPlate = nullptr;
    const char* paytableGlass = nullptr;
    const char* litPlate = "..\\gfx\\SlotsCommon\\NickelReelPlateNewPaylinesMO.psd";
    const char* paytableButton = "..\\gfx\\SlotsCommon\\payglass.PSD";
    const char* reelsButton = "..\\gfx\\SlotsCommon\\reels.PSD";
    const char* symbolSheet = nullptr;
    // Spinning reels: five pictures by a printf pattern ("...\blur%d.PSD", 0-4), or one sheet with the
    // five frames one above the other.
    const char* blurPattern = nullptr;
    const char* blurSheet = nullptr;
    const char* spinMusic = nullptr;  // looped at full loudness while the reels spin; null: none
    std::array<const char*, kMaxJingles> jingles{};  // by playJingle index; null: loads nothing
    std::array<int, kMaxJingles> jingleVoices{};     // voices a jingle is loaded with (0: one)
    // The count tick: 0 reloads it into the effect slot at every tick; otherwise it is loaded once with
    // this many voices.
    int countSoundVoices = 0;
};

// A sheet-row map that draws no symbol.
constexpr std::array<int, kMaxSymbols> noSymbolRows() {
    std::array<int, kMaxSymbols> rows{};
    rows.fill(-1);
    return rows;
}
// A machine's sheet rows (index = symbol id), the symbols past them drawing nothing; a machine with more
// symbols than the map holds does not compile.
template <size_t Symbols>
constexpr std::array<int, kMaxSymbols> symbolRowsOf(const std::array<int, Symbols>& machineRows) {
    static_assert(Symbols <= kMaxSymbols, "more symbols than the sheet-row map holds");
    std::array<int, kMaxSymbols> rows = noSymbolRows();
    for (size_t symbol = 0; symbol < Symbols; ++symbol) rows[symbol] = machineRows[symbol];
    return rows;
}
// A symbol drawn from another sheet row on some reels (-1: the symbol's own row).
using ReelSymbolRow = int (*)(int symbol, int reel);

// Everything one machine class supplies to the five-reel base.
struct MachineRules {
    int screenId = 0;
    SpinStates states;
    CollectExit collectExit = CollectExit::ShowWinsNextUpdate;
    uint32_t collectPauseMs = 750;
    BonusEntry bonus;

    // Window and lines.
    std::array<ReelTable, kReelCount> reels{};
    int lineCount = 9;
    std::span<const LineRows> lines = kStandardLines;
    std::array<int, 5> lineButtonValues{1, 3, 5, 7, 9};
    std::array<int, 5> coinButtonValues{1, 2, 3, 4, 5};
    int maxBetLines = 9;  // max bet and M
    int maxBetCoins = 5;
    int minBetCoins = 1;  // N: maxBetLines × this

    // Pays.
    PayRule pay;
    LineEvaluator lineEvaluator = nullptr;  // null: the common line pay over `pay`
    int scatter = 0;                        // the scatter symbol (purple boxes, landing sound); 0: none
    ScatterPays scatterPays = nullptr;      // null: the scatter pays nothing by itself
    int freeSpinScatters = 3;  // scatters anywhere that start free spins (with every line played)
    std::array<bool, kReelCount> expandingReels{};  // reels on which a wild anywhere stands on every line
    bool expansionChangesWindow = false;            // the reels a paid run covers turn wild in the window
    int freeSpinCount = 0;                          // spins a trigger gives (the meter starts one below)
    int freeSpinMultiplier = 1;

    // Sounds and jingles.
    int introJingle = 1;  // 0: no intro
    int pullJingle = 5;
    int pullPercent = 100;
    int minBetPullPercent = 0;  // the pull jingle's loudness when N starts the spin; 0: pullPercent
    bool jinglesFullScale = false;
    std::array<BigWinJingle, 2> bigWinJingles{};
    bool spinBuzz = true;
    bool reelStopFullLoudness = true;

    // Play.
    CountUpSteps countUp = CountUpSteps::OneFiveTenFifty;
    bool lineTimerRestartsAtShowWins = true;
    bool collectKeysBlockedWhileBonusArmed = false;
    bool denominationWithDropdown = false;  // the denomination button works with the dropdown open
    // The buttons light once a frame, over the popup, not also under the reels.
    bool hoverDrawnOnce = false;
    bool paytableClicksSilent = false;  // a click opens and closes the paytable without the click sound
    // While the paytable shows, a click reaches nothing below it (collecting, the machine's buttons).
    bool paytableBlocksButtons = false;
    // The bonus takes its clicks after the pattern's steps (popup, common menu, paytable), in place of
    // every click.
    bool bonusClicksAfterPattern = false;
    // The bonus's views draw the common menu over themselves, so its panels take clicks there as on the
    // face; elsewhere a panel left open waits undrawn under the bonus, which has the input.
    bool bonusDrawsMenu = false;
    int vipPointsPerSpin = 8;
    int highPaysFrom = 100;

    // Face.
    int sheetRowHeight = 101;
    int blurTop = kBlurTop;
    int blurFrameHeight = kBlurHeight;  // a frame of the blur sheet
    int blurPeriod = 5;                 // blur frames stepped through while the reels spin

    // Each reel's blur frame offset; all 0: every turning reel shows the same frame.
    std::array<int, kReelCount> blurPhase = kBlurPhase;
    // A line's win lights its cells on reels 1 to its run, and at least on this many.
    int minHighlightedReels = 2;
    std::array<int, kMaxSymbols> symbolRows = noSymbolRows();  // -1 draws nothing
    ReelSymbolRow reelSymbolRow = nullptr;
    Layout layout;
    std::span<const PaylinePieces> paylines = kStandardPaylinePieces;
    std::span<const LineRunPieces> paylineRuns{};  // per line; empty: the standard pieces of `paylines`
    std::span<const Colour> lineColours = kStandardLineColours;
    MachineFiles files;

    // One line's pay through the machine's own evaluator.
    LinePay evaluateLine(const SymbolList& line, int betPerLine, int multiplier = 1) const {
        return lineEvaluator ? lineEvaluator(line, betPerLine, multiplier)
                             : five_reel::payLine(line, pay, betPerLine, multiplier);
    }
    int symbolRow(int symbol) const {
        return symbol >= 0 && symbol < kMaxSymbols ? symbolRows[static_cast<size_t>(symbol)] : -1;
    }
    // The sheet row of a symbol standing on a reel.
    int symbolRow(int symbol, int reel) const {
        const int own = reelSymbolRow ? reelSymbolRow(symbol, reel) : -1;
        return own >= 0 ? own : symbolRow(symbol);
    }
    // The lines played for a line count chosen: line k (1-based) plays when chosen ≥ k.
    bool linePlayed(int line, int chosen) const { return line == 1 || chosen >= line; }
};

// The defaults the bonus machines share, set once: Idle 1, SpinStart 2, Spinning 3, ShowWins 5 and the
// machine's own collect state, which goes back to ShowWins (or into an armed bonus) after its pause, and
// the lever jingle at index 5.
MachineRules bonusMachineRules(int screenId, int collectState);

// The denomination a five-reel machine opens with: 0.05.
inline constexpr int kStartDenominationIndex = 0;

}  // namespace five_reel
