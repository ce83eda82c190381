// The record of files that failed to load, which the scripted-play runner checks.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/load_errors.h"
#include "engine/music.h"
#include "engine/sound.h"
#include "engine/surface.h"
#include "platform/mixer.h"

namespace {

TEST(LoadErrors, MissingAndBrokenFilesAreRecordedInOrder) {
    clearLoadErrors();
    // The process's own: another checkout's run may be at the same test.
    const auto dir =
        std::filesystem::temp_directory_path() / ("load_errors_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto broken = (dir / "broken.psd").string();
    if (std::FILE* f = std::fopen(broken.c_str(), "wb")) {
        std::fputs("not a picture", f);
        std::fclose(f);
    }
    Surface missing;
    EXPECT_NE(missing.loadPsd(nullptr, "..\\gfx\\NoSuchPicture.psd", false), 0);
    Surface bad;
    EXPECT_NE(bad.loadPsd(nullptr, broken, false), 0);
    const std::vector<std::string> errors = loadErrors();
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0], "..\\gfx\\NoSuchPicture.psd");
    EXPECT_EQ(errors[1], broken);
    clearLoadErrors();
    EXPECT_TRUE(loadErrors().empty());
    std::filesystem::remove_all(dir);
}

TEST(LoadErrors, MissingMusicTrackIsRecorded) {
    clearLoadErrors();
    MusicSystem music;
    if (music.init() != 0) GTEST_SKIP() << "no music system here";
    MusicTrack track;
    EXPECT_NE(music.loadTrack("..\\sounds\\NoSuchTrack.wav", &track), 0u);
    ASSERT_EQ(loadErrors().size(), 1u);
    EXPECT_EQ(loadErrors()[0], "..\\sounds\\NoSuchTrack.wav");
    music.shutdown();
    clearLoadErrors();
}

// A game without its sound files fails the same loads on every reel stop: memory must not grow with play.
TEST(LoadErrors, EachPathIsRecordedOnceHoweverOftenItFails) {
    clearLoadErrors();
    platform::Mixer mixer;  // a device that is never opened: loads go as far as the file
    SoundSystem system;
    system.device = &mixer;
    Sound stop;
    for (int play = 0; play < 10000; ++play) {
        EXPECT_NE(stop.load(&system, play % 2 ? "..\\sounds\\NoStop.wav" : "..\\sounds\\NoCoin.wav", 1), 0);
    }
    system.device = nullptr;
    EXPECT_EQ(loadErrors(), (std::vector<std::string>{"..\\sounds\\NoCoin.wav", "..\\sounds\\NoStop.wav"}));
    EXPECT_EQ(loadErrorCount(), 2u);
    clearLoadErrors();
}

TEST(LoadErrors, OnlyTheFirstPathsAreKeptInOrderButAllAreCounted) {
    clearLoadErrors();
    for (size_t i = 0; i < kLoadErrorsKept + 5; ++i) recordLoadError("file" + std::to_string(i));
    const std::vector<std::string> kept = loadErrors();
    ASSERT_EQ(kept.size(), kLoadErrorsKept);
    EXPECT_EQ(kept.front(), "file0");
    EXPECT_EQ(kept.back(), "file" + std::to_string(kLoadErrorsKept - 1));
    EXPECT_EQ(loadErrorCount(), kLoadErrorsKept + 5);
    clearLoadErrors();
    EXPECT_EQ(loadErrorCount(), 0u);
}

}  // namespace
