#pragma once
// ZEDOZI VA VUZ ORIZA's game logic without the screen: fifteen cells (five rows of three reels) on
// one weight table, bets of 1-5 rows at 1-5 coins built in the credits, the bottom row spun first,
// then holds and a respin that copies the held symbols up every played row, and the row paytable.
// The money, the popup, the intro jingle and the count-up are SlotMoney's; sounds, the bankroll,
// the statistics and the shell's overlay are asked for through hooks the screen implements.
#include <array>
#include <cstdint>

#include "engine/geometry.h"
#include "machines/traditional/slot_money.h"

namespace bottom_of_the_ninth {

inline constexpr int kRows = 5;
inline constexpr int kReels = 3;
inline constexpr int kCells = kRows * kReels;  // index = row × 3 + reel, row 0 at the bottom
inline constexpr int kStops = 10;              // stop s shows symbol s + 1
inline constexpr int kWild = 6;
inline constexpr int kMaxLines = 5;
inline constexpr int kMaxBetPerLine = 5;
inline constexpr int kVipPointsPerSpin = 8;
inline constexpr int kHighPaysFrom = 100;

// The one 64-entry stop-weight table every cell draws from.
extern const std::array<int, 64> kStopWeights;

// Pay per coin of one row's three symbols (1-10; 6 is wild).
int rowPay(const std::array<int, kReels>& symbols);

// Hit boxes (x, y, width, height; edges inclusive).
namespace boxes {
inline constexpr Box kCashier{172, 471, 32, 18};
inline constexpr Box kLobby{205, 471, 32, 17};
inline constexpr Box kBetOne{123, 489, 42, 28};
inline constexpr Box kBetMax{165, 490, 45, 27};
inline constexpr Box kSpin{501, 490, 60, 21};
inline constexpr Box kClearBet{566, 485, 47, 26};
inline constexpr std::array<Box, kMaxLines> kLines{
    {{228, 490, 45, 26}, {278, 489, 45, 25}, {327, 489, 45, 25}, {376, 488, 45, 27}, {423, 488, 46, 27}}};
// The hold and respin buttons sit on the button strip whose corner is kButtonStrip; their boxes are
// kept relative to it, as the pressed-buttons picture is.
inline constexpr Point kButtonStrip{174, 444};
inline constexpr std::array<Box, kReels> kHoldsOnStrip{{{0, 7, 77, 20}, {81, 7, 77, 20}, {164, 7, 77, 20}}};
inline constexpr Box kRespinOnStrip{255, 0, 111, 26};
inline constexpr std::array<Box, kReels> kBottomCells{
    {{172, 366, 76, 105}, {255, 366, 76, 105}, {339, 366, 76, 105}}};
inline constexpr Box kDenomination{528, 146, 65, 38};
inline constexpr Box kPaytableButton{721, 22, 71, 48};
inline constexpr Box kPaytableClose{721, 543, 71, 48};
inline constexpr Box kInsertMoneyArea1{507, 526, 109, 59};
inline constexpr Box kInsertMoneyArea2{546, 441, 60, 41};
// A strip-relative box on the screen.
constexpr Box onScreen(const Box& onStrip) {
    return {onStrip.x + kButtonStrip.x, onStrip.y + kButtonStrip.y, onStrip.w, onStrip.h};
}
}  // namespace boxes

}  // namespace bottom_of_the_ninth

class BottomOfTheNinthGame : public SlotMoney {
public:
    enum State {
        Idle = 1,
        SpinStart = 2,
        Spinning = 3,
        HoldPhase = 4,
        HoldCopy = 5,
        Respinning = 6,
        Evaluate = 7,
        CountUp = 8,
        RoundOver = 9,
    };
    // The machine's own jingles, besides the intro.
    enum class Jingle { None, Single, Double, Triple, TripleBar, HomeRun, Hold };

    static constexpr int kScreenId = 19;
    static constexpr uint32_t kScrollStepMs = 33;
    static constexpr uint32_t kCopyStepMs = 50;

    BottomOfTheNinthGame();
    ~BottomOfTheNinthGame() override = default;

    void update() override;
    // Click and key handling; a nonzero result asks the program to end.
    int click(int x, int y);
    int key(int ch);

    static int isAnyOf3510(int symbol);
    static int isAnyOf149(int symbol);

    // Bets, each built in the credits: the current bet goes back before the new one is taken.
    void betOne();
    void selectLines(int n);
    void clearBet();
    void betMax();
    // The spin button: the last bet again when it may be repeated, else the bet as built.
    void spinButton();
    bool repeatSpin();
    bool canRepeatBet() const;
    void startSpin();
    void pickStops();
    // The holds are taken: the respin cycle begins by copying the held symbols upward.
    void respin();
    void clearFinishedRound();
    // Fills rowWin for the played rows and returns their sum.
    int evaluate();
    // The jingle the rows' wins call for: the first row from the bottom reaching 20 per coin decides.
    Jingle jingleFor() const;
    int totalBet() const { return lines_ * betPerLine_; }
    // The symbol a cell shows.
    int symbolAt(int cell) const { return cells_[cell] + 1; }

    // Leaving: the round in progress played out at once and paid, the bet not spun given back, the
    // credits cashed out.
    void leaveMachine();
    // Plays the round to its end without animation or sound: stops still to come are drawn, spinning
    // cells take theirs, holds as they stand are copied and the respin drawn; then evaluated, booked
    // and the whole win paid. A drawn spin is never refunded: the bottom row waits for the player
    // without limit, so a refund would let a player keep only the rows they like.
    void finishRoundNow();

private:
    // The cells and the round's state, moved only by the game's own steps; the bet, changed only by the
    // betting and round operations, so lines × betPerLine is what was taken from the credits.
    int cells_[bottom_of_the_ninth::kCells]{};  // the stop each cell shows
    int targetStops_[bottom_of_the_ninth::kCells]{};
    int cellSpinning_[bottom_of_the_ninth::kCells]{};
    int cellIndex_ = 0;  // the cell the spin or the copy stands at
    int lines_ = 1;
    int betPerLine_ = 0;
    int lastLines_ = 0;
    int lastBetPerLine_ = 0;
    int repeatAllowed_ = 0;
    int held_[bottom_of_the_ninth::kReels]{};
    int rowWin_[bottom_of_the_ninth::kRows]{};
    int spinState_ = Idle;
    uint32_t stopDelay_ = 0;
    uint32_t stopDelayStart_ = 0;
    uint32_t spinRequestTime_ = 0;
    friend struct BottomOfTheNinthGameTestAccess;  // tests set a round up in a given state

public:
    // Read-only views of what the screen draws, under their own names.
    const int& spinState{spinState_};
    const int& lines{lines_};
    const int& betPerLine{betPerLine_};
    const int (&cells)[bottom_of_the_ninth::kCells]{cells_};
    const int (&cellSpinning)[bottom_of_the_ninth::kCells]{cellSpinning_};
    const int (&held)[bottom_of_the_ninth::kReels]{held_};
    const int (&rowWin)[bottom_of_the_ninth::kRows]{rowWin_};

protected:
    virtual void playJingle(Jingle which) = 0;

    void returnBetToCredits() override;

private:
    int playedCells() const { return lines_ * bottom_of_the_ninth::kReels; }
    void takeBet(int newLines, int newBetPerLine);
    void spinCellsBack();
    void stopCell(int cell);
    void startRespin(uint32_t now);
    void updateSpinStart(uint32_t now);
    void updateSpinning(uint32_t now);
    void updateHoldCopy(uint32_t now);
    void updateRespinning(uint32_t now);
    void evaluateAndBook(bool withJingle);
    uint32_t newStopDelay();
};
