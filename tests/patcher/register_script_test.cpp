// scripts/register.sh, which run.sh uses to register its data tree as an installer would: SVPatch then
// finds that tree, and a registry file already there is left alone.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "patch_trees.h"
#include "patcher/patch.h"

namespace {

std::string quoted(const std::string& s) {
    std::string out = "'";
    for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// Runs the script; its standard output goes to *said when given.
int registerTree(const PatchTrees& trees, const fs::path& dir, std::string* said = nullptr) {
    const fs::path out = trees.root() / "register.out";
    const std::string command = "XDG_CONFIG_HOME=" + quoted(trees.config().string()) + " bash " +
                                quoted(SV_REGISTER_SCRIPT) + " " + quoted(dir.string()) + " >" +
                                quoted(out.string());
    const int status = std::system(command.c_str());
    if (said) *said = readFile(out);
    fs::remove(out);
    return status;
}

TEST(RegisterScript, AMissingRegistryFileIsWrittenForSvPatch) {
    PatchTrees trees;
    // Quotes, backslashes and spaces survive the file's escapes.
    const fs::path tree = trees.root() / "my \"games\" \\ here";
    fs::create_directories(tree / "bin");
    ASSERT_EQ(registerTree(trees, tree), 0);
    EXPECT_EQ(readInstallPath(trees.registryFile()), fs::canonical(tree).string());
}

// An existing file is left alone; when it names another tree, one line says which tree SVPatch will patch.
TEST(RegisterScript, AnExistingRegistryFileIsNeverOverwritten) {
    PatchTrees trees;
    fs::create_directories(trees.install());
    const fs::path other = trees.root() / "other \"tree\"";
    const std::string key = "[HKEY_LOCAL_MACHINE\\Software\\Quorvex Ziv\\Spinvale Slots II]\r\n";
    const std::string installed = fs::canonical(trees.install()).string();
    struct Case {
        const char* name;
        std::string file;
        std::string said;  // the whole output
    };
    const Case cases[] = {
        {"names this tree", key + "\"Path\"=\"" + installed + "\"\r\n", ""},
        {"names another tree, the later value counting",
         key + "\"Path\"=\"" + installed + "\"\r\n\"path\"=\"" + trees.root().string() +
             "/other \\\"tree\\\"\"\r\n",
         "register.sh: SVPatch will patch " + other.string() + ", which " + trees.registryFile().string() +
             " names, not " + installed + " (file left unchanged)\n"},
        {"names nothing", "; the player's own\n",
         "register.sh: " + trees.registryFile().string() +
             " names no game folder this script can read (file left unchanged; " + installed +
             " not registered)\n"},
    };
    for (const Case& c : cases) {
        writeFile(trees.registryFile(), c.file);
        std::string said;
        ASSERT_EQ(registerTree(trees, trees.install(), &said), 0) << c.name;
        EXPECT_EQ(said, c.said) << c.name;
        EXPECT_EQ(readFile(trees.registryFile()), c.file) << c.name;
    }
}

}  // namespace
