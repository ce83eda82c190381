/*
 * Encodes small inputs in memory with the datagen writers and checks the bytes that come back,
 * with no file involved. Three local readers do the decoding: unpack expands PackBits for both the
 * packing test and the PSD test, be32 reads the big-endian fields of a PSD, and le32 reads the
 * little-endian fields of a WAV. Fixed offsets are compared with literal values, so a change of
 * layout in a writer shows up as a failure at that offset.
 */
#include <gtest/gtest.h>

#include "tools/datagen/canvas.h"
#include "tools/datagen/psd_writer.h"
#include "tools/datagen/wav_writer.h"

using datagen::Canvas;

namespace {

// PackBits as the game's reader decodes it: one stream until `count` bytes have come out.
std::vector<uint8_t> unpack(const std::vector<uint8_t>& in, size_t count) {
    std::vector<uint8_t> out;
    size_t i = 0;
    while (out.size() < count && i < in.size()) {
        // A header below 128 announces h + 1 literal bytes, and one above 128 repeats the next
        // byte 257 - h times: 0xFE is 254, so the byte comes out 3 times. A header of exactly 128
        // is consumed and yields nothing.
        int h = in[i++];
        if (h < 128) {
            out.insert(out.end(), in.begin() + i, in.begin() + i + h + 1);
            i += h + 1;
        } else if (h > 128) {
            out.insert(out.end(), 257 - h, in[i++]);
        }
    }
    // The count is tested only between packets, so a last packet that runs too long leaves extra
    // bytes here and the callers' comparison fails.
    return out;
}

// The casts come before the shifts because a uint8_t promotes to int, where a top byte of 128 or
// more shifted by 24 would not fit.
uint32_t be32(const std::vector<uint8_t>& b, size_t at) {
    return uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 | uint32_t(b[at + 2]) << 8 | b[at + 3];
}
uint32_t le32(const std::vector<uint8_t>& b, size_t at) {
    return b[at] | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}

}  // namespace

TEST(DatagenWriters, PackBitsRoundTripsAndStaysInRunLimits) {
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        std::vector<uint8_t> packed;  // empty: only the round trip is checked
    };
    std::vector<uint8_t> longRun(300, 9), longLiteral;
    // Neighbours differ by 7 modulo 256, so these 300 bytes contain no run and have to be split
    // into several literal packets.
    for (int i = 0; i < 300; ++i) longLiteral.push_back(static_cast<uint8_t>(i * 7));
    std::vector<uint8_t> mixed = longLiteral;
    mixed.insert(mixed.end(), longRun.begin(), longRun.end());
    mixed.push_back(1);
    const Case cases[] = {
        {"run of three", {7, 7, 7}, {0xFE, 7}},
        {"literal", {1, 2, 3}, {0x02, 1, 2, 3}},
        {"single byte", {42}, {0x00, 42}},
        {"literal then run", {1, 2, 5, 5}, {0x01, 1, 2, 0xFF, 5}},
        {"run longer than 128", longRun, {}},
        {"literal longer than 128", longLiteral, {}},
        {"mixed", mixed, {}},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> packed;
        datagen::packBits(c.bytes.data(), c.bytes.size(), packed);
        if (!c.packed.empty()) {
            EXPECT_EQ(packed, c.packed) << c.name;
        }
        EXPECT_EQ(unpack(packed, c.bytes.size()), c.bytes) << c.name;
        // Steps from header to header, so a data byte of 128 is not mistaken for a header. A
        // literal packet takes h + 2 bytes with its header, a run takes 2.
        for (size_t i = 0; i < packed.size();) {
            ASSERT_NE(packed[i], 128) << c.name << ": the no-op header is never written";
            i += packed[i] < 128 ? packed[i] + 2 : 2;
        }
    }
}

TEST(DatagenWriters, PsdHeaderAndPlanesMatchWhatTheGameReads) {
    // The two pixels differ in each channel, so swapped planes or columns would show. The left
    // pixel's alpha is never set, yet 255 is expected for it below.
    Canvas canvas(2, 1);
    canvas.fillRgb({0, 0, 1, 1}, {10, 30, 50});
    canvas.fillRgb({1, 0, 1, 1}, {20, 40, 60});
    canvas.fillAlpha({1, 0, 1, 1}, 128);
    for (bool alpha : {false, true}) {
        for (auto compression : {datagen::PsdCompression::Raw, datagen::PsdCompression::PackBits}) {
            std::string name = std::string(alpha ? "4 channels " : "3 channels ") +
                               (compression == datagen::PsdCompression::Raw ? "raw" : "packbits");
            auto b = datagen::psdBytes(canvas, alpha, compression);
            ASSERT_GT(b.size(), 38u) << name;
            EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "8BPS") << name;
            EXPECT_EQ(b[5], 1) << name;
            EXPECT_EQ(b[13], alpha ? 4 : 3) << name;
            EXPECT_EQ(be32(b, 14), 1u) << name;  // height
            EXPECT_EQ(be32(b, 18), 2u) << name;  // width
            EXPECT_EQ(b[23], 8) << name;
            EXPECT_EQ(b[25], 3) << name;
            // These are the lengths of the three variable sections. With all of them zero, the
            // compression word sits at 38 and the pixel data at 40.
            EXPECT_EQ(be32(b, 26) + be32(b, 30) + be32(b, 34), 0u) << name;
            EXPECT_EQ(b[39], static_cast<int>(compression)) << name;
            std::vector<uint8_t> data(b.begin() + 40, b.end());
            if (compression == datagen::PsdCompression::PackBits) {
                // The table holds one 2-byte length per row and channel. The canvas has a single
                // row, so that is 6 or 8 bytes.
                data.erase(data.begin(), data.begin() + 2 * (alpha ? 4 : 3));  // the row-length table
                data = unpack(data, alpha ? 8 : 6);
            }
            // The data is planar: both reds, both greens, both blues, then both alphas.
            std::vector<uint8_t> want = {10, 20, 30, 40, 50, 60};
            if (alpha) want.insert(want.end(), {255, 128});
            EXPECT_EQ(data, want) << name;
        }
    }
}

TEST(DatagenWriters, WavHeaderDescribesItsSamples) {
    struct Case {
        int bits, channels;
    };
    for (Case c : {Case{8, 1}, Case{8, 2}, Case{16, 1}, Case{16, 2}}) {
        datagen::PcmFormat f{11025, c.bits, c.channels};
        std::vector<float> samples(3 * c.channels, 0.5f);  // three frames
        auto b = datagen::wavBytes(f, samples);
        std::string name = std::to_string(c.bits) + " bit, " + std::to_string(c.channels) + " channels";
        // Sample bytes without padding: 8-bit mono gives 3, 16-bit stereo 12.
        uint32_t data = 3u * c.channels * c.bits / 8;
        EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "RIFF") << name;
        EXPECT_EQ(std::string(b.begin() + 8, b.begin() + 16), "WAVEfmt ") << name;
        EXPECT_EQ(b[22], c.channels) << name;
        EXPECT_EQ(le32(b, 24), 11025u) << name;
        EXPECT_EQ(b[34], c.bits) << name;
        EXPECT_EQ(le32(b, 40), data) << name;
        EXPECT_EQ(b.size() % 2, 0u) << name << ": chunks are padded to even length";
        // The RIFF size counts the pad byte, while the data size above does not. For 8-bit mono,
        // 44 header bytes, 3 samples and 1 pad make 48, so this field holds 40.
        EXPECT_EQ(le32(b, 4), b.size() - 8) << name;
        EXPECT_EQ(b[44], c.bits == 8 ? 128 + 64 : 0x00)
            << name;  // 0.5 as 8-bit unsigned, or low byte of 16383
    }
}
