#pragma once
// Modal message boxes: a real dialog when a display exists, else standard error.
#include <optional>
#include <string>
#include <vector>

namespace platform {
// The window system's message box breaks lines only at '\n': long paragraphs are broken at word gaps
// into lines of at most width characters (a longer word stays whole). The spaces at a break are dropped.
std::string wrapLines(const char* text, size_t width);

// Shows text titled title with one OK button and waits for it; a dialog's lines are wrapped to about 70
// columns, standard error gets the text as given. Returns true when a dialog was shown.
bool showMessageBox(const char* text, const char* title);
// The dialog alone: false, with nothing printed, when no display can show it.
bool showMessageDialog(const char* text, const char* title);

// Shows text titled title (long lines broken at word gaps) with buttons left to right and waits for a choice.
// Enter picks returnButton, Esc escapeButton (indexes into buttons, or -1 for none). Returns the chosen
// index, -1 when the box was closed without one, or nothing when no dialog can be shown (no display): the
// caller asks another way.
std::optional<int> showChoiceBox(const char* text, const char* title, const std::vector<std::string>& buttons,
                                 int returnButton, int escapeButton);
}  // namespace platform
