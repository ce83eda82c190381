/*
 * Shows a slot game of five rows by three reels and plays its sounds; the drawing reads inherited
 * game state such as cells, cellSpinning, rowWin, held and spinState and does not change it. Each
 * tick runs step first and then paints the result from back to front, or the paytable page alone
 * while that is open. In the other direction, cue, playJingle and recordSpin are overrides through
 * which sounds and bookings are carried out. Pictures have an order of their own: createImages
 * makes empty surfaces, loadImages fills them and builds the fonts, and resetImages or
 * releaseImages drops both.
 */
#include "machines/special_event/bottom_of_the_ninth.h"

#include <algorithm>
#include <utility>

#include "casino/bitmap_font.h"
#include "casino/marquee.h"
#include "casino/player_record.h"
#include "casino/shell_pictures.h"
#include "engine/display.h"
#include "engine/window.h"
#include "machines/machine_money.h"

namespace ninth = bottom_of_the_ninth;
namespace boxes = bottom_of_the_ninth::boxes;

namespace {
// These paths are relative, so the working directory has to be a sibling of the gfx and sounds
// directories.
constexpr const char* kCursorFile = "..\\gfx\\Cursors\\cursor.psd";
constexpr const char* kReelPlateFile = "..\\gfx\\DovaveZover\\Rarevezo9vaReelPlate.psd";
constexpr const char* kButtonHighlightFile = "..\\gfx\\DovaveZover\\TarnwickReelMO.psd";
constexpr const char* kSymbolsFile = "..\\gfx\\DovaveZover\\DovaveZoverReel.psd";
constexpr const char* kSymbolsBlurFile = "..\\gfx\\DovaveZover\\DovaveZoverReelBlurs.psd";
constexpr const char* kCellOverlayFile = "..\\gfx\\DovaveZover\\TarnwickSlotOverlay.psd";
constexpr const char* kPaytablePageFile = "..\\gfx\\DovaveZover\\DovaveZoverPayglass.psd";
constexpr const char* kPaytableButtonFile = "..\\gfx\\SlotsCommon\\payglass.PSD";
constexpr const char* kCloseButtonFile = "..\\gfx\\SlotsCommon\\reels.PSD";
constexpr const char* kRowWinFile = "..\\gfx\\DovaveZover\\Win.psd";
constexpr const char* kPressedButtonsFile = "..\\gfx\\DovaveZover\\Bottom9thButtonClicks.psd";
constexpr const char* kMarqueeFrameFile = "..\\gfx\\SlotsCommon\\OverlayLed.psd";

constexpr const char* kIntroJingleFile = "..\\sounds\\DovaveZover\\botn-intro.wav";
constexpr const char* kSingleJingleFile = "..\\sounds\\DovaveZover\\botn-single2.wav";
constexpr const char* kDoubleJingleFile = "..\\sounds\\DovaveZover\\botn-double2.wav";
constexpr const char* kTripleJingleFile = "..\\sounds\\DovaveZover\\botn-triple2.wav";
constexpr const char* kTripleBarJingleFile = "..\\sounds\\DovaveZover\\botn-triplebar.wav";
constexpr const char* kHomeRunJingleFile = "..\\sounds\\DovaveZover\\botn-homerun2.wav";
constexpr const char* kHoldJingleFile = "..\\sounds\\DovaveZover\\botn-hold.wav";

constexpr Point kDenominationPlace{528, 146};
constexpr Point kPaytableButtonPlace{721, 22};
constexpr Point kCloseButtonPlace{721, 543};
constexpr MachineScreen::PopupLayout kPopupLayout{{278, 219}, {317, 274}, {317, 333}};
constexpr Point kMarqueePlace{199, 556};
constexpr int kMarqueeWidth = 201;
// The frame starts two pixels left of the marquee and six above it and is drawn after it, so the
// two places have to move together.
constexpr Point kMarqueeFramePlace{197, 550};
constexpr int kMarqueeSpeed = 10;

// Per row, from the bottom: the coins box (edges).
constexpr std::array<Rect, ninth::kRows> kCoinsBoxes{{{435, 394, 450, 409},
                                                      {435, 306, 450, 321},
                                                      {435, 218, 450, 233},
                                                      {435, 131, 450, 146},
                                                      {435, 42, 450, 57}}};
// Edges again, as left, top, right, bottom: this meter is 603 - 478 = 125 pixels wide and 429 -
// 406 = 23 high, and the number is centred in it.
constexpr Rect kPaidMeter{478, 406, 603, 429};
constexpr Rect kCreditsMeter{479, 309, 605, 332};
}  // namespace

const std::array<Point, ninth::kRows> BottomOfTheNinthScreen::kRowWinPlaces{
    {{188, 363}, {188, 277}, {188, 187}, {188, 98}, {188, 11}}};
// Each box lies 87 pixels right of and 28 below its row's picture place (188 + 87 = 275, 363 + 28
// = 391) and measures 108 by 38, so a moved picture needs its box moved too. The boxes start 22 to
// 25 pixels below the tops of their cells, which keeps the amount clear of the 21 label rows.
const std::array<Rect, ninth::kRows> BottomOfTheNinthScreen::kRowWinBoxes{{{275, 391, 383, 429},
                                                                           {275, 305, 383, 343},
                                                                           {275, 215, 383, 253},
                                                                           {275, 126, 383, 164},
                                                                           {275, 39, 383, 77}}};

// The index is row * 3 + reel with row 0 at the bottom: cell 7 is row 2, middle reel, at 255, 192.
// The gaps are uneven (82 to 84 pixels across, 87 or 88 down), so the places are listed rather
// than computed.
const std::array<Point, ninth::kCells> BottomOfTheNinthScreen::kCellPlaces{{
    {173, 367},
    {255, 367},
    {339, 367},  // row 0, the bottom
    {172, 280},
    {255, 280},
    {339, 280},  //
    {172, 192},
    {255, 192},
    {339, 192},  //
    {171, 104},
    {255, 104},
    {339, 104},  //
    {173, 16},
    {255, 16},
    {339, 16},  // row 4, the top
}};

// The order is that of denominationIndex, from the smallest coin up: index 2 is the 25 cent
// picture. loadImages fills denominationPictures by the same index, so an entry added here needs a
// larger array in the class as well.
const std::array<const char*, 10> BottomOfTheNinthScreen::kDenominationPictures{
    "..\\gfx\\SlotDenominations\\5cent.psd",  "..\\gfx\\SlotDenominations\\10cent.psd",
    "..\\gfx\\SlotDenominations\\25cent.psd", "..\\gfx\\SlotDenominations\\50cent.psd",
    "..\\gfx\\SlotDenominations\\1.psd",      "..\\gfx\\SlotDenominations\\5.psd",
    "..\\gfx\\SlotDenominations\\25.psd",     "..\\gfx\\SlotDenominations\\100.psd",
    "..\\gfx\\SlotDenominations\\500.psd",    "..\\gfx\\SlotDenominations\\1000.psd"};

// Both sheets get their cells in stop order with the same width and pitch, because drawCells cuts
// the sharp and the blurred picture with one and the same rectangle.
void BottomOfTheNinthScreen::stripArt(std::vector<StripArt>& art) {
    std::vector<std::string> sharp;
    std::vector<std::string> blurred;
    for (int stop = 0; stop < ninth::kStops; ++stop) {
        // Stops count from 0 and symbol ids from 1, with an empty name at index 0: stop 0 is BALL
        // and stop 9 is FAN.
        const std::string name = kSymbolNames[static_cast<size_t>(stop + 1)];
        sharp.push_back(name);
        blurred.push_back("- " + name + " -");
    }
    art.push_back(
        StripArt{kSymbolsFile, kCellWidth, kCellPitch, std::move(sharp), false, 0, 0, false, kLabelRows});
    art.push_back(StripArt{kSymbolsBlurFile, kCellWidth, kCellPitch, std::move(blurred), false, 0, 0, false,
                           kLabelRows});
}

// The pays are not written down here: each row hands its sample symbols to rowPay, so the page
// follows the game's own rules when they change.
void BottomOfTheNinthScreen::paytableArt(std::vector<PaytableArt>& art) {
    struct Row {
        const char* what;  // null: the row's names
        std::array<int, ninth::kReels> symbols;
    };
    // A null name is spelled out from the symbols, so 6, 6, 6 becomes ACE ACE ACE. The mixed rows
    // need a name of their own, as their symbols are just one example of the group: 3, 5, 10
    // stands for any mix of GLOVE, CAP and FAN.
    static constexpr Row kRows[] = {
        {nullptr, {6, 6, 6}},    {nullptr, {2, 2, 2}},
        {nullptr, {7, 7, 7}},    {nullptr, {8, 8, 8}},
        {nullptr, {3, 3, 3}},    {nullptr, {5, 5, 5}},
        {nullptr, {10, 10, 10}}, {"ANY GLOVE CAP FAN", {3, 5, 10}},
        {nullptr, {1, 1, 1}},    {nullptr, {4, 4, 4}},
        {nullptr, {9, 9, 9}},    {"ANY BALL BAT PEN", {1, 4, 9}},
    };
    PaytableArt page{kPaytablePageFile, {"PER COIN ON EVERY PLAYED ROW", "PAYS"}, {}};
    for (const Row& row : kRows) {
        std::string what;
        if (row.what) {
            what = row.what;
        } else {
            for (const int symbol : row.symbols) {
                if (!what.empty()) what += ' ';
                what += kSymbolNames[static_cast<size_t>(symbol)];
            }
        }
        page.rows.push_back({what, {ninth::rowPay(row.symbols)}});
    }
    // The wild line is a note and not a win, so its list of pays stays empty.
    page.rows.push_back({std::string(kSymbolNames[ninth::kWild]) + " IS WILD", {}});
    art.push_back(std::move(page));
}

// The image calls are qualified because virtual dispatch in a constructor stops at this class
// anyway. Only empty surfaces exist afterwards: the files are read, and the fonts made, when
// loadImages runs.
BottomOfTheNinthScreen::BottomOfTheNinthScreen() {
    id = kScreenId;
    BottomOfTheNinthScreen::resetImages();
    BottomOfTheNinthScreen::createImages();
    cabinet.loadSounds(1);
    introJingle = SlotCabinet::loadJingle(kIntroJingleFile);
    singleJingle = SlotCabinet::loadJingle(kSingleJingleFile);
    doubleJingle = SlotCabinet::loadJingle(kDoubleJingleFile);
    tripleJingle = SlotCabinet::loadJingle(kTripleJingleFile);
    tripleBarJingle = SlotCabinet::loadJingle(kTripleBarJingleFile);
    homeRunJingle = SlotCabinet::loadJingle(kHomeRunJingleFile);
    holdJingle = SlotCabinet::loadJingle(kHoldJingleFile);
    // The text is composed once, from the player who is current at this moment.
    marquee = std::make_unique<Marquee>(Marquee::standardText(currentPlayer), kMarqueeSpeed);
}

BottomOfTheNinthScreen::~BottomOfTheNinthScreen() {
    marquee.reset();
    for (auto* track : {&introJingle, &singleJingle, &doubleJingle, &tripleJingle, &tripleBarJingle,
                        &homeRunJingle, &holdJingle}) {
        track->reset();
    }
    BottomOfTheNinthScreen::releaseImages();
    cabinet.releaseSounds();
}

// ---- pictures ----

void BottomOfTheNinthScreen::dropPictures() {
    // Fonts go together with the pictures, but createImages does not bring them back; until the
    // next loadImages they are null, which is why the drawing code tests them.
    cursorPicture.reset();
    for (auto* picture :
         {&reelPlatePicture, &buttonHighlightPicture, &symbolsPicture, &symbolsBlurPicture,
          &cellOverlayPicture, &paytablePagePicture, &paytableButtonPicture, &closeButtonPicture,
          &rowWinPicture, &pressedButtonsPicture, &marqueeFramePicture}) {
        picture->reset();
    }
    for (auto& picture : denominationPictures) picture.reset();
    rowWinFont.reset();
    meterFont.reset();
    coinsFont.reset();
    dropInsertMoneyPopup();
}

int BottomOfTheNinthScreen::resetImages() {
    Screen::resetImages();
    dropPictures();
    return 0;
}

int BottomOfTheNinthScreen::releaseImages() {
    Screen::releaseImages();
    dropPictures();
    return 0;
}

int BottomOfTheNinthScreen::createImages() {
    Screen::createImages();
    // A surface that already exists is kept, so a repeated call neither leaks nor empties a loaded
    // picture.
    const auto make = [](std::unique_ptr<Surface>& picture) {
        if (!picture) picture = std::make_unique<Surface>();
    };
    make(cursorPicture);
    for (auto* picture :
         {&reelPlatePicture, &buttonHighlightPicture, &symbolsPicture, &symbolsBlurPicture,
          &cellOverlayPicture, &paytablePagePicture, &paytableButtonPicture, &closeButtonPicture,
          &rowWinPicture, &pressedButtonsPicture, &marqueeFramePicture}) {
        make(*picture);
    }
    for (auto& picture : denominationPictures) make(picture);
    createInsertMoneyPopup();
    return 0;
}

int BottomOfTheNinthScreen::loadImages() {
    Screen::loadImages();
    loadPictureInto(cursorPicture, kCursorFile, true);
    loadPictureInto(reelPlatePicture, kReelPlateFile, false);
    loadPictureInto(buttonHighlightPicture, kButtonHighlightFile, false);
    loadPictureInto(symbolsPicture, kSymbolsFile, false);
    loadPictureInto(symbolsBlurPicture, kSymbolsBlurFile, false);
    loadPictureInto(cellOverlayPicture, kCellOverlayFile, true);
    loadPictureInto(paytablePagePicture, kPaytablePageFile, false);
    // Unlike the surfaces, the fonts are built anew on every call, and the assignment frees the
    // earlier one. Each is given its colour here, so the drawing code sets none.
    rowWinFont = std::make_unique<DigitalFont>(&display);
    rowWinFont->setColor(232, 255, 34);
    meterFont = std::make_unique<MoneyFont>(&display);
    meterFont->setColor(240, 0, 0);
    coinsFont = std::make_unique<KenoFontSmall>(&display);
    coinsFont->setColor(0, 0, 0);
    loadPictureInto(paytableButtonPicture, kPaytableButtonFile, true);
    loadPictureInto(closeButtonPicture, kCloseButtonFile, true);
    loadInsertMoneyPopup();
    loadPictureInto(rowWinPicture, kRowWinFile, true);
    for (size_t i = 0; i < kDenominationPictures.size(); ++i) {
        loadPictureInto(denominationPictures[i], kDenominationPictures[i], true);
    }
    loadPictureInto(pressedButtonsPicture, kPressedButtonsFile, false);
    loadPictureInto(marqueeFramePicture, kMarqueeFrameFile, true);
    return 0;
}

// ---- drawing ----

int BottomOfTheNinthScreen::tick() {
    Screen::tick();
    // The state moves before the picture is drawn, so a cell that stops or a win that appears in
    // this step is seen in the same frame.
    step();
    draw();
    return 0;
}

// Zero asks for a step at once, which keeps spinning and counting going frame by frame. In the
// three waiting states the nearest timer decides: with 400 ms to the base step and 150 ms to the
// caret blink the answer is 150.
uint32_t BottomOfTheNinthScreen::msUntilNextStep(uint32_t now) const {
    if (spinState != Idle && spinState != HoldPhase && spinState != RoundOver) return 0;
    uint32_t wait = std::min(msUntilBaseStep(now), msUntilCaretBlink(now));
    // The marquee matters only while the paytable page is open, since drawing that page is what
    // advances it here.
    if (paytableOpen && marquee && marquee->strip)
        wait = std::min(wait, msUntilAfter(now, marquee->lastStepTime, Marquee::kStepMs));
    return wait;
}

// The order of the calls is the stacking order: row wins have to come after the cells they cover,
// the popup after the meters, and the cursor last. An open paytable page returns early, so no
// popup, dropdown or highlight is painted over it.
int BottomOfTheNinthScreen::draw() {
    if (paytableOpen) {
        drawPaytablePage();
        return 0;
    }
    drawWhole(reelPlatePicture.get(), 0, 0);
    drawWhole(denominationPictures[denominationIndex].get(), kDenominationPlace.x, kDenominationPlace.y);
    drawWhole(paytableButtonPicture.get(), kPaytableButtonPlace.x, kPaytableButtonPlace.y);
    drawCells();
    drawRowWins();
    drawHolds();
    if (meterFont) {
        meterFont->drawTextInRect(BitmapFont::formatThousands(paid), kPaidMeter, BitmapFont::kAlignCenter,
                                  BitmapFont::kAlignCenter);
        meterFont->drawTextInRect(BitmapFont::formatThousands(credits), kCreditsMeter,
                                  BitmapFont::kAlignCenter, BitmapFont::kAlignCenter);
    }
    if (coinsFont) {
        for (int row = 0; row < ninth::kRows; ++row) {
            // Rows are played from the bottom up, and an unplayed row shows 0: with lines at 3 and
            // betPerLine at 2, the lowest three boxes show 2 and the upper two show 0.
            coinsFont->drawTextInRect(std::to_string(row < lines ? betPerLine : 0),
                                      kCoinsBoxes[static_cast<size_t>(row)], BitmapFont::kAlignCenter,
                                      BitmapFont::kAlignCenter);
        }
    }
    if (insertMoneyOpen) drawInsertMoney(*this, kPopupLayout);
    drawDropdown();
    Screen::draw();
    drawHover();
    drawCursor();
    return 0;
}

void BottomOfTheNinthScreen::drawPaytablePage() {
    drawWhole(paytablePagePicture.get(), 0, 0);
    drawWhole(closeButtonPicture.get(), kCloseButtonPlace.x, kCloseButtonPlace.y);
    // Scrolling is tied to drawing, so the text stands still here while the page is closed.
    marquee->advance();
    marquee->draw(display.backSurface.get(), kMarqueePlace.x, kMarqueePlace.y, kMarqueeWidth);
    drawWhole(marqueeFramePicture.get(), kMarqueeFramePlace.x, kMarqueeFramePlace.y);
    drawCursor();
}

void BottomOfTheNinthScreen::drawCells() {
    for (int cell = 0; cell < ninth::kCells; ++cell) {
        const Point place = kCellPlaces[static_cast<size_t>(cell)];
        // The value in cells is a stop and picks a band 84 pixels high from the sheet: stop 3 is
        // cut from 252 to 336. A value outside the sheet's stops would cut beyond the picture's
        // symbols.
        const int top = kCellPitch * cells[cell];
        Surface* picture = cellSpinning[cell] ? symbolsBlurPicture.get() : symbolsPicture.get();
        drawPart(picture, Rect{0, top, kCellWidth, top + kCellPitch}, place.x, place.y);
        drawWhole(cellOverlayPicture.get(), place.x, place.y);
    }
}

void BottomOfTheNinthScreen::drawRowWins() {
    for (int row = 0; row < ninth::kRows; ++row) {
        // Zero means that the row has nothing to show, so neither the picture nor a 0 is drawn
        // over its symbols.
        if (rowWin[row] <= 0) continue;
        const Point place = kRowWinPlaces[static_cast<size_t>(row)];
        drawWhole(rowWinPicture.get(), place.x, place.y);
        if (rowWinFont) {
            rowWinFont->drawTextInRect(BitmapFont::formatThousands(rowWin[row]),
                                       kRowWinBoxes[static_cast<size_t>(row)], BitmapFont::kAlignCenter,
                                       BitmapFont::kAlignCenter);
        }
    }
}

// A button has two boxes: the one on the strip says what to cut from the pressed-buttons picture,
// and onScreen turns it into the place where that piece is drawn.
void BottomOfTheNinthScreen::drawHolds() {
    for (int reel = 0; reel < ninth::kReels; ++reel) {
        if (!held[reel]) continue;
        const Box onStrip = boxes::kHoldsOnStrip[static_cast<size_t>(reel)];
        const Box onScreen = boxes::onScreen(onStrip);
        drawPart(pressedButtonsPicture.get(), onStrip.edges(), onScreen.x, onScreen.y);
    }
}

// At most one button lights up, since the first box under the mouse ends the search.
int BottomOfTheNinthScreen::drawHover() {
    Screen::drawHover();
    // A highlight only where a click does what it shows: under the menu a click is the menu's, and the
    // insert-money popup takes every other.
    if (menuTakesClicks() || insertMoneyOpen) return 0;
    const int x = mainWindow.input.mouseX;
    const int y = mainWindow.input.mouseY;
    // The highlight picture is laid out like the screen, so one box serves both as the part to cut
    // and as the place to draw it.
    const Box highlighted[] = {boxes::kCashier,  boxes::kLobby,    boxes::kBetOne,   boxes::kBetMax,
                               boxes::kLines[0], boxes::kLines[1], boxes::kLines[2], boxes::kLines[3],
                               boxes::kLines[4], boxes::kSpin,     boxes::kClearBet};
    for (const Box& box : highlighted) {
        if (pointInBox(x, y, box)) {
            drawPart(buttonHighlightPicture.get(), box.edges(), box.x, box.y);
            return 0;
        }
    }
    // These buttons come from the strip instead, so the mouse is tested against the converted box
    // while the cut uses the original. Pointing at a hold button therefore shows the same piece
    // that drawHolds draws for a held reel.
    const Box pressed[] = {boxes::kRespinOnStrip, boxes::kHoldsOnStrip[0], boxes::kHoldsOnStrip[1],
                           boxes::kHoldsOnStrip[2]};
    for (const Box& onStrip : pressed) {
        const Box box = boxes::onScreen(onStrip);
        if (pointInBox(x, y, box)) {
            drawPart(pressedButtonsPicture.get(), onStrip.edges(), box.x, box.y);
            return 0;
        }
    }
    return 0;
}

// ---- sounds, money, statistics ----

void BottomOfTheNinthScreen::cue(Cue what) {
    // The cabinet gets the first chance, and a true result ends the matter. Of the cues it
    // declines, only the intro jingle has a sound here; the others pass silently.
    if (cabinet.play(*this, what)) return;
    if (what == Cue::IntroJingle) SlotCabinet::playJingle(introJingle.get());
}

// The switch has no default, so a compiler with enum warnings on can point out a jingle added to
// the enum but not handled here.
void BottomOfTheNinthScreen::playJingle(Jingle which) {
    switch (which) {
        case Jingle::Single:
            SlotCabinet::playJingle(singleJingle.get());
            break;
        case Jingle::Double:
            SlotCabinet::playJingle(doubleJingle.get());
            break;
        case Jingle::Triple:
            SlotCabinet::playJingle(tripleJingle.get());
            break;
        case Jingle::TripleBar:
            SlotCabinet::playJingle(tripleBarJingle.get());
            break;
        case Jingle::HomeRun:
            SlotCabinet::playJingle(homeRunJingle.get());
            break;
        case Jingle::Hold:
            SlotCabinet::playJingle(holdJingle.get());
            break;
        case Jingle::None:
            break;
    }
}

// The spin is booked for the current player under this screen's id, together with the running
// winRun and loseRun.
void BottomOfTheNinthScreen::recordSpin(const machine_money::SpinBooking& spin) {
    machine_money::bookSpin(currentPlayer, id, spin, winRun, loseRun);
}
