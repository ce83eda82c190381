#pragma once
// The screen side of SlotMoney that every machine of the three-reel family shares: the four slot
// sounds (the reloadable one-shot slot, the spin buzz, the pull, the count tick), the insert-money
// popup's picture, font and drawing, the jingles at the effect volume and the bankroll of the current
// player (the statistics of a spin are machine_money::bookSpin). A machine screen owns one and hands it
// its cues.
#include <cstdint>
#include <memory>

#include "engine/geometry.h"
#include "engine/music.h"
#include "engine/sound.h"
#include "engine/surface.h"
#include "machines/traditional/slot_money.h"

class Screen;
class RouletteNumbersFont;

class SlotCabinet {
public:
    // Where the popup, the typed digits and the bankroll are drawn.
    struct PopupPlaces {
        Point popup;
        Point digits;
        Point bankroll;
    };

    ~SlotCabinet();

    // On the main thread, by the machine's constructor; a machine that counts up to music has no tick.
    void loadSounds(int spinBuzzVoices, bool withCountTick = true);
    void releaseSounds();
    // The popup picture and font: created empty, loaded on the loader thread, dropped on release.
    void createPictures();
    void loadPictures();
    void dropPictures();

    void playCoinInSound();
    // The machine's own reel-stop file, or the common slot hit.
    void playReelStopSound();
    // Plays the cues every machine makes heard alike; false for a jingle the machine plays itself.
    bool play(Screen& screen, SlotMoney::Cue what);
    void drawPopup(const SlotMoney& money, const PopupPlaces& places) const;

    // A jingle track loaded now, at the player's sound-effect volume (not the music volume) unless it
    // keeps the full volume it is made with; empty and silent without a path or a music system.
    static std::unique_ptr<MusicTrack> loadJingle(const char* path, bool atEffectVolume = true);
    static void playJingle(MusicTrack* track);

    Sound oneShotSound;  // the coin-in and reel-stop sounds, reloaded with their file each time
    Sound spinBuzzSound;
    Sound pullSound;
    Sound countTickSound;
    const char* reelStopFile = nullptr;  // null: the common slot hit
    std::unique_ptr<Surface> popupPicture;
    std::unique_ptr<RouletteNumbersFont> popupFont;

private:
    void playOneShot(const char* path);
};
