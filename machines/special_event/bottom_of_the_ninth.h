#pragma once
// ZEDOZI VA VUZ ORIZA (screen id 19): the screen of BottomOfTheNinthGame — the grid of fifteen
// cells, the row wins, the holds, the meters and the popup, the paytable page with its banner, the
// highlights and the cursor, and the pictures, fonts, sounds and jingles it loads.
#include <array>
#include <memory>
#include <vector>

#include "engine/music.h"
#include "engine/surface.h"
#include "machines/machine_row.h"
#include "machines/machine_screen.h"
#include "machines/special_event/bottom_of_the_ninth_game.h"
#include "machines/traditional/slot_cabinet.h"

class DigitalFont;
class MoneyFont;
class KenoFontSmall;
class Marquee;

class BottomOfTheNinthScreen : public MachineScreen, public BottomOfTheNinthGame {
public:
    // What the placeholder art writes on each symbol (index = symbol id 1-10).
    static constexpr std::array<const char*, 11> kSymbolNames{"",    "BALL", "HOMER", "GLOVE", "BAT", "CAP",
                                                              "ACE", "SLAM", "BASE",  "PEN",   "FAN"};
    static constexpr int kCellWidth = 76;
    static constexpr int kCellPitch = 84;  // rows of the symbols picture per stop
    static const std::array<Point, bottom_of_the_ninth::kCells> kCellPlaces;
    // Per row, from the bottom: where the row-win picture is drawn and the box (edges) its amount is
    // written in, both over the row's cells.
    static const std::array<Point, bottom_of_the_ninth::kRows> kRowWinPlaces;
    static const std::array<Rect, bottom_of_the_ninth::kRows> kRowWinBoxes;
    // The top rows of a symbol's cell that hold its name: a row's win, drawn over its cells below them,
    // leaves every symbol of a winning row readable.
    static constexpr int kLabelRows = 21;
    static const std::array<const char*, 10> kDenominationPictures;

    // The symbol sheet and its blurred twin, one cell per stop, drawn from the class's tables.
    static void stripArt(std::vector<StripArt>& art);
    // The paytable page's rows, each paid as rowPay pays a row that shows it.
    static void paytableArt(std::vector<PaytableArt>& art);

    BottomOfTheNinthScreen();
    ~BottomOfTheNinthScreen() override;

    int resetImages() override;
    int releaseImages() override;
    int createImages() override;
    int tick() override;
    // Cells spin and copy and wins count every frame; waiting for a bet or the holds, only the
    // insert-money caret blinks, the seconds played count, the dropdown slides and the paytable page's
    // marquee scrolls.
    uint32_t msUntilNextStep(uint32_t now) const override;
    int draw() override;
    int loadImages() override;
    int drawHover() override;
    int handleClick(int x, int y) override { return click(x, y); }
    int handleKey(int character) override { return key(character); }
    void settleBeforeLeaving() override { leaveMachine(); }

    void drawCells();
    void drawRowWins();
    void drawHolds();

    std::unique_ptr<Surface> reelPlatePicture;
    std::unique_ptr<Surface> buttonHighlightPicture;
    std::unique_ptr<Surface> symbolsPicture;
    std::unique_ptr<Surface> symbolsBlurPicture;
    std::unique_ptr<Surface> cellOverlayPicture;
    std::unique_ptr<Surface> paytablePagePicture;
    std::unique_ptr<Surface> paytableButtonPicture;
    std::unique_ptr<Surface> closeButtonPicture;
    std::unique_ptr<Surface> rowWinPicture;
    std::unique_ptr<Surface> denominationPictures[10];
    std::unique_ptr<Surface> pressedButtonsPicture;
    std::unique_ptr<Surface> marqueeFramePicture;
    std::unique_ptr<DigitalFont> rowWinFont;
    std::unique_ptr<MoneyFont> meterFont;
    std::unique_ptr<KenoFontSmall> coinsFont;

    SlotCabinet cabinet;
    std::unique_ptr<MusicTrack> introJingle;
    std::unique_ptr<MusicTrack> singleJingle;
    std::unique_ptr<MusicTrack> doubleJingle;
    std::unique_ptr<MusicTrack> tripleJingle;
    std::unique_ptr<MusicTrack> tripleBarJingle;
    std::unique_ptr<MusicTrack> homeRunJingle;
    std::unique_ptr<MusicTrack> holdJingle;
    std::unique_ptr<Marquee> marquee;

protected:
    void cue(Cue what) override;
    void playJingle(Jingle which) override;
    void recordSpin(const machine_money::SpinBooking& spin) override;

private:
    void dropPictures();
    void drawPaytablePage();
};
