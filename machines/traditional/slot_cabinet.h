#pragma once
// The screen side of SlotMoney that every machine of the three-reel family shares: the four slot
// sounds (the reloadable one-shot slot, the spin buzz, the pull, the count tick) and the jingles at the
// effect volume (the insert-money popup is MachineScreen's, the statistics of a spin
// machine_money::bookSpin). A machine screen owns one and hands it its cues.
#include <cstdint>
#include <memory>

#include "engine/music.h"
#include "engine/sound.h"
#include "machines/traditional/slot_money.h"

class Screen;

class SlotCabinet {
public:
    ~SlotCabinet();

    // On the main thread, by the machine's constructor; a machine that counts up to music has no tick.
    void loadSounds(int spinBuzzVoices, bool withCountTick = true);
    void releaseSounds();
    void playCoinInSound();
    // The machine's own reel-stop file, or the common slot hit.
    void playReelStopSound();
    // Plays the cues every machine makes heard alike; false for a jingle the machine plays itself.
    bool play(Screen& screen, SlotMoney::Cue what);

    // A jingle track loaded now, at the player's sound-effect volume (not the music volume) unless it
    // keeps the full volume it is made with; empty and silent without a path or a music system.
    static std::unique_ptr<MusicTrack> loadJingle(const char* path, bool atEffectVolume = true);
    static void playJingle(MusicTrack* track);

    Sound oneShotSound;  // the coin-in and reel-stop sounds, reloaded with their file each time
    Sound spinBuzzSound;
    Sound pullSound;
    Sound countTickSound;
    const char* reelStopFile = nullptr;  // null: the common slot hit

private:
    void playOneShot(const char* path);
};
