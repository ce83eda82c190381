/*
 * Checks that the byte writer and reader agree on little-endian order, and that reading past the
 * end gives zeros.
 */
#include "casino/byte_stream.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(ByteStream, LittleEndianBothWays) {
    std::vector<uint8_t> bytes;
    ByteWriter w(bytes);
    w.u8(0x01);
    w.u16(0x0302);
    w.u32(0x07060504);
    // -2 is 0xFFFFFFFE, so 0xFE is written first.
    w.i32(-2);
    w.zeros(2);
    EXPECT_EQ(bytes, (std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 7, 0xFE, 0xFF, 0xFF, 0xFF, 0, 0}));

    ByteReader r(bytes.data(), bytes.size());
    EXPECT_EQ(r.u8(), 0x01);
    EXPECT_EQ(r.u16(), 0x0302);
    EXPECT_EQ(r.u32(), 0x07060504u);
    EXPECT_EQ(r.i32(), -2);
    EXPECT_EQ(r.remaining(), 2u);
    EXPECT_TRUE(r.ok());
}

TEST(ByteStream, ReadingPastTheEndGivesZerosAndIsFlagged) {
    const uint8_t bytes[] = {1, 2, 3};
    ByteReader r(bytes, sizeof bytes);
    r.skip(1);
    EXPECT_EQ(r.u32(), 0u);  // only two bytes left
    EXPECT_FALSE(r.ok());
    // The failed read used up the two bytes left, and the next one still zeroes its whole buffer.
    EXPECT_EQ(r.position(), 3u);
    uint8_t out[4] = {9, 9, 9, 9};
    r.bytes(out, sizeof out);
    EXPECT_EQ(out[0], 0);
    EXPECT_EQ(out[3], 0);
}

}  // namespace
