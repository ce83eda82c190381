#pragma once
// Builds RIFF WAVE files byte by byte for the sound and music tests.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace wavtest {

struct Chunk {
    Chunk(std::string chunkId, std::vector<uint8_t> chunkBody, std::optional<uint32_t> size = std::nullopt)
        : id(std::move(chunkId)), body(std::move(chunkBody)), declared(size) {}
    std::string id;
    std::vector<uint8_t> body;
    std::optional<uint32_t> declared;  // the size field, when it should lie about the body
};

inline void put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
inline void put32(std::vector<uint8_t>& out, uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

// A format chunk body: the 16 bytes of the PCM layout, cut to `length` when asked.
inline std::vector<uint8_t> formatBody(int tag, int channels, int rate, int bits, size_t length = 16) {
    std::vector<uint8_t> b;
    const int align = channels * bits / 8;
    put16(b, tag);
    put16(b, channels);
    put32(b, rate);
    put32(b, rate * align);
    put16(b, align);
    put16(b, bits);
    b.resize(length, 0);
    return b;
}

inline std::vector<uint8_t> samples16(const std::vector<int16_t>& s) {
    std::vector<uint8_t> b;
    for (int16_t v : s) put16(b, static_cast<uint16_t>(v));
    return b;
}

// riffDelta is added to the honest RIFF size field.
inline std::vector<uint8_t> riff(const std::vector<Chunk>& chunks, int64_t riffDelta = 0,
                                 const char* form = "WAVE") {
    std::vector<uint8_t> body;
    body.insert(body.end(), form, form + 4);
    for (const Chunk& c : chunks) {
        body.insert(body.end(), c.id.begin(), c.id.end());
        put32(body, c.declared ? *c.declared : static_cast<uint32_t>(c.body.size()));
        body.insert(body.end(), c.body.begin(), c.body.end());
        if (c.body.size() & 1) body.push_back(0);
    }
    std::vector<uint8_t> out{'R', 'I', 'F', 'F'};
    put32(out, static_cast<uint32_t>(static_cast<int64_t>(body.size()) + riffDelta));
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

// 44100 Hz 16-bit stereo frames, the mixer's own format: samples come out exactly as written.
inline std::vector<uint8_t> stereoWav(const std::vector<int16_t>& interleaved) {
    return riff({{"fmt ", formatBody(1, 2, 44100, 16)}, {"data", samples16(interleaved)}});
}

// `frames` frames holding `value` on both channels.
inline std::vector<uint8_t> constantWav(int frames, int16_t value) {
    return stereoWav(std::vector<int16_t>(static_cast<size_t>(frames) * 2, value));
}

// Frame i holds the value i on both channels, so a rendered sample tells the voice's position.
inline std::vector<uint8_t> rampWav(int frames) {
    std::vector<int16_t> s;
    for (int i = 0; i < frames; ++i) {
        s.push_back(static_cast<int16_t>(i));
        s.push_back(static_cast<int16_t>(i));
    }
    return stereoWav(s);
}

// A folder of its own for each test, below the working directory: ctest runs tests side by side there.
class TestFolder {
public:
    explicit TestFolder(const std::string& name) : dir_(name + ".tmp") {
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    ~TestFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    // The game path of a file in the folder.
    std::string path(const std::string& file) const { return dir_ + "\\" + file; }
    std::string fsPath(const std::string& file) const {
        return (std::filesystem::path(dir_) / file).string();
    }
    bool write(const std::string& file, const std::vector<uint8_t>& bytes) const {
        std::FILE* f = std::fopen(fsPath(file).c_str(), "wb");
        if (!f) return false;
        bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
        return std::fclose(f) == 0 && ok;
    }

private:
    std::string dir_;
};

}  // namespace wavtest
