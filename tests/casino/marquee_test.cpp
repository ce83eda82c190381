/*
 * Checks a scrolling text banner whose text is laid out once as a strip surface, with an offset
 * that moves along it in timed steps and a draw that copies a window starting at that offset. The
 * fixture supplies the two things a marquee depends on, the shared display's pixel format and a
 * clock moved by hand. Time passes only through clock.advance(), and the offset changes only when
 * m.advance() is called afterwards or a test sets it directly. Pixel checks read the strip or a
 * destination surface as raw 32-bit values.
 */
#include "casino/marquee.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "casino/bitmap_font.h"
#include "casino/player_record.h"
#include "engine/clock.h"
#include "engine/display.h"
#include "engine/surface.h"

namespace {

class MarqueeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The display outlives each test, so its format is set up here and released in TearDown.
        // The depth must be 32 bits because the tests read pixels through uint32_t pointers.
        display.pixelFormat = std::make_unique<PixelFormat>();
        display.pixelFormat->setMasks(32, 0xFF0000, 0x00FF00, 0x0000FF);
    }
    void TearDown() override { display.pixelFormat.reset(); }

    // Every strip column holds its own number + 1, so a drawn window shows which columns it copied.
    static void numberColumns(Surface& strip) {
        for (int y = 0; y < strip.height; ++y)
            for (int x = 0; x < strip.width; ++x)
                reinterpret_cast<uint32_t*>(strip.row(y))[x] = uint32_t(x + 1);
    }
    // Takes off the 1 that numberColumns added, so a pixel still holding the fill value 0 reads as
    // -1, meaning nothing was drawn there.
    static int columnAt(Surface& s, int x, int y) {
        return int(reinterpret_cast<uint32_t*>(s.row(y))[x]) - 1;
    }

    ManualClock clock{5000};
};

TEST_F(MarqueeTest, StripIsTheTextWideOnTheBannerColour) {
    Marquee m("ABC", 10);  // Font15x15: A 8, B 7, C 8
    ASSERT_TRUE(m.strip);
    // The strip has no padding: 8 + 7 + 8 = 23.
    EXPECT_EQ(m.strip->width, 23);
    EXPECT_EQ(m.strip->height, 15);
    EXPECT_EQ(m.offset, 0);
    // Construction counts as the last step, so a new marquee waits a full interval before it first
    // moves.
    EXPECT_EQ(m.lastStepTime, 5000u);
    // No glyph sheet in this tree, so the strip shows only its background.
    EXPECT_EQ(reinterpret_cast<uint32_t*>(m.strip->row(14))[22], display.color(41, 72, 39));
}

TEST_F(MarqueeTest, StepsOncePerHundredMillisecondsWhateverTheFrameRate) {
    Marquee m("ABC", 10);
    // The entries build on each other: one marquee and one clock run through the whole table, so
    // changing or reordering an entry shifts the ones after it. At speed 10 a step is one pixel,
    // which makes the offset a count of steps.
    struct Step {
        uint32_t advanceMs;
        int offset;
    } steps[] = {
        {100, 0},   // exactly 100 ms is not enough
        {1, 1},     // 101
        {0, 1},     // same frame time again
        {50, 1},    // 51 since the last step
        {51, 2},    // 102
        {5000, 3},  // a long stall is still one step
        {101, 4},
    };
    for (const auto& s : steps) {
        clock.advance(s.advanceMs);
        m.advance();
        EXPECT_EQ(m.offset, s.offset) << "after +" << s.advanceMs;
    }
}

TEST_F(MarqueeTest, StepIsTheSpeedTenthsAndWrapsAtTheStripEnd) {
    Marquee fast("ABC", 25);  // trunc(2.5) = 2 pixels a step
    fast.offset = 20;
    clock.advance(101);
    // 20 + 2 = 22 is still inside the 23-pixel strip, so there is no wrap yet.
    fast.advance();
    EXPECT_EQ(fast.offset, 22);
    clock.advance(101);
    fast.advance();
    EXPECT_EQ(fast.offset, 0);  // 24 has passed the end (23)

    // Lands exactly on the width: 22 + 1 = 23 already wraps, so the offset stays within 0 to 22.
    // Passing the end also gives 0 and not the remainder, as the 24 above shows.
    Marquee slow("ABC", 10);
    slow.offset = 22;
    clock.advance(101);
    slow.advance();
    EXPECT_EQ(slow.offset, 0);
}

TEST_F(MarqueeTest, WindowWrapsToTheStartOfTheText) {
    Marquee m("ABC", 10);
    // Replaces the rendered text, so the expected values depend on column positions alone and not
    // on glyphs.
    numberColumns(*m.strip);
    Surface dest;
    ASSERT_EQ(dest.create(&display, 60, 30), 0);
    struct Case {
        int offset, width;
        std::vector<int> columns;  // strip column at dest x = 3, 4, ...; -1 untouched
    } cases[] = {
        {0, 5, {0, 1, 2, 3, 4, -1}},
        {18, 5, {18, 19, 20, 21, 22, -1}},  // exactly the rest: one piece
        {20, 6, {20, 21, 22, 0, 1, 2, -1}},
        {22, 3, {22, 0, 1, -1}},
        // Wider than the strip: the text once more, then nothing.
        {21, 30, {21, 22, 0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10,
                  11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, -1}},
    };
    for (const auto& c : cases) {
        // Clears what the previous case drew; otherwise its pixels could hide a column that this
        // case failed to copy or should have left alone.
        dest.fill(0);
        m.offset = c.offset;
        m.draw(&dest, 3, 4, c.width);
        // Rows 4 and 18 are the first and last of the 15 drawn rows. In the widest case, 2 columns
        // remain from offset 21 and the 23 of a full strip follow, so 25 of the 30 requested are
        // drawn.
        for (size_t i = 0; i < c.columns.size(); ++i) {
            EXPECT_EQ(columnAt(dest, 3 + int(i), 4), c.columns[i]) << "offset " << c.offset << " x " << 3 + i;
            EXPECT_EQ(columnAt(dest, 3 + int(i), 18), c.columns[i])
                << "offset " << c.offset << " x " << 3 + i;
        }
        // The rows just above and just below the window must stay untouched.
        EXPECT_EQ(columnAt(dest, 3, 3), -1);
        EXPECT_EQ(columnAt(dest, 3, 19), -1);
    }
}

TEST_F(MarqueeTest, EmptyTextMakesNoStripAndNeverMoves) {
    Marquee m("", 10);
    EXPECT_FALSE(m.strip);
    clock.advance(1000);
    m.advance();
    EXPECT_EQ(m.offset, 0);
    Surface dest;
    ASSERT_EQ(dest.create(&display, 10, 20), 0);
    // With no strip to copy from, draw has to return without using it.
    m.draw(&dest, 0, 0, 10);
}

// An uncompressed RGB Photoshop file with alpha: white glyph sheet, opaque only in its top row.
void writeTopRowSheet(const std::filesystem::path& path, int width, int height) {
    std::vector<uint8_t> b = {'8', 'B', 'P', 'S', 0, 1, 0, 0, 0, 0, 0, 0, 0, 4};
    // Photoshop files store numbers with the high byte first, whatever the byte order of the host.
    auto be32 = [&](uint32_t v) {
        for (int s = 24; s >= 0; s -= 8) b.push_back(uint8_t(v >> s));
    };
    be32(uint32_t(height));
    be32(uint32_t(width));
    b.insert(b.end(), {0, 8, 0, 3});  // 8 bits, RGB
    be32(0);                          // colour mode data
    be32(0);                          // image resources
    be32(0);                          // layers
    b.insert(b.end(), {0, 0});        // raw
    // Raw image data is planar: the whole red plane, then green, blue and alpha. The first three
    // are 255 throughout, while alpha is 255 in row 0 and 0 below.
    for (int channel = 0; channel < 4; ++channel)
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) b.push_back(channel < 3 || y == 0 ? 255 : 0);
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), b.size());
}

TEST_F(MarqueeTest, TextIsDrawnInTheBannerColour) {
    // A writable array, because mkdtemp replaces the X characters in place.
    char pattern[] = "/tmp/sv_marquee_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::filesystem::path root = pattern;
    std::filesystem::create_directories(root / "bin");
    writeTopRowSheet(root / "Fonts" / "Font15x15.psd", 94 * 15, 15);
    const auto oldCwd = std::filesystem::current_path();
    // The font is found relative to the working directory, with Fonts beside bin, so the move must
    // come before the marquee is built.
    std::filesystem::current_path(root / "bin");
    {
        Marquee m("AB", 10);
        ASSERT_TRUE(m.strip);
        ASSERT_EQ(m.strip->width, 15);
        for (int x = 0; x < 15; ++x) {
            // Row 0 is opaque and takes the text colour across all 15 columns (A 8 + B 7), so the
            // glyphs leave no gap. Row 1 is transparent and keeps the background.
            EXPECT_EQ(reinterpret_cast<uint32_t*>(m.strip->row(0))[x], display.color(179, 208, 42)) << x;
            EXPECT_EQ(reinterpret_cast<uint32_t*>(m.strip->row(1))[x], display.color(41, 72, 39)) << x;
        }
    }
    std::filesystem::current_path(oldCwd);
    std::filesystem::remove_all(root);
}

// Needs no fixture, since building the text touches neither the display nor the clock. The points
// appear as plain digits without a thousands separator.
TEST(MarqueeText, StandardBanner) {
    PlayerRecord player{};
    std::strcpy(player.firstName, "Ada");
    player.vipPoints = 1234;
    EXPECT_EQ(Marquee::standardText(player),
              " * * * * *   Ada, you have 1234 VIP Points!   Welcome to Spinvale Slots Vol. II   "
              "Please, no Wading in the Reflecting Pool. ");
}

}  // namespace
