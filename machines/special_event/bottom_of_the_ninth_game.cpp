#include "machines/special_event/bottom_of_the_ninth_game.h"

#include "engine/clock.h"

namespace bottom_of_the_ninth {

const std::array<int, 64> kStopWeights =
    three_reel::weightTable<64>(std::array<int, kStops>{13, 2, 5, 13, 5, 4, 3, 4, 11, 4});

int rowPay(const std::array<int, kReels>& symbols) {
    using three_reel::allIn;
    using three_reel::allOf;
    if (three_reel::countOf(symbols, kWild) == 3) return 400;
    struct Line {
        int symbol;
        int pays;
    };
    static constexpr Line kSingles[] = {{2, 150}, {7, 75}, {8, 30}, {3, 20}, {5, 10}, {10, 5}};
    for (const Line& line : kSingles) {
        if (allOf(symbols, line.symbol, kWild)) return line.pays;
    }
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
    stopDelayStart = lastStepTime;
    for (int& cell : cells) cell = rand15() % ninth::kStops;
}

uint32_t BottomOfTheNinthGame::newStopDelay() {
    return static_cast<uint32_t>(rand15() % 900 + 300);
}

// ---- bets ----

void BottomOfTheNinthGame::takeBet(int newLines, int newBetPerLine) {
    addToCredits(totalBet());
    lines = newLines;
    betPerLine = newBetPerLine;
    takeFromCredits(totalBet());
}

void BottomOfTheNinthGame::returnBetToCredits() {
    takeBet(1, 0);
}

void BottomOfTheNinthGame::betOne() {
    // Needs a credit for every played row, also for the step from 5 back to 1, which gives coins back.
    if (credits < lines) return;
    const int next = betPerLine % ninth::kMaxBetPerLine + 1;
    cue(Cue::Button);
    repeatAllowed = 0;
    takeBet(lines, next);
}

void BottomOfTheNinthGame::selectLines(int n) {
    if (n < 1 || n > ninth::kMaxLines) return;
    if (n > lines && credits < static_cast<int64_t>(n - lines) * betPerLine) return;
    cue(Cue::Button);
    repeatAllowed = 0;
    takeBet(n, betPerLine);
}

void BottomOfTheNinthGame::clearBet() {
    cue(Cue::Button);
    repeatAllowed = 0;
    takeBet(1, 0);
}

void BottomOfTheNinthGame::betMax() {
    constexpr int kMax = ninth::kMaxLines * ninth::kMaxBetPerLine;
    if (credits < kMax) return;
    takeBet(ninth::kMaxLines, ninth::kMaxBetPerLine);
    lastLines = lines;
    lastBetPerLine = betPerLine;
    startSpin();
}

bool BottomOfTheNinthGame::canRepeatBet() const {
    return lastLines > 0 && lastBetPerLine > 0 && repeatAllowed &&
           credits >= static_cast<int64_t>(lastLines) * lastBetPerLine;
}

bool BottomOfTheNinthGame::repeatSpin() {
    if (!canRepeatBet()) return false;
    // The bet is empty whenever a repeat is allowed: any bet step clears repeatAllowed.
    lines = lastLines;
    betPerLine = lastBetPerLine;
    takeFromCredits(totalBet());
    startSpin();
    return true;
}

void BottomOfTheNinthGame::spinButton() {
    if (repeatSpin()) return;
    if (totalBet() < 1) return;
    lastLines = lines;
    lastBetPerLine = betPerLine;
    startSpin();
}

void BottomOfTheNinthGame::startSpin() {
    clearPaid();
    spinState = SpinStart;
    spinRequestTime = timeGetTime();
    cue(Cue::SpinBuzzStart);
    cue(Cue::Button);
    cue(Cue::Pull);
}

void BottomOfTheNinthGame::pickStops() {
    for (int& target : targetStops) target = three_reel::drawStop(ninth::kStopWeights, rand15());
}

void BottomOfTheNinthGame::clearFinishedRound() {
    clearPaid();
    for (int& hold : held) hold = 0;
    for (int& row : rowWin) row = 0;
    repeatAllowed = lastLines > 0 && lastBetPerLine > 0 ? 1 : 0;
    betPerLine = 0;
    lines = 1;
    spinState = Idle;
}

// ---- the spin cycle ----

void BottomOfTheNinthGame::update() {
    playIntroOnce();
    const uint32_t now = timeGetTime();
    switch (spinState) {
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
            if (countUpFrame(now)) spinState = RoundOver;
            break;
        default:  // Idle, HoldPhase, RoundOver wait for the player
            break;
    }
}

void BottomOfTheNinthGame::updateSpinStart(uint32_t now) {
    if (now == spinRequestTime) return;
    cellIndex = 0;
    pickStops();
    stopDelay = newStopDelay();
    stopDelayStart = now;
    spinState = Spinning;
    // Only the bottom row spins; the rows above keep what they show.
    for (int cell = 0; cell < ninth::kReels; ++cell) cellSpinning[cell] = 1;
}

void BottomOfTheNinthGame::spinCellsBack() {
    for (int cell = 0; cell < ninth::kCells; ++cell) {
        if (cellSpinning[cell]) cells[cell] = cells[cell] == 0 ? ninth::kStops - 1 : cells[cell] - 1;
    }
}

void BottomOfTheNinthGame::stopCell(int cell) {
    cells[cell] = targetStops[cell];
    cellSpinning[cell] = 0;
    cue(Cue::ReelStop);
}

void BottomOfTheNinthGame::updateSpinning(uint32_t now) {
    if (now - lastStepTime <= kScrollStepMs) return;
    spinCellsBack();
    if (now - stopDelayStart >= stopDelay) {
        stopCell(cellIndex);
        ++cellIndex;
        if (cellIndex == ninth::kReels) {
            cue(Cue::SpinBuzzStop);
            spinState = HoldPhase;
            lastStepTime = now;
            return;
        }
        stopDelay = newStopDelay();
        stopDelayStart = now;
    }
    lastStepTime = now;
}

void BottomOfTheNinthGame::respin() {
    playJingle(Jingle::Hold);
    cellIndex = ninth::kReels;  // the first cell of row 1
    spinState = HoldCopy;
}

void BottomOfTheNinthGame::startRespin(uint32_t now) {
    for (int cell = 0; cell < playedCells(); ++cell) {
        if (!held[cell % ninth::kReels]) cellSpinning[cell] = 1;
    }
    pickStops();
    stopDelay = newStopDelay();
    stopDelayStart = now;
    cellIndex = 0;
    spinState = Respinning;
    lastStepTime = now;
}

void BottomOfTheNinthGame::updateHoldCopy(uint32_t now) {
    if (now - lastStepTime <= kCopyStepMs) return;
    if (cellIndex < ninth::kCells && cellSpinning[cellIndex]) {
        // The copied cell has flashed for one step.
        cellSpinning[cellIndex] = 0;
        ++cellIndex;
        if (cellIndex <= playedCells() - 1) {
            lastStepTime = now;
        } else {
            startRespin(now);
        }
        return;
    }
    for (; cellIndex < playedCells(); ++cellIndex) {
        const int reel = cellIndex % ninth::kReels;
        if (held[reel]) {
            cells[cellIndex] = cells[reel];
            cellSpinning[cellIndex] = 1;
            lastStepTime = now;
            return;
        }
    }
    startRespin(now);
}

void BottomOfTheNinthGame::updateRespinning(uint32_t now) {
    if (now - lastStepTime <= kScrollStepMs) return;
    if (!cellSpinning[cellIndex]) {
        ++cellIndex;
    } else {
        spinCellsBack();
        if (now - stopDelayStart >= stopDelay) {
            stopCell(cellIndex);
            ++cellIndex;
            stopDelay = newStopDelay();
            stopDelayStart = now;
        }
        lastStepTime = now;
    }
    // Past the last cell by either way, the respin is over.
    if (cellIndex >= ninth::kCells) spinState = Evaluate;
}

int BottomOfTheNinthGame::evaluate() {
    int total = 0;
    for (int row = 0; row < lines; ++row) {
        const int first = row * ninth::kReels;
        rowWin[row] = ninth::rowPay({symbolAt(first), symbolAt(first + 1), symbolAt(first + 2)}) * betPerLine;
        total += rowWin[row];
    }
    return total;
}

BottomOfTheNinthGame::Jingle BottomOfTheNinthGame::jingleFor() const {
    if (betPerLine <= 0) return Jingle::None;
    for (int row = 0; row < ninth::kRows; ++row) {
        const int perCoin = rowWin[row] / betPerLine;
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
    setWin(evaluate());
    if (withJingle) {
        const Jingle jingle = jingleFor();
        if (jingle != Jingle::None) playJingle(jingle);
    }
    spinState = CountUp;
    recordSpinStats();
}

// ---- leaving ----

void BottomOfTheNinthGame::finishRoundNow() {
    if (spinState == SpinStart) {
        cellIndex = 0;
        pickStops();
        for (int cell = 0; cell < ninth::kReels; ++cell) cellSpinning[cell] = 1;
        spinState = Spinning;
    }
    if (spinState == Spinning) {
        for (int cell = 0; cell < ninth::kReels; ++cell) {
            if (cellSpinning[cell]) cells[cell] = targetStops[cell];
            cellSpinning[cell] = 0;
        }
        cue(Cue::SpinBuzzStop);
        spinState = HoldPhase;
    }
    if (spinState == HoldPhase || spinState == HoldCopy) {
        // The holds as they stand: every played cell of a held reel takes the bottom row's symbol.
        for (int cell = 0; cell < ninth::kCells; ++cell) cellSpinning[cell] = 0;
        for (int cell = ninth::kReels; cell < playedCells(); ++cell) {
            const int reel = cell % ninth::kReels;
            if (held[reel]) cells[cell] = cells[reel];
        }
        startRespin(timeGetTime());
    }
    if (spinState == Respinning) {
        for (int cell = 0; cell < ninth::kCells; ++cell) {
            if (cellSpinning[cell]) cells[cell] = targetStops[cell];
            cellSpinning[cell] = 0;
        }
        cellIndex = ninth::kCells;
        spinState = Evaluate;
    }
    if (spinState == Evaluate) evaluateAndBook(false);
    if (spinState == CountUp) {
        payRestOfWin();
        spinState = RoundOver;
    }
}

void BottomOfTheNinthGame::leaveMachine() {
    finishRoundNow();
    if (spinState == Idle) returnBetToCredits();
    cashOut();
}

// ---- input ----

int BottomOfTheNinthGame::click(int x, int y) {
    if (overlayPanelOpen()) return overlayClick(x, y);
    // The menu is not drawn on the page: a click there starts nothing that would show only later.
    if (!paytableOpen && menuClick(x, y)) return 0;
    if (!paytableOpen && pointInBox(x, y, boxes::kDenomination) && spinState == Idle) cycleDenomination();
    if (insertMoneyOpen) {
        if (inInsertMoneyArea(x, y)) confirmInsertMoney();
        return 0;
    }
    if (spinState == RoundOver && !paytableOpen && !pointInBox(x, y, boxes::kPaytableButton)) {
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
    if (spinState == HoldPhase) {
        for (int reel = 0; reel < ninth::kReels; ++reel) {
            if (pointInBox(x, y, boxes::onScreen(boxes::kHoldsOnStrip[static_cast<size_t>(reel)])) ||
                pointInBox(x, y, boxes::kBottomCells[static_cast<size_t>(reel)])) {
                held[reel] = !held[reel];
                cue(Cue::Click);
                return 0;
            }
        }
        if (pointInBox(x, y, boxes::onScreen(boxes::kRespinOnStrip))) respin();
        return 0;
    }
    if ((spinState == Idle && pointInBox(x, y, boxes::kInsertMoneyArea1)) ||
        pointInBox(x, y, boxes::kInsertMoneyArea2)) {
        openInsertMoney();
        if (insertMoneyOpen) return 0;
    }
    const auto idleOn = [&](const Box& box) { return spinState == Idle && pointInBox(x, y, box); };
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
        lastBetPerLine = 0;
        // Enter on an empty popup closes it and does nothing else.
        if (typeIntoPopup(ch) == PopupKey::ClosedEmpty) return 0;
    }
    if (commonKey(ch)) return 0;
    switch (ch) {
        case 13:
            if (lastBetPerLine != 0) {
                if (spinState == RoundOver) clearFinishedRound();
                if (spinState == Idle) repeatSpin();
            }
            break;
        case 'M':
        case 'm':
        case 'N':
        case 'n':
            if (spinState == RoundOver) clearFinishedRound();
            if (spinState == Idle) (ch == 'M' || ch == 'm') ? betMax() : betOne();
            break;
        default:
            break;
    }
    return 0;
}
