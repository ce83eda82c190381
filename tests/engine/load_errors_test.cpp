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

namespace {

TEST(LoadErrors, MissingAndBrokenFilesAreRecordedInOrder) {
    clearLoadErrors();
    // The process's own: another checkout's run may be at the same test.
    const auto dir = std::filesystem::temp_directory_path() / ("load_errors_test_" + std::to_string(::getpid()));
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

}  // namespace
