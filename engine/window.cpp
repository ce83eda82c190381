#include "engine/window.h"

#include <vector>

#include "platform/display_loss.h"
#include "platform/events.h"
#include "platform/video.h"

Window mainWindow;

// Nothing of the window system here: this runs at exit (a static), possibly after the display is gone,
// where any call could wait forever on the dead connection. gameShutdown closes the window.
Window::~Window() = default;

bool Window::create(const char* name, void* inst, WindowProc windowProc, uint32_t /*style*/, int /*x*/,
                    int /*y*/, int /*width*/, int /*height*/) {
    className = name ? name : "";
    instance = inst;
    proc_ = windowProc;
    queue_.clear();
    // The window always covers the whole screen; the picture is scaled into it.
    hwnd = platform::createVideoWindow(className.c_str());
    if (!hwnd) return false;
    input.active = 1;
    return true;
}

void Window::pollPlatform() {
    std::vector<Message> incoming;
    platform::pollEvents(incoming);
    for (const Message& m : incoming) {
        // Only the newest pointer position matters: a move waiting right behind another replaces it,
        // so the pointer never lags. A button message in between keeps both.
        if (m.message == WM_MOUSEMOVE && !queue_.empty() && queue_.back().message == WM_MOUSEMOVE) {
            queue_.back() = m;
        } else {
            queue_.push_back(m);
        }
    }
}

bool Window::pumpMessages() {
    input.leftClicked = 0;
    input.rightClicked = 0;
    if (!hwnd) return false;
    pollPlatform();
    if (queue_.empty()) return true;
    const Message m = queue_.front();
    queue_.pop_front();
    if (proc_) {
        proc_(this, m.message, m.wParam, m.lParam);
    } else {
        handleMessage(m.message, m.wParam, m.lParam);
    }
    // What the system does by default with a close request: destroy the window.
    if (m.message == WM_CLOSE && hwnd) destroy();
    return true;
}

void Window::waitForMessages(int timeoutMs) {
    if (!hwnd || !queue_.empty()) return;
    platform::waitForEvents(timeoutMs);
}

void Window::handleMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    switch (message) {
        case WM_DESTROY:
            input.active = 0;
            hwnd = nullptr;
            break;
        case WM_ACTIVATE:
            input.active = (wParam & 0xFFFF) != 0 ? 1 : 0;
            break;
        case WM_KEYDOWN:
            if (wParam < 256) input.keyDown[wParam] = 1;
            break;
        case WM_KEYUP:
            if (wParam < 256) input.keyDown[wParam] = 0;
            break;
        case WM_MOUSEMOVE:
            input.mouseX = static_cast<int>(static_cast<uint32_t>(lParam) & 0xFFFF);
            input.mouseY = static_cast<int>((static_cast<uint32_t>(lParam) >> 16) & 0xFFFF);
            break;
        case WM_LBUTTONDOWN:
            input.leftClicked = 1;
            break;
        case WM_RBUTTONDOWN:
            input.rightClicked = 1;
            break;
        default:
            break;
    }
}

void Window::postMessage(const Message& m) {
    queue_.push_back(m);
}

void Window::destroy() {
    if (!hwnd) return;
    void* const handle = hwnd;
    if (proc_) {
        proc_(this, WM_DESTROY, 0, 0);
    } else {
        handleMessage(WM_DESTROY, 0, 0);
    }
    hwnd = nullptr;
    input.active = 0;
    queue_.clear();
    if (handle == platform::videoWindowHandle()) platform::destroyVideoWindow();
}

void Window::discardPending() {
    platform::discardEvents();
    queue_.clear();
}

void showSystemCursor(bool visible) {
    platform::showSystemCursor(visible);
}

bool openDisplayConnection(std::string& error) {
    return platform::openDisplay(error);
}

void closeWindowSystem() {
    platform::shutdownVideo();
}

void setDisplayLostHandler(void (*handler)()) {
    platform::setDisplayLostHandler(handler);
}
