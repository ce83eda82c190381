#pragma once
// Window-system events translated into the game's window messages.
#include <vector>

#include "platform/window_messages.h"

namespace platform {

// Appends every waiting event, translated, in arrival order. Pointer positions are game pixels.
// Key presses give WM_KEYDOWN/WM_KEYUP with virtual-key codes; Backspace, Tab, Enter and Esc also give
// their WM_CHAR (8, 9, 13, 27), which text input does not deliver; typed text gives one WM_CHAR per
// Latin-1 character. Focus gives WM_ACTIVATEAPP then WM_ACTIVATE; closing the window gives WM_CLOSE.
void pollEvents(std::vector<Message>& out);
// Sleeps until an event waits or timeoutMs have passed, whichever comes first; takes no event.
void waitForEvents(int timeoutMs);

// Test hooks: synthetic events through the window system's own queue. Positions are window pixels.
void pushMouseMotion(int windowX, int windowY);
void pushMouseButton(bool left, bool down, int windowX, int windowY);
void pushKey(const char* keyName, bool down, bool repeat = false);
void pushTextInput(const char* utf8);
void pushFocus(bool gained);
void pushWindowClose();
// The renderer's device was reset: what the window showed is lost.
void pushRendererReset();
// Drops every waiting event.
void discardEvents();

}  // namespace platform
