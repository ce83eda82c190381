#pragma once
// The base of every screen and machine: the fifteen operations the main loop and the window procedure
// call, the common overlay (menu dropdown, game list, options panel, exit popup, nameplate), the shared
// sounds, the per-visit win and loss runs, and the per-frame housekeeping. A screen settles before it
// closes (settleBeforeLeaving), then deleting it saves the player, so the player is saved at every screen
// change and at exit.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/geometry.h"
#include "engine/sound.h"
#include "engine/step_timing.h"
#include "engine/surface.h"

class PlayerBoxFont;
class CashierFont;

// Screen ids: 0-44 the machines (index into the machine name table), then the shell screens.
enum ScreenId : int {
    kFirstMachineId = 0,
    kLastMachineId = 44,
    kMachineCount = 45,
    kStatsScreenId = 94,
    kPrizeVaultScreenId = 95,
    kCashierScreenId = 96,
    kCreditsScreenId = 97,
    kEndMovieScreenId = 98,
    kIntroMovieScreenId = 99,
    kLobbyScreenId = 100,
    kNoScreenId = 9999,  // the previous id at start-up
};

inline bool isMachineId(int id) {
    return id >= kFirstMachineId && id <= kLastMachineId;
}

class Screen {
public:
    // Indices of menuItemBoxes and menuHoverPictures.
    enum MenuItem { kMenuGames = 0, kMenuOptions = 1, kMenuStats = 2, kMenuExit = 3 };
    // Indices of optionsPictures, exitPopupPictures and dropdownPictures.
    enum { kOptionsOn = 0, kOptionsOff = 1 };
    enum { kExitPlain = 0, kExitHover = 1 };
    enum { kDropdownSliding = 0, kDropdownOpen = 1 };
    // The menu button, where every screen with the menu has it.
    static constexpr Box kMenuButton{1, 0, 60, 34};
    // Indices of categoryBoxes: the game list's group captions.
    enum Category { kTraditional = 0, kSpecialEvent = 1, kVideoPoker = 2, kAnimated = 3 };

    // Seeds the generator, builds the common picture objects (empty), loads the shared sounds and sets
    // every box. Loads no picture: pictures load in loadImages.
    Screen();
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    // The fifteen operations, in slot order. Every result is an int.
    // Slot 0: nothing in the base; screens that load sounds on the loader thread override it.
    virtual int loadSounds();
    // Slot 1: releases the common pictures and sounds, clamps the bankroll and saves the player file.
    virtual ~Screen();
    // Slot 2: drops the common picture objects (pointers null).
    virtual int resetImages();
    // Slot 3: frees the common pictures (the nameplate last).
    virtual int releaseImages();
    // Slot 4: creates the common picture objects that do not exist yet, empty.
    virtual int createImages();
    // Slot 5: the frame's update step: reads the clock once for the frame (tickTime), ends the dropdown's
    // slide, clamps the bankroll, counts seconds played and moves a dragged volume knob. Draws nothing.
    virtual int tick();
    // Slot 6: the open panel (game list, options or exit popup), then the nameplate on machines.
    virtual int draw();
    // Slot 7: loads the fourteen common pictures and creates the two fonts.
    virtual int loadImages();
    // Slot 8: mouse-over highlights of the menu, the game list and the exit popup.
    virtual int drawHover();
    // Slot 9: 0; the movie screens override it.
    virtual int poll();
    // Slot 10: ends a volume-knob drag.
    virtual int onMouseUp(int x, int y);
    // Slot 11: starts a volume-knob drag while the options panel is shown in the view (menuInView): a
    // panel waiting undrawn under a view has no knob to press.
    virtual int onMouseDown(int x, int y);
    // Slot 12: overlay clicks; 1 only for the exit popup's yes, which ends the program. One panel (game
    // list, options panel, exit popup) is open at a time: opening one closes the others, so the one open
    // is the one drawn, and it answers its own buttons.
    virtual int handleClick(int x, int y);
    // Slot 13: 0.
    virtual int handleRightClick(int x, int y);
    // Slot 14: 0.
    virtual int handleKey(int character);

    // Not one of the fifteen: how many milliseconds from `now` (timeGetTime) until the screen's picture or
    // state next changes by itself. The main loop ticks, draws and presents only then, or when input
    // arrives, and sleeps in between. 0 (the base) steps every frame: a screen that does not say is
    // drawn as often as the display shows frames.
    virtual uint32_t msUntilNextStep(uint32_t /*now*/) const { return 0; }
    // The base's own steps: the menu dropdown while it slides and, on machines, the next second of play
    // (a machine whose tick does not call Screen::tick must not ask: its seconds never step). kNoStep
    // when neither runs.
    uint32_t msUntilBaseStep(uint32_t now) const;

    // Not one of the fifteen: the switcher and the shutdown call it exactly once before the screen is
    // destroyed, while the player record is still this screen's (the destructor saves it afterwards). A
    // machine settles its money here: coins bet back, a round already drawn played out and paid, credits
    // cashed out. Destructors only release. Nothing in the base.
    virtual void settleBeforeLeaving() {}

    // A picture the screen cannot run without failed to load. The loader thread records the first such
    // failure; once loading is over the main loop shows it in a message box and ends the program through
    // its normal exit, so the screen settles and the player is saved.
    void recordFatalLoadFailure(std::string text, std::string title);
    bool hasFatalLoadFailure() const { return !fatalLoadText.empty(); }
    std::string fatalLoadText;
    std::string fatalLoadTitle;

    // Plays clickSound / buttonSound at the player's sound volume (reduced scale).
    void playClickSound();
    void playButtonSound();
    // The menu dropdown, sliding or open, as the frame's update step left it; a subclass's draw calls it
    // where the menu belongs in its frame. It only draws: the slide ends in tick, before anything of the
    // frame is drawn, so all of the frame sees the menu alike.
    void drawDropdown();
    // The open panel alone (game list, options or exit popup), as draw shows it.
    void drawOpenPanel();
    // The common menu over a view of a machine's own that covers its face (a tower, a bonus screen):
    // the dropdown, the open panel and their highlights, without the nameplate. A view whose clicks
    // reach the menu draws it, so no panel ever takes clicks unseen.
    void drawMenuOverView();
    // The nameplate with the first name and the bankroll; called by draw on machines.
    void drawNameplate();
    // Fills gameListBoxes, categoryBoxes and gameListCloseBox.
    void initGameListRects();

    // ---- the common menu, asked by every screen that has it ----
    // Every click, typed key and mouse-button press or release of the main loop and the window procedure
    // enters a screen here. While a panel of the menu (game list, options panel, exit popup) is shown in
    // the screen's view, the click, press and release are the menu's and the screen beneath takes neither
    // clicks, presses, right clicks nor keys: only Esc still goes to the screen, which leaves it as the
    // game list's own entries would. Otherwise the screen's own operations have them.
    int takeClick(int x, int y);
    int takeKey(int character);
    int takeMouseDown(int x, int y);
    int takeMouseUp(int x, int y);
    int takeRightClick(int x, int y);
    // Whether the view on show draws the menu's dropdown and panels. A view of a machine's own that covers
    // its face and hides the menu (a bonus) says no: a panel left open under it waits undrawn, and the
    // view has the input first. Screens without the menu keep its flags clear, so the answer is moot.
    virtual bool menuInView() const { return true; }

    // The dropdown is open, or a panel or the exit popup: a click belongs to the menu (passClickToMenu), and
    // the screen under it takes none. Each screen asks this where its own popups stand in the order.
    bool menuTakesClicks() const { return dropdownOpen || gameListOpen || optionsOpen || exitPopupOpen; }
    // The game list, options panel or exit popup is open and covers the screen.
    bool panelShown() const { return gameListOpen || optionsOpen || exitPopupOpen; }
    // The menu is up: the dropdown sliding or open, or a panel. It answers clicks where it stands, so no
    // page of a screen may be drawn over it meanwhile (a hidden panel would take them unseen).
    bool menuUp() const { return dropdownSliding || menuTakesClicks(); }
    // With nothing of the menu open, a click on the menu button starts the dropdown sliding; true when it
    // did.
    bool openMenuAt(int x, int y);
    // The menu's own handling of a click (the base handleClick): 1 only for the exit popup's yes.
    int passClickToMenu(int x, int y) { return Screen::handleClick(x, y); }
    // Starts the dropdown sliding open from now.
    void startDropdown();

    // Where the menu draws this frame, for a screen that redraws only what changed (the lobby): whatever
    // drawDropdown, drawOpenPanel and Screen::drawHover draw lies within these rectangles (edges, within
    // the 800x600 frame; empty or none when nothing is drawn). Change one with the other.
    Rect dropdownArea() const;
    std::vector<Rect> openPanelAreas() const;
    std::vector<Rect> menuHoverAreas() const;  // at the pointer
    // The part of the frame the open panel covers whole (the game list: no alpha plane), else empty.
    Rect opaquePanelArea() const;
    // What decides the menu's drawing apart from the dropdown's slide and the pointer.
    struct MenuState {
        int dropdownSliding = 0;
        int dropdownOpen = 0;
        int gameListOpen = 0;
        int optionsOpen = 0;
        int exitPopupOpen = 0;
        int optionToggle = 0;
        int shownSoundVolume = 0;
        int shownMusicVolume = 0;
        bool operator==(const MenuState&) const = default;
    };
    MenuState menuState() const;

    // Asks the main loop to replace this screen with the screen of nextId.
    void requestSwitch(int nextId) {
        nextScreenId = nextId;
        switchRequested = 1;
    }
    // Draws cursorPicture whole, with alpha, its top-left corner at the mouse position (nothing when it
    // was not loaded). Screens with a cursor of their own load it into cursorPicture in loadImages.
    void drawCursor();

    // Fields, in this order.
    int id = 0;
    int switchRequested = 0;
    int nextScreenId = 0;
    int gameListOpen = 0;
    int optionsOpen = 0;
    std::unique_ptr<Surface> gameListPicture;
    std::unique_ptr<Surface> gameListHoverPicture;
    std::unique_ptr<Sound> bigPaySounds[4];       // four big-win cheers, one voice each
    uint32_t lastSecondTime = 0;                  // last time a second of play was counted
    std::unique_ptr<Surface> optionsPictures[2];  // switch on, switch off
    std::unique_ptr<Surface> sliderKnobPicture;
    int shownSoundVolume = 50;  // what the sliders show; taken from the record while the panel is open
    int shownMusicVolume = 100;
    int draggingSound = 0;
    int draggingMusic = 0;
    std::unique_ptr<Sound> countSound;  // the count-up tick, also played after a sound-volume drag
    Box okBox{};                        // x, y, width, height
    Box toggleBox{};
    int dropdownOpen = 0;
    int exitPopupOpen = 0;
    Box yesBox{};
    Box noBox{};
    std::unique_ptr<Surface> exitPopupPictures[2];  // plain, mouse-over
    Sound clickSound;                               // four voices
    Sound buttonSound;                              // four voices
    int winRun = 0;                                 // winning spins in a row during this visit
    int loseRun = 0;                                // losing spins in a row during this visit
    std::unique_ptr<Surface> dropdownPictures[2];   // sliding, open
    std::unique_ptr<Surface> menuHoverPictures[4];  // games, options, stats, exit
    Box menuBox{};                                  // the menu button
    Box menuItemBoxes[4]{};                         // games, options, stats, exit
    uint32_t dropdownStartTime = 0;
    int dropdownSliding = 0;
    uint32_t dropdownSlidMs = 0;         // how far the slide had run at this frame's update step
    Box gameListBoxes[kMachineCount]{};  // relative to the game list picture at (126, 0)
    Box categoryBoxes[4]{};
    Box gameListCloseBox{};
    std::unique_ptr<Surface> nameplatePicture;
    Rect nameBox{};      // edges
    Rect bankrollBox{};  // edges
    std::unique_ptr<PlayerBoxFont> playerBoxFont;
    std::unique_ptr<CashierFont> cashierFont;
    // Not a common picture: a screen that draws the shared cursor loads it here (see drawCursor).
    std::unique_ptr<Surface> cursorPicture;
    // A screen whose exit popup takes every click while it is up: the menu's items do not answer beneath
    // it. Elsewhere they do, and a panel they open replaces the popup.
    bool exitPopupTakesEveryClick = false;
    // The clock's one reading for the frame, taken by the update step (tick): what the frame changes and
    // what it draws are decided at the same moment, whatever the clock does meanwhile.
    uint32_t tickTime = 0;
};

// The dropdown's top row while it slides, t milliseconds after the menu button was clicked (t < 500):
// it unrolls from row 105 to row 0.
int dropdownTopRow(uint32_t t);
// The x of a volume knob showing volume v (0-100).
inline int sliderKnobX(int v) {
    return v / 5 * 8 + 145;
}
// The volume a knob dragged to mouse x sets: steps of 5 every 8 pixels, 0-100.
int sliderVolumeAt(int mouseX);
