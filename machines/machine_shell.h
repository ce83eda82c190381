#pragma once
// What a machine's game logic asks of the shell it runs in: a screen switch and the common menu, under
// the names the shell's Screen gives them. The reel families' games take it as a virtual base, so the one
// machine screen (MachineScreen) answers for all of them and a test's fake game answers for itself.
// A shown panel of the menu never lets a click or key through to the game (Screen::takeClick and
// takeKey); the game asks only about the dropdown and the menu button, where its own order decides.

class MachineShell {
public:
    virtual ~MachineShell() = default;

protected:
    virtual void switchTo(int screenId) = 0;
    // The dropdown is open, or a panel: a click belongs to the menu (passClickToMenu).
    virtual bool menuTakesClicks() const = 0;
    // The menu is up: the dropdown, sliding or open, or a panel of it.
    virtual bool menuUp() const = 0;
    // A click on the menu button starts the dropdown; true when it did.
    virtual bool openMenuAt(int x, int y) = 0;
    // The menu's own handling of a click; 1 only for the exit popup's yes.
    virtual int passClickToMenu(int x, int y) = 0;
};
