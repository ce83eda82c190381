#pragma once
// The line-bet layer of the three-reel pattern: the bet lies on lines of the machine's own, each with
// coins of its own, and a trigger brings free spins that follow the round one after another, past
// RoundOver, at the bet that triggered them. Bet one walks the lines a coin at a time; a whole bet
// taken at once (bet max, a repeated bet, a coins-per-line button) is laid afresh one coin a line from
// line 1, so the lines always hold exactly the bet. The machine gives its buttons and the free spins'
// states and pauses, and evaluates its spins itself: startFreeSpins on a trigger, lineWon for the lines
// that paid.
#include <algorithm>
#include <array>
#include <cstdint>
#include <span>

#include "engine/clock.h"
#include "engine/geometry.h"
#include "machines/traditional/three_reel_machine.h"

namespace three_reel {

struct LineBetRules {
    // Button k (from 1) bets k coins on every line; clear bet gives the whole bet back.
    std::span<const Box> perLineButtons;
    Box clearBet;
    // The free spins' own states: a free spin waiting to start, and the banner of their total.
    int freeSpinStart = 0;
    int freeSpinsComplete = 0;
    // The counter a trigger sets; it is stepped before each free spin, so one fewer are played.
    int freeSpinsStarted = 0;
    uint32_t pauseMs = 0;      // RoundOver lasts more than this before each free spin
    uint32_t firstSpinMs = 0;  // the first free spin's reels start more than this after its banner
    uint32_t nextSpinMs = 0;   // and each later one's after its start
    uint32_t completeBannerMs = 0;
};

}  // namespace three_reel

template <class Base, int Lines>
class LineBetLayer : public Base {
public:
    static constexpr int kLines = Lines;
    using LineCoins = std::array<int, Lines>;

    template <class... BaseRules>
    LineBetLayer(const three_reel::MachineRules& rules, const three_reel::LineBetRules& lineRules,
                 const BaseRules&... baseRules)
        : Base(rules, baseRules...), lineRules_(lineRules) {}

    // RoundOver, once the pattern's frame is done: the next free spin after the pause, or the banner
    // of their total after the last.
    void update() override {
        const bool roundOver = !this->isBonusState() && this->spinState == this->rules_.states.roundOver;
        Base::update();
        if (roundOver && this->spinState == this->rules_.states.roundOver) updateRoundOver(timeGetTime());
    }

    int freeSpinsLeftShown() const { return std::min(freeSpins, lineRules_.freeSpinsStarted - 1); }

    // `coins` is the spin's bet; these spread it over the lines.
    LineCoins lineBet{};
    int betCursor = 0;    // the line the next bet-one coin goes to
    LineCoins lineWon{};  // 1 for each line the spin paid
    int shownLine = 0;    // the winning line framed now
    int freeSpins = 0;
    int freeSpinBet = 0;
    int freeSpinsComplete = 0;
    uint32_t roundOverTime = 0;

protected:
    // The framed winning lines and the free spins go on by themselves in RoundOver.
    uint32_t msUntilIdleStep(uint32_t now) const override {
        return this->spinState == this->rules_.states.roundOver ? 0 : Base::msUntilIdleStep(now);
    }

    // A trigger: the free spins follow this round at its bet.
    void startFreeSpins() {
        freeSpins = lineRules_.freeSpinsStarted;
        freeSpinBet = this->coins;
    }

    void onBetTaken(bool oneCoin) override {
        if (oneCoin) {
            ++lineBet[static_cast<size_t>(betCursor)];
            betCursor = (betCursor + 1) % Lines;
            return;
        }
        // A bet repeated with Enter gives the coins already placed back first: the lines never hold
        // coins that are not bet.
        lineBet.fill(0);
        for (int coin = 0; coin < this->coins; ++coin) ++lineBet[static_cast<size_t>(coin % Lines)];
    }

    void returnBetToCredits() override {
        Base::returnBetToCredits();
        lineBet.fill(0);
    }

    // The bet and spin buttons in Idle, in the face's order: max bet (counting the coins already bet;
    // the keys M and m do not), bet one, coins per line, clear bet, and spin, which repeats the last bet
    // when none is made.
    bool machineClick(int x, int y) override {
        if (Base::machineClick(x, y)) return true;
        const int idle = this->rules_.states.idle;
        if (this->spinState != idle) return false;
        const three_reel::Layout& face = three_reel::layoutOf(this->rules_);
        bool took = false;
        const auto on = [&](const Box& box) {
            const bool hit = pointInBox(x, y, box);
            took = took || hit;
            return hit && this->spinState == idle;
        };
        if (on(face.betMax)) this->betMax(true);
        if (on(face.betOne)) this->betOne();
        for (size_t k = 0; k < lineRules_.perLineButtons.size(); ++k) {
            if (on(lineRules_.perLineButtons[k])) betPerLine(static_cast<int>(k) + 1);
        }
        if (on(lineRules_.clearBet)) {
            this->cue(SlotMoney::Cue::Button);
            returnBetToCredits();
        }
        if (on(face.spin)) {
            if (this->coins > 0) {
                this->startSpin();
            } else {
                this->repeatBet();
            }
        }
        return took;
    }

    int stateAfterCountUp() override {
        roundOverTime = timeGetTime();
        return Base::stateAfterCountUp();
    }

    bool roundCanBeCleared() const override { return freeSpins == 0; }

    void onRoundReset() override {
        Base::onRoundReset();
        clearLines();
        betCursor = 0;
    }

    void updateOtherState(uint32_t now) override {
        if (this->spinState == lineRules_.freeSpinStart) {
            lineWon.fill(0);
            shownLine = 0;
            const uint32_t wait =
                freeSpins == lineRules_.freeSpinsStarted - 1 ? lineRules_.firstSpinMs : lineRules_.nextSpinMs;
            if (now - this->spinRequestTime > wait) this->beginReels(now);  // no buzz, no pull, no button
        } else if (this->spinState == lineRules_.freeSpinsComplete) {
            if (now - roundOverTime > lineRules_.completeBannerMs) endFreeSpins();
        } else {
            Base::updateOtherState(now);
        }
    }

    // Leaving: a free spin already drawn is played out by the pattern; those not yet begun are lost.
    using FinishNow = typename Base::FinishNow;
    void finishOwnPartNow(FinishNow what) override {
        if (this->spinState == lineRules_.freeSpinStart || this->spinState == lineRules_.freeSpinsComplete) {
            endFreeSpins();
            return;
        }
        if (this->spinState == this->rules_.states.roundOver) {
            freeSpins = 0;
            freeSpinsComplete = 0;
        }
        Base::finishOwnPartNow(what);
    }

private:
    void updateRoundOver(uint32_t now) {
        if (freeSpinsComplete) {
            roundOverTime = now;
            this->setState(lineRules_.freeSpinsComplete);
            return;
        }
        if (freeSpins == 0 || now - roundOverTime <= lineRules_.pauseMs) return;
        if (freeSpins == lineRules_.freeSpinsStarted) this->clearPaid();  // the total of the free spins alone
        --freeSpins;
        if (freeSpins == 1) freeSpinsComplete = 1;
        this->spendBet();
        this->spinRequestTime = now;
        this->setState(lineRules_.freeSpinStart);
    }

    void betPerLine(int coinsPerLine) {
        if (this->credits + this->coins < int64_t{Lines} * coinsPerLine) return;
        this->cue(SlotMoney::Cue::Button);
        this->takeCoins(Lines * coinsPerLine);
        betCursor = 0;
        this->rememberBet();
    }

    void clearLines() {
        lineBet.fill(0);
        lineWon.fill(0);
        shownLine = 0;
    }

    // The trigger's line coins and the last free spin's wins go with the free spins: the next bet starts
    // on empty lines and no stale win is framed.
    void endFreeSpins() {
        freeSpinsComplete = 0;
        freeSpins = 0;
        clearLines();
        betCursor = 0;
        this->setState(this->rules_.states.idle);
    }

    const three_reel::LineBetRules& lineRules_;
};
