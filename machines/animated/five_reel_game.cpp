/*
 * Steps a reel round through its states: a click or key takes a bet and starts the spin, the reels
 * stop one after another, the window is evaluated, and the win is shown and counted until the
 * round is reset. Each update() runs the step for the present state, and a state change made there
 * takes effect on the next call. State numbers, pays and machine differences come from rules_,
 * which is held by reference and so must outlive the game. The timers are unsigned differences
 * between millisecond stamps, which stay right when the clock wraps. A bet is held apart from its
 * taking until the spin's statistics are booked, and that decides whether leaving returns it.
 */
#include "machines/animated/five_reel_game.h"

#include <algorithm>

#include "engine/clock.h"

using five_reel::kCellCount;
using five_reel::kReelCount;
using five_reel::kRowCount;

// resetRound() calls the virtual onRoundReset(), but during construction a derived machine's
// override is not reached. A machine that needs its own fields prepared has to do so in its own
// constructor.
FiveReelGame::FiveReelGame(const five_reel::MachineRules& rules)
    : ReelGame(five_reel::kStartDenominationIndex), rules_(rules) {
    const uint32_t now = timeGetTime();
    lineShownTime = now;
    countUpTime = now;
    spinState_ = rules_.states.idle;
    resetRound();
    lastBet_ = 0;
    fillWindow();  // the reels show symbols before the first spin
}

// A bonus state is tested first, so the pattern's timers stand still while a bonus owns the
// frames. A machine's own state numbers fall through to updateOtherState(), provided they differ
// from the pattern's.
void FiveReelGame::update() {
    if (isBonusState()) {
        updateBonus();
        return;
    }
    playIntroOnce();
    const uint32_t now = timeGetTime();
    const auto& s = rules_.states;
    if (spinState == s.idle) return;
    if (spinState == s.spinStart) {
        if (now - spinStartTime > kSpinStartMs) beginReels(now);
    } else if (spinState == s.spinning) {
        updateSpinning(now);
    } else if (spinState == s.showWins) {
        updateShowWins(now);
    } else if (spinState == s.collect) {
        updateCollect(now);
    } else if (hasFreeSpins() && spinState == s.freeSpinStart) {
        // The hasFreeSpins() test comes first because 0 as a state number means the machine has no
        // free spins, so that number must not be compared as a real state.
        updateFreeSpinStart(now);
    } else if (hasFreeSpins() && spinState == s.freeSpinsComplete) {
        if (now - pauseTime > kFreeSpinsCompleteMs) {
            // The last free spin's bet was never taken: the round ends here as everywhere else.
            resetRound();
            spinState_ = s.idle;
        }
    } else if (hasBonusIntro() && spinState == rules_.bonus.introState) {
        updateBonusIntro(now);
    } else {
        updateOtherState(now);
    }
}

// ---- the way into a bonus ----

bool FiveReelGame::isBonusState() const {
    const auto& b = rules_.bonus;
    // The range includes both ends, and a firstState of 0 means the machine has no bonus states.
    return b.firstState != 0 && spinState >= b.firstState && spinState <= b.lastState;
}

// With the ShowWins kinds this turns false as soon as the intro state is entered, while with
// Always it stays true there. Calling enterBonusIntro() again would then restart the intro's
// clock.
bool FiveReelGame::bonusArmed() const {
    if (!bonusTriggered || !hasBonusIntro()) return false;
    const auto& s = rules_.states;
    switch (rules_.bonus.arms) {
        case five_reel::BonusArms::ShowWins:
            return spinState == s.showWins;
        case five_reel::BonusArms::ShowWinsOrCollected:
            return spinState == s.showWins || spinState == s.collect;
        case five_reel::BonusArms::Always:
            return true;
    }
    return false;
}

void FiveReelGame::enterBonusIntro() {
    bonusIntroStart = timeGetTime();
    spinState_ = rules_.bonus.introState;
}

// The time must have passed and, where the rules ask for it, the jingle must have ended too. The
// state is not changed here, so startBonus() has to leave the intro state or the next update calls
// it again.
void FiveReelGame::updateBonusIntro(uint32_t now) {
    if (now - bonusIntroStart <= rules_.bonus.introMs) return;
    if (rules_.bonus.introWaitsForJingle && jinglePlaying()) return;
    bonusViewBegins();
    startBonus(now);
}

int FiveReelGame::stateAfterCollectPause() {
    const auto& b = rules_.bonus;
    if (!hasBonusIntro() || !b.collectPauseLeadsToIntro || !bonusTriggered) return rules_.states.showWins;
    // Normally the intro is timed from the end of the pause. When the rules keep the earlier
    // stamp, the time since that stamp already counts towards introMs.
    if (!b.collectPauseKeepsIntroStart) bonusIntroStart = timeGetTime();
    return b.introState;
}

uint32_t FiveReelGame::newStopDelay() {
    // The remainder is 0 to 899 for a non-negative draw, so a reel stops 300 to 1199 ms after the
    // one before it. A draw of 1000, for example, gives 100 + 300 = 400 ms.
    return static_cast<uint32_t>(rand15() % 900 + 300);
}

void FiveReelGame::beginReels(uint32_t now) {
    reelsStopped = 0;
    // The result is fixed here, before the first reel stops, and the stops merely reveal it.
    // finishRoundNow() relies on this when it evaluates a spin under way without drawing again.
    fillWindow();
    stopDelay = newStopDelay();
    lastStopTime = now;
    spinState_ = rules_.states.spinning;
}

void FiveReelGame::updateSpinning(uint32_t now) {
    // Stops are tested on blur frames, so at most one reel stops per frame and a stop can come up
    // to a frame later than its delay.
    if (now - frameTime < kFrameStepMs) return;
    blurFrame = (blurFrame + 1) % rules_.blurPeriod;
    if (now - lastStopTime >= stopDelay) {
        cue(Cue::ReelStop);
        // The hook gets the index of the reel now stopping, counted from 0, because the counter is
        // raised after it.
        onReelStop(reelsStopped);
        ++reelsStopped;
        if (reelsStopped == kReelCount) {
            finishSpin(now);
        } else {
            stopDelay = newStopDelay();
            lastStopTime = now;
        }
    }
    frameTime = now;
}

// The order matters: the evaluation sets the win that the jingle, the next state and the
// animations may depend on. The statistics are booked here before the count-up begins, while win
// still holds the full amount.
void FiveReelGame::finishSpin(uint32_t now) {
    cue(Cue::SpinBuzzStop);
    cue(Cue::SpinMusicStop);
    evaluateSpin();
    chooseWinJingle();
    if (rules_.lineTimerRestartsAtShowWins) lineShownTime = now;
    countSoundTime = now;
    spinState_ = stateAfterSpinning();
    startShowWinsAnimations(now);
    recordSpinStats();
}

void FiveReelGame::recordSpinStats() {
    machine_money::SpinBooking spin;
    spin.vipPoints = rules_.vipPointsPerSpin;
    spin.betCoins = betHeld;  // a free spin takes nothing and books no money bet
    spin.win = win;
    spin.denomination = denomination;
    spin.highPaysFrom = rules_.highPaysFrom;
    // From here the bet is spent: takeBet() and finishRoundNow() return whatever is still held, so
    // leaving it set would refund a spin that was played.
    betHeld_ = 0;
    recordSpin(spin);
}

void FiveReelGame::updateShowWins(uint32_t now) {
    if (bigWinJingleArmed() && !jinglePlaying() && totalBet > 0) {
        // Whole-number division: a win of 499 on a bet of 50 gives 9 and misses a ratio of 10.
        // What remains uncounted is used, so a replay after part of the count may pick a smaller
        // jingle.
        const int64_t ratio = win / totalBet;
        for (const auto& big : rules_.bigWinJingles) {
            // The first entry reached decides, so larger ratios have to stand before smaller ones
            // in the table. The search ends there even if the chosen index is 0 and nothing plays.
            if (big.ratio > 0 && ratio >= big.ratio) {
                const int index = big.oddIndex != 0 && rand15() % 2 == 1 ? big.oddIndex : big.index;
                if (index != 0) playJingle(index, 100);
                break;
            }
        }
    }
    updateShowWinsAnimations(now);
    if (now - lineShownTime > kLineCycleMs) {
        boxStage = 0;
        lineShownTime = now;
        advanceShownLine();
        // In a free-spin run a fully counted or winless spin moves on by itself at a line step. It
        // returns before the bonus test and the hook, so neither acts in that frame.
        if (win == 0 && freeSpinsActive) {
            pauseTime = now;
            spinState_ = rules_.states.collect;
            return;
        }
        if (rules_.bonus.countedWinStarts == five_reel::IntroStart::LineCycleStep && win == 0 &&
            bonusArmed()) {
            enterBonusIntro();
        }
        onLineCycleStep(now);
        // The bonus intro or the hook may have changed the state, and the steps below would then
        // act on a round that has moved on. When a feature runs this under its own state, the
        // frame also ends here at each line step, and the box and count timers catch up on the
        // next call.
        if (spinState != rules_.states.showWins) return;
    }
    if (now - frameTime > kBoxStepMs) {
        // The stage grows from 0 and rests at 4, until a line step sets it back.
        if (boxStage <= 3) ++boxStage;
        frameTime = now;
    }
    if (now - countSoundTime > kCountTickMs) {
        if (win > 0) cue(Cue::CountTick);
        countSoundTime = now;
    }
    if (now - countUpTime > kCountUpMs) {
        // Tested before the counting, so with this rule the intro begins one tick after the tick
        // that brought the win to zero.
        if (rules_.bonus.countedWinStarts == five_reel::IntroStart::CountUpTick && win == 0 && bonusArmed()) {
            enterBonusIntro();
        }
        if (win > 0) countUp(five_reel::countUpStep(win, rules_.countUp));
        countUpTime = now;
    }
    // Tested after the counting, so with this rule the intro can begin in the same frame in which
    // the last credits are counted.
    if (rules_.bonus.countedWinStarts == five_reel::IntroStart::WinCounted && win == 0 && bonusArmed()) {
        enterBonusIntro();
    }
}

// Mirrors the timers of updateShowWins(). A timed step added there has to be added here as well,
// or the wait returned will be too long and the step will show late.
uint32_t FiveReelGame::msUntilShowWinsStep(uint32_t now) const {
    // A bonus armed enters its intro on a step of the state's own; a jingle is replayed when it ends.
    if (bonusTriggered) return 0;
    const uint32_t cycle = msUntilAfter(now, lineShownTime, kLineCycleMs);
    // Once the boxes have grown their timer changes nothing seen until the next line shows.
    uint32_t wait = std::min(cycle, boxStage <= 3 ? msUntilAfter(now, frameTime, kBoxStepMs)
                                                  : msUntilLastStepBefore(now, frameTime, kBoxStepMs, cycle));
    if (win > 0) {
        if (bigWinJingleArmed() && totalBet > 0) {
            for (const auto& big : rules_.bigWinJingles)
                if (big.ratio > 0 && win / totalBet >= big.ratio) return 0;
        }
        wait = std::min({wait, msUntilAfter(now, countSoundTime, kCountTickMs),
                         msUntilAfter(now, countUpTime, kCountUpMs)});
    }
    return wait;
}

void FiveReelGame::advanceShownLine() {
    const int scatterIndex = rules_.lineCount;
    bool any = showScatter != 0;
    for (int i = 0; i < rules_.lineCount; ++i) any = any || lineSymbol[static_cast<size_t>(i)] > 0;
    // Without this exit the loop below would never end on a spin with nothing to show.
    if (!any) return;
    do {
        shownLine = (shownLine + 1) % (scatterIndex + 1);
    } while (
        !(shownLine == scatterIndex ? showScatter != 0 : lineSymbol[static_cast<size_t>(shownLine)] > 0));
}

void FiveReelGame::updateCollect(uint32_t now) {
    // A bonus that waits for the win to be counted goes ahead of the machine's usual way out of
    // this state.
    if (rules_.bonus.countedWinStarts == five_reel::IntroStart::WinCounted && bonusArmed()) {
        enterBonusIntro();
        return;
    }
    switch (rules_.collectExit) {
        case five_reel::CollectExit::WaitForInput:
            // Outside free spins this state is left by a click or key through collectOrReset(); a
            // free-spin run goes on after its pause.
            if (freeSpinsActive && now - pauseTime > kFreeSpinPauseMs) continueFreeSpins(now);
            break;
        case five_reel::CollectExit::ShowWinsNextUpdate:
            spinState_ = rules_.states.showWins;
            break;
        case five_reel::CollectExit::ShowWinsAfterPause:
            if (now - pauseTime > rules_.collectPauseMs) spinState_ = stateAfterCollectPause();
            break;
    }
}

void FiveReelGame::continueFreeSpins(uint32_t now) {
    // The counter drops when a free spin starts, so it already reads -1 while the last one plays.
    // The run is closed here, after that spin's win has been shown.
    if (freeSpins == -1) {
        spinState_ = rules_.states.freeSpinsComplete;
        pauseTime = now;
        freeSpinsActive_ = 0;
        return;
    }
    // This moves the spin's bet into lastBet, from which the next free spin's stake is rebuilt: 45
    // credits over 9 lines give 5 a line. The total set below feeds the next reset, which carries
    // the stake through the run.
    resetRound();
    if (lines <= 0) lines_ = rules_.lineCount;  // free spins start only with every line played
    betPerLine_ = lastBet == 1 ? 1 : static_cast<int>(lastBet / lines);
    totalBet_ = static_cast<int64_t>(lines) * betPerLine;  // not taken from the credits
    spinState_ = rules_.states.freeSpinStart;
    spinStartTime = now;
    betPressedTime = now;
}

void FiveReelGame::updateFreeSpinStart(uint32_t now) {
    // Must be read before the decrement below: the counter equals freeSpinCount - 1 just until the
    // first free spin starts, which gets the longer wait.
    const bool first = freeSpins == rules_.freeSpinCount - 1;
    if (now - spinStartTime <= (first ? kFirstFreeSpinMs : kNextFreeSpinMs)) return;
    cue(Cue::SpinBuzzStart);
    cue(Cue::SpinMusicStart);
    playJingle(rules_.pullJingle, rules_.pullPercent);
    --freeSpins_;
    beginReels(now);
}

void FiveReelGame::triggerFreeSpins() {
    if (!hasFreeSpins() || freeSpinsActive) return;
    freeSpinsActive_ = 1;
    // With 10 free spins the counter starts at 9, and the tenth start takes it from 0 to -1. A
    // trigger during a run returns above and adds no spins.
    freeSpins_ = rules_.freeSpinCount - 1;
}

// The multiplier applies from the moment free spins are triggered. A machine that triggers them in
// testsBeforeLines() has the triggering spin's own lines multiplied, while a trigger in
// testsAfterAllLines() comes after those lines are paid.
int FiveReelGame::payMultiplier() const {
    return freeSpinsActive ? rules_.freeSpinMultiplier : 1;
}

// ---- window and lines ----

void FiveReelGame::fillWindow() {
    for (int reel = 0; reel < kReelCount; ++reel) {
        const auto& table = rules_.reels[static_cast<size_t>(reel)];
        for (int row = 0; row < kRowCount; ++row) {
            // Each cell is an independent draw from its reel's table, not a run of neighbouring
            // stops, so the same entry can appear in several rows. A symbol's chance in a cell
            // follows from how many table entries it fills.
            reelWindow[static_cast<size_t>(five_reel::cellOf(reel, row))] =
                table[static_cast<size_t>(rand15() % five_reel::kTableSize)];
        }
    }
}

// Reads the wildReel flags that evaluate() sets, so after a new window is drawn the result is
// right only once evaluate() has set them again.
five_reel::SymbolList FiveReelGame::lineSymbols(int lineIndex) const {
    five_reel::SymbolList list{};
    const auto& rows = rules_.lines[static_cast<size_t>(lineIndex)];
    for (int reel = 0; reel < kReelCount; ++reel) {
        const auto r = static_cast<size_t>(reel);
        list[r] = wildReel[r] ? rules_.pay.wild.wild
                              : reelWindow[static_cast<size_t>(five_reel::cellOf(reel, rows[r]))];
    }
    return list;
}

// An override has to fill lineSymbol too, since the line cycle finds the lines to show by it. The
// run and the highlighted cells follow from the returned count.
int FiveReelGame::payLine(const five_reel::SymbolList& line, int lineIndex) {
    const five_reel::LinePay pay = rules_.evaluateLine(line, betPerLine, payMultiplier());
    addToWin(pay.win);
    lineSymbol[static_cast<size_t>(lineIndex)] = pay.symbol;
    return pay.cells;
}

void FiveReelGame::evaluate() {
    lineSymbol.fill(0);
    lineRun.fill(0);
    cellHighlight.fill(0);
    showScatter = 0;
    const int wild = rules_.pay.wild.wild;
    // The expanding reels must be known before any line is read, since one wild in any row makes
    // the whole reel count as wild for each line. A wild of 0 means the machine has none.
    for (int reel = 0; reel < kReelCount; ++reel) {
        bool holds = false;
        if (wild != 0 && rules_.expandingReels[static_cast<size_t>(reel)]) {
            for (int row = 0; row < kRowCount; ++row) {
                holds = holds || reelWindow[static_cast<size_t>(five_reel::cellOf(reel, row))] == wild;
            }
        }
        wildReel[static_cast<size_t>(reel)] = holds;
    }
    testsBeforeLines();
    for (int line = 1; line <= rules_.lineCount; ++line) {
        if (!rules_.linePlayed(line, lines)) continue;
        const int index = line - 1;
        const int cells = payLine(lineSymbols(index), index);
        // payLine() has already added the pay, so a line that returns 0 cells can still pay
        // without being shown.
        if (cells <= 0) continue;
        lineRun[static_cast<size_t>(index)] = cells;
        const auto& rows = rules_.lines[static_cast<size_t>(index)];
        for (int reel = 0; reel < kReelCount; ++reel) {
            // A short win lights at least the minimum number of reels: 2 winning cells with a
            // minimum of 3 light three cells along the line.
            if (reel >= std::max(cells, rules_.minHighlightedReels)) continue;
            cellHighlight[static_cast<size_t>(five_reel::cellOf(reel, rows[static_cast<size_t>(reel)]))] = 1;
            if (rules_.expansionChangesWindow && wildReel[static_cast<size_t>(reel)]) {
                for (int row = 0; row < kRowCount; ++row) {
                    // Later lines are not affected, because lineSymbols() already reads this reel
                    // as wild. Tests after the lines do see the changed window, in which a scatter
                    // on this reel has been replaced.
                    reelWindow[static_cast<size_t>(five_reel::cellOf(reel, row))] = wild;
                }
            }
        }
    }
    if (allLinesPlayed()) testsAfterAllLines();
}

void FiveReelGame::bookBonusAward(int64_t total) {
    recordBonusAward(total);
    addToWin(total);
}

void FiveReelGame::endBonusWithAward(int64_t total) {
    onBonusEnd(BonusEnd::WithAward);
    // Cleared before ShowWins is entered; otherwise the award, once counted, would lead into the
    // same bonus again.
    bonusTriggered_ = 0;
    bookBonusAward(total);
    spinState_ = rules_.states.showWins;
}

int FiveReelGame::payScatter() {
    const int scatter = rules_.scatter;
    if (scatter == 0) return 0;
    const int count = countOf(reelWindow, scatter);
    const int times = rules_.scatterPays ? rules_.scatterPays(count) : 0;
    // The count is returned even when it pays nothing, so a caller can still use it for a trigger.
    if (times <= 0) return count;
    // Three scatters that pay 5 times on a total bet of 45 add 225. The free-spin multiplier is
    // not applied here.
    addToWin(times * totalBet);
    showScatter = 1;
    for (int cell = 0; cell < kCellCount; ++cell) {
        if (reelWindow[static_cast<size_t>(cell)] == scatter) cellHighlight[static_cast<size_t>(cell)] = 1;
    }
    return count;
}

// ---- money and bets ----

void FiveReelGame::moneyCue(MoneyCue what) {
    switch (what) {
        case MoneyCue::Click:
            cue(Cue::Click);
            break;
        case MoneyCue::CoinIn:
            cue(Cue::CoinIn);
            break;
        case MoneyCue::IntroJingle:
            if (rules_.introJingle != 0) playJingle(rules_.introJingle, 100);
            break;
    }
}

bool FiveReelGame::takeBet(int lineCount, int coins) {
    const int64_t bet = static_cast<int64_t>(lineCount) * coins;
    // The held bet counts as available because it is returned first. With 10 credits and 45 held,
    // a bet of 50 passes and leaves 5.
    if (bet > credits + betHeld) return false;
    addToCredits(betHeld);
    lines_ = lineCount;
    betPerLine_ = coins;
    totalBet_ = bet;
    takeFromCredits(bet);
    betHeld_ = bet;
    return true;
}

// Takes no money itself: takeBet() has to succeed first, so that the spin has its lines, stake and
// held bet.
void FiveReelGame::startSpin(int pullPercent) {
    clearPaid();
    cue(Cue::SpinBuzzStart);
    cue(Cue::SpinMusicStart);
    spinState_ = rules_.states.spinStart;
    spinStartTime = timeGetTime();
    playJingle(rules_.pullJingle, pullPercent != 0 ? pullPercent : rules_.pullPercent);
    betPressedTime = spinStartTime;
}

void FiveReelGame::collectOrReset(Input from) {
    const auto& s = rules_.states;
    if (spinState != s.showWins && spinState != s.collect) return;
    // Read before the state changes below, since whether the bonus counts as armed can depend on
    // the state.
    const bool armed = bonusArmed();
    if (win > 0) {
        payRestNow();
        pauseTime = timeGetTime();
        // A key's rest waits in the collect state, whose pause or count-up leads on to the intro.
        if (armed && from == Input::Click && rules_.bonus.clickEntersAtOnce) {
            enterBonusIntro();
        } else {
            spinState_ = s.collect;
        }
    } else if (bonusTriggered && hasBonusIntro()) {
        // Nothing left to count: the armed bonus is entered now or begins by itself; the round goes on.
        const bool atOnce =
            from == Input::Click ? rules_.bonus.clickEntersAtOnce : rules_.bonus.keyEntersAtOnce;
        if (armed && atOnce) enterBonusIntro();
    } else if (!freeSpinsActive) {
        // This leaves the state idle, so the click or key that ended the round can go on to place
        // a bet in the same call. A press that pays a remaining win ends in another state and
        // places none.
        endRound();
    }
}

void FiveReelGame::collectShowWinsNow(uint32_t now) {
    if (win > 0) {
        payRestNow();
        if (bonusArmed()) {
            enterBonusIntro();
        } else {
            pauseTime = now;
            spinState_ = rules_.states.collect;
        }
    } else if (bonusArmed()) {
        enterBonusIntro();
    } else {
        endRound();
    }
}

void FiveReelGame::endRound() {
    resetRound();
    spinState_ = rules_.states.idle;
}

void FiveReelGame::resetRound() {
    if (freeSpins == -1) clearPaid();  // through free spins paid keeps the run's total
    // Has to precede the clearing of totalBet below. A second reset without a bet in between would
    // store 0 and leave Enter nothing to repeat; lines_ is kept on purpose for that next bet.
    lastBet_ = totalBet;
    setWin(0);
    betPerLine_ = 0;
    totalBet_ = 0;
    // A held bet is dropped here, not returned, so a bet that should go back must be returned
    // before the reset.
    betHeld_ = 0;
    clearWinDisplay();
    onRoundReset();
}

void FiveReelGame::clearWinDisplay() {
    showScatter = 0;
    boxStage = 0;
    shownLine = 0;
    cellHighlight.fill(0);
    lineSymbol.fill(0);
    lineRun.fill(0);
}

void FiveReelGame::playOut() {
    reelsStopped = kReelCount;
    cue(Cue::SpinBuzzStop);
    cue(Cue::SpinMusicStop);
    evaluateSpin();
    // Goes straight to ShowWins instead of asking stateAfterSpinning(), so that finishRoundNow()
    // finds a state in which it pays the win.
    spinState_ = rules_.states.showWins;
    recordSpinStats();
}

void FiveReelGame::finishRoundNow() {
    const auto& s = rules_.states;
    if (isBonusState()) {
        // An award on show is decided: it is paid as if the bonus had ended. Before it, forfeit.
        if (const auto award = shownBonusAward()) {
            endBonusWithAward(*award);
        } else {
            onBonusEnd(BonusEnd::Forfeit);
        }
    }
    // Remembered before playOut() changes the state, because the machine's hook below must still
    // learn that a spin was played out.
    const bool drawn = spinState == s.spinStart || spinState == s.spinning;
    // A spin that has not reached its reels still shows the previous window, so it needs its own
    // draw; a spinning one has it already.
    if (spinState == s.spinStart) fillWindow();
    if (drawn) playOut();
    finishOwnPartNow(drawn ? FinishNow::PlayedOutSpin : FinishNow::OwnState);
    // This also pays a bonus award booked above, since endBonusWithAward() leaves the state at
    // ShowWins.
    if ((spinState == s.showWins || spinState == s.collect) && win > 0) payRestNow();
    // A bet still held (a spin that never began) goes back; a played-out spin holds none.
    addToCredits(betHeld);
    betHeld_ = 0;
}

void FiveReelGame::leaveMachine() {
    // Must come before the cash-out, so that the remaining win and any returned bet are among the
    // credits paid out.
    finishRoundNow();
    cashOut();
}

// ---- input ----

int FiveReelGame::click(int x, int y) {
    // The order of the tests is the rule for overlapping areas and open panels: the first part
    // that takes a click keeps it from those after it.
    const auto& s = rules_.states;
    const auto& box = rules_.layout;
    if (isBonusState() && !rules_.bonusClicksAfterPattern) return handleBonusClick(x, y);
    if ((rules_.denominationWithDropdown || !menuTakesClicks()) && !paytableOpen && spinState == s.idle &&
        pointInBox(x, y, box.denomination)) {
        cycleDenomination();
    }
    const bool inA = pointInBox(x, y, box.insertMoneyA);
    const bool inB = pointInBox(x, y, box.insertMoneyB);
    if (insertMoneyOpen) {
        if (inA || inB) confirmInsertMoney();
        // While the popup is open the click ends here wherever it falls, so nothing behind the
        // popup reacts to it.
        return 0;
    }
    // The popup is not drawn on the page, so neither box opens it there.
    if ((inA || inB) && !paytableOpen) {
        openInsertMoney();
        return 0;
    }
    if (menuTakesClicks()) return passClickToMenu(x, y);
    // Nor is the menu: a click on the page starts nothing that would show only later.
    if (!paytableOpen && openMenuAt(x, y)) return 0;
    if (!paytableOpen && !isBonusState() && pointInBox(x, y, box.paytableOpen)) {
        if (pageMayOpen()) {
            setPaytableOpen(true);
            if (!rules_.paytableClicksSilent) cue(Cue::Click);
        }
        return 0;
    }
    if (paytableOpen && pointInBox(x, y, box.paytableClose)) {
        setPaytableOpen(false);
        if (!rules_.paytableClicksSilent) cue(Cue::Click);
        return 0;
    }
    if (paytableOpen && rules_.paytableBlocksButtons) return 0;
    collectOrReset(Input::Click);
    if (rules_.bonusClicksAfterPattern && isBonusState()) return handleBonusClick(x, y);
    // Tested after collectOrReset(), so a click that has just ended a winless round can still
    // press a button below.
    if (spinState != s.idle) return 0;
    if (pointInBox(x, y, box.lobby)) {
        switchTo(kLobbyId);
        return 0;
    }
    if (pointInBox(x, y, box.cashier)) {
        switchTo(kCashierId);
        return 0;
    }
    for (size_t i = 0; i < box.coinButtons.size(); ++i) {
        if (!pointInBox(x, y, box.coinButtons[i])) continue;
        const int coins = rules_.coinButtonValues[i];
        // No lines chosen means no bet. The coin value is the stake per line: 5 coins on 9 lines
        // need 45 credits.
        if (lines == 0 || static_cast<int64_t>(coins) * lines > credits) return 0;
        takeBet(lines, coins);
        startSpin();
        return 0;
    }
    for (size_t i = 0; i < box.lineButtons.size(); ++i) {
        // Choosing lines takes no money and starts nothing; a coin button or Enter places the bet
        // later.
        if (pointInBox(x, y, box.lineButtons[i])) lines_ = rules_.lineButtonValues[i];
    }
    if (pointInBox(x, y, box.maxBet)) betFromKey(rules_.maxBetLines, rules_.maxBetCoins);
    return 0;
}

void FiveReelGame::betFromKey(int lineCount, int coins, int pullPercent) {
    if (spinState != rules_.states.idle) return;
    if (static_cast<int64_t>(lineCount) * coins > credits) return;
    takeBet(lineCount, coins);
    startSpin(pullPercent);
}

int FiveReelGame::key(int ch) {
    const auto& s = rules_.states;
    if (insertMoneyOpen) {
        // Typing chooses the lines again, but only between spins: a spin under way keeps its lines.
        if (spinState == s.idle) lines_ = 0;
        // The popup's Enter confirms the amount (or closes an empty popup) and nothing more.
        if (typeIntoPopup(ch) != PopupKey::Other) return 0;
    }
    if (commonKey(ch)) return 0;
    const bool mayCollect = !(rules_.collectKeysBlockedWhileBonusArmed && bonusArmed());
    switch (ch) {
        case 13:
            // Also keeps the divisions below from dividing by zero.
            if (lines == 0) break;
            if (mayCollect) collectOrReset(Input::Key);
            // A re-bet of less than one coin a line would be a spin for nothing.
            if (spinState == s.idle && lastBet / lines >= 1 && credits >= lastBet) {
                betFromKey(lines, static_cast<int>(lastBet / lines));
            }
            break;
        case 'M':
        case 'm':
            if (mayCollect) collectOrReset(Input::Key);
            // Does nothing unless the state is idle, so a press that merely collected, or was kept
            // from collecting by an armed bonus, starts no spin.
            betFromKey(rules_.maxBetLines, rules_.maxBetCoins);
            break;
        case 'N':
        case 'n':
            if (mayCollect) collectOrReset(Input::Key);
            betFromKey(rules_.maxBetLines, rules_.minBetCoins,
                       rules_.minBetPullPercent != 0 ? rules_.minBetPullPercent : rules_.pullPercent);
            break;
        default:
            break;
    }
    return 0;
}
