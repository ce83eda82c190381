/*
 * Runs a fifteen-cell reel game as a timed state machine. Clicks and keys build a bet and start a
 * spin; from then on update() does the work of the current state, pacing it by the clock and
 * lastStepTime. The bottom row stops first and the game waits in HoldPhase; respin() then copies
 * held symbols upward and draws the other played cells again. evaluateAndBook() prices the rows
 * and clearFinishedRound() returns to Idle. finishRoundNow() walks the same states without
 * waiting, so a change to what a state does must fit both paths.
 */
#include "machines/special_event/bottom_of_the_ninth_game.h"

#include "engine/clock.h"

namespace bottom_of_the_ninth {

// The weights add up to 64, one table entry each: stop 0 (symbol 1) gets 13 entries, the wild's
// stop 5 gets 4. Raising one weight means lowering another by as much.
const std::array<int, 64> kStopWeights =
    three_reel::weightTable<64>(std::array<int, kStops>{13, 2, 5, 13, 5, 4, 3, 4, 11, 4});

// The first match decides, so the order of the tests is part of the paytable. Symbols 6, 6, 2 pay
// 150 as three 2s; 3, 5, 6 fail every single line and pay 5 as a mix; 1, 4, 9 pay 1.
int rowPay(const std::array<int, kReels>& symbols) {
    using three_reel::allIn;
    using three_reel::allOf;
    // Three wilds would also match the first single line and pay 150, so they are priced before
    // it.
    if (three_reel::countOf(symbols, kWild) == 3) return 400;
    struct Line {
        int symbol;
        int pays;
    };
    static constexpr Line kSingles[] = {{2, 150}, {7, 75}, {8, 30}, {3, 20}, {5, 10}, {10, 5}};
    for (const Line& line : kSingles) {
        if (allOf(symbols, line.symbol, kWild)) return line.pays;
    }
    // Must follow the single lines: three 5s belong to this group too and would get 5 here instead
    // of 10.
    if (allIn(symbols, BottomOfTheNinthGame::isAnyOf3510, kWild)) return 5;
    static constexpr Line kLowSingles[] = {{1, 4}, {4, 3}, {9, 2}};
    for (const Line& line : kLowSingles) {
        if (allOf(symbols, line.symbol, kWild)) return line.pays;
    }
    if (allIn(symbols, BottomOfTheNinthGame::isAnyOf149, kWild)) return 1;
    return 0;
}

}  // namespace bottom_of_the_ninth

namespace ninth = bottom_of_the_ninth;
namespace boxes = bottom_of_the_ninth::boxes;

namespace {
bool inInsertMoneyArea(int x, int y) {
    return pointInBox(x, y, boxes::kInsertMoneyArea1) || pointInBox(x, y, boxes::kInsertMoneyArea2);
}
}  // namespace

int BottomOfTheNinthGame::isAnyOf3510(int symbol) {
    return symbol == 3 || symbol == 5 || symbol == 10 ? 1 : 0;
}

int BottomOfTheNinthGame::isAnyOf149(int symbol) {
    return symbol == 1 || symbol == 4 || symbol == 9 ? 1 : 0;
}

BottomOfTheNinthGame::BottomOfTheNinthGame() {
    stopDelayStart_ = lastStepTime;
    // The opening picture is drawn evenly over the ten stops, without the weights. It decides no
    // win, because a round replaces every played cell before evaluate() reads it.
    for (int& cell : cells_) cell = rand15() % ninth::kStops;
}

uint32_t BottomOfTheNinthGame::newStopDelay() {
    // Gives 300 to 1199 ms.
    return static_cast<uint32_t>(rand15() % 900 + 300);
}

// ---- bets ----

void BottomOfTheNinthGame::takeBet(int newLines, int newBetPerLine) {
    // The old bet goes back in full and the new one is then taken in full, so callers need no
    // difference. Going from 3 rows at 2 coins to 3 rows at 3 adds 6 and takes 9. Both totals come
    // from lines_ and betPerLine_, so the fields must change between the two calls.
    addToCredits(totalBet());
    lines_ = newLines;
    betPerLine_ = newBetPerLine;
    takeFromCredits(totalBet());
}

void BottomOfTheNinthGame::returnBetToCredits() {
    // One row at 0 coins totals 0, so the whole bet goes back and nothing is taken.
    takeBet(1, 0);
}

void BottomOfTheNinthGame::betOne() {
    // Needs a credit for every played row, also for the step from 5 back to 1, which gives coins back.
    if (credits < lines_) return;
    // Steps 0, 1, 2, 3, 4, 5 and then 1 again; clearing the bet is the way back to 0.
    const int next = betPerLine_ % ninth::kMaxBetPerLine + 1;
    cue(Cue::Button);
    repeatAllowed_ = 0;
    takeBet(lines_, next);
}

void BottomOfTheNinthGame::selectLines(int n) {
    if (n < 1 || n > ninth::kMaxLines) return;
    // Going up costs the added rows alone: from 2 rows to 5 at 3 coins needs 9 credits. Going down
    // gives coins back and needs no check.
    if (n > lines_ && credits < static_cast<int64_t>(n - lines_) * betPerLine_) return;
    cue(Cue::Button);
    repeatAllowed_ = 0;
    takeBet(n, betPerLine_);
}

void BottomOfTheNinthGame::clearBet() {
    cue(Cue::Button);
    repeatAllowed_ = 0;
    takeBet(1, 0);
}

void BottomOfTheNinthGame::betMax() {
    constexpr int kMax = ninth::kMaxLines * ninth::kMaxBetPerLine;
    // Asks for the full 25 in credits, without counting coins already in the bet.
    if (credits < kMax) return;
    takeBet(ninth::kMaxLines, ninth::kMaxBetPerLine);
    lastLines_ = lines_;
    lastBetPerLine_ = betPerLine_;
    startSpin();
}

bool BottomOfTheNinthGame::canRepeatBet() const {
    return lastLines_ > 0 && lastBetPerLine_ > 0 && repeatAllowed_ &&
           credits >= static_cast<int64_t>(lastLines_) * lastBetPerLine_;
}

bool BottomOfTheNinthGame::repeatSpin() {
    if (!canRepeatBet()) return false;
    // The bet is empty whenever a repeat is allowed: any bet step clears repeatAllowed.
    lines_ = lastLines_;
    betPerLine_ = lastBetPerLine_;
    takeFromCredits(totalBet());
    startSpin();
    return true;
}

void BottomOfTheNinthGame::spinButton() {
    // The repeat comes first. Once a bet step has cleared repeatAllowed_, it declines and the bet
    // as built is remembered and spun.
    if (repeatSpin()) return;
    if (totalBet() < 1) return;
    lastLines_ = lines_;
    lastBetPerLine_ = betPerLine_;
    startSpin();
}

void BottomOfTheNinthGame::startSpin() {
    clearPaid();
    spinState_ = SpinStart;
    spinRequestTime_ = timeGetTime();
    cue(Cue::SpinBuzzStart);
    cue(Cue::Button);
    cue(Cue::Pull);
}

void BottomOfTheNinthGame::pickStops() {
    // Draws for all fifteen cells at once. The first spin uses the bottom three, and startRespin()
    // draws the whole set again.
    for (int& target : targetStops_) target = three_reel::drawStop(ninth::kStopWeights, rand15());
}

void BottomOfTheNinthGame::clearFinishedRound() {
    clearPaid();
    for (int& hold : held_) hold = 0;
    for (int& row : rowWin_) row = 0;
    // The last bet stays remembered while the current one is emptied. Those coins were spun, so
    // they are dropped here without going back to the credits.
    repeatAllowed_ = lastLines_ > 0 && lastBetPerLine_ > 0 ? 1 : 0;
    betPerLine_ = 0;
    lines_ = 1;
    spinState_ = Idle;
}

// ---- the spin cycle ----

void BottomOfTheNinthGame::update() {
    playIntroOnce();
    const uint32_t now = timeGetTime();
    switch (spinState_) {
        case SpinStart:
            updateSpinStart(now);
            break;
        case Spinning:
            updateSpinning(now);
            break;
        case HoldCopy:
            updateHoldCopy(now);
            break;
        case Respinning:
            updateRespinning(now);
            break;
        case Evaluate:
            lastStepTime = now;
            evaluateAndBook(true);
            break;
        case CountUp:
            if (countUpFrame(now)) spinState_ = RoundOver;
            break;
        default:  // Idle, HoldPhase, RoundOver wait for the player
            break;
    }
}

void BottomOfTheNinthGame::updateSpinStart(uint32_t now) {
    // Waits until the clock has moved past the moment of the request.
    if (now == spinRequestTime_) return;
    cellIndex_ = 0;
    pickStops();
    stopDelay_ = newStopDelay();
    stopDelayStart_ = now;
    spinState_ = Spinning;
    // Only the bottom row spins; the rows above keep what they show.
    for (int cell = 0; cell < ninth::kReels; ++cell) cellSpinning_[cell] = 1;
}

void BottomOfTheNinthGame::spinCellsBack() {
    for (int cell = 0; cell < ninth::kCells; ++cell) {
        // Stop 0 wraps to stop 9, so the index stays inside the strip.
        if (cellSpinning_[cell]) cells_[cell] = cells_[cell] == 0 ? ninth::kStops - 1 : cells_[cell] - 1;
    }
}

void BottomOfTheNinthGame::stopCell(int cell) {
    cells_[cell] = targetStops_[cell];
    cellSpinning_[cell] = 0;
    cue(Cue::ReelStop);
}

void BottomOfTheNinthGame::updateSpinning(uint32_t now) {
    // The unsigned difference stays right when the millisecond clock wraps round to 0.
    if (now - lastStepTime <= kScrollStepMs) return;
    spinCellsBack();
    // A cell can stop only on a scroll step. The delay runs from the previous stop, so the reels
    // stop one by one from the left.
    if (now - stopDelayStart_ >= stopDelay_) {
        stopCell(cellIndex_);
        ++cellIndex_;
        if (cellIndex_ == ninth::kReels) {
            cue(Cue::SpinBuzzStop);
            spinState_ = HoldPhase;
            lastStepTime = now;
            return;
        }
        stopDelay_ = newStopDelay();
        stopDelayStart_ = now;
    }
    lastStepTime = now;
}

void BottomOfTheNinthGame::respin() {
    playJingle(Jingle::Hold);
    cellIndex_ = ninth::kReels;  // the first cell of row 1
    spinState_ = HoldCopy;
}

void BottomOfTheNinthGame::startRespin(uint32_t now) {
    for (int cell = 0; cell < playedCells(); ++cell) {
        // A held reel stands still in every played row; the other cells spin, the bottom row's
        // included. With all three reels held nothing spins.
        if (!held_[cell % ninth::kReels]) cellSpinning_[cell] = 1;
    }
    pickStops();
    stopDelay_ = newStopDelay();
    stopDelayStart_ = now;
    cellIndex_ = 0;
    spinState_ = Respinning;
    lastStepTime = now;
}

void BottomOfTheNinthGame::updateHoldCopy(uint32_t now) {
    if (now - lastStepTime <= kCopyStepMs) return;
    // cellSpinning_ serves here as the flash mark of a copied cell, not as motion.
    if (cellIndex_ < ninth::kCells && cellSpinning_[cellIndex_]) {
        // The copied cell has flashed for one step.
        cellSpinning_[cellIndex_] = 0;
        ++cellIndex_;
        if (cellIndex_ <= playedCells() - 1) {
            lastStepTime = now;
        } else {
            startRespin(now);
        }
        return;
    }
    // Finds the next cell of a held reel and copies one per step. With 2 rows and reel 1 held,
    // cell 3 is passed over, cell 4 is copied, and after its flash cell 5 ends the search. With 1
    // row the respin starts at once.
    for (; cellIndex_ < playedCells(); ++cellIndex_) {
        const int reel = cellIndex_ % ninth::kReels;
        if (held_[reel]) {
            cells_[cellIndex_] = cells_[reel];
            cellSpinning_[cellIndex_] = 1;
            lastStepTime = now;
            return;
        }
    }
    startRespin(now);
}

void BottomOfTheNinthGame::updateRespinning(uint32_t now) {
    if (now - lastStepTime <= kScrollStepMs) return;
    // A cell that does not spin is passed without touching lastStepTime, so it costs one call and
    // no scroll step.
    if (!cellSpinning_[cellIndex_]) {
        ++cellIndex_;
    } else {
        spinCellsBack();
        if (now - stopDelayStart_ >= stopDelay_) {
            stopCell(cellIndex_);
            ++cellIndex_;
            stopDelay_ = newStopDelay();
            stopDelayStart_ = now;
        }
        lastStepTime = now;
    }
    // Past the last cell by either way, the respin is over.
    if (cellIndex_ >= ninth::kCells) spinState_ = Evaluate;
}

int BottomOfTheNinthGame::evaluate() {
    int total = 0;
    for (int row = 0; row < lines_; ++row) {
        const int first = row * ninth::kReels;
        const int pay = ninth::rowPay({symbolAt(first), symbolAt(first + 1), symbolAt(first + 2)});
        // Row 1 reads cells 3 to 5; a pay of 20 at 2 coins gives 40. Rows not played keep the 0
        // that clearFinishedRound() left.
        rowWin_[row] = pay * betPerLine_;
        total += rowWin_[row];
    }
    return total;
}

BottomOfTheNinthGame::Jingle BottomOfTheNinthGame::jingleFor() const {
    if (betPerLine_ <= 0) return Jingle::None;
    for (int row = 0; row < ninth::kRows; ++row) {
        // Dividing the bet out again gives the row's paytable value. If row 0 has 20 and row 2 has
        // 400, row 0 decides and the result is TripleBar.
        const int perCoin = rowWin_[row] / betPerLine_;
        if (perCoin < 20) continue;
        if (perCoin >= 400) return Jingle::HomeRun;
        if (perCoin >= 150) return Jingle::Triple;
        if (perCoin >= 75) return Jingle::Double;
        if (perCoin >= 30) return Jingle::Single;
        return Jingle::TripleBar;
    }
    return Jingle::None;
}

void BottomOfTheNinthGame::evaluateAndBook(bool withJingle) {
    // The win must be set before recordSpin() below, which is passed it.
    setWin(evaluate());
    if (withJingle) {
        const Jingle jingle = jingleFor();
        if (jingle != Jingle::None) playJingle(jingle);
    }
    spinState_ = CountUp;
    recordSpin({ninth::kVipPointsPerSpin, totalBet(), win, denomination, ninth::kHighPaysFrom});
}

// ---- leaving ----

void BottomOfTheNinthGame::finishRoundNow() {
    // Each block leaves the state that the next block tests, so one call runs from any point to
    // RoundOver. Idle and RoundOver match no block and stay as they are.
    if (spinState_ == SpinStart) {
        cellIndex_ = 0;
        pickStops();
        for (int cell = 0; cell < ninth::kReels; ++cell) cellSpinning_[cell] = 1;
        spinState_ = Spinning;
    }
    if (spinState_ == Spinning) {
        for (int cell = 0; cell < ninth::kReels; ++cell) {
            // Cells that have already stopped keep what they show; the others take the stops drawn
            // for them earlier.
            if (cellSpinning_[cell]) cells_[cell] = targetStops_[cell];
            cellSpinning_[cell] = 0;
        }
        cue(Cue::SpinBuzzStop);
        spinState_ = HoldPhase;
    }
    if (spinState_ == HoldPhase || spinState_ == HoldCopy) {
        // The holds as they stand: every played cell of a held reel takes the bottom row's symbol.
        for (int cell = 0; cell < ninth::kCells; ++cell) cellSpinning_[cell] = 0;
        for (int cell = ninth::kReels; cell < playedCells(); ++cell) {
            const int reel = cell % ninth::kReels;
            // Repeating a copy that HoldCopy had already made changes nothing, since the bottom
            // row has not moved.
            if (held_[reel]) cells_[cell] = cells_[reel];
        }
        startRespin(timeGetTime());
    }
    if (spinState_ == Respinning) {
        for (int cell = 0; cell < ninth::kCells; ++cell) {
            if (cellSpinning_[cell]) cells_[cell] = targetStops_[cell];
            cellSpinning_[cell] = 0;
        }
        cellIndex_ = ninth::kCells;
        spinState_ = Evaluate;
    }
    if (spinState_ == Evaluate) evaluateAndBook(false);
    if (spinState_ == CountUp) {
        payRestOfWin();
        spinState_ = RoundOver;
    }
}

void BottomOfTheNinthGame::leaveMachine() {
    finishRoundNow();
    // In RoundOver the bet fields still hold the coins that were spun, so giving the bet back is
    // limited to Idle. It comes before cashOut() so that those coins are in the credits by then.
    if (spinState_ == Idle) returnBetToCredits();
    cashOut();
}

// ---- input ----

int BottomOfTheNinthGame::click(int x, int y) {
    if (menuTakesClicks()) return passClickToMenu(x, y);
    // The menu is not drawn on the page: a click there starts nothing that would show only later.
    if (!paytableOpen && openMenuAt(x, y)) return 0;
    // Tested before a finished round is cleared, so a click here in RoundOver clears the round and
    // leaves the denomination alone.
    if (!paytableOpen && pointInBox(x, y, boxes::kDenomination) && spinState_ == Idle) cycleDenomination();
    if (insertMoneyOpen) {
        if (inInsertMoneyArea(x, y)) confirmInsertMoney();
        return 0;
    }
    // The click goes on after the clearing, now in Idle, so one click on the spin button can clear
    // the round and repeat the bet.
    if (spinState_ == RoundOver && !paytableOpen && !pointInBox(x, y, boxes::kPaytableButton)) {
        clearFinishedRound();
    }
    if (paytableOpen) {
        if (pointInBox(x, y, boxes::kPaytableClose)) {
            cue(Cue::Click);
            setPaytableOpen(false);
        }
        return 0;
    }
    if (pointInBox(x, y, boxes::kPaytableButton)) {
        if (pageMayOpen()) {
            cue(Cue::Click);
            setPaytableOpen(true);
        }
        return 0;
    }
    // Every click is used up here, so no bet can change between the first spin and the respin. A
    // second click on a reel releases it.
    if (spinState_ == HoldPhase) {
        for (int reel = 0; reel < ninth::kReels; ++reel) {
            if (pointInBox(x, y, boxes::onScreen(boxes::kHoldsOnStrip[static_cast<size_t>(reel)])) ||
                pointInBox(x, y, boxes::kBottomCells[static_cast<size_t>(reel)])) {
                held_[reel] = !held_[reel];
                cue(Cue::Click);
                return 0;
            }
        }
        if (pointInBox(x, y, boxes::onScreen(boxes::kRespinOnStrip))) respin();
        return 0;
    }
    // The first area counts in Idle alone, the second in any state that gets this far.
    if ((spinState_ == Idle && pointInBox(x, y, boxes::kInsertMoneyArea1)) ||
        pointInBox(x, y, boxes::kInsertMoneyArea2)) {
        openInsertMoney();
        if (insertMoneyOpen) return 0;
    }
    // The state is read anew at each test: once betMax() has started a spin, the boxes below no
    // longer match.
    const auto idleOn = [&](const Box& box) { return spinState_ == Idle && pointInBox(x, y, box); };
    if (idleOn(boxes::kBetMax)) betMax();
    if (idleOn(boxes::kSpin)) spinButton();
    if (idleOn(boxes::kBetOne)) betOne();
    for (int n = 1; n <= ninth::kMaxLines; ++n) {
        if (idleOn(boxes::kLines[static_cast<size_t>(n - 1)])) selectLines(n);
    }
    if (idleOn(boxes::kClearBet)) clearBet();
    if (idleOn(boxes::kLobby)) {
        cue(Cue::Button);
        switchTo(kLobbyId);
    }
    if (idleOn(boxes::kCashier)) {
        cue(Cue::Button);
        switchTo(kCashierId);
    }
    return 0;
}

int BottomOfTheNinthGame::key(int ch) {
    if (insertMoneyOpen) {
        // Typing into the popup forgets the last bet, so the Enter that ends the entry cannot also
        // start a repeat spin below.
        lastBetPerLine_ = 0;
        // Enter on an empty popup closes it and does nothing else.
        if (typeIntoPopup(ch) == PopupKey::ClosedEmpty) return 0;
    }
    if (commonKey(ch)) return 0;
    switch (ch) {
        case 13:
            if (lastBetPerLine_ != 0) {
                if (spinState_ == RoundOver) clearFinishedRound();
                if (spinState_ == Idle) repeatSpin();
            }
            break;
        case 'M':
        case 'm':
        case 'N':
        case 'n':
            if (spinState_ == RoundOver) clearFinishedRound();
            // After a cleared round the bet is 1 row at 0 coins, so N begins again at one coin on
            // one row.
            if (spinState_ == Idle) (ch == 'M' || ch == 'm') ? betMax() : betOne();
            break;
        default:
            break;
    }
    return 0;
}
