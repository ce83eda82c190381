/*
 * Plays the sounds the three-reel machines share. play() takes a game's cue and hands it to the
 * screen, starts or stops a sound loaded beforehand, or reloads the one-shot slot with a file and
 * plays that. loadSounds has to come before the cues, and reelStopFile before loadSounds, which
 * picks a file to preload from it. Jingles stay apart: loadJingle gives its caller a music track
 * to own.
 */
#include "machines/traditional/slot_cabinet.h"

#include "casino/player_record.h"
#include "casino/screen.h"
#include "engine/deferred_loads.h"

namespace {
constexpr const char* kCoinInFile = "..\\sounds\\Slots\\coinin1.wav";
constexpr const char* kReelStopFile = "..\\sounds\\Slots\\slothit1.wav";
constexpr const char* kSpinBuzzFile = "..\\sounds\\Slots\\elecbuzz.wav";
constexpr const char* kPullFile = "..\\sounds\\Slots\\onepull.wav";
constexpr const char* kCountTickFile = "..\\sounds\\Slots\\digicnt.wav";

int volume() {
    return currentPlayer.soundVolume;
}
}  // namespace

SlotCabinet::~SlotCabinet() {
    releaseSounds();
}

void SlotCabinet::loadSounds(int spinBuzzVoices, bool withCountTick) {
    spinBuzzSound.load(&soundSystem, kSpinBuzzFile, spinBuzzVoices);
    pullSound.load(&soundSystem, kPullFile, 1);
    if (withCountTick) countTickSound.load(&soundSystem, kCountTickFile, 5);
    // The one-shots are loaded by file each time they play: decoded now, that is a lookup.
    preloadSound(&soundSystem, kCoinInFile);
    preloadSound(&soundSystem, reelStopFile ? reelStopFile : kReelStopFile);
}

void SlotCabinet::releaseSounds() {
    oneShotSound.release();
    spinBuzzSound.release();
    pullSound.release();
    countTickSound.release();
}

void SlotCabinet::playOneShot(const char* path) {
    // One slot serves both the coin-in and the reel-stop file, so the sound it held is released
    // before the next file goes in.
    oneShotSound.release();
    oneShotSound.load(&soundSystem, path, 1);
    playSound(&oneShotSound, volume());
}

void SlotCabinet::playCoinInSound() {
    playOneShot(kCoinInFile);
}

void SlotCabinet::playReelStopSound() {
    playOneShot(reelStopFile ? reelStopFile : kReelStopFile);
}

bool SlotCabinet::play(Screen& screen, SlotMoney::Cue what) {
    using Cue = SlotMoney::Cue;
    switch (what) {
        case Cue::Click:
            screen.playClickSound();
            return true;
        case Cue::Button:
            screen.playButtonSound();
            return true;
        case Cue::CoinIn:
            playCoinInSound();
            return true;
        case Cue::ReelStop:
            playReelStopSound();
            return true;
        case Cue::SpinBuzzStart:
            playSoundLooping(&spinBuzzSound, volume());
            return true;
        case Cue::SpinBuzzStop:
            // Ends the loop begun by SpinBuzzStart, which would otherwise go on after the last
            // reel.
            spinBuzzSound.stopAll();
            return true;
        case Cue::Pull:
            playSound(&pullSound, volume());
            return true;
        case Cue::CountTick:
            playSound(&countTickSound, volume());
            return true;
        default:
            // The jingle cues end up here; false tells the machine to play them from its own
            // tracks.
            return false;
    }
}

// The track is returned at once, but its file may be read later. The deferred load holds only bare
// pointers, so the track and the path must both live until it has run.
std::unique_ptr<MusicTrack> SlotCabinet::loadJingle(const char* path, bool atEffectVolume) {
    auto track = std::make_unique<MusicTrack>();
    if (!path || !musicSystem) return track;  // no music system (tests): the track stays silent
    // Built with its machine, on the switch frame: the file is read with the machine's other loads.
    DeferredLoads::runOrDefer([jingle = track.get(), path, atEffectVolume] {
        if (!musicSystem) return;
        musicSystem->loadTrack(path, jingle);
        // Jingles follow the effect volume, not the music volume.
        if (atEffectVolume) jingle->setVolume(currentPlayer.soundVolume);
    });
    return track;
}

void SlotCabinet::playJingle(MusicTrack* track) {
    if (track && musicSystem) musicSystem->play(track);
}
