#pragma once
// Losing the window system's connection (the X server crashed, a remote session dropped). Xlib's default
// answer is exit(1) from inside the failed call, after which nothing may touch the display again: the game
// is told once instead, and from then on the video functions leave the dead connection alone.
namespace platform {

// Called at most once, on the thread whose window-system call found the connection gone, to settle what
// can be settled without the display. When it returns the process ends with status 1: the connection
// cannot be used again, and the window system's own answer (exit) would run static destructors.
using DisplayLostHandler = void (*)();
void setDisplayLostHandler(DisplayLostHandler handler);

// Hooks the window system's fatal-error path (X11 only; other drivers have none). Called once the video
// system has started.
void watchDisplayConnection();

// True once the connection was lost: nothing may call into the window system any more.
bool displayLost();

}  // namespace platform
