#include "casino/save_files.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/clock.h"
#include "engine/messagebox.h"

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
    struct Case {
        const char* name;
        std::function<void(const fs::path& saves)> breakIt;
        const char* saveName;
    } cases[] = {
        {"folder is a file", [](const fs::path& s) { writeText(s, "not a folder"); }, "SVK00000002.sav"},
        {"temporary file blocked",
         [](const fs::path& s) { fs::create_directories(s / "SVK00000002.sav.tmp" / "x"); },
         "SVK00000002.sav"},
        {"record names a path", [](const fs::path&) {}, "..\\bin\\x.sav"},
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
        EXPECT_NE(shownMessageBoxes()[0].text.find(c.saveName), std::string::npos) << c.name;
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
    } cases[] = {
        {"a directory in the note's place", "LastPlayerInfo.cfg", false},
        {"temporary file blocked", "LastPlayerInfo.cfg.tmp", true},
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
        EXPECT_NE(text.find("LastPlayerInfo.cfg"), std::string::npos) << c.name << ": " << text;
        EXPECT_NE(text.find("next start"), std::string::npos) << c.name << ": " << text;
        EXPECT_EQ(readLastPlayerInfo(), c.oldNoteStays ? "SVK00000001.sav" : "") << c.name;
    }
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
