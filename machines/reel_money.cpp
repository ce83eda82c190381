#include "machines/reel_money.h"

#include <algorithm>

#include "engine/clock.h"
#include "machines/machine_money.h"

ReelMoney::ReelMoney(int startDenominationIndex)
    : denominationIndex(startDenominationIndex),
      denomination(machine_money::kDenominationTable[static_cast<size_t>(startDenominationIndex)]),
      caretTime(timeGetTime()) {}

void ReelMoney::step() {
    const uint32_t now = timeGetTime();
    if (now - caretTime > kCaretBlinkMs) {
        caretOn = !caretOn;
        caretTime = now;
    }
    update();
}

void ReelMoney::playIntroOnce() {
    if (!introPlayed && !insertMoneyOpen) {
        moneyCue(MoneyCue::IntroJingle);
        introPlayed = 1;
    }
}

void ReelMoney::addToCredits(int64_t amount) {
    credits = machine_money::addCredits(credits, amount);
}

void ReelMoney::cashOut() {
    setBankroll(
        machine_money::addToBankroll(bankroll(), machine_money::creditsToDollars(credits, denomination)));
    credits = 0;
}

void ReelMoney::cycleDenomination() {
    returnBetToCredits();
    cashOut();
    const auto size = static_cast<int>(machine_money::kDenominationTable.size());
    denominationIndex = (denominationIndex + 1) % size;
    denomination = machine_money::kDenominationTable[static_cast<size_t>(denominationIndex)];
    onDenominationChanged();
}

void ReelMoney::openInsertMoney() {
    moneyDigits.clear();
    insertMoneyOpen = 1;
    moneyCue(MoneyCue::Click);
}

void ReelMoney::confirmInsertMoney() {
    if (moneyDigits.empty()) {
        insertMoneyOpen = 0;
        return;
    }
    const int64_t amount = std::stoll(moneyDigits);
    const auto bought = machine_money::insertMoney(amount, bankroll(), credits, denomination);
    if (!bought.accepted) return;
    addToCredits(bought.creditsBought);
    setBankroll(machine_money::addToBankroll(bankroll(), -bought.dollarsTaken));
    insertMoneyOpen = 0;
    moneyCue(MoneyCue::CoinIn);
}

ReelMoney::PopupKey ReelMoney::typeIntoPopup(int ch) {
    if (ch == 8) {
        if (!moneyDigits.empty()) moneyDigits.pop_back();
    } else if (ch == 13) {
        if (moneyDigits.empty()) {
            insertMoneyOpen = 0;
            return PopupKey::ClosedEmpty;
        }
        confirmInsertMoney();
        return PopupKey::Confirmed;
    } else if (ch >= '0' && ch <= '9') {
        if (static_cast<int>(moneyDigits.size()) < machine_money::kMaxMoneyDigits) {
            moneyDigits.push_back(static_cast<char>(ch));
        }
    }
    return PopupKey::Other;
}

void ReelMoney::countUp(int64_t amount) {
    const int64_t step = std::min(amount, win);
    win -= step;
    paid += step;
    addToCredits(step);
}

void ReelMoney::payRestOfWin() {
    paid += win;
    addToCredits(win);
    win = 0;
}
