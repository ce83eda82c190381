/*
 * Runs the patch dialog from the first question to the exit status. runPatchDialog asks a PatchUi
 * until it gets Patch or Exit, then passes the install path to copyPatchFiles and turns the
 * outcome into one message and one status. SystemPatchUi tries the platform's choice box first and
 * turns to its two streams when that returns no value.
 */
#include "patcher/dialog.h"

#include <cctype>
#include <cstdio>
#include <istream>
#include <optional>
#include <ostream>
#include <string>

#include "platform/system_dialogs.h"

namespace {

// A line of blanks gives an empty string, which ask() takes as Enter; " A " gives "a". The casts
// are needed because isspace and tolower are undefined for negative char values.
std::string trimmedLower(const std::string& line) {
    size_t begin = 0, end = line.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(line[begin]))) ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(line[end - 1]))) --end;
    std::string out = line.substr(begin, end - begin);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

DialogChoice SystemPatchUi::ask() {
    const std::optional<int> chosen =
        platform::showChoiceBox(kDialogText, kDialogCaption, {kPatchButton, kExitButton, kAboutButton}, 0, 1);
    // The value is an index into the button list above, so the two must change together; 1 and
    // anything unexpected mean Exit.
    if (chosen) {
        if (*chosen == 0) return DialogChoice::Patch;
        if (*chosen == 2) return DialogChoice::About;
        return DialogChoice::Exit;
    }
    out_ << kDialogCaption << "\n\n" << kDialogText << "\n\n";
    for (;;) {
        out_ << "[Enter] or a: " << kPatchButton << "    x: " << kExitButton << "\n> " << std::flush;
        std::string line;
        // Without this return, a closed input would repeat the prompt forever.
        if (!std::getline(in_, line)) {
            out_ << "\n" << std::flush;
            return DialogChoice::Exit;
        }
        const std::string answer = trimmedLower(line);
        if (answer.empty() || answer == "a") return DialogChoice::Patch;
        if (answer == "x") return DialogChoice::Exit;
    }
}

void SystemPatchUi::showAbout() {
    if (platform::showChoiceBox(kAboutText, kAboutCaption, {"OK"}, 0, 0)) return;
    out_ << kAboutCaption << "\n" << kAboutText << "\n" << std::flush;
}

void SystemPatchUi::showMessage(const char* text) {
    platform::showMessageBox(text, kMessageCaption);
}

int runPatchDialog(PatchUi& ui, const std::filesystem::path& registryFile, const PatchOptions& options) {
    DialogChoice choice;
    while ((choice = ui.ask()) == DialogChoice::About) ui.showAbout();
    if (choice == DialogChoice::Exit) return kExitPatched;

    // The registry file is read only after Patch is chosen.
    const PatchOutcome outcome = copyPatchFiles(readInstallPath(registryFile), options);
    switch (outcome.result) {
        case PatchResult::Patched:
            ui.showMessage(kPatchedMessage);
            return kExitPatched;
        case PatchResult::NotFound:
            ui.showMessage(kNotFoundMessage);
            return kExitNotFound;
        case PatchResult::Failed:
            break;
    }
    // NotFound comes only from an empty install path; a path that cannot be opened ends here with
    // its reason.
    std::fprintf(stderr, "%s: %s: %s\n", kMessageCaption, outcome.path.c_str(), outcome.reason.c_str());
    std::fflush(stderr);
    ui.showMessage(kProblemMessage);
    return kExitProblem;
}
