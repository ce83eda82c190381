/*
 * Checks that messageBox returns 1 and records text and title in call order, and that wrapLines
 * breaks dialog text at a given width.
 */
#include "engine/messagebox.h"

#include <gtest/gtest.h>

#include "platform/system_dialogs.h"

TEST(MessageBox, RecordsEveryBoxShown) {
    // The record outlives a single call, so boxes left from earlier would upset the count of two
    // below.
    clearShownMessageBoxes();
    EXPECT_EQ(messageBox("Couldn't find a compatible display mode", "Fatal Error!"), 1);
    EXPECT_EQ(messageBox("Sound Init Failed!", "Sound Error"), 1);
    ASSERT_EQ(shownMessageBoxes().size(), 2u);
    EXPECT_EQ(shownMessageBoxes()[0].text, "Couldn't find a compatible display mode");
    EXPECT_EQ(shownMessageBoxes()[0].title, "Fatal Error!");
    EXPECT_EQ(shownMessageBoxes()[1].title, "Sound Error");
    clearShownMessageBoxes();
    EXPECT_TRUE(shownMessageBoxes().empty());
}

// A dialog's text is wrapped at word gaps; a word longer than the width (a path) stays whole on its line.
TEST(MessageBox, DialogLinesAreWrappedAtWordGaps) {
    struct Case {
        const char* name;
        const char* text;
        size_t width;
        const char* wrapped;
    };
    // With width 9, "one two" takes 7 characters and adding " three" would make 13, so the line
    // breaks; "three four" is 10, one too many.
    const Case cases[] = {
        {"short", "No game data.", 70, "No game data."},
        {"at a gap", "one two three four", 9, "one two\nthree\nfour"},
        {"spaces at a break dropped", "one   two", 4, "one\ntwo"},
        {"line ends kept", "a\n\nb c", 3, "a\n\nb c"},
        {"a long word whole", "in /a/very/long/path/to/the/tree here", 10,
         "in\n/a/very/long/path/to/the/tree\nhere"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::wrapLines(c.text, c.width), c.wrapped) << c.name;
    }
}
