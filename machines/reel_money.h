#pragma once
// The money every reel machine holds, whatever its family: credits at a denomination, the win being
// counted into them, cash-out, the denomination button, the insert-money popup with its typing and
// its caret, and the intro jingle on the popup's first close. The sums go through machine_money; the
// bankroll and the sounds are asked for through the hooks below.
#include <cstdint>
#include <string>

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

    explicit ReelMoney(int startDenominationIndex);
    virtual ~ReelMoney() = default;
    ReelMoney(const ReelMoney&) = delete;
    ReelMoney& operator=(const ReelMoney&) = delete;

    // One frame of game logic: caret blink, then `update`.
    void step();
    // One step of the machine's spin state machine.
    virtual void update() = 0;

    void cashOut();
    // The bet not yet spun goes back first, so it is cashed out at the denomination it was bet at.
    void cycleDenomination();
    void openInsertMoney();
    void confirmInsertMoney();

    int64_t credits = 0;
    int64_t win = 0;   // the win not yet counted into the credits
    int64_t paid = 0;  // the part of the win already counted
    int denominationIndex = 0;
    float denomination = 1.0f;
    int insertMoneyOpen = 1;
    std::string moneyDigits;
    int caretOn = 1;
    uint32_t caretTime = 0;
    int introPlayed = 0;

protected:
    virtual void moneyCue(MoneyCue what) = 0;
    // The bankroll in whole dollars; every sum is kept within the shell's clamp.
    virtual int64_t bankroll() const = 0;
    virtual void setBankroll(int64_t dollars) = 0;
    // Coins bet but not yet spun go back into the credits.
    virtual void returnBetToCredits() {}
    // After the denomination button stepped the denomination (a machine's meter that belongs to it).
    virtual void onDenominationChanged() {}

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
};
