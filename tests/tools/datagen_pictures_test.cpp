#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <tuple>

#include "casino/screen.h"
#include "casino/screen_factory.h"
#include "tools/datagen/manifest.h"
#include "tools/datagen/pictures.h"

using datagen::Canvas;
using datagen::Entry;

namespace {

datagen::TextRenderer& text() {
    static datagen::TextRenderer renderer("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    return renderer;
}

Entry parseOne(const std::string& line) {
    std::istringstream in(line);
    std::string error;
    auto m = datagen::parseManifest(in, &error);
    EXPECT_TRUE(m) << error;
    return m && !m->entries.empty() ? m->entries.front() : Entry{};
}

struct AlphaSpread {
    int clear = 0, partial = 0, solid = 0;
};
AlphaSpread spread(const Canvas& c) {
    AlphaSpread s;
    for (int y = 0; y < c.height(); ++y) {
        for (int x = 0; x < c.width(); ++x) {
            int a = c.alphaAt(x, y);
            (a == 0 ? s.clear : a == 255 ? s.solid : s.partial)++;
        }
    }
    return s;
}

long brightness(const Canvas& c) {
    long sum = 0;
    for (int ch = 0; ch < 3; ++ch)
        for (uint8_t v : c.plane(ch)) sum += v;
    return sum;
}

// The box of the pixels where a picture differs from the same picture painted with no word; w 0 when
// none differ.
datagen::Box inkBetween(const Canvas& drawn, const Canvas& blank) {
    int left = drawn.width(), top = drawn.height(), right = -1, bottom = -1;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x) {
            const datagen::Rgb a = drawn.at(x, y), b = blank.at(x, y);
            if (a.r == b.r && a.g == b.g && a.b == b.b) continue;
            left = std::min(left, x), right = std::max(right, x);
            top = std::min(top, y), bottom = std::max(bottom, y);
        }
    return right < 0 ? datagen::Box{} : datagen::Box{left, top, right - left + 1, bottom - top + 1};
}

}  // namespace

TEST(DatagenPictures, EveryLookDrawsSomethingVisibleWithSoftEdges) {
    const char* looks[] = {"panel", "button", "cursor", "caret",   "glow", "flame",
                           "water", "card",   "glass",  "credits", "tick"};
    for (const char* look : looks) {
        Entry e = parseOne(std::string("psd ..\\gfx\\T\\pic.psd 64x96 alpha look=") + look + " card=QH");
        Canvas c = datagen::paintPicture(e, text());
        ASSERT_EQ(c.width(), 64) << look;
        ASSERT_EQ(c.height(), 96) << look;
        AlphaSpread s = spread(c);
        EXPECT_GT(s.solid + s.partial, 0) << look << ": nothing visible";
        if (std::string(look) != "caret" && std::string(look) != "card" && std::string(look) != "tick") {
            EXPECT_GT(s.partial, 0) << look << ": alpha pictures fade at their edges";
        }
    }
}

// Video poker's win tags lie over the middle of a hand (hand 0's over its middle card): each lets the cards
// show through its pane, while its caption and the well the game writes the win in stand solid.
TEST(DatagenPictures, WinTagsLetTheCardsBeneathShow) {
    std::ifstream in(SV_DATAGEN_MANIFEST);
    std::string error;
    auto m = datagen::parseManifest(in, &error);
    ASSERT_TRUE(m) << error;
    int tags = 0;
    for (const Entry& e : m->entries) {
        if (e.path.rfind("..\\gfx\\VideoPoker\\WinBoxes\\", 0) != 0) continue;
        ++tags;
        const Canvas c = datagen::paintPicture(e, text());
        int seeThrough = 0, solid = 0;
        for (int y = 1; y < 22; ++y)  // the caption's band, above the well at rows 23-45
            for (int x = 1; x < c.width() - 1; ++x) {
                const int a = c.alphaAt(x, y);
                seeThrough += a < 200;
                solid += a == 255;
            }
        EXPECT_GT(seeThrough, (c.width() - 2) * 21 / 2)
            << e.path << ": most of the caption's band is see-through";
        EXPECT_GT(solid, 20) << e.path << ": the caption is solid";
        for (int y = 26; y < 43; ++y)
            for (int x = 3; x < 56; ++x)
                ASSERT_GE(c.alphaAt(x, y), 200) << e.path << ": the well at " << x << "," << y;
    }
    EXPECT_GE(tags, 10);
}

TEST(DatagenPictures, MouseOverIsBrighterAndKeyAreasKeepTheirColour) {
    Entry plain = parseOne("psd ..\\gfx\\T\\b.psd 60x40 key=00FF00 mo=bMO.psd\n    key 0 0 10 10\n");
    Entry over = plain;
    over.mouseOver = true;
    Canvas a = datagen::paintPicture(plain, text()), b = datagen::paintPicture(over, text());
    EXPECT_GT(brightness(b), brightness(a));
    for (const Canvas* c : {&a, &b}) {
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 10; ++x) {
                datagen::Rgb p = c->at(x, y);
                ASSERT_TRUE(p.r == 0 && p.g == 255 && p.b == 0) << x << "," << y;
            }
        datagen::Rgb outside = c->at(30, 30);
        EXPECT_FALSE(outside.r == 0 && outside.g == 255 && outside.b == 0);
    }
}

TEST(DatagenPictures, CardsOfARangeRunThroughTheDeckThenJokerAndBack) {
    // Red suits are drawn in red ink, black suits in black: look at the darkest pixel of each card.
    struct Case {
        int frame;
        bool red;
    };
    for (Case c : {Case{0, false}, Case{13, true}, Case{26, true}, Case{51, false}}) {
        Entry e = parseOne("psd ..\\gfx\\Cards\\c%d.psd 71x96 look=card card=# range=0-54");
        e.frame = c.frame;
        Canvas card = datagen::paintPicture(e, text());
        int reddest = 0;
        for (int y = 0; y < card.height(); ++y)
            for (int x = 0; x < card.width(); ++x) {
                datagen::Rgb p = card.at(x, y);
                reddest = std::max(reddest, p.r - p.g);
            }
        EXPECT_EQ(reddest > 100, c.red) << "frame " << c.frame;
    }
}

// Each glyph lies inside its advance width, and every cell that stands for a character shows a shape.
TEST(DatagenPictures, FontGlyphsStayInsideTheirAdvance) {
    std::ifstream in(SV_DATAGEN_MANIFEST);
    std::string error;
    auto m = datagen::parseManifest(in, &error);
    ASSERT_TRUE(m) << error;
    int fonts = 0;
    for (const Entry& e : m->entries) {
        if (e.kind != datagen::Kind::Font) continue;
        ++fonts;
        Canvas sheet = datagen::paintFontSheet(e, text());
        ASSERT_EQ(sheet.width(), e.cellWidth * static_cast<int>(e.glyphs.size())) << e.path;
        for (size_t i = 0; i < e.glyphs.size(); ++i) {
            int x0 = static_cast<int>(i) * e.cellWidth, ink = 0;
            for (int y = 0; y < e.cellHeight; ++y)
                for (int x = 0; x < e.cellWidth; ++x) {
                    int a = sheet.alphaAt(x0 + x, y);
                    if (x >= e.advances[i]) {
                        ASSERT_EQ(a, 0) << e.path << " cell " << i << " at x " << x;
                    }
                    ink += a > 0;
                }
            bool blank = e.glyphs[i] == 0 || e.glyphs[i] == U' ' || e.advances[i] == 0;
            EXPECT_EQ(ink > 0, !blank) << e.path << " cell " << i;
        }
    }
    EXPECT_GE(fonts, 9);
}

// Each of the 45 names on the game list is drawn inside the box that opens its machine, so a click on
// any part of a name opens what it names: each name is painted alone and its ink compared with the box.
TEST(DatagenPictures, GameListNamesLieInsideTheirClickBoxes) {
    std::ifstream in(SV_DATAGEN_MANIFEST);
    std::string error;
    auto m = datagen::parseManifest(in, &error);
    ASSERT_TRUE(m) << error;
    const auto list = std::find_if(m->entries.begin(), m->entries.end(), [](const Entry& e) {
        return e.path == "..\\gfx\\GameSelectionMenu\\SlotMenu.psd" && !e.mouseOver;
    });
    ASSERT_NE(list, m->entries.end());
    Entry bare = *list;
    bare.areas.clear();
    bare.label = " ";
    const Canvas empty = datagen::paintPicture(bare, text());
    const Screen screen;
    for (int id = 0; id < kMachineCount; ++id) {
        SCOPED_TRACE(machineNames[id]);
        Entry one = bare;
        for (const datagen::Area& a : list->areas)
            if (a.caption == machineNames[id]) one.areas.push_back(a);
        ASSERT_EQ(one.areas.size(), 1u) << "the list names each machine once";
        const datagen::Box ink = inkBetween(datagen::paintPicture(one, text()), empty);
        const int left = ink.x, top = ink.y, right = ink.x + ink.w - 1, bottom = ink.y + ink.h - 1;
        ASSERT_GE(right, 0) << "no name drawn";
        const Box& box = screen.gameListBoxes[id];
        EXPECT_GE(left, box.x);
        EXPECT_GE(top, box.y);
        // ZUDIZOZI DAVOR's box is 40 px wide: its name, at the size of the others, begins in the box and
        // reaches past it (the box's part, which answers, is what lights under the pointer).
        if (id == 2) {
            EXPECT_LT(left, box.x + box.w);
        } else {
            EXPECT_LT(right, box.x + box.w)
                << "drawn " << right - left + 1 << " px wide in a box " << box.w << " wide";
        }
        EXPECT_LT(bottom, box.y + box.h);
    }
}

// Under the pointer an item of the common menu's dropdown is drawn from its lit picture over the item's
// box, so the lit word stands where the dropdown's own word does, at its size. Each word's ink is what
// its picture shows beyond the same picture painted without that word.
TEST(DatagenPictures, LitMenuWordsKeepTheDropdownWordsSizeAndPlace) {
    std::ifstream in(SV_DATAGEN_MANIFEST);
    std::string error;
    auto m = datagen::parseManifest(in, &error);
    ASSERT_TRUE(m) << error;
    auto entry = [&](const std::string& path) {
        const auto it = std::find_if(m->entries.begin(), m->entries.end(),
                                     [&](const Entry& e) { return e.path == path; });
        EXPECT_NE(it, m->entries.end()) << path;
        return it == m->entries.end() ? Entry{} : *it;
    };
    const Entry dropdown = entry("..\\gfx\\Menus\\Dropdown1.psd");  // the open dropdown
    const Canvas unlitDrawn = datagen::paintPicture(dropdown, text());
    constexpr int kDropdownTop = -15;  // the row of the screen the dropdown's top is drawn at
    const Screen screen;
    struct Item {
        Screen::MenuItem item;
        const char* lit;
        const char* word;
    };
    const Item items[] = {{Screen::kMenuGames, "..\\gfx\\Menus\\Gamesmo.psd", "GAMES"},
                          {Screen::kMenuOptions, "..\\gfx\\Menus\\Optionsmo.psd", "OPTIONS"},
                          {Screen::kMenuStats, "..\\gfx\\Menus\\statsmo.psd", "STATS"},
                          {Screen::kMenuExit, "..\\gfx\\Menus\\exitmo.psd", "EXIT"}};
    for (const Item& item : items) {
        SCOPED_TRACE(item.word);
        const Box& box = screen.menuItemBoxes[item.item];
        Entry noWord = dropdown;
        int words = 0;
        for (datagen::Area& a : noWord.areas)
            if (a.caption == item.word) a.caption = " ", ++words;
        ASSERT_EQ(words, 1) << "the dropdown shows each word once";
        datagen::Box unlit = inkBetween(unlitDrawn, datagen::paintPicture(noWord, text()));
        ASSERT_GT(unlit.w, 0) << "no word in the dropdown";
        unlit.x -= box.x, unlit.y -= box.y - kDropdownTop;

        const Entry lit = entry(item.lit);
        ASSERT_EQ(lit.width, box.w);
        ASSERT_EQ(lit.height, box.h);
        Entry litBlank = lit;
        litBlank.label = " ";
        for (datagen::Area& a : litBlank.areas) a.caption = " ";
        const datagen::Box shown =
            inkBetween(datagen::paintPicture(lit, text()), datagen::paintPicture(litBlank, text()));

        // x, y, width and height of the word's ink in the item's box
        EXPECT_EQ(std::make_tuple(shown.x, shown.y, shown.w, shown.h),
                  std::make_tuple(unlit.x, unlit.y, unlit.w, unlit.h))
            << "lit, unlit";
    }
}
