/*
 * Checks the bitmap fonts from three sides: the tables that give a character its cell and width,
 * the formatting of amounts into text, and the pixels that drawing leaves on a surface. The table
 * tests build fonts with no sheet and compare all 256 character codes with lists written out by
 * hand. The drawing tests first give the shared display a 32-bit pixel format and a back surface,
 * then hand the font a sheet whose pixel values encode their own position. Reading one destination
 * pixel then tells which cell, column and row it was copied from.
 */
#include "casino/bitmap_font.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <map>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/display.h"
#include "engine/surface.h"

namespace {

// A font whose sheet is absent: glyph tables and formatting need no pictures.
template <typename Font>
std::unique_ptr<Font> fontWithoutSheet() {
    // A null display is enough because nothing is drawn with these fonts; the cell size comes from
    // each font class's own constants.
    return std::make_unique<Font>(nullptr, "..\\Fonts\\absent.psd", Font::kCellWidth, Font::kCellHeight);
}

// One expected table entry. The index is the cell's place in the sheet, counted from 0, and -1
// means the character has no cell. The width is in pixels and may be negative, as DigitalFont's
// default of -1 is.
struct Glyph {
    int index;
    int width;
};

// Compares a font's index and width for all 256 character values with the expected map, whose
// missing characters take `other`.
void expectGlyphTable(const char* fontName, BitmapFont& font, const std::map<char, Glyph>& expected,
                      Glyph other) {
    // Counted in int, since a char cannot reach 256 to end the loop. Where char is signed, codes
    // 128 to 255 turn into negative values, so the fonts are also asked about characters that
    // would fall before the start of a table subscripted with the plain char.
    for (int code = 0; code < 256; ++code) {
        const char c = static_cast<char>(code);
        const auto it = expected.find(c);
        const Glyph want = it == expected.end() ? other : it->second;
        EXPECT_EQ(font.glyphIndex(c), want.index) << fontName << " index of code " << code;
        EXPECT_EQ(font.glyphWidth(c), want.width) << fontName << " width of code " << code;
    }
}

// Builds the font for this one call. The temporary unique_ptr lives until the full expression
// ends, so the reference passed on stays valid for the whole comparison.
template <typename Font>
void expectGlyphTable(const char* fontName, const std::map<char, Glyph>& expected, Glyph other) {
    expectGlyphTable(fontName, *fontWithoutSheet<Font>(), expected, other);
}

// Reads the printed "A 14, B 14, ',' 7, ..., index 52 5, space 5" form: a name, then a number.
std::vector<std::pair<std::string, int>> parseWidthList(const std::string& text) {
    // Group 1 is a quoted character, group 2 a bare letter, the word space or an index with its
    // number, and group 3 the width. The search steps over the commas between items, while a
    // quoted ',' is caught by group 1. "index 52 5" gives the name "index 52" and the width 5.
    static const std::regex item(R"((?:'(.)'|(index \d+|space|[A-Za-z]))\s+(\d+))");
    std::vector<std::pair<std::string, int>> out;
    for (std::sregex_iterator it(text.begin(), text.end(), item), end; it != end; ++it)
        out.emplace_back((*it)[1].matched ? (*it)[1].str() : (*it)[2].str(), std::stoi((*it)[3].str()));
    return out;
}

// Fonts whose cells follow one run of characters; widths by groups of characters.
TEST(FontTables, RunFonts) {
    struct Case {
        const char* name;
        std::unique_ptr<BitmapFont> font;
        std::string cells;  // characters of cells 0, 1, 2, ...
        std::vector<std::pair<std::string, int>> widths;
        Glyph other;
    };
    // A plain array, because the unique_ptr makes Case move-only and a std::vector could not be
    // built from a braced list of such cases.
    Case cases[] = {
        {"MoneyFont",
         fontWithoutSheet<MoneyFont>(),
         "$,0123456789+-.",
         {{"$+", 10}, {",.", 4}, {"-235", 11}, {"046789", 12}, {"1", 8}},
         {0, 0}},
        {"CashierFont",
         fontWithoutSheet<CashierFont>(),
         "$,0123456789",
         {{"$2", 17}, {",", 8}, {"03456789", 18}, {"1", 14}},
         {-1, 12}},
        {"DigitalFont",
         fontWithoutSheet<DigitalFont>(),
         "0123456789,:",
         {{"0123456789", 19}, {",", 7}, {":", 5}},
         {-1, -1}},
        {"RouletteNumbersFont",
         fontWithoutSheet<RouletteNumbersFont>(),
         "0123456789|",
         {{"023456789", 15}, {"1", 10}, {"|", 6}},
         {-1, 15}},
        {"KenoFontSmall",
         fontWithoutSheet<KenoFontSmall>(),
         ",$0123456789-",
         {{"$03456789", 11}, {",1", 6}, {"-", 7}, {"2", 10}},
         {-1, 0}},
        {"BingoCardFont",
         fontWithoutSheet<BingoCardFont>(),
         "0123456789",
         {{"1", 24}, {"24", 32}, {"36", 29}, {"05789", 30}},
         {0, 0}},
    };
    // Position in cells gives the index, and the width groups then complete the same map entries:
    // MoneyFont's '1' stands fourth, so it gets index 3, and its group gives width 8. The map
    // starts new entries at zero, so a character left out of the width groups would be expected to
    // have width 0.
    for (auto& c : cases) {
        std::map<char, Glyph> expected;
        for (size_t i = 0; i < c.cells.size(); ++i) expected[c.cells[i]].index = static_cast<int>(i);
        for (const auto& [chars, width] : c.widths)
            for (char ch : chars) expected[ch].width = width;
        expectGlyphTable(c.name, *c.font, expected, c.other);
    }
}

TEST(FontTables, PlayerBoxFont) {
    const auto widths = parseWidthList(
        "A 14, B 14, C 14, D 14, E 13, F 12, G 16, H 13, I 4, J 13, K 14, L 12, M 16, N 13, O 16, P 12, Q "
        "16, "
        "R 14, S 12, T 13, U 13, V 14, W 20, X 14, Y 14, Z 13, a 11, b 12, c 11, d 12, e 11, f 9, g 11, h "
        "11, "
        "i 4, j 6, k 11, l 4, m 16, n 11, o 13, p 12, q 12, r 8, s 11, t 8, u 11, v 12, w 17, x 12, y 11, "
        "z 10, index 52 5, space 5");
    // The regex passes over a mistyped item silently, which would shift the index of each item
    // after it, so the count is checked first: 26 capitals, 26 small letters, index 52 and the
    // space.
    ASSERT_EQ(widths.size(), 54u);
    std::map<char, Glyph> t;
    for (size_t i = 0; i < widths.size(); ++i) {
        // Cell 52 takes a place in the numbering, which puts the space at 53, but it belongs to no
        // character. As it never enters the map, the comparison below requires that no code yields
        // index 52.
        if (widths[i].first == "index 52") continue;
        const char c = widths[i].first == "space" ? ' ' : widths[i].first[0];
        t[c] = {static_cast<int>(i), widths[i].second};
    }
    EXPECT_EQ(t[' '].index, 53);
    expectGlyphTable<PlayerBoxFont>("PlayerBoxFont", t, {-1, 6});
}

TEST(FontTables, KenoFont) {
    const auto widths = parseWidthList(
        "'0' 16, '1' 9, '2' 16, '3' 15, '4' 15, '5' 16, '6' 16, '7' 15, '8' 16, '9' 16, ',' 7, '$' 17, A 20, "
        "B 17, C 19, D 19, E 17, F 15, G 19, H 19, I 7, J 15, K 20, L 15, M 21, N 18, O 20, P 17, Q 20, R "
        "17, "
        "S 17, T 17, U 18, V 19, W 23, X 19, Y 20, Z 17");
    // The list order is the cell order: digits 0 to 9, the comma 10, the dollar sign 11 and the
    // capitals 12 to 37.
    ASSERT_EQ(widths.size(), 38u);
    std::map<char, Glyph> t;
    for (size_t i = 0; i < widths.size(); ++i)
        t[widths[i].first[0]] = {static_cast<int>(i), widths[i].second};
    // These two cells follow the letters and are missing from the list above. Any other character,
    // small letters included, is expected to map to cell 40 with width 11, so this font has no
    // undrawn characters.
    t['.'] = {38, 7};
    t['-'] = {39, 15};
    expectGlyphTable<KenoFont>("KenoFont", t, {40, 11});
}

TEST(FontTables, Font15x15) {
    const char* rows =
        "5 3 6 8 8 12 9 2 5 5 5 7 4 4 4 8 "
        "8 5 8 8 8 7 8 7 8 7 4 5 8 8 9 7 "
        "11 8 7 8 8 6 6 9 9 3 6 8 6 12 9 10 "
        "8 10 8 7 7 8 10 13 9 8 8 6 8 6 8 9 "
        "3 7 7 5 7 6 5 7 6 4 4 7 4 10 8 8 "
        "7 8 5 6 5 6 7 11 7 7 6 6 4 6";
    // The widths run in code order from the space, code 32, so the index is the code less 32: 'A'
    // is code 65, cell 33, width 8.
    std::istringstream in(rows);
    std::map<char, Glyph> t;
    int code = 32;
    for (int width; in >> width; ++code) t[static_cast<char>(code)] = {code - 32, width};
    // Reading stops when the numbers run out. Ending at 126 means 94 widths were read, for codes
    // 32 to 125, so '~' is expected to have no cell.
    ASSERT_EQ(code, 126);
    expectGlyphTable<Font15x15>("Font15x15", t, {-1, 0});
}

// A character without a cell still adds its font's default width to textWidth. PlayerBoxFont adds
// 6 for '-', DigitalFont takes one pixel off for '$', giving 82 for "$1,234", and BingoCardFont
// adds 0 for the comma.
TEST(FontTables, WidthCountsCharactersThatAreNotDrawn) {
    struct Case {
        const char* name;
        std::unique_ptr<BitmapFont> font;
        const char* text;
        int width;
    };
    Case cases[] = {
        {"PlayerBoxFont", fontWithoutSheet<PlayerBoxFont>(), "Al-Bo", 14 + 4 + 6 + 14 + 13},
        {"DigitalFont", fontWithoutSheet<DigitalFont>(), "$1,234", -1 + 19 + 7 + 3 * 19},
        {"MoneyFont", fontWithoutSheet<MoneyFont>(), "x$1y", 10 + 8},
        {"CashierFont", fontWithoutSheet<CashierFont>(), "", 0},
        {"BingoCardFont 75", fontWithoutSheet<BingoCardFont>(), "75", 60},
        {"BingoCardFont 11", fontWithoutSheet<BingoCardFont>(), "11", 48},
        {"BingoCardFont 24", fontWithoutSheet<BingoCardFont>(), "24", 64},
        {"BingoCardFont comma takes no room", fontWithoutSheet<BingoCardFont>(), "2,250", 32 + 32 + 30 + 30},
    };
    for (auto& c : cases) EXPECT_EQ(c.font->textWidth(c.text), c.width) << c.name << " \"" << c.text << "\"";
}

// The sign stands before the dollar sign, and the second argument asks for a plus on amounts that
// are not negative, zero included. INT_MIN and LLONG_MIN have no positive counterpart in their own
// type, so negating them there would overflow. Halves of a cent round away from zero: 1.125 gives
// 1.13. Floats near 1234567 lie 0.125 apart, so -1234567.891f is really -1234567.875 and prints as
// .88.
TEST(MoneyFormats, Examples) {
    struct Case {
        std::string got;
        const char* expected;
    } cases[] = {
        {BitmapFont::formatDollars(0), "$0"},
        {BitmapFont::formatDollars(1234), "$1,234"},
        {BitmapFont::formatDollars(-50), "-$50"},
        {BitmapFont::formatDollars(1000000, true), "+$1,000,000"},
        {BitmapFont::formatDollars(0, true), "+$0"},
        {BitmapFont::formatDollars(-1, true), "-$1"},
        {BitmapFont::formatDollars(999), "$999"},
        {BitmapFont::formatDollars(100000), "$100,000"},
        {BitmapFont::formatDollars(999999999), "$999,999,999"},
        {BitmapFont::formatDollars(INT_MAX), "$2,147,483,647"},
        {BitmapFont::formatDollars(INT_MIN), "-$2,147,483,648"},
        {BitmapFont::formatDollars(LLONG_MIN), "-$9,223,372,036,854,775,808"},
        {BitmapFont::formatThousands(1234), "1,234"},
        {BitmapFont::formatThousands(-7), "-7"},
        {BitmapFont::formatThousands(12000, true), "+12,000"},
        {BitmapFont::formatThousands(INT_MIN), "-2,147,483,648"},
        {BitmapFont::formatDollarsCents(1234.5), "$1,234.50"},
        {BitmapFont::formatDollarsCents(-0.25), "-$0.25"},
        {BitmapFont::formatDollarsCents(12.999999f), "$13.00"},
        {BitmapFont::formatDollarsCents(0.0), "$0.00"},
        {BitmapFont::formatDollarsCents(1.125, true), "+$1.13"},
        {BitmapFont::formatDollarsCents(-1234567.891f), "-$1,234,567.88"},
        {BitmapFont::formatDollarsCents(99.995f), "$100.00"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.expected);
}

// The same formats written into the caller's buffer, with 1 as the last argument asking for the
// plus. In this format -3.4e38f takes a sign, a dollar sign, 39 digits, 12 commas, a point and two
// decimals, so the buffer needs 56 characters and a terminator.
TEST(MoneyFormats, IntoCallersBuffer) {
    char out[BitmapFont::kFormatBufferSize];
    BitmapFont::formatDollars(out, INT_MIN, 0);
    EXPECT_STREQ(out, "-$2,147,483,648");
    BitmapFont::formatThousands(out, 12000, 1);
    EXPECT_STREQ(out, "+12,000");
    BitmapFont::formatDollarsCents(out, 12.999999f, 0);
    EXPECT_STREQ(out, "$13.00");
    BitmapFont::formatDollarsCents(out, -3.4e38f, 1);  // the widest float still fits
    EXPECT_EQ(out[0], '-');
    EXPECT_LT(std::strlen(out), sizeof out);
}

}  // namespace

namespace {

// Glyph sheets whose every pixel names its cell, column and row, so a drawn pixel shows where it came from.
class FontDrawing : public ::testing::Test {
protected:
    // Red lies in bits 16 to 23, green in 8 to 15 and blue in 0 to 7, so the tests can read a
    // pixel as one uint32_t. The back surface receives text from the calls that name no
    // destination.
    void SetUp() override {
        display.pixelFormat = std::make_unique<PixelFormat>();
        display.pixelFormat->setMasks(32, 0xFF0000, 0x00FF00, 0x0000FF);
        display.backSurface = std::make_unique<Surface>();
        ASSERT_EQ(display.backSurface->create(&display, 800, 600), 0);
    }
    // The display outlives the test, so what SetUp hung on it is released here.
    void TearDown() override {
        display.backSurface.reset();
        display.pixelFormat.reset();
    }

    // Lays the cells side by side and writes the cell number plus 1 into the red byte, the column
    // into green and the row into blue. Adding 1 keeps every coded pixel from being 0, which is
    // read as nothing drawn. Column and row must stay below 256 to fit their bytes.
    static void giveCodedSheet(BitmapFont& font, int cells) {
        auto sheet = std::make_unique<Surface>();
        ASSERT_EQ(sheet->create(&display, cells * font.cellWidth, font.cellHeight), 0);
        sheet->createAlphaMask();
        for (int y = 0; y < sheet->height; ++y) {
            auto* row = reinterpret_cast<uint32_t*>(sheet->row(y));
            for (int x = 0; x < sheet->width; ++x)
                row[x] = (uint32_t(x / font.cellWidth + 1) << 16) | (uint32_t(x % font.cellWidth) << 8) |
                         uint32_t(y);
        }
        // The coded values must reach the destination unblended to be decoded, so the whole mask
        // is set to 255.
        std::fill(sheet->alphaMask->bytes.begin(), sheet->alphaMask->bytes.end(), uint8_t(255));
        font.sheet = std::move(sheet);
    }

    struct Source {
        int cell, column, row;
        bool operator==(const Source&) const = default;
    };
    static Source sourceAt(Surface& s, int x, int y) {
        // Undoes the coding of giveCodedSheet: 0x040205 is cell 3, column 2, row 5.
        const uint32_t v = reinterpret_cast<uint32_t*>(s.row(y))[x];
        if (v == 0) return {-1, -1, -1};
        return {int(v >> 16) - 1, int((v >> 8) & 0xFF), int(v & 0xFF)};
    }
    // Top-left corner of the first glyph drawn, or (-1, -1).
    static Point firstDrawn(Surface& s) {
        // Rows are scanned from the top and each from the left. The first hit is the glyph's
        // corner because coded sheets have no zero pixels inside a cell.
        for (int y = 0; y < s.height; ++y)
            for (int x = 0; x < s.width; ++x)
                if (sourceAt(s, x, y).cell >= 0) return {x, y};
        return {-1, -1};
    }
};

// CashierFont's table gives 'x' a width of 12, yet drawing leaves no gap for it: '2' starts right
// where '$' ends. Measuring and drawing thus treat undrawn characters differently.
TEST_F(FontDrawing, GlyphsAreCutFromTheirCellsAndUndrawnOnesTakeNoRoom) {
    CashierFont font(&display, "..\\Fonts\\absent.psd", 23, 35);
    giveCodedSheet(font, 12);
    Surface dest;
    ASSERT_EQ(dest.create(&display, 120, 50), 0);
    font.drawTextOn(&dest, "1$x2", 5, 7);
    // '1' cell 3 width 14, '$' cell 0 width 17, 'x' skipped, '2' cell 4 width 17.
    struct Run {
        int cell, width;
    } runs[] = {{3, 14}, {0, 17}, {4, 17}};
    int x = 5;
    // The x position runs on across the glyphs, from 5 up to 53. Row 7 is the top row of the text
    // and row 41 the last of its 35.
    for (const auto& run : runs) {
        for (int col = 0; col < run.width; ++col, ++x) {
            EXPECT_EQ(sourceAt(dest, x, 7), (Source{run.cell, col, 0})) << "x " << x;
            EXPECT_EQ(sourceAt(dest, x, 41), (Source{run.cell, col, 34})) << "x " << x;
        }
    }
    // Now x is 53, just past the '2', which shows that only 17 columns of its 23-wide cell were
    // copied. The other checks look one pixel left of, above and below the text.
    EXPECT_EQ(sourceAt(dest, x, 7).cell, -1);
    EXPECT_EQ(sourceAt(dest, 4, 7).cell, -1);
    EXPECT_EQ(sourceAt(dest, 5, 6).cell, -1);
    EXPECT_EQ(sourceAt(dest, 5, 42).cell, -1);
}

// The strip is 1000 pixels wide and the back surface 800, so clipping has to follow the
// destination's own size. 'A' covers 980 to 987 and 'B' 988 to 994, whose last pixel is column 6.
TEST_F(FontDrawing, TextReachesTheEdgeOfAPictureWiderThanTheScreen) {
    Font15x15 font(&display, "..\\Fonts\\absent.psd", 15, 15);
    giveCodedSheet(font, 94);
    Surface strip;
    ASSERT_EQ(strip.create(&display, 1000, 15), 0);
    font.drawTextOn(&strip, "AB", 980, 0);  // 'A' 8 wide, 'B' 7
    EXPECT_EQ(sourceAt(strip, 980, 0), (Source{'A' - 32, 0, 0}));
    EXPECT_EQ(sourceAt(strip, 994, 14), (Source{'B' - 32, 6, 14}));
}

TEST_F(FontDrawing, AlignedTextFitsOrIsNotDrawn) {
    CashierFont font(&display, "..\\Fonts\\absent.psd", 23, 35);
    giveCodedSheet(font, 12);
    // "11" is 28 wide and 35 high.
    struct Case {
        const char* name;
        Rect edges;
        // On both axes 1 centres; 2 is left or top and 3 right or bottom. Right and bottom edges
        // are exclusive, so 100 to 128 just holds 28 pixels. Centring rounds down: (39 - 28) / 2
        // gives 5, hence 105, while right alignment gives 139 - 28 = 111.
        int horizontal, vertical;
        Point at;
    } cases[] = {
        {"exact fit", {100, 100, 128, 135}, 1, 1, {100, 100}},
        {"one pixel too narrow", {100, 100, 127, 135}, 1, 1, {-1, -1}},
        {"one pixel too low", {100, 100, 128, 134}, 1, 1, {-1, -1}},
        {"centred", {100, 100, 139, 146}, 1, 1, {105, 105}},
        {"left top", {100, 100, 139, 146}, 2, 2, {100, 100}},
        {"right bottom", {100, 100, 139, 146}, 3, 3, {111, 111}},
        {"left bottom", {100, 100, 139, 146}, 2, 3, {100, 111}},
    };
    for (const auto& c : cases) {
        // Without clearing, firstDrawn could find the glyphs of the case before.
        display.backSurface->fill(0);
        font.drawTextInRect("11", c.edges, c.horizontal, c.vertical);
        const Point at = firstDrawn(*display.backSurface);
        EXPECT_EQ(at.x, c.at.x) << c.name;
        EXPECT_EQ(at.y, c.at.y) << c.name;
    }
}

TEST_F(FontDrawing, UndrawnCharactersStillWidenAlignedText) {
    PlayerBoxFont font(&display, "..\\Fonts\\absent.psd", 23, 21);
    giveCodedSheet(font, 54);
    // "A-" is 14 + 6 wide; centred in 40 pixels it starts 10 in, where "A" alone would start 13 in.
    font.drawTextInRect("A-", Rect{0, 0, 40, 21}, 1, 1);
    EXPECT_EQ(firstDrawn(*display.backSurface).x, 10);
}

// The sheet starts out with many different values, so a single colour everywhere shows that each
// pixel was rewritten. After that the glyph shapes survive only in the alpha mask, and the odd
// value 3 planted in it must come through untouched.
TEST_F(FontDrawing, SetColorPaintsTheWholeSheetAndKeepsTheShapes) {
    KenoFont font(&display, "..\\Fonts\\absent.psd", 29, 26);
    giveCodedSheet(font, 41);
    font.sheet->alphaMask->bytes[7] = 3;
    font.setColor(247, 0, 0);
    const uint32_t red = display.color(247, 0, 0);
    // ASSERT stops at the first wrong pixel, where EXPECT could report all 30,914 of them.
    for (int y = 0; y < font.sheet->height; ++y)
        for (int x = 0; x < font.sheet->width; ++x)
            ASSERT_EQ(reinterpret_cast<uint32_t*>(font.sheet->row(y))[x], red) << x << "," << y;
    EXPECT_EQ(font.sheet->alphaMask->bytes[7], 3);
    EXPECT_EQ(font.sheet->alphaMask->bytes[8], 255);
}

// Here the sheet comes from a real picture file, so the mask has to be made by the loading itself
// and not by the test.
TEST_F(FontDrawing, SheetLoadsWithItsAlphaPlane) {
    MoneyFont font(&display, std::string(SV_FIXTURES) + "/psd/magick_rgba_3x2.psd", 1, 2);
    ASSERT_TRUE(font.sheet->isCreated());
    EXPECT_EQ(font.sheet->width, 3);
    EXPECT_TRUE(font.sheet->alphaMask);
}

// Relies on the font's default sheet not being found where the tests run. Recolouring and drawing
// must both cope with that and leave the back surface at zero.
TEST_F(FontDrawing, MissingSheetDrawsNothing) {
    MoneyFont font(&display);
    font.setColor(1, 2, 3);
    font.drawText("$1,234", 10, 10);
    EXPECT_EQ(firstDrawn(*display.backSurface).x, -1);
}

}  // namespace
