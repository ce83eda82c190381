#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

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

// Between two blocks a stream's heard position moves on with the device's clock, up to the block's end,
// and the next block starts where the last one ended.
TEST(Mixer, AStreamsHeardPositionMovesOnBetweenBlocks) {
    platform::Mixer mixer;
    int64_t nowUs = 1000000;
    mixer.setDeviceClock([&nowUs] { return nowUs; });
    const int s = mixer.createStream();
    const std::vector<int16_t> samples(2 * 441 * 3, 7);  // three 10 ms blocks
    mixer.queueStream(s, samples.data(), 441 * 3);
    EXPECT_EQ(mixer.streamHeardFrames(s), 0u);
    std::vector<int16_t> out(2 * 441);
    mixer.render(out.data(), 441);
    struct Case {
        int64_t afterUs;
        uint64_t heard;
    };
    const Case firstBlock[] = {{0, 0}, {5000, 220}, {9990, 440}, {10000, 441}, {30000, 441}};
    for (const Case& c : firstBlock) {
        nowUs = 1000000 + c.afterUs;
        EXPECT_EQ(mixer.streamHeardFrames(s), c.heard) << c.afterUs;
    }
    mixer.render(out.data(), 441);  // mixed late, the first block heard whole: on from there
    EXPECT_EQ(mixer.streamHeardFrames(s), 441u);
    nowUs += 5000;
    EXPECT_EQ(mixer.streamHeardFrames(s), 441u + 220u);
    EXPECT_EQ(mixer.streamPlayedFrames(s), 882u);
    mixer.clearStream(s);
    EXPECT_EQ(mixer.streamHeardFrames(s), 0u);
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

// Silence costs nothing: the device pauses once nothing sounds. A sound started on the paused device
// wakes it and plays from its first sample, nothing of it lost, and the device pauses again after it.
TEST(Mixer, ASoundStartedOnAPausedDevicePlaysFromItsFirstSample) {
    AudioDriverVariable keep;
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    platform::Mixer mixer;
    ASSERT_TRUE(mixer.openDevice());
    std::mutex heardLock;
    std::vector<int16_t> heard;
    mixer.setRenderTap([&](const int16_t* frames, int count) {
        std::lock_guard<std::mutex> guard(heardLock);
        heard.insert(heard.end(), frames, frames + count * platform::kMixChannels);
    });
    const auto waitFor = [](const std::function<bool()>& done) {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done() && std::chrono::steady_clock::now() < limit)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return done();
    };
    ASSERT_TRUE(waitFor([&] { return mixer.devicePaused(); })) << "nothing sounds: the device pauses";
    auto ramp = std::make_shared<platform::PcmBuffer>();
    constexpr int kFrames = 3000;  // longer than one block of the device
    for (int i = 0; i < kFrames; ++i)
        ramp->samples.insert(ramp->samples.end(), 2, static_cast<int16_t>(i + 1));
    const int voice = mixer.createVoice(ramp);
    EXPECT_TRUE(mixer.devicePaused()) << "a voice made is not a voice played";
    {
        std::lock_guard<std::mutex> guard(heardLock);
        heard.clear();
    }
    ASSERT_TRUE(mixer.playVoice(voice, false));
    EXPECT_FALSE(mixer.devicePaused()) << "resumed before the sound is mixed";
    ASSERT_TRUE(waitFor([&] { return !mixer.isVoicePlaying(voice) && mixer.devicePaused(); }));
    mixer.setRenderTap(nullptr);
    mixer.closeDevice();

    const auto first = std::find_if(heard.begin(), heard.end(), [](int16_t s) { return s != 0; });
    ASSERT_NE(first, heard.end()) << "the sound was mixed";
    const size_t at = static_cast<size_t>(first - heard.begin());
    ASSERT_GE(heard.size(), at + kFrames * 2);
    for (int i = 0; i < kFrames; ++i) {
        ASSERT_EQ(heard[at + 2 * static_cast<size_t>(i)], i + 1) << "frame " << i;
        ASSERT_EQ(heard[at + 2 * static_cast<size_t>(i) + 1], i + 1) << "frame " << i;
    }
}
