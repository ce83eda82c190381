#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/music.h"
#include "engine/sound.h"
#include "platform/mixer.h"

namespace {

// Restores SDL_AUDIODRIVER when a test has changed it.
class AudioDriverVariable {
public:
    AudioDriverVariable() {
        const char* v = std::getenv("SDL_AUDIODRIVER");
        had_ = v != nullptr;
        if (had_) old_ = v;
    }
    ~AudioDriverVariable() {
        if (had_)
            setenv("SDL_AUDIODRIVER", old_.c_str(), 1);
        else
            unsetenv("SDL_AUDIODRIVER");
    }

private:
    bool had_ = false;
    std::string old_;
};

std::shared_ptr<platform::PcmBuffer> constant(size_t frames, int16_t value) {
    auto b = std::make_shared<platform::PcmBuffer>();
    b->samples.assign(frames * platform::kMixChannels, value);
    return b;
}

}  // namespace

// First of the suite: a fallback to the silent device stays chosen for the rest of the process.
// Where ALSA has no card, the start says so in one line instead of ALSA's own complaints.
TEST(Mixer, NoSoundCardIsOneQuietLine) {
    AudioDriverVariable keep;
    setenv("SDL_AUDIODRIVER", "alsa", 1);
    platform::Mixer mixer;
    ::testing::internal::CaptureStderr();
    const bool opened = mixer.openDevice();
    const std::string said = ::testing::internal::GetCapturedStderr();
    mixer.closeDevice();
    EXPECT_TRUE(opened);
    if (said.empty()) GTEST_SKIP() << "this machine has a sound device";
    EXPECT_EQ(said, "No sound device found: the game runs silently.\n");
}

TEST(Mixer, WithoutSoundHardwareTheGameStillStarts) {
    AudioDriverVariable keep;
    setenv("SDL_AUDIODRIVER", "nosuchdriver", 1);
    SoundSystem sound;
    EXPECT_EQ(sound.init(nullptr), 0);
    ASSERT_NE(sound.device, nullptr);
    EXPECT_TRUE(sound.device->deviceOpen());
    MusicSystem music;
    EXPECT_EQ(music.init(nullptr), 0u);
    EXPECT_EQ(music.performance, sound.device);  // one device for effects and music
    music.shutdown();
    EXPECT_TRUE(sound.device->deviceOpen());
    platform::Mixer* device = sound.device;
    sound.shutdown();
    EXPECT_FALSE(device->deviceOpen());
}

TEST(Mixer, BusesScaleTheirVoicesAndGoAway) {
    platform::Mixer mixer;
    int bus = mixer.createBus();
    ASSERT_GT(bus, 0);
    int a = mixer.createVoice(constant(10, 10000), bus);
    int b = mixer.createVoice(constant(10, 1000), 0);
    mixer.playVoice(a, false);
    mixer.playVoice(b, false);
    mixer.setBusAttenuation(bus, -600);
    int16_t out[2];
    mixer.render(out, 1);
    EXPECT_EQ(out[0], 1000 + 5012);  // 10000 × 10^(-600/2000), plus the untouched voice
    mixer.setBusAttenuation(bus, platform::kSilentAttenuation);
    mixer.render(out, 1);
    EXPECT_EQ(out[0], 1000);
    mixer.destroyBus(bus);
    EXPECT_EQ(mixer.voiceCount(), 1u);
    EXPECT_FALSE(mixer.setBusAttenuation(bus, 0));
    mixer.destroyBus(0);  // the master bus stays
    EXPECT_EQ(mixer.busCount(), 1u);
}

TEST(Mixer, StreamsPlayWhatIsQueued) {
    platform::Mixer mixer;
    int s = mixer.createStream();
    const int16_t samples[] = {100, -100, 200, -200, 300, -300};
    mixer.queueStream(s, samples, 3);
    EXPECT_EQ(mixer.streamQueuedFrames(s), 3u);
    int16_t out[8];
    mixer.render(out, 4);
    const int16_t expected[] = {100, -100, 200, -200, 300, -300, 0, 0};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(out[i], expected[i]) << i;
    EXPECT_EQ(mixer.streamPlayedFrames(s), 3u);
    EXPECT_EQ(mixer.streamQueuedFrames(s), 0u);
    mixer.destroyStream(s);
    mixer.queueStream(s, samples, 3);  // a stream that is gone takes nothing
    mixer.render(out, 1);
    EXPECT_EQ(out[0], 0);
}

TEST(Mixer, GainOfAttenuation) {
    struct Case {
        int attenuation;
        double gain;
    };
    const Case cases[] = {{0, 1.0},        {100, 1.0},   {-2000, 0.1}, {-4000, 0.01},
                          {-9599, 1.6e-5}, {-9600, 0.0}, {-10000, 0.0}};
    for (const Case& c : cases) EXPECT_NEAR(platform::gainOf(c.attenuation), c.gain, 1e-6) << c.attenuation;
}
