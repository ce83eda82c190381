/*
 * Translates SDL events into the window messages the game's logic reads, and queues synthetic
 * input that takes the same route. pollEvents drains SDL's queue through translate, which appends
 * messages or, for repaint and renderer events, calls the video code instead. Pointer positions
 * are converted to game coordinates, and the last one is kept in lastX and lastY for button
 * messages and for dropping repeats. The push functions only queue an event, so its effect shows
 * at the next pollEvents. While SDL's event system is not running, nothing is queued or read.
 */
#include "platform/events.h"

#include <SDL.h>

#include <cstring>

#include "platform/video.h"

namespace platform {

namespace {

// The game's keys as the virtual-key codes its logic was written against.
unsigned virtualKey(SDL_Keycode k) {
    // SDL's letter codes are lower case and the virtual-key codes upper case: SDLK_c becomes 'C'.
    if (k >= SDLK_a && k <= SDLK_z) return 'A' + static_cast<unsigned>(k - SDLK_a);
    if (k >= SDLK_0 && k <= SDLK_9) return '0' + static_cast<unsigned>(k - SDLK_0);
    if (k >= SDLK_F1 && k <= SDLK_F12) return VK_F1 + static_cast<unsigned>(k - SDLK_F1);
    // SDL numbers keypad 1 to 9 in a row with 0 after 9, so keypad 0 has a case of its own below.
    if (k >= SDLK_KP_1 && k <= SDLK_KP_9) return 0x61 + static_cast<unsigned>(k - SDLK_KP_1);
    switch (k) {
        case SDLK_BACKSPACE:
            return VK_BACK;
        case SDLK_TAB:
            return VK_TAB;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return VK_RETURN;
        // Left and right modifiers share one code, so the game cannot tell them apart.
        case SDLK_LSHIFT:
        case SDLK_RSHIFT:
            return VK_SHIFT;
        case SDLK_LCTRL:
        case SDLK_RCTRL:
            return VK_CONTROL;
        case SDLK_LALT:
        case SDLK_RALT:
            return 0x12;
        case SDLK_PAUSE:
            return 0x13;
        case SDLK_CAPSLOCK:
            return 0x14;
        case SDLK_ESCAPE:
            return VK_ESCAPE;
        case SDLK_SPACE:
            return VK_SPACE;
        case SDLK_PAGEUP:
            return 0x21;
        case SDLK_PAGEDOWN:
            return 0x22;
        case SDLK_END:
            return 0x23;
        case SDLK_HOME:
            return 0x24;
        case SDLK_LEFT:
            return VK_LEFT;
        case SDLK_UP:
            return VK_UP;
        case SDLK_RIGHT:
            return VK_RIGHT;
        case SDLK_DOWN:
            return VK_DOWN;
        case SDLK_INSERT:
            return 0x2D;
        case SDLK_DELETE:
            return VK_DELETE;
        case SDLK_KP_0:
            return 0x60;
        case SDLK_KP_MULTIPLY:
            return 0x6A;
        case SDLK_KP_PLUS:
            return 0x6B;
        case SDLK_KP_MINUS:
            return 0x6D;
        case SDLK_KP_PERIOD:
            return 0x6E;
        case SDLK_KP_DIVIDE:
            return 0x6F;
        default:
            // No code: translate drops the key.
            return 0;
    }
}

// The characters a key press makes that text input leaves out.
unsigned controlChar(unsigned vk) {
    switch (vk) {
        case VK_BACK:
        case VK_TAB:
        case VK_RETURN:
        case VK_ESCAPE:
            // For these four the key code is also the character code, 13 for Return for example.
            return vk;
        default:
            return 0;
    }
}

// Last pointer position handed out, so a press lands where the pointer is.
int lastX = -1;
// Both are -1 before the first position and after discardEvents, so any other position then counts
// as a move.
int lastY = -1;

// Compares game positions, not window ones: two window points that map to the same game point make
// one message.
void pointerAt(std::vector<Message>& out, int wx, int wy) {
    int gx = 0, gy = 0;
    windowToGame(wx, wy, &gx, &gy);
    if (gx == lastX && gy == lastY) return;
    lastX = gx;
    lastY = gy;
    out.push_back({WM_MOUSEMOVE, 0, makeLParam(gx, gy)});
}

// Decodes UTF-8 into one WM_CHAR per character. For the bytes C3 A9, extra is 1, cp starts as 3,
// and the second byte makes it (3 << 6) | 0x29 = 0xE9.
void appendText(std::vector<Message>& out, const char* utf8) {
    const auto* p = reinterpret_cast<const unsigned char*>(utf8);
    while (*p) {
        unsigned cp = *p;
        int extra = cp >= 0xF0 ? 3 : cp >= 0xE0 ? 2 : cp >= 0xC0 ? 1 : 0;
        if (extra) cp &= 0x3F >> extra;
        ++p;
        // Stops at any byte that does not continue the character, the final NUL included; a
        // sequence cut short leaves extra above 0 and is dropped.
        for (; extra > 0 && (*p & 0xC0) == 0x80; --extra, ++p) cp = (cp << 6) | (*p & 0x3F);
        // The game's text is single-byte: characters beyond Latin-1 cannot be typed.
        if (extra == 0 && cp >= 0x20 && cp < 0x100 && cp != 0x7F) out.push_back({WM_CHAR, cp, 1});
    }
}

// One event may give no message, one or several, appended in the order the game should see them.
void translate(const SDL_Event& e, std::vector<Message>& out) {
    switch (e.type) {
        case SDL_MOUSEMOTION:
            pointerAt(out, e.motion.x, e.motion.y);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const bool left = e.button.button == SDL_BUTTON_LEFT;
            if (!left && e.button.button != SDL_BUTTON_RIGHT) break;
            // Sends the move first if the pointer is somewhere new, and leaves lastX and lastY at
            // the press's position for the message below.
            pointerAt(out, e.button.x, e.button.y);
            const bool down = e.type == SDL_MOUSEBUTTONDOWN;
            const uint32_t msg =
                left ? (down ? WM_LBUTTONDOWN : WM_LBUTTONUP) : (down ? WM_RBUTTONDOWN : WM_RBUTTONUP);
            out.push_back({msg, left ? 1u : 2u, makeLParam(lastX, lastY)});
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const unsigned vk = virtualKey(e.key.keysym.sym);
            if (!vk) break;
            const bool down = e.type == SDL_KEYDOWN;
            // SDL's repeat flag is not passed on: a held key gives further WM_KEYDOWN messages
            // just like the first.
            out.push_back({down ? WM_KEYDOWN : WM_KEYUP, vk, down ? 1 : static_cast<intptr_t>(0xC0000001u)});
            // Printable characters arrive separately as SDL_TEXTINPUT, so adding them here would
            // type them twice.
            if (down && controlChar(vk)) out.push_back({WM_CHAR, controlChar(vk), 1});
            break;
        }
        case SDL_TEXTINPUT:
            appendText(out, e.text.text);
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
                e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                const uintptr_t on = e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ? 1 : 0;
                out.push_back({WM_ACTIVATEAPP, on, 0});
                out.push_back({WM_ACTIVATE, on, 0});
            } else if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
                out.push_back({WM_CLOSE, 0, 0});
            } else if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SHOWN ||
                       e.window.event == SDL_WINDOWEVENT_RESTORED ||
                       e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                // The window system may have lost what the window showed.
                markShownFrameStale();
            }
            break;
        case SDL_QUIT:
            // SDL also raises this without a window event, for instance when the process is asked
            // to terminate.
            out.push_back({WM_CLOSE, 0, 0});
            break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            restoreVideo();
            break;
        default:
            break;
    }
}

bool eventsReady() {
    return SDL_WasInit(SDL_INIT_EVENTS) != 0;
}

// 0 when there is no window; the push functions then send their event without one.
Uint32 windowId() {
    auto* w = static_cast<SDL_Window*>(videoWindowHandle());
    return w ? SDL_GetWindowID(w) : 0;
}

}  // namespace

// Appends to out without clearing it, and goes on until the queue is empty.
void pollEvents(std::vector<Message>& out) {
    if (!eventsReady()) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) translate(e, out);
}

// Returns as soon as an event is waiting, or when the time is up.
void waitForEvents(int timeoutMs) {
    if (timeoutMs <= 0) return;
    // Peeks only: the event stays queued for pollEvents.
    if (eventsReady()) {
        SDL_WaitEventTimeout(nullptr, timeoutMs);
    } else {
        // No event can arrive to end the wait, so it sleeps the full time and a caller's loop
        // keeps its pace.
        SDL_Delay(static_cast<Uint32>(timeoutMs));
    }
}

// Takes window coordinates, as a real mouse event carries; translate converts them to the game's.
void pushMouseMotion(int windowX, int windowY) {
    if (!eventsReady()) return;
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = windowId();
    e.motion.x = windowX;
    e.motion.y = windowY;
    SDL_PushEvent(&e);
}

void pushMouseButton(bool left, bool down, int windowX, int windowY) {
    if (!eventsReady()) return;
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = windowId();
    e.button.button = left ? SDL_BUTTON_LEFT : SDL_BUTTON_RIGHT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = windowX;
    e.button.y = windowY;
    SDL_PushEvent(&e);
}

// keyName is SDL's name for the key, such as "Return". An unknown name gives key code 0, which
// translate drops. A letter key pushed this way types no character; that takes pushTextInput.
void pushKey(const char* keyName, bool down, bool repeat) {
    if (!eventsReady()) return;
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.windowID = windowId();
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat ? 1 : 0;
    e.key.keysym.sym = SDL_GetKeyFromName(keyName);
    e.key.keysym.scancode = SDL_GetScancodeFromKey(e.key.keysym.sym);
    SDL_PushEvent(&e);
}

void pushTextInput(const char* utf8) {
    if (!eventsReady()) return;
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    e.text.windowID = windowId();
    // The event was zeroed, so stopping one byte short keeps the text terminated; longer text is
    // cut off.
    std::strncpy(e.text.text, utf8, sizeof(e.text.text) - 1);
    SDL_PushEvent(&e);
}

void pushFocus(bool gained) {
    if (!eventsReady()) return;
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = windowId();
    e.window.event = gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&e);
}

void pushWindowClose() {
    if (!eventsReady()) return;
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = windowId();
    e.window.event = SDL_WINDOWEVENT_CLOSE;
    SDL_PushEvent(&e);
}

// Lets the renderer recovery in translate be exercised without a real device loss.
void pushRendererReset() {
    if (!eventsReady()) return;
    SDL_Event e{};
    e.type = SDL_RENDER_DEVICE_RESET;
    SDL_PushEvent(&e);
}

void discardEvents() {
    if (!eventsReady()) return;
    // Collects what the system still has pending first; otherwise it would enter the queue after
    // the flush.
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    // Forgets the pointer, so its next position is reported even if it has not moved.
    lastX = lastY = -1;
}

}  // namespace platform
