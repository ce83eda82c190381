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
};

// Forgets every sound decoded so far (the next load of each reads its file again).
void clearDecodedSounds();
// Decodes a sound file into the samples kept per file, so that loading it later (a one-shot while
// playing) is a lookup rather than a file read. For the loader thread.
int preloadSound(SoundSystem* soundSystem, const std::string& path);

// v is the 0-100 setting; 0 plays nothing.
int effectAttenuation(int v, bool fullScale);
void playSound(Sound* sound, int v, bool fullScale = false);
void playSoundAndWait(Sound* sound, int v);
void playSoundLooping(Sound* sound, int v);
