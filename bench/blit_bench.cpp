// Blits of an 800x600 picture at 16 and 32 bits, both processor forms, next to SDL2's SDL_BlitSurface
// doing the same job and a plain memcpy of the same bytes (the memory-bandwidth limit).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "engine/display.h"
#include "engine/processor.h"
#include "engine/surface.h"

namespace {

constexpr int kW = 800, kH = 600;

// Opaque and ColourKey go through the engine's plain blit, Alpha through blitAlpha and Opacity
// through blitBlend. The last two count as mixing jobs, which changes the format of the SDL source
// picture.
enum Job { Opaque, ColourKey, Alpha, Opacity };

// Builds the same picture twice, once in engine surfaces and once in SDL surfaces, so that each
// benchmark times the same job on the same pixels.
struct Scene {
    // Declared before the surfaces, so it is destroyed after them and the display they were
    // created with outlives them.
    Display display;
    Surface src, dst;
    SDL_Surface* sdlSrc =
        nullptr;  // ARGB8888 with the same colours and alpha (opaque jobs: the screen format)
    SDL_Surface* sdlDst = nullptr;

    Scene(int bits, Job job) {
        display.pixelFormat = std::make_unique<PixelFormat>();
        if (bits == 16) {
            display.pixelFormat->setMasks(16, 0xF800, 0x07E0, 0x001F);
        } else {
            display.pixelFormat->setMasks(32, 0xFF0000, 0x00FF00, 0x0000FF);
        }
        src.create(&display, kW, kH);
        dst.create(&display, kW, kH);
        src.createAlphaMask();
        // SDL's formats have to match the masks set above. RGB888 in SDL still takes four bytes a
        // pixel, with the top one unused, so it pairs with the 32-bit surfaces.
        const Uint32 screenFormat = bits == 16 ? SDL_PIXELFORMAT_RGB565 : SDL_PIXELFORMAT_RGB888;
        const bool mixing = job == Alpha || job == Opacity;
        sdlSrc = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, mixing ? 32 : bits,
                                                mixing ? Uint32{SDL_PIXELFORMAT_ARGB8888} : screenFormat);
        sdlDst = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, bits, screenFormat);
        // The fixed seed gives every scene the same colours and alpha, whatever its job or depth,
        // so timings can be compared from run to run.
        std::mt19937 rng(7);
        const uint32_t key = display.color(0, 255, 0);
        for (int y = 0; y < kH; ++y) {
            for (int x = 0; x < kW; ++x) {
                // A sprite sheet: clear and solid areas with soft edges between them.
                const int band = (x / 40 + y / 30) % 4;
                // The bands run diagonally over cells of 40 by 30 pixels: x=40, y=0 is band 1 and
                // solid, while x=85, y=35 is band 2+1=3. Bands 2 and 3 draw a random alpha, so
                // half of the cells hold mixed values.
                const uint8_t a = band == 0 ? 0 : band == 1 ? 255 : static_cast<uint8_t>(rng());
                const uint8_t r = static_cast<uint8_t>(rng()), g = static_cast<uint8_t>(rng()),
                              b = static_cast<uint8_t>(rng());
                uint32_t v = display.color(r, g, b);
                if (job == ColourKey && band == 0) v = key;
                uint8_t* p = src.row(y) + x * src.bytesPerPixel();
                std::memcpy(p, &v, src.bytesPerPixel());
                // The mask has one byte a pixel and rows of exactly kW bytes, unlike the pixel
                // rows, which are found through row() or the pitch.
                src.alphaMask->bytes[static_cast<size_t>(y) * kW + x] = a;
                auto* q = static_cast<uint8_t*>(sdlSrc->pixels) + y * sdlSrc->pitch +
                          x * sdlSrc->format->BytesPerPixel;
                // Outside the mixing jobs SDL gets the engine's own pixel value, so one key value
                // serves both setColorKey and SDL_SetColorKey below.
                const Uint32 sv = mixing ? SDL_MapRGBA(sdlSrc->format, r, g, b, a) : v;
                std::memcpy(q, &sv, sdlSrc->format->BytesPerPixel);
            }
        }
        dst.fill(display.color(20, 40, 60));
        SDL_FillRect(sdlDst, nullptr, SDL_MapRGB(sdlDst->format, 20, 40, 60));
        if (job == ColourKey) {
            src.setColorKey(key);
            src.useColorKey = 1;
            SDL_SetColorKey(sdlSrc, SDL_TRUE, key);
        }
        SDL_SetSurfaceBlendMode(sdlSrc, mixing ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        // The same 160 that engineBlit hands to blitBlend; the two must change together.
        if (job == Opacity) SDL_SetSurfaceAlphaMod(sdlSrc, 160);
    }
    ~Scene() {
        SDL_FreeSurface(sdlSrc);
        SDL_FreeSurface(sdlDst);
    }
};

void engineBlit(benchmark::State& state, int bits, Job job, int mmx) {
    Scene s(bits, job);
    // hasMmx is shared by the whole process, so the value found is put back after the loop for the
    // benchmarks that follow.
    const uint8_t saved = hasMmx;
    hasMmx = static_cast<uint8_t>(mmx);
    for (auto _ : state) {
        Rect r{0, 0, kW, kH};
        switch (job) {
            case Opaque:
            case ColourKey:
                s.src.blit(&s.dst, 0, 0, &r);
                break;
            case Alpha:
                s.src.blitAlpha(&s.dst, 0, 0, &r);
                break;
            case Opacity:
                s.src.blitBlend(&s.dst, 0, 0, &r, 160);
                break;
        }
        benchmark::ClobberMemory();
    }
    hasMmx = saved;
    // Counts destination bytes: 800*600*2 = 960,000 a pass at 16 bits. The mask, or a wider SDL
    // source, is not counted, which keeps the rates of all jobs on one scale.
    state.SetBytesProcessed(state.iterations() * kW * kH * (bits / 8));
}

// One call serves every job, because the colour key, blend mode and opacity were set on the source
// surface by Scene.
void sdlBlit(benchmark::State& state, int bits, Job job) {
    Scene s(bits, job);
    for (auto _ : state) {
        SDL_BlitSurface(s.sdlSrc, nullptr, s.sdlDst, nullptr);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kW * kH * (bits / 8));
}

void plainMemcpy(benchmark::State& state, int bits) {
    // Both buffers are written here, before timing starts, so first-touch page faults stay out of
    // the loop.
    std::vector<uint8_t> from(static_cast<size_t>(kW) * kH * (bits / 8), 1), to(from.size());
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(from.size()));
}

}  // namespace

// Each use registers three cases, for instance opaque_16_fourPixel with hasMmx at 1,
// opaque_16_perPixel with it at 0, and SDL's opaque_16.
#define SV_BLIT_BENCH(name, bits, job)                                      \
    BENCHMARK_CAPTURE(engineBlit, name##_##bits##_fourPixel, bits, job, 1); \
    BENCHMARK_CAPTURE(engineBlit, name##_##bits##_perPixel, bits, job, 0);  \
    BENCHMARK_CAPTURE(sdlBlit, name##_##bits, bits, job);

BENCHMARK_CAPTURE(plainMemcpy, bytes_16, 16);
BENCHMARK_CAPTURE(plainMemcpy, bytes_32, 32);
SV_BLIT_BENCH(opaque, 16, Opaque)
SV_BLIT_BENCH(opaque, 32, Opaque)
SV_BLIT_BENCH(colourKey, 16, ColourKey)
SV_BLIT_BENCH(colourKey, 32, ColourKey)
SV_BLIT_BENCH(alpha, 16, Alpha)
SV_BLIT_BENCH(alpha, 32, Alpha)
SV_BLIT_BENCH(opacity, 16, Opacity)
SV_BLIT_BENCH(opacity, 32, Opacity)
