#include "engine/sound.h"

#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <mutex>
#include <new>
#include <thread>

#include "engine/clock.h"
#include "engine/deferred_loads.h"
#include "engine/gamepath.h"
#include "engine/files.h"
#include "engine/load_errors.h"
#include "engine/wav.h"
#include "platform/mixer.h"

SoundSystem soundSystem;

namespace {

constexpr int kFileMissing = 12;
constexpr int kNoMemory = 13;
constexpr int kNoFreeVoice = 20;
constexpr int kVolumeFailed = 21;
constexpr int kPlayFailed = 22;
constexpr int kNoDevice = 51;
constexpr int kBadVoice = 55;

// Samples decoded from each file, so loading a sound again (machines reload a one-shot sound each time
// it plays) is a lookup instead of a read and a decode on the main thread. The key is the working
// directory and the game path: the same path names another file in another game tree.
struct DecodedSamples {
    std::shared_ptr<platform::PcmBuffer> pcm;
    uint32_t length = 0;
};
// Never destroyed: the global sound system's destructor may still clear it at exit.
std::mutex& cacheMutex = *new std::mutex;
std::map<std::string, DecodedSamples>& decodedCache() {
    static auto& cache = *new std::map<std::string, DecodedSamples>;
    return cache;
}

std::string cacheKey(const std::string& path) {
    char dir[4096];
    const char* cwd = getcwd(dir, sizeof dir);
    return std::string(cwd ? cwd : "") + '\0' + path;
}

}  // namespace

void clearDecodedSounds() {
    std::lock_guard<std::mutex> lock(cacheMutex);
    decodedCache().clear();
}

SoundSystem::~SoundSystem() {
    shutdown();
}

int SoundSystem::init(Window*) {
    shutdown();
    platform::Mixer& mixer = platform::Mixer::shared();
    if (!mixer.openDevice()) return 16;
    device = &mixer;
    return 0;
}

void SoundSystem::shutdown() {
    // Decoded for the device's format; init starts from here too.
    clearDecodedSounds();
    if (device) device->closeDevice();
    device = nullptr;
}

Sound::~Sound() {
    release();
}

int Sound::load(SoundSystem* system, const std::string& path, int voiceTotal) {
    if (!system || !system->device) return kNoDevice;
    if (DeferredLoads::collecting()) {
        // A screen being built: the sound loads on the loader thread (its result is recorded there).
        DeferredLoads::runOrDefer([this, system, path, voiceTotal] { load(system, path, voiceTotal); });
        return 0;
    }
    const std::string key = cacheKey(path);
    {
        std::unique_lock<std::mutex> lock(cacheMutex);
        const auto found = decodedCache().find(key);
        if (found != decodedCache().end()) {
            const DecodedSamples samples = found->second;
            lock.unlock();
            adoptSamples(system, samples.pcm, samples.length, voiceTotal);
            return 0;
        }
    }
    std::FILE* file = openGameFile(path, "rb");
    if (!file) {
        recordLoadError(path);
        return kFileMissing;  // the sound keeps what it held
    }
    int result = loadFromFile(system, file, voiceTotal, fileSize(file));
    std::fclose(file);
    if (result != 0) {
        recordLoadError(path);
    } else {
        std::lock_guard<std::mutex> lock(cacheMutex);
        decodedCache()[key] = DecodedSamples{pcm, pcmLength};
    }
    return result;
}

int preloadSound(SoundSystem* system, const std::string& path) {
    // The Sound is a local, so a deferred load must not capture it: the whole preload waits instead.
    if (system && system->device && DeferredLoads::collecting()) {
        DeferredLoads::runOrDefer([system, path] { preloadSound(system, path); });
        return 0;
    }
    Sound kept;
    return kept.load(system, path, 1);
}

int Sound::loadFromFile(SoundSystem* system, std::FILE* file, int voiceTotal, long size) {
    if (!file) return kFileMissing;
    if (size < 0) return kNoMemory;
    std::vector<uint8_t> block;
    try {
        block.resize(static_cast<size_t>(size));
    } catch (const std::bad_alloc&) {
        return kNoMemory;
    }
    // A short read leaves only what was really read for the parser.
    size_t got = size > 0 ? std::fread(block.data(), 1, block.size(), file) : 0;
    return loadFromMemory(system, block.data(), voiceTotal, static_cast<long>(got));
}

int Sound::loadFromMemory(SoundSystem* system, const uint8_t* bytes, int voiceTotal, long size) {
    release();
    soundSystem = system;
    if (!system || !system->device) return kNoDevice;
    platform::Mixer* mixer = system->device;

    // Nothing of a failed load is kept, so no voice can refer to samples that were given up.
    int decoded = decodeWav(bytes, size > 0 ? static_cast<size_t>(size) : 0, &pcm, &pcmLength);
    if (decoded != 0) {
        release();
        soundSystem = system;
        return decoded;
    }
    setUpVoices(mixer, voiceTotal);
    return 0;
}

void Sound::adoptSamples(SoundSystem* system, std::shared_ptr<platform::PcmBuffer> samples, uint32_t length,
                         int voiceTotal) {
    release();
    soundSystem = system;
    pcm = std::move(samples);
    pcmLength = length;
    setUpVoices(system->device, voiceTotal);
}

void Sound::setUpVoices(platform::Mixer* mixer, int voiceTotal) {
    voiceCount = std::max(voiceTotal, 1);
    voices.assign(static_cast<size_t>(voiceCount), Voice{});
    for (Voice& v : voices) v.id = mixer->createVoice(pcm);
}

int Sound::play(int volume, int* outVoice) {
    return startVoice(volume, false, outVoice);
}

int Sound::playLooping(int volume, int* outVoice) {
    return startVoice(volume, true, outVoice);
}

int Sound::startVoice(int volume, bool loop, int* outVoice) {
    if (outVoice) *outVoice = -1;
    if (!soundSystem || !soundSystem->device) return kNoDevice;
    platform::Mixer* mixer = soundSystem->device;
    int chosen = -1;
    for (int i = 0; i < static_cast<int>(voices.size()); ++i) {
        const Voice& v = voices[static_cast<size_t>(i)];
        if (v.id >= 0 && !v.held && !mixer->isVoicePlaying(v.id)) {
            chosen = i;
            break;
        }
    }
    if (chosen < 0) return kNoFreeVoice;
    Voice& voice = voices[static_cast<size_t>(chosen)];
    if (!mixer->setVoiceAttenuation(voice.id, volume)) return kVolumeFailed;
    // From the voice's current position: a halted voice resumes where it stopped.
    if (!mixer->playVoice(voice.id, loop)) return kPlayFailed;
    if (outVoice) {
        *outVoice = chosen;
        voice.held = 1;
    }
    return 0;
}

int Sound::playAndWait(int volume) {
    int voice = -1;
    int result = play(volume, &voice);
    if (result != 0) return result;
    // The mixer plays it on its own thread: check now and then rather than spin a core for its length.
    while (isPlaying(voice)) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    // The voice was held only for the wait; without this each call would use up one voice for good.
    stopVoice(voice);
    return 0;
}

bool Sound::isPlaying(int voice) const {
    if (!soundSystem || !soundSystem->device || voice < 0 || voice >= static_cast<int>(voices.size()))
        return false;
    return soundSystem->device->isVoicePlaying(voices[static_cast<size_t>(voice)].id);
}

int Sound::stopVoice(int voice) {
    return endHold(voice, true);
}

int Sound::haltVoice(int voice) {
    return endHold(voice, false);
}

int Sound::endHold(int voice, bool rewind) {
    if (!soundSystem || !soundSystem->device) return kNoDevice;
    if (voice < 0 || voice >= static_cast<int>(voices.size())) return kBadVoice;
    Voice& v = voices[static_cast<size_t>(voice)];
    if (!v.held) return 0;
    soundSystem->device->stopVoice(v.id, rewind);
    v.held = 0;
    return 0;
}

int Sound::stopAll() {
    if (!soundSystem || !soundSystem->device) return kNoDevice;
    for (Voice& v : voices) {
        soundSystem->device->stopVoice(v.id, true);
        v.held = 0;
    }
    return 0;
}

void Sound::release() {
    if (soundSystem && soundSystem->device) {
        stopAll();
        for (Voice& v : voices) soundSystem->device->destroyVoice(v.id);
    }
    voices.clear();
    voiceCount = 0;
    pcmLength = 0;
    pcm.reset();
    soundSystem = nullptr;
}

int effectAttenuation(int v, bool fullScale) {
    // v * 0.7 in double precision, truncated: 90 gives 62, since the product lies just below 63.
    v = std::clamp(v, 0, 100);  // a volume out of range must not overflow the product
    int level = fullScale ? v : static_cast<int>(v * 0.7);
    return level * 30 - 3000;
}

void playSound(Sound* sound, int v, bool fullScale) {
    if (v == 0 || !sound) return;
    sound->play(effectAttenuation(v, fullScale));
}

void playSoundAndWait(Sound* sound, int v) {
    if (v == 0 || !sound) return;
    sound->playAndWait(effectAttenuation(v, false));
}

void playSoundLooping(Sound* sound, int v) {
    if (v == 0 || !sound) return;
    sound->playLooping(effectAttenuation(v, false));
}
