#pragma once
// The money side every reel machine of the three-reel family shares, whatever its reels look like:
// credits at a denomination, the insert-money popup and its typing, cash-out, the caret blink, the
// intro jingle on the popup's first close, and the count-up of a win into the credits. The sounds,
// the bankroll and the rest of the machine are asked for through the hooks below.
#include <cstdint>
#include <string>

#include "machines/traditional/three_reel_rules.h"

class SlotMoney {
public:
    // Everything the game asks the machine to make heard.
    enum class Cue {
        Click,
        Button,
        CoinIn,
        ReelStop,
        SpinBuzzStart,
        SpinBuzzStop,
        Pull,
        CountTick,
        IntroJingle,
        JackpotJingle,
        BigPayJingle1,
        BigPayJingle2,
    };

    static constexpr uint32_t kCaretBlinkMs = 750;

    SlotMoney();
    virtual ~SlotMoney() = default;
    SlotMoney(const SlotMoney&) = delete;
    SlotMoney& operator=(const SlotMoney&) = delete;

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
    int denominationIndex = three_reel::kStartDenominationIndex;
    float denomination = three_reel::kDenominationTable[three_reel::kStartDenominationIndex];
    uint32_t lastStepTime = 0;
    int paytableOpen = 0;
    int insertMoneyOpen = 1;
    std::string moneyDigits;
    int caretOn = 1;
    uint32_t caretTime = 0;
    int introPlayed = 0;

protected:
    virtual void cue(Cue what) = 0;
    // The bankroll in whole dollars; every sum is kept within the shell's clamp.
    virtual int64_t bankroll() const = 0;
    virtual void setBankroll(int64_t dollars) = 0;
    // Coins bet but not yet spun go back into the credits.
    virtual void returnBetToCredits() {}
    // After the denomination button stepped the denomination (a machine's meter that belongs to it).
    virtual void onDenominationChanged() {}

    // The intro jingle, once, when the popup is first closed.
    void playIntroOnce();
    // The popup's own handling of a typed character: Backspace, Enter, digits. True when the character's
    // handling ends there (Enter on an empty popup closes it and does nothing else).
    bool typeIntoPopup(int ch);
    // One frame of the count-up at the machine's pace; true when the win was already all counted (the
    // round is over).
    bool countUpFrame(uint32_t now, const three_reel::CountUpPace& pace = {});
    // The rest of the win into the credits at once.
    void payRestOfWin();
    // Credits grow without ever wrapping.
    void addToCredits(int64_t amount);
};
