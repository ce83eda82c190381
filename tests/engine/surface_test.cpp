/*
 * Checks how colours are packed into pixel formats and how surfaces are created, filled, released
 * and blitted onto each other. The surface tests build a display that is little more than a pixel
 * format, create surfaces against it, and read single pixels back with pixelAt to see what a call
 * really wrote. A created surface points at its display's screenRect for clipping, so the display
 * is declared before the surfaces and outlives them. blit takes its rectangle by pointer and
 * writes the clipped one back, so a rectangle has to be set afresh before it is used for another
 * blit.
 */
#include <gtest/gtest.h>

#include "engine/surface.h"
#include "surface_helpers.h"

// Each 8-bit channel loses the low bits its mask has no room for and is then shifted into place.
// For 565, (8, 4, 8) becomes 1, 1, 1 in the three fields, which is 0x0800 + 0x0020 + 0x0001 =
// 0x0821, while (7, 3, 7) vanishes entirely.
TEST(PixelFormat, ColourRulePerFormat) {
    struct Case {
        const char* name;
        TestFormat format;
        int r, g, b;
        uint32_t expected;
    };
    const Case cases[] = {
        {"565 pure green", TestFormat::Rgb565, 0, 255, 0, 0x07E0},
        {"565 white", TestFormat::Rgb565, 255, 255, 255, 0xFFFF},
        {"565 keeps high bits", TestFormat::Rgb565, 8, 4, 8, 0x0821},
        {"565 drops low bits", TestFormat::Rgb565, 7, 3, 7, 0x0000},
        {"555 pure green", TestFormat::Rgb555, 0, 255, 0, 0x03E0},
        {"555 white", TestFormat::Rgb555, 255, 255, 255, 0x7FFF},
        {"888 pure green", TestFormat::Xrgb8888, 0, 255, 0, 0x00FF00},
        {"888 exact", TestFormat::Xrgb8888, 1, 2, 3, 0x010203},
        {"odd layout red", TestFormat::Odd16, 255, 0, 0, 0x001F},
        {"odd layout blue", TestFormat::Odd16, 0, 0, 255, 0xF800},
    };
    for (const Case& c : cases) {
        auto d = makeFormatDisplay(c.format);
        EXPECT_EQ(d->pixelFormat->color(c.r, c.g, c.b), c.expected) << c.name;
        // The display's own color must agree with that of its pixel format.
        EXPECT_EQ(d->color(c.r, c.g, c.b), c.expected) << c.name;
    }
}

TEST(PixelFormat, DerivedFields) {
    auto d = makeFormatDisplay(TestFormat::Rgb565);
    const PixelFormat& f = *d->pixelFormat;
    EXPECT_EQ(f.formatId, 2);
    EXPECT_EQ(f.redShift, 11);
    EXPECT_EQ(f.greenShift, 5);
    EXPECT_EQ(f.blueShift, 0);
    // Loss is 8 minus the bits in the mask: five bits of red lose 3, six bits of green lose 2.
    EXPECT_EQ(f.redLoss, 3);
    EXPECT_EQ(f.greenLoss, 2);
    // The 16-bit mask repeated four times, to cover four pixels in one 64-bit value.
    EXPECT_EQ(f.redMask4, 0xF800F800F800F800ull);
    EXPECT_EQ(f.greenMask4, 0x07E007E007E007E0ull);
    EXPECT_EQ(makeFormatDisplay(TestFormat::Rgb555)->pixelFormat->formatId, 1);
    EXPECT_EQ(makeFormatDisplay(TestFormat::Xrgb8888)->pixelFormat->formatId, 3);
    EXPECT_EQ(makeFormatDisplay(TestFormat::Odd16)->pixelFormat->formatId, 0);
    PixelFormat empty;
    empty.setMasks(16, 0, 0, 0x1F);
    EXPECT_EQ(empty.redShift, 0) << "an empty mask has shift 0";
    EXPECT_EQ(empty.redLoss, 8);
}

TEST(Surface, CreateReleaseAndFlags) {
    auto d = makeFormatDisplay(TestFormat::Rgb565);
    d->screenRect = Rect{0, 0, 800, 600};
    Surface s;
    EXPECT_FALSE(s.isCreated());
    EXPECT_EQ(s.lock(), 7) << "nothing to lock yet";
    EXPECT_EQ(s.create(d.get(), 5, 3), 0);
    EXPECT_TRUE(s.isCreated());
    EXPECT_EQ(s.bytesPerPixel(), 2);
    // Five pixels of 2 bytes need 10 bytes, and rounding to a multiple of 8 makes the pitch at
    // least 16, so rows must be stepped by pitch and not by width.
    EXPECT_GE(s.pitch, 10);
    EXPECT_EQ(s.pitch % 8, 0);
    // The pointer itself is compared: the surface shares the display's rectangle and holds no
    // copy.
    EXPECT_EQ(s.clipRect, &d->screenRect);
    EXPECT_EQ(pixelAt(s, 4, 2), 0u);
    s.useColorKey = 1;
    s.createAlphaMask();
    ASSERT_NE(s.alphaMask, nullptr);
    // One byte per pixel with no row padding: 5 * 3 = 15.
    EXPECT_EQ(s.alphaMask->bytes.size(), 15u);
    EXPECT_EQ(s.lock(), 0);
    EXPECT_EQ(s.locked, 1);
    EXPECT_EQ(s.getDC(), 0);
    // Released while still locked and with its DC held; both states must be cleared along with the
    // mask and the key switch.
    s.release();
    EXPECT_FALSE(s.isCreated());
    EXPECT_EQ(s.alphaMask, nullptr);
    EXPECT_EQ(s.useColorKey, 0);
    EXPECT_EQ(s.locked, 0);
    EXPECT_EQ(s.dcHeld, 0);
    EXPECT_EQ(s.display, nullptr);
    EXPECT_EQ(s.create(d.get(), 0, 3), 6);
    EXPECT_EQ(s.create(nullptr, 5, 3), 6);
}

TEST(Surface, FillAndFillRect) {
    auto d = makeFormatDisplay(TestFormat::Xrgb8888);
    Surface s;
    ASSERT_EQ(s.create(d.get(), 4, 3), 0);
    EXPECT_EQ(s.fill(0x123456), 0);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(pixelAt(s, x, y), 0x123456u);
    Rect r{2, 1, 10, 10};  // reaches past the surface: cut at its edge
    EXPECT_EQ(s.fillRect(&r, 0xFF), 0);
    EXPECT_EQ(pixelAt(s, 1, 1), 0x123456u);
    EXPECT_EQ(pixelAt(s, 2, 1), 0xFFu);
    EXPECT_EQ(pixelAt(s, 3, 2), 0xFFu);
    EXPECT_EQ(pixelAt(s, 2, 0), 0x123456u);
    Surface none;
    EXPECT_EQ(none.fill(0), 25);
}

namespace {

// Each source pixel's value tells where it came from.
uint32_t mark(int x, int y) {
    // The 1 keeps every mark different from the cleared screen's 0, and 100 per row keeps marks
    // unique in a sprite 100 wide. The largest, 1 + 99 + 900 = 1000, fits a 16-bit pixel.
    return static_cast<uint32_t>(1 + x + 100 * y);
}

}  // namespace

TEST(Surface, OpaqueBlitClipsAndWritesTheRectangleBack) {
    auto d = makeFormatDisplay(TestFormat::Rgb565);
    Surface screen, sprite;
    ASSERT_EQ(screen.create(d.get(), 800, 600), 0);
    ASSERT_EQ(sprite.create(d.get(), 100, 10), 0);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 100; ++x) setPixel(sprite, x, y, mark(x, y));

    // expectedRect is what blit leaves in the caller's rectangle; the other numbers say which
    // source pixel lands first, where, and how many columns and rows follow. At x = -20 the left
    // edge moves to 20, so source column 20 lands in column 0 and 80 columns remain. In the last
    // case only 10 columns exist to copy, yet the right edge stays 150: the cut at the source's
    // own edge is not written back.
    struct Case {
        const char* name;
        int x, y;
        Rect rect;
        Rect expectedRect;
        int firstSrcCol, firstDestCol, cols;
        int firstSrcRow, firstDestRow, rows;
    };
    const Case cases[] = {
        {"inside", 10, 20, {0, 0, 100, 10}, {0, 0, 100, 10}, 0, 10, 100, 0, 20, 10},
        {"negative x", -20, 0, {0, 0, 100, 10}, {20, 0, 100, 10}, 20, 0, 80, 0, 0, 10},
        {"past the right edge", 750, 0, {0, 0, 100, 10}, {0, 0, 50, 10}, 0, 750, 50, 0, 0, 10},
        {"negative y", 0, -5, {0, 0, 100, 10}, {0, 5, 100, 10}, 0, 0, 100, 5, 0, 5},
        {"past the bottom", 0, 595, {0, 0, 100, 10}, {0, 0, 100, 5}, 0, 0, 100, 0, 595, 5},
        {"sub-rectangle", 0, 0, {10, 2, 20, 4}, {10, 2, 20, 4}, 10, 0, 10, 2, 0, 2},
        {"source rectangle past the source", 0, 0, {90, 0, 150, 10}, {90, 0, 150, 10}, 90, 0, 10, 0, 0, 10},
    };
    for (const Case& c : cases) {
        screen.fill(0);
        Rect r = c.rect;
        EXPECT_EQ(sprite.blit(&screen, c.x, c.y, &r), 0) << c.name;
        EXPECT_EQ(r.left, c.expectedRect.left) << c.name;
        EXPECT_EQ(r.top, c.expectedRect.top) << c.name;
        EXPECT_EQ(r.right, c.expectedRect.right) << c.name;
        EXPECT_EQ(r.bottom, c.expectedRect.bottom) << c.name;
        // Counting over the whole screen catches stray pixels outside the expected block, which
        // the two corner checks below would miss.
        int drawn = 0;
        for (int y = 0; y < 600; ++y)
            for (int x = 0; x < 800; ++x) drawn += pixelAt(screen, x, y) != 0;
        EXPECT_EQ(drawn, c.cols * c.rows) << c.name;
        EXPECT_EQ(pixelAt(screen, c.firstDestCol, c.firstDestRow), mark(c.firstSrcCol, c.firstSrcRow))
            << c.name;
        EXPECT_EQ(pixelAt(screen, c.firstDestCol + c.cols - 1, c.firstDestRow + c.rows - 1),
                  mark(c.firstSrcCol + c.cols - 1, c.firstSrcRow + c.rows - 1))
            << c.name;
    }

    Rect off{0, 0, 100, 10};
    EXPECT_NE(sprite.blit(&screen, 900, 0, &off), 0) << "clipped to nothing";
    // The right edge is cut to 800 - 900 = -100, which lies left of the left edge.
    EXPECT_EQ(off.right, -100) << "the clipped rectangle is still written back";
}

TEST(Surface, BlitNeverPassesASmallerDestination) {
    auto d = makeFormatDisplay(TestFormat::Xrgb8888);
    Surface small, big;
    ASSERT_EQ(small.create(d.get(), 7, 3), 0);
    ASSERT_EQ(big.create(d.get(), 20, 20), 0);
    big.fill(0xABCDEF);
    Rect r{0, 0, 20, 20};
    // Drawn at (2, 1) on a 7 by 3 surface, only columns 2 to 6 and rows 1 to 2 can be written.
    EXPECT_EQ(big.blit(&small, 2, 1, &r), 0);
    EXPECT_EQ(pixelAt(small, 6, 2), 0xABCDEFu);
    EXPECT_EQ(pixelAt(small, 1, 2), 0u);
    EXPECT_EQ(pixelAt(small, 6, 0), 0u);
    // A source rectangle starting before the source: the missing part moves the picture instead.
    Rect m{-5, -1, 20, 20};
    // Clears the first blit, which covered the pixel at (4, 2) that must now stay 0.
    small.fill(0);
    // Source pixel (0, 0) lands at (5, 1), leaving columns 5 and 6 of rows 1 and 2 to be drawn.
    EXPECT_EQ(big.blit(&small, 0, 0, &m), 0);
    EXPECT_EQ(pixelAt(small, 4, 2), 0u);
    EXPECT_EQ(pixelAt(small, 5, 2), 0xABCDEFu);
    EXPECT_EQ(pixelAt(small, 6, 1), 0xABCDEFu);
    EXPECT_EQ(pixelAt(small, 5, 0), 0u);
    Surface tiny;
    ASSERT_EQ(tiny.create(d.get(), 1, 1), 0);
    Rect far{-5, -5, 20, 20};
    EXPECT_NE(big.blit(&tiny, 0, 0, &far), 0) << "nothing of the source reaches the destination";
}

TEST(Surface, ColourKeyedBlitSkipsKeyPixels) {
    for (TestFormat format : {TestFormat::Rgb565, TestFormat::Xrgb8888}) {
        auto d = makeFormatDisplay(format);
        const int w = 21;  // several vector steps and a tail
        Surface screen, sprite;
        ASSERT_EQ(screen.create(d.get(), w, 1), 0);
        ASSERT_EQ(sprite.create(d.get(), w, 1), 0);
        const uint32_t green = d->color(0, 255, 0), red = d->color(255, 0, 0), blue = d->color(0, 0, 255);
        // Every third pixel holds the key, a period that does not line up with steps of two or
        // four pixels, so key pixels fall at varying places within a step.
        for (int i = 0; i < w; ++i) setPixel(sprite, i, 0, i % 3 ? red : green);
        screen.fill(blue);
        sprite.setColorKey(green);
        EXPECT_EQ(sprite.useColorKey, 0) << "setting the key does not switch it on";
        Rect r{0, 0, w, 1};
        sprite.blit(&screen, 0, 0, &r);
        EXPECT_EQ(pixelAt(screen, 0, 0), green);
        screen.fill(blue);
        sprite.useColorKey = 1;
        r = Rect{0, 0, w, 1};
        sprite.blit(&screen, 0, 0, &r);
        for (int i = 0; i < w; ++i) EXPECT_EQ(pixelAt(screen, i, 0), i % 3 ? red : blue) << i;
    }
}

// Copying the rows from the top down would overwrite row 1 before it is read and smear row 0 over
// the rest, so the move has to behave as if the source were read first.
TEST(Surface, BlitOntoItselfMovesOverlappingRows) {
    auto d = makeFormatDisplay(TestFormat::Rgb565);
    // At 2 bytes a pixel, 3 columns take 6 bytes and are padded to the 8-byte pitch rule, while 8
    // columns fill 16 bytes exactly.
    for (int w : {3, 8}) {  // rows with padding, and gapless rows moved as one block
        Surface s;
        ASSERT_EQ(s.create(d.get(), w, 4), 0);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < w; ++x) setPixel(s, x, y, mark(x, y));
        Rect r{0, 0, w, 3};
        s.blit(&s, 0, 1, &r);  // scroll down one row
        for (int y = 1; y < 4; ++y)
            EXPECT_EQ(pixelAt(s, w - 1, y), mark(w - 1, y - 1)) << w << " wide, row " << y;
        EXPECT_EQ(pixelAt(s, 0, 0), mark(0, 0)) << w;
    }
}

// Full-width rows still need the vertical cut: four rows placed at row 2 of a surface four high
// leave room for 4 - 2 = 2, and the other two would land past its end.
TEST(Surface, WholeRowsBlitOnlyWhatFits) {
    auto d = makeFormatDisplay(TestFormat::Rgb565);
    d->screenRect = Rect{0, 0, 8, 4};
    Surface back, picture;
    ASSERT_EQ(back.create(d.get(), 8, 4), 0);
    ASSERT_EQ(picture.create(d.get(), 8, 4), 0);
    picture.fill(0x1234);
    Rect r{0, 0, 8, 4};
    EXPECT_EQ(picture.blit(&back, 0, 2, &r), 0);
    EXPECT_EQ(r.bottom, 2) << "cut at the clip rectangle";
    EXPECT_EQ(pixelAt(back, 7, 1), 0u);
    EXPECT_EQ(pixelAt(back, 0, 2), 0x1234u);
    EXPECT_EQ(pixelAt(back, 7, 3), 0x1234u);
}
