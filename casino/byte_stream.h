#pragma once
// Little-endian reading and writing of binary formats, one field at a time, so a file layout is
// spelled out in code instead of depending on how the compiler lays out a struct.
#include <cstddef>
#include <cstdint>
#include <vector>

class ByteWriter {
public:
    // Appends to out.
    explicit ByteWriter(std::vector<uint8_t>& out) : out_(out) {}
    void u8(uint8_t value) { out_.push_back(value); }
    void u16(uint16_t value);
    void u32(uint32_t value);
    void i32(int32_t value) { u32(static_cast<uint32_t>(value)); }
    void bytes(const void* data, size_t size);
    void zeros(size_t count) { out_.insert(out_.end(), count, 0); }
    size_t position() const { return out_.size(); }

private:
    std::vector<uint8_t>& out_;
};

class ByteReader {
public:
    ByteReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    // A read past the end yields zeros and clears ok(); the position stops at the end.
    uint8_t u8();
    uint16_t u16();
    uint32_t u32();
    int32_t i32() { return static_cast<int32_t>(u32()); }
    void bytes(void* out, size_t size);
    void skip(size_t count);
    size_t position() const { return pos_; }
    size_t remaining() const { return size_ - pos_; }
    bool ok() const { return ok_; }

private:
    bool take(size_t count);
    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
    bool ok_ = true;
};
