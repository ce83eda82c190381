#pragma once
// What every reel machine's game logic shares above its money: the shell it runs in (MachineShell),
// the paytable page's state, the keys every reel machine answers alike (Esc to the lobby, '.' and ','
// for the page) and the hooks the reel patterns share. The families' games derive from it; their own
// keys stay in their own key().
#include "machines/machine_shell.h"
#include "machines/reel_money.h"

class ReelGame : public ReelMoney, public virtual MachineShell {
public:
    static constexpr int kLobbyId = 100;
    static constexpr int kCashierId = 96;

    using ReelMoney::ReelMoney;

private:
    // Whether the paytable page is shown, changed only by the games' clicks and keys.
    int paytableOpen_ = 0;

public:
    const int& paytableOpen{paytableOpen_};

protected:
    // What the common keys make heard.
    enum class KeyCue { Click, Button };
    virtual void keyCue(KeyCue what) = 0;

    void setPaytableOpen(bool open) { paytableOpen_ = open ? 1 : 0; }
    // The paytable page opens only while nothing that takes clicks where it stands is up (the menu, the
    // insert-money popup): the page would hide it and it would go on answering unseen.
    bool pageMayOpen() const { return !menuUp() && !insertMoneyOpen; }
    // Esc, '.' or '>', ',' or '<', after the popup has had the key: true when `ch` was one of them.
    bool commonKey(int ch);

    // A view of the machine's own begins over its whole face (a bonus, the tower's climb or collect): it
    // hides the insert-money popup, so an open popup closes there, its typed amount dropped and nothing
    // bought, and no key typed in the view reaches it unseen. Both families call it as such a view begins.
    void bonusViewBegins() { closeInsertMoney(); }

    // A view of the machine's own shown over the face (a tower): while it is open '.' does nothing
    // (and, in a family that has such views, its denomination, insert-money boxes, paytable button and
    // bet keys), and ',' or '<' closes it.
    virtual bool otherViewOpen() const { return false; }
    virtual void closeOtherView() {}
    // Such a view is drawn over the face and the page: opened by the player, or shown by the machine for
    // a while (the tower during its climb). A page opened meanwhile waits behind it.
    virtual bool otherViewShown() const { return otherViewOpen(); }
    // The paytable page is what the frame shows.
    bool pageShown() const { return paytableOpen && !otherViewShown(); }

    // The statistics and VIP points of one evaluated spin.
    virtual void recordSpin(const machine_money::SpinBooking& spin) = 0;

    // ---- hooks the reel patterns share: one name and meaning in each ----
    // A bonus owns the frames and clicks in its states (each pattern's isBonusState says which).
    virtual void updateBonus() {}
    virtual int handleBonusClick(int /*x*/, int /*y*/) { return 0; }
    // A reel has just taken its stop. The patterns sound the stop on either side of it (three-reel
    // after the hook, five-reel before), so a hook must not rely on that sound's order.
    virtual void onReelStop(int /*reel*/) {}
    // A state the pattern does not know (a nudge, a bonus intro, a feature's pause).
    virtual void updateOtherState(uint32_t /*now*/) {}
    // The machine's own round fields, cleared with the pattern's when a round gives way to the next.
    virtual void onRoundReset() {}
    // Leaving, the machine's part of finishing the round at once: once the spin is played out
    // (PlayedOutSpin), what it drew beside its win or what would follow it; in a state the pattern does
    // not know (OwnState), that state played out or settled the way the machine's rules settle it.
    enum class FinishNow { PlayedOutSpin, OwnState };
    virtual void finishOwnPartNow(FinishNow /*what*/) {}
};
