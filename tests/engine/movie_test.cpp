#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/clock.h"
#include "engine/display.h"
#include "engine/movie.h"
#include "engine/surface.h"
#include "engine/thread.h"
#include "platform/avi_writer.h"
#include "platform/mixer.h"
#include "wav_builder.h"

using wavtest::TestFolder;

namespace {

constexpr int kWidth = 40, kHeight = 30, kFrames = 6, kFps = 10;

class MovieTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(platform::writeTestAvi(folder.fsPath("Sound.avi"), kWidth, kHeight, kFrames, kFps, true));
        ASSERT_TRUE(platform::writeTestAvi(folder.fsPath("Silent.avi"), kWidth, kHeight, 3, 30, false));
        // An AVI header followed by noise.
        std::vector<uint8_t> broken = {'R', 'I', 'F', 'F', 0x40, 0,   0,   0,
                                       'A', 'V', 'I', ' ', 'L',  'I', 'S', 'T'};
        uint32_t x = 7;
        for (int i = 0; i < 4000; ++i) {
            x = x * 1103515245u + 12345u;
            broken.push_back(static_cast<uint8_t>(x >> 16));
        }
        ASSERT_TRUE(folder.write("Broken.avi", broken));
    }

    // A display of the given depth without a window: enough for surfaces and the movie's pixel layout.
    static void makeDisplay(Display& d, int bits) {
        d.pixelFormat = std::make_unique<PixelFormat>();
        if (bits == 16)
            d.pixelFormat->setMasks(16, 0xF800, 0x07E0, 0x001F);
        else
            d.pixelFormat->setMasks(32, 0xFF0000, 0x00FF00, 0x0000FF);
    }
    static uint32_t pixel(Surface& s, int x, int y) {
        uint32_t v = 0;
        std::copy_n(s.row(y) + x * s.bytesPerPixel(), s.bytesPerPixel(), reinterpret_cast<uint8_t*>(&v));
        return v;
    }

    TestFolder folder{std::string("Movie") + ::testing::UnitTest::GetInstance()->current_test_info()->name()};
    platform::Mixer mixer;  // not opened: nothing drains it but the test
};

}  // namespace

TEST_F(MovieTest, PlaysEveryFrameOnTheEngineClock) {
    ManualClock clock(5000);
    MoviePlayer player;
    player.audio = &mixer;
    player.open(nullptr, folder.path("Sound.avi"));
    ASSERT_EQ(player.opened, 1);
    EXPECT_EQ(player.sampleRect.right, kWidth);
    EXPECT_EQ(player.sampleRect.bottom, kHeight);
    EXPECT_EQ(player.update(), 0);  // opened but not playing
    player.play();
    ASSERT_EQ(player.playing, 1);
    int result = 0;
    for (int i = 0; i < 1000 && player.playing; ++i) {
        result = player.update();
        if (!player.playing) break;
        clock.advance(5);
    }
    EXPECT_EQ(player.playing, 0);
    EXPECT_NE(result, 0);
    EXPECT_EQ(player.framesShown, static_cast<uint32_t>(kFrames));
    // The last frame, shown at 500 ms, keeps the screen for its 100 ms.
    EXPECT_GE(clock.now() - 5000, 600u);
    EXPECT_LE(clock.now() - 5000, 610u);
    EXPECT_EQ(player.update(), 0);

    // The 440 Hz tone (peak 8000) reached the mixer at full gain, whatever the game's volumes.
    std::vector<int16_t> out(2 * 4410);
    mixer.render(out.data(), 4410);
    int peak = 0;
    for (int16_t s : out) peak = std::max(peak, std::abs(static_cast<int>(s)));
    EXPECT_GT(peak, 7600);
    EXPECT_LT(peak, 8400);

    // play always starts again from the top.
    player.play();
    player.update();
    EXPECT_EQ(player.framesShown, 1u);
    player.stop();
    EXPECT_EQ(player.playing, 0);
    EXPECT_EQ(player.update(), 0);
}

TEST_F(MovieTest, DrawStretchesIntoTheDestination) {
    struct Case {
        int bits;
        uint32_t white, red, black, marker;
    };
    const Case cases[] = {{32, 0xFFFFFF, 0xFF0000, 0, 0x123456}, {16, 0xFFFF, 0xF800, 0, 0x1234}};
    for (const Case& c : cases) {
        ManualClock clock(0);
        Display d;
        makeDisplay(d, c.bits);
        Surface back;
        ASSERT_EQ(back.create(&d, 800, 600), 0);
        back.fill(c.marker);
        MoviePlayer player;
        player.open(&d, folder.path("silent.AVI"));
        ASSERT_EQ(player.opened, 1) << c.bits;
        Rect dest;
        makeRect(&dest, 100, 50, 500, 350);
        EXPECT_EQ(player.draw(&back, &dest), 0);
        EXPECT_EQ(pixel(back, 100, 50), c.black) << "black before the first frame, " << c.bits;
        player.play();
        player.update();
        EXPECT_EQ(player.draw(&back, &dest), 0);
        // Frame 0 holds eight bars, white on the left and black on the right, each 50 pixels wide here.
        auto near = [&](uint32_t got, uint32_t want) {
            const PixelFormat& f = *d.pixelFormat;
            for (uint32_t mask : {f.redMask, f.greenMask, f.blueMask}) {
                double g = (got & mask) / double(mask), w = (want & mask) / double(mask);
                if (std::abs(g - w) > 0.15) return false;
            }
            return true;
        };
        EXPECT_TRUE(near(pixel(back, 110, 60), c.white)) << c.bits;
        EXPECT_TRUE(near(pixel(back, 490, 340), c.black)) << c.bits;
        EXPECT_TRUE(near(pixel(back, 499, 349), c.black)) << c.bits;
        EXPECT_EQ(pixel(back, 99, 50), c.marker) << c.bits;
        EXPECT_EQ(pixel(back, 500, 349), c.marker) << c.bits;
        EXPECT_EQ(pixel(back, 100, 350), c.marker) << c.bits;
        // Clipped at the surface's edges: the screen's last column shows source column 29, the red bar.
        makeRect(&dest, -400, -300, 1200, 900);
        EXPECT_EQ(player.draw(&back, &dest), 0);
        EXPECT_TRUE(near(pixel(back, 799, 599), c.red)) << c.bits;
    }
}

TEST_F(MovieTest, MissingOrUnreadableStaysUnopened) {
    for (const std::string& path : {folder.path("Broken.avi"), std::string("..\\movies\\NoSuchMovie.avi"),
                                    folder.path("Missing.avi")}) {
        MoviePlayer player;
        player.open(nullptr, path);
        EXPECT_EQ(player.opened, 0) << path;
        player.play();
        EXPECT_EQ(player.playing, 0) << path;
        EXPECT_EQ(player.update(), 0) << path;
        Rect dest;
        EXPECT_EQ(player.draw(nullptr, makeRect(&dest, 0, 0, 800, 600)), 0) << path;
    }
}

TEST_F(MovieTest, MovieThreadPlaysToTheEnd) {
    MoviePlayer player;
    player.open(nullptr, folder.path("silent.AVI"));
    ASSERT_EQ(player.opened, 1);
    MovieThread thread;
    thread.player = &player;
    player.play();
    thread.start();
    // Three frames at 30 fps: done in about 100 ms of real time; the bound only guards against a hang.
    for (int i = 0; i < 2000 && player.playing; ++i) sleepMs(5);
    EXPECT_EQ(player.playing, 0);
    thread.stop();
    EXPECT_FALSE(thread.isRunning());
    EXPECT_EQ(player.framesShown, 3u);
}
