#pragma once
// The screen under every machine: the shell's answers to the games' hooks (MachineShell) and the
// insert-money popup every machine with ReelMoney shows (one picture, one font, one drawing, the
// bankroll as the money reads it). A machine screen derives from it and from its game logic.
#include <memory>

#include "casino/screen.h"
#include "engine/geometry.h"
#include "engine/surface.h"
#include "machines/machine_shell.h"

class ReelMoney;
class RouletteNumbersFont;

class MachineScreen : public Screen, public virtual MachineShell {
public:
    // Where the popup, the typed digits and the bankroll are drawn, and how the bankroll reads.
    struct PopupLayout {
        Point popup;
        Point digits;
        Point bankroll;
        bool bankrollWithDollarSign = true;  // "$1,234", else "1234"
    };

    ~MachineScreen() override;

protected:
    // The shell's answers are the Screen's own.
    void switchTo(int screenId) override { requestSwitch(screenId); }
    bool menuTakesClicks() const override { return Screen::menuTakesClicks(); }
    bool menuUp() const override { return Screen::menuUp(); }
    bool openMenuAt(int x, int y) override { return Screen::openMenuAt(x, y); }
    int passClickToMenu(int x, int y) override { return Screen::passClickToMenu(x, y); }

    // The popup's picture object made with the screen's others, its picture and font loaded with them,
    // both dropped on release.
    void createInsertMoneyPopup();
    void loadInsertMoneyPopup();
    void dropInsertMoneyPopup();
    void drawInsertMoney(const ReelMoney& money, const PopupLayout& layout) const;

private:
    std::unique_ptr<Surface> moneyPopupPicture;
    std::unique_ptr<RouletteNumbersFont> moneyPopupFont;
    friend struct MachineScreenTestAccess;  // tests draw the popup with a picture of their own
};
