#include "engine/sound.h"

#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <map>
#include <mutex>
#include <new>
#include <optional>
#include <set>
#include <system_error>
#include <thread>
#include <utility>

#include "engine/clock.h"
#include "engine/deferred_loads.h"
#include "engine/files.h"
#include "engine/gamepath.h"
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
// directory and the game path: the same path names another file in another game tree. A file that failed
// is remembered too, so a missing one is not looked for at every play.
struct DecodedSamples {
    std::shared_ptr<platform::PcmBuffer> pcm;  // null: the load failed with `error`
    uint32_t length = 0;
    int error = 0;
    uint32_t screen = 0;  // the screen set that last asked for it
    bool shell = false;   // asked for by a shell screen: kept for good
};

struct DecodedCache {
    std::mutex mutex;
    std::condition_variable changed;
    std::map<std::string, DecodedSamples> files;
    std::multiset<std::string> pending;  // keys a prefetch has still to decode
    int prefetches = 0;                  // prefetch threads with files left
    uint32_t screen = 0;
    bool shell = true;  // start-up's own loads come before any screen
};

// Never destroyed: the global sound system's destructor may still clear it at exit.
DecodedCache& cache() {
    static auto& c = *new DecodedCache;
    return c;
}

std::string cacheKey(const std::string& path) {
    char dir[4096];
    const char* cwd = getcwd(dir, sizeof dir);
    return std::string(cwd ? cwd : "") + '\0' + path;
}

// Under the cache's lock: the entry is asked for by the screen set now current.
void touch(const DecodedCache& c, DecodedSamples& entry) {
    entry.screen = c.screen;
    entry.shell = entry.shell || c.shell;
}

// The entry of key, once no prefetch has it still to decode; none when the file was never loaded.
std::optional<DecodedSamples> lookUp(const std::string& key) {
    DecodedCache& c = cache();
    std::unique_lock<std::mutex> lock(c.mutex);
    c.changed.wait(lock, [&] { return c.pending.count(key) == 0; });
    const auto found = c.files.find(key);
    if (found == c.files.end()) return std::nullopt;
    touch(c, found->second);
    return found->second;
}

// What reading and decoding the file gave: samples, or a failure worth remembering (not a lack of memory).
void store(const std::string& key, std::shared_ptr<platform::PcmBuffer> pcm, uint32_t length, int error) {
    if (error == kNoMemory) return;
    DecodedCache& c = cache();
    std::lock_guard<std::mutex> lock(c.mutex);
    DecodedSamples& entry = c.files[key];
    entry.pcm = std::move(pcm);
    entry.length = length;
    entry.error = error;
    touch(c, entry);
}

// Reads and decodes a sound file: 0, a file error (12, 13) or the decoder's.
int decodeFile(const std::string& path, std::shared_ptr<platform::PcmBuffer>* pcm, uint32_t* length) {
    std::FILE* file = openGameFile(path, "rb");
    if (!file) return kFileMissing;
    const long size = fileSize(file);
    std::vector<uint8_t> block;
    int result = 0;
    try {
        if (size < 0) result = kNoMemory;
        if (size > 0) block.resize(static_cast<size_t>(size));
    } catch (const std::bad_alloc&) {
        result = kNoMemory;
    }
    // A short read leaves only what was really read for the parser.
    const size_t got = result == 0 && size > 0 ? std::fread(block.data(), 1, block.size(), file) : 0;
    std::fclose(file);
    if (result != 0) return result;
    return decodeWav(block.data(), got, pcm, length);
}

// Reads, decodes and keeps one file, recording a failure.
int decodeAndKeep(const std::string& path, const std::string& key, DecodedSamples* out) {
    std::shared_ptr<platform::PcmBuffer> pcm;
    uint32_t length = 0;
    const int result = decodeFile(path, &pcm, &length);
    if (result != 0) {
        recordLoadError(path);
        pcm.reset();
        length = 0;
    }
    store(key, pcm, length, result);
    if (out) *out = DecodedSamples{std::move(pcm), length, result};
    return result;
}

// On a test's or the runner's clock sounds keep its time: nothing waits for the device.
bool followsClock() {
    return !systemClockInUse();
}

}  // namespace

void clearDecodedSounds() {
    DecodedCache& c = cache();
    std::map<std::string, DecodedSamples> gone;  // freed after the lock is dropped
    std::lock_guard<std::mutex> lock(c.mutex);
    gone.swap(c.files);
}

void beginScreenSounds(bool shell) {
    DecodedCache& c = cache();
    std::lock_guard<std::mutex> lock(c.mutex);
    ++c.screen;
    c.shell = shell;
    std::erase_if(c.files, [](const auto& entry) { return !entry.second.pcm; });
}

void releaseSoundsOfScreensLeft() {
    DecodedCache& c = cache();
    std::vector<std::shared_ptr<platform::PcmBuffer>> gone;  // freed after the lock is dropped
    std::lock_guard<std::mutex> lock(c.mutex);
    for (auto entry = c.files.begin(); entry != c.files.end();) {
        DecodedSamples& e = entry->second;
        if (e.shell || e.screen == c.screen) {
            ++entry;
            continue;
        }
        gone.push_back(std::move(e.pcm));
        entry = c.files.erase(entry);
    }
}

size_t decodedSoundCount() {
    DecodedCache& c = cache();
    std::lock_guard<std::mutex> lock(c.mutex);
    return c.files.size();
}

size_t decodedSoundBytes() {
    DecodedCache& c = cache();
    std::lock_guard<std::mutex> lock(c.mutex);
    size_t bytes = 0;
    for (const auto& entry : c.files)
        if (entry.second.pcm) bytes += entry.second.pcm->samples.size() * sizeof(int16_t);
    return bytes;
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
    std::optional<DecodedSamples> samples = lookUp(key);
    if (!samples) {
        samples.emplace();
        decodeAndKeep(path, key, &*samples);
    } else if (samples->error != 0) {
        recordLoadError(path);  // failed again, without looking for the file
    }
    const int result = samples->error;
    if (result == kFileMissing || result == kNoMemory) return result;  // the sound keeps what it held
    if (result != 0) {
        // Nothing of a file that does not decode is kept, as with bytes given in memory.
        release();
        soundSystem = system;
        return result;
    }
    adoptSamples(system, std::move(samples->pcm), samples->length, voiceTotal);
    return 0;
}

int preloadSound(SoundSystem* system, const std::string& path) {
    if (!system || !system->device) return kNoDevice;
    // Nothing is held but the samples kept, so a deferred preload captures no object.
    if (DeferredLoads::collecting()) {
        DeferredLoads::runOrDefer([system, path] { preloadSound(system, path); });
        return 0;
    }
    const std::string key = cacheKey(path);
    if (const std::optional<DecodedSamples> known = lookUp(key)) {
        if (known->error != 0) recordLoadError(path);
        return known->error;
    }
    return decodeAndKeep(path, key, nullptr);
}

struct SoundPrefetch::Run {
    std::atomic<bool> stopAsked{false};
    std::vector<std::pair<std::string, std::string>> files;  // path and key, each still pending
    std::thread thread;

    void decodeAll() {
        DecodedCache& c = cache();
        size_t next = 0;
        for (; next < files.size() && !stopAsked.load(std::memory_order_relaxed); ++next) {
            decodeAndKeep(files[next].first, files[next].second, nullptr);
            std::lock_guard<std::mutex> lock(c.mutex);
            c.pending.erase(c.pending.find(files[next].second));
            c.changed.notify_all();
        }
        // Stopped: no load may go on waiting for what is left.
        std::lock_guard<std::mutex> lock(c.mutex);
        for (; next < files.size(); ++next) c.pending.erase(c.pending.find(files[next].second));
        --c.prefetches;
        c.changed.notify_all();
    }
};

SoundPrefetch::~SoundPrefetch() {
    stop();
}

void SoundPrefetch::start(SoundSystem* system, std::vector<std::string> paths) {
    stop();
    if (!system || !system->device) return;
    auto run = std::make_shared<Run>();
    DecodedCache& c = cache();
    {
        std::lock_guard<std::mutex> lock(c.mutex);
        for (std::string& path : paths) {
            std::string key = cacheKey(path);
            const auto found = c.files.find(key);
            if (found != c.files.end()) {
                touch(c, found->second);  // already decoded: kept for this screen too
                continue;
            }
            c.pending.insert(key);
            run->files.emplace_back(std::move(path), std::move(key));
        }
        if (run->files.empty()) return;
        ++c.prefetches;
    }
    try {
        run->thread = std::thread([run] { run->decodeAll(); });
    } catch (const std::system_error&) {
        run->decodeAll();  // no thread to be had: decoded here instead
    }
    run_ = std::move(run);
}

void SoundPrefetch::stop() {
    if (!run_) return;
    run_->stopAsked.store(true, std::memory_order_relaxed);
    if (run_->thread.joinable()) run_->thread.join();
    run_.reset();
}

void waitForSoundPrefetches() {
    DecodedCache& c = cache();
    std::unique_lock<std::mutex> lock(c.mutex);
    c.changed.wait(lock, [&] { return c.prefetches == 0; });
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

uint32_t Sound::lengthMs() const {
    const uint64_t frames = pcm ? pcm->frames() : 0;
    return static_cast<uint32_t>((frames * 1000 + platform::kMixRate - 1) / platform::kMixRate);
}

bool Sound::soundingByClock(const Voice& voice) const {
    if (!voice.clockPlaying) return false;
    return voice.clockLoop || timeGetTime() - voice.clockStart < lengthMs();
}

// How far into the sound the voice is on the clock (0 once it has played to its end).
uint32_t Sound::clockPosition(const Voice& voice) const {
    if (!voice.clockPlaying) return voice.clockResume;
    const uint32_t elapsed = timeGetTime() - voice.clockStart;
    const uint32_t length = lengthMs();
    if (elapsed < length) return elapsed;
    return voice.clockLoop && length > 0 ? elapsed % length : 0;
}

int Sound::startVoice(int volume, bool loop, int* outVoice) {
    if (outVoice) *outVoice = -1;
    if (!soundSystem || !soundSystem->device) return kNoDevice;
    platform::Mixer* mixer = soundSystem->device;
    const bool byClock = followsClock();
    int chosen = -1;
    for (int i = 0; i < static_cast<int>(voices.size()); ++i) {
        const Voice& v = voices[static_cast<size_t>(i)];
        const bool busy = byClock ? soundingByClock(v) : mixer->isVoicePlaying(v.id);
        if (v.id >= 0 && !v.held && !busy) {
            chosen = i;
            break;
        }
    }
    if (chosen < 0) return kNoFreeVoice;
    Voice& voice = voices[static_cast<size_t>(chosen)];
    if (!mixer->setVoiceAttenuation(voice.id, volume)) return kVolumeFailed;
    if (byClock) {
        // The device may not have reached the end the clock has: the voice starts over where the clock says.
        const uint32_t from = clockPosition(voice);
        if (mixer->isVoicePlaying(voice.id)) mixer->stopVoice(voice.id, from == 0);
        voice.clockStart = timeGetTime() - from;
        voice.clockResume = 0;
        voice.clockLoop = loop;
        voice.clockPlaying = true;
    }
    // From the voice's current position: a halted voice resumes where it stopped.
    if (!mixer->playVoice(voice.id, loop)) {
        voice.clockPlaying = false;
        return kPlayFailed;
    }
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
    // A test's or the runner's clock stands still meanwhile, so there the wait ends at once.
    while (!followsClock() && isPlaying(voice)) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    // The voice was held only for the wait; without this each call would use up one voice for good.
    stopVoice(voice);
    return 0;
}

bool Sound::isPlaying(int voice) const {
    if (!soundSystem || !soundSystem->device || voice < 0 || voice >= static_cast<int>(voices.size()))
        return false;
    const Voice& v = voices[static_cast<size_t>(voice)];
    if (followsClock()) return soundingByClock(v);
    return soundSystem->device->isVoicePlaying(v.id);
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
    v.clockResume = rewind ? 0 : clockPosition(v);
    v.clockPlaying = false;
    v.held = 0;
    return 0;
}

int Sound::stopAll() {
    if (!soundSystem || !soundSystem->device) return kNoDevice;
    for (Voice& v : voices) {
        soundSystem->device->stopVoice(v.id, true);
        v.clockPlaying = false;
        v.clockResume = 0;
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
