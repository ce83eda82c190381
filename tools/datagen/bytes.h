/*
 * Appends numbers, text and blocks to one growing buffer in call order; the wider writers all end
 * in u8, so the output does not depend on the host's byte order.
 */
#pragma once
// Explicit-endian byte output for the file formats the generator writes.
#include <cstdint>
#include <string>
#include <vector>

namespace datagen {

class ByteWriter {
public:
    void u8(int v) { data_.push_back(static_cast<uint8_t>(v)); }
    // u8 keeps the low eight bits: be16(0x1234) appends 12 34, le16 appends 34 12.
    void be16(int v) { u8(v >> 8), u8(v); }
    void be32(uint32_t v) { be16(static_cast<int>(v >> 16)), be16(static_cast<int>(v & 0xFFFF)); }
    void le16(int v) { u8(v), u8(v >> 8); }
    void le32(uint32_t v) { le16(static_cast<int>(v & 0xFFFF)), le16(static_cast<int>(v >> 16)); }
    void bytes(const std::string& s) { data_.insert(data_.end(), s.begin(), s.end()); }
    void zeros(size_t n) { data_.insert(data_.end(), n, 0); }
    void append(const std::vector<uint8_t>& v) { data_.insert(data_.end(), v.begin(), v.end()); }
    size_t size() const { return data_.size(); }
    std::vector<uint8_t> take() { return std::move(data_); }

private:
    std::vector<uint8_t> data_;
};

}  // namespace datagen
