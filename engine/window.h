#pragma once
// The game's single top-level window and the input its messages leave behind.
#include <cstdint>
#include <deque>
#include <string>

#include "platform/window_messages.h"

struct InputState {
    uint8_t keyDown[256] = {};
    int mouseX = 0;
    int mouseY = 0;
    uint8_t leftClicked = 0;
    uint8_t rightClicked = 0;
    uint8_t active = 0;
};

class Window;
// The game's window procedure: receives every dispatched message.
using WindowProc = intptr_t (*)(Window* window, uint32_t message, uintptr_t wParam, intptr_t lParam);

class Window {
public:
    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Opens the full-screen borderless window (headless drivers give an invisible one).
    bool create(const char* className, void* instance, WindowProc windowProc, uint32_t style, int x, int y,
                int width, int height);
    // Clears the click latches, then takes at most one waiting message and dispatches it. Never blocks.
    bool pumpMessages();
    // Sleeps until a message waits or timeoutMs have passed (returns at once if one waits already).
    void waitForMessages(int timeoutMs);
    void handleMessage(uint32_t message, uintptr_t wParam, intptr_t lParam);

    // Queues a message as if the window system had sent it (platform events and tests).
    void postMessage(const Message& m);
    // Drops the window as the window system would on closing (sends WM_DESTROY through the procedure).
    void destroy();
    bool exists() const { return hwnd != nullptr; }
    size_t pendingMessages() const { return queue_.size(); }
    // Drops every waiting message, the window system's included (tests start from a quiet queue).
    void discardPending();

    InputState input;
    std::string className;
    void* instance = nullptr;
    void* hwnd = nullptr;

private:
    void pollPlatform();
    WindowProc proc_ = nullptr;
    std::deque<Message> queue_;
};

extern Window mainWindow;

// Shows or hides the system's pointer over the window (the game draws its own cursor picture).
void showSystemCursor(bool visible);

// Connects to the display the environment names, with no fallback to an invisible window; false with the
// reason when there is none. The game program asks this before start-up; tests and the runner choose the
// dummy driver on purpose and do not.
bool openDisplayConnection(std::string& error);
// Closes the window and the window system (shutdown's last step; the next start opens them again).
void closeWindowSystem();
// The connection to the display was lost: the handler runs once and settles what it can without the
// display; when it returns the process ends with status 1.
void setDisplayLostHandler(void (*handler)());
