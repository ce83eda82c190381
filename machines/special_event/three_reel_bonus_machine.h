#pragma once
// What the three-reel bonus machines share on top of the three-reel machine: the trigger, BonusIntro,
// handing a bonus's total to the count-up (or paying it at once), its statistics, the machine's own
// effect sound, the paytable page with its lower window, and small drawing helpers for the bonus views.
// A machine derives from it, gives its BonusRules and state numbers, and supplies startBonus,
// updateBonus, drawBonus and, where its bonus takes clicks, handleBonusClick.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "machines/frame_cycler.h"
#include "machines/picture_list.h"
#include "machines/special_event/bonus_parts.h"
#include "machines/traditional/three_reel_machine.h"

class BitmapFont;

class ThreeReelBonusMachine : public ThreeReelMachine {
public:
    // The lower window of the paytable picture, where the bonuses and the attract animations show.
    static constexpr Point kPageWindow{100, 395};

    // The pattern's rules with what the bonus machines share: 3 coins, 8 VIP points a spin, a two-voice spin
    // buzz, the stops drawn when the spin starts, no marquee.
    static three_reel::MachineRules layerRules();

    ThreeReelBonusMachine(const three_reel::MachineRules& rules, const three_reel_bonus::BonusRules& bonus);

    const three_reel_bonus::BonusRules& bonusRules() const { return bonus_; }

    // The bonus's total becomes the win the count-up moves into the credits: `paid` and the trigger
    // cleared, the coins bet cleared unless the machine keeps them, the statistics booked.
    void handOverBonus(int64_t total, bool keepCoins = false);
    // The total straight into the credits, the machine back in Idle with no coins bet; booked the same.
    void payBonusAtOnce(int64_t total);

    void playMachineEffect();
    // A figure centred in a box given by its edges.
    static void drawCentred(BitmapFont* font, std::string_view text, const Rect& edges);
    // Three bonus windows: a stopped one its symbol, a turning one its blur picture.
    static void drawWindows(const three_reel_bonus::WindowSpinner& spinner,
                            const std::array<Point, three_reel_bonus::WindowSpinner::kWindows>& places,
                            const std::function<Surface*(int window)>& symbolPicture,
                            const PictureList& blurs);

private:
    // Whether the spin started the bonus: the machine arms it, a bonus handed over or forfeit disarms it.
    int bonusTriggered_ = 0;
    uint32_t bonusIntroStart = 0;
    friend struct ThreeReelGameTestAccess;

public:
    const int& bonusTriggered{bonusTriggered_};

protected:
    Sound effectSound;
    void armBonus() { bonusTriggered_ = 1; }
    void disarmBonus() { bonusTriggered_ = 0; }

    void afterEvaluate() override;
    // With BonusRules::triggerWithoutPay: a triggering spin books its bet and goes to BonusIntro.
    bool startsBonusWithoutPay() override;
    int stateAfterCountUp() override;
    void updateOtherState(uint32_t now) override;
    // The attract animations show in the paytable page's window: while it is open they step on their
    // own clock (msUntilPageWindowStep); hidden, they wait for it.
    uint32_t msUntilIdleStep(uint32_t now) const override {
        return paytableOpen ? msUntilPageWindowStep(now) : kNoStep;
    }
    // Milliseconds until the page window's animation next steps.
    virtual uint32_t msUntilPageWindowStep(uint32_t /*now*/) const { return kNoStep; }
    void finishOwnPartNow(FinishNow what) override;
    // The lower window on the pattern's page, under or over the close button as the rules say.
    void drawOnPaytablePage(bool underClose) override;

    // The bonus begins (BonusIntro is over, the state is the first bonus state, the popup closed): its
    // music, its fields.
    virtual void startBonus(uint32_t now) = 0;
    // A base-game spin was evaluated and booked, before BonusIntro (a machine's meter moves here).
    virtual void onSpinEvaluated() {}
    // The window of the paytable page.
    virtual void drawPageWindow() {}
    // Books a handed-over bonus in the current player.
    virtual void recordBonusAward(int64_t total);
    // A spin that starts the bonus without paying its line: its bet is booked as a lost spin (the
    // statistics of any spin with a win of 0), without VIP points.
    virtual void recordTriggerSpinStats();
    // BonusIntro begins now.
    void enterBonusIntro();

private:
    // The spin just evaluated starts the bonus, by the machine's trigger tests.
    bool spinTriggers() const;

    const three_reel_bonus::BonusRules& bonus_;
};
