/*
 * Turns a text and a title into a modal SDL box owned by the game window, if there is one. Text
 * first passes through wrapLines, then goes to SDL as one string. Each dialog asks hasRealDisplay
 * before it touches SDL, so headless drivers and a lost display connection end in a failure result
 * instead of a call. showMessageBox builds on showMessageDialog and adds the standard error
 * fallback; showChoiceBox leaves the fallback to its caller.
 */
#include "platform/system_dialogs.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/video.h"

namespace platform {

namespace {
// About 70 columns keep a box with a long message (paths included) inside a 1024-pixel screen.
constexpr size_t kDialogColumns = 70;
}  // namespace

std::string wrapLines(const char* text, size_t width) {
    std::string out;
    size_t lineStart = 0;
    for (const char* p = text; *p;) {
        if (*p == '\n') {
            out += *p++;
            lineStart = out.size();
            continue;
        }
        const char* wordEnd = p;
        while (*wordEnd && *wordEnd != ' ' && *wordEnd != '\n') ++wordEnd;
        // The spaces already written count too: at width 10, "hello " (6) plus "brave" (5) makes
        // 11, so the line breaks. The first test keeps an overlong word from leaving an empty line
        // before it.
        if (out.size() > lineStart && out.size() - lineStart + static_cast<size_t>(wordEnd - p) > width) {
            while (out.size() > lineStart && out.back() == ' ') out.pop_back();
            out += '\n';
            lineStart = out.size();
        }
        out.append(p, wordEnd);
        p = wordEnd;
        while (*p == ' ') {
            // Spaces at a line's start are skipped, so indentation after a '\n' is lost.
            if (out.size() > lineStart) out += ' ';
            ++p;
        }
    }
    return out;
}

bool showMessageDialog(const char* text, const char* title) {
    if (!hasRealDisplay()) return false;
    const std::string wrapped = wrapLines(text, kDialogColumns);
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title, wrapped.c_str(),
                                    static_cast<SDL_Window*>(videoWindowHandle())) == 0;
}

bool showMessageBox(const char* text, const char* title) {
    if (showMessageDialog(text, title)) return true;
    std::fprintf(stderr, "%s: %s\n", title, text);
    std::fflush(stderr);
    return false;
}

std::optional<int> showChoiceBox(const char* text, const char* title, const std::vector<std::string>& buttons,
                                 int returnButton, int escapeButton) {
    if (!hasRealDisplay()) return std::nullopt;
    std::vector<SDL_MessageBoxButtonData> data(buttons.size());
    for (size_t i = 0; i < buttons.size(); ++i) {
        data[i].buttonid = static_cast<int>(i);
        // SDL gets bare pointers here, so buttons and wrapped must outlive the call that shows the
        // box.
        data[i].text = buttons[i].c_str();
        if (static_cast<int>(i) == returnButton) data[i].flags |= SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
        if (static_cast<int>(i) == escapeButton) data[i].flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
    }
    const std::string wrapped = wrapLines(text, 60);
    SDL_MessageBoxData box{};
    box.flags = SDL_MESSAGEBOX_INFORMATION | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT;
    box.window = static_cast<SDL_Window*>(videoWindowHandle());
    box.title = title;
    box.message = wrapped.c_str();
    box.numbuttons = static_cast<int>(data.size());
    box.buttons = data.data();
    int chosen = -1;
    if (SDL_ShowMessageBox(&box, &chosen) != 0) return std::nullopt;
    // -1 means closed without a choice, unlike nullopt, which means no box was shown.
    return chosen >= 0 && chosen < static_cast<int>(buttons.size()) ? chosen : -1;
}

}  // namespace platform
