#include "platform/messagebox.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/video.h"

namespace platform {

bool showMessageBox(const char* text, const char* title) {
    if (hasRealDisplay() && SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title, text,
                                                     static_cast<SDL_Window*>(videoWindowHandle())) == 0) {
        return true;
    }
    std::fprintf(stderr, "%s: %s\n", title, text);
    std::fflush(stderr);
    return false;
}

}  // namespace platform
