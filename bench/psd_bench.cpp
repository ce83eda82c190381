// Decoding a large PackBits picture: the engine's reader next to stb_image's PSD loader.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PSD
#include <stb/stb_image.h>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/display.h"
#include "engine/psd.h"
#include "engine/surface.h"

namespace {

constexpr int kW = 1600, kH = 1200;

// Appends the low `bytes` bytes of v, highest first: 1600 in four bytes becomes 00 00 06 40.
void be(std::vector<uint8_t>& out, uint32_t v, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// PackBits as image editors write it: runs of 3 or more repeated bytes, literals between them.
void packRow(const uint8_t* row, int n, std::vector<uint8_t>& out) {
    // Each pass emits one packet, a run or a literal, and moves i past the bytes it covers.
    int i = 0;
    while (i < n) {
        int run = 1;
        while (i + run < n && run < 128 && row[i + run] == row[i]) ++run;
        if (run >= 3) {
            // A repeat packet stores 257 - run: 254 for a run of 3, 129 for the longest run of
            // 128. Literal packets store 0 to 127, so the two ranges never meet.
            out.push_back(static_cast<uint8_t>(257 - run));
            out.push_back(row[i]);
            i += run;
            continue;
        }
        // The literal stops just before three equal bytes, leaving them to the next pass as a run:
        // 5 5 7 7 7 becomes 1 5 5, then 254 7. It is never empty, since a run of 3 at i was
        // handled above, so the loop always advances.
        int lit = 0;
        while (i + lit < n && lit < 128) {
            if (i + lit + 2 < n && row[i + lit] == row[i + lit + 1] && row[i + lit] == row[i + lit + 2])
                break;
            ++lit;
        }
        out.push_back(static_cast<uint8_t>(lit - 1));
        out.insert(out.end(), row + i, row + i + lit);
        i += lit;
    }
}

// A four-channel picture of flat areas, gradients and soft-edged alpha.
const std::vector<uint8_t>& bigPicture() {
    // Built once, on the first call, and then shared. The benchmarks call this before their loops,
    // so building it is not timed.
    static const std::vector<uint8_t> file = [] {
        // Four whole planes follow one another, red, green, blue and alpha, each kW * kH bytes, as
        // the file stores them.
        std::vector<uint8_t> planes(static_cast<size_t>(4) * kW * kH);
        for (int y = 0; y < kH; ++y) {
            for (int x = 0; x < kW; ++x) {
                const size_t i = static_cast<size_t>(y) * kW + x;
                const bool flat = ((x / 64) + (y / 48)) % 3 == 0;
                planes[i] = flat ? 200 : static_cast<uint8_t>(x * 255 / kW);
                planes[i + kW * kH] = flat ? 30 : static_cast<uint8_t>(y * 255 / kH);
                planes[i + 2 * kW * kH] = static_cast<uint8_t>((x ^ y) & 0xF0);
                const double d = std::hypot(x % 200 - 100, y % 200 - 100);
                // Discs repeat every 200 pixels. The edge ramp meets both sides: (95-80)*17 = 255
                // at distance 80, 85 at 90, and 0 at 95.
                planes[i + 3 * kW * kH] = d < 80 ? 255 : d > 95 ? 0 : static_cast<uint8_t>((95 - d) * 17);
            }
        }
        // The header fields must come in this order, height before width: version 1, six reserved
        // bytes, 4 channels, the size, 8 bits a channel and colour mode 3 for RGB.
        std::vector<uint8_t> out = {'8', 'B', 'P', 'S'};
        be(out, 1, 2);
        out.resize(out.size() + 6, 0);
        be(out, 4, 2);
        be(out, kH, 4);
        be(out, kW, 4);
        be(out, 8, 2);
        be(out, 3, 2);
        // Three zero lengths stand for the empty colour table, resources and layer sections; the 1
        // after them selects PackBits.
        for (int s = 0; s < 3; ++s) be(out, 0, 4);
        be(out, 1, 2);
        std::vector<uint8_t> data;
        std::vector<uint16_t> lengths;
        for (int c = 0; c < 4; ++c) {
            for (int y = 0; y < kH; ++y) {
                const size_t before = data.size();
                packRow(planes.data() + static_cast<size_t>(c) * kW * kH + static_cast<size_t>(y) * kW, kW,
                        data);
                // Sixteen bits are ample: a row of 1600 bytes with no runs takes 13 literal
                // packets, so 1613 bytes.
                lengths.push_back(static_cast<uint16_t>(data.size() - before));
            }
        }
        // The lengths of all 4 * 1200 rows precede the first packed byte, which is why the rows
        // are packed into a separate buffer first.
        for (uint16_t l : lengths) be(out, l, 2);
        out.insert(out.end(), data.begin(), data.end());
        return out;
    }();
    return file;
}

void engineLoad(benchmark::State& state, int bits) {
    const std::vector<uint8_t>& file = bigPicture();
    Display display;
    display.pixelFormat = std::make_unique<PixelFormat>();
    if (bits == 16) {
        display.pixelFormat->setMasks(16, 0xF800, 0x07E0, 0x001F);
    } else {
        display.pixelFormat->setMasks(32, 0xFF0000, 0x00FF00, 0x0000FF);
    }
    for (auto _ : state) {
        // A new surface each pass puts its allocation and release inside the measured time, as
        // stbLoad does with its buffer.
        Surface s;
        if (s.loadPsdFromMemory(&display, file.data(), file.size(), true) != 0)
            state.SkipWithError("not decoded");
        benchmark::DoNotOptimize(s.pixels);
    }
    state.SetItemsProcessed(state.iterations() * kW * kH);
}

// Stops at the decoded planes: with no display or surface involved, it leaves out the cost of
// making screen pixels.
void engineDecodeOnly(benchmark::State& state) {
    const std::vector<uint8_t>& file = bigPicture();
    for (auto _ : state) {
        psd::Image img;
        if (psd::decode(file.data(), file.size(), img) != 0) state.SkipWithError("not decoded");
        benchmark::DoNotOptimize(img.planes.data());
    }
    state.SetItemsProcessed(state.iterations() * kW * kH);
}

void stbLoad(benchmark::State& state) {
    const std::vector<uint8_t>& file = bigPicture();
    for (auto _ : state) {
        int w = 0, h = 0, n = 0;
        // Asking for 4 channels makes stb_image return interleaved RGBA bytes, not pixels in a
        // screen format.
        stbi_uc* pixels = stbi_load_from_memory(file.data(), static_cast<int>(file.size()), &w, &h, &n, 4);
        if (!pixels) state.SkipWithError(stbi_failure_reason());
        benchmark::DoNotOptimize(pixels);
        stbi_image_free(pixels);
    }
    // Items are pixels, as in the engine's cases, so the rates compare directly.
    state.SetItemsProcessed(state.iterations() * kW * kH);
}

}  // namespace

BENCHMARK_CAPTURE(engineLoad, packBits_to_16bit_surface, 16)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(engineLoad, packBits_to_32bit_surface, 32)->Unit(benchmark::kMillisecond);
BENCHMARK(engineDecodeOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(stbLoad)->Unit(benchmark::kMillisecond);
