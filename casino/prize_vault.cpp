/*
 * Sells prizes for VIP points and shows the ones already owned. The free functions hold the rules:
 * geometry turns a point into a prize index, and a click on that index either selects, buys or
 * does nothing. The screen class passes the points and ownership flags of currentPlayer into those
 * rules by reference, so a purchase shows in the next draw. Hover is not stored; draw and
 * drawHover work it out again from the mouse position, while selectedPrize and secondView carry
 * the choice from click to click. Images must be loaded before a draw can show the font texts.
 */
#include "casino/prize_vault.h"

#include "casino/bitmap_font.h"
#include "casino/player_record.h"
#include "casino/shell_pictures.h"
#include "engine/display.h"
#include "engine/sound.h"
#include "engine/window.h"

// The position in this table is the prize's identity: it indexes prizeOwned in the save file as
// well as nameTags. Reordering rows would hand existing players different prizes. Entries 0-11 use
// panel 0 and 12-23 panel 1, six rows in two columns on each.
const std::array<Prize, kPrizeCount> kPrizes{{
    {"CoffeeMug", 100, 0, 1, 3, "CoffeeCup1.psd", "CoffeeCup2.psd", "CoffeeMug.psd", "CoffeeMug.wav"},
    {"TennisRacquet", 500, 0, 1, 70, "TennisRacquet1.psd", "TennisRacquet2.psd", "TennisRacquet.psd",
     "TennisRacquet.wav"},
    {"CoffeeTable", 1150, 0, 1, 140, "CoffeeTable1.psd", "CoffeeTable2.psd", "CoffeeTable.psd",
     "CoffeeTable.wav"},
    {"SwimGear", 2200, 0, 1, 208, "SwimGear1.psd", "SwimGear2.psd", "SwimGear.psd", "SwimGear.wav"},
    {"MountainBike", 3300, 0, 1, 276, "Bike1.psd", "Bike2.psd", "MountainBike.psd", "MountainBike.wav"},
    {"ModernArt", 4200, 0, 1, 344, "Art1.psd", "Art2.psd", "ModernArt.psd", "ModernArt.wav"},
    {"CallingCard", 200, 0, 90, 3, "CallingCard1.psd", "CallingCard2.psd", "CallingCard.psd",
     "CallingCard.wav"},
    {"DVDPlayer", 850, 0, 90, 70, "DVD1.psd", "DVD2.psd", "DVDPlayer.psd", "DVDPlayer.wav"},
    {"RareVase", 2000, 0, 90, 140, "Vase1.psd", "Vase2.psd", "RareVase.psd", "RareVase.wav"},
    {"Laptop", 3100, 0, 90, 208, "Laptop1.psd", "Laptop2.psd", "Laptop.psd", "LaptopPC.wav"},
    {"LeatherChair", 3800, 0, 90, 276, "Chair1.psd", "Chair2.psd", "LeatherChair.psd", "LeatherChair.wav"},
    {"Aquarium", 5000, 0, 90, 344, "Aquarium1.psd", "Aquarium2.psd", "Aquarium.psd", "Aquarium.wav"},
    {"GPSReceiver", 5500, 1, 1, 3, "GPS1.psd", "GPS2.psd", "GPSReceiver.psd", "GPS.wav"},
    {"ThailandVacation", 7200, 1, 1, 70, "Thailand1.psd", "Thailand2.psd", "ThailandVacation.psd",
     "Thailand.wav"},
    {"Watercraft", 8300, 1, 1, 140, "Watercraft1.psd", "Watercraft2.psd", "Watercraft.psd", "Watercraft.wav"},
    {"AustraliaVacation", 10450, 1, 1, 208, "Australia1.psd", "Australia2.psd", "AustraliaVacation.psd",
     "Australia.wav"},
    {"Jewels", 21700, 1, 1, 276, "Jewels1.psd", "Jewels2.psd", "Jewels.psd", "Jewels.wav"},
    {"Submarine", 48000, 1, 1, 344, "Submarine1.psd", "Submarine2.psd", "Submarine.psd", "Submarine.wav"},
    {"FlatScreenTV", 6000, 1, 90, 3, "TV1.psd", "TV2.psd", "FlatScreenTV.psd", "FlatScreenTV.wav"},
    {"PinballMachine", 7900, 1, 90, 70, "Pinball1.psd", "Pinball2.psd", "PinballMachine.psd", "Pinball.wav"},
    {"GolfCart", 8950, 1, 90, 140, "GolfCart1.psd", "GolfCart2.psd", "GolfCart.psd", "GolfCart.wav"},
    {"TourBus", 15000, 1, 90, 208, "Bus1.psd", "Bus2.psd", "TourBus.psd", "TourBus.wav"},
    {"Stadium", 30000, 1, 90, 276, "Stadium1.psd", "Stadium2.psd", "Stadium.psd", "Stadium.wav"},
    {"StateOfIowa", 73000, 1, 90, 344, "Iowa1.psd", "Iowa2.psd", "StateOfIowa.psd", "StateOfIowa.wav"},
}};

// Adds the slot's offset to its panel's corner. Prize 13 has slot (1, 70) on panel 1 at (616, 87),
// so its box starts at (617, 157). The index is not checked and must be 0-23.
Box prizeSlotBox(int prize) {
    const Prize& p = kPrizes[prize];
    Box box;
    setRect(&box, kPrizePanels[p.panel].x + p.slotX, kPrizePanels[p.panel].y + p.slotY, kPrizeSlotWidth,
            kPrizeSlotHeight);
    return box;
}

// The lowest index wins on a shared edge. Slot 0 spans y 90 to 157 and slot 1 starts at 157, so a
// point on row 157 in that column gives prize 0.
int prizeSlotAt(int x, int y) {
    for (int i = 0; i < kPrizeCount; ++i) {
        if (pointInBox(x, y, prizeSlotBox(i))) return i;
    }
    return -1;
}

// Only the value 1 counts as owned, so the -1 of a fresh record reads as not owned. The bounds
// test lets callers pass -1 or a short span.
bool isPrizeOwned(std::span<const int32_t> owned, int prize) {
    return prize >= 0 && static_cast<size_t>(prize) < owned.size() && owned[prize] == 1;
}

// Needs a prize of 0-23 and a span that covers it, because past the ownership test both are
// indexed unchecked.
PrizeClick clickPrize(int prize, int32_t& vipPoints, std::span<int32_t> owned) {
    // Ownership is tested before the price, so clicking an owned prize never charges again and
    // works however few points are left.
    if (isPrizeOwned(owned, prize)) return PrizeClick::Selected;
    if (!canAffordPrize(prize, vipPoints)) return PrizeClick::Ignored;
    // The price is strictly below the points here, so at least 1 point remains: 101 points buy the
    // 100-point mug and leave 1, while exactly 100 buy nothing.
    vipPoints -= kPrizes[prize].price;
    owned[prize] = 1;
    return PrizeClick::Bought;
}

namespace {

const char* const kPictureDir = "..\\gfx\\PrizeVault\\2D400x300s\\";

// A slot's rectangle on its panel's sheets: the slot box relative to the panel.
Box panelBox(int prize) {
    Box box;
    setRect(&box, kPrizes[prize].slotX, kPrizes[prize].slotY, kPrizeSlotWidth, kPrizeSlotHeight);
    return box;
}

// Added to panelBox this gives the same place as prizeSlotBox, which keeps the drawn slot and the
// clickable one aligned.
Point panelOrigin(int prize) {
    return kPrizePanels[kPrizes[prize].panel];
}

}  // namespace

PrizeVaultScreen::PrizeVaultScreen() {
    id = kPrizeVaultScreenId;
}

// Defined here rather than in the header because destroying the font member needs the complete
// KenoFont type, which the header only forward-declares.
PrizeVaultScreen::~PrizeVaultScreen() {
    PrizeVaultScreen::releaseImages();
}

// Leaves the font alone; releaseImages drops that as well.
int PrizeVaultScreen::resetImages() {
    Screen::resetImages();
    background.reset();
    buttonHover.reset();
    for (int p = 0; p < 2; ++p) {
        thumbs[p].reset();
        tabs[p].reset();
        tabsHover[p].reset();
    }
    soundHover.reset();
    for (auto& tag : nameTags) tag.reset();
    shownPicture.reset();
    cursorPicture.reset();
    return 0;
}

int PrizeVaultScreen::releaseImages() {
    Screen::releaseImages();
    PrizeVaultScreen::resetImages();
    font.reset();
    return 0;
}

int PrizeVaultScreen::loadImages() {
    background = loadPicture("..\\gfx\\PrizeVault\\Background2D.psd");
    cursorPicture = loadPicture("..\\gfx\\Cursors\\Cursor.psd", true);
    buttonHover = loadPicture("..\\gfx\\PrizeVault\\MOs.psd");
    thumbs[0] = loadPicture("..\\gfx\\PrizeVault\\ThumbsLeft.psd");
    thumbs[1] = loadPicture("..\\gfx\\PrizeVault\\ThumbsRight.psd");
    tabs[0] = loadPicture("..\\gfx\\PrizeVault\\PurchaseTabsLeft.psd");
    tabs[1] = loadPicture("..\\gfx\\PrizeVault\\PurchaseTabsRight.psd");
    tabsHover[0] = loadPicture("..\\gfx\\PrizeVault\\PurchaseTabsLeftMO.psd");
    tabsHover[1] = loadPicture("..\\gfx\\PrizeVault\\PurchaseTabsRightMO.psd");
    soundHover = loadPicture("..\\gfx\\PrizeVault\\SoundMO.psd");
    for (int i = 0; i < kPrizeCount; ++i) {
        nameTags[i] = loadPicture(std::string("..\\gfx\\PrizeVault\\NameTags\\") + kPrizes[i].nameTag);
    }
    // The grid fills the picture area until showPrize replaces it.
    shownPicture = loadPicture(std::string(kPictureDir) + "grid.psd");
    font = std::make_unique<KenoFont>(&display, "..\\Fonts\\KenoFont29X26.psd", 29, 26);
    font->setColor(255, 255, 255);
    return 0;
}

// Reads the picture from its file on each call, so only one large view is held at a time. Any view
// other than 2 gives the first.
void PrizeVaultScreen::showPrize(int prize, int view) {
    shownPicture =
        loadPicture(std::string(kPictureDir) + (view == 2 ? kPrizes[prize].view2 : kPrizes[prize].view1));
}

void PrizeVaultScreen::playPrizeSound(int prize) {
    voice.release();
    voice.load(&soundSystem, std::string("..\\sounds\\PrizeVault\\") + kPrizes[prize].sound, 1);
    voice.play(0);  // full loudness, whatever the effect volume
}

int PrizeVaultScreen::tick() {
    draw();
    return 0;
}

// Paints back to front: background and large picture, then slots, texts, hover effects and finally
// the cursor, which must stay on top.
int PrizeVaultScreen::draw() {
    const int mx = mainWindow.input.mouseX;
    const int my = mainWindow.input.mouseY;
    const int vip = currentPlayer.vipPoints;
    drawPicture(background.get(), 0, 0);
    drawPicture(shownPicture.get(), 199, 186);
    if (pointInBox(mx, my, soundBox)) drawPicture(soundHover.get(), 523, 133);

    const int hovered = prizeSlotAt(mx, my);
    for (int i = 0; i < kPrizeCount; ++i) {
        const int panel = kPrizes[i].panel;
        // An owned prize shows its thumbnail and an affordable one its purchase tab. For the rest
        // nothing is drawn, so the background stays visible in the slot.
        if (isPrizeOwned(currentPlayer.prizeOwned, i)) {
            drawSheetBox(thumbs[panel].get(), panelBox(i), panelOrigin(i));
        } else if (canAffordPrize(i, vip)) {
            drawSheetBox((i == hovered ? tabsHover : tabs)[panel].get(), panelBox(i), panelOrigin(i));
        }
    }
    if (font) {
        font->drawTextInRect(BitmapFont::formatThousands(vip), vipRect, 1, 1);
        // The selected prize's price and name give way while the mouse is over a slot, since the
        // hovered prize uses the same two places. Over a prize that costs too much, both stay
        // empty.
        if (selectedPrize >= 0 && hovered < 0) {
            font->drawTextInRect(BitmapFont::formatThousands(kPrizes[selectedPrize].price), priceRect, 1, 1);
            drawPicture(nameTags[selectedPrize].get(), 292, 142);
        }
        // Looks at the points only, so an owned prize also shows its price when the points exceed
        // it.
        if (hovered >= 0 && canAffordPrize(hovered, vip)) {
            font->drawTextInRect(BitmapFont::formatThousands(kPrizes[hovered].price), priceRect, 1, 1);
        }
    }
    drawHover();
    drawCursor();
    return 0;
}

int PrizeVaultScreen::drawHover() {
    const int mx = mainWindow.input.mouseX;
    const int my = mainWindow.input.mouseY;
    for (const Box* box : {&lobbyBox, &statsBox, &viewBox}) {
        // The boxes are relative to the strip: lobbyBox at (2, 24) lies at (49, 516) on the
        // screen.
        if (pointInBoxOffset(mx, my, box->x, box->y, box->w, box->h, kButtonStrip.x, kButtonStrip.y)) {
            drawSheetBox(buttonHover.get(), *box, kButtonStrip);
            break;
        }
    }
    const int hovered = prizeSlotAt(mx, my);
    if (hovered >= 0 && canAffordPrize(hovered, currentPlayer.vipPoints)) {
        drawPicture(nameTags[hovered].get(), 292, 142);
    }
    return 0;
}

// The tests run on without returning because the areas do not overlap: the lowest slots end at y
// 87 + 344 + 67 = 498, and the highest strip box starts at 492 + 11 = 503.
int PrizeVaultScreen::handleClick(int x, int y) {
    auto inStrip = [&](const Box& box) {
        return pointInBoxOffset(x, y, box.x, box.y, box.w, box.h, kButtonStrip.x, kButtonStrip.y);
    };
    if (inStrip(lobbyBox)) requestSwitch(kLobbyScreenId);
    if (inStrip(statsBox)) requestSwitch(kStatsScreenId);
    // selectedPrize is -1 until a prize is bought or selected, and must not index the table then.
    if (selectedPrize >= 0 && pointInBox(x, y, soundBox)) playPrizeSound(selectedPrize);
    if (selectedPrize >= 0 && inStrip(viewBox)) {
        secondView = !secondView;
        showPrize(selectedPrize, secondView ? 2 : 1);
    }
    const int prize = prizeSlotAt(x, y);
    if (prize < 0) return 0;
    const PrizeClick result = clickPrize(prize, currentPlayer.vipPoints, currentPlayer.prizeOwned);
    // A prize that cannot be bought leaves the current selection, picture and sound as they were.
    if (result == PrizeClick::Ignored) return 0;
    if (result == PrizeClick::Bought) {
        playPrizeSound(prize);
    } else {
        voice.stopAll();
    }
    selectedPrize = prize;
    showPrize(prize, 1);
    // A newly chosen prize starts at view 1, so the next click on the view button brings view 2.
    secondView = 0;
    return 0;
}
