/*
 * Runs a round as a state machine whose state numbers come from the machine's rules. A bet moves
 * coins out of the credits, startSpin opens the round, and update() carries it on frame by frame:
 * the stops are drawn, the reels turn and stop one by one, the spin is evaluated and booked, and
 * the win is counted up. Clicks and keys bet in idle, clearing a finished round first where
 * needed. finishRoundNow goes through the same states in a loop, without the timers, for a player
 * who leaves. Virtual hooks let a machine add states or change where a step leads.
 */
#include "machines/traditional/three_reel_game.h"

#include <algorithm>
#include <functional>

#include "engine/clock.h"

namespace boxes = three_reel_boxes;

namespace {
bool inInsertMoneyArea(const three_reel::Layout& layout, int x, int y) {
    return pointInBox(x, y, layout.insertMoney1) || pointInBox(x, y, layout.insertMoney2);
}
}  // namespace

ThreeReelGame::ThreeReelGame(const three_reel::MachineRules& rules) : rules_(rules) {
    stopDelayStart = lastStepTime;
    setState(rules_.states.idle);
    // The reels start at rest on random stops; the remainder keeps each within 0 and stopCount() -
    // 1, so the strip must not be empty.
    for (int reel = 0; reel < rules_.reelCount; ++reel) reelPosition[reel] = rand15() % stopCount();
}

void ThreeReelGame::update() {
    if (isBonusState()) {
        updateBonus();
        return;
    }
    updateIdleAnimation();
    playIntroOnce();
    const uint32_t now = timeGetTime();
    const auto& s = rules_.states;
    if (spinState == s.idle || spinState == s.roundOver) return;
    if (spinState == s.spinStart) {
        updateSpinStart(now);
    } else if (spinState == s.spinning) {
        updateSpinning(now);
    } else if (spinState == s.evaluate) {
        updateEvaluate(now);
    } else if (spinState == s.countUp) {
        updateCountUp(now);
    } else {
        updateOtherState(now);
    }
}

bool ThreeReelGame::isBonusState() const {
    const auto& s = rules_.states;
    // A firstBonus of 0 means the machine has no bonus; otherwise both ends of the range belong to
    // it.
    return s.firstBonus != 0 && spinState >= s.firstBonus && spinState <= s.lastBonus;
}

uint32_t ThreeReelGame::newStopDelay() {
    // Gives 300 to 1199 ms: a draw of 1000 leaves 100 after the division by 900, so the delay is
    // 400 ms.
    return static_cast<uint32_t>(rand15() % 900 + 300);
}

void ThreeReelGame::updateSpinStart(uint32_t now) {
    // A frame in the same millisecond as the request waits, so the reels begin on a later clock
    // reading.
    if (now == spinRequestTime) return;
    beginReels(now);
}

void ThreeReelGame::beginReels(uint32_t now) {
    reelsStopped = 0;
    // These are the stops the reels will take, even if startSpin has already drawn some.
    pickStops();
    stopDelay = newStopDelay();
    stopDelayStart = now;
    setState(rules_.states.spinning);
}

void ThreeReelGame::updateSpinning(uint32_t now) {
    if (now - lastStepTime <= kScrollStepMs) return;
    // Only the reels still turning move, one stop back each step. On a strip of 22 stops a reel at
    // 0 goes on to 21.
    for (int reel = reelsStopped; reel < rules_.reelCount; ++reel) {
        reelPosition[reel] = reelPosition[reel] == 0 ? stopCount() - 1 : reelPosition[reel] - 1;
    }
    if (now - stopDelayStart >= stopDelay) {
        // The reel jumps to its drawn stop wherever the scrolling has brought it, so the result
        // hangs on the draw and not on the timing.
        reelPosition[reelsStopped] = targetStop[reelsStopped];
        // Called before the count goes up: for the first reel the hook still sees reelsStopped at
        // 0.
        onReelStop(reelsStopped);
        cue(Cue::ReelStop);
        ++reelsStopped;
        if (reelsStopped == rules_.reelCount) {
            cue(Cue::SpinBuzzStop);
            setState(stateAfterSpinning());
            lastStepTime = now;
            // Leaves before a further delay is set, as there is no reel left to wait for.
            return;
        }
        // A fixed delay from the rules applies from the second reel on; the first reel's delay is
        // random in either case.
        stopDelay = rules_.laterStopDelayMs != 0 ? rules_.laterStopDelayMs : newStopDelay();
        stopDelayStart = now;
    }
    lastStepTime = now;
}

void ThreeReelGame::updateEvaluate(uint32_t now) {
    lastStepTime = now;
    evaluateAndBook(true);
}

void ThreeReelGame::evaluateAndBook(bool withJingles) {
    evaluateSpin();
    if (startsBonusWithoutPay()) return;
    if (withJingles) {
        switch (three_reel::jingleFor(rules_.jingles, win, coins)) {
            case three_reel::Jingle::Jackpot:
                cue(Cue::JackpotJingle);
                break;
            case three_reel::Jingle::BigPay1:
                cue(Cue::BigPayJingle1);
                break;
            case three_reel::Jingle::BigPay2:
                cue(Cue::BigPayJingle2);
                break;
            case three_reel::Jingle::None:
                break;
        }
    }
    // Set before afterEvaluate, so that a bonus started there can replace the count-up state. The
    // spin is booked in between, while win still holds the whole amount.
    setState(rules_.states.countUp);
    recordSpin({rules_.vipPointsPerSpin, coins, win, denomination, kHighPaysFrom});
    afterEvaluate();
}

void ThreeReelGame::updateCountUp(uint32_t now) {
    if (countUpFrame(now, rules_.countUp)) setState(stateAfterCountUp());
}

void ThreeReelGame::pickStops() {
    for (int reel = 0; reel < rules_.reelCount; ++reel) {
        targetStop[reel] = three_reel::drawStop(rules_.stopWeights[static_cast<size_t>(reel)], rand15());
    }
}

three_reel::Symbols ThreeReelGame::paylineSymbols() const {
    three_reel::Symbols symbols{};
    // Goes by the family's three reels and not by the machine's own reelCount, because the payline
    // has three places.
    for (int reel = 0; reel < three_reel::kReelCount; ++reel) {
        symbols[static_cast<size_t>(reel)] = rules_.reelStrip[static_cast<size_t>(reelPosition[reel])];
    }
    return symbols;
}

three_reel::Stops ThreeReelGame::restingStops() const {
    return {reelPosition[0], reelPosition[1], reelPosition[2]};
}

int ThreeReelGame::evaluate() const {
    // A paytable that draws an award takes it from the game's generator, in the evaluation's frame.
    static const std::function<int()> gameDraw = [] { return rand15(); };
    // The spin gets only the address of the draw function, which is static and so still there
    // whenever the paytable calls it.
    three_reel::Spin spin{rules_.reelStrip, restingStops(), coins, &gameDraw};
    return rules_.evaluate(spin);
}

// ---- bets ----

void ThreeReelGame::returnBetToCredits() {
    // The coins are added before they are zeroed; the other way round the bet would be lost.
    addToCredits(coins);
    coins_ = 0;
}

void ThreeReelGame::takeCoins(int count) {
    // With 10 credits, 2 coins bet and a count of 3, the credits go to 12 and then to 9. Whether
    // they suffice is for the caller to check.
    addToCredits(coins);
    takeFromCredits(count);
    coins_ = count;
    onBetTaken(false);
}

void ThreeReelGame::betOne() {
    if (credits < 1 || coins >= rules_.maxCoins) return;
    cue(Cue::Button);
    takeFromCredits(1);
    ++coins_;
    // Follows each coin, so after three presses Enter repeats a bet of 3.
    lastBet_ = coins_;
    onBetTaken(true);
}

void ThreeReelGame::betMax(bool countingBet) {
    // With a maximum of 3, 2 credits and 1 coin bet, the plain call refuses (2 < 3) and
    // countingBet passes (2 + 1 = 3). takeCoins then returns the coin before it takes 3.
    if (credits + (countingBet ? coins : 0) < rules_.maxCoins) return;
    takeCoins(rules_.maxCoins);
    lastBet_ = rules_.maxCoins;
    startSpin();
}

void ThreeReelGame::repeatBet() {
    if (lastBet == 0 || credits < lastBet) return;
    takeCoins(lastBet);
    startSpin();
}

void ThreeReelGame::startSpin() {
    // The bet is not checked here: click() asks for at least one coin, while betMax and repeatBet
    // take theirs just before.
    clearPaid();
    setState(rules_.states.spinStart);
    spinRequestTime = timeGetTime();
    if (rules_.pickStopsOnStart) pickStops();
    cue(Cue::SpinBuzzStart);
    cue(Cue::Button);
    cue(Cue::Pull);
}

void ThreeReelGame::clearFinishedRound() {
    // The coins went into the finished spin, so they are dropped and not returned to the credits.
    coins_ = 0;
    clearPaid();
    setState(rules_.states.idle);
    onRoundReset();
}

bool ThreeReelGame::betKeysAct() const {
    return (!paytableOpen || rules_.betKeysOnPaytablePage) && !otherViewOpen();
}

void ThreeReelGame::stopReelsNow() {
    for (; reelsStopped < rules_.reelCount; ++reelsStopped) {
        reelPosition[reelsStopped] = targetStop[reelsStopped];
        onReelStop(reelsStopped);
    }
    cue(Cue::SpinBuzzStop);
    setState(stateAfterSpinning());
}

void ThreeReelGame::finishOwnPartNow(FinishNow /*what*/) {
    const auto& s = rules_.states;
    if (s.nudge != 0 && spinState == s.nudge && !isBonusState()) setState(s.evaluate);
}

void ThreeReelGame::finishRoundNow() {
    const auto& s = rules_.states;
    settling_ = true;
    struct Done {
        bool& flag;
        // Clears the flag on whichever return ends the loop; left set, it would keep playing
        // effects silent.
        ~Done() { flag = false; }
    } done{settling_};
    // Each pass moves the round on by one state; a pattern of a few states ends well within the bound.
    constexpr int kMaxPasses = 64;
    for (int pass = 0; pass < kMaxPasses; ++pass) {
        const int state = spinState;
        if (isBonusState()) {
            finishOwnPartNow(FinishNow::OwnState);
        } else if (state == s.idle) {
            return;
        } else if (state == s.roundOver) {
            finishOwnPartNow(FinishNow::PlayedOutSpin);
            return;
        } else if (state == s.spinStart) {
            // The bet is taken: the draw the next frame would make happens now.
            reelsStopped = 0;
            pickStops();
            setState(s.spinning);
        } else if (state == s.spinning) {
            stopReelsNow();
        } else if (state == s.evaluate) {
            evaluateAndBook(false);
        } else if (state == s.countUp) {
            payRestOfWin();
            // Goes straight to round over without asking stateAfterCountUp; the next pass lets the
            // machine settle what would have followed, as PlayedOutSpin.
            setState(s.roundOver);
        } else {
            finishOwnPartNow(FinishNow::OwnState);
        }
        if (spinState == state) return;
    }
}

void ThreeReelGame::leaveMachine() {
    finishRoundNow();
    // Coins in idle have not been spun yet, while those in round over are spent. They go back
    // before cashOut, so that they are paid out too.
    if (spinState == rules_.states.idle) returnBetToCredits();
    cashOut();
}

// ---- input ----

int ThreeReelGame::click(int x, int y) {
    const auto& s = rules_.states;
    const three_reel::Layout& layout = three_reel::layoutOf(rules_);
    if (isBonusState() && !rules_.bonusClicksAfterPattern) return handleBonusClick(x, y);
    if (!menuTakesClicks() && !paytableOpen && !otherViewOpen() && spinState == s.idle &&
        pointInBox(x, y, layout.denomination)) {
        cycleDenomination();
    }
    if (insertMoneyOpen) {
        if (inInsertMoneyArea(layout, x, y)) confirmInsertMoney();
        // The open popup swallows the click whether or not it hit an insert-money area.
        return 0;
    }
    if (menuTakesClicks()) return passClickToMenu(x, y);
    // The menu is not drawn on the page: a click there starts nothing that would show only later. A page
    // waiting behind a view (the tower's climb) is not shown: the menu opens over the view, and the page,
    // which never opens over the menu, gives way.
    if (!pageShown() && openMenuAt(x, y)) {
        setPaytableOpen(false);
        return 0;
    }
    if (spinState == s.roundOver && roundCanBeCleared() &&
        (rules_.anyClickClearsRound || (!paytableOpen && !pointInBox(x, y, boxes::kPaytableButton)))) {
        // The click goes on after the clearing and now finds the state idle, so one click can
        // clear the round and bet. On the spin button it only clears, since the coins are then 0.
        clearFinishedRound();
    }
    if (!paytableOpen && !otherViewOpen() && spinState == s.idle && inInsertMoneyArea(layout, x, y))
        openInsertMoney();
    if (insertMoneyOpen) return 0;
    if (!paytableOpen) {
        // The machine has first call on the click, so its own buttons may lie over the pattern's.
        if (machineClick(x, y)) return 0;
        if (!otherViewOpen() && pointInBox(x, y, boxes::kPaytableButton)) {
            if (pageMayOpen()) {
                cue(Cue::Click);
                setPaytableOpen(true);
            }
            return 0;
        }
    } else {
        if (pointInBox(x, y, boxes::kPaytableClose)) {
            cue(Cue::Click);
            setPaytableOpen(false);
        }
        return 0;
    }
    // Each test reads the state afresh: once betMax has started a spin the state is no longer
    // idle, and the buttons below ignore the same click.
    if (spinState == s.idle && pointInBox(x, y, layout.betMax)) betMax();
    if (spinState == s.idle && pointInBox(x, y, layout.betOne)) betOne();
    if (spinState == s.idle && pointInBox(x, y, layout.spin) && coins >= 1) startSpin();
    if (spinState == s.idle && pointInBox(x, y, layout.lobby)) {
        cue(Cue::Button);
        switchTo(kLobbyId);
    }
    if (spinState == s.idle && pointInBox(x, y, layout.cashier)) {
        cue(Cue::Button);
        switchTo(kCashierId);
    }
    return rules_.bonusClicksAfterPattern ? handleBonusClick(x, y) : 0;
}

int ThreeReelGame::key(int ch) {
    const auto& s = rules_.states;
    if (insertMoneyOpen) {
        // A key typed at the popup forgets the last bet, so the Enter that confirms an amount
        // cannot also repeat a bet further down.
        lastBet_ = 0;
        // Enter on an empty popup closes it and does nothing else.
        if (typeIntoPopup(ch) == PopupKey::ClosedEmpty) return 0;
    }
    if (commonKey(ch)) return 0;
    switch (ch) {
        case 13:
            if (betKeysAct() && lastBet != 0) {
                // One press both clears the finished round and spins again; clearing zeroes the
                // coins but leaves lastBet as it was.
                if (spinState == s.roundOver && roundCanBeCleared()) clearFinishedRound();
                if (spinState == s.idle) repeatBet();
            }
            break;
        case 'M':
        case 'm':
        case 'N':
        case 'n':
            if (betKeysAct()) {
                if (spinState == s.roundOver && roundCanBeCleared()) clearFinishedRound();
                if (spinState == s.idle) (ch == 'M' || ch == 'm') ? betMax() : betOne();
            }
            break;
        default:
            break;
    }
    return 0;
}
