/*
 * Checks the file size helper and the widening of byte strings into a bounded UTF-16 buffer.
 */
#include "engine/files.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

TEST(Files, FileSizeLeavesThePositionAlone) {
    std::FILE* f = std::tmpfile();
    ASSERT_NE(f, nullptr);
    std::fputs("0123456789", f);
    std::fseek(f, 3, SEEK_SET);
    EXPECT_EQ(fileSize(f), 10);
    EXPECT_EQ(std::ftell(f), 3);
    std::fclose(f);
}

TEST(Files, ToWideTruncatesAndTerminates) {
    char16_t out[8];
    for (auto& c : out) c = u'#';
    toWide(out, "abcdef", 4);
    // The limit counts the terminator: 4 units hold three characters and the zero.
    EXPECT_EQ(std::u16string(out), u"abc");
    // With -1 the whole string is taken.
    toWide(out, "hi\xE9", -1);
    EXPECT_EQ(std::u16string(out), u"hi\u00E9");
    toWide(nullptr, "x", 4);  // ignored
    toWide(out, nullptr, 4);
    EXPECT_EQ(std::u16string(out), u"hi\u00E9");
}
