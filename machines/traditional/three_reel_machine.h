#pragma once
// The three-reel machine screen: the pattern's face (plate, reels, meters, popup, paytable page,
// marquee, highlights, cursor), its pictures, fonts, sounds and jingles, and the game's engine hooks on
// MachineScreen (which answers the shell's). A machine class derives from it and supplies only its
// MachineRules (tables, paytable, files); machines that add a nudge, lines or a bonus override the
// hooks here and in ThreeReelGame.
#include <array>
#include <memory>
#include <vector>

#include "engine/music.h"
#include "engine/sound.h"
#include "engine/surface.h"
#include "machines/machine_screen.h"
#include "machines/traditional/slot_cabinet.h"
#include "machines/traditional/three_reel_game.h"

class BitmapFont;
class Marquee;
struct PlayerRecord;

class ThreeReelMachine : public MachineScreen, public ThreeReelGame {
public:
    static constexpr double kReelPitch = three_reel::kStripPitch;  // pixels per stop on the strip picture
    static constexpr int kReelWidth = 126;
    static constexpr int kReelHeight = 180;
    static constexpr int kStripTop = 15;  // strip row of stop 0's window
    static constexpr std::array<Point, 3> kReelPlaces{{{176, 78}, {340, 78}, {508, 78}}};
    // Meter boxes as edges (left, top, right, bottom).
    static constexpr Rect kPaidMeter{67, 345, 181, 392};
    static constexpr Rect kCreditsMeter{204, 345, 315, 394};
    static constexpr Rect kCoinsMeter{603, 344, 648, 392};
    static constexpr Point kCloseButtonPlace{721, 543};
    static const std::array<const char*, 10> kDenominationPictures;

    explicit ThreeReelMachine(const three_reel::MachineRules& rules);
    ~ThreeReelMachine() override;

    int resetImages() override;
    int releaseImages() override;
    int createImages() override;
    int tick() override;
    int draw() override;
    int loadImages() override;
    int drawHover() override;
    int handleClick(int x, int y) override { return click(x, y); }
    int handleKey(int character) override { return key(character); }
    // A bonus draws its own view alone, without the menu.
    bool menuInView() const override { return !isBonusState(); }
    // Reels, count-ups and bonuses step every frame; a machine at rest (idle or round over) only blinks
    // the insert-money caret, counts seconds played, slides the dropdown, scrolls the paytable page's
    // marquee and runs its own idle animation (msUntilIdleStep).
    uint32_t msUntilNextStep(uint32_t now) const override;
    // Leaving: the round in progress finished and paid, coins bet back, credits cashed out.
    void settleBeforeLeaving() override { leaveMachine(); }

    // Bodies every three-reel machine shares.
    void drawReels();
    void playCoinInSound();
    void playReelStopSound();
    void drawMeters();
    // A meter's figure centred in its box (edges); nothing for an empty box.
    void drawMeter(int64_t value, const Rect& edges);
    void drawInsertMoneyPopup();

    // The statistics and VIP points of one evaluated spin into a player's record, at column screenId.
    static void bookSpin(PlayerRecord& player, int screenId, int vipPoints, int coins, int64_t win,
                         float denomination, int& winRun, int& loseRun) {
        machine_money::bookSpin(player, screenId, {vipPoints, coins, win, denomination, kHighPaysFrom},
                                winRun, loseRun);
    }

    // The face: buttons, highlights, reels, meters, denomination pictures.
    const three_reel::Layout& layout;

    // The strip and the blurred strip reel 0-2 is drawn from: reel 1's pictures, or the later reel's own
    // where its file differs from every earlier reel's (each distinct file is loaded once).
    Surface* reelStripFor(int reel) const;
    Surface* reelBlurFor(int reel) const;

    // The track at a place of the machine's list, or the first serving a role; null when there is none.
    MusicTrack* track(size_t index) const;
    MusicTrack* trackFor(unsigned role) const;
    // Jingles through the music system; nothing without one or without the track.
    static void playTrack(MusicTrack* track);
    static void loopTrack(MusicTrack* track);
    static void stopTrack(MusicTrack* track);

protected:
    // Pictures (the cursor is the base's cursorPicture), sounds, jingles and the marquee: the screen's and
    // its machines'.
    std::unique_ptr<Surface> reelPlatePicture;
    std::unique_ptr<Surface> buttonHighlightPicture;
    std::unique_ptr<Surface> reelStripPicture;
    std::unique_ptr<Surface> reelBlurPicture;
    // Reels 2 and 3's own strips and blurs; null where the reel shares an earlier reel's file.
    std::unique_ptr<Surface> laterReelStripPictures[2];
    std::unique_ptr<Surface> laterReelBlurPictures[2];
    std::unique_ptr<Surface> paytablePagePicture;
    std::unique_ptr<Surface> paytableButtonPicture;
    std::unique_ptr<Surface> closeButtonPicture;
    std::unique_ptr<Surface> reelOverlayPictures[2];
    std::unique_ptr<Surface> paylinePicture;
    std::unique_ptr<Surface> denominationPictures[10];
    std::unique_ptr<Surface> marqueeFramePicture;
    std::unique_ptr<BitmapFont> meterFont;

    // The slot sounds.
    SlotCabinet cabinet;
    // The jingle tracks in the machine's loading order (three_reel::trackList), each with its roles.
    std::vector<std::unique_ptr<MusicTrack>> tracks;
    std::vector<unsigned> trackRoles;
    std::unique_ptr<Marquee> marquee;

    // ThreeReelGame's hooks, answered by the engine (the shell's by MachineScreen).
    void cue(Cue what) override;
    void recordSpin(const machine_money::SpinBooking& spin) override;

    // Drawing hooks for machines that add to the pattern.
    virtual void drawBonus() {}
    // What a machine adds to the paytable page, drawn just before the close button (underClose) and
    // again just after it (a bonus machine's lower window).
    virtual void drawOnPaytablePage(bool /*underClose*/) {}
    // On the plate after the denomination, under the paytable button and the reels (line indicators,
    // kept under the button; a machine's own button highlights).
    virtual void drawBeforePaytableButton() {}
    // The payline picture over the reels (a five-line machine draws all its lines).
    virtual void drawPaylines();
    // After the meters, before the popup (a machine's own indicators).
    virtual void drawMachineMeters() {}
    // Pixels added to a reel's strip window (a nudge shows the reel shifted).
    virtual int reelOffset(int /*reel*/) const { return 0; }
    // Extra pictures, loaded after the pattern's.
    virtual void loadMachineImages() {}
    // A machine whose face animates at rest: milliseconds until that animation next steps (0: every frame).
    virtual uint32_t msUntilIdleStep(uint32_t /*now*/) const { return kNoStep; }
    // A machine's own sound effect at the player's effect volume.
    virtual void playEffect(Sound& sound);

private:
    // The picture reel `reel` is drawn from: that of the first reel naming the same file.
    Surface* pictureFor(int reel, Surface* first, const std::unique_ptr<Surface> (&later)[2],
                        const char* (three_reel::MachineFiles::*file)(int) const) const;
    void dropPictures();
    // The paytable page: the page, the close button, the banner and its frame, the cursor.
    void drawPaytablePage();
    friend struct ThreeReelGameTestAccess;  // tests draw with pictures of their own
};
