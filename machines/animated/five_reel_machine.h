#pragma once
// The five-reel machine screen: the pattern's face (plate, reels and blurs, meters, lit buttons, win
// boxes, payline pieces, line numbers, scatter boxes, popup, paytable glass with the banner, cursor),
// its pictures, fonts, sounds and jingles, and the game's engine hooks on MachineScreen (which answers
// the shell's). A machine class derives from it, supplies its MachineRules and overrides the hooks here
// and in FiveReelGame for what it adds.
#include <array>
#include <memory>

#include "engine/sound.h"
#include "engine/surface.h"
#include "machines/animated/five_reel_game.h"
#include "machines/machine_screen.h"

class KenoFontSmall;
class Marquee;
struct PlayerRecord;

class FiveReelMachine : public MachineScreen, public FiveReelGame {
public:
    static const std::array<const char*, 10> kDenominationPictures;
    static constexpr Point kDenominationPlace{383, 387};
    static constexpr Point kPaytableButtonPlace{721, 22};
    static constexpr Point kReelsButtonPlace{721, 543};
    static constexpr PopupLayout kPopupLayout{{278, 219}, {317, 274}, {317, 333}};
    static constexpr Point kMarqueePlace{193, 563};
    static constexpr int kMarqueeWidth = 207;
    static constexpr Point kLedPlace{191, 558};
    static constexpr int kNumberBoxX = 66;
    static constexpr int kNumberBoxWidth = 24;
    static constexpr int kNumberBoxHeight = 26;
    static constexpr uint32_t kPressedButtonMs = 1000;

    explicit FiveReelMachine(const five_reel::MachineRules& rules);
    ~FiveReelMachine() override;

    int loadSounds() override;
    int resetImages() override;
    int releaseImages() override;
    int createImages() override;
    int tick() override;
    int draw() override;
    int loadImages() override;
    int drawHover() override;
    int handleClick(int x, int y) override { return click(x, y); }
    int handleKey(int character) override { return key(character); }
    // A bonus hides the menu unless its rules draw it there.
    bool menuInView() const override { return !isBonusState() || machineRules().bonusDrawsMenu; }
    // Reels and bonuses step every frame; a machine at rest only blinks the insert-money caret, counts
    // seconds played, slides the dropdown, scrolls the paytable page's marquee, lights a pressed button
    // for a while and runs its own idle animation (msUntilIdleStep). Showing a spin's wins it steps the
    // line cycle, the boxes, the count-up and the machine's animations on their own clocks.
    uint32_t msUntilNextStep(uint32_t now) const override;
    // The volume-knob drags of the options panel, as every screen has them; the machine adds nothing.
    int onMouseUp(int x, int y) override;
    int onMouseDown(int x, int y) override;
    // Leaving: the round in progress finished and paid, credits cashed out.
    void settleBeforeLeaving() override { leaveMachine(); }

    // Bodies every five-reel machine shares.
    void drawReels();
    void drawReelColumn(int reel);
    void drawMeters();
    void drawPressedButtons();
    void drawWinLine();
    // The shown line's number: its box lit on the lit plate (a machine may write it instead).
    virtual void drawWinLineNumber();
    void drawLineBoxes();
    void drawInsertMoneyPopup();
    void drawPaytablePage();
    void playCountSound();
    void playCoinInSound();
    // The box of a line's number on the lit plate (x, y, width, height).
    Box numberBox(int lineIndex) const;
    // A button's box lit: copied from the lit plate to the same place.
    void drawLit(const Box& box);
    // The five box pictures take a colour; frame boxStage is drawn round a cell.
    void recolourBoxes(five_reel::Colour colour);
    void drawCellBox(int cell);

protected:
    // Pictures (the cursor is the base's cursorPicture).
    std::unique_ptr<Surface> reelPlatePicture;
    std::unique_ptr<Surface> paytableGlassPicture;
    std::unique_ptr<Surface> litPlatePicture;
    std::unique_ptr<Surface> paytableButtonPicture;
    std::unique_ptr<Surface> reelsButtonPicture;
    std::unique_ptr<Surface> symbolSheetPicture;
    std::unique_ptr<Surface> blurPictures[5];
    std::unique_ptr<Surface> blurSheetPicture;
    std::unique_ptr<Surface> boxPictures[5];
    std::unique_ptr<Surface> paylinePictures[five_reel::kMaxLines];
    std::unique_ptr<Surface> denominationPictures[10];
    std::unique_ptr<Surface> ledPicture;
    std::unique_ptr<KenoFontSmall> meterFont;

    // Sounds: the spin buzz (loaded at construction), the effect slot reloaded with the count tick or
    // the coin-in sound at each use, the reel stop, the jingle slot loaded on demand, the spin music.
    Sound spinBuzzSound;
    Sound effectSound;
    std::unique_ptr<Sound> reelStopSound;
    std::unique_ptr<Sound> jingleSound;
    std::unique_ptr<Sound> spinMusicSound;
    std::unique_ptr<Sound> countTickSound;  // the count tick where the machine loads it once
    int spinMusicVoice = -1;
    std::unique_ptr<Marquee> marquee;

private:
    int jingleIndex_ = 0;  // the jingle loaded in the jingle slot, changed only by playJingle

public:
    const int& jingleIndex{jingleIndex_};

protected:
    // FiveReelGame's services, answered by the engine (the shell's by MachineScreen).
    void cue(Cue what) override;
    void playJingle(int index, int percent) override;
    bool jinglePlaying() const override;
    void recordSpin(const machine_money::SpinBooking& spin) override;
    void recordBonusAward(int64_t total) override;
    void recordBonusWinnings(int64_t total) override;
    void recordLargestBonusWin(int64_t total) override;

    // ---- drawing and loading hooks ----
    // A bonus draws the whole frame while it runs.
    virtual void drawBonus() {}
    // ShowWins: the machine's animations over the winning cells, before the payline; by default each
    // highlighted cell's animationFrame.
    virtual void drawSymbolAnimations();
    // The picture a highlighted cell of `symbol` shows now (null: not animated).
    virtual Surface* animationFrame(int /*symbol*/) const { return nullptr; }
    // ShowWins on the scatter pseudo-line: purple boxes round the highlighted scatter cells.
    virtual void drawScatterBoxes();
    // After the four meters: the machine's own (a free-spin meter, a respin counter).
    virtual void drawMachineMeters() {}
    // The mouse pointer: the cursor picture at the mouse (a bonus may aim with another).
    virtual void drawPointer() { drawCursor(); }
    // How a reel is drawn now: its symbols, its blur (by default a reel not yet stopped while the reels
    // spin; a reel being redrawn), or nothing (a feature scene stands in the reels' place).
    enum class ReelLook { Symbols, Blur, Hidden };
    virtual ReelLook reelLook(int reel) const;
    // The pieces the shown line's payline picture is drawn in for its run.
    virtual std::vector<five_reel::PaylinePiece> winLinePieces(int line, int run, int pictureWidth) const;
    // Right after the reels, before the win display (wilds standing over the window).
    virtual void drawAfterReels() {}
    // Over the reels and the win display, before the menu (banners).
    virtual void drawOverReels() {}
    // The machine's own pictures and sounds, after the pattern's.
    virtual void loadMachineImages() {}
    // A machine whose face animates at rest: milliseconds until that animation next steps (0: every frame).
    virtual uint32_t msUntilIdleStep(uint32_t /*now*/) const { return kNoStep; }
    virtual void loadMachineSounds() {}
    virtual void releaseMachineImages() {}

private:
    void dropPictures();
    friend struct FiveReelMachineTestAccess;  // tests light buttons with a plate of their own
};
