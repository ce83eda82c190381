#include "engine/messagebox.h"

#include <gtest/gtest.h>

TEST(MessageBox, RecordsEveryBoxShown) {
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
