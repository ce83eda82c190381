/*
 * Checks that paths written the game's way, with backslashes and in any case, reach the real
 * files. The fixture builds a small tree and works from its bin directory, so the paths start with
 * "..". Since the resolver keeps directory listings between lookups, the last test changes the
 * tree behind its back and expects the next lookup to notice.
 */
#include "engine/gamepath.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>

#include <fstream>

namespace fs = std::filesystem;

namespace {

// A data tree cased the Windows way, with the working directory in bin/ as the game expects.
class GamePathTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's tree.
        root_ = fs::path(::testing::TempDir()) / ("gamepath_" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "bin");
        fs::create_directories(root_ / "gfx" / "Lobby");
        fs::create_directories(root_ / "Fonts");
        fs::create_directories(root_ / "SavedGames");
        write(root_ / "gfx" / "Lobby" / "Slots.PSD", "slots");
        write(root_ / "Fonts" / "Font15X15.psd", "font");
        write(root_ / "SavedGames" / "SVK00000001.sav", "a");
        write(root_ / "SavedGames" / "svk00000002.SAV", "b");
        write(root_ / "SavedGames" / "notes.txt", "c");
        // A directory named like a save, for the check that deleting refuses it.
        fs::create_directories(root_ / "SavedGames" / "dir.sav");
        saved_ = fs::current_path();
        fs::current_path(root_ / "bin");
    }
    void TearDown() override {
        // The working directory belongs to the whole process, so it is put back first, before the
        // tree it points into is removed.
        fs::current_path(saved_);
        fs::remove_all(root_);
    }
    // The stream is a temporary and closes at the end of the statement, so the text is on disk
    // before the next lookup.
    static void write(const fs::path& p, const char* text) { std::ofstream(p) << text; }

    fs::path root_;
    fs::path saved_;
};

}  // namespace

TEST_F(GamePathTest, ResolvesEachNameCaseInsensitively) {
    struct Case {
        const char* gamePath;
        const char* expected;
    };
    // A name that exists takes its spelling from the disk; one that doesn't keeps the spelling
    // asked for, as does all that follows a missing directory. The slashes are turned either way.
    const Case cases[] = {
        {"..\\gfx\\Lobby\\slots.psd", "../gfx/Lobby/Slots.PSD"},
        {"..\\GFX\\LOBBY\\SLOTS.psd", "../gfx/Lobby/Slots.PSD"},
        {"..\\Fonts\\Font15x15.psd", "../Fonts/Font15X15.psd"},
        {"../fonts/font15x15.PSD", "../Fonts/Font15X15.psd"},
        {"..\\gfx\\Lobby\\Missing.psd", "../gfx/Lobby/Missing.psd"},
        {"..\\nothing\\Here\\x.psd", "../nothing/Here/x.psd"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(resolveGamePath(c.gamePath).generic_string(), c.expected) << c.gamePath;
    }
    EXPECT_TRUE(gameFileExists("..\\gfx\\lobby\\SLOTS.psd"));
    EXPECT_FALSE(gameFileExists("..\\gfx\\lobby\\other.psd"));
    std::FILE* f = openGameFile("..\\GFX\\lobby\\slots.psd", "rb");
    ASSERT_NE(f, nullptr);
    // Eight zeroed bytes for five read, so the text is terminated for the comparison.
    char buf[8] = {};
    EXPECT_EQ(std::fread(buf, 1, 5, f), 5u);
    EXPECT_STREQ(buf, "slots");
    std::fclose(f);
}

TEST_F(GamePathTest, ListsMatchingRegularFilesAndDeletes) {
    std::vector<std::string> names = listGameDirectory("..\\savedgames", "SVK*.sav");
    // A directory has no set order. Sorted by byte, "SVK" comes before "svk".
    std::sort(names.begin(), names.end());
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[0], "SVK00000001.sav");
    EXPECT_EQ(names[1], "svk00000002.SAV");
    EXPECT_EQ(listGameDirectory("..\\SavedGames", "SVK0000000?.sav").size(), 2u);
    EXPECT_TRUE(listGameDirectory("..\\NoSuchDir", "*").empty());

    EXPECT_TRUE(deleteGameFile("..\\SAVEDGAMES\\svk00000001.sav"));
    EXPECT_FALSE(fs::exists(root_ / "SavedGames" / "SVK00000001.sav"));
    EXPECT_FALSE(deleteGameFile("..\\SavedGames\\SVK00000001.sav")) << "already gone";
    EXPECT_FALSE(deleteGameFile("..\\SavedGames\\dir.sav")) << "directories are not deleted";
}

// Directory listings are kept, yet what appears or goes after a lookup is seen: a save the game writes,
// a file a test creates, a file removed or replaced under another case.
TEST_F(GamePathTest, KeptListingsSeeFilesMadeAndRemovedAfterALookup) {
    // The misses come first on purpose: they make the resolver read the directory before the file
    // exists.
    EXPECT_FALSE(gameFileExists("..\\gfx\\Lobby\\new.psd"));
    EXPECT_EQ(openGameFile("..\\gfx\\Lobby\\new.psd", "rb"), nullptr);
    write(root_ / "gfx" / "Lobby" / "NEW.psd", "new");
    EXPECT_TRUE(gameFileExists("..\\gfx\\lobby\\new.psd"));
    EXPECT_EQ(resolveGamePath("..\\gfx\\Lobby\\new.psd").generic_string(), "../gfx/Lobby/NEW.psd");
    std::FILE* f = openGameFile("..\\gfx\\LOBBY\\new.PSD", "rb");
    ASSERT_NE(f, nullptr);
    std::fclose(f);

    // A whole directory made after its parent was read.
    fs::create_directories(root_ / "Sounds" / "Lobby");
    write(root_ / "Sounds" / "Lobby" / "Fire.wav", "w");
    // The listing of the parent directory was read before Sounds was made, so each level has to be
    // looked up afresh.
    EXPECT_TRUE(gameFileExists("..\\sounds\\lobby\\fire.wav"));

    // Gone, then back under another case.
    EXPECT_TRUE(gameFileExists("..\\gfx\\Lobby\\slots.psd"));
    fs::remove(root_ / "gfx" / "Lobby" / "Slots.PSD");
    // The file went without the resolver being told, so a name in a kept listing is not proof that
    // the file exists.
    EXPECT_FALSE(gameFileExists("..\\gfx\\Lobby\\slots.psd"));
    EXPECT_EQ(openGameFile("..\\gfx\\Lobby\\slots.psd", "rb"), nullptr);
    write(root_ / "gfx" / "Lobby" / "SLOTS.psd", "again");
    EXPECT_TRUE(gameFileExists("..\\gfx\\Lobby\\slots.psd"));
    // No lookup happens between this removal and the next write, so a kept listing may still say
    // SLOTS.psd while the disk has slots.PSD. Opening must find the new spelling.
    fs::remove(root_ / "gfx" / "Lobby" / "SLOTS.psd");
    write(root_ / "gfx" / "Lobby" / "slots.PSD", "third");
    f = openGameFile("..\\gfx\\Lobby\\Slots.psd", "rb");
    ASSERT_NE(f, nullptr);
    char buf[8] = {};
    EXPECT_EQ(std::fread(buf, 1, 5, f), 5u);
    EXPECT_STREQ(buf, "third");
    std::fclose(f);

    // Written through a game path, found by the next lookup.
    f = openGameFile("..\\SavedGames\\SVK00000003.sav", "wb");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    EXPECT_TRUE(gameFileExists("..\\savedgames\\svk00000003.SAV"));
    // Two saves from the fixture and the one just written; notes.txt and dir.sav don't match the
    // pattern.
    EXPECT_EQ(listGameDirectory("..\\SavedGames", "SVK*.sav").size(), 3u);
}
