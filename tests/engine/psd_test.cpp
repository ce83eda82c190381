/*
 * Tests the Photoshop decoder from raw bytes up to whole screens of pictures. PsdBuilder assembles
 * files in memory, so header faults, truncation and PackBits streams can be tried against
 * psd::decode one at a time; Surface tests then check the conversion to the display's pixel format
 * and the alpha mask. The PictureSession tests load the same files with and without a list of
 * expected pictures and demand equal results. In the result codes, 0 is success, 12 a missing
 * file, 27 an unsupported colour mode and 33 any other fault in the file.
 */
#include "engine/psd.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/load_errors.h"
#include "engine/picture_session.h"
#include "engine/surface.h"
#include "surface_helpers.h"
#include "wav_builder.h"

namespace {

// Writes a Photoshop file byte by byte, so each test shows the fields it changes.
struct PsdBuilder {
    std::string signature = "8BPS";
    // The defaults describe a valid 2x1 RGB picture with 8 bits per channel and raw planes. It
    // still needs 6 bytes of data, two for each of the three planes.
    uint32_t version = 1, channels = 3, height = 1, width = 2, depth = 8, mode = 3, compression = 0;
    // The blocks between header and pixels, each written with a 4-byte length in front, even when
    // empty.
    std::vector<uint8_t> sections[3];
    std::vector<uint8_t> data;  // everything after the compression field

    // Appends the low bytes of v, highest first, as the format is big-endian: 0x0102 in 2 bytes
    // gives 01 02. Bits above the requested size are dropped.
    static void be(std::vector<uint8_t>& out, uint32_t v, int bytes) {
        for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }
    // Nothing is validated here, so a broken field reaches the decoder as it was set. The header
    // takes 26 bytes, three empty sections 12 and the compression field 2, so without section
    // content the pixel data starts at byte 40.
    std::vector<uint8_t> bytes() const {
        std::vector<uint8_t> out(signature.begin(), signature.end());
        be(out, version, 2);
        // Six reserved bytes belong between version and channel count.
        out.insert(out.end(), 6, 0);
        be(out, channels, 2);
        be(out, height, 4);
        be(out, width, 4);
        be(out, depth, 2);
        be(out, mode, 2);
        for (const auto& s : sections) {
            be(out, static_cast<uint32_t>(s.size()), 4);
            out.insert(out.end(), s.begin(), s.end());
        }
        be(out, compression, 2);
        out.insert(out.end(), data.begin(), data.end());
        return out;
    }
    // PackBits: the row-length table (its values are not read) followed by the streams.
    void packBits(const std::vector<uint8_t>& streams) {
        // Set height and channels before calling this, because the table's size comes from them:
        // two bytes for each row of each channel, so a 3x2 picture with 3 channels gets 12.
        compression = 1;
        data.assign(static_cast<size_t>(height) * channels * 2, 0);
        data.insert(data.end(), streams.begin(), streams.end());
    }
};

// The decoded picture as blue, green, red, alpha bytes per pixel.
std::vector<uint8_t> bgra(const psd::Image& img) {
    // Planes are stored as red, green, blue, alpha, hence the indices 2, 1, 0, 3. For a picture
    // with three channels the alpha read here is expected to be 255.
    std::vector<uint8_t> out;
    const size_t n = static_cast<size_t>(img.width) * img.height;
    for (size_t i = 0; i < n; ++i) {
        out.push_back(img.at(2, i));
        out.push_back(img.at(1, i));
        out.push_back(img.at(0, i));
        out.push_back(img.at(3, i));
    }
    return out;
}

// A file that cannot be opened gives an empty vector, which the decoder then refuses.
std::vector<uint8_t> readFile(const std::string& path) {
    std::vector<uint8_t> out;
    if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
        // An int, so that a 0xFF byte is not mistaken for EOF.
        int c;
        while ((c = std::fgetc(f)) != EOF) out.push_back(static_cast<uint8_t>(c));
        std::fclose(f);
    }
    return out;
}

}  // namespace

// Cases with two faults show which check comes first. Signature, channel count and depth win over
// the colour mode with 33, and the colour mode wins over the compression with 27.
TEST(Psd, HeaderChecksInTheirOrder) {
    struct Case {
        const char* name;
        PsdBuilder file;
        int expected;
    };
    std::vector<Case> cases;
    // Each case starts from a fresh valid file and changes only what its name says, so the code it
    // gets can be put down to that change.
    auto add = [&](const char* name, auto change, int expected) {
        PsdBuilder b;
        b.data = {10, 20, 30, 40, 50, 60};
        change(b);
        cases.push_back({name, b, expected});
    };
    add(
        "valid", [](PsdBuilder&) {}, 0);
    add(
        "bad signature", [](PsdBuilder& b) { b.signature = "8BPB"; }, 33);
    add(
        "bad signature beats bad mode",
        [](PsdBuilder& b) {
            b.signature = "xxxx";
            b.mode = 1;
        },
        33);
    add(
        "version 2", [](PsdBuilder& b) { b.version = 2; }, 33);
    add(
        "5 channels", [](PsdBuilder& b) { b.channels = 5; }, 33);
    add(
        "16 bits per channel", [](PsdBuilder& b) { b.depth = 16; }, 33);
    add(
        "16 bits beats grayscale",
        [](PsdBuilder& b) {
            b.depth = 16;
            b.mode = 1;
        },
        33);
    add(
        "grayscale", [](PsdBuilder& b) { b.mode = 1; }, 27);
    add(
        "grayscale beats bad compression",
        [](PsdBuilder& b) {
            b.mode = 1;
            b.compression = 2;
        },
        27);
    add(
        "grayscale with 5 channels",
        [](PsdBuilder& b) {
            b.mode = 1;
            b.channels = 5;
        },
        33);
    add(
        "ZIP compression", [](PsdBuilder& b) { b.compression = 2; }, 33);
    add(
        "zero width", [](PsdBuilder& b) { b.width = 0; }, 33);
    add(
        "zero height", [](PsdBuilder& b) { b.height = 0; }, 33);
    // One above the largest side that is allowed.
    add(
        "width over 30000", [](PsdBuilder& b) { b.width = 30001; }, 33);
    // This height has the top bit set and would be negative as a signed 32-bit number, so it must
    // not slip below the limit.
    add(
        "height over 30000", [](PsdBuilder& b) { b.height = 0x80000000u; }, 33);
    add(
        "no channel at all", [](PsdBuilder& b) { b.channels = 0; }, 33);
    // Odd lengths, with no padding after them: the planes are only found if exactly the stated
    // number of bytes is skipped.
    add(
        "sections are skipped",
        [](PsdBuilder& b) {
            b.sections[0] = {1, 2, 3};
            b.sections[2] = {9};
        },
        0);
    add(
        "raw planes cut short", [](PsdBuilder& b) { b.data.pop_back(); }, 33);
    // Red gets its literal 10, 20. The next header 0x01 announces two more bytes, but only 30 is
    // left.
    add(
        "PackBits planes cut short",
        [](PsdBuilder& b) {
            b.height = 1;
            b.packBits({0x01, 10, 20, 0x01, 30});
        },
        33);
    // 0xFF means two copies of the byte that follows, and none follows.
    add(
        "PackBits run header at the end", [](PsdBuilder& b) { b.packBits({0xFF}); }, 33);
    for (const Case& c : cases) {
        const std::vector<uint8_t> bytes = c.file.bytes();
        psd::Image img;
        EXPECT_EQ(psd::decode(bytes.data(), bytes.size(), img), c.expected) << c.name;
    }
}

TEST(Psd, TruncatedFilesAreRefusedAtEveryLength) {
    PsdBuilder b;
    b.sections[1] = {1, 2, 3, 4};
    // Each plane takes exactly what it needs and no byte is left over, so a file shortened by even
    // one byte lacks something. The whole is 58 bytes long, and the lengths 0 to 57 are tried.
    b.packBits({0x01, 10, 20, 0xFF, 30, 0x01, 50, 60});
    const std::vector<uint8_t> whole = b.bytes();
    psd::Image img;
    ASSERT_EQ(psd::decode(whole.data(), whole.size(), img), 0);
    for (size_t n = 0; n < whole.size(); ++n) {
        // A copy of exactly n bytes, so the sanitizer sees any read past it.
        std::vector<uint8_t> cut(whole.begin(), whole.begin() + static_cast<ptrdiff_t>(n));
        EXPECT_EQ(psd::decode(cut.data(), cut.size(), img), 33) << n << " bytes";
    }
}

TEST(Psd, DecodesRawAndPackBits) {
    struct Case {
        const char* name;
        PsdBuilder file;
        std::vector<uint8_t> expected;  // blue, green, red, alpha per pixel
    };
    std::vector<Case> cases;
    {
        PsdBuilder b;  // the 2x1 raw example
        // Whole planes follow each other: red 10, 20, green 30, 40, blue 50, 60. The first pixel
        // is therefore blue 50, green 30, red 10.
        b.data = {10, 20, 30, 40, 50, 60};
        cases.push_back({"raw, 3 channels", b, {50, 30, 10, 255, 60, 40, 20, 255}});
    }
    {
        PsdBuilder b;
        b.channels = 4;
        b.data = {10, 20, 30, 40, 50, 60, 0, 128};
        cases.push_back({"raw, 4 channels", b, {50, 30, 10, 0, 60, 40, 20, 128}});
    }
    {
        PsdBuilder b;
        b.width = 3;
        // A header from 0x81 to 0xFF repeats the next byte 257 minus header times, and one up to
        // 0x7F copies header plus one bytes. So 0xFE, 7 is three sevens and 0x02 takes 1, 2, 3,
        // while 0x80 does nothing and has no byte of its own.
        b.packBits({0xFE, 7, /**/ 0x02, 1, 2, 3, /**/ 0x80, 0xFE, 9});
        cases.push_back(
            {"PackBits run, literal, no-op header", b, {9, 1, 7, 255, 9, 2, 7, 255, 9, 3, 7, 255}});
    }
    {
        PsdBuilder b;  // 3x2: one run covers the end of row 0 and the start of row 1
        b.width = 3;
        b.height = 2;
        // Red is 1, then four fives, then 6: row 0 becomes 1, 5, 5 and row 1 becomes 5, 5, 6. Each
        // 0xFB, 0 fills a whole plane with six zeros.
        b.packBits({0x00, 1, 0xFD, 5, 0x00, 6, /**/ 0xFB, 0, /**/ 0xFB, 0});
        cases.push_back({"run across a row end", b, {0, 0, 1, 255, 0, 0, 5, 255, 0, 0, 5, 255,
                                                     0, 0, 5, 255, 0, 0, 5, 255, 0, 0, 6, 255}});
    }
    {
        PsdBuilder b;  // the red run and literal overflow the plane: cut at its end, green still follows
        b.width = 2;
        b.channels = 4;
        // 0xF0 asks for 17 ones where red has room for two. The literal offers green four bytes
        // and two are kept, but all four must be consumed, or the leftover 2 would be taken for
        // blue's header.
        b.packBits({0xF0, 1, /**/ 0x03, 2, 2, 2, 2, /**/ 0xFF, 3, /**/ 0x01, 4, 5});
        cases.push_back({"runs cut at the plane's end", b, {3, 2, 1, 4, 3, 2, 1, 5}});
    }
    for (const Case& c : cases) {
        const std::vector<uint8_t> bytes = c.file.bytes();
        psd::Image img;
        ASSERT_EQ(psd::decode(bytes.data(), bytes.size(), img), 0) << c.name;
        EXPECT_EQ(bgra(img), c.expected) << c.name;
    }
}

TEST(Psd, LoadsIntoTheSurfaceInTheDisplayFormat) {
    auto d = makeFormatDisplay(TestFormat::Rgb565);
    PsdBuilder b;
    b.channels = 4;
    // In 565 the second pixel keeps 8 >> 3 = 1 for red, 255 >> 2 = 63 for green and 4 >> 3 = 0 for
    // blue.
    b.data = {255, 8, 0, 255, 0, 4, 0, 100};  // red (255,0,0) alpha 0; (8,255,4) alpha 100
    const std::vector<uint8_t> bytes = b.bytes();
    Surface s;
    s.useColorKey = 1;
    ASSERT_EQ(s.loadPsdFromMemory(d.get(), bytes.data(), bytes.size(), true), 0);
    EXPECT_EQ(s.width, 2);
    EXPECT_EQ(s.height, 1);
    EXPECT_EQ(s.useColorKey, 0) << "loading re-creates the surface";
    EXPECT_EQ(pixelAt(s, 0, 0), 0xF800u);
    EXPECT_EQ(pixelAt(s, 1, 0), (1u << 11) | (63u << 5) | 0u);
    ASSERT_NE(s.alphaMask, nullptr);
    // The first pixel stayed pure red although its alpha is 0: colours are not multiplied by
    // alpha.
    EXPECT_EQ(s.alphaMask->bytes, (PixelBytes{0, 100}));

    // The same surface again, so the mask of the first load has to be dropped.
    ASSERT_EQ(s.loadPsdFromMemory(d.get(), bytes.data(), bytes.size(), false), 0);
    EXPECT_EQ(s.alphaMask, nullptr) << "without alpha there is no mask";
}

TEST(Psd, ABadFileLeavesTheSurfaceAsItWas) {
    auto d = makeFormatDisplay(TestFormat::Xrgb8888);
    Surface s;
    ASSERT_EQ(s.create(d.get(), 3, 3), 0);
    s.fill(0x112233);
    s.useColorKey = 1;
    PsdBuilder b;
    // The header is valid and the fault only shows at the pixels, so the surface must not be
    // touched until the whole picture has been decoded.
    b.data = {1, 2, 3};  // planes missing
    const std::vector<uint8_t> bytes = b.bytes();
    EXPECT_EQ(s.loadPsdFromMemory(d.get(), bytes.data(), bytes.size(), true), 33);
    EXPECT_EQ(s.width, 3);
    EXPECT_EQ(s.useColorKey, 1);
    EXPECT_EQ(pixelAt(s, 2, 2), 0x112233u);
    EXPECT_EQ(s.loadPsd(d.get(), "..\\gfx\\no\\such\\picture.psd", true), 12);
    EXPECT_EQ(pixelAt(s, 2, 2), 0x112233u);
}

// Pictures written by ImageMagick ("convert picture -compress RLE out.psd"), with layer sections.
TEST(Psd, ReadsFilesFromAnotherProducer) {
    auto d = makeFormatDisplay(TestFormat::Xrgb8888);
    Surface s;
    ASSERT_EQ(s.loadPsd(d.get(), SV_FIXTURES "/psd/magick_rgb_5x3.psd", true), 0);
    ASSERT_EQ(s.width, 5);
    ASSERT_EQ(s.height, 3);
    const uint32_t expected[3][5] = {
        {0xFF0000, 0xFF0000, 0xFF0000, 0x0A141E, 0x28323C},
        {0x00FF00, 0x00FF00, 0x00FF00, 0x00FF00, 0x00FF00},
        {0x010203, 0x040506, 0x070809, 0xC86432, 0x0000FF},
    };
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) EXPECT_EQ(pixelAt(s, x, y), expected[y][x]) << x << "," << y;
    // The mask was asked for, so it exists even though the file has no alpha plane.
    EXPECT_EQ(s.alphaMask->bytes, PixelBytes(15, 255)) << "three channels are opaque";

    ASSERT_EQ(s.loadPsd(d.get(), SV_FIXTURES "/psd/magick_rgba_3x2.psd", true), 0);
    ASSERT_EQ(s.width, 3);
    ASSERT_EQ(s.height, 2);
    // The third pixel is fully transparent and still keeps its blue.
    const uint32_t rgba[6] = {0xFF0000, 0x00FF00, 0x0000FF, 0x102030, 0x102030, 0x102030};
    const uint8_t alpha[6] = {255, 128, 0, 64, 64, 64};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(pixelAt(s, i % 3, i / 3), rgba[i]) << i;
        EXPECT_EQ(s.alphaMask->bytes[i], alpha[i]) << i;
    }

    // The same bytes decode the same from memory.
    const std::vector<uint8_t> bytes = readFile(SV_FIXTURES "/psd/magick_rgb_5x3.psd");
    psd::Image img;
    ASSERT_EQ(psd::decode(bytes.data(), bytes.size(), img), 0);
    EXPECT_EQ(img.channels, 3);
}

namespace {

// A small picture whose every pixel and alpha value depends on n, so any mix-up between files shows.
std::vector<uint8_t> numberedPicture(int n) {
    PsdBuilder b;
    b.channels = 4;
    // Widths run from 3 to 6 and heights from 2 to 4, so n = 1 is 4x3. Sizes repeat after 12
    // pictures, and the bytes then tell them apart.
    b.width = 3 + n % 4;
    b.height = 2 + n % 3;
    const size_t plane = static_cast<size_t>(b.width) * b.height;
    // The sum wraps at 256. For n = 1, the fourth byte of plane 2 is 37 + 22 + 15 = 74.
    for (uint32_t c = 0; c < 4; ++c)
        for (size_t i = 0; i < plane; ++i) b.data.push_back(static_cast<uint8_t>(n * 37 + c * 11 + i * 5));
    return b.bytes();
}

// What a load left behind, in a form two runs can compare with ==. The colour key is not part of
// it.
struct Loaded {
    int result = 0;
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
    std::vector<uint8_t> alpha;
    bool operator==(const Loaded&) const = default;
};

// Reads the pixels back through the surface, so it compares them in the display format. An empty
// alpha list stands for a surface without a mask.
Loaded loadedAs(Surface& s, int result) {
    Loaded l{result, s.width, s.height, {}, {}};
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x) l.pixels.push_back(pixelAt(s, x, y));
    if (s.alphaMask) l.alpha.assign(s.alphaMask->bytes.begin(), s.alphaMask->bytes.end());
    return l;
}

}  // namespace

// A screen's second visit: its pictures decoded ahead on helper threads give the calls what they would
// have read one by one, failures and the order of the load errors included.
TEST(PictureSession, DecodedAheadEqualsOneByOne) {
    auto d = makeFormatDisplay(TestFormat::Rgb565);
    wavtest::TestFolder folder("PictureSessionAhead");
    std::vector<PictureRequest> requests;
    for (int n = 0; n < 24; ++n) {
        const std::string name = "pic" + std::to_string(n) + ".psd";
        // Four bytes are enough for the signature only, so this one fails in the decoder with 33,
        // while picture 9 fails as a missing file with 12.
        if (n == 5) {
            ASSERT_TRUE(folder.write(name, {'8', 'B', 'P', 'S'}));  // broken
        } else if (n != 9) {
            ASSERT_TRUE(folder.write(name, numberedPicture(n)));  // 9 is missing
        }
        requests.push_back({folder.path(name), n % 2 == 0});
    }
    requests.push_back(requests[3]);  // the same file twice, as fonts are

    // Makes the calls one after another while a session for the expected pictures is alive.
    // loadPsd is not handed the session, so it has to stay in scope around the loop.
    const auto loadAll = [&](const std::vector<PictureRequest>& calls, std::vector<PictureRequest> expected,
                             int* served) {
        // Cleared for each run, so that loadErrors() afterwards holds the errors of that run
        // alone.
        clearLoadErrors();
        PictureSession session(d.get(), std::move(expected), 3);
        std::vector<Loaded> out;
        for (const PictureRequest& r : calls) {
            Surface s;
            const int result = s.loadPsd(d.get(), r.path, r.withAlpha);
            out.push_back(loadedAs(s, result));
        }
        // Asked lists the calls as they were made, repeats included, whether or not they were
        // expected.
        EXPECT_EQ(session.asked(), calls);
        *served = session.served();
        return out;
    };
    int served = 0;
    // With nothing expected, nothing is served: this is the plain one-by-one result the other run
    // is measured against.
    const std::vector<Loaded> oneByOne = loadAll(requests, {}, &served);
    const std::vector<std::string> errors = loadErrors();
    EXPECT_EQ(served, 0);
    // In the order of the calls. The run decoded ahead must give the same order, whichever picture
    // its helpers finish first.
    ASSERT_EQ(errors, (std::vector<std::string>{requests[5].path, requests[9].path}));
    EXPECT_EQ(oneByOne[5].result, 33);
    EXPECT_EQ(oneByOne[9].result, 12);

    EXPECT_EQ(loadAll(requests, requests, &served), oneByOne);
    EXPECT_EQ(loadErrors(), errors);
    // All 25 count as served, the broken file, the missing one and the repeated one among them.
    EXPECT_EQ(served, static_cast<int>(requests.size()));

    // A visit that loads otherwise (one picture fewer, another with its alpha this time) still gets what
    // it asks for.
    std::vector<PictureRequest> changed = requests;
    changed.erase(changed.begin() + 2);
    // With one entry erased before it, index 6 is now picture 7, which was expected without alpha.
    changed[6].withAlpha = !changed[6].withAlpha;
    const std::vector<Loaded> alone = loadAll(changed, {}, &served);
    EXPECT_EQ(loadAll(changed, requests, &served), alone);
    // Of the 24 calls, only the one with its alpha changed finds no match and is loaded by itself.
    // The expected picture that is never asked for must not hold up those after it.
    EXPECT_EQ(served, static_cast<int>(changed.size()) - 1);
    clearLoadErrors();
}

// Loading through a session re-creates the surface as a load does: the colour key is off, a mask only
// when asked for, and a failed picture leaves the surface as it was.
TEST(PictureSession, ATakenPictureReplacesTheSurface) {
    auto d = makeFormatDisplay(TestFormat::Xrgb8888);
    wavtest::TestFolder folder("PictureSessionTaken");
    ASSERT_TRUE(folder.write("a.psd", numberedPicture(1)));
    // The second file is not written, so its load has to fail.
    const std::vector<PictureRequest> expected = {{folder.path("a.psd"), false},
                                                  {folder.path("b.psd"), true}};
    PictureSession session(d.get(), expected, 1);
    Surface s;
    // Size, mask and colour key all start out different from what the picture brings, so each
    // change below can be seen.
    ASSERT_EQ(s.create(d.get(), 9, 9), 0);
    s.createAlphaMask();
    s.useColorKey = 1;
    s.setColorKey(0x123456);
    ASSERT_EQ(s.loadPsd(d.get(), folder.path("a.psd"), false), 0);
    EXPECT_EQ(s.width, 4);
    EXPECT_EQ(s.useColorKey, 0);
    // Only the use of the key is switched off; its value survives.
    EXPECT_EQ(s.colorKey, 0x123456u);
    EXPECT_EQ(s.alphaMask, nullptr);
    const Loaded before = loadedAs(s, 0);
    EXPECT_EQ(s.loadPsd(d.get(), folder.path("b.psd"), true), 12);
    EXPECT_EQ(loadedAs(s, 0), before);
    // The missing file counts too: its failure was delivered by the session.
    EXPECT_EQ(session.served(), 2);
    clearLoadErrors();
}

// A screen given up while it loads (the game ends meanwhile): once the stop flag is set no file more is
// read, on the loading thread or ahead on the helpers; each load fails as a missing file, records no
// error and leaves its surface as it was.
TEST(PictureSession, AStopEndsTheLoadsBetweenFiles) {
    auto d = makeFormatDisplay(TestFormat::Rgb565);
    wavtest::TestFolder folder("PictureSessionStop");
    std::vector<PictureRequest> requests;
    for (int n = 0; n < 12; ++n) {
        const std::string name = "pic" + std::to_string(n) + ".psd";
        ASSERT_TRUE(folder.write(name, numberedPicture(n)));
        requests.push_back({folder.path(name), false});
    }
    // Would record a load error if it were tried, which makes the empty error list below a real
    // check.
    requests.push_back({folder.path("missing.psd"), false});
    for (const bool ahead : {false, true}) {
        clearLoadErrors();
        // The session gets a pointer to the flag, so the flag is declared first and outlives it.
        std::atomic<uint8_t> stop{0};
        PictureSession session(d.get(), ahead ? requests : std::vector<PictureRequest>{}, 2, &stop);
        std::vector<int> results;
        for (size_t i = 0; i < requests.size(); ++i) {
            // Set between two loads: pictures 0 to 3 are complete and number 4 is the first
            // refused. That holds in the run decoded ahead as well, even for pictures the helpers
            // had already finished.
            if (i == 4) stop = 1;
            Surface s;
            results.push_back(s.loadPsd(d.get(), requests[i].path, false));
            EXPECT_EQ(s.isCreated(), i < 4) << "ahead " << ahead << ", picture " << i;
        }
        EXPECT_TRUE(session.stopped());
        EXPECT_EQ(results, (std::vector<int>{0, 0, 0, 0, 12, 12, 12, 12, 12, 12, 12, 12, 12})) << ahead;
        EXPECT_TRUE(loadErrors().empty()) << "ahead " << ahead;
        // Loads refused after the stop are not listed as asked for.
        EXPECT_EQ(session.asked().size(), 4u) << ahead;
    }
}
