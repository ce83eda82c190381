#pragma once
// Sound effects: one WAV held once and played through several voices of the shared mixer.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

class Window;
namespace platform {
class Mixer;
struct PcmBuffer;
}  // namespace platform

class SoundSystem {
public:
    SoundSystem() = default;
    virtual ~SoundSystem();
    // 0, 16 (no device), 17 (refused).
    int init(Window* window);
    void shutdown();
    platform::Mixer* device = nullptr;
};
extern SoundSystem soundSystem;

struct Voice {
    int id = -1;  // the mixer voice, -1 when it could not be created
    uint8_t held = 0;
    // On a test's or the runner's clock a voice plays by that clock, not by the device's real time, so a
    // screen that waits for a sound's end does the same every run.
    bool clockPlaying = false;
    bool clockLoop = false;
    uint32_t clockStart = 0;   // when its first frame would have sounded
    uint32_t clockResume = 0;  // ms into the sound where a halt left it
};

class Sound {
public:
    Sound() = default;
    virtual ~Sound();
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    // While a DeferredLoads collects on this thread (a screen being built), the load waits there and
    // this returns 0 with the sound still empty.
    int load(SoundSystem* soundSystem, const std::string& path, int voices);
    int loadFromFile(SoundSystem* soundSystem, std::FILE* file, int voices, long size);
    int loadFromMemory(SoundSystem* soundSystem, const uint8_t* bytes, int voices, long size);
    // volume in hundredths of a decibel (0 full).
    int play(int volume, int* outVoice = nullptr);
    int playLooping(int volume, int* outVoice = nullptr);
    int playAndWait(int volume);
    bool isPlaying(int voice) const;
    int stopVoice(int voice);
    int haltVoice(int voice);
    int stopAll();
    void release();
    bool isLoaded() const { return !voices.empty(); }

    std::vector<Voice> voices;
    int voiceCount = 0;
    uint32_t pcmLength = 0;
    std::shared_ptr<platform::PcmBuffer> pcm;  // converted once to the mixer's format, shared by the voices
    SoundSystem* soundSystem = nullptr;

private:
    void adoptSamples(SoundSystem* system, std::shared_ptr<platform::PcmBuffer> samples, uint32_t length,
                      int voiceTotal);
    void setUpVoices(platform::Mixer* mixer, int voiceTotal);
    int startVoice(int volume, bool loop, int* outVoice);
    int endHold(int voice, bool rewind);
    bool soundingByClock(const Voice& voice) const;
    uint32_t clockPosition(const Voice& voice) const;
    uint32_t lengthMs() const;
};

// Forgets every sound decoded so far (the next load of each reads its file again).
void clearDecodedSounds();
// Decodes a sound file into the samples kept per file, so that loading it later (a one-shot while
// playing) is a lookup rather than a file read. For the loader thread.
int preloadSound(SoundSystem* soundSystem, const std::string& path);

// Decoded samples follow the screens. beginScreenSounds, once the screen left is gone and before the new
// one loads: remembered failures are forgotten (a file may be back), and what the new screen loads is
// kept while it is current; for a shell screen (not a machine), for good. releaseSoundsOfScreensLeft,
// once the new screen has loaded: the samples only machines left asked for are freed.
void beginScreenSounds(bool shell);
void releaseSoundsOfScreensLeft();
// Files held decoded (failures remembered included) and the bytes of their samples.
size_t decodedSoundCount();
size_t decodedSoundBytes();

// Decodes sounds on a thread of its own, in order, so that a screen is entered without waiting for them.
// A load of a file still waiting here waits for that file alone; the thread stops between files when
// the object goes.
class SoundPrefetch {
public:
    SoundPrefetch() = default;
    ~SoundPrefetch();
    SoundPrefetch(const SoundPrefetch&) = delete;
    SoundPrefetch& operator=(const SoundPrefetch&) = delete;

    void start(SoundSystem* soundSystem, std::vector<std::string> paths);
    void stop();

private:
    struct Run;
    std::shared_ptr<Run> run_;
};
// Returns once no SoundPrefetch has files left (the runner, so that every run records the same).
void waitForSoundPrefetches();

// v is the 0-100 setting; 0 plays nothing.
int effectAttenuation(int v, bool fullScale);
void playSound(Sound* sound, int v, bool fullScale = false);
void playSoundAndWait(Sound* sound, int v);
void playSoundLooping(Sound* sound, int v);
