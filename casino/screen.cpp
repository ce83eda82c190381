/*
 * Keeps the menu overlay that lies over a screen: it draws the dropdown, game list, options panel
 * and exit popup, and turns input into changes of a few int flags. The take... functions route
 * input either to the base's own operations or to the virtual ones; handleClick sets the flags,
 * tick advances slide, volumes and play time once per frame, and the draw functions then only read
 * what those left. The ...Area functions repeat the drawing conditions as rectangles, so drawing
 * and areas have to change together. Sounds and empty pictures come with the constructor, pictures
 * and fonts with loadImages, and the destructor writes the player's save.
 */
#include "casino/screen.h"

#include <cstdio>
#include <iterator>
#include <utility>

#include "casino/bitmap_font.h"
#include "casino/player_record.h"
#include "casino/save_files.h"
#include "casino/shell_pictures.h"
#include "engine/clock.h"
#include "engine/display.h"
#include "engine/window.h"

namespace {

// The panels and the dropdown are drawn relative to these corners. Screen::dropdownArea and the other
// areas below say where all this draws: a change of place here changes them with it.
constexpr int kPanelX = 126;
// Negative, so the dropdown picture's first 15 rows lie above the frame. The item boxes are in
// frame coordinates and do not include this shift.
constexpr int kDropdownY = -15;
constexpr int kSoundKnobY = 143;
constexpr int kMusicKnobY = 178;
// The knob's press area in onMouseDown; the drawing takes its size from the picture instead.
constexpr int kKnobWidth = 12;
constexpr int kKnobHeight = 18;
constexpr Point kExitPopupPlace{290, 258};
// The dropdown slides open for this long.
constexpr uint32_t kDropdownSlideMs = 500;
// The part of the sliding dropdown's picture that unrolls (from its top row down to here).
constexpr int kSlidingRight = 116;
constexpr int kSlidingBottom = 175;
// The exit popup's yes and no highlights: the part of its mouse-over picture, and where it goes.
constexpr Rect kYesHighlight{42, 60, 80, 76};
// The popup's corner plus the highlight's corner in its picture: 290 + 42 = 332 and 258 + 60 =
// 318. The part is 38 by 16, the size of yesBox, so moving the popup means changing the place,
// this highlight and the box together.
constexpr Point kYesHighlightPlace{332, 318};
constexpr Rect kNoHighlight{133, 61, 164, 75};
// Found the same way: 290 + 133 = 423 and 258 + 61 = 319, with the 31 by 14 size of noBox.
constexpr Point kNoHighlightPlace{423, 319};
// ZERUR ADEDI shows the bankroll in its own meter, so it has no nameplate.
constexpr int kNoNameplateMachine = 18;

// Copies a box of the game list's hover picture onto the same place of the open game list.
void highlightGameListBox(Surface* hover, const Box& box) {
    // The box is relative to the list, so its edges serve unshifted as the source part and only
    // the destination moves right by the panel's x. The first entry, at x 11, is copied to x 137.
    drawPart(hover, box.edges(), box.x + kPanelX, box.y);
}

// The part of the sliding dropdown's picture shown t milliseconds into the slide.
Rect slidingPart(uint32_t t) {
    // The part's top row moves up while its bottom stays, so the picture's lowest rows appear
    // first: at t = 0 rows 105 to 175, 70 rows in all, are drawn from the dropdown's top edge.
    return Rect{0, dropdownTopRow(t), kSlidingRight, kSlidingBottom};
}

// Relies on machine ids being grouped by category: 0-16, 17-26, 27-31 and 32-44. The entries in
// initGameListRects follow the same order, so a new machine shifts both.
int categoryOf(int machineId) {
    if (machineId <= 16) return Screen::kTraditional;
    if (machineId <= 26) return Screen::kSpecialEvent;
    if (machineId <= 31) return Screen::kVideoPoker;
    return Screen::kAnimated;
}

int mouseX() {
    return mainWindow.input.mouseX;
}
int mouseY() {
    return mainWindow.input.mouseY;
}

}  // namespace

// The truncated product shrinks from 141 to 0 over 500 ms and 36 is taken off. At t = 0 that gives
// 105, at t = 250 it gives 70 - 36 = 34, and from about 369 ms on the result would be 0 or less
// and is held at 0, so the picture stands fully unrolled before the slide's time is up.
int dropdownTopRow(uint32_t t) {
    const int top = -36 - static_cast<int>((1.0 - 0.002 * t) * -141.0);
    return top < 0 ? 0 : top;
}

// Integer division comes first, which makes the steps: x = 200 gives 55 / 8 = 6, so volume 30, and
// sliderKnobX puts that knob at 193. Positions left of the track clamp to 0, and from x = 305 on
// the result is 100.
int sliderVolumeAt(int x) {
    const int v = (x - 145) / 8 * 5;
    return v < 0 ? 0 : (v > 100 ? 100 : v);
}

Screen::Screen() {
    seedRandom(currentTimeSeconds());
    gameListOpen = 0;
    optionsOpen = 0;
    // Named with Screen:: because a virtual call from a base constructor reaches the base version
    // anyway: the subclass does not exist yet. A subclass has to prepare its own pictures itself.
    Screen::resetImages();
    Screen::createImages();

    static const char* const kBigPay[4] = {
        "..\\CasinoSounds\\Winner\\BigPay1.wav",
        "..\\CasinoSounds\\Winner\\BigPay2.wav",
        "..\\CasinoSounds\\Winner\\BigPay3.wav",
        "..\\CasinoSounds\\Winner\\BigPay4.wav",
    };
    for (int i = 0; i < 4; ++i) {
        bigPaySounds[i] = std::make_unique<Sound>();
        bigPaySounds[i]->load(&soundSystem, kBigPay[i], 1);
    }
    countSound = std::make_unique<Sound>();
    countSound->load(&soundSystem, "..\\CasinoSounds\\Slots\\digicnt.wav", 1);

    // Play time counts from the screen's creation, so the first second is due just over 1000 ms
    // from here.
    lastSecondTime = timeGetTime();
    tickTime = lastSecondTime;
    shownSoundVolume = 50;
    shownMusicVolume = 100;
    draggingSound = 0;
    draggingMusic = 0;

    // A Box holds x, y, width and height, while the Rects further down hold left, top, right and
    // bottom; the two cannot be copied into each other number by number.
    okBox = Box{278, 198, 51, 17};
    toggleBox = Box{126, 0, 211, 95};
    exitPopupOpen = 0;
    yesBox = Box{332, 318, 38, 16};
    noBox = Box{423, 319, 31, 14};

    clickSound.load(&soundSystem, "..\\Sounds\\SFX\\mouseclick2.wav", 4);
    buttonSound.load(&soundSystem, "..\\Sounds\\SFX\\buttonPress2.wav", 4);

    winRun = 0;
    loseRun = 0;

    menuBox = kMenuButton;
    menuItemBoxes[kMenuGames] = Box{6, 9, 81, 21};
    menuItemBoxes[kMenuOptions] = Box{5, 35, 100, 22};
    menuItemBoxes[kMenuStats] = Box{5, 60, 97, 21};
    menuItemBoxes[kMenuExit] = Box{7, 85, 55, 23};
    dropdownSliding = 0;
    dropdownOpen = 0;

    initGameListRects();

    switchRequested = 0;
    nextScreenId = 0;

    // Edges, not sizes: the name gets 124 by 22 pixels and the bankroll below it 223 by 35.
    nameBox = Rect{69, 531, 193, 553};
    bankrollBox = Rect{19, 559, 242, 594};
}

Screen::~Screen() {
    Screen::releaseImages();
    for (auto& s : bigPaySounds) s.reset();
    countSound.reset();
    // Clamped again although tick does it, because settleBeforeLeaving may have paid money in
    // after the last tick, and the save should hold the limited value.
    if (currentPlayer.bankroll > kMaxBankroll) currentPlayer.bankroll = kMaxBankroll;
    // With no save file name no player is loaded, so there is nothing to write.
    if (currentPlayer.saveFileName[0] != '\0') savePlayerFile(currentPlayer);
    playerBoxFont.reset();
    cashierFont.reset();
}

int Screen::loadSounds() {
    return 0;
}

int Screen::resetImages() {
    // The pictures are owned, so dropping them frees whatever a subclass had already made.
    return Screen::releaseImages();
}

// Resetting an empty pointer does nothing, so this can run before anything was created and again
// after a release. The pictures are null afterwards until createImages runs.
int Screen::releaseImages() {
    gameListPicture.reset();
    gameListHoverPicture.reset();
    for (auto& p : optionsPictures) p.reset();
    sliderKnobPicture.reset();
    for (auto& p : exitPopupPictures) p.reset();
    for (auto& p : dropdownPictures) p.reset();
    for (auto& p : menuHoverPictures) p.reset();
    nameplatePicture.reset();
    return 0;
}

int Screen::createImages() {
    // Only the missing ones: a subclass calling this again keeps one set per screen.
    auto make = [](std::unique_ptr<Surface>& p) {
        // An existing object is kept, so pointers to it and a picture already loaded into it
        // survive a second call.
        if (!p) p = std::make_unique<Surface>();
    };
    make(gameListPicture);
    make(gameListHoverPicture);
    for (auto& p : optionsPictures) make(p);
    make(sliderKnobPicture);
    for (auto& p : exitPopupPictures) make(p);
    for (auto& p : dropdownPictures) make(p);
    for (auto& p : menuHoverPictures) make(p);
    make(nameplatePicture);
    return 0;
}

int Screen::loadImages() {
    loadPictureInto(gameListPicture, "..\\gfx\\GameSelectionMenu\\SlotMenu.psd", false);
    loadPictureInto(gameListHoverPicture, "..\\gfx\\GameSelectionMenu\\SlotMenuMO.psd", false);
    loadPictureInto(optionsPictures[kOptionsOn], "..\\gfx\\OptionsMenu\\OptionsMenu.psd", true);
    loadPictureInto(optionsPictures[kOptionsOff], "..\\gfx\\OptionsMenu\\OptionsMenuOff.psd", true);
    loadPictureInto(sliderKnobPicture, "..\\gfx\\OptionsMenu\\SliderBar.psd", true);
    loadPictureInto(exitPopupPictures[kExitPlain], "..\\gfx\\Popups\\ExitGame.psd", true);
    loadPictureInto(exitPopupPictures[kExitHover], "..\\gfx\\Popups\\ExitGameMO.psd", true);
    loadPictureInto(dropdownPictures[kDropdownSliding], "..\\gfx\\Menus\\Dropdown.psd", true);
    loadPictureInto(dropdownPictures[kDropdownOpen], "..\\gfx\\Menus\\Dropdown1.psd", true);
    loadPictureInto(menuHoverPictures[kMenuGames], "..\\gfx\\Menus\\Gamesmo.psd", true);
    loadPictureInto(menuHoverPictures[kMenuOptions], "..\\gfx\\Menus\\Optionsmo.psd", true);
    loadPictureInto(menuHoverPictures[kMenuStats], "..\\gfx\\Menus\\statsmo.psd", true);
    loadPictureInto(menuHoverPictures[kMenuExit], "..\\gfx\\Menus\\exitmo.psd", true);
    loadPictureInto(nameplatePicture, "..\\gfx\\Lobby\\nameplate.psd", true);

    // The fonts are made anew on each call, so the cashier font's colour has to be set again after
    // its construction.
    playerBoxFont.reset();
    cashierFont.reset();
    playerBoxFont = std::make_unique<PlayerBoxFont>(&display, "..\\Fonts\\PlayerBoxFont.psd", 23, 21);
    cashierFont = std::make_unique<CashierFont>(&display, "..\\Fonts\\CashierFont23x35.psd", 23, 35);
    cashierFont->setColor(247, 0, 0);
    return 0;
}

int Screen::tick() {
    const uint32_t now = timeGetTime();
    tickTime = now;
    if (dropdownSliding) {
        // Unsigned subtraction stays right when timeGetTime wraps round to 0.
        dropdownSlidMs = now - dropdownStartTime;
        if (dropdownSlidMs >= kDropdownSlideMs) {
            // Sliding and open swap in one step, so drawDropdown goes from the unrolling picture
            // to the open one without a frame that shows neither.
            dropdownSliding = 0;
            dropdownOpen = 1;
        }
    }
    if (currentPlayer.bankroll > kMaxBankroll) currentPlayer.bankroll = kMaxBankroll;
    // The id is the column of the time statistic, so the range check keeps screens with ids beyond
    // the columns, such as the lobby at 100, from indexing outside it.
    if (id >= 0 && id < kStatColumns) {
        if (now - lastSecondTime > 1000) {
            int32_t& seconds = currentPlayer.stat(PlayerStat::TimePlayed, id);
            seconds = saturatingAdd(seconds, 1);
            // Set to now instead of being moved on by 1000, so the excess is dropped: a tick 1016
            // ms after the last count adds one second and starts afresh, and a pause of five
            // seconds still adds only one.
            lastSecondTime = now;
        }
    }
    // A drag held as a view that hides the menu begins (a bonus) ends there: no knob moves unseen.
    if (!menuInView()) draggingSound = draggingMusic = 0;
    if (optionsOpen) {
        // The record is the source and the shown values are copies. A drag then overwrites both,
        // so the knob, the sounds played at the record's volume and the save agree.
        shownSoundVolume = currentPlayer.soundVolume;
        shownMusicVolume = currentPlayer.musicVolume;
        if (draggingSound) {
            shownSoundVolume = currentPlayer.soundVolume = sliderVolumeAt(mouseX());
        }
        if (draggingMusic) {
            shownMusicVolume = currentPlayer.musicVolume = sliderVolumeAt(mouseX());
        }
    }
    return 0;
}

// The dropdown moves with each frame, so a slide asks for the next step at once. The one-second
// wait matches the test in tick; if only one of them changed, the main loop would wake too early
// or too late for the count.
uint32_t Screen::msUntilBaseStep(uint32_t now) const {
    if (dropdownSliding) return 0;
    if (id >= 0 && id < kStatColumns) return msUntilAfter(now, lastSecondTime, 1000);
    return kNoStep;
}

int Screen::draw() {
    drawOpenPanel();
    if (isMachineId(id) && id != kNoNameplateMachine) drawNameplate();
    return 0;
}

// The hover is the base's by name, since a subclass's drawHover may highlight parts of its own
// face, which this view covers. The dropdown comes first so that an open panel lies over it.
void Screen::drawMenuOverView() {
    drawDropdown();
    drawOpenPanel();
    Screen::drawHover();
}

// Should several flags be set, the game list wins over the options panel and that over the exit
// popup; handleClick gives them the same precedence.
void Screen::drawOpenPanel() {
    if (gameListOpen) {
        drawWhole(gameListPicture.get(), kPanelX, 0);
    } else if (optionsOpen) {
        drawWhole(optionsPictures[currentPlayer.optionToggle == 1 ? kOptionsOn : kOptionsOff].get(), kPanelX,
                  0);
        // The x follows from the volume: at 50 the knob stands at 50 / 5 * 8 + 145 = 225. The
        // volume is rounded down to a step of 5, so 52 is drawn in the same place.
        drawWhole(sliderKnobPicture.get(), sliderKnobX(shownSoundVolume), kSoundKnobY);
        drawWhole(sliderKnobPicture.get(), sliderKnobX(shownMusicVolume), kMusicKnobY);
    } else if (exitPopupOpen) {
        drawWhole(exitPopupPictures[kExitPlain].get(), kExitPopupPlace.x, kExitPopupPlace.y);
    }
}

void Screen::drawNameplate() {
    drawWhole(nameplatePicture.get(), 0, 523);
    // The fonts exist only once loadImages has run, hence the checks; until then the plate is
    // drawn without its text.
    if (playerBoxFont) playerBoxFont->drawTextInRect(currentPlayer.firstName, nameBox, 1, 1);
    if (cashierFont) {
        char text[BitmapFont::kFormatBufferSize];
        BitmapFont::formatDollars(text, currentPlayer.bankroll, 0);
        cashierFont->drawTextInRect(text, bankrollBox, 1, 1);
    }
}

void Screen::drawDropdown() {
    if (dropdownSliding) {
        drawPart(dropdownPictures[kDropdownSliding].get(), slidingPart(dropdownSlidMs), 0, kDropdownY);
    } else if (dropdownOpen) {
        drawWhole(dropdownPictures[kDropdownOpen].get(), 0, kDropdownY);
    }
}

int Screen::drawHover() {
    const int mx = mouseX();
    const int my = mouseY();
    // An open panel or popup suppresses the item highlights, even though the items can still take
    // a click beneath the exit popup (see handleClick).
    if (dropdownOpen && !gameListOpen && !exitPopupOpen && !optionsOpen) {
        for (int i = 0; i < 4; ++i) {
            if (pointInBox(mx, my, menuItemBoxes[i])) {
                drawWhole(menuHoverPictures[i].get(), menuItemBoxes[i].x, menuItemBoxes[i].y);
                break;
            }
        }
    }
    if (gameListOpen) {
        Surface* hover = gameListHoverPicture.get();
        for (int i = 0; i < kMachineCount; ++i) {
            const Box& b = gameListBoxes[i];
            if (pointInBoxOffset(mx, my, b.x, b.y, b.w, b.h, kPanelX, 0)) {
                highlightGameListBox(hover, b);
                // The hovered machine also lights its group's caption: entry 20 lights the
                // special-event one.
                highlightGameListBox(hover, categoryBoxes[categoryOf(i)]);
                break;
            }
        }
        const Box& c = gameListCloseBox;
        if (pointInBoxOffset(mx, my, c.x, c.y, c.w, c.h, kPanelX, 0)) highlightGameListBox(hover, c);
    } else if (exitPopupOpen) {
        Surface* hover = exitPopupPictures[kExitHover].get();
        if (pointInBox(mx, my, yesBox))
            drawPart(hover, kYesHighlight, kYesHighlightPlace.x, kYesHighlightPlace.y);
        if (pointInBox(mx, my, noBox))
            drawPart(hover, kNoHighlight, kNoHighlightPlace.x, kNoHighlightPlace.y);
    }
    return 0;
}

// Has to repeat the branches of drawDropdown, including the slide time taken in tick, so that the
// area matches what is drawn in the same frame.
Rect Screen::dropdownArea() const {
    if (dropdownSliding) {
        return pictureArea(dropdownPictures[kDropdownSliding].get(), slidingPart(dropdownSlidMs), 0,
                           kDropdownY);
    }
    return dropdownOpen ? pictureArea(dropdownPictures[kDropdownOpen].get(), 0, kDropdownY) : Rect{};
}

std::vector<Rect> Screen::openPanelAreas() const {
    // Every panel whose flag is set: drawOpenPanel draws at most these.
    std::vector<Rect> areas;
    if (gameListOpen) areas.push_back(pictureArea(gameListPicture.get(), kPanelX, 0));
    if (optionsOpen) {
        // Both switch pictures are listed, whichever optionToggle selects, so the area also holds
        // when the toggle flips.
        for (const auto& picture : optionsPictures) areas.push_back(pictureArea(picture.get(), kPanelX, 0));
        areas.push_back(pictureArea(sliderKnobPicture.get(), sliderKnobX(shownSoundVolume), kSoundKnobY));
        areas.push_back(pictureArea(sliderKnobPicture.get(), sliderKnobX(shownMusicVolume), kMusicKnobY));
    }
    if (exitPopupOpen)
        areas.push_back(
            pictureArea(exitPopupPictures[kExitPlain].get(), kExitPopupPlace.x, kExitPopupPlace.y));
    std::erase_if(areas, isEmpty);
    return areas;
}

std::vector<Rect> Screen::menuHoverAreas() const {
    const int mx = mouseX();
    const int my = mouseY();
    std::vector<Rect> areas;
    // Looser than drawHover, which also wants no panel open. An area too many only widens the
    // answer, while one missing would break the promise that the highlights lie within these
    // areas.
    if (dropdownOpen) {
        for (int i = 0; i < 4; ++i) {
            const Box& item = menuItemBoxes[i];
            if (pointInBox(mx, my, item))
                areas.push_back(pictureArea(menuHoverPictures[i].get(), item.x, item.y));
        }
    }
    // The game list's entries, captions and close box: anywhere on the list.
    if (gameListOpen) {
        // The whole list stands for the entry, its caption and the close box, so the area does not
        // change as the pointer moves from entry to entry.
        const Rect list = pictureArea(gameListHoverPicture.get(), kPanelX, 0);
        if (mx >= list.left && mx < list.right && my >= list.top && my < list.bottom) areas.push_back(list);
    }
    if (exitPopupOpen) {
        const Surface* hover = exitPopupPictures[kExitHover].get();
        if (pointInBox(mx, my, yesBox))
            areas.push_back(pictureArea(hover, kYesHighlight, kYesHighlightPlace.x, kYesHighlightPlace.y));
        if (pointInBox(mx, my, noBox))
            areas.push_back(pictureArea(hover, kNoHighlight, kNoHighlightPlace.x, kNoHighlightPlace.y));
    }
    std::erase_if(areas, isEmpty);
    return areas;
}

Rect Screen::opaquePanelArea() const {
    // The game list is drawn first of the panels, with no alpha plane or colour key.
    const Surface* list = gameListPicture.get();
    // Read from the loaded surface, not assumed: a list that is closed, absent, masked or
    // colour-keyed hides nothing for certain, so the answer is empty.
    if (!gameListOpen || !list || list->alphaMask || list->useColorKey) return Rect{};
    return pictureArea(list, kPanelX, 0);
}

Screen::MenuState Screen::menuState() const {
    // Filled by position, and the fields are all ints, so an order different from the struct's
    // would compile and silently mix them up.
    return MenuState{dropdownSliding,  dropdownOpen,    gameListOpen,
                     optionsOpen,      exitPopupOpen,   currentPlayer.optionToggle,
                     shownSoundVolume, shownMusicVolume};
}

int Screen::poll() {
    return 0;
}

// Only marks the drag; the volume itself changes in the next tick, from the mouse x alone, so the
// pointer may leave the knob's row while dragging. The press area follows the knob: at volume 50
// it starts at x 225.
int Screen::onMouseDown(int x, int y) {
    if (!optionsOpen || !menuInView()) return 0;
    if (pointInBox(x, y, sliderKnobX(shownSoundVolume), kSoundKnobY, kKnobWidth, kKnobHeight))
        draggingSound = 1;
    if (pointInBox(x, y, sliderKnobX(shownMusicVolume), kMusicKnobY, kKnobWidth, kKnobHeight))
        draggingMusic = 1;
    return 0;
}

int Screen::onMouseUp(int, int) {
    // Played before the flag is cleared, as a sample of the volume just set. A music drag ends
    // silently.
    if (draggingSound) playSound(countSound.get(), currentPlayer.soundVolume);
    draggingSound = 0;
    draggingMusic = 0;
    return 0;
}

// Screen:: skips a subclass's override, so an open panel answers even if the subclass would not
// pass the click on. The unqualified call is virtual and reaches the screen's own handling. The
// result is handed back because 1 ends the program.
int Screen::takeClick(int x, int y) {
    if (panelShown() && menuInView()) return Screen::handleClick(x, y);
    return handleClick(x, y);
}

// Keys are swallowed under a panel, so typing cannot act on a screen the player sees covered. Esc
// alone passes.
int Screen::takeKey(int character) {
    constexpr int kEscape = 27;
    if (panelShown() && menuInView() && character != kEscape) return 0;
    return handleKey(character);
}

int Screen::takeMouseDown(int x, int y) {
    if (panelShown() && menuInView()) return Screen::onMouseDown(x, y);
    return onMouseDown(x, y);
}

int Screen::takeMouseUp(int x, int y) {
    if (panelShown() && menuInView()) return Screen::onMouseUp(x, y);
    return onMouseUp(x, y);
}

int Screen::takeRightClick(int x, int y) {
    // The menu's panels take no right click, nor does the screen beneath them.
    if (panelShown() && menuInView()) return 0;
    return handleRightClick(x, y);
}

// The order of the tests matters: the dropdown's items, then the exit popup, then closing the bare
// dropdown, then the game list, then the options panel. Each earlier test shuts out the later
// ones, so a click has one taker.
int Screen::handleClick(int x, int y) {
    const bool plainDropdown = dropdownOpen && !gameListOpen && !optionsOpen;
    if (plainDropdown && !(exitPopupOpen && exitPopupTakesEveryClick)) {
        // The items act with the exit popup up too; a panel they open replaces it.
        if (pointInBox(x, y, menuItemBoxes[kMenuExit])) {
            // The dropdown stays open under the popup, which is why the items can still be chosen
            // while it asks.
            exitPopupOpen = 1;
            return 0;
        }
        if (pointInBox(x, y, menuItemBoxes[kMenuGames])) {
            exitPopupOpen = 0;
            gameListOpen = 1;
            // dropdownOpen stays set, but an open list makes plainDropdown false, so the items
            // stop answering; the list's close box clears both flags.
            dropdownSliding = 0;
            return 0;
        }
        if (pointInBox(x, y, menuItemBoxes[kMenuOptions])) {
            exitPopupOpen = 0;
            optionsOpen = 1;
            dropdownSliding = 0;
            return 0;
        }
        if (pointInBox(x, y, menuItemBoxes[kMenuStats])) {
            requestSwitch(kStatsScreenId);
            return 0;
        }
    }
    if (exitPopupOpen && !gameListOpen && !optionsOpen) {
        // Drawn, the popup asks before anything else goes on: a click beside its buttons leaves it up.
        if (pointInBox(x, y, yesBox)) return 1;
        if (pointInBox(x, y, noBox)) {
            exitPopupOpen = 0;
            dropdownOpen = 0;
        }
        return 0;
    }
    // Reached when the click hit no item and no popup is up: a click beside the dropdown just
    // closes it and goes no further.
    if (plainDropdown) {
        dropdownOpen = 0;
        return 0;
    }
    if (gameListOpen) {
        for (int i = 0; i < kMachineCount; ++i) {
            const Box& b = gameListBoxes[i];
            if (pointInBoxOffset(x, y, b.x, b.y, b.w, b.h, kPanelX, 0)) {
                // An entry's index is its machine's id. The switch is only requested here, so this
                // screen goes on existing until the main loop acts on it.
                requestSwitch(i);
                return 0;
            }
        }
        const Box& c = gameListCloseBox;
        if (pointInBoxOffset(x, y, c.x, c.y, c.w, c.h, kPanelX, 0)) {
            gameListOpen = 0;
            dropdownOpen = 0;
        }
        return 0;
    }
    if (optionsOpen) {
        if (pointInBox(x, y, toggleBox)) {
            playButtonSound();
            // Flips between 0 and 1. It lives in the player record, so it is saved with the player
            // and drawOpenPanel picks the matching picture from it.
            currentPlayer.optionToggle = 1 - currentPlayer.optionToggle;
        }
        if (pointInBox(x, y, okBox)) {
            dropdownOpen = 0;
            optionsOpen = 0;
            playClickSound();
        }
    }
    return 0;
}

int Screen::handleRightClick(int, int) {
    return 0;
}

int Screen::handleKey(int) {
    return 0;
}

void Screen::playClickSound() {
    playSound(&clickSound, currentPlayer.soundVolume);
}

void Screen::playButtonSound() {
    playSound(&buttonSound, currentPlayer.soundVolume);
}

bool Screen::openMenuAt(int x, int y) {
    // A slide still running does not count as taking clicks, so another click on the button starts
    // the slide over.
    if (menuTakesClicks() || !pointInBox(x, y, menuBox)) return false;
    startDropdown();
    return true;
}

void Screen::startDropdown() {
    dropdownSliding = 1;
    dropdownStartTime = timeGetTime();
    // Cleared so that a draw before the next tick shows the start of this slide, not the end of
    // the previous one.
    dropdownSlidMs = 0;
}

void Screen::drawCursor() {
    drawWhole(cursorPicture.get(), mouseX(), mouseY());
}

// The table's order is the machine ids' order and follows the list's columns: 17 entries at the
// left, 10 in the middle with the 5 video poker games below them, and 13 at the right. Coordinates
// are relative to the list, so entry 17 at x 208 appears at x 334 of the frame.
void Screen::initGameListRects() {
    static constexpr Box kEntries[] = {
        {11, 85, 132, 19},   {11, 108, 127, 17},  {11, 129, 40, 18},   {10, 151, 87, 20},
        {10, 174, 55, 18},   {10, 195, 90, 19},   {10, 216, 179, 20},  {10, 239, 111, 20},
        {10, 261, 132, 19},  {10, 283, 122, 20},  {9, 305, 160, 19},   {10, 327, 132, 19},
        {9, 350, 132, 19},   {10, 372, 149, 19},  {9, 394, 85, 19},    {9, 415, 75, 18},
        {9, 437, 64, 19},    {208, 82, 109, 24},  {209, 108, 85, 19},  {210, 129, 132, 20},
        {211, 152, 132, 18}, {210, 173, 91, 19},  {209, 195, 132, 19}, {208, 217, 70, 18},
        {209, 240, 105, 18}, {209, 261, 107, 19}, {210, 283, 103, 20}, {210, 348, 83, 20},
        {210, 371, 146, 20}, {211, 394, 101, 18}, {211, 415, 81, 19},  {210, 437, 140, 20},
        {409, 84, 83, 20},   {408, 107, 89, 19},  {409, 129, 62, 19},  {409, 151, 58, 18},
        {409, 174, 91, 18},  {408, 195, 132, 18}, {409, 217, 132, 20}, {409, 239, 90, 20},
        {410, 261, 99, 18},  {409, 283, 53, 21},  {408, 306, 76, 18},  {409, 327, 105, 21},
        {408, 350, 77, 21},
    };
    // Too few entries would leave machines with empty boxes, and too many would be ignored by the
    // loop, so the count is checked when compiling.
    static_assert(std::size(kEntries) == kMachineCount, "one game-list entry per machine");
    for (int i = 0; i < kMachineCount; ++i) gameListBoxes[i] = kEntries[i];
    categoryBoxes[kTraditional] = Box{25, 17, 146, 50};
    categoryBoxes[kSpecialEvent] = Box{216, 15, 167, 52};
    categoryBoxes[kVideoPoker] = Box{226, 314, 152, 25};
    categoryBoxes[kAnimated] = Box{439, 18, 118, 51};
    gameListCloseBox = Box{535, 453, 46, 17};
}

// The text doubles as the flag that a failure happened, so it must not be empty: with an empty
// text hasFatalLoadFailure stays false and a later failure would replace this one.
void Screen::recordFatalLoadFailure(std::string text, std::string title) {
    if (hasFatalLoadFailure()) return;  // the first failure is the one shown
    fatalLoadText = std::move(text);
    fatalLoadTitle = std::move(title);
}
