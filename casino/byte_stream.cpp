/*
 * Builds and parses little-endian data byte by byte; each read first passes through take, which
 * either vouches for the bytes or moves the reader to its end.
 */
#include "casino/byte_stream.h"

#include <cstring>

void ByteWriter::u16(uint16_t value) {
    u8(static_cast<uint8_t>(value));
    u8(static_cast<uint8_t>(value >> 8));
}

void ByteWriter::u32(uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) u8(static_cast<uint8_t>(value >> shift));
}

void ByteWriter::bytes(const void* data, size_t size) {
    const auto* p = static_cast<const uint8_t*>(data);
    out_.insert(out_.end(), p, p + size);
}

bool ByteReader::take(size_t count) {
    // Subtracting cannot overflow for a huge count, because pos_ never exceeds size_.
    if (count > size_ - pos_) {
        pos_ = size_;
        ok_ = false;
        return false;
    }
    return true;
}

uint8_t ByteReader::u8() {
    if (!take(1)) return 0;
    return data_[pos_++];
}

uint16_t ByteReader::u16() {
    if (!take(2)) return 0;
    uint16_t value = static_cast<uint16_t>(data_[pos_] | (data_[pos_ + 1] << 8));
    pos_ += 2;
    return value;
}

uint32_t ByteReader::u32() {
    if (!take(4)) return 0;
    uint32_t value = 0;
    // Highest byte first: 78 56 34 12 in the data becomes 0x12345678.
    for (int i = 3; i >= 0; --i) value = (value << 8) | data_[pos_ + i];
    pos_ += 4;
    return value;
}

void ByteReader::bytes(void* out, size_t size) {
    if (!take(size)) {
        std::memset(out, 0, size);
        return;
    }
    std::memcpy(out, data_ + pos_, size);
    pos_ += size;
}

void ByteReader::skip(size_t count) {
    if (take(count)) pos_ += count;
}
