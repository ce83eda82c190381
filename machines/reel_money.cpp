/*
 * Moves a player's money between the bankroll, the credits, the win and the paid meter, and runs
 * the insert-money popup that buys credits. The bankroll is in dollars while the other three count
 * credits, so the denomination must not change under credits that are still on the machine. Sounds
 * and machine-specific steps are reached through virtual hooks.
 */
#include "machines/reel_money.h"

#include <algorithm>

#include "casino/player_record.h"
#include "engine/clock.h"
#include "machines/machine_money.h"

ReelMoney::ReelMoney(int startDenominationIndex, const MoneyRules& rules)
    : denominations_(rules.denominations),
      maxCredits_(rules.maxCredits),
      insertMoneyOpen_(rules.popupOpenAtStart ? 1 : 0),
      caretTime_(timeGetTime()) {
    // kNoDenomination is -1 and would index outside the list, so it must not reach
    // chooseDenomination.
    if (startDenominationIndex != kNoDenomination) chooseDenomination(startDenominationIndex);
}

void ReelMoney::chooseDenomination(int index) {
    denominationIndex_ = index;
    denomination_ = denominations_[static_cast<size_t>(index)];
}

void ReelMoney::step() {
    const uint32_t now = timeGetTime();
    // The unsigned difference stays right when timeGetTime wraps. The caret turns at 751 ms, the
    // same moment msUntilCaretBlink counts to.
    if (now - caretTime_ > kCaretBlinkMs) {
        caretOn_ = !caretOn_;
        caretTime_ = now;
    }
    update();
}

int64_t ReelMoney::bankroll() const {
    return currentPlayer.bankroll;
}

void ReelMoney::setBankroll(int64_t dollars) {
    currentPlayer.bankroll =
        machine_money::toInt32(std::clamp<int64_t>(dollars, 0, machine_money::kBankrollClamp));
}

void ReelMoney::playIntroOnce() {
    if (!introPlayed_ && !insertMoneyOpen_) {
        moneyCue(MoneyCue::IntroJingle);
        introPlayed_ = 1;
    }
}

void ReelMoney::addToCredits(int64_t amount) {
    credits_ = machine_money::addCredits(credits_, amount);
}

void ReelMoney::cashOut() {
    setBankroll(
        machine_money::addToBankroll(bankroll(), machine_money::creditsToDollars(credits_, denomination_)));
    credits_ = 0;
}

void ReelMoney::cycleDenomination() {
    // Bet back, cash out, then switch: after chooseDenomination the same credits would be worth a
    // different sum.
    returnBetToCredits();
    cashOut();
    chooseDenomination((denominationIndex_ + 1) % static_cast<int>(denominations_.size()));
    onDenominationChanged();
}

void ReelMoney::openInsertMoney() {
    moneyDigits_.clear();
    insertMoneyOpen_ = 1;
    moneyCue(MoneyCue::Click);
}

void ReelMoney::confirmInsertMoney() {
    if (moneyDigits_.empty()) {
        insertMoneyOpen_ = 0;
        return;
    }
    const int64_t amount = std::stoll(moneyDigits_);
    const auto bought = machine_money::insertMoney(amount, bankroll(), credits_, denomination_, maxCredits_);
    // A refused amount leaves the popup open with its digits still there to edit.
    if (!bought.accepted) return;
    addToCredits(bought.creditsBought);
    setBankroll(machine_money::addToBankroll(bankroll(), -bought.dollarsTaken));
    insertMoneyOpen_ = 0;
    moneyCue(MoneyCue::CoinIn);
}

ReelMoney::PopupKey ReelMoney::typeIntoPopup(int ch) {
    if (ch == 8) {
        if (!moneyDigits_.empty()) moneyDigits_.pop_back();
    } else if (ch == 13) {
        if (moneyDigits_.empty()) {
            insertMoneyOpen_ = 0;
            return PopupKey::ClosedEmpty;
        }
        confirmInsertMoney();
        return PopupKey::Confirmed;
    } else if (ch >= '0' && ch <= '9') {
        if (static_cast<int>(moneyDigits_.size()) < machine_money::kMaxMoneyDigits) {
            moneyDigits_.push_back(static_cast<char>(ch));
        }
    }
    return PopupKey::Other;
}

void ReelMoney::countUp(int64_t amount) {
    // With 12 left to count and an amount of 20, just 12 move, so win and paid together keep the
    // same sum.
    const int64_t step = std::min(amount, win_);
    win_ -= step;
    paid_ += step;
    addToCredits(step);
}

void ReelMoney::payRestOfWin() {
    paid_ += win_;
    addToCredits(win_);
    win_ = 0;
}

bool ReelMoney::takeFromCredits(int64_t amount) {
    if (amount > credits_) return false;
    credits_ -= amount;
    return true;
}

void ReelMoney::addToWin(int64_t amount) {
    win_ = machine_money::addCredits(win_, amount);
}

void ReelMoney::setWin(int64_t amount) {
    win_ = amount;
}
