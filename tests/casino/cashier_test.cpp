// The cashier: name entry, the player list, refills, selection and deletion, on a temporary install.
#include "casino/cashier.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "casino/save_files.h"
#include "engine/clock.h"
#include "engine/load_errors.h"
#include "engine/messagebox.h"
#include "engine/sound.h"
#include "engine/window.h"
#include "platform/mixer.h"

namespace fs = std::filesystem;

namespace {

// Keys go in one at a time. Tab switches between field 1, the first name, and field 2, the last
// name, and backspace removes the last character of the active input only. The limit of ten holds
// for each input, and letters beyond it are dropped for good: after ABCDEFGHIJKL the input ends in
// J.
TEST(CashierNames, KeysOnTheRegistrationCard) {
    struct Case {
        const char* name;
        const char* keys;
        const char* first;
        const char* last;
        int field;
    };
    const Case cases[] = {
        {"letters and a space", "Ann Lee", "Ann Lee", "", 1},
        {"ten characters at most", "ABCDEFGHIJKL", "ABCDEFGHIJ", "", 1},
        {"digits and punctuation never", "R2-D2.x!", "RDx", "", 1},
        {"backspace", "Anna\b\b", "An", "", 1},
        {"backspace on an empty input", "\b\b", "", "", 1},
        {"tab to the last name and back", "Al\tSmith\tx", "Alx", "Smith", 1},
        {"last name also stops at ten", "\tabcdefghijk", "", "abcdefghij", 2},
        {"a full input takes a letter after backspace", "ABCDEFGHIJ\bZ", "ABCDEFGHIZ", "", 1},
    };
    for (const Case& c : cases) {
        RegistrationCard card;
        for (const char* k = c.keys; *k; ++k) card.typeKey(*k);
        EXPECT_EQ(card.firstNameInput, c.first) << c.name;
        EXPECT_EQ(card.lastNameInput, c.last) << c.name;
        EXPECT_EQ(card.activeField, c.field) << c.name;
    }
}

// Neither a name nor a salutation is enough alone. A salutationChoice of -1 stands for none
// chosen, and clear() must return to it, or the next card would start half filled in.
TEST(CashierNames, CardIsReadyWithAFirstNameAndASalutation) {
    RegistrationCard card;
    EXPECT_FALSE(card.isReady());
    card.typeKey(' ');  // a name of spaces is a name
    EXPECT_FALSE(card.isReady());
    card.salutationChoice = 2;
    EXPECT_TRUE(card.isReady());
    card.clear();
    EXPECT_FALSE(card.isReady());
    EXPECT_EQ(card.salutationChoice, -1);
}

// Rows are 23 pixels high from y 71, and x runs from 41 to 302. (93 - 71) / 23 is 0 and (94 - 71)
// / 23 is 1. The last row, 14, starts at 393 but ends at 413, two pixels short of a full row, so
// the division alone would wrongly accept 414.
TEST(CashierList, RowsUnderAPoint) {
    struct Case {
        int x, y, row;
    };
    const Case cases[] = {{41, 71, 0},    {302, 71, 0},   {40, 71, -1},   {303, 71, -1},
                          {100, 93, 0},   {100, 94, 1},   {100, 392, 13}, {100, 393, 14},
                          {100, 394, 14}, {100, 413, 14}, {100, 414, -1}, {100, 70, -1}};
    for (const Case& c : cases) EXPECT_EQ(playerListRow(c.x, c.y), c.row) << c.x << "," << c.y;
}

TEST(CashierRefill, AtMost500) {
    EXPECT_TRUE(needsRefill(500));
    EXPECT_TRUE(needsRefill(0));
    EXPECT_FALSE(needsRefill(501));
}

// A temporary install: the game runs in root/bin with its saves in root/SavedGames.
class CashierScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X's in place, so the pattern must be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/sv_cashier_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = pattern;
        fs::create_directories(root / "bin");
        fs::create_directories(root / "SavedGames");
        // The game's paths are relative, such as ../SavedGames, so the process has to stand in
        // bin. The working directory belongs to the whole process, which is why the old one is
        // kept for TearDown.
        oldCwd = fs::current_path();
        fs::current_path(root / "bin");
        pinRandomSeed(true);
        seedRandom(1);
        // currentPlayer is global and would otherwise carry a player over from an earlier test.
        initPlayerRecord(currentPlayer);
        // A mixer nobody drains: sounds load (a missing one is recorded) and nothing is heard.
        soundSystem.device = &mixer;
        clearLoadErrors();
    }
    void TearDown() override {
        // The mixer is a member of the fixture and dies with it, while soundSystem lives on, so
        // the pointer must be cleared here.
        soundSystem.device = nullptr;
        clearLoadErrors();
        pinRandomSeed(false);
        initPlayerRecord(currentPlayer);
        // Leaves the temporary directory before deleting it; otherwise the process would be
        // standing in a directory that no longer exists, and later relative paths would fail.
        fs::current_path(oldCwd);
        fs::remove_all(root);
    }

    // Saves a player under a file name; the record names the same file unless told otherwise.
    static void putPlayer(const std::string& file, const std::string& first, int bankroll = 3000,
                          const std::string& inside = "", int salutation = 1) {
        // The record is zeroed first because the names are copied in without a terminator.
        PlayerRecord r{};
        initPlayerRecord(r);
        // The name inside can differ from the file's own, which is how a save copied by hand
        // looks.
        const std::string stored = inside.empty() ? file : inside;
        std::memcpy(r.saveFileName, stored.data(), stored.size());
        std::memcpy(r.firstName, first.data(), first.size());
        std::memcpy(r.lastName, "Doe", 3);
        r.salutation = salutation;
        r.bankroll = bankroll;
        // Written straight to disk and not through savePlayerFile, which takes the file name from
        // the record and so could not produce such a mismatch.
        const std::vector<uint8_t> bytes = serializePlayerRecord(r);
        std::ofstream(fs::path("../SavedGames") / file, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // Gives the whole note, or an empty string if there is no file, so a test for its absence has
    // to use fs::exists.
    static std::string cfgText() {
        std::ifstream in(fs::path("../LastPlayerInfo.cfg"));
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // loadPlayerFile finds its file through the name in the record, so that is set first. Call
    // this before building a CashierScreen: the constructor looks at currentPlayer and opens the
    // registration card when there is none.
    static void loadCurrent(const std::string& file) {
        initPlayerRecord(currentPlayer);
        std::memcpy(currentPlayer.saveFileName, file.data(), file.size());
        loadPlayerFile(currentPlayer);
    }
    // Aims five pixels below the top of the row: row 1 is clicked at y 99.
    static void clickRow(CashierScreen& cashier, int row) { cashier.handleClick(100, 71 + 23 * row + 5); }
    // The voice lines the cashier reached for since the last call (the install has no sound files, so
    // each one it loads is recorded as missing).
    static std::string spoken() {
        // Keeps only paths that start with the cashier's sound folder, strips the folder and joins
        // the file names with spaces in the order they were recorded. The list is emptied at the
        // end, so each call reports just what was loaded since the one before.
        std::string lines;
        for (const std::string& path : loadErrors()) {
            const std::string dir = "..\\sounds\\Cashier\\";
            if (path.rfind(dir, 0) != 0) continue;
            if (!lines.empty()) lines += ' ';
            lines += path.substr(dir.size());
        }
        clearLoadErrors();
        return lines;
    }

    ManualClock clock{10000};
    platform::Mixer mixer;
    fs::path root;
    fs::path oldCwd;
};

// The saves are created out of order to show that the list is sorted by file name: Cee is written
// first and listed last. An overlong name, a file that is no record and a pipe must each be passed
// over without ending the listing.
TEST_F(CashierScreenTest, ListsSavesInNameOrderAndSkipsOddFiles) {
    putPlayer("SVK00000003.sav", "Cee");
    putPlayer("SVK00000001.sav", "Ay");
    putPlayer("SVK00000002.sav", "Bee");
    putPlayer("SVK000000000000000000007.sav", "Long");  // 28 characters: no room in the record
    std::ofstream("../SavedGames/SVK00000009.sav") << "broken";
    // Opening a named pipe for reading normally blocks until a writer comes, so a listing that
    // opened it like an ordinary file would hang here.
    ASSERT_EQ(mkfifo("../SavedGames/SVK00000004.sav", 0600), 0);
    CashierScreen cashier;
    ASSERT_EQ(cashier.playerCount, 3);
    EXPECT_EQ(cashier.playerNames[0], "Ay Doe");
    EXPECT_EQ(cashier.playerNames[1], "Bee Doe");
    EXPECT_EQ(cashier.playerNames[2], "Cee Doe");
    EXPECT_EQ(cashier.playerFiles[2], "SVK00000003.sav");
    EXPECT_TRUE(cashier.playerFiles[3].empty());
    EXPECT_EQ(cashier.registrationOpen, 1);  // no player yet: the card opens
}

TEST_F(CashierScreenTest, FifteenPlayersAtMost) {
    // Sixteen saves, one more than the list holds. The first fifteen by name stay, so number 14 is
    // in the last place and number 15 is left out.
    for (int i = 0; i < 16; ++i) putPlayer(saveFileNameFor(i), "P");
    loadCurrent(saveFileNameFor(0));
    CashierScreen cashier;
    EXPECT_EQ(cashier.playerCount, 15);
    EXPECT_EQ(cashier.playerFiles[14], saveFileNameFor(14));
    cashier.handleClick(50, 500);  // new player is refused
    EXPECT_EQ(cashier.registrationOpen, 0);

    // Both have to go: number 15 was not listed, so removing it alone would still leave fifteen
    // players and a full list.
    fs::remove(fs::path("../SavedGames") / saveFileNameFor(15));
    fs::remove(fs::path("../SavedGames") / saveFileNameFor(14));
    // A new screen is built so that the folder is read again.
    CashierScreen roomy;
    EXPECT_EQ(roomy.playerCount, 14);
    roomy.handleClick(50, 500);
    EXPECT_EQ(roomy.registrationOpen, 1);
}

// The copied save still carries the first file's name inside. Selecting it must put the name of
// the file it was read from into currentPlayer, or saving Copy would overwrite Orig's file.
TEST_F(CashierScreenTest, SelectedPlayerKeepsToItsOwnFile) {
    putPlayer("SVK00000001.sav", "Orig");
    putPlayer("SVK00000002.sav", "Copy", 3000, "SVK00000001.sav");  // a copied save
    loadCurrent("SVK00000001.sav");
    CashierScreen cashier;
    clickRow(cashier, 1);
    EXPECT_STREQ(currentPlayer.firstName, "Copy");
    EXPECT_STREQ(currentPlayer.saveFileName, "SVK00000002.sav");
    currentPlayer.bankroll = 77;
    ASSERT_TRUE(savePlayerFile(currentPlayer));
    PlayerRecord original{};
    ASSERT_EQ(readPlayerFile("SVK00000001.sav", original), SaveLoadResult::Loaded);
    EXPECT_STREQ(original.firstName, "Orig");
    EXPECT_EQ(original.bankroll, 3000);
}

// Both clicks land inside the list area, where playerListRow gives a valid row, but only row 0
// holds a player. An index taken without comparing it with playerCount would load an empty entry.
TEST_F(CashierScreenTest, ARowBelowTheLastPlayerSelectsNothing) {
    putPlayer("SVK00000001.sav", "Ay");
    loadCurrent("SVK00000001.sav");
    CashierScreen cashier;
    clickRow(cashier, 1);
    clickRow(cashier, 14);
    EXPECT_STREQ(currentPlayer.firstName, "Ay");
    EXPECT_STREQ(cashier.record.firstName, "Ay");
}

TEST_F(CashierScreenTest, RefillAt500ButNot501) {
    struct Case {
        int bankroll;
        int after;
    };
    // A refill adds 2500 and does not fill up to a fixed level: 500 becomes 3000 and 0 becomes
    // 2500, while 501 stays. The amount is held in three places, currentPlayer, the screen's own
    // record and the save file, and all must agree after the click.
    for (const Case& c : {Case{500, 3000}, Case{501, 501}, Case{0, 2500}}) {
        putPlayer("SVK00000001.sav", "Ay", c.bankroll);
        loadCurrent("SVK00000001.sav");
        CashierScreen cashier;
        EXPECT_EQ(cashier.needMoneyPending, c.bankroll <= 500 ? 1 : 0) << c.bankroll;
        cashier.handleClick(200, 500);  // account
        EXPECT_EQ(currentPlayer.bankroll, c.after) << c.bankroll;
        EXPECT_EQ(cashier.record.bankroll, c.after) << c.bankroll;
        PlayerRecord saved{};
        ASSERT_EQ(readPlayerFile("SVK00000001.sav", saved), SaveLoadResult::Loaded);
        EXPECT_EQ(saved.bankroll, c.after) << c.bankroll;
    }
}

TEST_F(CashierScreenTest, ButtonsNeedAPlayer) {
    CashierScreen cashier;
    cashier.handleClick(260, 350);  // cancel the card that opened
    ASSERT_EQ(cashier.registrationOpen, 0);
    // These are the account, statistics, prize vault and lobby buttons. Without a player none of
    // them may pay out, change the screen or write the last-player note.
    for (int x : {200, 400, 560, 700}) cashier.handleClick(x, 500);
    EXPECT_EQ(cashier.switchRequested, 0);
    EXPECT_EQ(currentPlayer.bankroll, 0);
    EXPECT_FALSE(fs::exists("../LastPlayerInfo.cfg"));
}

TEST_F(CashierScreenTest, LeavingWritesTheLastPlayerExceptForTheCredits) {
    putPlayer("SVK00000001.sav", "Ay");
    loadCurrent("SVK00000001.sav");
    {
        CashierScreen cashier;
        // Credits is the one way out tried here that leaves the note unwritten.
        cashier.handleClick(700, 585);  // credits
        EXPECT_EQ(cashier.nextScreenId, kCreditsScreenId);
        EXPECT_FALSE(fs::exists("../LastPlayerInfo.cfg"));
    }
    struct Case {
        int x;
        int next;
    };
    for (const Case& c :
         {Case{400, kStatsScreenId}, Case{560, kPrizeVaultScreenId}, Case{700, kLobbyScreenId}}) {
        // Removed before each case, so the text found afterwards must come from this very click.
        // The note holds the bare file name with no line break, as the exact comparison requires.
        fs::remove("../LastPlayerInfo.cfg");
        CashierScreen cashier;
        cashier.handleClick(c.x, 500);
        EXPECT_EQ(cashier.switchRequested, 1) << c.next;
        EXPECT_EQ(cashier.nextScreenId, c.next);
        EXPECT_EQ(cfgText(), "SVK00000001.sav") << c.next;
    }
}

// The note names the player only once the player's save is on disk: with the save blocked (its temporary
// file cannot be made; chmod would not stop a test running as root) the old note stays.
TEST_F(CashierScreenTest, TheNoteWaitsForASuccessfulSave) {
    putPlayer("SVK00000001.sav", "Ay");
    putPlayer("SVK00000002.sav", "Bee");
    {
        // The inner scope closes the stream, so the text is on disk before anything reads it.
        std::ofstream note(fs::path("../LastPlayerInfo.cfg"), std::ios::binary);
        note << "SVK00000001.sav";
    }
    loadCurrent("SVK00000002.sav");
    // A directory standing at the temporary file's path cannot be opened as a file, and the entry
    // inside it keeps a plain remove from clearing it away.
    fs::create_directories(fs::path("../SavedGames/SVK00000002.sav.tmp/blocked"));
    for (int x : {400, 560, 700}) {  // statistics, prize vault, lobby
        CashierScreen cashier;
        // Cleared after the screen is built, so the count below covers the click alone.
        clearShownMessageBoxes();
        cashier.handleClick(x, 500);
        // A failed save does not hold the player back: the switch is still requested, but the note
        // keeps the earlier name.
        EXPECT_EQ(cashier.switchRequested, 1) << x;
        EXPECT_EQ(cfgText(), "SVK00000001.sav") << x;
        EXPECT_EQ(shownMessageBoxes().size(), 1u) << x;  // the failed save is reported
    }
    clearShownMessageBoxes();
    // With the obstacle gone the same lobby click saves Bee and only then may change the note.
    fs::remove_all(fs::path("../SavedGames/SVK00000002.sav.tmp"));
    CashierScreen cashier;
    cashier.handleClick(700, 500);
    EXPECT_EQ(cfgText(), "SVK00000002.sav");
    PlayerRecord saved{};
    ASSERT_EQ(readPlayerFile("SVK00000002.sav", saved), SaveLoadResult::Loaded);
    EXPECT_STREQ(saved.firstName, "Bee");
}

// A note that cannot be written (a directory in its place) is reported as the failed save is; the player's
// own save is made and the cashier is left all the same (every way out writes the note alike).
TEST_F(CashierScreenTest, AnUnwritableNoteIsReported) {
    putPlayer("SVK00000002.sav", "Bee");
    loadCurrent("SVK00000002.sav");
    // Changed in memory only, while the file still says 3000; finding 1234 there at the end shows
    // that the click saved the player although the note failed.
    currentPlayer.bankroll = 1234;
    // The entry inside makes the directory non-empty, so it can be neither opened for writing nor
    // simply removed.
    fs::create_directories(fs::path("../LastPlayerInfo.cfg/blocked"));
    clearShownMessageBoxes();
    {
        CashierScreen cashier;
        cashier.handleClick(700, 500);  // lobby
        EXPECT_EQ(cashier.nextScreenId, kLobbyScreenId);
    }
    // Just one box: the player's save went through and reports nothing.
    ASSERT_EQ(shownMessageBoxes().size(), 1u);
    EXPECT_EQ(shownMessageBoxes()[0].title, "Save Error");
    EXPECT_NE(shownMessageBoxes()[0].text.find("LastPlayerInfo.cfg"), std::string::npos);
    clearShownMessageBoxes();
    PlayerRecord saved{};
    ASSERT_EQ(readPlayerFile("SVK00000002.sav", saved), SaveLoadResult::Loaded);
    EXPECT_EQ(saved.bankroll, 1234);
}

// Follows a registration from start to end. With no current player the card opens by itself, the
// keys fill both names with the tab between them, and the finished card becomes a player with 3000
// who is current, listed and saved at once. The inputs are emptied for the next use.
TEST_F(CashierScreenTest, RegistrationMakesANewPlayer) {
    CashierScreen cashier;
    ASSERT_EQ(cashier.registrationOpen, 1);
    for (char c : std::string("Zed\tQuist")) cashier.handleKey(c);
    // The first name is there but salutationChoice is still -1, so the card is not ready and the
    // click must leave it open with the typed names kept.
    cashier.handleClick(400, 350);  // done before a salutation: nothing
    EXPECT_EQ(cashier.registrationOpen, 1);
    cashier.handleClick(520, 300);  // salutation 2
    cashier.handleClick(400, 350);  // done
    EXPECT_EQ(cashier.registrationOpen, 0);
    EXPECT_STREQ(currentPlayer.firstName, "Zed");
    EXPECT_STREQ(currentPlayer.lastName, "Quist");
    EXPECT_EQ(currentPlayer.salutation, 2);
    EXPECT_EQ(currentPlayer.bankroll, 3000);
    ASSERT_EQ(cashier.playerCount, 1);
    EXPECT_EQ(cashier.playerFiles[0], currentPlayer.saveFileName);
    EXPECT_TRUE(cashier.card.firstNameInput.empty());
    EXPECT_TRUE(fs::exists(fs::path("../SavedGames") / currentPlayer.saveFileName));
}

// A loaded player keeps the card closed when the screen is built. A key pressed then must not be
// stored, or it would show up as the first letter when the card is opened later.
TEST_F(CashierScreenTest, KeysReachTheCardOnlyWhileItIsOpen) {
    putPlayer("SVK00000001.sav", "Ay");
    loadCurrent("SVK00000001.sav");
    CashierScreen cashier;
    cashier.handleKey('x');
    EXPECT_TRUE(cashier.card.firstNameInput.empty());
}

TEST_F(CashierScreenTest, DeleteSelectsTheFirstRemainingPlayer) {
    putPlayer("SVK00000001.sav", "Ay");
    putPlayer("SVK00000002.sav", "Bee");
    loadCurrent("SVK00000001.sav");
    CashierScreen cashier;
    cashier.handleClick(170, 425);  // delete player
    ASSERT_EQ(cashier.deletePopupOpen, 1);
    // This spot is the lobby button. While the popup is open it has to take every click, so
    // neither the popup nor the screen may change.
    cashier.handleClick(700, 500);  // elsewhere: the popup stays
    EXPECT_EQ(cashier.deletePopupOpen, 1);
    EXPECT_EQ(cashier.switchRequested, 0);
    cashier.handleClick(200, 346);  // no
    EXPECT_EQ(cashier.deletePopupOpen, 0);
    EXPECT_TRUE(fs::exists("../SavedGames/SVK00000001.sav"));

    cashier.handleClick(170, 425);
    cashier.handleClick(111, 345);  // yes
    EXPECT_EQ(cashier.deletePopupOpen, 0);
    EXPECT_FALSE(fs::exists("../SavedGames/SVK00000001.sav"));
    EXPECT_EQ(cashier.playerCount, 1);
    // Deleting the current player makes the first one left in the list current. The file name has
    // to change along with the record, or the next save would bring the deleted file back.
    EXPECT_STREQ(currentPlayer.firstName, "Bee");
    EXPECT_STREQ(currentPlayer.saveFileName, "SVK00000002.sav");
}

TEST_F(CashierScreenTest, DeletingTheLastPlayerLeavesNoPlayer) {
    putPlayer("SVK00000001.sav", "Ay");
    loadCurrent("SVK00000001.sav");
    CashierScreen cashier;
    cashier.handleClick(170, 425);
    cashier.handleClick(111, 345);
    // With nobody left to select, currentPlayer must be emptied and not go on holding the deleted
    // player.
    EXPECT_EQ(cashier.playerCount, 0);
    EXPECT_EQ(currentPlayer.firstName[0], '\0');
    EXPECT_EQ(currentPlayer.saveFileName[0], '\0');
    EXPECT_EQ(cashier.registrationOpen, 0);  // the card waits for the next visit
    cashier.handleClick(170, 425);           // nothing left to delete
    EXPECT_EQ(cashier.deletePopupOpen, 0);
}

// Follows the spoken lines through one visit. Without a player the welcome is spoken as the screen
// is built; with one, building is silent and a low bankroll is mentioned on the first tick.
// Salutation 1 gets the lines ending in s and salutation 2 those ending in m.
TEST_F(CashierScreenTest, VoiceLines) {
    putPlayer("SVK00000001.sav", "Ay", 500, "", 1);
    putPlayer("SVK00000002.sav", "Bee", 501, "", 2);
    {
        CashierScreen nobody;
        EXPECT_EQ(spoken(), "welcometothe.wav");
    }
    loadCurrent("SVK00000001.sav");
    CashierScreen cashier;
    struct Step {
        const char* name;
        // A plain function pointer, so the steps must be lambdas without captures; they can still
        // call clickRow because it is static.
        void (*act)(CashierScreen&);
        const char* lines;
    };
    // The order matters, as each step starts from the state the last one left. The refill takes
    // 500 to 3000, which is why the same click then only speaks of the account, and row 0 is
    // silent at first because its player is already the current one.
    const Step steps[] = {
        {"built with a player", [](CashierScreen&) {}, ""},
        {"first tick at $500", [](CashierScreen& c) { c.tick(); }, "lobyneed.wav"},
        {"only once", [](CashierScreen& c) { c.tick(); }, ""},
        {"refill at $500", [](CashierScreen& c) { c.handleClick(200, 500); }, "2500hasbeen.wav"},
        {"no refill at $3,000", [](CashierScreen& c) { c.handleClick(200, 500); }, "youraccount.wav"},
        {"the player already shown", [](CashierScreen& c) { clickRow(c, 0); }, ""},
        {"another player, salutation 2", [](CashierScreen& c) { clickRow(c, 1); }, "lobybakm.wav"},
        {"the same one again", [](CashierScreen& c) { clickRow(c, 1); }, ""},
        {"back to salutation 1", [](CashierScreen& c) { clickRow(c, 0); }, "lobybaks.wav"},
        {"good luck, salutation 1", [](CashierScreen& c) { c.handleClick(700, 500); }, "lobyluks.wav"},
    };
    for (const Step& step : steps) {
        step.act(cashier);
        EXPECT_EQ(spoken(), step.lines) << step.name;
    }
    // Written afresh so that the bankroll is 501 again, just above the refill limit, whatever the
    // steps above saved.
    putPlayer("SVK00000002.sav", "Bee", 501, "", 2);
    loadCurrent("SVK00000002.sav");
    CashierScreen rich;
    rich.tick();  // above $500: no need-money line
    rich.handleClick(700, 500);
    // One call covers building the screen, the tick and the click, so a single name also shows
    // that the first two were silent.
    EXPECT_EQ(spoken(), "lobylukm.wav");
}

}  // namespace
