/*
 * Checks the two mixing blits of Surface, blitAlpha with a weight per pixel and blitBlend with one
 * weight for the whole picture, against plain integer arithmetic written out here. refMix mixes
 * one pixel, refAlphaRow and refBlendRow apply it along a row, and Row supplies a one-line source
 * and destination to run the real blit on. MmxScope selects the path: with it on, 16-bit pixels go
 * in groups of four with a slightly different rounding, so both paths have their own expected
 * values. Hand-worked examples come first, then clipping, then random rows compared bit for bit.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/surface.h"
#include "surface_helpers.h"

namespace {

// Reference arithmetic, written from the formulas: floor rounds toward minus infinity.
int floorDiv256(int v) {
    // C++ division rounds toward zero, so a negative value is negated and rounded up first: -1
    // gives -(256 / 256) = -1, where -1 / 256 would give 0.
    return v >= 0 ? v / 256 : -((-v + 255) / 256);
}
// Rounds the signed difference once, downwards. For d = 63, s = 0, t = 128 it is -8064 / 256 =
// -31.5, floored to -32, which leaves 31. The weight is out of 256, so t = 255 stops short of s: 0
// toward 31 ends at 30.
int refBlend(int d, int s, int t) {
    return d + floorDiv256((s - d) * t);
}
// Drops the fraction of each product separately, so it can end one above refBlend: 63 + 0 - 31 =
// 32 for d = 63, s = 0, t = 128. With s equal to d the products cancel and d comes back unchanged.
int refLane(int d, int s, int t) {
    return d + (t * s) / 256 - (t * d) / 256;
}

// At 32 bits the destination's fourth byte is kept and the lane flag has no effect, since the
// grouped form exists for 16-bit pixels.
uint32_t refMix(uint32_t d, uint32_t s, int t, const PixelFormat& f, bool lane) {
    if (f.bitsPerPixel == 32) {
        uint32_t out = d & 0xFF000000u;
        for (int k = 0; k < 3; ++k) {
            const int dv = (d >> (8 * k)) & 0xFF, sv = (s >> (8 * k)) & 0xFF;
            out |= static_cast<uint32_t>(refBlend(dv, sv, t)) << (8 * k);
        }
        return out;
    }
    const uint32_t masks[3] = {f.redMask, f.greenMask, f.blueMask};
    const int shifts[3] = {f.redShift, f.greenShift, f.blueShift};
    // Starts at 0 and collects just the three channels, so a bit outside them, such as the top bit
    // of 555, is cleared in a mixed pixel. A skipped or copied pixel keeps it, which lets the
    // random test tell these cases apart.
    uint32_t out = 0;
    for (int k = 0; k < 3; ++k) {
        const int dv = static_cast<int>((d & masks[k]) >> shifts[k]);
        const int sv = static_cast<int>((s & masks[k]) >> shifts[k]);
        out |=
            (static_cast<uint32_t>(lane ? refLane(dv, sv, t) : refBlend(dv, sv, t)) << shifts[k]) & masks[k];
    }
    return out;
}

// At 32 bits the fourth byte stays the destination's; at 16 bits the whole pixel is taken, with
// any bit outside the channels.
uint32_t copyColour(uint32_t d, uint32_t s, int bytes) {
    return bytes == 4 ? (d & 0xFF000000u) | (s & 0xFFFFFFu) : s;
}

// One row of blitAlpha as the reference describes both forms.
std::vector<uint32_t> refAlphaRow(std::vector<uint32_t> d, const std::vector<uint32_t>& s,
                                  const std::vector<uint8_t>& a, const PixelFormat& f, bool mmx) {
    const int w = static_cast<int>(d.size());
    const int bytes = f.bitsPerPixel / 8;
    int i = 0;
    // i is shared with the loop below, which finishes what the groups leave over: of 6 pixels, 0
    // to 3 form a group and 4 and 5 are done singly. Without groups that loop does the whole row.
    if (mmx && bytes == 2) {
        for (; i + 4 <= w; i += 4) {
            // The shortcut is decided for the group as a whole. One differing weight sends all
            // four pixels through the lane formula, even those with 0 or 255.
            const bool all0 = !a[i] && !a[i + 1] && !a[i + 2] && !a[i + 3];
            const bool all255 = a[i] == 255 && a[i + 1] == 255 && a[i + 2] == 255 && a[i + 3] == 255;
            for (int k = i; k < i + 4; ++k) {
                if (all0) continue;
                d[k] = all255 ? s[k] : refMix(d[k], s[k], a[k], f, true);
            }
        }
    }
    for (; i < w; ++i) {
        // Here each pixel decides for itself, so 255 gives an exact copy where the same weight in
        // a mixed group would end a step short.
        if (a[i] == 0) continue;
        d[i] = a[i] == 255 ? copyColour(d[i], s[i], bytes) : refMix(d[i], s[i], a[i], f, false);
    }
    return d;
}

// Unlike the alpha row this has no shortcut for the weights 0 and 255: each pixel that is not
// keyed out goes through the formula.
std::vector<uint32_t> refBlendRow(std::vector<uint32_t> d, const std::vector<uint32_t>& s, int t, bool keyed,
                                  uint32_t key, const PixelFormat& f, bool mmx) {
    const int w = static_cast<int>(d.size());
    const int bytes = f.bitsPerPixel / 8;
    // The bits that take part in the key comparison: the three colour bytes at 32 bits, the full
    // pixel at 16.
    const uint32_t colour = bytes == 4 ? 0xFFFFFFu : 0xFFFFu;
    // The number of pixels covered by whole groups, for example 8 of 10; those use the lane
    // formula and the rest refBlend.
    const int grouped = (mmx && bytes == 2) ? w - w % 4 : 0;
    for (int i = 0; i < w; ++i) {
        if (keyed && (s[i] & colour) == key) continue;
        d[i] = refMix(d[i], s[i], t, f, i < grouped);
    }
    return d;
}

// The display is declared before the surfaces, so it is built first and destroyed last, and the
// pointer given to create stays valid for as long as they live.
struct Row {
    std::unique_ptr<Display> display;
    Surface src, dst;
    Row(TestFormat format, int w) : display(makeFormatDisplay(format)) {
        display->screenRect = Rect{0, 0, 800, 600};
        // EXPECT rather than ASSERT, because ASSERT returns from the function and cannot be used
        // in a constructor.
        EXPECT_EQ(src.create(display.get(), w, 1), 0);
        EXPECT_EQ(dst.create(display.get(), w, 1), 0);
        src.createAlphaMask();
    }
    // An empty a means weight 0 everywhere, which suits the blitBlend tests, and without a mask
    // the weights are skipped. Otherwise d and a must be at least as long as s. Indexing the mask
    // by i alone works because the surface is one line high.
    void set(const std::vector<uint32_t>& s, const std::vector<uint32_t>& d, const std::vector<uint8_t>& a) {
        for (size_t i = 0; i < s.size(); ++i) {
            setPixel(src, static_cast<int>(i), 0, s[i]);
            setPixel(dst, static_cast<int>(i), 0, d[i]);
            if (src.alphaMask) src.alphaMask->bytes[i] = a.empty() ? 0 : a[i];
        }
    }
    std::vector<uint32_t> result() {
        std::vector<uint32_t> out;
        for (int i = 0; i < dst.width; ++i) out.push_back(pixelAt(dst, i, 0));
        return out;
    }
    // Returns a fresh rectangle each time, since the blits write the clipped left and top back
    // into the one they are given.
    Rect whole() const { return Rect{0, 0, src.width, 1}; }
};

}  // namespace

TEST(Blit, BlendAndLaneAtTheEdgeWeights) {
    struct Case {
        int d, s, t;
        int blend, lane;
    };
    // The last two columns are the results of the single and the grouped formula. They differ
    // where the value falls: 63 to 0 at 128 gives 31 and 32, and 31 to 0 at 255 gives 0 and 1.
    const Case cases[] = {
        {0, 31, 0, 0, 0},      {31, 0, 0, 31, 31},   {0, 31, 128, 15, 15}, {63, 0, 128, 31, 32},
        {10, 20, 128, 15, 15}, {0, 31, 255, 30, 30}, {31, 0, 255, 0, 1},   {63, 63, 255, 63, 63},
    };
    // One 565 pixel per case with the value in the green channel (6 bits) or blue (5 bits).
    for (const Case& c : cases) {
        const std::string name =
            "d=" + std::to_string(c.d) + " s=" + std::to_string(c.s) + " t=" + std::to_string(c.t);
        for (int mmx = 0; mmx < 2; ++mmx) {
            MmxScope scope(static_cast<uint8_t>(mmx));
            Row row(TestFormat::Rgb565, 4);  // four pixels: one group in the four-pixel form
            // The shift by 5 puts both values into green, whose six bits hold the table's 63; red
            // and blue stay 0.
            const uint32_t dv = static_cast<uint32_t>(c.d) << 5, sv = static_cast<uint32_t>(c.s) << 5;
            row.set({sv, sv, sv, sv}, {dv, dv, dv, dv}, {});
            Rect r = row.whole();
            row.src.blitBlend(&row.dst, 0, 0, &r, c.t);
            const int expected = mmx ? c.lane : c.blend;
            EXPECT_EQ(row.result()[0], static_cast<uint32_t>(expected) << 5) << name << " mmx=" << mmx;
        }
    }
}

TEST(Blit, PerPixelAlphaExamples) {
    MmxScope scope(0);
    Row row(TestFormat::Rgb565, 2);
    // 0x07E0 is full green, 63. Half weight toward black leaves 31, and 31 << 5 is 0x03E0. White
    // over black gives 31 * 128 / 256 = 15 for red and blue.
    row.set({0x0000, 0xFFFF}, {0x07E0, 0x0000}, {128, 128});
    Rect r = row.whole();
    row.src.blitAlpha(&row.dst, 0, 0, &r);
    EXPECT_EQ(row.result()[0], 0x03E0u) << "green 31, red stays 0";
    EXPECT_EQ(row.result()[1], (15u << 11) | (31u << 5) | 15u) << "red 15, green 31, blue 15";
}

TEST(Blit, FourPixelGroupRules) {
    MmxScope scope(1);
    Row row(TestFormat::Rgb565, 14);
    const uint32_t s = 0xFFFF, d = 0x0000;
    std::vector<uint32_t> src(14, s), dst(14, d);
    // Groups: all 0, all 255, mixed (0 and 255 included), then a two-pixel remainder.
    std::vector<uint8_t> a = {0, 0, 0, 0, 255, 255, 255, 255, 0, 255, 128, 64, 255, 128};
    row.set(src, dst, a);
    Rect r = row.whole();
    row.src.blitAlpha(&row.dst, 0, 0, &r);
    const std::vector<uint32_t> out = row.result();
    for (int i = 0; i < 4; ++i) EXPECT_EQ(out[i], d) << "all-0 group skipped, pixel " << i;
    for (int i = 4; i < 8; ++i) EXPECT_EQ(out[i], s) << "all-255 group copied, pixel " << i;
    EXPECT_EQ(out[8], d) << "alpha 0 in a mixed group: lane at 0 keeps d";
    // 31 * 255 / 256 is 30 and 63 * 255 / 256 is 62, so the result is a step below the plain copy
    // that pixel 12 gets for the same weight.
    EXPECT_EQ(out[9], (30u << 11) | (62u << 5) | 30u) << "alpha 255 in a mixed group goes through the lane";
    EXPECT_EQ(out[12], s) << "remainder pixel with alpha 255 is copied";
    EXPECT_EQ(out[13], (15u << 11) | (31u << 5) | 15u) << "remainder blends per pixel";
}

// All six pixels have the same input, so 32 against 31 in green shows which formula handled each
// one.
TEST(Blit, SixWideRowIsOneGroupAndTwoSinglePixels) {
    MmxScope scope(1);
    Row row(TestFormat::Rgb565, 6);
    row.set(std::vector<uint32_t>(6, 0x0000), std::vector<uint32_t>(6, 0x07E0), std::vector<uint8_t>(6, 128));
    Rect r = row.whole();
    row.src.blitAlpha(&row.dst, 0, 0, &r);
    const std::vector<uint32_t> out = row.result();
    for (int i = 0; i < 4; ++i) EXPECT_EQ(out[i], 32u << 5) << "lane(63, 0, 128) = 32, pixel " << i;
    for (int i = 4; i < 6; ++i) EXPECT_EQ(out[i], 31u << 5) << "blend(63, 0, 128) = 31, pixel " << i;
}

TEST(Blit, TransparentSpriteAndZeroOpacityChangeNothing) {
    for (TestFormat format :
         {TestFormat::Rgb565, TestFormat::Rgb555, TestFormat::Xrgb8888, TestFormat::Odd16}) {
        for (int mmx = 0; mmx < 2; ++mmx) {
            MmxScope scope(static_cast<uint8_t>(mmx));
            Row row(format, 13);
            std::vector<uint32_t> d;
            // Apart from 32 bits the pattern leaves the top bit clear. Opacity 0 still rebuilds a
            // 16-bit pixel from its channels, which would drop a set top bit in 555 and make the
            // row differ.
            for (int i = 0; i < 13; ++i)
                d.push_back(0x12345 * (i + 1) & (format == TestFormat::Xrgb8888 ? ~0u : 0x7FFFu));
            row.set(std::vector<uint32_t>(13, 0xFFFF), d, std::vector<uint8_t>(13, 0));
            Rect r = row.whole();
            row.src.blitAlpha(&row.dst, 0, 0, &r);
            EXPECT_EQ(row.result(), d) << "alpha 0 everywhere, mmx=" << mmx;
            r = row.whole();
            row.src.blitBlend(&row.dst, 0, 0, &r, 0);
            EXPECT_EQ(row.result(), d) << "opacity 0, mmx=" << mmx;
        }
    }
}

// 0xAB marks the fourth byte, which must survive a copy (255), a mix (128) and a skip (0). White
// over black at 128 gives 255 * 128 / 256 = 127, or 7F.
TEST(Blit, ThirtyTwoBitsLeavesTheFourthByte) {
    Row row(TestFormat::Xrgb8888, 5);
    row.set({0x00FFFFFF, 0x00FFFFFF, 0x00FFFFFF, 0x00FFFFFF, 0x00FFFFFF},
            {0xAB000000, 0xAB000000, 0xAB000000, 0xAB000000, 0xAB000000}, {255, 128, 0, 255, 128});
    Rect r = row.whole();
    row.src.blitAlpha(&row.dst, 0, 0, &r);
    const std::vector<uint32_t> out = row.result();
    EXPECT_EQ(out[0], 0xABFFFFFFu);
    EXPECT_EQ(out[1], 0xAB7F7F7Fu);
    EXPECT_EQ(out[2], 0xAB000000u);
    EXPECT_EQ(out[3], 0xABFFFFFFu);
    EXPECT_EQ(out[4], 0xAB7F7F7Fu);
    r = row.whole();
    // Pixel 2 is still black because its weight was 0, so this second blit mixes white over black
    // there: 255 * 255 / 256 = 254, or FE.
    row.src.blitBlend(&row.dst, 0, 0, &r, 255);
    EXPECT_EQ(row.result()[2], 0xABFEFEFEu) << "opacity 255 stops one step short";
}

TEST(Blit, ColourKeyedBlendSkipsKeyPixelsInEveryForm) {
    for (int mmx = 0; mmx < 2; ++mmx) {
        MmxScope scope(static_cast<uint8_t>(mmx));
        Row row(TestFormat::Rgb565, 10);
        const uint32_t key = 0x07E0;
        // First group all key (skipped), second mixed, then a keyed remainder pixel.
        std::vector<uint32_t> s = {key, key, key, key, key, 0xFFFF, key, 0xFFFF, key, 0xFFFF};
        std::vector<uint32_t> d(10, 0x0000);
        row.set(s, d, {});
        // The key value and the switch are separate: without useColorKey the stored key has no
        // effect.
        row.src.setColorKey(key);
        row.src.useColorKey = 1;
        Rect r = row.whole();
        row.src.blitBlend(&row.dst, 0, 0, &r, 128);
        const std::vector<uint32_t> out = row.result();
        for (int i : {0, 1, 2, 3, 4, 6, 8}) EXPECT_EQ(out[i], 0u) << "key pixel " << i << " mmx=" << mmx;
        // Over black both formulas come down to s * t / 256, so one expected value serves both
        // paths.
        EXPECT_EQ(out[5], (15u << 11) | (31u << 5) | 15u) << "mmx=" << mmx;
        EXPECT_EQ(out[9], (15u << 11) | (31u << 5) | 15u) << "mmx=" << mmx;
    }
}

TEST(Blit, ClippingMovesLeftAndTopAndWritesThemBack) {
    auto disp = makeFormatDisplay(TestFormat::Rgb565);
    disp->screenRect = Rect{0, 0, 800, 600};
    Surface screen, sprite;
    ASSERT_EQ(screen.create(disp.get(), 800, 600), 0);
    ASSERT_EQ(sprite.create(disp.get(), 30, 20), 0);
    sprite.createAlphaMask();
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 30; ++x) {
            // Numbers the pixels from 1 to 600, so a drawn pixel tells which source pixel it came
            // from. The high bit is red 16, which is still 15 after the blend at 255, so each
            // drawn pixel stays nonzero and can be counted.
            setPixel(sprite, x, y, 0x8000u | static_cast<uint32_t>(1 + x + 30 * y));
            sprite.alphaMask->bytes[static_cast<size_t>(y) * 30 + x] = 255;
        }
    }
    struct Case {
        const char* name;
        int x, y;
        Rect rect;
        int left, top;   // written back
        int srcX, srcY;  // source pixel at the first drawn destination pixel
        int destX, destY;
        int drawnW, drawnH;
    };
    // What is cut off on the left or top is added to the rectangle: at x = -10 left becomes 10 and
    // 20 columns are drawn from screen column 0. Cuts on the right or bottom show just in the
    // drawn size. At x = -40 left becomes 40, beyond right = 30, so nothing is drawn, yet it is
    // still written back. A rectangle reaching past the 30 by 20 source from (25, 15) leaves 5 by
    // 5.
    const Case cases[] = {
        {"inside", 5, 6, {0, 0, 30, 20}, 0, 0, 0, 0, 5, 6, 30, 20},
        {"10 left of the screen", -10, 0, {0, 0, 30, 20}, 10, 0, 10, 0, 0, 0, 20, 20},
        {"above the screen", 0, -15, {0, 0, 30, 20}, 0, 15, 0, 15, 0, 0, 30, 5},
        {"past 800", 790, 0, {0, 0, 30, 20}, 0, 0, 0, 0, 790, 0, 10, 20},
        {"past 600", 0, 590, {0, 0, 30, 20}, 0, 0, 0, 0, 0, 590, 30, 10},
        {"clipped to nothing", -40, 0, {0, 0, 30, 20}, 40, 0, 0, 0, 0, 0, 0, 0},
        {"source rectangle past the source", 0, 0, {25, 15, 40, 30}, 25, 15, 25, 15, 0, 0, 5, 5},
    };
    for (int mode = 0; mode < 2; ++mode) {
        for (const Case& c : cases) {
            // Cleared for each case, because the count below takes each nonzero pixel as drawn by
            // this blit.
            screen.fill(0);
            Rect r = c.rect;
            if (mode == 0) {
                sprite.blitAlpha(&screen, c.x, c.y, &r);
            } else {
                sprite.blitBlend(&screen, c.x, c.y, &r, 255);
            }
            const std::string name = std::string(c.name) + (mode ? " (blend)" : " (alpha)");
            EXPECT_EQ(r.left, c.left) << name;
            EXPECT_EQ(r.top, c.top) << name;
            EXPECT_EQ(r.right, c.rect.right) << name << ": right is not written back";
            EXPECT_EQ(r.bottom, c.rect.bottom) << name;
            int drawn = 0;
            for (int y = 0; y < 600; ++y)
                for (int x = 0; x < 800; ++x) drawn += pixelAt(screen, x, y) != 0;
            EXPECT_EQ(drawn, c.drawnW * c.drawnH) << name;
            // The exact colour is compared for blitAlpha alone, where weight 255 copies it;
            // blitBlend at 255 alters it slightly, so there the count has to do.
            if (c.drawnW && mode == 0) {
                EXPECT_EQ(pixelAt(screen, c.destX, c.destY),
                          0x8000u | static_cast<uint32_t>(1 + c.srcX + 30 * c.srcY))
                    << name;
            }
        }
    }
}

// Every form against the reference, on random rows of many widths, both processor paths.
TEST(Blit, AllFormsMatchTheReferenceBitForBit) {
    // The fixed seed makes a failure repeatable. Adding or removing a draw anywhere below changes
    // all the rows that follow.
    std::mt19937 rng(12345);
    for (TestFormat format :
         {TestFormat::Rgb565, TestFormat::Rgb555, TestFormat::Xrgb8888, TestFormat::Odd16}) {
        for (int mmx = 0; mmx < 2; ++mmx) {
            MmxScope scope(static_cast<uint8_t>(mmx));
            // Widths 1 to 3 have no whole group, and the rest pair groups with each possible
            // remainder of 0 to 3 pixels.
            for (int w = 1; w <= 37; ++w) {
                Row row(format, w);
                const PixelFormat& f = *row.display->pixelFormat;
                // Bits outside the channels (555's top bit) show which pixels were skipped, and a
                // colour key compares all 16 bits of a pixel.
                const uint32_t pixelMask = f.bitsPerPixel == 32 ? 0xFFFFFFFFu : 0xFFFFu;
                std::vector<uint32_t> s(w), d(w);
                std::vector<uint8_t> a(w);
                // Shifts which kind of group comes first, so narrow rows do not start with the
                // same kind each time.
                const int groupKind = static_cast<int>(rng() % 4);
                for (int i = 0; i < w; ++i) {
                    s[i] = rng() & pixelMask;
                    d[i] = rng() & pixelMask;
                    const int kind = (i / 4 + groupKind) % 4;  // whole groups of 0, 255, mixed, random
                    // Kind 2 keeps to the edges of the range: 0, 127 or 254, plus 0 or 1, gives 0,
                    // 1, 127, 128, 254 or 255.
                    a[i] = kind == 0   ? 0
                           : kind == 1 ? 255
                           : kind == 2 ? static_cast<uint8_t>(rng() % 3 * 127 + (rng() & 1))
                                       : static_cast<uint8_t>(rng());
                }
                const std::string name = "format " + std::to_string(static_cast<int>(format)) +
                                         " mmx=" + std::to_string(mmx) + " w=" + std::to_string(w);
                row.set(s, d, a);
                Rect r = row.whole();
                row.src.blitAlpha(&row.dst, 0, 0, &r);
                ASSERT_EQ(row.result(), refAlphaRow(d, s, a, f, mmx)) << "alpha " << name;

                const int t = static_cast<int>(rng() % 256);
                // Taken from the row itself, so at least one pixel matches the key, and cut to the
                // bits the comparison uses.
                const uint32_t key = s[rng() % w] & (f.bitsPerPixel == 32 ? 0xFFFFFFu : 0xFFFFu);
                for (int keyed = 0; keyed < 2; ++keyed) {
                    // The blit before has changed the destination, so the row is filled again for
                    // each pass.
                    row.set(s, d, a);
                    row.src.setColorKey(key);
                    // The key is set in both passes and just the switch changes, so the pass
                    // without it also shows that matching pixels are drawn.
                    row.src.useColorKey = static_cast<uint8_t>(keyed);
                    r = row.whole();
                    row.src.blitBlend(&row.dst, 0, 0, &r, t);
                    ASSERT_EQ(row.result(), refBlendRow(d, s, t, keyed, key, f, mmx))
                        << "blend " << name << " keyed=" << keyed << " t=" << t;
                }
            }
        }
    }
}

TEST(Blit, PictureWithoutMaskIsDrawnOpaque) {
    Row row(TestFormat::Rgb565, 5);
    // Dropped before set, which then leaves out the weights. Without a mask blitAlpha must copy
    // the source as if each weight were 255.
    row.src.alphaMask.reset();
    row.set({1, 2, 3, 4, 5}, {9, 9, 9, 9, 9}, {});
    Rect r = row.whole();
    row.src.blitAlpha(&row.dst, 0, 0, &r);
    EXPECT_EQ(row.result(), (std::vector<uint32_t>{1, 2, 3, 4, 5}));
}
