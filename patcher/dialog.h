#pragma once
// The patch dialog: its texts, its three choices and what each does. Showing it is left to a PatchUi, so
// the whole program runs in tests with a scripted one.
#include <filesystem>
#include <iosfwd>

#include "patcher/patch.h"

inline constexpr const char* kDialogCaption = "Spinvale Slots Vol. II Update v1.1";
inline constexpr const char* kDialogText =
    "This program will update your current version of Spinvale Slots Vol. II to the most recent version.  "
    "Press \"Patch It!\" now to automatically update all of the necessary files.  "
    "Press exit if you do not wish to install the patch right now.";
inline constexpr const char* kPatchButton = "Patch It!";
inline constexpr const char* kExitButton = "Exit";
inline constexpr const char* kAboutButton = "About SVPatch...";

inline constexpr const char* kAboutCaption = "About SVPatch";
inline constexpr const char* kAboutText = "SVPatch Version 1.0\nThe update to Spinvale Slots Vol. II v1.1";

// The caption of the outcome messages: the program's title.
inline constexpr const char* kMessageCaption = "SVPatch";
inline constexpr const char* kNotFoundMessage = "The program cannot be found on your machine!";
inline constexpr const char* kProblemMessage =
    "There was a problem updating the game.  Please contact technical support!";
inline constexpr const char* kPatchedMessage =
    "Congratulations!  Spinvale Slots Vol. II has been successfully updated!";

// Exit status of the program.
inline constexpr int kExitPatched = 0;  // also Exit pressed
inline constexpr int kExitNotFound = 1;
inline constexpr int kExitProblem = 2;
inline constexpr int kExitUsage = 3;  // an unknown option: nothing read or changed

enum class DialogChoice { Patch, Exit, About };

class PatchUi {
public:
    virtual ~PatchUi() = default;
    // Shows the dialog and waits for one of its buttons (closing it counts as Exit).
    virtual DialogChoice ask() = 0;
    virtual void showAbout() = 0;
    // One outcome message with an OK button, captioned kMessageCaption.
    virtual void showMessage(const char* text) = 0;
};

// The dialog through the platform's message boxes; without a display it prints the dialog to out and
// reads one line of in per question: empty or "a" patches, "x" or the end of input exits.
class SystemPatchUi : public PatchUi {
public:
    SystemPatchUi(std::istream& in, std::ostream& out) : in_(in), out_(out) {}
    DialogChoice ask() override;
    void showAbout() override;
    void showMessage(const char* text) override;

private:
    std::istream& in_;
    std::ostream& out_;
};

// Runs the dialog until Exit or one patch and returns the exit status. Exit reads and changes nothing.
// A failed patch also puts the failing path and the system's reason on standard error.
int runPatchDialog(PatchUi& ui, const std::filesystem::path& registryFile, const PatchOptions& options = {});
