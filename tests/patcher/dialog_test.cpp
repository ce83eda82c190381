/*
 * Runs the patcher's dialog against scripted answers and checks the exit status, the messages
 * shown and the effect on a prepared directory tree. Each test builds its PatchTrees first, queues
 * choices in a ScriptedUi, and runWith passes both to runPatchDialog. The console interface is
 * tested apart from that loop, with string streams in place of the terminal.
 */
#include "patcher/dialog.h"

#include <gtest/gtest.h>

#include <deque>
#include <sstream>
#include <string>
#include <vector>

#include "patch_trees.h"

namespace {

class ScriptedUi : public PatchUi {
public:
    explicit ScriptedUi(std::deque<DialogChoice> choices) : choices_(std::move(choices)) {}
    DialogChoice ask() override {
        ++asked;
        // Running out of answers means Exit, so a dialog that asks too often still ends and shows
        // up in the asked count. It also keeps front from being called on an empty deque.
        if (choices_.empty()) return DialogChoice::Exit;
        const DialogChoice c = choices_.front();
        choices_.pop_front();
        return c;
    }
    void showAbout() override { ++abouts; }
    void showMessage(const char* text) override { messages.emplace_back(text); }

    int asked = 0;
    int abouts = 0;
    std::vector<std::string> messages;

private:
    std::deque<DialogChoice> choices_;
};

int runWith(const PatchTrees& trees, ScriptedUi& ui) {
    PatchOptions options;
    options.sourceDir = trees.patch();
    return runPatchDialog(ui, trees.registryFile(), options);
}

TEST(PatchDialog, ExitChangesNothing) {
    PatchTrees trees;
    trees.writeRegistry(trees.install().string());
    // Taken after the registry file is written, so patching would have been possible and only the
    // choice to exit keeps the tree unchanged.
    const auto before = snapshot(trees.root());
    ScriptedUi ui({DialogChoice::Exit});
    EXPECT_EQ(runWith(trees, ui), kExitPatched);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(snapshot(trees.root()), before);
}

TEST(PatchDialog, AboutReturnsToTheDialog) {
    PatchTrees trees;
    ScriptedUi ui({DialogChoice::About, DialogChoice::About, DialogChoice::Exit});
    EXPECT_EQ(runWith(trees, ui), kExitPatched);
    EXPECT_EQ(ui.abouts, 2);
    // The dialog asks again after each About, so two of them and the Exit make three questions.
    EXPECT_EQ(ui.asked, 3);
    EXPECT_TRUE(ui.messages.empty());
}

TEST(PatchDialog, OneMessagePerOutcome) {
    struct Case {
        const char* name;
        bool registry;
        bool removeSource;
        int status;
        const char* message;
    };
    const Case cases[] = {
        {"patched", true, false, kExitPatched, kPatchedMessage},
        {"no registry file", false, false, kExitNotFound, kNotFoundMessage},
        {"a source missing", true, true, kExitProblem, kProblemMessage},
    };
    for (const Case& c : cases) {
        PatchTrees trees;
        if (c.registry) trees.writeRegistry(trees.install().string());
        // Takes away one source that is not the first, so the error text below has to name exactly
        // this file.
        if (c.removeSource) fs::remove(trees.patch() / kPatchFiles[3].source);
        ScriptedUi ui({DialogChoice::Patch});
        testing::internal::CaptureStderr();
        EXPECT_EQ(runWith(trees, ui), c.status) << c.name;
        const std::string err = testing::internal::GetCapturedStderr();
        // Comparing the whole list also rules out a second message.
        EXPECT_EQ(ui.messages, std::vector<std::string>{c.message}) << c.name;
        EXPECT_EQ(ui.asked, 1) << c.name << ": the dialog closes after patching";
        if (c.status == kExitProblem) {
            EXPECT_EQ(err, "SVPatch: " + (trees.patch() / kPatchFiles[3].source).string() +
                               ": No such file or directory\n");
        }
    }
}

TEST(PatchDialog, MessageTexts) {
    // Two spaces after each sentence but the last, as the dialog has always shown them.
    EXPECT_STREQ(kProblemMessage,
                 "There was a problem updating the game.  Please contact technical support!");
    EXPECT_STREQ(kPatchedMessage, "Congratulations!  Spinvale Slots Vol. II has been successfully updated!");
    EXPECT_NE(std::string(kDialogText).find("version.  Press \"Patch It!\" now"), std::string::npos);
    EXPECT_NE(std::string(kDialogText).find("files.  Press exit"), std::string::npos);
}

TEST(PatchDialog, ConsoleAnswers) {
    struct Case {
        const char* input;
        DialogChoice expected;
    };
    // An empty line means Patch, but the end of input means Exit, so a bare newline and an empty
    // string differ. Case, surrounding blanks and a carriage return don't matter. Anything else
    // asks again: "no" is passed over and the empty line after it patches, while "maybe" is
    // followed by the end of input and exits.
    const Case cases[] = {
        {"\n", DialogChoice::Patch},       {"a\n", DialogChoice::Patch},    {"  A \r\n", DialogChoice::Patch},
        {"x\n", DialogChoice::Exit},       {"X", DialogChoice::Exit},       {"", DialogChoice::Exit},
        {"what\nx\n", DialogChoice::Exit}, {"no\n\n", DialogChoice::Patch}, {"maybe", DialogChoice::Exit},
    };
    for (const Case& c : cases) {
        std::istringstream in(c.input);
        std::ostringstream out;
        SystemPatchUi ui(in, out);
        EXPECT_EQ(ui.ask(), c.expected) << '"' << c.input << '"';
        // A search limited to position 0 tests that the output begins with the caption and text,
        // even when the question was repeated.
        EXPECT_EQ(out.str().rfind(std::string(kDialogCaption) + "\n\n" + kDialogText + "\n\n", 0), 0u);
        EXPECT_NE(out.str().find("x: Exit"), std::string::npos);
    }
}

}  // namespace
