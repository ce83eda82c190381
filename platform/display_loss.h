#pragma once
// Losing the window system's connection (the X server crashed, a remote session dropped) or the game's
// window (another client destroyed it). Xlib's default answer to either is exit(1) from inside the failed
// call, which runs static destructors while other threads still use them, after which nothing may touch
// the display again: the game is told once instead, and from then on the video functions leave the
// window system alone.
namespace platform {

// Called at most once, on the thread whose window-system call found the connection or the window gone,
// to settle what can be settled without the display. When it returns the process ends with status 1:
// the connection cannot be used again, and the window system's own answer (exit) would run static
// destructors.
using DisplayLostHandler = void (*)();
void setDisplayLostHandler(DisplayLostHandler handler);

// Hooks the window system's fatal-error path and its errors about the game's window (X11 only; other
// drivers have none) for this process. Called once the video system has started.
void watchDisplayConnection();
// The window whose loss counts as the display lost (an SDL_Window*, or null when it is gone).
void watchGameWindow(void* sdlWindow);

// True once the connection was lost: nothing may call into the window system any more.
bool displayLost();

}  // namespace platform
