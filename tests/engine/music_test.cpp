/*
 * Exercises MusicSystem and MusicTrack by rendering the mixer into a buffer, so that what would be
 * heard is compared sample by sample. The fixture writes three small WAV files; a test loads one
 * into a track, plays it and calls render(), which both advances the mixer and returns the sample
 * to compare. The constant tone shows volume and the number of instances as amplitude, while the
 * ramp shows the position in the file. Message boxes and load errors collect in lists outside the
 * fixture, so tests that read them need them cleared first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "engine/load_errors.h"
#include "engine/messagebox.h"
#include "engine/music.h"
#include "platform/mixer.h"
#include "wav_builder.h"

using namespace wavtest;

namespace {

class MusicTest : public ::testing::Test {
protected:
    // A failed ASSERT in here keeps the test body from running, so the tests can count on the
    // files being there.
    void SetUp() override {
        clearShownMessageBoxes();
        music.loader = true;
        music.performance = &mixer;
        ASSERT_TRUE(folder.write("Tone.wav", constantWav(100, 10000)));
        ASSERT_TRUE(folder.write("Ramp.wav", rampWav(50)));
        // A RIFF id with a zero size and nothing after it: the file is found but cannot be
        // decoded.
        ASSERT_TRUE(folder.write("Broken.wav", {'R', 'I', 'F', 'F', 0, 0, 0, 0}));
        tone = folder.path("TONE.wav");  // names match whatever their case
        ramp = folder.path("ramp.wav");
    }
    // All the frames are consumed but only the left sample of the first is returned. To see the
    // sample at frame n, a test renders n frames and then calls render() once more.
    int16_t render(int frames = 1) {
        std::vector<int16_t> out(static_cast<size_t>(frames) * 2);
        mixer.render(out.data(), frames);
        return out[0];
    }

    // Named after the running test, so two tests do not write into the same folder.
    TestFolder folder{std::string("Music") + ::testing::UnitTest::GetInstance()->current_test_info()->name()};
    std::string tone, ramp;
    platform::Mixer mixer;  // declared first: tracks release into it
    MusicSystem music;
};

}  // namespace

// From 1 to 100 the attenuation is 30 * (v - 100): 50 gives -1500 and 1 gives -2970. Zero and
// below leave that line and drop to -9600 instead of -3000, and above 100 it stays at 0, even for
// the largest int.
TEST_F(MusicTest, VolumeTable) {
    struct Case {
        int v;
        int attenuation;
    };
    const Case cases[] = {{0, -9600}, {-5, -9600}, {1, -2970},     {50, -1500},
                          {100, 0},   {1000, 0},   {2147483647, 0}};
    for (const Case& c : cases) {
        MusicTrack track;
        ASSERT_EQ(music.loadTrack(tone, &track), 0u);
        track.setVolume(c.v);
        EXPECT_EQ(track.volume, c.v);
        EXPECT_EQ(track.attenuation(), c.attenuation) << c.v;
        EXPECT_EQ(mixer.busAttenuation(track.audioPath), c.attenuation) << c.v;
        ASSERT_EQ(music.play(&track), 0u);
        // -9600 is silence, not merely quiet.
        int expected = c.attenuation <= -9600
                           ? 0
                           : static_cast<int>(std::lround(10000 * std::pow(10.0, c.attenuation / 2000.0)));
        // At volume 50 the tone of 10000 becomes 10000 * 10^(-0.75), about 1778. One step either
        // way is allowed for rounding.
        EXPECT_NEAR(render(), expected, 1) << c.v;
        music.stop(&track);
    }
    EXPECT_TRUE(shownMessageBoxes().empty());
}

TEST_F(MusicTest, PlayOnceLoopAndStop) {
    MusicTrack track;
    ASSERT_EQ(music.loadTrack(ramp, &track), 0u);
    ASSERT_EQ(music.play(&track), 0u);
    // Exactly the length of the ramp: the instance must be gone after its last frame, not one
    // render later.
    render(50);
    EXPECT_EQ(mixer.playingInstancesOf(track.segment.get()), 0);
    EXPECT_EQ(render(), 0);

    ASSERT_EQ(music.playLooping(&track), 0u);
    render(120);
    EXPECT_EQ(render(), 20);  // 120 frames later the loop is 20 frames into its third pass
    EXPECT_EQ(mixer.playingInstancesOf(track.segment.get()), 1);
    EXPECT_EQ(music.stop(&track), 0u);
    EXPECT_EQ(mixer.playingInstancesOf(track.segment.get()), 0);
    EXPECT_EQ(render(), 0);
}

TEST_F(MusicTest, SeveralInstancesAndStopAll) {
    MusicTrack track;
    ASSERT_EQ(music.loadTrack(tone, &track), 0u);
    ASSERT_EQ(music.play(&track), 0u);
    ASSERT_EQ(music.play(&track), 0u);
    EXPECT_EQ(mixer.playingInstancesOf(track.segment.get()), 2);
    // Two instances of the same track add up, 2 * 10000, and the single stop below ends both.
    EXPECT_EQ(render(), 20000);
    ASSERT_EQ(music.stop(&track), 0u);
    EXPECT_EQ(render(), 0);
}

// Both tracks play the same file, so the volume has to belong to the track and not to the samples.
TEST_F(MusicTest, TracksHaveTheirOwnVolume) {
    MusicTrack loud, quiet;
    ASSERT_EQ(music.loadTrack(tone, &loud), 0u);
    ASSERT_EQ(music.loadTrack(tone, &quiet), 0u);
    quiet.setVolume(0);
    music.play(&loud);
    music.play(&quiet);
    EXPECT_EQ(render(), 10000);
    music.stop(&loud);
    EXPECT_EQ(render(), 0);
}

TEST_F(MusicTest, ReloadAndDestroyReleaseThePath) {
    const size_t before = mixer.busCount();
    {
        MusicTrack track;
        // Ten loads into one track may hold only one bus between them, or each reload would leak
        // one.
        for (int i = 0; i < 10; ++i) ASSERT_EQ(music.loadTrack(tone, &track), 0u);
        EXPECT_EQ(mixer.busCount(), before + 1);
        music.playLooping(&track);
        // A reload stops what the old file was playing and does not loop the new one by itself.
        ASSERT_EQ(music.loadTrack(ramp, &track), 0u);
        EXPECT_EQ(mixer.voiceCount(), 0u);
        music.play(&track);
        render(50);
        EXPECT_EQ(mixer.voiceCount(), 0u);
        // Left looping on purpose: the track's destructor has to end a live voice as well as give
        // up the bus.
        music.playLooping(&track);
    }
    EXPECT_EQ(mixer.busCount(), before);
    EXPECT_EQ(mixer.voiceCount(), 0u);
    EXPECT_EQ(render(), 0);
}

TEST_F(MusicTest, MissingOrBrokenFiles) {
    MusicTrack track;
    ASSERT_EQ(music.loadTrack(tone, &track), 0u);
    track.setVolume(40);
    EXPECT_EQ(music.loadTrack("..\\sounds\\Ambient\\missing.wav", &track), kMusicLoadFailed);
    // The tone loaded earlier is gone too: a failed load does not leave the old segment playable.
    EXPECT_EQ(music.play(&track), kMusicNoSegment);
    EXPECT_EQ(music.playLooping(&track), kMusicNoSegment);
    EXPECT_EQ(music.stop(&track), kMusicNoSegment);
    EXPECT_EQ(music.loadTrack(folder.path("Broken.wav"), &track), kMusicLoadFailed);
    // The track keeps its path, so setting its volume shows nothing.
    track.setVolume(60);
    EXPECT_TRUE(shownMessageBoxes().empty());
    EXPECT_EQ(render(), 0);
}

// A damaged install: a track whose file is missing or broken is a load error and stays silent, with no box
// whatever is done with it, until a later load succeeds.
TEST_F(MusicTest, FailedLoadStaysSilentWithoutABox) {
    struct Case {
        const char* name;
        bool loadedBefore;
        std::string file;
    };
    const Case cases[] = {
        {"missing, first load", false, "..\\sounds\\Ambient\\missing.wav"},
        {"broken, first load", false, folder.path("Broken.wav")},
        {"missing after a good load", true, "..\\sounds\\Lobby\\missing.wav"},
    };
    for (const Case& c : cases) {
        clearLoadErrors();
        clearShownMessageBoxes();
        MusicTrack track;
        if (c.loadedBefore) {
            ASSERT_EQ(music.loadTrack(tone, &track), 0u) << c.name;
            // A loop is running when the load fails, so the silence checked below also proves that
            // the failure ended it.
            music.playLooping(&track);
        }
        EXPECT_NE(music.loadTrack(c.file, &track), 0u) << c.name;
        EXPECT_TRUE(track.loadFailed) << c.name;
        track.setVolume(70);
        EXPECT_EQ(track.volume, 70) << c.name;
        EXPECT_EQ(music.playLooping(&track), kMusicNoSegment) << c.name;
        EXPECT_EQ(music.play(&track), kMusicNoSegment) << c.name;
        EXPECT_EQ(music.stop(&track), kMusicNoSegment) << c.name;
        EXPECT_EQ(render(), 0) << c.name;
        EXPECT_TRUE(shownMessageBoxes().empty()) << c.name;
        // One error for the one failed load; the play, loop and stop calls after it add none.
        ASSERT_EQ(loadErrors().size(), 1u) << c.name;
        EXPECT_EQ(loadErrors()[0], c.file) << c.name;
        // The next good load plays again.
        ASSERT_EQ(music.loadTrack(tone, &track), 0u) << c.name;
        EXPECT_FALSE(track.loadFailed) << c.name;
        // Undoes the 70 set above, which would attenuate by 900 and bring the tone down to about
        // 3548.
        track.setVolume(100);
        ASSERT_EQ(music.play(&track), 0u) << c.name;
        EXPECT_EQ(render(), 10000) << c.name;
        music.stop(&track);
    }
    clearLoadErrors();
}

// Here no load was even tried, unlike a failed one, and setting the volume shows a box while still
// storing the value.
TEST_F(MusicTest, VolumeWithoutPathShowsTheBox) {
    MusicTrack track;
    track.setVolume(35);
    EXPECT_EQ(track.volume, 35);
    ASSERT_EQ(shownMessageBoxes().size(), 1u);
    EXPECT_EQ(shownMessageBoxes()[0].text, "pAudioPath was NULL!");
    EXPECT_EQ(shownMessageBoxes()[0].title, "Ouch!");
    EXPECT_EQ(music.play(&track), kMusicNoSegment);
}

TEST_F(MusicTest, WithoutLoaderOrPerformance) {
    MusicTrack track;
    MusicSystem none;
    // Both are absent at this point, so this also fixes the order: the loader is checked before
    // the performance.
    EXPECT_EQ(none.loadTrack(tone, &track), kMusicNoLoader);
    none.loader = true;
    EXPECT_EQ(none.loadTrack(tone, &track), kMusicNoPerformance);
    // The track has no segment either, yet the absent performance is what gets reported.
    EXPECT_EQ(none.play(&track), kMusicNoPerformance);
    EXPECT_EQ(none.stop(&track), kMusicNoPerformance);
}
