#pragma once
// The game's message boxes (start-up failures, missing pictures).
#include <string>
#include <vector>

// Shows text with caption title and an OK button; returns 1 (OK) once it is dismissed.
// Without a display the text goes to standard error.
int messageBox(const char* text, const char* title);

// A dialog only, when a display can show one (before start-up too); false, with nothing printed, when
// none can. For messages the caller has already written to standard error.
bool messageDialog(const char* text, const char* title);

// Test hook: every box shown since the last clear, oldest first.
struct ShownMessageBox {
    std::string text;
    std::string title;
};
const std::vector<ShownMessageBox>& shownMessageBoxes();
void clearShownMessageBoxes();
