#pragma once
// The five-reel pattern's decisions on the reel machines' money (ReelMoney: credits, the insert-money
// popup): bets, the spin state machine, the window draw and line evaluation, the win display's timing,
// the count-up, free spins, and the order in which clicks and keys act. It draws nothing and plays
// nothing itself: sounds, jingles, the bankroll, the statistics and the shell's overlay are asked for
// through the virtual operations below, which the screen class implements (and a test can fake).
// Machines that add to the pattern override the hooks at the end.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/geometry.h"
#include "engine/step_timing.h"
#include "machines/animated/five_reel_rules.h"
#include "machines/reel_game.h"

class FiveReelGame : public ReelGame {
public:
    // Everything the game asks the machine to make heard, jingles apart.
    enum class Cue {
        Click,
        Button,
        CoinIn,
        CountTick,
        ReelStop,
        SpinBuzzStart,
        SpinBuzzStop,
        SpinMusicStart,
        SpinMusicStop,
    };

    static constexpr int kNoLine = -1;
    // Timers: a wait of N ms means more than N ms since the named time, unless said otherwise.
    static constexpr uint32_t kSpinStartMs = 200;
    static constexpr uint32_t kFrameStepMs = 34;  // blur frames and reel stops: at least this
    static constexpr uint32_t kLineCycleMs = 1250;
    static constexpr uint32_t kBoxStepMs = 50;
    static constexpr uint32_t kCountTickMs = 150;
    static constexpr uint32_t kCountUpMs = 100;
    static constexpr uint32_t kFreeSpinPauseMs = 1000;
    static constexpr uint32_t kFreeSpinsCompleteMs = 2000;
    static constexpr uint32_t kFirstFreeSpinMs = 3000;
    static constexpr uint32_t kNextFreeSpinMs = 200;

    explicit FiveReelGame(const five_reel::MachineRules& rules);
    ~FiveReelGame() override = default;
    FiveReelGame(const FiveReelGame&) = delete;
    FiveReelGame& operator=(const FiveReelGame&) = delete;

    const five_reel::MachineRules& machineRules() const { return rules_; }

    // One step of the spin state machine.
    void update() override;
    // The pattern's click and key handling; a nonzero result asks the program to end.
    int click(int x, int y);
    int key(int ch);

    // Bets (the money itself is ReelMoney's).
    // Takes lines × coins from the credits (returning a bet still held first); false when they cannot
    // cover it, and nothing changes.
    bool takeBet(int lineCount, int coins);
    // pullPercent: the pull jingle's loudness (0: the machine's pullPercent).
    void startSpin(int pullPercent = 0);
    // A click or key while a win shows: the rest is paid at once, or the round ends; with a bonus armed
    // its intro follows at once or by itself (MachineRules::bonus). Machines whose collect leads elsewhere
    // (a respin, a feature scene) override it.
    enum class Input { Click, Key };
    virtual void collectOrReset(Input from);
    // Ends a play: the bet becomes the last bet and the round's fields are cleared.
    void resetRound();
    // The win display's fields: no line, no scatter, no highlighted cell.
    void clearWinDisplay();
    // Plays the round in progress to its end at once, without animation or sound: a spin whose bet is
    // taken is drawn if its reels have not started, evaluated, booked and paid (a spin once started is
    // never refunded, so watching the first reels and leaving gains nothing); a win not yet counted goes
    // into the credits; free spins not yet begun are forfeit, and so is a bonus not yet handed over
    // unless its award is on show (shownBonusAward; onBonusEnd decides for a bonus before that).
    void finishRoundNow();
    // Leaving: the round finished, then the credits cashed out. The screen calls it from
    // Screen::settleBeforeLeaving.
    void leaveMachine();

    // The window, lines and pays.
    void fillWindow();
    void evaluate();
    // The values of one line as the evaluation sees them (expanding reels read as the wild).
    five_reel::SymbolList lineSymbols(int lineIndex) const;
    // The line's pay added to win, its lineSymbol set; the cells its win covers (0: not shown).
    virtual int payLine(const five_reel::SymbolList& line, int lineIndex);
    // Starts free spins unless they run already.
    void triggerFreeSpins();
    // The pays' multiplier: the free-spin multiplier while free spins run.
    int payMultiplier() const;
    bool allLinesPlayed() const { return lines == rules_.lineCount; }
    bool hasFreeSpins() const { return rules_.states.freeSpinStart != 0; }
    // Books a bonus award in the statistics and hands it to the count-up.
    void bookBonusAward(int64_t total);
    // A bonus ended with its award, by play or by leaving during its award display: the machine's
    // onBonusEnd, the award booked as the bonus win and counted up in ShowWins.
    void endBonusWithAward(int64_t total);
    // Pays the scatter anywhere: its count over the window, times the total bet by scatterPays; a count
    // that pays lights its cells and the scatter pseudo-line. Returns the count.
    int payScatter();

protected:
    // The round's window, its win display and its timers: the pattern's steps, the screen's drawing and
    // the machines' own evaluations and features work on them.
    five_reel::Window reelWindow{};
    std::array<int, five_reel::kMaxLines> lineSymbol{};
    std::array<int, five_reel::kMaxLines> lineRun{};
    std::array<int, five_reel::kCellCount> cellHighlight{};
    int showScatter = 0;
    int shownLine = 0;  // 0 .. lineCount - 1 a line, lineCount the scatter pseudo-line
    int boxStage = 0;
    int reelsStopped = 0;
    int blurFrame = 0;
    uint32_t stopDelay = 0;
    uint32_t lastStopTime = 0;
    uint32_t spinStartTime = 0;
    uint32_t betPressedTime = 0;
    uint32_t frameTime = 0;
    uint32_t countUpTime = 0;
    uint32_t countSoundTime = 0;
    uint32_t lineShownTime = 0;
    uint32_t pauseTime = 0;  // collect pause, free-spin pauses

private:
    // The state machine's state, and whether the spin started the machine's bonus: moved only by the
    // pattern's steps and the machine's own (setState, armBonus), never from outside.
    int spinState_ = 1;
    int bonusTriggered_ = 0;
    // Free spins run and count down together, only by the pattern's own steps.
    int freeSpinsActive_ = 0;
    int freeSpins_ = -1;  // free spins left; -1: none
    // The expanding reels holding the wild, this spin: the evaluation's own.
    std::array<bool, five_reel::kReelCount> wildReel{};
    // The bet, changed only by the betting and round operations, so lines × coins is what was taken.
    int lines_ = 0;
    int betPerLine_ = 0;
    int64_t totalBet_ = 0;
    int64_t lastBet_ = 0;
    int64_t betHeld_ = 0;
    friend struct FiveReelGameTestAccess;  // tests set a round up in a given state

public:
    // Read-only views of the round's state, and of the bet under its own names.
    const int& spinState{spinState_};
    const int& bonusTriggered{bonusTriggered_};
    const int& freeSpinsActive{freeSpinsActive_};
    const int& freeSpins{freeSpins_};
    const int& lines{lines_};
    const int& betPerLine{betPerLine_};
    const int64_t& totalBet{totalBet_};
    const int64_t& lastBet{lastBet_};
    // Credits taken for the spin under way, not yet spent by its evaluation.
    const int64_t& betHeld{betHeld_};

protected:
    // Sounds and jingles.
    virtual void cue(Cue what) = 0;
    virtual void playJingle(int index, int percent) = 0;
    virtual bool jinglePlaying() const = 0;
    void moneyCue(MoneyCue what) override;
    void keyCue(KeyCue what) override { cue(what == KeyCue::Click ? Cue::Click : Cue::Button); }
    // The statistics of a bonus award (a spin's are ReelGame's recordSpin).
    virtual void recordBonusAward(int64_t total) = 0;

    // ---- hooks for machines that add to the pattern (those every reel pattern has are ReelGame's) ----
    // Scatter and trigger tests before any line is paid, and after the last line when every line is
    // played; both may add to win, set showScatter and cellHighlight, and arm a feature.
    virtual void testsBeforeLines() {}
    virtual void testsAfterAllLines() {}
    // The evaluation of a spin whose reels have stopped (a feature trigger may replace the lines).
    virtual void evaluateSpin() { evaluate(); }
    // Whether the big-win jingles may play while ShowWins counts.
    virtual bool bigWinJingleArmed() const { return true; }
    // Right after the evaluation: the jingle that the spin's line wins call for.
    virtual void chooseWinJingle() {}
    // The state the fifth reel stop leads to (bell-ringer, casket rows, respins choose their own).
    virtual int stateAfterSpinning() { return rules_.states.showWins; }
    // ShowWins animation counters: reset as a spin's result shows, stepped at the start of each
    // ShowWins frame.
    virtual void startShowWinsAnimations(uint32_t /*now*/) {}
    virtual void updateShowWinsAnimations(uint32_t /*now*/) {}
    // Milliseconds until updateShowWinsAnimations next changes something (kNoStep: nothing).
    virtual uint32_t msUntilShowWinsAnimationStep(uint32_t /*now*/) const { return kNoStep; }
    // A bonus owns the frames and clicks in its states (MachineRules::bonus; keys stay with the
    // machine's own handleKey; with bonusClicksAfterPattern the popup, the common menu and the paytable
    // take theirs first).
    bool isBonusState() const;
    // The spin armed the bonus (bonusTriggered) and the state lets it be entered.
    bool bonusArmed() const;
    // The bonus intro, from now; after it the game closes the popup (bonusViewBegins) and calls
    // startBonus (the bonus's set-up and music).
    void enterBonusIntro();
    virtual void startBonus(uint32_t /*now*/) {}
    // The award a bonus's final display shows, if it shows one now: decided, so leaving pays it.
    virtual std::optional<int64_t> shownBonusAward() const { return std::nullopt; }
    // A bonus ends: with its award (its sounds stopped and its own fields cleared, before the booking),
    // or forfeit by leaving before its award shows (by default nothing is handed over).
    enum class BonusEnd { WithAward, Forfeit };
    virtual void onBonusEnd(BonusEnd /*how*/) {}
    // ShowWins: the line cycle's step, after the next line is chosen (a respin, a banner).
    virtual void onLineCycleStep(uint32_t /*now*/) {}
    // Where the collect state goes after its pause: the bonus intro while one is armed and the rules
    // lead there, else ShowWins.
    virtual int stateAfterCollectPause();
    // Parts of a bonus award booked on their own: won/loss in dollars, the largest bonus win in credits.
    virtual void recordBonusWinnings(int64_t total) = 0;
    virtual void recordLargestBonusWin(int64_t total) = 0;

    // A machine's own states (a bonus, a feature, a respin) and its way back into the pattern's.
    void setState(int state) { spinState_ = state; }
    // The machine says when a spin starts its bonus; the base clears it when a bonus ends with its award.
    void armBonus() { bonusTriggered_ = 1; }
    void disarmBonus() { bonusTriggered_ = 0; }

    // The rest of the win into the credits at once; the round ended (Idle).
    void payRestNow() { payRestOfWin(); }
    void endRound();
    // ShowWins collected with the bonus taken at once: the rest of the win paid, then the armed bonus;
    // else a win leads into the collect state's pause and no win ends the round.
    void collectShowWinsNow(uint32_t now);
    // One ShowWins frame: big-win jingle, animations, line cycle, boxes, count tick and count-up (a
    // feature's banner runs it under its own state).
    void updateShowWins(uint32_t now);
    // Milliseconds until updateShowWins next changes something, the machine's animations apart: 0 while
    // a big win's jingle is to be replayed or a bonus is armed.
    uint32_t msUntilShowWinsStep(uint32_t now) const;

    const five_reel::MachineRules& rules_;

private:
    bool hasBonusIntro() const { return rules_.bonus.introState != 0; }
    void updateBonusIntro(uint32_t now);
    void beginReels(uint32_t now);
    void updateSpinning(uint32_t now);
    void finishSpin(uint32_t now);
    void recordSpinStats();
    void updateCollect(uint32_t now);
    void updateFreeSpinStart(uint32_t now);
    void continueFreeSpins(uint32_t now);
    void advanceShownLine();
    void playOut();
    void betFromKey(int lineCount, int coins, int pullPercent = 0);
    uint32_t newStopDelay();

    uint32_t bonusIntroStart = 0;
};
