#include "machines/traditional/slot_money.h"

#include <algorithm>

#include "engine/clock.h"
#include "machines/machine_money.h"

SlotMoney::SlotMoney() {
    const uint32_t now = timeGetTime();
    lastStepTime = now;
    caretTime = now;
}

void SlotMoney::step() {
    const uint32_t now = timeGetTime();
    if (now - caretTime > kCaretBlinkMs) {
        caretOn = !caretOn;
        caretTime = now;
    }
    update();
}

void SlotMoney::playIntroOnce() {
    if (!introPlayed && !insertMoneyOpen) {
        cue(Cue::IntroJingle);
        introPlayed = 1;
    }
}

void SlotMoney::addToCredits(int64_t amount) {
    credits = machine_money::addCredits(credits, amount);
}

void SlotMoney::cashOut() {
    setBankroll(three_reel::addToBankroll(bankroll(), three_reel::creditsToDollars(credits, denomination)));
    credits = 0;
}

void SlotMoney::cycleDenomination() {
    returnBetToCredits();
    cashOut();
    denominationIndex = (denominationIndex + 1) % static_cast<int>(three_reel::kDenominationTable.size());
    denomination = three_reel::kDenominationTable[static_cast<size_t>(denominationIndex)];
    onDenominationChanged();
}

void SlotMoney::openInsertMoney() {
    moneyDigits.clear();
    insertMoneyOpen = 1;
    cue(Cue::Click);
}

void SlotMoney::confirmInsertMoney() {
    if (moneyDigits.empty()) {
        insertMoneyOpen = 0;
        return;
    }
    const int64_t amount = std::stoll(moneyDigits);
    const auto bought = three_reel::insertMoney(amount, bankroll(), credits, denomination);
    if (!bought.accepted) return;
    addToCredits(bought.creditsBought);
    setBankroll(three_reel::addToBankroll(bankroll(), -bought.dollarsTaken));
    insertMoneyOpen = 0;
    cue(Cue::CoinIn);
}

bool SlotMoney::typeIntoPopup(int ch) {
    if (ch == 8) {
        if (!moneyDigits.empty()) moneyDigits.pop_back();
    } else if (ch == 13) {
        if (moneyDigits.empty()) {
            insertMoneyOpen = 0;
            return true;
        }
        confirmInsertMoney();
    } else if (ch >= '0' && ch <= '9') {
        if (static_cast<int>(moneyDigits.size()) < three_reel::kMaxMoneyDigits) {
            moneyDigits.push_back(static_cast<char>(ch));
        }
    }
    return false;
}

bool SlotMoney::countUpFrame(uint32_t now, const three_reel::CountUpPace& pace) {
    if (now - lastStepTime <= pace.stepMs) return false;
    lastStepTime = now;
    if (win <= 0) return true;
    const int64_t amount = std::min<int64_t>(pace.oneCredit ? 1 : three_reel::countUpStep(paid), win);
    win -= amount;
    paid += amount;
    addToCredits(amount);
    if (pace.tick) cue(Cue::CountTick);
    return false;
}

void SlotMoney::payRestOfWin() {
    paid += win;
    addToCredits(win);
    win = 0;
}
