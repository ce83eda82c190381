#pragma once
// Modal message boxes: a real dialog when a display exists, else standard error.
#include <optional>
#include <string>
#include <vector>

namespace platform {
// Shows text titled title with one OK button and waits for it. Returns true when a dialog was shown.
bool showMessageBox(const char* text, const char* title);
// The dialog alone: false, with nothing printed, when no display can show it.
bool showMessageDialog(const char* text, const char* title);

// Shows text titled title (long lines broken at word gaps) with buttons left to right and waits for a choice. Enter picks returnButton,
// Esc escapeButton (indexes into buttons, or -1 for none). Returns the chosen index, -1 when the box was
// closed without one, or nothing when no dialog can be shown (no display): the caller asks another way.
std::optional<int> showChoiceBox(const char* text, const char* title, const std::vector<std::string>& buttons,
                                 int returnButton, int escapeButton);
}  // namespace platform
