#include "engine/messagebox.h"

#include <mutex>

#include "platform/system_dialogs.h"

namespace {
// The loader thread may show a box (a picture that failed to load) while the main thread runs.
std::mutex shownMutex;
std::vector<ShownMessageBox>& shown() {
    static std::vector<ShownMessageBox> boxes;
    return boxes;
}
}  // namespace

int messageBox(const char* text, const char* title) {
    text = text ? text : "";
    title = title ? title : "";
    {
        std::lock_guard<std::mutex> lock(shownMutex);
        shown().push_back({text, title});
    }
    platform::showMessageBox(text, title);
    return 1;
}

bool messageDialog(const char* text, const char* title) {
    return platform::showMessageDialog(text ? text : "", title ? title : "");
}

const std::vector<ShownMessageBox>& shownMessageBoxes() {
    return shown();
}

void clearShownMessageBoxes() {
    shown().clear();
}
