#include "platform/display_loss.h"

#include <SDL.h>
#include <dlfcn.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstring>

namespace platform {

namespace {

std::atomic<DisplayLostHandler> lostHandler{nullptr};
std::atomic<bool> lost{false};

// Xlib's types, declared here so no X11 headers are needed: the library is already loaded with SDL's
// X11 driver, and the handler is looked up in it.
using XIOErrorHandler = int (*)(void* display);
using XSetIOErrorHandlerFn = XIOErrorHandler (*)(XIOErrorHandler);

int onConnectionLost(void*) {
    // A second failure while the game settles (anything that still reached for the display): the
    // first one is being handled, so end at once.
    if (lost.exchange(true)) _exit(1);
    if (DisplayLostHandler handler = lostHandler.load()) handler();
    // Xlib would call exit(), which runs static destructors that may wait on the dead connection.
    std::fflush(stderr);
    _exit(1);
}

}  // namespace

void setDisplayLostHandler(DisplayLostHandler handler) {
    lostHandler = handler;
}

void watchDisplayConnection() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::strcmp(driver, "x11") != 0) return;
    auto set = reinterpret_cast<XSetIOErrorHandlerFn>(dlsym(RTLD_DEFAULT, "XSetIOErrorHandler"));
    if (set) set(onConnectionLost);
}

bool displayLost() {
    return lost.load();
}

}  // namespace platform
