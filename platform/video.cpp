#include "platform/video.h"

#include <SDL.h>

#include <chrono>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/display_loss.h"
#include "platform/frame_pacer.h"
#include "platform/frame_scaler.h"
#include "platform/shown_frame.h"

namespace platform {

namespace {

struct VideoState {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    // A software renderer (llvmpipe under Xvfb, in virtual machines and remote sessions) would convert,
    // upload and scale the whole frame for each changed pixel; the window's own picture (MIT-SHM on X11)
    // takes only the changed rectangles, scaled here.
    bool onWindowSurface = false;
    FrameScaler scaler;
    std::string method = "none";
    int gameWidth = 800;
    int gameHeight = 600;
    PixelLayout layout = PixelLayout::Rgb565;
    PresentedFrame last;
    bool methodShown = false;
    bool shownWhole = false;  // the window surface holds a whole picture drawn since it was made
    FramePacer pacer;
    ShownFrame shown;
    int framesToRefuse = 0;  // tests: frames refused as a lost picture is
    int restores = 0;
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
    video.shownWhole = false;
    video.onWindowSurface = false;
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

// True when the renderer draws on the processor: SDL's software renderer, or OpenGL on Mesa's
// software rasterisers.
bool softwareRenderer(SDL_Renderer* renderer, std::string& name) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0) return false;
    name = info.name ? info.name : "?";
    if (info.flags & SDL_RENDERER_SOFTWARE) return true;
    if (std::strncmp(name.c_str(), "opengl", 6) != 0) return false;
    using GetString = const unsigned char* (*)(unsigned);
    auto glGetString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const auto* who =
        glGetString ? reinterpret_cast<const char*>(glGetString(0x1F01 /* GL_RENDERER */)) : nullptr;
    if (!who) return false;
    name += std::string(" (") + who + ")";
    return std::strstr(who, "llvmpipe") || std::strstr(who, "softpipe") || std::strstr(who, "Software") ||
           std::strstr(who, "swrast");
}

bool useWindowSurface() {
    SDL_Surface* s = SDL_GetWindowSurface(video.window);
    if (!s) return false;
    // The scaler writes 0x00RRGGBB words; other window formats stay with the renderer.
    return s->format->format == SDL_PIXELFORMAT_RGB888 || s->format->format == SDL_PIXELFORMAT_ARGB8888;
}

// A machine without a render node (/dev/dri/renderD*: a virtual display, most virtual machines and
// containers) draws OpenGL on the processor: asking for a renderer there only loads a software
// rasteriser (tens of megabytes and a good part of the start-up) to learn that.
bool withoutGpu() {
    const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if (asked && *asked) return false;  // the player chose a renderer
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
        if (entry.path().filename().string().rfind("renderD", 0) == 0) return false;
    }
    return true;
}

bool makeRenderer() {
    dropRenderer();
    video.pacer.setRefreshRate(windowRefreshRate());
    if (!video.window || headlessDriver()) return true;
    if (withoutGpu() && useWindowSurface()) {
        video.onWindowSurface = true;
        video.method = "window surface (no graphics processor)";
        return true;
    }
    video.renderer =
        SDL_CreateRenderer(video.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!video.renderer) video.renderer = SDL_CreateRenderer(video.window, -1, SDL_RENDERER_PRESENTVSYNC);
    if (!video.renderer) return false;
    std::string name;
    if (softwareRenderer(video.renderer, name)) {
        SDL_DestroyRenderer(video.renderer);
        video.renderer = nullptr;
        if (useWindowSurface()) {
            video.onWindowSurface = true;
            video.method = "window surface, not " + name;
            return true;
        }
        video.renderer = SDL_CreateRenderer(video.window, -1, SDL_RENDERER_PRESENTVSYNC);
        if (!video.renderer) return false;
    }
    video.method = name;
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
    if (outW <= 0 || outH <= 0) return SDL_Rect{0, 0, video.gameWidth, video.gameHeight};
    const PixelRect r = fitInside(video.gameWidth, video.gameHeight, outW, outH);
    return SDL_Rect{r.x, r.y, r.w, r.h};
}

SDL_Rect windowFit() {
    int w = video.gameWidth, h = video.gameHeight;
    if (video.window) SDL_GetWindowSize(video.window, &w, &h);
    return fitRect(w, h);
}

SDL_Rect toSdl(const PixelRect& r) {
    return SDL_Rect{r.x, r.y, r.w, r.h};
}

// Scales the changed rectangles into the window's picture and shows those; a new or resized picture is
// drawn whole, black around the frame.
// What differs from the frame shown: as the drawer names it (`known`), else found by comparing.
std::vector<PixelRect> changesToShow(ShownFrame& shown, const void* pixels, int pitch,
                                     const std::vector<PixelRect>* known) {
    const int bpp = bytesPerPixel(video.layout);
    return known ? shown.changesWithin(pixels, pitch, video.gameWidth, video.gameHeight, bpp, *known)
                 : shown.changes(pixels, pitch, video.gameWidth, video.gameHeight, bpp);
}

bool showOnWindowSurface(const void* pixels, int pitch, const std::vector<PixelRect>* known) {
    SDL_Surface* surface = SDL_GetWindowSurface(video.window);
    if (!surface) return false;
    const bool resized = video.scaler.setSizes(video.gameWidth, video.gameHeight, surface->w, surface->h);
    if (resized) video.shown.forget();
    const bool whole = resized || !video.shownWhole;
    if (whole) video.shown.forget();
    const std::vector<PixelRect> changed = changesToShow(video.shown, pixels, pitch, known);
    if (changed.empty()) return true;
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
    std::vector<SDL_Rect> shownRects;
    if (whole) video.scaler.clearBorders(surface->pixels, surface->pitch);
    for (const PixelRect& r : changed) {
        const PixelRect out =
            video.scaler.draw(pixels, pitch, video.layout, r, surface->pixels, surface->pitch);
        if (!out.empty()) shownRects.push_back(toSdl(out));
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    const int result = whole ? SDL_UpdateWindowSurface(video.window)
                             : SDL_UpdateWindowSurfaceRects(video.window, shownRects.data(),
                                                            static_cast<int>(shownRects.size()));
    video.shownWhole = result == 0;
    return result == 0;
}

bool showFrame(const void* pixels, int pitch, const std::vector<PixelRect>* known) {
    if (video.onWindowSurface) return showOnWindowSurface(pixels, pitch, known);
    if (!video.renderer) return video.window != nullptr || headlessDriver();
    const std::vector<PixelRect> changed = changesToShow(video.shown, pixels, pitch, known);
    if (changed.empty()) return true;
    // Only the changed rectangles are uploaded; the texture keeps the rest.
    const int bpp = bytesPerPixel(video.layout);
    for (const PixelRect& r : changed) {
        const SDL_Rect area = toSdl(r);
        const auto* first = static_cast<const unsigned char*>(pixels) +
                            static_cast<std::ptrdiff_t>(pitch) * r.y + static_cast<std::ptrdiff_t>(r.x) * bpp;
        if (SDL_UpdateTexture(video.texture, &area, first, pitch) != 0) {
            video.shown.forget();
            return false;
        }
    }
    int outW = 0, outH = 0;
    if (SDL_GetRendererOutputSize(video.renderer, &outW, &outH) != 0) return false;
    const SDL_Rect dst = fitRect(outW, outH);
    SDL_SetRenderDrawColor(video.renderer, 0, 0, 0, 255);
    SDL_RenderClear(video.renderer);
    if (SDL_RenderCopy(video.renderer, video.texture, nullptr, &dst) != 0) return false;
    SDL_RenderPresent(video.renderer);
    return true;
}

// Tests: each frame also goes through the window-surface path into a picture in memory. Every pixel that
// differs from the frame before must lie in a rectangle presented, and every few frames (comparing whole
// pictures each frame would make a minute of play take half a minute more) the picture is compared with
// the frame drawn whole.
struct PresentCheckState {
    bool on = false;
    int width = 0, height = 0;
    ShownFrame shown;
    FrameScaler scaler;
    std::vector<unsigned char> before;
    std::vector<uint32_t> partial, whole;
    PresentCheck result;
};
PresentCheckState check;
constexpr long long kWholeCheckEvery = 16;

bool inside(const std::vector<PixelRect>& rects, int x, int y) {
    for (const PixelRect& r : rects)
        if (x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h) return true;
    return false;
}

// True when every pixel of the frame that differs from the one before lies in a changed rectangle.
bool changesCovered(const unsigned char* frame, int pitch, const std::vector<PixelRect>& changed) {
    const int bpp = bytesPerPixel(video.layout);
    const std::size_t rowBytes = static_cast<std::size_t>(video.gameWidth) * bpp;
    bool covered = true;
    if (check.before.size() == rowBytes * video.gameHeight) {
        for (int y = 0; y < video.gameHeight && covered; ++y) {
            const unsigned char* now = frame + static_cast<std::ptrdiff_t>(pitch) * y;
            const unsigned char* old = check.before.data() + rowBytes * y;
            if (std::memcmp(now, old, rowBytes) == 0) continue;
            for (int x = 0; x < video.gameWidth && covered; ++x)
                if (std::memcmp(now + x * bpp, old + x * bpp, bpp) != 0) covered = inside(changed, x, y);
        }
    }
    check.before.resize(rowBytes * video.gameHeight);
    for (int y = 0; y < video.gameHeight; ++y)
        std::memcpy(check.before.data() + rowBytes * y, frame + static_cast<std::ptrdiff_t>(pitch) * y,
                    rowBytes);
    return covered;
}

void checkPresent(const void* pixels, int pitch, const std::vector<PixelRect>* known) {
    if (!check.on || !pixels || pitch <= 0) return;
    const int dstPitch = check.width * 4;
    const bool resized = check.scaler.setSizes(video.gameWidth, video.gameHeight, check.width, check.height);
    if (resized) {
        check.shown.forget();
        check.before.clear();
        check.partial.assign(static_cast<std::size_t>(check.width) * check.height, 0x00ABCDEFu);
        check.scaler.clearBorders(check.partial.data(), dstPitch);
    }
    // Named changes are checked against what really changed, and only they are drawn.
    const bool first = check.before.empty();
    const std::vector<PixelRect> found =
        check.shown.changes(pixels, pitch, video.gameWidth, video.gameHeight, bytesPerPixel(video.layout));
    const std::vector<PixelRect>& changed = known && !first ? *known : found;
    bool equal = changesCovered(static_cast<const unsigned char*>(pixels), pitch, changed);
    for (const PixelRect& r : changed) {
        const PixelRect out =
            check.scaler.draw(pixels, pitch, video.layout, r, check.partial.data(), dstPitch);
        check.result.presentedPixels += static_cast<long long>(out.w) * out.h;
    }
    if (check.result.frames++ % kWholeCheckEvery == 0) {
        check.whole.assign(check.partial.size(), 0x00ABCDEFu);
        check.scaler.clearBorders(check.whole.data(), dstPitch);
        check.scaler.draw(pixels, pitch, video.layout, PixelRect{0, 0, video.gameWidth, video.gameHeight},
                          check.whole.data(), dstPitch);
        equal = equal && check.whole == check.partial;
        ++check.result.wholeComparisons;
    }
    if (!equal) ++check.result.unequalFrames;
}

bool startVideo() {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    // The window's picture is the system's own (MIT-SHM), not a texture of yet another renderer.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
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
    // A window manager that ignores the full-screen request still keeps the window inside the desktop's
    // usable area (panels apart), and the picture is scaled into whatever size the window gets.
    SDL_Rect area{SDL_WINDOWPOS_CENTERED_DISPLAY(0), SDL_WINDOWPOS_CENTERED_DISPLAY(0), video.gameWidth,
                  video.gameHeight};
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) area = usable;
    const Uint32 flags =
        SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_BORDERLESS | SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE;
    video.window = SDL_CreateWindow(title, area.x, area.y, area.w, area.h, flags);
    if (video.window) SDL_StartTextInput();
    watchGameWindow(video.window);
    return video.window;
}

void destroyVideoWindow() {
    watchGameWindow(nullptr);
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

bool presentFrame(const void* pixels, int pitch, bool pace, const std::vector<PixelRect>* changed) {
    video.last = PresentedFrame{pixels, pitch, pace};
    if (std::getenv("SV_SHOW_PRESENT") && !video.methodShown) {
        // For the benchmarks: which way frames reach the window.
        std::fprintf(stderr, "presenting: %s\n", video.method.c_str());
        video.methodShown = true;
    }
    checkPresent(pixels, pitch, changed);
    if (video.framesToRefuse > 0) {
        --video.framesToRefuse;
        return false;
    }
    const bool shown = showFrame(pixels, pitch, changed);
    if (pace) {
        const int64_t wait = video.pacer.waitAfterPresent(steadyMicroseconds());
        if (wait > 0) std::this_thread::sleep_for(std::chrono::microseconds(wait));
    }
    return shown;
}

void markShownFrameStale() {
    video.shown.forget();
    video.shownWhole = false;
}

const char* presentMethod() {
    return video.method.c_str();
}

void startPresentCheck(int windowWidth, int windowHeight) {
    check = PresentCheckState{};
    check.on = windowWidth > 0 && windowHeight > 0;
    check.width = windowWidth;
    check.height = windowHeight;
    check.result.windowPixels = static_cast<long long>(windowWidth) * windowHeight;
}

PresentCheck presentCheckResult() {
    return check.result;
}

PresentedFrame lastPresentedFrame() {
    return video.last;
}

bool restoreVideo() {
    if (!video.window) return false;
    ++video.restores;
    return makeRenderer();
}

void refuseNextFrames(int count) {
    video.framesToRefuse = count;
}

int videoRestoreCount() {
    return video.restores;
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
