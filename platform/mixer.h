#pragma once
// The game's one audio mixer: sound effects, music tracks and movie sound all end up here.
// Everything is held in the device format (44100 Hz, stereo, signed 16-bit); buffers are converted
// once when they are loaded and then shared by every voice that plays them.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace platform {

constexpr int kMixRate = 44100;
constexpr int kMixChannels = 2;
// At or below this attenuation (hundredths of a decibel) a voice or bus is silent.
constexpr int kSilentAttenuation = -9600;

// Interleaved stereo S16 frames at kMixRate.
struct PcmBuffer {
    std::vector<int16_t> samples;
    size_t frames() const { return samples.size() / kMixChannels; }
};

// How the source samples of a WAV file are laid out.
struct PcmSourceFormat {
    int formatTag = 1;  // 1 integer PCM, 3 IEEE float
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    int blockAlign = 0;
};

// Converts raw sample bytes to the mixer format (any channel count, 8/16/24/32-bit integer or 32/64-bit
// float, any rate). Null for a format it cannot read. Only whole frames are used.
std::shared_ptr<PcmBuffer> convertPcm(const uint8_t* data, size_t bytes, const PcmSourceFormat& format);

// Linear gain of an attenuation in hundredths of a decibel: 10^(att / 2000), 0 at kSilentAttenuation.
double gainOf(int attenuation);

class Mixer {
public:
    Mixer();
    ~Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    // The one device the game plays through; never destroyed, so objects freed at exit may still use it.
    static Mixer& shared();

    // Opens the audio device (counted: each successful call needs one closeDevice). Falls back to SDL's
    // dummy driver when no real device opens, so the game runs silently. False only when even that fails.
    // The open device is paused while nothing sounds (no voice, music or movie sound; a loop on a muted
    // bus does not count) and resumed by whatever starts a sound, before it is mixed.
    bool openDevice();
    void closeDevice();
    bool deviceOpen() const;
    bool devicePaused() const;

    // Mixes `frames` stereo frames into out; the device callback calls this, tests call it directly.
    void render(int16_t* out, int frames);

    // Buses group voices under one extra gain (a music track's own path). Bus 0 always exists at full gain.
    int createBus();
    void destroyBus(int bus);  // removes its voices too
    bool setBusAttenuation(int bus, int attenuation);
    int busAttenuation(int bus) const;

    // Voices play a shared buffer from their own position.
    int createVoice(std::shared_ptr<const PcmBuffer> buffer, int bus = 0);
    void destroyVoice(int voice);
    bool setVoiceAttenuation(int voice, int attenuation);
    // Plays from the current position. A voice that reaches its end stops and rewinds.
    bool playVoice(int voice, bool loop);
    // Stops a voice; rewind puts its position back to the start.
    bool stopVoice(int voice, bool rewind);
    bool isVoicePlaying(int voice) const;
    // A voice that removes itself when it ends: one instance of a music segment. Returns its id or -1.
    int startInstance(std::shared_ptr<const PcmBuffer> buffer, int bus, bool loop);
    // Stops and removes every voice playing that buffer.
    void stopInstancesOf(const PcmBuffer* buffer);
    int playingInstancesOf(const PcmBuffer* buffer) const;

    // Streams are fed while they play (movie sound). Frames are interleaved stereo S16.
    int createStream(int bus = 0);
    void destroyStream(int stream);
    void queueStream(int stream, const int16_t* samples, size_t frames);
    void clearStream(int stream);
    size_t streamQueuedFrames(int stream) const;
    // Frames taken from the stream by the blocks mixed so far.
    uint64_t streamPlayedFrames(int stream) const;
    // Frames of the stream heard by now: the last block mixed counts as far as the time since it was
    // mixed goes, so a position read between two blocks moves on smoothly (a movie's frames keep their
    // pace however long the device's blocks are). Never goes back.
    uint64_t streamHeardFrames(int stream) const;

    size_t voiceCount() const;
    size_t busCount() const;  // the master bus included

    // For tests: called with every block render mixed, on the thread that mixed it.
    void setRenderTap(std::function<void(const int16_t* frames, int count)> tap);
    // For tests: the device's clock in microseconds (a steady clock by default), which stamps each block
    // mixed for streamHeardFrames.
    void setDeviceClock(std::function<int64_t()> microseconds);

private:
    struct VoiceState {
        int id;
        int bus;
        std::shared_ptr<const PcmBuffer> buffer;
        size_t position = 0;
        double gain = 1.0;
        bool playing = false;
        bool loop = false;
        bool instance = false;  // removed when it ends
    };
    struct StreamState {
        int id = 0;
        int bus = 0;
        std::deque<int16_t> queue;
        uint64_t played = 0;
        uint64_t lastBlock = 0;  // of played, the frames the last block took
    };
    struct BusState {
        int id;
        int attenuation = 0;
        double gain = 1.0;
    };

    VoiceState* findVoice(int id);
    const VoiceState* findVoice(int id) const;
    StreamState* findStream(int id);
    const StreamState* findStream(int id) const;
    const BusState* findBus(int id) const;
    double busGainLocked(int bus) const;
    bool soundingLocked() const;
    // After anything that may make the mix sound: a paused device runs again.
    struct ResumeAfter;
    void resumeIfSounding();
    static void setDevicePaused(uint32_t device, bool paused);  // SDL's side

    mutable std::mutex lock_;  // held by the device callback while it mixes
    std::vector<VoiceState> voices_;
    std::vector<StreamState> streams_;
    std::vector<BusState> buses_;
    std::vector<float> accumulator_;
    int nextId_ = 1;
    int openCount_ = 0;
    uint32_t device_ = 0;
    bool paused_ = false;  // asked of the device; under lock_
    std::function<void(const int16_t*, int)> tap_;
    std::function<int64_t()> deviceClock_;
    int64_t mixedAtUs_ = 0;  // when the last block was mixed, by deviceClock_
};

}  // namespace platform
