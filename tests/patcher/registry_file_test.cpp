/*
 * Checks how the install path is read from a registry export kept as a text file, and where that
 * file is looked for. Most tests write bytes to a temporary registry file, call readInstallPath
 * and compare; a missing, unreadable or malformed file gives an empty string, just as an unusable
 * value does. The others call the platform functions directly to look at value types and at the
 * path built from the environment. Tables of Case rows share the key header kKey, to which a row
 * appends its values.
 */
#include "platform/registry_file.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>

#include "patch_trees.h"
#include "patcher/patch.h"

namespace {

// The doubled backslashes are C++ escapes: the key line in the file has single ones. The newline
// ends the header so that values can follow directly.
const std::string kKey = "[HKEY_LOCAL_MACHINE\\Software\\Quorvex Ziv\\Spinvale Slots II]\n";

// The tests turn a missing expected value into "" before comparing, since readInstallPath reports
// every refusal as an empty string.
struct Case {
    const char* name;
    std::string text;
    std::optional<std::string> expected;  // nothing: "cannot be found"
};

TEST(RegistryFile, InstallPathFromFileText) {
    // One slash plus 126 or 127 letters puts the two paths on either side of the limit: 127 bytes
    // are accepted and 128 refused.
    const std::string long127 = "/" + std::string(126, 'a');
    const std::string long128 = "/" + std::string(127, 'a');
    // Escapes count twice here: four backslashes in the source are two in the file and one in the
    // result. The unknown escape is a backslash followed by the letter n in the file, not a line
    // break. The NUL is added as a separate string because a plain literal would end at it.
    const Case cases[] = {
        {"string", kKey + "\"Path\"=\"/opt/sv\"\n", "/opt/sv"},
        {"export header, trailing backslash",
         "Windows Registry Editor Version 5.00\n\n"
         "[HKEY_LOCAL_MACHINE\\Software\\Quorvex Ziv\\Spinvale Slots II\\]\n\"Path\"=\"/opt/sv\"",
         "/opt/sv"},
        {"escapes", kKey + "\"Path\"=\"/opt/a\\\\b \\\"q\\\"\"\n", "/opt/a\\b \"q\""},
        {"names in other case",
         "[hkey_local_machine\\SOFTWARE\\quorvex ziv\\SPINVALE SLOTS II]\n\"pATH\"=\"/x\"\n", "/x"},
        {"spaces around =", kKey + "  \"Path\" = \"/x y\"  \n", "/x y"},
        {"the later of two", kKey + "\"Path\"=\"/first\"\n\"Path\"=\"/second\"\n", "/second"},
        {"dword", kKey + "\"Path\"=dword:00000001\n", std::nullopt},
        {"hex", kKey + "\"Path\"=hex:2f,00\n", std::nullopt},
        {"hex(2)", kKey + "\"Path\"=hex(2):2f,00,00,00\n", std::nullopt},
        {"127 bytes", kKey + "\"Path\"=\"" + long127 + "\"\n", long127},
        {"128 bytes", kKey + "\"Path\"=\"" + long128 + "\"\n", std::nullopt},
        {"empty", kKey + "\"Path\"=\"\"\n", std::nullopt},
        {"key missing", "[HKEY_LOCAL_MACHINE\\Software\\Other]\n\"Path\"=\"/x\"\n", std::nullopt},
        {"value missing", kKey + "\"Version\"=\"1.1\"\n", std::nullopt},
        {"value under another key",
         "[HKEY_LOCAL_MACHINE\\Software\\Quorvex Ziv]\n\"Path\"=\"/x\"\n" + kKey + "\"Version\"=\"1.1\"\n",
         std::nullopt},
        {"value under a subkey",
         "[HKEY_LOCAL_MACHINE\\Software\\Quorvex Ziv\\Spinvale Slots II\\Sub]\n\"Path\"=\"/x\"\n",
         std::nullopt},
        {"other hive", "[HKEY_CURRENT_USER\\Software\\Quorvex Ziv\\Spinvale Slots II]\n\"Path\"=\"/x\"\n",
         std::nullopt},
        {"CRLF", "[HKEY_LOCAL_MACHINE\\Software\\Quorvex Ziv\\Spinvale Slots II]\r\n\"Path\"=\"/x\"\r\n",
         "/x"},
        {"comments and blank lines", "; exported\n\n" + kKey + "; \"Path\"=\"/no\"\n\n\"Path\"=\"/yes\"\n",
         "/yes"},
        {"unknown escape", kKey + "\"Path\"=\"/a\\n\"\n", std::nullopt},
        {"no closing quote", kKey + "\"Path\"=\"/a\n", std::nullopt},
        {"text after the string", kKey + "\"Path\"=\"/a\" junk\n", std::nullopt},
        {"NUL inside", kKey + "\"Path\"=\"/a" + std::string(1, '\0') + "b\"\n", std::nullopt},
        {"empty file", "", std::nullopt},
    };
    PatchTrees trees;
    for (const Case& c : cases) {
        writeFile(trees.registryFile(), c.text);
        EXPECT_EQ(readInstallPath(trees.registryFile()), c.expected.value_or("")) << c.name;
        EXPECT_EQ(readFile(trees.registryFile()), c.text) << c.name << ": the file changed";
    }
}

// Registry exports are usually saved as UTF-16 with a byte-order mark.
std::string utf16(const std::string& ascii, bool bigEndian) {
    // The mark is U+FEFF, so its high byte FE comes first in big-endian text and last in
    // little-endian text.
    std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (char c : ascii) {
        // An ASCII character's high byte is zero: '/' becomes 00 2F or 2F 00. The braces make a
        // string of these two characters; parentheses would take the first as a repeat count.
        out += bigEndian ? std::string{'\0', c} : std::string{c, '\0'};
    }
    return out;
}

TEST(RegistryFile, Utf16FilesAreRead) {
    const std::string text =
        "Windows Registry Editor Version 5.00\r\n\r\n" + kKey + "\"Path\"=\"/opt/sv\"\r\n";
    // "/ü€𝄞" in UTF-16LE: a two-byte, a three-byte and a four-byte (surrogate pair) character.
    const std::string wide = std::string("\xFF\xFE", 2) + utf16(kKey + "\"Path\"=\"", false).substr(2) +
                             std::string("/\0\xFC\0\xAC\x20\x34\xD8\x1E\xDD", 10) +
                             utf16("\"\n", false).substr(2);
    // The substr(2) calls drop the mark from appended pieces, so it stands only at the front. The
    // pair D834 DD1E decodes to U+1D11E, which is F0 9D 84 9E in UTF-8. The odd file ends in half
    // a code unit, and the lone D800 is followed by a quote instead of a low surrogate; both are
    // refused.
    const Case cases[] = {
        {"little-endian", utf16(text, false), "/opt/sv"},
        {"big-endian", utf16(text, true), "/opt/sv"},
        {"beyond ASCII", wide, "/\xC3\xBC\xE2\x82\xAC\xF0\x9D\x84\x9E"},
        {"odd byte count", utf16(text, false) + "x", std::nullopt},
        {"lone surrogate",
         utf16(kKey + "\"Path\"=\"/", false) + std::string("\x00\xD8", 2) + utf16("\"\n", false).substr(2),
         std::nullopt},
    };
    PatchTrees trees;
    for (const Case& c : cases) {
        writeFile(trees.registryFile(), c.text);
        EXPECT_EQ(readInstallPath(trees.registryFile()), c.expected.value_or("")) << c.name;
    }
}

TEST(RegistryFile, OtherTypesAreNotStrings) {
    const auto key = platform::findRegistryKey(kKey + "\"A\"=dword:1\n\"B\"=\"b\"\n",
                                               "HKEY_LOCAL_MACHINE\\Software\\"
                                               "Quorvex Ziv\\Spinvale Slots II");
    ASSERT_TRUE(key);
    // Value names match without case, so "a" finds "A". The ASSERTs come first because the checks
    // below dereference both results.
    ASSERT_TRUE(key->query("a"));
    EXPECT_EQ(key->query("a")->type, platform::RegistryValueType::Other);
    EXPECT_EQ(key->query("B")->type, platform::RegistryValueType::String);
    EXPECT_FALSE(key->query("C"));
}

TEST(RegistryFile, FileThatCannotBeReadCreatesNothing) {
    PatchTrees trees;
    EXPECT_EQ(readInstallPath(trees.registryFile()), "");
    // The fixture makes the config directory but not the folder inside it, so a read that created
    // its path would show here.
    EXPECT_FALSE(fs::exists(trees.registryFile().parent_path())) << "nothing is created";

    fs::create_directories(trees.registryFile());  // a directory in the file's place
    EXPECT_EQ(readInstallPath(trees.registryFile()), "");
    // The directory has to go before writeFile can create a regular file under the same name.
    fs::remove(trees.registryFile());

    // The padding starts after the newline and consists of semicolons, so it is one long comment.
    // The text stays valid and only its size decides between the two results.
    const std::string valid = kKey + "\"Path\"=\"/x\"\n";
    writeFile(trees.registryFile(), valid + std::string(platform::kMaxRegistryFileSize - valid.size(), ';'));
    EXPECT_EQ(readInstallPath(trees.registryFile()), "/x") << "64 KiB is still read";
    writeFile(trees.registryFile(),
              valid + std::string(platform::kMaxRegistryFileSize + 1 - valid.size(), ';'));
    EXPECT_EQ(readInstallPath(trees.registryFile()), "") << "one byte over is unreadable";
}

TEST(RegistryFile, FileLivesInTheUsersConfigDirectory) {
    const char* oldHome = std::getenv("HOME");
    const char* oldXdg = std::getenv("XDG_CONFIG_HOME");
    // Copied because setenv and unsetenv may invalidate what getenv returned; the old pointers
    // serve below only to tell whether a variable was set.
    const std::string savedHome = oldHome ? oldHome : "", savedXdg = oldXdg ? oldXdg : "";

    ::setenv("HOME", "/home/me", 1);
    ::setenv("XDG_CONFIG_HOME", "/cfg", 1);
    EXPECT_EQ(platform::registryFilePath(), "/cfg/spinvale/registry.reg");
    ::setenv("XDG_CONFIG_HOME", "relative", 1);
    // A relative XDG_CONFIG_HOME is ignored, and the path falls back to .config below HOME as if
    // the variable were unset.
    EXPECT_EQ(platform::registryFilePath(), "/home/me/.config/spinvale/registry.reg");
    ::unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(platform::registryFilePath(), "/home/me/.config/spinvale/registry.reg");
    ::unsetenv("HOME");
    EXPECT_EQ(platform::registryFilePath(), "");
    // With neither variable usable there is no file path, and opening the key gives nothing.
    EXPECT_FALSE(platform::openRegistryKey(kInstallKey));

    // Both variables are unset by now, so one that was not set at the start needs no further step.
    if (oldHome) ::setenv("HOME", savedHome.c_str(), 1);
    if (oldXdg) ::setenv("XDG_CONFIG_HOME", savedXdg.c_str(), 1);
}

}  // namespace
