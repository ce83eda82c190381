#include "platform/display_loss.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <dlfcn.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstring>

namespace platform {

namespace {

std::atomic<DisplayLostHandler> lostHandler{nullptr};
std::atomic<bool> lost{false};
// The process that hooked the connection. SDL shows a message box in a forked child, which inherits the
// hooks but not the game: there a lost connection only ends the child.
std::atomic<pid_t> watchingProcess{0};

[[noreturn]] void endWithoutDisplay() {
    if (getpid() != watchingProcess.load()) _exit(1);
    // A second failure while the game settles (anything that still reached for the display): the
    // first one is being handled, so end at once.
    if (lost.exchange(true)) _exit(1);
    if (DisplayLostHandler handler = lostHandler.load()) handler();
    // Xlib would call exit(), which runs static destructors that may wait on the dead connection.
    std::fflush(stderr);
    _exit(1);
}

// Xlib's functions are looked up in the library SDL's X11 driver already loaded: the game links no X11.
using XIOErrorHandler = int (*)(void* display);
using XSetIOErrorHandlerFn = XIOErrorHandler (*)(XIOErrorHandler);

int onConnectionLost(void*) {
    endWithoutDisplay();
}

#if defined(SDL_VIDEO_DRIVER_X11)
using XErrorHandlerFn = int (*)(::Display* display, XErrorEvent* event);
using XSetErrorHandlerFn = XErrorHandlerFn (*)(XErrorHandlerFn);

std::atomic<unsigned long> gameWindowId{0};
// The handler in place before ours (SDL's, which ends in Xlib's default): errors about anything but the
// game's window still go there.
XErrorHandlerFn previousErrorHandler = nullptr;

// A request about the game's window failed because the window no longer exists (another client
// destroyed it): the game cannot show anything again, as when the connection is lost.
int onRequestFailed(::Display* display, XErrorEvent* event) {
    const unsigned long window = gameWindowId.load();
    if (event && window != 0 && event->resourceid == window &&
        (event->error_code == BadWindow || event->error_code == BadDrawable))
        endWithoutDisplay();
    return previousErrorHandler ? previousErrorHandler(display, event) : 0;
}
#endif

}  // namespace

void setDisplayLostHandler(DisplayLostHandler handler) {
    lostHandler = handler;
}

void watchDisplayConnection() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::strcmp(driver, "x11") != 0) return;
    watchingProcess = getpid();
    auto setIo = reinterpret_cast<XSetIOErrorHandlerFn>(dlsym(RTLD_DEFAULT, "XSetIOErrorHandler"));
    if (setIo) setIo(onConnectionLost);
#if defined(SDL_VIDEO_DRIVER_X11)
    auto set = reinterpret_cast<XSetErrorHandlerFn>(dlsym(RTLD_DEFAULT, "XSetErrorHandler"));
    if (set) {
        const XErrorHandlerFn previous = set(onRequestFailed);
        // Watching again (a second start in one process) keeps the first handler found.
        if (previous != onRequestFailed) previousErrorHandler = previous;
    }
#endif
}

void watchGameWindow(void* sdlWindow) {
#if defined(SDL_VIDEO_DRIVER_X11)
    unsigned long id = 0;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (sdlWindow && SDL_GetWindowWMInfo(static_cast<SDL_Window*>(sdlWindow), &info) &&
        info.subsystem == SDL_SYSWM_X11)
        id = info.info.x11.window;
    gameWindowId = id;
#else
    (void)sdlWindow;
#endif
}

bool displayLost() {
    return lost.load();
}

}  // namespace platform
