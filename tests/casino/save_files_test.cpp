#include "casino/save_files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "casino/cashier.h"
#include "engine/app_log.h"
#include "engine/clock.h"
#include "engine/messagebox.h"
#include "engine/special_files.h"

namespace fs = std::filesystem;

namespace {

std::vector<uint8_t> readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const fs::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

void writeText(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary).write(text.data(), text.size());
}

std::vector<uint8_t> sampleBytes() {
    return readBytes(fs::path(SV_FIXTURES) / "player_record" / "sample.sav");
}

PlayerRecord defaults() {
    PlayerRecord r;
    initPlayerRecord(r);
    return r;
}

void setName(PlayerRecord& r, const std::string& name) {
    std::memset(r.saveFileName, 0, sizeof r.saveFileName);
    std::memcpy(r.saveFileName, name.data(), std::min(name.size(), sizeof r.saveFileName));
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Root reads a mode-000 file: while this lives, the capabilities that let it are put down (on this
// thread, which is the one that reads). made() tells whether a mode-000 file is now really unreadable.
class WithoutReadOverride {
public:
    WithoutReadOverride() {
        if (::geteuid() != 0) return;
        if (::syscall(SYS_capget, &header_, saved_) != 0) return;
        __user_cap_data_struct lowered[2] = {saved_[0], saved_[1]};
        lowered[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        lowered_ = ::syscall(SYS_capset, &header_, lowered) == 0;
    }
    ~WithoutReadOverride() {
        if (lowered_) ::syscall(SYS_capset, &header_, saved_);
    }
    bool made(const fs::path& unreadable) const {
        const int fd = ::open(unreadable.c_str(), O_RDONLY | O_NONBLOCK);
        if (fd >= 0) ::close(fd);
        return fd < 0 && errno == EACCES;
    }

private:
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved_[2]{};
    bool lowered_ = false;
};

// A fresh install tree: the game runs in root/bin, saves go to root/SavedGames.
class SaveFiles : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/sv_saves_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root_ = pattern;
        fs::create_directory(root_ / "bin");
        oldCwd_ = fs::current_path();
        fs::current_path(root_ / "bin");
        clearShownMessageBoxes();
        currentPlayer = PlayerRecord{};
        // As start-up does: the notices of this run go to the tree's out.log.
        appLog.open("out.log");
    }
    void TearDown() override {
        fs::current_path(oldCwd_);
        fs::remove_all(root_);
    }
    fs::path saves() const { return root_ / "SavedGames"; }
    void putSample(const std::string& name) {
        fs::create_directories(saves());
        auto bytes = sampleBytes();
        std::memset(bytes.data(), 0, 24);
        std::memcpy(bytes.data(), name.data(), name.size());
        writeBytes(saves() / name, bytes);
    }
    size_t filesIn(const fs::path& dir) const {
        return std::distance(fs::directory_iterator(dir), fs::directory_iterator());
    }
    // Where the player finds a file of the tree: messages name files so, never by the game's "..\" paths.
    std::string real(const fs::path& below) const { return (fs::canonical(root_) / below).string(); }
    std::string outLog() const {
        std::ifstream in(root_ / "bin" / "out.log");
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    fs::path root_;
    fs::path oldCwd_;
};

TEST_F(SaveFiles, SaveCreatesTheFolderAndLoadsBackByteForByte) {
    const auto bytes = sampleBytes();
    PlayerRecord r;
    ASSERT_TRUE(deserializePlayerRecord(bytes.data(), bytes.size(), r));
    ASSERT_FALSE(fs::exists(saves()));
    ASSERT_TRUE(savePlayerFile(r));
    EXPECT_EQ(readBytes(saves() / "SVK00123456.sav"), bytes);
    EXPECT_EQ(filesIn(saves()), 1u);  // no temporary file left behind

    PlayerRecord loaded = defaults();
    setName(loaded, "SVK00123456.sav");
    EXPECT_EQ(loadPlayerFile(loaded), SaveLoadResult::Loaded);
    EXPECT_EQ(loaded.loadMarker, 0);
    auto expected = bytes;
    std::memset(expected.data() + 140, 0, 4);  // the load marker is cleared by every load
    EXPECT_EQ(serializePlayerRecord(loaded), expected);
    EXPECT_TRUE(shownMessageBoxes().empty());
}

TEST_F(SaveFiles, SaveReplacesTheOldFileInAnyCase) {
    putSample("svk00000001.sav");
    PlayerRecord r = defaults();
    setName(r, "SVK00000001.sav");
    r.bankroll = 42;
    ASSERT_TRUE(savePlayerFile(r));
    EXPECT_EQ(filesIn(saves()), 1u);
    EXPECT_EQ(readBytes(saves() / "svk00000001.sav"), serializePlayerRecord(r));
}

TEST_F(SaveFiles, RecordWithoutNameIsNotSaved) {
    EXPECT_FALSE(savePlayerFile(defaults()));
    EXPECT_FALSE(fs::exists(saves()));
    EXPECT_TRUE(shownMessageBoxes().empty());
}

// A save that cannot be completed is reported and leaves any old save whole.
TEST_F(SaveFiles, FailedSaveIsReportedAndKeepsTheOldSave) {
    // named: what the message names (below the tree's root, or as the record holds a name that is no path)
    struct Case {
        const char* name;
        std::function<void(const fs::path& saves)> breakIt;
        const char* saveName;
        std::vector<std::string> named;
    } cases[] = {
        {"folder is a file",
         [](const fs::path& s) { writeText(s, "not a folder"); },
         "SVK00000002.sav",
         {real("SavedGames/SVK00000002.sav") + ": the folder " + real("SavedGames") + " cannot be created"}},
        {"temporary file blocked",
         [](const fs::path& s) { fs::create_directories(s / "SVK00000002.sav.tmp" / "x"); },
         "SVK00000002.sav",
         {real("SavedGames/SVK00000002.sav") + ": the temporary file " +
          real("SavedGames/SVK00000002.sav.tmp") + " is in the way"}},
        {"record names a path", [](const fs::path&) {}, "..\\bin\\x.sav", {"..\\bin\\x.sav"}},
    };
    for (const auto& c : cases) {
        fs::remove_all(saves());
        clearShownMessageBoxes();
        if (std::string(c.name) != "folder is a file") putSample("SVK00000002.sav");
        const auto before =
            fs::is_directory(saves()) ? readBytes(saves() / "SVK00000002.sav") : std::vector<uint8_t>{};
        c.breakIt(saves());
        PlayerRecord r = defaults();
        setName(r, c.saveName);
        r.bankroll = 99;
        EXPECT_FALSE(savePlayerFile(r)) << c.name;
        ASSERT_EQ(shownMessageBoxes().size(), 1u) << c.name;
        EXPECT_EQ(shownMessageBoxes()[0].title, "Save Error") << c.name;
        const std::string& text = shownMessageBoxes()[0].text;
        EXPECT_EQ(text.rfind("Couldn't save the player file ", 0), 0u) << c.name << ": " << text;
        for (const std::string& named : c.named)
            EXPECT_NE(text.find(named), std::string::npos) << c.name << ": " << text;
        if (!before.empty()) {
            EXPECT_EQ(readBytes(saves() / "SVK00000002.sav"), before) << c.name;
        }
        EXPECT_FALSE(fs::exists(root_ / "bin" / "x.sav")) << c.name;
    }
}

// The disk fills up halfway through the record: the old save stays whole, nothing half-written is left
// behind, and the player is told.
TEST_F(SaveFiles, DiskFullMidSaveKeepsTheOldSave) {
    putSample("SVK00000009.sav");
    const auto before = readBytes(saves() / "SVK00000009.sav");
    PlayerRecord r = defaults();
    setName(r, "SVK00000009.sav");
    r.bankroll = 99;

    // A file-size limit makes every write past 5,000 bytes fail as on a full disk.
    struct rlimit old {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    auto* const oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    small.rlim_cur = 5000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool saved = savePlayerFile(r);
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(saved);
    EXPECT_EQ(readBytes(saves() / "SVK00000009.sav"), before);
    EXPECT_EQ(filesIn(saves()), 1u);
    ASSERT_EQ(shownMessageBoxes().size(), 1u);
    EXPECT_EQ(shownMessageBoxes()[0].title, "Save Error");
}

// A file that is not exactly one record never loads, and nothing of it reaches the record.
TEST_F(SaveFiles, WrongSizedSaveIsRefused) {
    struct Case {
        const char* name;
        size_t size;
    } cases[] = {{"empty", 0}, {"truncated", 11999}, {"half", 6000}, {"oversized", 12001}, {"double", 24000}};
    for (const auto& c : cases) {
        auto bytes = sampleBytes();
        bytes.resize(c.size, 0x11);
        fs::create_directories(saves());
        writeBytes(saves() / "SVK00000003.sav", bytes);

        PlayerRecord kept = defaults();
        std::strcpy(kept.firstName, "Kept");
        kept.bankroll = 5;
        EXPECT_EQ(readPlayerFile("SVK00000003.sav", kept), SaveLoadResult::WrongSize) << c.name;
        EXPECT_STREQ(kept.firstName, "Kept") << c.name;
        EXPECT_EQ(kept.bankroll, 5) << c.name;

        PlayerRecord r = defaults();
        std::strcpy(r.firstName, "Previous");
        r.bankroll = 777;
        setName(r, "SVK00000003.sav");
        EXPECT_EQ(loadPlayerFile(r), SaveLoadResult::WrongSize) << c.name;
        EXPECT_EQ(serializePlayerRecord(r), serializePlayerRecord(defaults())) << c.name;
    }
}

// Out-of-range values in a whole record are brought into range on load; the player and the rest stay.
TEST_F(SaveFiles, OutOfRangeValuesAreClampedOnLoad) {
    auto bytes = sampleBytes();
    const auto put = [&](size_t offset, int32_t value) {
        for (int i = 0; i < 4; ++i)
            bytes[offset + i] = static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i));
    };
    put(116, 2000000000);           // bankroll
    put(128, 1000);                 // music volume
    put(132, -50);                  // sound volume
    put(136, 7);                    // options switch
    put(376 + 4 * 12, 0x7fffffff);  // seconds played on screen 12: kept, it only saturates
    fs::create_directories(saves());
    writeBytes(saves() / "SVK00000005.sav", bytes);
    PlayerRecord r = defaults();
    ASSERT_EQ(readPlayerFile("SVK00000005.sav", r), SaveLoadResult::Loaded);
    EXPECT_STREQ(r.firstName, "Ada");
    EXPECT_EQ(r.bankroll, kMaxBankroll);
    EXPECT_EQ(r.musicVolume, 100);
    EXPECT_EQ(r.soundVolume, 0);
    EXPECT_EQ(r.optionToggle, 0);
    EXPECT_EQ(r.stat(PlayerStat::TimePlayed, 12), 0x7fffffff);
    EXPECT_EQ(r.vipPoints, 4321);
    EXPECT_EQ(r.reservedVolume, 77);
}

TEST_F(SaveFiles, MissingSaveGivesDefaultsWithoutName) {
    PlayerRecord r = defaults();
    std::strcpy(r.firstName, "Previous");
    setName(r, "SVK00000004.sav");
    EXPECT_EQ(loadPlayerFile(r), SaveLoadResult::Missing);
    EXPECT_EQ(serializePlayerRecord(r), serializePlayerRecord(defaults()));
}

TEST_F(SaveFiles, LastPlayerNoteAcceptsOnlyABareSaveName) {
    struct Case {
        std::string note;
        bool loads;
    } cases[] = {
        {"SVK00000005.sav", true},
        {"  SVK00000005.sav\r\n", true},
        {std::string("SVK00000005.sav\0junk", 20), true},
        {"svk00000005.SAV", true},
        {"", false},
        {"   \n", false},
        {"..\\SavedGames\\SVK00000005.sav", false},
        {"../SavedGames/SVK00000005.sav", false},
        {"..\\outside.sav", false},
        {"../outside.sav", false},
        {"sub/SVK00000005.sav", false},
        {"C:SVK00000005.sav", false},
        {"..sav", false},
        {"SVK00000005.sav.cfg", false},
        {"SVK0000000000000005.sav", true},    // 23 characters
        {"SVK00000000000000005.sav", false},  // 24
        {"SVK00000005.sav\nSVK00000006.sav", false},
        {std::string(5000, ' ') + "SVK00000005.sav", false},
    };
    for (const auto& c : cases) {
        fs::remove_all(saves());
        putSample("SVK00000005.sav");
        putSample("SVK0000000000000005.sav");
        putSample("SVK00000000000000005.sav");
        writeBytes(root_ / "outside.sav", sampleBytes());
        writeText(root_ / "LastPlayerInfo.cfg", c.note);
        currentPlayer = PlayerRecord{};
        loadLastPlayer();
        if (c.loads) {
            EXPECT_STREQ(currentPlayer.firstName, "Ada") << c.note;
            EXPECT_EQ(currentPlayer.loadMarker, 0) << c.note;
        } else {
            EXPECT_EQ(serializePlayerRecord(currentPlayer), serializePlayerRecord(defaults())) << c.note;
        }
    }
}

TEST_F(SaveFiles, NoLastPlayerNoteMeansNoPlayer) {
    currentPlayer.bankroll = 12;
    loadLastPlayer();
    EXPECT_EQ(serializePlayerRecord(currentPlayer), serializePlayerRecord(defaults()));
}

TEST_F(SaveFiles, LastPlayerNoteIsTheBareName) {
    writeText(root_ / "lastplayerinfo.CFG", "SVK00000001.sav");  // an old note, in another case
    EXPECT_TRUE(writeLastPlayerInfo("SVK00000007.sav"));
    const std::string expected = "SVK00000007.sav";
    EXPECT_EQ(readBytes(root_ / "lastplayerinfo.CFG"),
              std::vector<uint8_t>(expected.begin(), expected.end()));
    EXPECT_EQ(filesIn(root_), 2u);  // bin and the note: no temporary file left
    EXPECT_EQ(readLastPlayerInfo(), "SVK00000007.sav");
    EXPECT_FALSE(writeLastPlayerInfo("../x.sav"));
    EXPECT_EQ(readLastPlayerInfo(), "SVK00000007.sav");
}

// A note that cannot be written is reported as a failed save is: the player must learn that the next
// start will not know them. A note already there stays whole.
TEST_F(SaveFiles, AnUnwritableNoteIsReportedAsAFailedSave) {
    struct Case {
        const char* name;
        const char* blocked;  // a directory, not empty, in this place below the tree's root
        bool oldNoteStays;
        std::string named;  // what the message says after "Couldn't save "
    } cases[] = {
        {"a directory in the note's place", "LastPlayerInfo.cfg", false, real("LastPlayerInfo.cfg") + ": "},
        {"temporary file blocked", "LastPlayerInfo.cfg.tmp", true,
         real("LastPlayerInfo.cfg") + ": the temporary file " + real("LastPlayerInfo.cfg.tmp") +
             " is in the way and cannot be removed: "},
    };
    for (const auto& c : cases) {
        fs::remove_all(root_ / "LastPlayerInfo.cfg");
        fs::remove_all(root_ / "LastPlayerInfo.cfg.tmp");
        if (c.oldNoteStays) writeText(root_ / "LastPlayerInfo.cfg", "SVK00000001.sav");
        fs::create_directories(root_ / c.blocked / "x");
        clearShownMessageBoxes();
        EXPECT_FALSE(writeLastPlayerInfo("SVK00000007.sav")) << c.name;
        ASSERT_EQ(shownMessageBoxes().size(), 1u) << c.name;
        EXPECT_EQ(shownMessageBoxes()[0].title, "Save Error") << c.name;
        const std::string& text = shownMessageBoxes()[0].text;
        EXPECT_EQ(text.rfind("Couldn't save " + c.named, 0), 0u) << c.name << ": " << text;
        EXPECT_NE(text.find("next start"), std::string::npos) << c.name << ": " << text;
        EXPECT_EQ(readLastPlayerInfo(), c.oldNoteStays ? "SVK00000001.sav" : "") << c.name;
    }
}

// A save or the note that is there but is no file the game can read is left as it is and passed over,
// said once per start on standard error and in out.log, by its real path and why: the player learns why
// the game opened without them, and which file to look at.
TEST_F(SaveFiles, AFileThatCannotBeReadIsPassedOverAndSaidOnce) {
    struct Fault {
        const char* name;
        std::function<void(const fs::path&)> make;
        const char* why;
    };
    const Fault faults[] = {
        {"a FIFO", [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); },
         "is a FIFO, not a regular file"},
        {"a directory", [](const fs::path& p) { fs::create_directories(p / "inside"); },
         "is a directory, not a regular file"},
        {"a device", [](const fs::path& p) { fs::create_symlink("/dev/null", p); },
         "is a character device, not a regular file"},
        {"a socket", makeSocket, "is a socket, not a regular file"},
        {"a link loop", [](const fs::path& p) { fs::create_symlink(p.filename(), p); },
         "cannot be read: Too many levels of symbolic links"},
        {"an unreadable file",
         [](const fs::path& p) {
             writeBytes(p, sampleBytes());
             fs::permissions(p, fs::perms::none);
         },
         "cannot be read: Permission denied"},
    };
    // Where the fault lies and how the game comes to look at it.
    struct Place {
        const char* name;
        const char* file;  // below the tree's root
        std::function<void()> look;
        const char* said;  // the real path, then the fault's why
    };
    const Place places[] = {
        {"the note", "LastPlayerInfo.cfg", loadLastPlayer,
         "Last-player note %s %s; the game starts with no player"},
        {"the save the note names", "SavedGames/SVK00000042.sav", loadLastPlayer,
         "Save file %s %s; not loaded"},
        {"a save in the cashier's list", "SavedGames/SVK00000042.sav",
         [] {
             const std::vector<SavedPlayer> listed = listSavedPlayerFiles();
             ASSERT_EQ(listed.size(), 1u);
             EXPECT_EQ(listed[0].fileName, "SVK00000005.sav");
         },
         "Save file %s %s; not loaded"},
        {"the save the note names, listed too", "SavedGames/SVK00000042.sav",
         [] {
             loadLastPlayer();
             listSavedPlayerFiles();
         },
         "Save file %s %s; not loaded"},
    };
    std::vector<std::string> notMade;
    for (const Fault& fault : faults) {
        for (const Place& place : places) {
            SCOPED_TRACE(std::string(fault.name) + " as " + place.name);
            fs::remove_all(saves());
            fs::remove_all(root_ / "LastPlayerInfo.cfg");
            putSample("SVK00000005.sav");
            if (std::string(place.file) != "LastPlayerInfo.cfg")
                writeText(root_ / "LastPlayerInfo.cfg", "SVK00000042.sav");
            const fs::path faulty = root_ / place.file;
            fault.make(faulty);
            const fs::file_type kind = fs::symlink_status(faulty).type();
            appLog.open("out.log");  // a new start

            WithoutReadOverride asNobody;
            std::error_code ec;
            if (fs::is_regular_file(faulty, ec) && !asNobody.made(faulty)) {
                notMade.push_back(fault.name);
                continue;
            }
            initPlayerRecord(currentPlayer);
            ::testing::internal::CaptureStderr();
            for (int look = 0; look < 3; ++look) place.look();
            const std::string err = ::testing::internal::GetCapturedStderr();

            char said[512];
            std::snprintf(said, sizeof said, place.said, real(place.file).c_str(), fault.why);
            EXPECT_EQ(linesOf(err), std::vector<std::string>{said});
            EXPECT_EQ(outLog(), std::string(said) + "\n");
            EXPECT_EQ(serializePlayerRecord(currentPlayer), serializePlayerRecord(defaults())) << "no player";
            EXPECT_EQ(fs::symlink_status(faulty).type(), kind) << "left as it is";
        }
    }
    // Every other fault was checked; this one needs a reader that mode 000 stops.
    if (!notMade.empty())
        GTEST_SKIP() << "not made here: " << notMade[0] << " (running as root, which could not put down its "
                     << "right to read any file)";
}

// A note naming a save that is no longer there (deleted in the cashier or by hand) is said once per start,
// as the files passed over are: the player learns why the game opened without them.
TEST_F(SaveFiles, ANoteNamingASaveNoLongerThereIsSaidOnce) {
    putSample("SVK00000005.sav");
    writeText(root_ / "LastPlayerInfo.cfg", "SVK00000042.sav");
    initPlayerRecord(currentPlayer);
    ::testing::internal::CaptureStderr();
    for (int look = 0; look < 3; ++look) loadLastPlayer();
    const std::string err = ::testing::internal::GetCapturedStderr();
    const std::string said = "Last-player note " + real("LastPlayerInfo.cfg") + " names the save file " +
                             real("SavedGames/SVK00000042.sav") +
                             ", which does not exist; the game starts with no player";
    EXPECT_EQ(linesOf(err), std::vector<std::string>{said});
    EXPECT_EQ(outLog(), said + "\n");
    EXPECT_EQ(serializePlayerRecord(currentPlayer), serializePlayerRecord(defaults())) << "no player";
}

TEST_F(SaveFiles, NewSaveNameTakesTheNextFreeNumber) {
    ManualClock clock(1234);
    EXPECT_EQ(newSaveFileName(), "SVK00001234.sav");
    putSample("SVK00001234.sav");
    putSample("svk00001235.sav");  // another case is the same file on the game's file system
    EXPECT_EQ(newSaveFileName(), "SVK00001236.sav");
    clock.set(123456789u);
    EXPECT_EQ(newSaveFileName(), "SVK123456789.sav");
}

TEST_F(SaveFiles, NewPlayerGetsItsOwnFile) {
    ManualClock clock(1234);
    setTimeSecondsSource([] { return 1797465600u; });
    setenv("TZ", "UTC", 1);
    tzset();
    putSample("SVK00001234.sav");
    const auto before = readBytes(saves() / "SVK00001234.sav");

    pinRandomSeed(false);
    seedRandom(77);
    const int a = rand15(), b = rand15(), c = rand15();
    seedRandom(77);
    PlayerRecord r;
    buildNewPlayerRecord(r, "Grace", "Hopper", 1);
    setTimeSecondsSource(nullptr);

    EXPECT_STREQ(r.saveFileName, "SVK00001235.sav");
    EXPECT_STREQ(r.firstName, "Grace");
    EXPECT_STREQ(r.lastName, "Hopper");
    EXPECT_EQ(r.salutation, 1);
    EXPECT_EQ(r.accountNumber, formatAccountNumber(a, b, c));
    EXPECT_STREQ(r.creationDate, "12/17/26");
    EXPECT_EQ(r.bankroll, 3000);
    EXPECT_EQ(r.vipPoints, 0);
    EXPECT_EQ(r.musicVolume, 100);
    EXPECT_EQ(r.prizeOwned[0], -1);
    ASSERT_TRUE(savePlayerFile(r));
    EXPECT_EQ(readBytes(saves() / "SVK00001234.sav"), before);
}

TEST_F(SaveFiles, DeleteTouchesOnlyBareSaveNames) {
    putSample("SVK00000008.sav");
    writeBytes(root_ / "keep.sav", sampleBytes());
    EXPECT_FALSE(deletePlayerFile("..\\keep.sav"));
    EXPECT_TRUE(fs::exists(root_ / "keep.sav"));
    EXPECT_TRUE(deletePlayerFile("SVK00000008.sav"));
    EXPECT_FALSE(fs::exists(saves() / "SVK00000008.sav"));
}

}  // namespace

TEST_F(SaveFiles, ACopiedLastPlayerGoesOnSavingToItsOwnFile) {
    putSample("SVK00000001.sav");
    fs::copy_file(saves() / "SVK00000001.sav", saves() / "SVK00000002.sav");
    const auto original = readBytes(saves() / "SVK00000001.sav");
    writeText(root_ / "LastPlayerInfo.cfg", "SVK00000002.sav");
    loadLastPlayer();
    EXPECT_STREQ(currentPlayer.firstName, "Ada");
    EXPECT_STREQ(currentPlayer.saveFileName, "SVK00000002.sav");
    currentPlayer.bankroll = 4321;
    ASSERT_TRUE(savePlayerFile(currentPlayer));
    EXPECT_EQ(readBytes(saves() / "SVK00000001.sav"), original);
}
