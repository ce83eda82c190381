#include "engine/messagebox.h"

#include "platform/messagebox.h"

namespace {
std::vector<ShownMessageBox>& shown() {
    static std::vector<ShownMessageBox> boxes;
    return boxes;
}
}  // namespace

int messageBox(const char* text, const char* title) {
    text = text ? text : "";
    title = title ? title : "";
    shown().push_back({text, title});
    platform::showMessageBox(text, title);
    return 1;
}

const std::vector<ShownMessageBox>& shownMessageBoxes() {
    return shown();
}

void clearShownMessageBoxes() {
    shown().clear();
}
