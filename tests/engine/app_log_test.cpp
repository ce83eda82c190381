#include "engine/app_log.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

TEST(AppLog, IsCreatedEmpty) {
    const std::string name = ::testing::TempDir() + "app_log_out.log";
    {
        std::FILE* f = std::fopen(name.c_str(), "wb");
        std::fputs("old contents", f);
        std::fclose(f);
    }
    Log log;
    EXPECT_EQ(log.open(name.c_str()), 0);
    EXPECT_EQ(log.fileName(), name);
    EXPECT_EQ(std::filesystem::file_size(name), 0u);
    std::filesystem::remove(name);
}

// Each notice is a line of the log and of standard error, said once per open (a start): a file looked at
// every listing is not reported at every listing.
TEST(AppLog, NotesEachLineOncePerOpen) {
    const std::string name = ::testing::TempDir() + "app_log_notes.log";
    const auto contents = [&name] {
        std::ifstream in(name);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    Log log;
    ASSERT_EQ(log.open(name.c_str()), 0);
    ::testing::internal::CaptureStderr();
    log.noteOnce("first");
    log.noteOnce("second");
    log.noteOnce("first");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "first\nsecond\n");
    EXPECT_EQ(contents(), "first\nsecond\n");

    ASSERT_EQ(log.open(name.c_str()), 0);
    ::testing::internal::CaptureStderr();
    log.noteOnce("first");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "first\n");
    EXPECT_EQ(contents(), "first\n");

    // A log removed meanwhile is not made again; standard error still hears it.
    std::filesystem::remove(name);
    ::testing::internal::CaptureStderr();
    log.noteOnce("third");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "third\n");
    EXPECT_FALSE(std::filesystem::exists(name));
}
