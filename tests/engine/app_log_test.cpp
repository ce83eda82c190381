#include "engine/app_log.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "engine/special_files.h"

namespace fs = std::filesystem;

namespace {

// A folder of its own, its path without links (as the log's notices name files), removed afterwards.
struct TempFolder {
    TempFolder() {
        char pattern[] = "/tmp/sv_log_XXXXXX";
        if (mkdtemp(pattern)) path = fs::canonical(pattern);
    }
    ~TempFolder() { fs::remove_all(path); }
    fs::path path;
};

void writeText(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace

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

// Only a regular file of the log's own is the log. Whatever else is in its place (a link to the player's
// save, a second name of it, a FIFO) is left untouched, said once on standard error, and no log is kept;
// a link or a second name put there after the start is not written through either.
TEST(AppLog, KeepsNoLogThroughALinkOrInPlaceOfAnythingButItsOwnFile) {
    struct Case {
        const char* name;
        std::function<void(const fs::path& log, const fs::path& save)> make;
        bool afterOpen;   // put there after the log was opened and kept
        const char* why;  // after the log's real path; null: no refusal
    };
    const Case cases[] = {
        {"a link to the save", [](const fs::path& l, const fs::path& s) { fs::create_symlink(s, l); }, false,
         "is a symbolic link, not a regular file"},
        {"a dangling link",
         [](const fs::path& l, const fs::path& s) { fs::create_symlink(s.string() + "x", l); }, false,
         "is a symbolic link, not a regular file"},
        {"a second name of the save",
         [](const fs::path& l, const fs::path& s) { fs::create_hard_link(s, l); }, false,
         "has 2 names (hard links), not one"},
        {"a FIFO", [](const fs::path& l, const fs::path&) { ASSERT_EQ(mkfifo(l.c_str(), 0600), 0); }, false,
         "is a FIFO, not a regular file"},
        {"a socket", [](const fs::path& l, const fs::path&) { makeSocket(l); }, false,
         "is a socket, not a regular file"},
        {"a directory", [](const fs::path& l, const fs::path&) { fs::create_directory(l); }, false,
         "is a directory, not a regular file"},
        {"a link to the save, later", [](const fs::path& l, const fs::path& s) { fs::create_symlink(s, l); },
         true, nullptr},
        {"a second name of the save, later",
         [](const fs::path& l, const fs::path& s) { fs::create_hard_link(s, l); }, true, nullptr},
    };
    const TempFolder dir;
    const fs::path log = dir.path / "out.log";
    const fs::path save = dir.path / "SVK00000042.sav";
    const std::string saved = "the player's record";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(log);
        fs::remove_all(save.string() + "x");
        writeText(save, saved);
        Log outLog;
        ::testing::internal::CaptureStderr();
        if (c.afterOpen) {
            ASSERT_EQ(outLog.open(log.c_str()), 0);
            fs::remove(log);
        }
        c.make(log, save);
        const fs::file_type kind = fs::symlink_status(log).type();
        if (!c.afterOpen) {
            EXPECT_EQ(outLog.open(log.c_str()), 12);
        }
        outLog.noteOnce("a notice");
        outLog.noteOnce("a notice");

        const std::string refusal =
            c.why ? "Log file " + (dir.path / "out.log").string() + " " + c.why + "; no log is kept\n" : "";
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), refusal + "a notice\n");
        EXPECT_EQ(readText(save), saved);
        EXPECT_EQ(fs::symlink_status(log).type(), kind) << "left as it is";
        EXPECT_FALSE(fs::exists(save.string() + "x")) << "nothing made through a link";
    }
}
