#pragma once
// Modal message boxes: a real dialog when a display exists, else standard error.

namespace platform {
// Shows text titled title with one OK button and waits for it. Returns true when a dialog was shown.
bool showMessageBox(const char* text, const char* title);
}  // namespace platform
