#pragma once
// DAVEZUVI (screen id 34): a 3×3 grid of single-symbol cells on the three-reel pattern. The nine cells
// are nine reels of one nine-stop strip (stop s shows symbol s), stopping one after another; eight lines
// through the grid carry coins of their own (1-5 each, 40 in all). The grid pays its lines, the whole
// grid and sixes anywhere; four bullseyes around the centre start nine free spins.
#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "machines/animated/digit_font.h"
#include "machines/machine_row.h"
#include "machines/return_to_player.h"
#include "machines/traditional/line_bet_layer.h"
#include "machines/traditional/three_reel_machine.h"

namespace bullseye {

inline constexpr int kCells = 9;
inline constexpr int kLines = 8;
inline constexpr int kMaxLineCoins = 5;
inline constexpr int kMaxBet = kLines * kMaxLineCoins;
inline constexpr int kBullseye = 4;
inline constexpr int kFreeSpinsStarted = 10;  // nine are played: the counter is stepped before each

// Cells in the order they stop, along the diagonals from the top left: 0 top left, 1 top middle, 2 middle
// left, 3 top right, 4 centre, 5 bottom left, 6 middle right, 7 bottom middle, 8 bottom right.
using Grid = std::array<int, kCells>;
using LineCoins = std::array<int, kLines>;

// Each line's cells, in order: the rising diagonal, bottom row, middle row, top row, falling diagonal,
// left, middle and right columns.
inline constexpr std::array<std::array<int, 3>, kLines> kLineCells{
    {{5, 4, 3}, {5, 7, 8}, {2, 4, 6}, {0, 1, 3}, {0, 4, 8}, {0, 2, 5}, {1, 4, 7}, {3, 6, 8}}};
// Bullseyes on all four start the free spins; a line holds three only with the centre's as well.
inline constexpr std::array<int, 4> kTriggerCells{1, 2, 6, 7};

// One table for all nine cells: 0-3, 5-7 seven entries each (5 has two more at the end), 4 nine, 8 six.
inline constexpr std::array<int, 64> kCellWeights{
    0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 3, 3, 4, 4, 4, 4,
    4, 4, 4, 4, 4, 5, 5, 5, 5, 5, 6, 6, 6, 6, 6, 6, 6, 7, 7, 7, 7, 7, 7, 7, 8, 8, 8, 8, 8, 8, 5, 5};

// A line's pay per coin for its three symbols, in order of the paytable; 0 when it pays nothing.
int linePay(int a, int b, int c);
// The whole grid's pay per coin bet: nine alike, nine of one group, or a count of sixes.
int gridPay(const Grid& grid);

struct GridResult {
    int64_t win = 0;
    LineCoins lineWon{};  // 1 for each line that paid
    bool startsFreeSpins = false;
};
// The spin's win: during free spins 5 × freeSpinBet for every bullseye; the whole grid × bet; each line
// with coins × its coins. Free spins start on four bullseyes around the centre when none are under way.
GridResult evaluateGrid(const Grid& grid, const LineCoins& lineBet, int bet, int freeSpins, int freeSpinBet);

// sv-rtp: the base game's exact return per coin (the same however the coins lie on the lines) and the
// return with the free spins its triggers bring.
ReturnReport returnReport(uint64_t rounds);
// The cell sheet and its blurred twin, one 96 × 96 cell per symbol.
void stripArt(std::vector<StripArt>& art);
// The paytable page's rows, from the line, grid and sixes tables.
void paytableArt(std::vector<PaytableArt>& art);

}  // namespace bullseye

// The free-spin total's figures.
class BullseyeFont : public DigitFont {
public:
    static constexpr const char* kSheet = "..\\Fonts\\BullseyeFont27x34.psd";
    explicit BullseyeFont(Display* display)
        : DigitFont(display, kSheet, 27, 34, {26, 25, 26, 26, 26, 26, 26, 26, 26, 26}) {}
};

// The paid, credits and free-spins meters.
class CreditsAndAwardFont : public DigitFont {
public:
    static constexpr const char* kSheet = "..\\Fonts\\CreditsAndAward13x13.psd";
    explicit CreditsAndAwardFont(Display* display)
        : DigitFont(display, kSheet, 13, 13, {12, 8, 12, 12, 12, 12, 12, 12, 12, 12}) {}
};

class BullseyeScreen : public LineBetLayer<ThreeReelMachine, bullseye::kLines> {
public:
    static constexpr int kScreenId = 34;
    // State numbers (the pattern's Idle 1 to CountUp 5, then the free spins' and RoundOver).
    static constexpr int kEvaluate = 4;
    static constexpr int kCountUp = 5;
    static constexpr int kFreeSpinStart = 6;
    static constexpr int kFreeSpinsComplete = 7;
    static constexpr int kRoundOver = 8;
    // Free spins wait this long after the round before them; the first this long after its banner shows.
    static constexpr uint32_t kFreeSpinPauseMs = 1000;
    static constexpr uint32_t kFirstFreeSpinMs = 4000;
    static constexpr uint32_t kNextFreeSpinMs = 200;
    static constexpr uint32_t kCompleteBannerMs = 4000;
    static constexpr uint32_t kWinLineMs = 1250;
    static constexpr size_t kCountUpTrack = 4;

    static const three_reel::MachineRules& rules();
    static const three_reel::LineBetRules& lineBetRules();

    BullseyeScreen();
    ~BullseyeScreen() override;

    int releaseImages() override;

    // The grid as it shows now.
    bullseye::Grid shownGrid() const;

    uint32_t lineChangeTime = 0;

    Sound bullseyeSound;
    std::unique_ptr<Surface> spinsBeginPicture;
    std::unique_ptr<Surface> spinsCompletePicture;
    std::unique_ptr<Surface> paySquarePicture;
    std::unique_ptr<RedDotFont> lineBetFont;
    std::unique_ptr<BullseyeFont> totalFont;

protected:
    // The grid, the count-up music, the free spins' bullseyes.
    void evaluateSpin() override;
    void onReelStop(int cell) override;
    void afterEvaluate() override;
    int stateAfterCountUp() override;
    // Pictures and drawing.
    void loadMachineImages() override;
    void drawPaylines() override;
    void drawMachineMeters() override;

private:
    void drawWinBoxes();
};
