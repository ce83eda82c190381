/*
 * Follows a game frame to the window's pixels: ShownFrame finds the rectangles that changed since
 * the frame before, and FrameScaler converts and scales each into the area fitted inside the
 * window. The rule that matters most is that drawing only the changes, frame after frame, leaves
 * the same window as drawing everything. The remaining tests check the parts this rests on: the
 * rectangles, the letterbox and the colours.
 */
#include "platform/frame_scaler.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "platform/shown_frame.h"

namespace {

using platform::PixelRect;

constexpr int kW = 800;
constexpr int kH = 600;

// A 16-bit picture whose rows follow each other without gaps, which is why its pitch is passed as
// kW * 2 bytes.
struct Frame {
    std::vector<uint16_t> px = std::vector<uint16_t>(static_cast<size_t>(kW) * kH, 0x1234);
    // Nothing is clipped here; the caller has to keep the rectangle inside the frame.
    void sprite(int x, int y, int w, int h, uint16_t v) {
        for (int yy = y; yy < y + h; ++yy)
            for (int xx = x; xx < x + w; ++xx) px[static_cast<size_t>(yy) * kW + xx] = v;
    }
    const void* data() const { return px.data(); }
};

// Asking also stores the frame as the one shown, so a second call with the same pixels returns
// nothing.
std::vector<PixelRect> changesOf(platform::ShownFrame& shown, const Frame& f) {
    return shown.changes(f.data(), kW * 2, kW, kH, 2);
}

// Goes pixel by pixel because several rectangles may cover an area together. It doesn't notice
// rectangles that are too large; the checks on areas do that.
bool covers(const std::vector<PixelRect>& rects, int x, int y, int w, int h) {
    for (int yy = y; yy < y + h; ++yy)
        for (int xx = x; xx < x + w; ++xx) {
            bool in = false;
            for (const PixelRect& r : rects) in |= xx >= r.x && xx < r.x + r.w && yy >= r.y && yy < r.y + r.h;
            if (!in) return false;
        }
    return true;
}

}  // namespace

TEST(ShownFrame, ChangesAreTheRectanglesThatDiffer) {
    platform::ShownFrame shown;
    Frame f;
    std::vector<PixelRect> c = changesOf(shown, f);
    ASSERT_EQ(c.size(), 1u) << "nothing shown yet: the whole frame";
    EXPECT_EQ(c[0].w * c[0].h, kW * kH);
    EXPECT_TRUE(changesOf(shown, f).empty()) << "an equal frame presents nothing";

    f.sprite(300, 200, 20, 10, 0xFFFF);
    c = changesOf(shown, f);
    ASSERT_EQ(c.size(), 1u);
    EXPECT_EQ(c[0].x, 300);
    EXPECT_EQ(c[0].y, 200);
    EXPECT_EQ(c[0].w, 20);
    EXPECT_EQ(c[0].h, 10);
    EXPECT_TRUE(changesOf(shown, f).empty()) << "the changed frame is the one kept";

    // Two sprites far apart are two rectangles, not the band between them.
    f.sprite(10, 20, 8, 8, 0x0F0F);
    f.sprite(700, 500, 16, 16, 0x0F0F);
    c = changesOf(shown, f);
    ASSERT_EQ(c.size(), 2u);
    EXPECT_TRUE(covers(c, 10, 20, 8, 8));
    EXPECT_TRUE(covers(c, 700, 500, 16, 16));
    // The areas add up to 64 + 256 = 320. As both sprites are covered, no unchanged pixel can be
    // inside.
    EXPECT_EQ(c[0].w * c[0].h + c[1].w * c[1].h, 8 * 8 + 16 * 16);

    // Many scattered changes (a starry sky) are joined into few rectangles that still cover each.
    std::mt19937 rng(5);
    std::vector<PixelRect> stars;
    for (int i = 0; i < 60; ++i) {
        // The remainder keeps a star of 3 pixels inside the frame: x is at most 796, so its last
        // column is 798.
        PixelRect s{static_cast<int>(rng() % (kW - 3)), static_cast<int>(rng() % (kH - 3)), 3, 3};
        f.sprite(s.x, s.y, s.w, s.h, static_cast<uint16_t>(0x8000 + i));
        stars.push_back(s);
    }
    c = changesOf(shown, f);
    // 60 stars must fit in 16 rectangles, so joining may take in unchanged pixels, but no star may
    // be left out.
    EXPECT_LE(c.size(), 16u);
    for (const PixelRect& s : stars) EXPECT_TRUE(covers(c, s.x, s.y, s.w, s.h)) << s.x << "," << s.y;

    shown.forget();
    c = changesOf(shown, f);
    ASSERT_EQ(c.size(), 1u) << "the window lost its picture: the whole frame again";
    EXPECT_EQ(c[0].w * c[0].h, kW * kH);
}

TEST(FrameScaler, TheFrameFitsTheWindowLetterboxed) {
    struct Case {
        int outW, outH;
        PixelRect fit;
    };
    // The tighter side sets the scale and the rest is split into two bars. For 1920x1080 the
    // height decides: 1080 * 4 / 3 = 1440 wide, with (1920 - 1440) / 2 = 240 on each side. For
    // 640x600 the width decides: 480 rows, with 60 above and below.
    const Case cases[] = {
        {800, 600, {0, 0, 800, 600}},       {1024, 768, {0, 0, 1024, 768}},
        {1920, 1080, {240, 0, 1440, 1080}}, {1920, 1053, {258, 0, 1404, 1053}},  // a panel of 27 rows
        {640, 600, {0, 60, 640, 480}},      {1280, 1024, {0, 32, 1280, 960}},
    };
    for (const Case& c : cases) {
        const PixelRect r = platform::fitInside(kW, kH, c.outW, c.outH);
        EXPECT_EQ(r.x, c.fit.x) << c.outW << "x" << c.outH;
        EXPECT_EQ(r.y, c.fit.y) << c.outW << "x" << c.outH;
        EXPECT_EQ(r.w, c.fit.w) << c.outW << "x" << c.outH;
        EXPECT_EQ(r.h, c.fit.h) << c.outW << "x" << c.outH;
    }
}

TEST(FrameScaler, ChangedRectanglesDrawnAloneEqualTheWholeFrameDrawn) {
    const int sizes[][2] = {{800, 600}, {1024, 768}, {1366, 768}, {640, 480}, {1920, 1053}};
    for (const auto& size : sizes) {
        const int outW = size[0], outH = size[1];
        platform::FrameScaler scaler;
        ASSERT_TRUE(scaler.setSizes(kW, kH, outW, outH));
        EXPECT_FALSE(scaler.setSizes(kW, kH, outW, outH)) << "same sizes: nothing to draw anew";
        // Starts with another filler than the whole picture gets below, so a pixel that neither
        // the borders nor a draw wrote shows up as a difference.
        std::vector<uint32_t> partial(static_cast<size_t>(outW) * outH, 0xABCDEF);
        std::vector<uint32_t> whole(partial.size());
        platform::ShownFrame shown;
        Frame f;
        std::mt19937 rng(static_cast<unsigned>(outW));
        // Noise rather than a flat colour: a pixel taken from the wrong place would go unseen in a
        // flat picture.
        for (size_t i = 0; i < f.px.size(); ++i) f.px[i] = static_cast<uint16_t>(rng());
        // Done once for all 30 frames, so a draw that spills into the bars leaves a mark that is
        // found.
        scaler.clearBorders(partial.data(), outW * 4);
        for (int frame = 0; frame < 30; ++frame) {
            const int w = 1 + static_cast<int>(rng() % 60), h = 1 + static_cast<int>(rng() % 60);
            const int x = static_cast<int>(rng() % (kW - w)), y = static_cast<int>(rng() % (kH - h));
            f.sprite(x, y, w, h, static_cast<uint16_t>(rng()));
            for (const PixelRect& r : changesOf(shown, f)) {
                const PixelRect out =
                    scaler.draw(f.data(), kW * 2, platform::PixelLayout::Rgb565, r, partial.data(), outW * 4);
                // The first frame comes back as one rectangle of the whole picture, to which the
                // sprite's limits don't apply.
                if (frame == 0) continue;
                // A sprite's window rectangle is the sprite scaled, at most a pixel more each way.
                const double sx = static_cast<double>(scaler.fit().w) / kW;
                const double sy = static_cast<double>(scaler.fit().h) / kH;
                // At 1024 wide the scale is 1.28, so a sprite 50 wide becomes 64 and its rectangle
                // may be 66 at most.
                EXPECT_LE(out.w, static_cast<int>(w * sx) + 2) << outW;
                EXPECT_LE(out.h, static_cast<int>(h * sy) + 2) << outW;
            }
            std::fill(whole.begin(), whole.end(), 0x123456);
            scaler.clearBorders(whole.data(), outW * 4);
            scaler.draw(f.data(), kW * 2, platform::PixelLayout::Rgb565, PixelRect{0, 0, kW, kH},
                        whole.data(), outW * 4);
            ASSERT_EQ(partial, whole) << outW << "x" << outH << " frame " << frame;
        }
    }
}

TEST(FrameScaler, PixelsBecomeTheWindowsColours) {
    struct Case {
        platform::PixelLayout layout;
        uint32_t in;
        uint32_t out;
    };
    // 0x8410 holds red 16, green 32 and blue 16. Five bits give 16 << 3 | 16 >> 2 = 0x84 and six
    // give 32 << 2 | 32 >> 4 = 0x82. The top byte of a 32-bit pixel is dropped.
    const Case cases[] = {
        {platform::PixelLayout::Rgb565, 0xF800, 0xFF0000},
        {platform::PixelLayout::Rgb565, 0x07E0, 0x00FF00},
        {platform::PixelLayout::Rgb565, 0x001F, 0x0000FF},
        {platform::PixelLayout::Rgb565, 0x8410, 0x848284},
        {platform::PixelLayout::Rgb555, 0x7C00, 0xFF0000},
        {platform::PixelLayout::Rgb555, 0x03E0, 0x00FF00},
        {platform::PixelLayout::Xrgb8888, 0xFF123456, 0x123456},
    };
    for (const Case& c : cases) {
        platform::FrameScaler scaler;
        scaler.setSizes(1, 1, 1, 1);
        // The 16-bit layouts read the first two bytes of this value, which are its low half on a
        // little-endian machine.
        uint32_t in = c.in, out = 0;
        scaler.draw(&in, 4, c.layout, PixelRect{0, 0, 1, 1}, &out, 4);
        EXPECT_EQ(out, c.out) << std::hex << c.in;
    }
}

TEST(FrameScaler, EverySixteenBitPixelBecomesItsColour) {
    // Each channel widened to 8 bits by repeating its top bits, for all 65536 pixels of each layout.
    const auto widen = [](uint32_t v, int bits) { return (v << (8 - bits)) | (v >> (2 * bits - 8)); };
    struct Case {
        platform::PixelLayout layout;
        int red, green, blue;  // bits of each channel, from the top
    };
    const Case cases[] = {{platform::PixelLayout::Rgb565, 5, 6, 5}, {platform::PixelLayout::Rgb555, 5, 5, 5}};
    for (const Case& c : cases) {
        std::vector<uint16_t> in(65536);
        // Each pixel holds its own index, and 256 x 256 at equal size keeps the order, so out[v]
        // is the colour of pixel value v.
        for (size_t i = 0; i < in.size(); ++i) in[i] = static_cast<uint16_t>(i);
        std::vector<uint32_t> out(in.size());
        platform::FrameScaler scaler;
        scaler.setSizes(256, 256, 256, 256);
        scaler.draw(in.data(), 512, c.layout, PixelRect{0, 0, 256, 256}, out.data(), 1024);
        int wrong = 0;
        for (uint32_t v = 0; v < 65536; ++v) {
            // Channels are taken from the low end up. In 555 the top bit belongs to none, so v and
            // v | 0x8000 must give the same colour.
            const uint32_t b = v & ((1u << c.blue) - 1);
            const uint32_t g = (v >> c.blue) & ((1u << c.green) - 1);
            const uint32_t r = (v >> (c.blue + c.green)) & ((1u << c.red) - 1);
            // Repeating the top bits keeps the ends exact: 31 becomes 31 << 3 | 31 >> 2 = 255, and
            // 0 stays 0.
            const uint32_t want = widen(r, c.red) << 16 | widen(g, c.green) << 8 | widen(b, c.blue);
            // The counter goes up for each mismatch, but only the first four are printed.
            if (out[v] != want && wrong++ < 4)
                ADD_FAILURE() << std::hex << v << " gave " << out[v] << " not " << want;
        }
        EXPECT_EQ(wrong, 0) << static_cast<int>(c.layout);
    }
}
