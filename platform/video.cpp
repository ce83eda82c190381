#include "platform/video.h"

#include <SDL.h>

#include <chrono>
#include <cstddef>
#include <cstring>
#include <thread>

#include "platform/display_loss.h"
#include "platform/frame_pacer.h"
#include "platform/shown_frame.h"

namespace platform {

namespace {

struct VideoState {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    int gameWidth = 800;
    int gameHeight = 600;
    PixelLayout layout = PixelLayout::Rgb565;
    PresentedFrame last;
    FramePacer pacer;
    ShownFrame shown;
};

VideoState video;

bool headlessDriver() {
    const char* d = SDL_GetCurrentVideoDriver();
    return !d || std::strcmp(d, "dummy") == 0 || std::strcmp(d, "offscreen") == 0;
}

Uint32 sdlFormat(PixelLayout layout) {
    switch (layout) {
        case PixelLayout::Rgb565:
            return SDL_PIXELFORMAT_RGB565;
        case PixelLayout::Rgb555:
            return SDL_PIXELFORMAT_RGB555;
        case PixelLayout::Xrgb8888:
            return SDL_PIXELFORMAT_RGB888;
    }
    return SDL_PIXELFORMAT_RGB565;
}

void dropRenderer() {
    video.shown.forget();
    if (displayLost()) {
        // The connection is dead: freeing would call into it. The process is ending anyway.
        video.texture = nullptr;
        video.renderer = nullptr;
        return;
    }
    if (video.texture) SDL_DestroyTexture(video.texture);
    if (video.renderer) SDL_DestroyRenderer(video.renderer);
    video.texture = nullptr;
    video.renderer = nullptr;
}

int64_t steadyMicroseconds() {
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The refresh rate of the display the window is on; 0 when unknown (headless drivers report none).
int windowRefreshRate() {
    SDL_DisplayMode mode{};
    const int index = video.window ? SDL_GetWindowDisplayIndex(video.window) : -1;
    if (index < 0 || SDL_GetCurrentDisplayMode(index, &mode) != 0) return 0;
    return mode.refresh_rate;
}

bool makeRenderer() {
    dropRenderer();
    video.pacer.setRefreshRate(windowRefreshRate());
    if (!video.window || headlessDriver()) return true;
    video.renderer =
        SDL_CreateRenderer(video.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!video.renderer) video.renderer = SDL_CreateRenderer(video.window, -1, SDL_RENDERER_PRESENTVSYNC);
    if (!video.renderer) return false;
    video.texture = SDL_CreateTexture(video.renderer, sdlFormat(video.layout), SDL_TEXTUREACCESS_STREAMING,
                                      video.gameWidth, video.gameHeight);
    if (!video.texture) {
        dropRenderer();
        return false;
    }
    return true;
}

// The largest rectangle of the game's aspect that fits the given output, centred.
SDL_Rect fitRect(int outW, int outH) {
    SDL_Rect r{0, 0, outW, outH};
    if (outW <= 0 || outH <= 0) return SDL_Rect{0, 0, video.gameWidth, video.gameHeight};
    if (static_cast<long long>(outW) * video.gameHeight > static_cast<long long>(outH) * video.gameWidth) {
        r.w = static_cast<int>(static_cast<long long>(outH) * video.gameWidth / video.gameHeight);
    } else {
        r.h = static_cast<int>(static_cast<long long>(outW) * video.gameHeight / video.gameWidth);
    }
    r.x = (outW - r.w) / 2;
    r.y = (outH - r.h) / 2;
    return r;
}

SDL_Rect windowFit() {
    int w = video.gameWidth, h = video.gameHeight;
    if (video.window) SDL_GetWindowSize(video.window, &w, &h);
    return fitRect(w, h);
}

bool showFrame(const void* pixels, int pitch) {
    if (!video.renderer) return video.window != nullptr || headlessDriver();
    const std::size_t bytes = pitch > 0 ? static_cast<std::size_t>(pitch) * video.gameHeight : 0;
    if (video.shown.showing(pixels, bytes)) return true;
    if (SDL_UpdateTexture(video.texture, nullptr, pixels, pitch) != 0) return false;
    int outW = 0, outH = 0;
    if (SDL_GetRendererOutputSize(video.renderer, &outW, &outH) != 0) return false;
    const SDL_Rect dst = fitRect(outW, outH);
    SDL_SetRenderDrawColor(video.renderer, 0, 0, 0, 255);
    SDL_RenderClear(video.renderer);
    if (SDL_RenderCopy(video.renderer, video.texture, nullptr, &dst) != 0) return false;
    SDL_RenderPresent(video.renderer);
    video.shown.remember(pixels, bytes);
    return true;
}

bool startVideo() {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    watchDisplayConnection();
    return true;
}

}  // namespace

bool initVideo() {
    if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
    if (startVideo()) return true;
    // No display reachable: run invisibly rather than not at all.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
}

bool openDisplay(std::string& error) {
    if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (!asked || !*asked) {
        // Only the window systems the environment names: SDL would otherwise end on its invisible
        // offscreen driver, and probing an absent one prints complaints of its own.
        std::string drivers;
        if (SDL_getenv("DISPLAY")) drivers = "x11";
        if (SDL_getenv("WAYLAND_DISPLAY")) drivers += drivers.empty() ? "wayland" : ",wayland";
        if (drivers.empty()) {
            error = "neither DISPLAY nor WAYLAND_DISPLAY is set";
            return false;
        }
        SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
    }
    if (!startVideo()) {
        error = SDL_GetError();
        return false;
    }
    return true;
}

void shutdownVideo() {
    destroyVideoWindow();
    if (!displayLost() && SDL_WasInit(SDL_INIT_VIDEO)) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::vector<std::string> videoDriverNames() {
    std::vector<std::string> names;
    if (const char* current = SDL_GetCurrentVideoDriver()) names.emplace_back(current);
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
        const char* n = SDL_GetVideoDriver(i);
        if (n && (names.empty() || names.front() != n)) names.emplace_back(n);
    }
    return names;
}

bool hasRealDisplay() {
    if (displayLost()) return false;
    if (SDL_WasInit(SDL_INIT_VIDEO)) return !headlessDriver();
    // Not started: judge by what the environment asks for.
    const char* want = SDL_getenv("SDL_VIDEODRIVER");
    if (want && (std::strcmp(want, "dummy") == 0 || std::strcmp(want, "offscreen") == 0)) return false;
    return SDL_getenv("DISPLAY") != nullptr || SDL_getenv("WAYLAND_DISPLAY") != nullptr;
}

void* createVideoWindow(const char* title) {
    if (!initVideo()) return nullptr;
    destroyVideoWindow();
    // Sized and placed as the desktop already, so the window covers the screen even where no window
    // manager carries out the full-screen request.
    SDL_DisplayMode desktop{};
    int w = video.gameWidth, h = video.gameHeight;
    if (SDL_GetDesktopDisplayMode(0, &desktop) == 0 && desktop.w > 0 && desktop.h > 0) {
        w = desktop.w;
        h = desktop.h;
    }
    const Uint32 flags = SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_BORDERLESS | SDL_WINDOW_SHOWN;
    video.window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED_DISPLAY(0),
                                    SDL_WINDOWPOS_CENTERED_DISPLAY(0), w, h, flags);
    if (video.window) SDL_StartTextInput();
    return video.window;
}

void destroyVideoWindow() {
    dropRenderer();
    if (video.window && !displayLost()) SDL_DestroyWindow(video.window);
    video.window = nullptr;
}

void* videoWindowHandle() {
    return video.window;
}

void showSystemCursor(bool visible) {
    if (SDL_WasInit(SDL_INIT_VIDEO) && !displayLost()) SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

bool setVideoMode(int width, int height, PixelLayout layout) {
    if (!video.window || width <= 0 || height <= 0) return false;
    video.gameWidth = width;
    video.gameHeight = height;
    video.layout = layout;
    return makeRenderer();
}

bool presentFrame(const void* pixels, int pitch, bool pace) {
    video.last = PresentedFrame{pixels, pitch, pace};
    const bool shown = showFrame(pixels, pitch);
    if (pace) {
        const int64_t wait = video.pacer.waitAfterPresent(steadyMicroseconds());
        if (wait > 0) std::this_thread::sleep_for(std::chrono::microseconds(wait));
    }
    return shown;
}

void markShownFrameStale() {
    video.shown.forget();
}

PresentedFrame lastPresentedFrame() {
    return video.last;
}

bool restoreVideo() {
    if (!video.window) return false;
    return makeRenderer();
}

void windowToGame(int windowX, int windowY, int* gameX, int* gameY) {
    const SDL_Rect fit = windowFit();
    // Floor division keeps points left of or above the picture negative.
    auto map = [](int v, int origin, int size, int game) {
        const long long num = static_cast<long long>(v - origin) * game;
        long long q = num / size;
        if (num % size != 0 && num < 0) --q;
        return static_cast<int>(q);
    };
    *gameX = map(windowX, fit.x, fit.w, video.gameWidth);
    *gameY = map(windowY, fit.y, fit.h, video.gameHeight);
}

void gameToWindow(int gameX, int gameY, int* windowX, int* windowY) {
    const SDL_Rect fit = windowFit();
    // The first window pixel whose game position is the given one.
    auto map = [](int g, int origin, int size, int game) {
        const long long num = static_cast<long long>(g) * size;
        long long q = num / game;
        if (q * game < num) ++q;
        return origin + static_cast<int>(q);
    };
    *windowX = map(gameX, fit.x, fit.w, video.gameWidth);
    *windowY = map(gameY, fit.y, fit.h, video.gameHeight);
}

}  // namespace platform
