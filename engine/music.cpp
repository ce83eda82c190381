#include "engine/music.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include <unistd.h>

#include "engine/files.h"
#include "engine/gamepath.h"
#include "engine/load_errors.h"
#include "engine/messagebox.h"
#include "engine/wav.h"
#include "platform/mixer.h"

MusicSystem* musicSystem = nullptr;
MusicTrack ambientTrack;

namespace {

// The whole file, or false when it cannot be opened or read.
bool readWholeFile(const std::string& path, std::vector<uint8_t>* bytes) {
    std::FILE* file = openGameFile(path, "rb");
    if (!file) return false;
    long size = fileSize(file);
    bool ok = size >= 0;
    if (ok) {
        bytes->resize(static_cast<size_t>(size));
        bytes->resize(size > 0 ? std::fread(bytes->data(), 1, bytes->size(), file) : 0);
    }
    std::fclose(file);
    return ok;
}

}  // namespace

MusicTrack::~MusicTrack() {
    if (!performance) return;
    // Unloading stops every instance; the track's own bus goes with it.
    if (segment) performance->stopInstancesOf(segment.get());
    segment.reset();
    if (audioPath >= 0) performance->destroyBus(audioPath);
    audioPath = -1;
}

int MusicTrack::attenuation() const {
    // A volume beyond 100 plays at full volume rather than overflowing the product.
    return volume < 1 ? platform::kSilentAttenuation : std::min(volume, 100) * 30 - 3000;
}

void MusicTrack::setVolume(int v) {
    volume = v;
    if (loadFailed) return;  // a damaged install must not bring up a box at every screen change
    if (audioPath < 0 || !performance) {
        messageBox("pAudioPath was NULL!", "Ouch!");
        return;
    }
    performance->setBusAttenuation(audioPath, attenuation());
}

MusicSystem::~MusicSystem() {
    shutdown();
}

uint32_t MusicSystem::init(Window* window) {
    shutdown();
    hwnd = window;
    loader = true;
    platform::Mixer& mixer = platform::Mixer::shared();
    // The mixer falls back to a silent device, so this fails only when SDL cannot run audio at all.
    if (!mixer.openDevice()) return kMusicInitAudio;
    performance = &mixer;
    if (!performance->setBusAttenuation(0, 0)) return kMusicDefaultPathVolume;
    ownsDevice_ = true;
    return 0;
}

uint32_t MusicSystem::loadTrack(const std::string& path, MusicTrack* track) {
    if (!loader) return kMusicNoLoader;
    if (!performance) return kMusicNoPerformance;
    // Failed until the file is in: every early return below leaves the track silent.
    track->loadFailed = true;
    if (track->segment) {
        if (track->performance) track->performance->stopInstancesOf(track->segment.get());
        track->segment.reset();
    }
    track->repeat = false;

    char dir[4096];
    const char* cwd = getcwd(dir, sizeof dir);
    const std::string key = std::string(cwd ? cwd : "") + '\0' + path;
    std::shared_ptr<platform::PcmBuffer> pcm;
    for (const DecodedTrack& d : decoded_) {
        if (d.key == key) pcm = d.pcm;
    }
    if (!pcm) {
        std::vector<uint8_t> bytes;
        if (!readWholeFile(path, &bytes)) {
            recordLoadError(path);
            return kMusicLoadFailed;
        }
        uint32_t pcmLength = 0;
        int decoded = decodeWav(bytes.data(), bytes.size(), &pcm, &pcmLength);
        if (decoded != 0) recordLoadError(path);
        if (decoded == kWavNotRiffWave) return kMusicLoadFailed;
        if (decoded != 0) return kMusicDownloadFailed;
        // Two kept: the ambient track and the one that took its place.
        if (decoded_.size() >= 2) decoded_.erase(decoded_.begin());
        decoded_.push_back({key, pcm});
    }

    // A track moved to another performance gives its old bus back there.
    if (track->performance && track->performance != performance && track->audioPath >= 0) {
        track->performance->destroyBus(track->audioPath);
        track->audioPath = -1;
    }
    track->performance = performance;
    track->segment = std::move(pcm);
    int path2 = performance->createBus();
    if (path2 < 0) {
        messageBox("Can't Init Standard Audio Path", "Ouch!");
        return kMusicLoadFailed;
    }
    // The new path replaces the old one, which is released rather than leaked at every screen switch.
    if (track->audioPath >= 0) performance->destroyBus(track->audioPath);
    track->audioPath = path2;
    track->loadFailed = false;
    return 0;
}

uint32_t MusicSystem::play(MusicTrack* track) {
    if (!performance) return kMusicNoPerformance;
    if (!track->segment || track->loadFailed) return kMusicNoSegment;
    int bus = track->audioPath >= 0 ? track->audioPath : 0;
    int instance = performance->startInstance(track->segment, bus, track->repeat);
    if (instance < 0) return kMusicPlayFailed;
    track->segmentState = instance;
    return 0;
}

uint32_t MusicSystem::playLooping(MusicTrack* track) {
    if (!track->segment || track->loadFailed) return kMusicNoSegment;
    // The repeat setting belongs to the segment: later plays of it loop too, until it is reloaded.
    track->repeat = true;
    return play(track);
}

uint32_t MusicSystem::stop(MusicTrack* track) {
    if (!performance) return kMusicNoPerformance;
    if (!track->segment || track->loadFailed) return kMusicNoSegment;
    performance->stopInstancesOf(track->segment.get());
    return 0;
}

void MusicSystem::shutdown() {
    if (performance && ownsDevice_) performance->closeDevice();
    ownsDevice_ = false;
    decoded_.clear();
    performance = nullptr;
    loader = false;
}
