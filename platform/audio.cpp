// The SDL side of the mixer: one playback device whose callback renders the mix.
#include <SDL.h>

#include <cstdio>
#include <cstring>
#include <mutex>

#include "platform/mixer.h"

namespace platform {

namespace {

void SDLCALL mixCallback(void* userdata, Uint8* stream, int len) {
    auto* mixer = static_cast<Mixer*>(userdata);
    mixer->render(reinterpret_cast<int16_t*>(stream), len / static_cast<int>(kMixChannels * sizeof(int16_t)));
}

SDL_AudioDeviceID openWithCurrentDriver(Mixer* mixer) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return 0;
    // A driver that lists no playback device has none to open; opening anyway makes ALSA print its
    // failure on standard error, line after line. -1 means the driver cannot tell: then it is tried.
    if (SDL_GetNumAudioDevices(0) == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return 0;
    }
    SDL_AudioSpec want{};
    want.freq = kMixRate;
    want.format = AUDIO_S16SYS;
    want.channels = kMixChannels;
    // 46 ms a block: the device's thread wakes half as often as with 1024, at a latency players do not
    // notice; movies read their sound's position between blocks (streamHeardFrames).
    want.samples = 2048;
    want.callback = mixCallback;
    want.userdata = mixer;
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts to whatever the hardware wants.
    SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (id == 0) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return id;
}

}  // namespace

Mixer::~Mixer() {
    closeDevice();
}

bool Mixer::openDevice() {
    if (openCount_ > 0) {
        ++openCount_;
        return true;
    }
    SDL_AudioDeviceID id = openWithCurrentDriver(this);
    if (id == 0) {
        // No sound hardware: the dummy driver consumes the mix in real time, so everything still plays
        // (and ends) on schedule, only silently.
        // Override: the hint must win over an SDL_AUDIODRIVER variable naming a driver that failed.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        id = openWithCurrentDriver(this);
        if (id != 0) std::fprintf(stderr, "No sound device found: the game runs silently.\n");
    }
    if (id == 0) return false;
    {
        std::lock_guard<std::mutex> guard(lock_);
        device_ = id;
        paused_ = false;
    }
    openCount_ = 1;
    // It runs until its first silent block pauses it.
    SDL_PauseAudioDevice(id, 0);
    return true;
}

void Mixer::closeDevice() {
    if (openCount_ == 0) return;
    if (--openCount_ > 0) return;
    SDL_CloseAudioDevice(device_);
    {
        std::lock_guard<std::mutex> guard(lock_);
        device_ = 0;
        paused_ = false;
    }
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool Mixer::deviceOpen() const {
    return openCount_ > 0;
}

bool Mixer::devicePaused() const {
    uint32_t device = 0;
    {
        std::lock_guard<std::mutex> guard(lock_);
        device = device_;
    }
    return device != 0 && SDL_GetAudioDeviceStatus(device) == SDL_AUDIO_PAUSED;
}

void Mixer::setDevicePaused(uint32_t device, bool paused) {
    // SDL's device lock is recursive: the device's own thread may pause it from inside its callback.
    if (device != 0) SDL_PauseAudioDevice(device, paused ? 1 : 0);
}

}  // namespace platform
