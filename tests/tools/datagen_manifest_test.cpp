/*
 * Checks the manifest parser from two sides. Short manifests written inline go through parse and
 * pin down which lines are refused and how one line grows into several entries. The project's own
 * manifest, at the path SV_DATAGEN_MANIFEST, is then parsed and held to tables of files, sound
 * lengths and picture sizes. Entries are mostly looked up with find, and each test parses for
 * itself, so no state passes between them.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "tools/datagen/manifest.h"

using datagen::Entry;
using datagen::Kind;
using datagen::parseManifest;

namespace {

// Runs parseManifest over a string in place of a file. A caller that wants no message still hands
// over a real string, so the parser's error pointer is not null here.
std::optional<datagen::Manifest> parse(const std::string& text, std::string* error = nullptr) {
    std::istringstream in(text);
    std::string ignored;
    return parseManifest(in, error ? error : &ignored);
}

// Both paths are folded before comparing, so a different letter case still matches. The result
// points into m.entries: it is null when nothing matches and is valid only as long as the manifest
// lives unchanged.
const Entry* find(const datagen::Manifest& m, const std::string& path) {
    for (const Entry& e : m.entries)
        if (datagen::foldPath(e.path) == datagen::foldPath(path)) return &e;
    return nullptr;
}

}  // namespace

TEST(DatagenManifest, RejectsFaultyLinesWithTheirLineNumber) {
    struct Case {
        const char* name;
        const char* text;
        // A fragment to be found somewhere in the error, not the whole text. Only fragments that
        // begin with "line N:" also pin the line number.
        const char* message;
    };
    const Case cases[] = {
        {"unknown kind", "bmp ..\\gfx\\a.bmp 10x10", "line 1: unknown kind"},
        {"no size", "psd ..\\gfx\\a.psd alpha", "missing size"},
        {"not below bin", "psd gfx\\a.psd 10x10", "must start with"},
        {"forward slash", "psd ..\\gfx/a.psd 10x10", "use \\"},
        {"unknown attribute", "psd ..\\gfx\\a.psd 10x10 shiny", "unknown attribute 'shiny'"},
        {"range without number", "psd ..\\gfx\\a.psd 10x10 range=1-3", "go together"},
        {"number without range", "psd ..\\gfx\\a%d.psd 10x10", "go together"},
        {"backwards range", "psd ..\\gfx\\a%d.psd 10x10 range=3-1", "bad range"},
        {"widths short", "font ..\\Fonts\\F8x8.psd 8x8 glyphs=\"ab\" widths=4", "one advance per glyph"},
        {"advance wider than cell", "font ..\\Fonts\\F8x8.psd 8x8 glyphs=\"a\" widths=9",
         "wider than its cell"},
        {"sound without length", "wav ..\\sounds\\a.wav effect", "missing length"},
        {"bad colour", "psd ..\\gfx\\a.psd 10x10 colour=12345G", "bad colour"},
        {"area without picture", "  button 1 2 3 4 \"x\"", "must follow a psd line"},
        {"area short", "psd ..\\gfx\\a.psd 10x10\n  button 1 2 3 4", "line 2: button takes"},
        {"same file in another case", "psd ..\\gfx\\A.psd 10x10\n\npsd ..\\GFX\\a.psd 10x10",
         "line 3: ..\\GFX\\a.psd is listed twice"},
        {"range overlaps a file", "psd ..\\gfx\\f2.psd 4x4\npsd ..\\gfx\\f%d.psd 4x4 range=1-3",
         "listed twice"},
        {"area outside", "psd ..\\gfx\\a.psd 10x10\n  field 5 5 6 2", "line 1: field 5 5 6 2 lies outside"},
        {"unclosed quote", "psd ..\\gfx\\a.psd 10x10 label=\"abc", "unclosed quote"},
    };
    for (const Case& c : cases) {
        // A fresh string for each case, so a message left by an earlier case cannot satisfy the
        // search below.
        std::string error;
        EXPECT_FALSE(parse(c.text, &error)) << c.name;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.name << ": " << error;
    }
}

TEST(DatagenManifest, ExpandsRangesTwinsAndAreas) {
    // The doubled backslashes are C++ escapes. The parser receives \x00 as four characters and has
    // to turn them into one zero glyph itself.
    auto m = parse(
        "# comment\n"
        "psd ..\\gfx\\Lobby\\fire1.%.02d.psd 64x96 alpha range=3-5\n"
        "psd ..\\gfx\\Stats\\Menu.psd 200x100 raw mo=MenuMO.psd\n"
        "    button 1 2 30 40 \"GO HOME\"\n"
        "    key 0 0 5 5\n"
        "psd ..\\gfx\\Cashier\\exitMO.psd 81x21 look=button label=\"CANCEL\"\n"
        "font ..\\Fonts\\Tiny8x9.psd 8x9 glyphs=\"a\\x00 \" widths=5,2,3\n"
        "font ..\\Fonts\\Codes8x9.psd 8x9 glyphs=codes:32-34 widths=1,2,3\n"
        "wav ..\\sounds\\x.wav voice 0.8s rate=11025 8bit stereo\n");
    ASSERT_TRUE(m);
    // Three pictures from the range, Menu and its mouse-over twin, exitMO, two fonts and one
    // sound: 3 + 2 + 1 + 2 + 1 = 9. The comment line adds nothing.
    ASSERT_EQ(m->entries.size(), 9u);
    EXPECT_EQ(m->entries[0].path, "..\\gfx\\Lobby\\fire1.03.psd");
    EXPECT_EQ(m->entries[2].path, "..\\gfx\\Lobby\\fire1.05.psd");
    // Frames count from 0 whatever number the range starts at: 05 in the range 3-5 is frame 2 of
    // 3.
    EXPECT_EQ(m->entries[2].frame, 2);
    EXPECT_EQ(m->entries[2].frames, 3);
    EXPECT_EQ(m->entries[2].channels(), 4);

    const Entry* menu = find(*m, "..\\gfx\\Stats\\Menu.psd");
    const Entry* menuMo = find(*m, "..\\gfx\\Stats\\MenuMO.psd");
    ASSERT_TRUE(menu && menuMo);
    EXPECT_FALSE(menu->mouseOver);
    EXPECT_TRUE(menuMo->mouseOver);
    // The twin named by mo= takes over the raw setting and both areas of the line that names it.
    EXPECT_EQ(menuMo->compression, datagen::PsdCompression::Raw);
    ASSERT_EQ(menuMo->areas.size(), 2u);
    EXPECT_EQ(menuMo->areas[0].caption, "GO HOME");
    EXPECT_EQ(menu->channels(), 3);

    const Entry* exit = find(*m, "..\\gfx\\Cashier\\exitMO.psd");
    ASSERT_TRUE(exit);
    EXPECT_TRUE(exit->mouseOver) << "a name ending in MO is a mouse-over picture";

    const Entry* tiny = find(*m, "..\\Fonts\\Tiny8x9.psd");
    ASSERT_TRUE(tiny);
    // The length is given because the text holds a zero character; built from the bare pointer,
    // the string would end after "a".
    EXPECT_EQ(tiny->glyphs, std::u32string(U"a\0 ", 3));
    // The sheet is as wide as its cells, 3 glyphs x 8 = 24, not the sum of the advances, 5 + 2 + 3
    // = 10.
    EXPECT_EQ(tiny->width, 24);
    EXPECT_EQ(tiny->height, 9);
    EXPECT_EQ(tiny->channels(), 4);
    const Entry* codes = find(*m, "..\\Fonts\\Codes8x9.psd");
    ASSERT_TRUE(codes);
    // Codes 32 to 34, both ends included: space, exclamation mark and double quote.
    EXPECT_EQ(codes->glyphs, U" !\"");

    const Entry* voice = find(*m, "..\\sounds\\x.wav");
    ASSERT_TRUE(voice);
    EXPECT_EQ(voice->pcm.rate, 11025);
    EXPECT_EQ(voice->pcm.bits, 8);
    EXPECT_EQ(voice->pcm.channels, 2);
    EXPECT_DOUBLE_EQ(voice->seconds, 0.8);
}

// The screens spell some shared files in more than one case; on the case-insensitive tree they are one file.
TEST(DatagenManifest, ListsTheShellFilesUnderEverySpelling) {
    std::ifstream in(SV_DATAGEN_MANIFEST);
    std::string error;
    auto m = parseManifest(in, &error);
    ASSERT_TRUE(m) << error;
    const char* spellings[] = {
        "..\\gfx\\Cursors\\cursor.psd",
        "..\\gfx\\Cursors\\Cursor.psd",
        "..\\Fonts\\KenoFont29X26.psd",
        "..\\Fonts\\Font15X15.psd",
        "..\\sounds\\ambient\\bjloop2.wav",
        "..\\Sounds\\SFX\\mouseclick2.wav",
        "..\\gfx\\Loading\\Loading.psd",
        "..\\movies\\Spinvale2Intro.avi",
        "..\\movies\\RorovUvadevIrevava.avi",
        "..\\gfx\\Lobby\\fire2\\fire2.24.psd",
        "..\\gfx\\PrizeVault\\2D400x300s\\Iowa2.psd",
        "..\\gfx\\ZeraDuZuzized\\ZeraDuZuzizedBonus\\Fiction.txt",
        "..\\Fonts\\FactFont30x30.psd",
    };
    // Since find folds case, the two cursor spellings are met by one entry.
    for (const char* path : spellings) EXPECT_TRUE(find(*m, path)) << path;
    // Every credits picture 0-6 exists and only 0 and 1 are colour-keyed.
    for (int i = 0; i < 7; ++i) {
        const Entry* e = find(*m, "..\\gfx\\EndCredits\\screen" + std::to_string(i) + ".psd");
        ASSERT_TRUE(e) << i;
        EXPECT_EQ(e->key.has_value(), i < 2) << i;
    }
}

// Effects are short, jingles about a second, music loops a few seconds: waits on a sound neither stall nor
// drag.
TEST(DatagenManifest, SoundLengthsSuitTheirRole) {
    std::ifstream in(SV_DATAGEN_MANIFEST);
    std::string error;
    auto m = parseManifest(in, &error);
    ASSERT_TRUE(m) << error;
    // Seconds, both ends allowed.
    struct Range {
        double low, high;
    };
    const std::map<std::string, Range> roles = {{"click", {0.03, 0.2}},
                                                {"effect", {0.1, 0.5}},
                                                {"jingle", {0.6, 2.0}},
                                                {"voice", {0.5, 2.0}},
                                                {"music", {2.0, 8.0}}};
    for (const Entry& e : m->entries) {
        if (e.kind != Kind::Wav) continue;
        // A sound role absent from the table makes at() throw, which fails the test, so a new role
        // needs a range here.
        Range r = roles.at(e.sound);
        EXPECT_GE(e.seconds, r.low) << e.path;
        EXPECT_LE(e.seconds, r.high) << e.path;
    }
}

// The game cuts and scrolls windows out of these pictures: each must be at least that large.
TEST(DatagenManifest, PicturesCoverWhatTheGameCutsFromThem) {
    std::ifstream in(SV_DATAGEN_MANIFEST);
    std::string error;
    auto m = parseManifest(in, &error);
    ASSERT_TRUE(m) << error;
    struct Case {
        const char* path;
        int width, height;
        const char* why;
    };
    // Each size is the furthest edge of a cut: the floor window starts at x 599 at most and is 800
    // wide, so 599 + 800 = 1399. For the trees 0.8 * 599 is 479 in whole pixels, and 479 + 800 =
    // 1279. A last row of 175 needs a height of 176.
    const Case cases[] = {
        {"..\\gfx\\Lobby\\slots.psd", 1399, 600, "floor window 800 wide from x 0-599"},
        {"..\\gfx\\Lobby\\water05.psd", 1399, 105, "water window like the floor's"},
        {"..\\gfx\\Lobby\\trees.psd", 1279, 424, "trees window from x 0.8 * 599"},
        {"..\\gfx\\Menus\\Dropdown.psd", 117, 176, "rows up to 175, columns up to 116"},
        {"..\\gfx\\GameSelectionMenu\\SlotMenuMO.psd", 581, 471, "every game box and the close box"},
        {"..\\gfx\\Popups\\ExitGameMO.psd", 164, 76, "the yes and no cuts"},
        {"..\\gfx\\Popups\\CharacterDeleteMO.psd", 164, 75, "the yes and no boxes"},
        {"..\\gfx\\Cashier\\CashierMO.psd", 800, 600, "the button boxes"},
        {"..\\gfx\\Stats\\AnimatedSlotMenuMO.psd", 481, 373, "the list's item boxes"},
        {"..\\gfx\\Stats\\TraditionalSlotMenuMO.psd", 507, 401, "the list's item boxes"},
        {"..\\gfx\\PrizeVault\\MOs.psd", 701, 85, "lobby, statistics and view boxes"},
        {"..\\gfx\\PrizeVault\\PurchaseTabsRightMO.psd", 178, 411, "the slot boxes"},
        {"..\\gfx\\EndCredits\\TestCreditsList.psd", 1, 600, "a list that fills the screen as it scrolls"},
    };
    for (const Case& c : cases) {
        const Entry* e = find(*m, c.path);
        // A missing picture ends the test here, before e is read; a picture that is too small is
        // reported and the loop goes on.
        ASSERT_TRUE(e) << c.path;
        EXPECT_GE(e->width, c.width) << c.path << ": " << c.why;
        EXPECT_GE(e->height, c.height) << c.path << ": " << c.why;
    }
}
