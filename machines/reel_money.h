#pragma once
// The money every machine holds, whatever its family (video poker too): credits at a denomination, the
// win being counted into them, cash-out, the denomination button, the insert-money popup with its
// typing and its caret, and the intro jingle on the popup's first close. What a machine's money does
// differently (its denominations, its cap, whether it opens with the popup shown) is data, its sounds
// a hook. The sums go through machine_money; the bankroll and the sounds are asked for through the
// hooks below.
#include <cstdint>
#include <span>
#include <string>

#include "machines/machine_money.h"

// What a machine's money may differ in.
struct MoneyRules {
    std::span<const float> denominations = machine_money::kDenominationTable;
    int64_t maxCredits = machine_money::kMaxCredits;  // machine_money::kNoCreditCap: none
    bool popupOpenAtStart = true;
};

class ReelMoney {
public:
    // What the money makes heard.
    enum class MoneyCue { Click, CoinIn, IntroJingle };
    // What a typed character did to the open popup.
    enum class PopupKey {
        Other,        // a digit, Backspace or any other character
        ClosedEmpty,  // Enter with nothing typed: the popup closed
        Confirmed,    // Enter with an amount: the purchase was tried
    };

    static constexpr uint32_t kCaretBlinkMs = 750;
    // A start with no denomination yet (0 dollars a credit) until the machine chooses one.
    static constexpr int kNoDenomination = -1;

    explicit ReelMoney(int startDenominationIndex, const MoneyRules& rules = {});
    virtual ~ReelMoney() = default;
    ReelMoney(const ReelMoney&) = delete;
    ReelMoney& operator=(const ReelMoney&) = delete;

    // One frame of game logic: caret blink, then `update`.
    void step();
    // Milliseconds from `now` until step blinks the caret.
    uint32_t msUntilCaretBlink(uint32_t now) const {
        const uint32_t elapsed = now - caretTime_;
        return elapsed > kCaretBlinkMs ? 0 : kCaretBlinkMs + 1 - elapsed;
    }
    // One step of the machine's spin state machine.
    virtual void update() = 0;

    void cashOut();
    // The bankroll in whole dollars; every sum is kept within the shell's clamp. By default the current
    // player's, kept within the clamp and the record's int.
    virtual int64_t bankroll() const;
    // The bet not yet spun goes back first, so it is cashed out at the denomination it was bet at.
    void cycleDenomination();
    void openInsertMoney();
    void confirmInsertMoney();

private:
    std::span<const float> denominations_;
    int64_t maxCredits_;
    // The money's state, changed only by the operations here, so its sums hold whatever a machine does.
    int64_t credits_ = 0;
    int64_t win_ = 0;
    int64_t paid_ = 0;
    int denominationIndex_ = kNoDenomination;
    float denomination_ = 0.0f;
    int insertMoneyOpen_ = 1;
    std::string moneyDigits_;
    int caretOn_ = 1;
    uint32_t caretTime_ = 0;
    int introPlayed_ = 0;
    friend struct ReelMoneyTestAccess;  // tests set a machine up in a given state

public:
    // Read-only views of that state under its own names.
    const int64_t& credits{credits_};
    const int64_t& win{win_};    // the win not yet counted into the credits
    const int64_t& paid{paid_};  // the part of the win already counted
    const int& denominationIndex{denominationIndex_};
    const float& denomination{denomination_};
    const int& insertMoneyOpen{insertMoneyOpen_};
    const std::string& moneyDigits{moneyDigits_};
    const int& caretOn{caretOn_};
    const int& introPlayed{introPlayed_};

protected:
    virtual void moneyCue(MoneyCue what) = 0;
    virtual void setBankroll(int64_t dollars);
    // Coins bet but not yet spun go back into the credits.
    virtual void returnBetToCredits() {}
    // After the denomination button stepped the denomination (a machine's meter that belongs to it).
    virtual void onDenominationChanged() {}

    // The denomination at `index` of the machine's list, chosen with no credits on the machine (a
    // menu's pick; the button cashes out first).
    void chooseDenomination(int index);
    // The intro jingle, once, when the popup is first closed.
    void playIntroOnce();
    // The popup's own handling of a typed character: Backspace, Enter, digits (at most
    // machine_money::kMaxMoneyDigits).
    PopupKey typeIntoPopup(int ch);
    // Up to `amount` of the win counted into the paid meter and the credits.
    void countUp(int64_t amount);
    // The rest of the win into the credits at once.
    void payRestOfWin();
    // Credits grow without ever wrapping.
    void addToCredits(int64_t amount);
    // Takes a bet from the credits; false (nothing taken) when they do not cover it.
    bool takeFromCredits(int64_t amount);
    // The win of a spin or an award added to what is still to count; a new round's win starts at 0.
    void addToWin(int64_t amount);
    void setWin(int64_t amount);
    // The paid meter starts again (a new spin).
    void clearPaid() { paid_ = 0; }
    // The popup closed without buying, its digits dropped (a feature that takes the screen).
    void closeInsertMoney() {
        insertMoneyOpen_ = 0;
        moneyDigits_.clear();
    }
};
