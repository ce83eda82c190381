#pragma once
// The three-reel pattern's decisions: credits and bets, the insert-money popup, the spin state
// machine, the count-up, and the order in which clicks and keys act. It draws nothing and plays
// nothing itself: sounds, jingles, the bankroll, the statistics and the shell's overlay are asked
// for through the virtual hooks below, which the screen class implements (and a test can fake).
#include <cstdint>
#include <string>

#include "engine/geometry.h"
#include "machines/machine_money.h"
#include "machines/traditional/slot_money.h"
#include "machines/traditional/three_reel_layout.h"
#include "machines/traditional/three_reel_rules.h"

class ThreeReelGame : public SlotMoney {
public:
    static constexpr uint32_t kScrollStepMs = 33;  // a reel steps when more than this has passed
    static constexpr int kHighPaysFrom = 20;       // a win of at least this many coins is a high pay

    explicit ThreeReelGame(const three_reel::MachineRules& rules);
    virtual ~ThreeReelGame() = default;
    ThreeReelGame(const ThreeReelGame&) = delete;
    ThreeReelGame& operator=(const ThreeReelGame&) = delete;

    const three_reel::MachineRules& machineRules() const { return rules_; }
    static int isAnyOf234(int symbol) { return three_reel::isAnyOf234(symbol); }

    // One step of the spin state machine.
    void update() override;
    // The pattern's click and key handling; a nonzero result asks the program to end.
    int click(int x, int y);
    int key(int ch);

    // Bets (the money itself is SlotMoney's).
    void betOne();
    // Needs the maximum in the credits, or, countingBet, in the credits and the coins already bet.
    void betMax(bool countingBet = false);
    void repeatBet();
    void startSpin();
    void pickStops();
    void clearFinishedRound();
    // Leaving the machine: the round in progress is finished at once (finishRoundNow), coins bet but
    // not spun go back to the credits, and the credits are cashed out. The screen calls it from
    // Screen::settleBeforeLeaving.
    void leaveMachine();
    // Plays the round in progress to its end at once, without animation or sound: a bet taken is drawn
    // if the draw has not happened yet, the drawn stops are taken, the spin is evaluated, booked and
    // its win paid into the credits. A spin once started is never refunded, so watching the first reels
    // and leaving gains nothing. Ends in idle (nothing was in progress) or round over; the machine's own
    // states, and what would follow RoundOver, are settled through finishOwnPartNow.
    void finishRoundNow();

    // The three symbols on the payline, the stops the reels rest on, and the machine's win for them at
    // the current bet (a paytable that draws an award draws it here, once per call).
    three_reel::Symbols paylineSymbols() const;
    three_reel::Stops restingStops() const;
    int evaluate() const;
    int stopCount() const { return static_cast<int>(rules_.reelStrip.size()); }

protected:
    // The reels, the drawn stops and the spin's timers: the pattern's steps, the screen's drawing and the
    // machines' own states (a nudge, free spins) work on them.
    int reelPosition[three_reel::kMaxReels]{};
    int targetStop[three_reel::kMaxReels]{};
    int reelsStopped = 0;
    uint32_t stopDelay = 0;
    uint32_t stopDelayStart = 0;
    uint32_t spinRequestTime = 0;

private:
    // The state machine's state, moved only by the pattern's steps and the machine's own (setState).
    int spinState_ = 1;
    // The coins bet on the spin and the bet Enter repeats, changed only by the betting and round
    // operations, so the coins are what was taken from the credits.
    int coins_ = 0;
    int lastBet_ = 0;
    friend struct ThreeReelGameTestAccess;  // tests set a round up in a given state

public:
    // Read-only views of the round's state and bet under their own names.
    const int& spinState{spinState_};
    const int& coins{coins_};
    const int& lastBet{lastBet_};

protected:
    // Hooks for machines that add to the pattern (those every reel pattern has are ReelGame's). A bonus
    // owns the frames, clicks and drawing in its states (SpinStates::firstBonus to lastBonus; clicks
    // last instead when its rules say bonusClicksAfterPattern); keys are not redirected.
    bool isBonusState() const;
    // Every frame outside a bonus, before the intro check (attract animations).
    virtual void updateIdleAnimation() {}
    // The state entered when the third reel stops (nudge machines choose their nudge state).
    virtual int stateAfterSpinning() { return rules_.states.evaluate; }
    // After the spin is evaluated and booked (a bonus machine starts its bonus here).
    virtual void afterEvaluate() {}
    // Right after the win is taken at Evaluate: true when the spin started a bonus that pays nothing for
    // it and the machine has moved into that bonus itself, booking the spin's bet (no jingle, no VIP
    // points, no count-up).
    virtual bool startsBonusWithoutPay() { return false; }
    // Whether a click or key may clear RoundOver now (a round that goes on past it: free spins).
    virtual bool roundCanBeCleared() const { return true; }
    // The state a finished count-up leads to (a bonus that follows the count-up starts there).
    virtual int stateAfterCountUp() { return rules_.states.roundOver; }
    // Leaving: a nudge or a bonus (OwnState) is brought to one of the pattern's states (the nudge taken
    // or not, the bonus played out or forfeited; returning with the state unchanged ends the finishing
    // there); after RoundOver (PlayedOutSpin), free spins not begun. The base takes a nudge state to the
    // evaluation with the reels as they stand and leaves a bonus alone.
    void finishOwnPartNow(FinishNow what) override;
    // Enter, M and N bet: with the paytable page closed, or always where the machine says so.
    bool betKeysAct() const;
    // True while finishRoundNow plays a round out for a player who is leaving: no sound then.
    bool settling() const { return settling_; }

    // Coins were just bet: one with bet one (oneCoin), or the whole bet, `coins`, in one go (bet max, a
    // repeated bet, a machine's own bet buttons). A machine whose bet lies on lines of its own lays it.
    virtual void onBetTaken(bool /*oneCoin*/) {}
    // The evaluation of the spin just stopped: its win (the line's pay by default); a machine may note
    // what paid.
    virtual void evaluateSpin() { setWin(evaluate()); }
    // A click with the paytable page closed, before the paytable button and the pattern's buttons: true
    // when the machine's view or its own buttons took it (the click ends there).
    virtual bool machineClick(int /*x*/, int /*y*/) { return false; }
    // The reels start turning towards newly drawn stops (a spin past SpinStart, or one the machine
    // starts by itself).
    void beginReels(uint32_t now);
    // The bet becomes `count` coins: a bet already made goes back to the credits first.
    void takeCoins(int count);
    // The bet just taken is the one Enter repeats.
    void rememberBet() { lastBet_ = coins_; }
    // The coins bet are spent with the round (a bonus handed over, a free spin's bet): none go back.
    void spendBet() { coins_ = 0; }
    // A machine's own states (a nudge, a bonus, free spins) and its way back into the pattern's.
    void setState(int state) { spinState_ = state; }
    void returnBetToCredits() override;

    const three_reel::MachineRules& rules_;

private:
    bool settling_ = false;
    void updateSpinStart(uint32_t now);
    void updateSpinning(uint32_t now);
    void updateEvaluate(uint32_t now);
    void updateCountUp(uint32_t now);
    // The drawn stops taken by the reels still turning.
    void stopReelsNow();
    // The win for the payline, booked; the state moves to the count-up.
    void evaluateAndBook(bool withJingles);
    uint32_t newStopDelay();
};
