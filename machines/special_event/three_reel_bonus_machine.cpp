/*
 * Carries a three-reel machine from a triggering spin into its bonus and back. An evaluated spin
 * arms the trigger flag, the intro state runs out its time, and updateOtherState then enters the
 * first bonus state and calls the derived machine's startBonus. The derived bonus ends through
 * handOverBonus, which leaves the total to the count-up, or payBonusAtOnce, which credits it and
 * goes to idle; both clear the flag and book the award. Leaving early through finishOwnPartNow
 * drops the bonus.
 */
#include "machines/special_event/three_reel_bonus_machine.h"

#include <cstdio>

#include "casino/bitmap_font.h"
#include "casino/player_record.h"
#include "casino/shell_pictures.h"
#include "engine/clock.h"

using three_reel_bonus::BonusEntry;

// ---- the bonus machine ----

three_reel::MachineRules ThreeReelBonusMachine::layerRules() {
    three_reel::MachineRules s;
    s.maxCoins = 3;
    s.vipPointsPerSpin = 8;
    s.spinBuzzVoices = 2;
    s.pickStopsOnStart = true;
    s.showsMarquee = false;
    return s;
}

ThreeReelBonusMachine::ThreeReelBonusMachine(const three_reel::MachineRules& rules,
                                             const three_reel_bonus::BonusRules& bonus)
    : ThreeReelMachine(rules), bonus_(bonus) {
    if (bonus.effectSound) effectSound.load(&soundSystem, bonus.effectSound, bonus.effectVoices);
}

bool ThreeReelBonusMachine::spinTriggers() const {
    // Either test may be left unset; one looks at the payline symbols, the other at the stops, and
    // one hit is enough.
    return (bonus_.triggers && bonus_.triggers(paylineSymbols(), coins)) ||
           (bonus_.triggersAtStops && bonus_.triggersAtStops(restingStops(), coins));
}

bool ThreeReelBonusMachine::startsBonusWithoutPay() {
    if (!bonus_.triggerWithoutPay || !spinTriggers()) return false;
    armBonus();
    recordTriggerSpinStats();
    enterBonusIntro();
    return true;
}

void ThreeReelBonusMachine::recordTriggerSpinStats() {
    // The bet placed is money bet like any spin's; the prize is booked when the bonus hands it over.
    bookSpin(currentPlayer, id, 0, coins, 0, denomination, winRun, loseRun);
}

void ThreeReelBonusMachine::afterEvaluate() {
    // Armed before the hook runs, so onSpinEvaluated can already read bonusTriggered. A bonus
    // entered after the count-up stays armed until stateAfterCountUp finds it.
    if (spinTriggers()) armBonus();
    onSpinEvaluated();
    if (bonusTriggered && bonus_.entry == BonusEntry::FromEvaluate) enterBonusIntro();
}

int ThreeReelBonusMachine::stateAfterCountUp() {
    if (bonusTriggered && bonus_.entry == BonusEntry::AfterCountUp) {
        enterBonusIntro();
        // enterBonusIntro has just set the state; returning it names the intro as the next state
        // instead of roundOver.
        return spinState;
    }
    return machineRules().states.roundOver;
}

void ThreeReelBonusMachine::enterBonusIntro() {
    setState(machineRules().states.bonusIntro);
    bonusIntroStart = timeGetTime();
}

void ThreeReelBonusMachine::updateOtherState(uint32_t now) {
    const auto& s = machineRules().states;
    // The unsigned difference stays right when the millisecond clock wraps to 0: a start at
    // 4294967290 and now at 10 give 16.
    if (spinState != s.bonusIntro || now - bonusIntroStart <= bonus_.introMs) return;
    setState(s.firstBonus);
    bonusViewBegins();
    startBonus(now);
}

void ThreeReelBonusMachine::finishOwnPartNow(FinishNow what) {
    const auto& s = machineRules().states;
    // Outside the intro and the bonus states the base machine finishes the round.
    if (spinState != s.bonusIntro && !isBonusState()) {
        ThreeReelMachine::finishOwnPartNow(what);
        return;
    }
    // Leaving before the bonus handed its total over forfeits it: the round ends without it.
    disarmBonus();
    setState(s.roundOver);
}

void ThreeReelBonusMachine::handOverBonus(int64_t total, bool keepCoins) {
    setWin(total);
    clearPaid();
    disarmBonus();
    if (!keepCoins) spendBet();
    recordBonusAward(total);
    setState(machineRules().states.countUp);
}

void ThreeReelBonusMachine::payBonusAtOnce(int64_t total) {
    // The total goes to the credits directly, without passing through setWin or the count-up
    // state.
    addToCredits(total);
    spendBet();
    clearPaid();
    disarmBonus();
    recordBonusAward(total);
    setState(machineRules().states.idle);
}

void ThreeReelBonusMachine::recordBonusAward(int64_t total) {
    machine_money::bookBonusAward(currentPlayer, id, total, denomination);
}

void ThreeReelBonusMachine::playMachineEffect() {
    playEffect(effectSound);
}

// ---- drawing ----

void ThreeReelBonusMachine::drawOnPaytablePage(bool underClose) {
    if (underClose == bonus_.pageWindowUnderClose) drawPageWindow();
}

void ThreeReelBonusMachine::drawCentred(BitmapFont* font, std::string_view text, const Rect& edges) {
    if (font) font->drawTextInRect(text, edges, BitmapFont::kAlignCenter, BitmapFont::kAlignCenter);
}

void ThreeReelBonusMachine::drawWindows(
    const three_reel_bonus::WindowSpinner& spinner,
    const std::array<Point, three_reel_bonus::WindowSpinner::kWindows>& places,
    const std::function<Surface*(int window)>& symbolPicture, const PictureList& blurs) {
    for (int i = 0; i < three_reel_bonus::WindowSpinner::kWindows; ++i) {
        // symbolPicture is asked only for a stopped window, so a symbol drawn in advance stays
        // hidden behind its blur.
        Surface* picture = spinner.stopped(i) ? symbolPicture(i) : blurs[spinner.blurFrame(i)];
        const Point place = places[static_cast<size_t>(i)];
        drawWhole(picture, place.x, place.y);
    }
}
