#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/clock.h"
#include "engine/deferred_loads.h"
#include "engine/load_errors.h"
#include "engine/sound.h"
#include "platform/mixer.h"
#include "wav_builder.h"

using namespace wavtest;

namespace {

class SoundTest : public ::testing::Test {
protected:
    void SetUp() override { system.device = &mixer; }

    int load(Sound& sound, const std::vector<uint8_t>& file, int voices) {
        return sound.loadFromMemory(&system, file.data(), voices, static_cast<long>(file.size()));
    }
    // Renders n frames and returns the left channel of the first.
    int16_t render(int frames = 1) {
        std::vector<int16_t> out(static_cast<size_t>(frames) * 2);
        mixer.render(out.data(), frames);
        return out[0];
    }

    platform::Mixer mixer;
    SoundSystem system;
};

}  // namespace

TEST_F(SoundTest, VolumeTable) {
    struct Case {
        const char* name;
        int v;
        bool fullScale;
        int attenuation;  // -1 for nothing played
    };
    const Case cases[] = {
        {"zero plays nothing", 0, false, -1},
        {"one", 1, false, -3000},
        {"ninety truncates 62.99", 90, false, -1140},
        {"full volume", 100, false, -900},
        {"full scale", 100, true, 0},
        {"full scale ninety", 90, true, -300},
        {"above 100 plays as 100", 1000, false, -900},
        {"int max at full scale", 2147483647, true, 0},
    };
    const int16_t amplitude = 20000;
    for (const Case& c : cases) {
        Sound sound;
        ASSERT_EQ(load(sound, constantWav(64, amplitude), 1), 0);
        if (c.attenuation != -1) {
            EXPECT_EQ(effectAttenuation(c.v, c.fullScale), c.attenuation) << c.name;
        }
        playSound(&sound, c.v, c.fullScale);
        EXPECT_EQ(sound.isPlaying(0), c.attenuation != -1) << c.name;
        int expected =
            c.attenuation == -1
                ? 0
                : static_cast<int>(std::lround(amplitude * std::pow(10.0, c.attenuation / 2000.0)));
        EXPECT_NEAR(render(), expected, 1) << c.name;
    }
}

TEST_F(SoundTest, AdditiveMixSaturates) {
    Sound a, b;
    ASSERT_EQ(load(a, constantWav(16, 30000), 1), 0);
    ASSERT_EQ(load(b, constantWav(16, 30000), 1), 0);
    a.play(0);
    b.play(0);
    EXPECT_EQ(render(), 32767);
    Sound c, d;
    ASSERT_EQ(load(c, constantWav(16, -30000), 1), 0);
    ASSERT_EQ(load(d, constantWav(16, -30000), 1), 0);
    render(16);
    c.play(0);
    d.play(0);
    EXPECT_EQ(render(), -32768);
}

TEST_F(SoundTest, OneVoicePlayedTwice) {
    Sound sound;
    ASSERT_EQ(load(sound, constantWav(100, 1000), 1), 0);
    EXPECT_EQ(sound.play(0), 0);
    EXPECT_EQ(sound.play(0), 20);
    render(99);
    EXPECT_EQ(sound.play(0), 20);
    render(1);  // the last frame: the voice is free again
    EXPECT_FALSE(sound.isPlaying(0));
    EXPECT_EQ(sound.play(0), 0);
}

TEST_F(SoundTest, HeldVoicesAreNotChosen) {
    Sound sound;
    ASSERT_EQ(load(sound, constantWav(10, 1000), 3), 0);
    int v = -1;
    ASSERT_EQ(sound.play(0, &v), 0);
    EXPECT_EQ(v, 0);
    render(10);  // voice 0 has finished but stays held
    ASSERT_FALSE(sound.isPlaying(0));
    ASSERT_EQ(sound.play(0, &v), 0);
    EXPECT_EQ(v, 1);
    ASSERT_EQ(sound.play(0), 0);  // voice 2, not kept
    EXPECT_EQ(sound.play(0, &v), 20);
    EXPECT_EQ(v, -1);
    EXPECT_EQ(sound.stopVoice(0), 0);
    ASSERT_EQ(sound.play(0, &v), 0);
    EXPECT_EQ(v, 0);
    EXPECT_EQ(sound.stopAll(), 0);
    for (const Voice& voice : sound.voices) EXPECT_EQ(voice.held, 0);
}

TEST_F(SoundTest, HaltResumesAndStopRewinds) {
    Sound sound;
    ASSERT_EQ(load(sound, rampWav(1000), 1), 0);
    int v = -1;
    ASSERT_EQ(sound.play(0, &v), 0);
    render(100);
    EXPECT_EQ(sound.haltVoice(v), 0);
    EXPECT_FALSE(sound.isPlaying(v));
    EXPECT_EQ(render(), 0);
    ASSERT_EQ(sound.play(0, &v), 0);
    EXPECT_EQ(render(), 100);  // resumed mid-sound
    EXPECT_EQ(sound.stopVoice(v), 0);
    ASSERT_EQ(sound.play(0, &v), 0);
    EXPECT_EQ(render(), 0);  // from the start
}

TEST_F(SoundTest, StopLeavesUnheldVoicesAlone) {
    Sound sound;
    ASSERT_EQ(load(sound, constantWav(100, 1000), 1), 0);
    ASSERT_EQ(sound.play(0), 0);
    EXPECT_EQ(sound.stopVoice(0), 0);
    EXPECT_EQ(sound.haltVoice(0), 0);
    EXPECT_TRUE(sound.isPlaying(0));
    EXPECT_EQ(sound.stopVoice(1), 55);
    EXPECT_EQ(sound.haltVoice(-1), 55);
    EXPECT_FALSE(sound.isPlaying(7));
}

TEST_F(SoundTest, LoopingPlaysUntilStopped) {
    Sound sound;
    ASSERT_EQ(load(sound, rampWav(10), 1), 0);
    playSoundLooping(&sound, 100);
    playSoundLooping(&sound, 100);  // one voice: asking again keeps one copy
    render(25);
    EXPECT_TRUE(sound.isPlaying(0));
    EXPECT_NEAR(render(), 5 * std::pow(10.0, -900 / 2000.0), 1);
    sound.stopAll();
    EXPECT_FALSE(sound.isPlaying(0));
    EXPECT_EQ(render(), 0);
}

TEST_F(SoundTest, PlayAndWaitGivesItsVoiceBack) {
    Sound sound;
    ASSERT_EQ(load(sound, constantWav(4410, 1000), 1), 0);
    std::atomic<bool> done{false};
    std::thread device([&] {
        std::vector<int16_t> out(2 * 64);
        while (!done) mixer.render(out.data(), 64);
    });
    EXPECT_EQ(sound.playAndWait(0), 0);
    EXPECT_EQ(sound.playAndWait(0), 0);
    done = true;
    device.join();
    EXPECT_EQ(sound.voices[0].held, 0);
    EXPECT_EQ(sound.play(0), 0);
}

TEST_F(SoundTest, FailedReloadKeepsNoVoice) {
    Sound sound;
    ASSERT_EQ(load(sound, constantWav(100, 1000), 4), 0);
    EXPECT_EQ(mixer.voiceCount(), 4u);
    ASSERT_EQ(load(sound, constantWav(100, 1000), 2), 0);
    EXPECT_EQ(mixer.voiceCount(), 2u);  // the old voices went with the old samples
    std::vector<uint8_t> adpcm = riff({{"fmt ", formatBody(2, 1, 44100, 4)}, {"data", {1, 2}}});
    EXPECT_EQ(load(sound, adpcm, 2), 19);
    EXPECT_EQ(mixer.voiceCount(), 0u);
    EXPECT_FALSE(sound.isLoaded());
    EXPECT_EQ(sound.play(0), 20);
}

TEST_F(SoundTest, WithoutDevice) {
    SoundSystem silent;
    Sound sound;
    std::vector<uint8_t> file = constantWav(10, 1);
    EXPECT_EQ(sound.load(&silent, "any.wav", 1), 51);
    EXPECT_EQ(sound.loadFromMemory(&silent, file.data(), 1, static_cast<long>(file.size())), 51);
    EXPECT_EQ(sound.play(0), 51);
    EXPECT_EQ(sound.stopAll(), 51);
    EXPECT_EQ(sound.stopVoice(0), 51);
    EXPECT_FALSE(sound.isPlaying(0));
    playSound(&sound, 100);
}

TEST_F(SoundTest, LoadsFromAGamePath) {
    TestFolder folder("SoundLoadsFromAGamePath");
    ASSERT_TRUE(folder.write("Ramp.wav", rampWav(20)));
    Sound sound;
    EXPECT_EQ(sound.load(&system, folder.path("RAMP.wav"), 2), 0);
    EXPECT_EQ(sound.voiceCount, 2);
    // A missing file leaves the sound as it was.
    EXPECT_EQ(sound.load(&system, "..\\nowhere\\missing.wav", 1), 12);
    EXPECT_EQ(sound.voiceCount, 2);
    ASSERT_EQ(sound.play(0), 0);
    render(5);
    EXPECT_EQ(render(), 5);
}

TEST_F(SoundTest, ReloadingAFileIsALookupOfTheSameSamples) {
    TestFolder folder("SoundReloadIsALookup");
    ASSERT_TRUE(folder.write("Once.wav", rampWav(50)));
    Sound fresh, again;
    ASSERT_EQ(fresh.load(&system, folder.path("Once.wav"), 1), 0);
    // Gone from the disk: the second load cannot have read it.
    ASSERT_EQ(std::remove(folder.fsPath("Once.wav").c_str()), 0);
    ASSERT_EQ(again.load(&system, folder.path("Once.wav"), 3), 0);
    EXPECT_EQ(again.voiceCount, 3);
    EXPECT_EQ(again.pcm, fresh.pcm) << "one copy of the samples";
    EXPECT_EQ(again.pcmLength, fresh.pcmLength);

    // What the cache holds is what a fresh load of the file gives.
    ASSERT_TRUE(folder.write("Once.wav", rampWav(50)));
    clearDecodedSounds();
    Sound reread;
    ASSERT_EQ(reread.load(&system, folder.path("Once.wav"), 1), 0);
    EXPECT_NE(reread.pcm, fresh.pcm);
    ASSERT_NE(reread.pcm, nullptr);
    EXPECT_EQ(reread.pcm->samples, fresh.pcm->samples);
    EXPECT_EQ(reread.pcmLength, fresh.pcmLength);

    // Each sound still has voices of its own.
    ASSERT_EQ(again.play(0), 0);
    EXPECT_FALSE(reread.isPlaying(0));
}

TEST_F(SoundTest, APreloadedFileLoadsWithoutReadingIt) {
    TestFolder folder("SoundPreloaded");
    ASSERT_TRUE(folder.write("Later.wav", rampWav(30)));
    clearDecodedSounds();
    ASSERT_EQ(preloadSound(&system, folder.path("Later.wav")), 0);
    ASSERT_EQ(std::remove(folder.fsPath("Later.wav").c_str()), 0);
    Sound later;
    ASSERT_EQ(later.load(&system, folder.path("Later.wav"), 2), 0) << "the samples were kept";
    EXPECT_EQ(later.voiceCount, 2);
    Sound fresh;
    ASSERT_EQ(load(fresh, rampWav(30), 1), 0);
    ASSERT_NE(later.pcm, nullptr);
    EXPECT_EQ(later.pcm->samples, fresh.pcm->samples) << "the same samples as a fresh load";
    EXPECT_EQ(later.pcmLength, fresh.pcmLength);
    EXPECT_EQ(preloadSound(&system, "..\\nowhere\\missing.wav"), 12) << "a missing file says so";
}

// A screen's constructor loads its sounds while a DeferredLoads collects: nothing is read then, and the
// loads run later where the loader runs them, with the result a load at once would have had.
TEST_F(SoundTest, LoadsCollectedWhileAScreenIsBuiltRunLater) {
    TestFolder folder("SoundDeferredLoads");
    ASSERT_TRUE(folder.write("Later.wav", rampWav(30)));
    clearLoadErrors();
    Sound later, missing;
    auto collected = std::make_unique<DeferredLoads>();
    EXPECT_EQ(later.load(&system, folder.path("Later.wav"), 2), 0);
    EXPECT_EQ(missing.load(&system, folder.path("Missing.wav"), 1), 0);
    int ran = 0;
    bool inOrder = false;
    DeferredLoads::runOrDefer([&] {
        ++ran;
        inOrder = later.isLoaded() && loadErrors().size() == 1;
    });
    collected->close();
    EXPECT_FALSE(later.isLoaded()) << "nothing is read while the screen is built";
    EXPECT_TRUE(loadErrors().empty());
    EXPECT_EQ(ran, 0);

    std::thread loader([&] { collected->runAll(); });
    loader.join();
    EXPECT_TRUE(later.isLoaded());
    EXPECT_EQ(later.voiceCount, 2);
    EXPECT_FALSE(missing.isLoaded());
    EXPECT_EQ(loadErrors(), std::vector<std::string>{folder.path("Missing.wav")});
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(inOrder) << "in the order they were asked for";

    // Closed: loads run at once again.
    Sound now;
    EXPECT_EQ(now.load(&system, folder.path("Missing.wav"), 1), 12);
    clearLoadErrors();
}

// A machine's set-up preloads its one-shot sounds while its screen is built: the preload waits with the
// rest and keeps the samples, with nothing left pointing at a Sound that is gone.
TEST_F(SoundTest, APreloadWhileAScreenIsBuiltRunsLater) {
    TestFolder folder("SoundDeferredPreload");
    ASSERT_TRUE(folder.write("OneShot.wav", rampWav(30)));
    clearDecodedSounds();
    auto collected = std::make_unique<DeferredLoads>();
    EXPECT_EQ(preloadSound(&system, folder.path("OneShot.wav")), 0);
    collected->close();
    EXPECT_FALSE(collected->empty());
    std::thread loader([&] { collected->runAll(); });
    loader.join();
    ASSERT_EQ(std::remove(folder.fsPath("OneShot.wav").c_str()), 0);
    Sound played;
    EXPECT_EQ(played.load(&system, folder.path("OneShot.wav"), 1), 0) << "decoded on the loader thread";
}

// A machine's samples stay while it is current and go once the screen after it has loaded; a revisit
// reads its files again and gets the same samples. The shell's stay for good.
TEST_F(SoundTest, DecodedSamplesFollowTheScreens) {
    TestFolder folder("SoundFollowsScreens");
    ASSERT_TRUE(folder.write("Shell.wav", rampWav(40)));
    ASSERT_TRUE(folder.write("Machine.wav", rampWav(60)));
    clearDecodedSounds();
    beginScreenSounds(true);  // the lobby
    Sound shell;
    ASSERT_EQ(shell.load(&system, folder.path("Shell.wav"), 1), 0);
    releaseSoundsOfScreensLeft();

    beginScreenSounds(false);  // a machine
    std::shared_ptr<platform::PcmBuffer> first;
    {
        Sound machine;
        ASSERT_EQ(machine.load(&system, folder.path("Machine.wav"), 1), 0);
        first = machine.pcm;
        releaseSoundsOfScreensLeft();
        Sound again;  // while it is current, a reload is a lookup
        ASSERT_EQ(again.load(&system, folder.path("Machine.wav"), 1), 0);
        EXPECT_EQ(again.pcm, first);
    }
    EXPECT_EQ(decodedSoundCount(), 2u);

    beginScreenSounds(true);  // back in the lobby
    releaseSoundsOfScreensLeft();
    EXPECT_EQ(decodedSoundCount(), 1u) << "the machine's samples are released";
    EXPECT_EQ(first.use_count(), 1) << "nothing else holds them";
    ASSERT_EQ(std::remove(folder.fsPath("Shell.wav").c_str()), 0);
    Sound shellAgain;
    EXPECT_EQ(shellAgain.load(&system, folder.path("Shell.wav"), 1), 0) << "the shell's are kept";

    beginScreenSounds(false);  // the machine again
    Sound revisit;
    ASSERT_EQ(revisit.load(&system, folder.path("Machine.wav"), 1), 0);
    ASSERT_NE(revisit.pcm, nullptr);
    EXPECT_NE(revisit.pcm, first) << "read again";
    EXPECT_EQ(revisit.pcm->samples, first->samples);
    clearDecodedSounds();
}

// A file that failed is not looked for again until the screen changes.
TEST_F(SoundTest, AFailedLoadIsRememberedUntilTheScreenChanges) {
    TestFolder folder("SoundFailureRemembered");
    clearLoadErrors();
    beginScreenSounds(false);
    Sound sound;
    EXPECT_EQ(sound.load(&system, folder.path("Late.wav"), 1), 12);
    ASSERT_TRUE(folder.write("Late.wav", rampWav(10)));
    EXPECT_EQ(sound.load(&system, folder.path("Late.wav"), 1), 12) << "not looked for on every play";
    EXPECT_EQ(preloadSound(&system, folder.path("Late.wav")), 12);
    ASSERT_TRUE(folder.write("Broken.wav", {'R', 'I', 'F', 'F'}));
    ASSERT_EQ(sound.load(&system, folder.path("Broken.wav"), 1), 18);
    ASSERT_TRUE(folder.write("Broken.wav", rampWav(10)));
    EXPECT_EQ(sound.load(&system, folder.path("Broken.wav"), 1), 18);
    EXPECT_EQ(loadErrors().size(), 2u);
    beginScreenSounds(false);
    EXPECT_EQ(sound.load(&system, folder.path("Late.wav"), 1), 0) << "a new screen looks again";
    EXPECT_EQ(sound.load(&system, folder.path("Broken.wav"), 1), 0);
    clearLoadErrors();
    clearDecodedSounds();
}

// Sounds decoded beside play: a load of one still waiting gets it whole; after that it is a lookup. A
// prefetch stopped early leaves no load waiting.
TEST_F(SoundTest, APrefetchDecodesBesidePlay) {
    TestFolder folder("SoundPrefetch");
    std::vector<std::string> paths;
    for (int i = 0; i < 20; ++i) {
        const std::string name = "Call" + std::to_string(i) + ".wav";
        ASSERT_TRUE(folder.write(name, rampWav(200 + i)));
        paths.push_back(folder.path(name));
    }
    clearDecodedSounds();
    {
        SoundPrefetch prefetch;
        prefetch.start(&system, paths);
        Sound last;
        ASSERT_EQ(last.load(&system, paths.back(), 1), 0);
        EXPECT_EQ(last.pcm->frames(), 219u);
        waitForSoundPrefetches();
    }
    for (int i = 0; i < 20; ++i)
        ASSERT_EQ(std::remove(folder.fsPath("Call" + std::to_string(i) + ".wav").c_str()), 0);
    for (const std::string& path : paths) {
        Sound call;
        EXPECT_EQ(call.load(&system, path, 1), 0) << path << " was decoded ahead";
    }

    clearDecodedSounds();
    for (int i = 0; i < 20; ++i) ASSERT_TRUE(folder.write("Call" + std::to_string(i) + ".wav", rampWav(30)));
    {
        SoundPrefetch stopped;
        stopped.start(&system, paths);
    }
    waitForSoundPrefetches();
    Sound after;
    EXPECT_EQ(after.load(&system, paths.back(), 1), 0)
        << "decoded by the load itself if the prefetch stopped";
    clearDecodedSounds();
}

// On a test's or the runner's clock a voice ends by that clock: the device's real time plays no part.
TEST_F(SoundTest, OnAManualClockAVoiceEndsByTheClock) {
    ManualClock clock(1000);
    Sound sound;
    ASSERT_EQ(load(sound, constantWav(4410, 1000), 1), 0);  // 100 ms
    ASSERT_EQ(sound.play(0), 0);
    render(4410);  // the device played it all: the clock says otherwise
    EXPECT_TRUE(sound.isPlaying(0));
    EXPECT_EQ(sound.play(0), 20);
    clock.advance(99);
    EXPECT_TRUE(sound.isPlaying(0));
    clock.advance(1);
    EXPECT_FALSE(sound.isPlaying(0)) << "the device never mixed a frame of it";
    EXPECT_EQ(sound.play(0), 0);

    // A halted voice resumes where the clock left it.
    sound.stopAll();
    int v = -1;
    ASSERT_EQ(sound.play(0, &v), 0);
    clock.advance(60);
    EXPECT_EQ(sound.haltVoice(v), 0);
    clock.advance(500);
    EXPECT_FALSE(sound.isPlaying(v));
    ASSERT_EQ(sound.play(0, &v), 0);
    clock.advance(39);
    EXPECT_TRUE(sound.isPlaying(v));
    clock.advance(1);
    EXPECT_FALSE(sound.isPlaying(v));
    EXPECT_EQ(sound.stopVoice(v), 0);

    // A loop plays until stopped; waiting for a sound does not wait for a clock that stands still.
    sound.playLooping(0);
    clock.advance(1000);
    EXPECT_TRUE(sound.isPlaying(0));
    sound.stopAll();
    EXPECT_FALSE(sound.isPlaying(0));
    EXPECT_EQ(sound.playAndWait(0), 0);
    EXPECT_EQ(sound.voices[0].held, 0);
}
