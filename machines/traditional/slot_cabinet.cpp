#include "machines/traditional/slot_cabinet.h"

#include <algorithm>

#include "casino/bitmap_font.h"
#include "casino/player_record.h"
#include "casino/screen.h"
#include "casino/shell_pictures.h"
#include "engine/display.h"
#include "machines/machine_money.h"

namespace {
constexpr const char* kPopupFile = "..\\gfx\\InsertMoneyPopup\\InsertMoney.psd";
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
}

void SlotCabinet::releaseSounds() {
    oneShotSound.release();
    spinBuzzSound.release();
    pullSound.release();
    countTickSound.release();
}

void SlotCabinet::createPictures() {
    if (!popupPicture) popupPicture = std::make_unique<Surface>();
}

void SlotCabinet::loadPictures() {
    popupFont = std::make_unique<RouletteNumbersFont>(&display);
    popupFont->setColor(247, 0, 0);
    loadPictureInto(popupPicture, kPopupFile, true);
}

void SlotCabinet::dropPictures() {
    popupPicture.reset();
    popupFont.reset();
}

void SlotCabinet::playOneShot(const char* path) {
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
            spinBuzzSound.stopAll();
            return true;
        case Cue::Pull:
            playSound(&pullSound, volume());
            return true;
        case Cue::CountTick:
            playSound(&countTickSound, volume());
            return true;
        default:
            return false;
    }
}

void SlotCabinet::drawPopup(const SlotMoney& money, const PopupPlaces& places) const {
    drawWhole(popupPicture.get(), places.popup.x, places.popup.y);
    if (!popupFont) return;
    popupFont->drawText(money.moneyDigits + (money.caretOn ? "|" : ""), places.digits.x, places.digits.y);
    popupFont->drawText(BitmapFont::formatDollars(currentPlayer.bankroll), places.bankroll.x,
                        places.bankroll.y);
}

std::unique_ptr<MusicTrack> SlotCabinet::loadJingle(const char* path, bool atEffectVolume) {
    auto track = std::make_unique<MusicTrack>();
    if (!path || !musicSystem) return track;  // no music system (tests): the track stays silent
    musicSystem->loadTrack(path, track.get());
    // Jingles follow the effect volume as it stands now, not the music volume.
    if (atEffectVolume) track->setVolume(currentPlayer.soundVolume);
    return track;
}

void SlotCabinet::playJingle(MusicTrack* track) {
    if (track && musicSystem) musicSystem->play(track);
}
