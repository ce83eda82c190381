/*
 * Keeps and draws the insert-money popup for the machine screens: one picture and one digit font,
 * made, loaded, drawn and dropped together. The typed digits, the caret and the bankroll are read
 * from the machine's ReelMoney on each draw, so none of them is stored here.
 */
#include "machines/machine_screen.h"

#include <string>

#include "casino/bitmap_font.h"
#include "casino/shell_pictures.h"
#include "engine/display.h"
#include "machines/reel_money.h"

namespace {
constexpr const char* kInsertMoneyFile = "..\\gfx\\InsertMoneyPopup\\InsertMoney.psd";
}  // namespace

// Defined here because the header only forward-declares the font class, and a unique_ptr must know
// the full type to delete it.
MachineScreen::~MachineScreen() = default;

void MachineScreen::createInsertMoneyPopup() {
    if (!moneyPopupPicture) moneyPopupPicture = std::make_unique<Surface>();
}

void MachineScreen::loadInsertMoneyPopup() {
    moneyPopupFont = std::make_unique<RouletteNumbersFont>(&display);
    moneyPopupFont->setColor(247, 0, 0);
    loadPictureInto(moneyPopupPicture, kInsertMoneyFile, true);
}

void MachineScreen::dropInsertMoneyPopup() {
    moneyPopupPicture.reset();
    moneyPopupFont.reset();
}

void MachineScreen::drawInsertMoney(const ReelMoney& money, const PopupLayout& layout) const {
    drawWhole(moneyPopupPicture.get(), layout.popup.x, layout.popup.y);
    if (!moneyPopupFont) return;
    moneyPopupFont->drawText(money.moneyDigits + (money.caretOn ? "|" : ""), layout.digits.x,
                             layout.digits.y);
    const int64_t bankroll = money.bankroll();
    moneyPopupFont->drawText(
        layout.bankrollWithDollarSign ? BitmapFont::formatDollars(bankroll) : std::to_string(bankroll),
        layout.bankroll.x, layout.bankroll.y);
}
