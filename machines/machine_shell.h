#pragma once
// What a machine's game logic asks of the shell it runs in: a screen switch and the common overlay. The
// reel families' games take it as a virtual base, so the one machine screen (MachineScreen) answers for
// all of them and a test's fake game answers for itself.

class MachineShell {
public:
    virtual ~MachineShell() = default;

protected:
    virtual void switchTo(int screenId) = 0;
    virtual bool dropdownIsOpen() const = 0;
    virtual bool overlayPanelOpen() const = 0;  // dropdown, game list, options panel or exit popup
    // The game list, options panel or exit popup covers the face: no button of it takes a click.
    virtual bool panelShown() const = 0;
    virtual int overlayClick(int x, int y) = 0;
    // A click on the menu button starts the dropdown; true when it did.
    virtual bool menuClick(int x, int y) = 0;
    // The menu is up: the dropdown, sliding or open, or a panel or popup of it.
    virtual bool menuUp() const = 0;
};
