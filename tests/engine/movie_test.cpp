#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/clock.h"
#include "engine/display.h"
#include "engine/movie.h"
#include "engine/surface.h"
#include "engine/thread.h"
#include "platform/avi_writer.h"
#include "platform/mixer.h"
#include "platform/movie_decoder.h"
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
    static void makeDisplay(Display& d, int bits, uint32_t red, uint32_t green, uint32_t blue) {
        d.pixelFormat = std::make_unique<PixelFormat>();
        d.pixelFormat->setMasks(bits, red, green, blue);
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
    EXPECT_EQ(player.framesDecoded, static_cast<uint32_t>(kFrames));
    EXPECT_EQ(player.framesShown, static_cast<uint32_t>(kFrames));  // none was late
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
    // A thread that comes back late shows the frame that is due and skips those in between.
    clock.advance(350);
    player.update();
    EXPECT_EQ(player.framesShown, 2u);
    player.stop();
    EXPECT_EQ(player.playing, 0);
    EXPECT_EQ(player.update(), 0);
}

// The stream is caught up once the frame due now is shown and the next is not yet due; a clock that jumps
// leaves it behind until enough updates have run.
TEST_F(MovieTest, CaughtUpWithTheClock) {
    ManualClock clock(5000);
    setMoviesFollowEngineClock(true);
    MoviePlayer player;
    player.audio = &mixer;
    player.open(nullptr, folder.path("Sound.avi"));
    ASSERT_EQ(player.opened, 1);
    EXPECT_TRUE(player.caughtUp());  // not playing
    player.play();
    EXPECT_FALSE(player.caughtUp());
    int updates = 0;
    while (!player.caughtUp() && updates < 100) {
        player.update();
        ++updates;
    }
    EXPECT_TRUE(player.caughtUp());
    EXPECT_EQ(player.framesShown, 1u);
    clock.advance(350);  // frames at 100, 200 and 300 ms are due now
    EXPECT_FALSE(player.caughtUp());
    for (updates = 0; !player.caughtUp() && updates < 100; ++updates) player.update();
    EXPECT_TRUE(player.caughtUp());
    EXPECT_EQ(player.playing, 1);
    clock.advance(1000);  // past the end
    for (updates = 0; !player.caughtUp() && updates < 100; ++updates) player.update();
    EXPECT_EQ(player.playing, 0);
    EXPECT_EQ(player.framesDecoded, static_cast<uint32_t>(kFrames));
    setMoviesFollowEngineClock(false);
}

TEST_F(MovieTest, DrawStretchesIntoTheDestination) {
    struct Case {
        int bits;
        uint32_t redMask, greenMask, blueMask;
        uint32_t white, red, black, marker;
    };
    const Case cases[] = {
        {32, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF, 0xFF0000, 0, 0x123456},
        {16, 0xF800, 0x07E0, 0x001F, 0xFFFF, 0xF800, 0, 0x1234},
        {16, 0x7C00, 0x03E0, 0x001F, 0x7FFF, 0x7C00, 0, 0x1234},
    };
    for (const Case& c : cases) {
        ManualClock clock(0);
        Display d;
        makeDisplay(d, c.bits, c.redMask, c.greenMask, c.blueMask);
        Surface back;
        ASSERT_EQ(back.create(&d, 800, 600), 0);
        back.fill(c.marker);
        MoviePlayer player;
        player.open(&d, folder.path("silent.AVI"));
        ASSERT_EQ(player.opened, 1) << c.bits << "-bit " << std::hex << c.greenMask << std::dec;
        Rect dest;
        makeRect(&dest, 100, 50, 500, 350);
        EXPECT_EQ(player.draw(&back, &dest), 0);
        EXPECT_EQ(pixel(back, 100, 50), c.black)
            << "black before the first frame, " << c.bits << "-bit " << std::hex << c.greenMask << std::dec;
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
        EXPECT_TRUE(near(pixel(back, 110, 60), c.white))
            << c.bits << "-bit " << std::hex << c.greenMask << std::dec;
        EXPECT_TRUE(near(pixel(back, 490, 340), c.black))
            << c.bits << "-bit " << std::hex << c.greenMask << std::dec;
        EXPECT_TRUE(near(pixel(back, 499, 349), c.black))
            << c.bits << "-bit " << std::hex << c.greenMask << std::dec;
        EXPECT_EQ(pixel(back, 99, 50), c.marker) << c.bits << "-bit " << std::hex << c.greenMask << std::dec;
        EXPECT_EQ(pixel(back, 500, 349), c.marker)
            << c.bits << "-bit " << std::hex << c.greenMask << std::dec;
        EXPECT_EQ(pixel(back, 100, 350), c.marker)
            << c.bits << "-bit " << std::hex << c.greenMask << std::dec;
        // Clipped at the surface's edges: the screen's last column shows source column 29, the red bar.
        makeRect(&dest, -400, -300, 1200, 900);
        EXPECT_EQ(player.draw(&back, &dest), 0);
        EXPECT_TRUE(near(pixel(back, 799, 599), c.red))
            << c.bits << "-bit " << std::hex << c.greenMask << std::dec;
    }
}

TEST_F(MovieTest, MissingOrUnreadableStaysUnopened) {
    // A FIFO with no writer would block an open of its path for ever; a directory is no movie either.
    ASSERT_EQ(::mkfifo(folder.fsPath("Fifo.avi").c_str(), 0600), 0);
    ASSERT_EQ(::mkdir(folder.fsPath("Folder.avi").c_str(), 0700), 0);
    for (const std::string& path :
         {folder.path("Broken.avi"), std::string("..\\movies\\NoSuchMovie.avi"), folder.path("Missing.avi"),
          folder.path("Fifo.avi"), folder.path("Folder.avi")}) {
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
    EXPECT_EQ(player.framesDecoded, 3u);
    EXPECT_GE(player.framesShown, 1u);  // a frame the thread reaches late may be skipped
}

TEST_F(MovieTest, WrittenMoviesReadBack) {
    struct Case {
        const char* name;
        platform::AviVideoCodec codec;
        int width, height, frames, fps, channels, rate;
    };
    const Case cases[] = {
        {"mpeg4 odd size, stereo 44100", platform::AviVideoCodec::Mpeg4, 33, 17, 7, 15, 2, 44100},
        {"mjpeg, mono 11025", platform::AviVideoCodec::Mjpeg, 64, 48, 4, 12, 1, 11025},
        {"mjpeg, silent", platform::AviVideoCodec::Mjpeg, 16, 16, 3, 25, 0, 0},
    };
    for (const Case& c : cases) {
        platform::AviSettings settings;
        settings.width = c.width;
        settings.height = c.height;
        settings.frames = c.frames;
        settings.fps = c.fps;
        settings.codec = c.codec;
        int videoCalls = 0;
        int64_t audioFrames = 0;
        settings.video = [&](int index, uint8_t* rgb, int pitch) {
            EXPECT_EQ(index, videoCalls++) << c.name;
            EXPECT_GE(pitch, c.width * 3) << c.name;
            for (int y = 0; y < c.height; ++y) std::fill_n(rgb + y * pitch, c.width * 3, uint8_t{200});
        };
        settings.withSound = c.channels > 0;
        settings.channels = c.channels;
        settings.sampleRate = c.rate;
        settings.audio = [&](int64_t first, int16_t* samples, int count) {
            EXPECT_EQ(first, audioFrames) << c.name;
            audioFrames += count;
            std::fill_n(samples, count * c.channels, int16_t{1000});
        };
        std::string error;
        ASSERT_TRUE(platform::writeAvi(folder.fsPath("Written.avi"), settings, &error))
            << c.name << ": " << error;
        EXPECT_EQ(videoCalls, c.frames) << c.name;
        if (c.channels) {
            EXPECT_EQ(audioFrames, static_cast<int64_t>(c.frames) * c.rate / c.fps) << c.name;
        }

        platform::MovieDecoder decoder;
        ASSERT_TRUE(decoder.open(folder.fsPath("Written.avi"), platform::PixelLayout::Xrgb8888)) << c.name;
        EXPECT_EQ(decoder.width(), c.width) << c.name;
        EXPECT_EQ(decoder.height(), c.height) << c.name;
        EXPECT_EQ(decoder.hasAudio(), c.channels > 0) << c.name;
        platform::VideoFrame frame;
        std::vector<int16_t> sound;
        int frames = 0;
        while (decoder.nextFrame(frame, sound)) ++frames;
        EXPECT_EQ(frames, c.frames) << c.name;
        if (c.channels) {
            // Resampled to 44100 Hz stereo: about as long as the movie.
            const double seconds = static_cast<double>(sound.size() / 2) / platform::kMixRate;
            EXPECT_NEAR(seconds, static_cast<double>(c.frames) / c.fps, 0.02) << c.name;
        }
    }
}

// The scaler writes whole vector blocks; odd and tiny sizes must decode into frames of exactly their own size
// without touching memory past them (a release build under MALLOC_CHECK_ aborts on a damaged heap).
TEST(MovieDecoderSizes, EverySizeDecodesToItsColourInEveryLayout) {
    struct Size {
        int width, height;
    };
    const Size sizes[] = {{1, 1}, {2, 2}, {40, 30}, {41, 31}, {320, 240}, {800, 600}, {801, 601}};
    struct Layout {
        const char* name;
        platform::PixelLayout layout;
        uint32_t expected;  // the movie's colour (200, 100, 50) in the layout
        int bits[3];        // red, green, blue widths
    };
    const Layout layouts[] = {
        {"565", platform::PixelLayout::Rgb565, (200u >> 3) << 11 | (100u >> 2) << 5 | 50u >> 3, {5, 6, 5}},
        {"555", platform::PixelLayout::Rgb555, (200u >> 3) << 10 | (100u >> 3) << 5 | 50u >> 3, {5, 5, 5}},
        {"8888", platform::PixelLayout::Xrgb8888, 200u << 16 | 100u << 8 | 50u, {8, 8, 8}},
    };
    TestFolder folder("MovieSizes");
    for (const Size& size : sizes) {
        const std::string name = std::to_string(size.width) + "x" + std::to_string(size.height);
        platform::AviSettings settings;
        settings.width = size.width;
        settings.height = size.height;
        settings.frames = 2;
        settings.quality = 1;
        settings.video = [&](int, uint8_t* rgb, int pitch) {
            for (int y = 0; y < size.height; ++y) {
                for (int x = 0; x < size.width; ++x) {
                    uint8_t* p = rgb + static_cast<ptrdiff_t>(y) * pitch + x * 3;
                    p[0] = 200, p[1] = 100, p[2] = 50;
                }
            }
        };
        std::string error;
        ASSERT_TRUE(platform::writeAvi(folder.fsPath(name + ".avi"), settings, &error))
            << name << ": " << error;
        for (const Layout& l : layouts) {
            const std::string what = name + " " + l.name;
            platform::MovieDecoder decoder;
            ASSERT_TRUE(decoder.open(folder.fsPath(name + ".avi"), l.layout)) << what;
            platform::VideoFrame frame;
            std::vector<int16_t> sound;
            int frames = 0;
            while (decoder.nextFrame(frame, sound)) {
                ++frames;
                const int bpp = platform::bytesPerPixel(l.layout);
                ASSERT_EQ(frame.width, size.width) << what;
                ASSERT_EQ(frame.height, size.height) << what;
                ASSERT_EQ(frame.pitch, size.width * bpp) << what;
                ASSERT_EQ(frame.pixels.size(), static_cast<size_t>(frame.pitch) * size.height) << what;
                int wrong = 0;
                for (int y = 0; y < size.height; ++y) {
                    for (int x = 0; x < size.width; ++x) {
                        uint32_t v = 0;
                        std::memcpy(&v, frame.pixels.data() + static_cast<size_t>(y) * frame.pitch + x * bpp,
                                    bpp);
                        // Each channel within two steps of its width: the codec is lossy.
                        int shift = 0;
                        for (int c = 2; c >= 0; --c) {
                            const int mask = (1 << l.bits[c]) - 1;
                            const int got = static_cast<int>(v >> shift) & mask;
                            const int want = static_cast<int>(l.expected >> shift) & mask;
                            if (std::abs(got - want) > 2 + (l.bits[c] == 8 ? 4 : 0)) ++wrong;
                            shift += l.bits[c];
                        }
                    }
                }
                EXPECT_EQ(wrong, 0) << what;
            }
            EXPECT_EQ(frames, 2) << what;
        }
    }
}
