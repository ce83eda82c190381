/*
 * Shows SDL dialogs over the game's window when there is a real display. Without one, a plain
 * message goes to standard error and a choice is reported as not asked.
 */
#include "platform/messagebox.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/video.h"

namespace platform {

bool showMessageBox(const char* text, const char* title) {
    // A dialog that fails to open falls through to standard error as well, so the text is not
    // lost.
    if (hasRealDisplay() && SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title, text,
                                                     static_cast<SDL_Window*>(videoWindowHandle())) == 0) {
        return true;
    }
    std::fprintf(stderr, "%s: %s\n", title, text);
    std::fflush(stderr);
    return false;
}

// Returns the index of the pressed button, -1 when the box closed without one, and nullopt when no
// box could be shown, so callers can tell a dismissal from a missing dialog.
std::optional<int> showChoiceBox(const char* text, const char* title, const std::vector<std::string>& buttons,
                                 int returnButton, int escapeButton) {
    if (!hasRealDisplay()) return std::nullopt;
    std::vector<SDL_MessageBoxButtonData> data(buttons.size());
    for (size_t i = 0; i < buttons.size(); ++i) {
        data[i].buttonid = static_cast<int>(i);
        data[i].text = buttons[i].c_str();
        if (static_cast<int>(i) == returnButton) data[i].flags |= SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
        if (static_cast<int>(i) == escapeButton) data[i].flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
    }
    SDL_MessageBoxData box{};
    box.flags = SDL_MESSAGEBOX_INFORMATION | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT;
    box.window = static_cast<SDL_Window*>(videoWindowHandle());
    box.title = title;
    box.message = text;
    box.numbuttons = static_cast<int>(data.size());
    box.buttons = data.data();
    int chosen = -1;
    if (SDL_ShowMessageBox(&box, &chosen) != 0) return std::nullopt;
    return chosen >= 0 && chosen < static_cast<int>(buttons.size()) ? chosen : -1;
}

}  // namespace platform
