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

int registerTree(const PatchTrees& trees, const fs::path& dir) {
    const std::string command = "XDG_CONFIG_HOME=" + quoted(trees.config().string()) + " bash " +
                                quoted(SV_REGISTER_SCRIPT) + " " + quoted(dir.string()) + " >/dev/null";
    return std::system(command.c_str());
}

TEST(RegisterScript, AMissingRegistryFileIsWrittenForSvPatch) {
    PatchTrees trees;
    // Quotes, backslashes and spaces survive the file's escapes.
    const fs::path tree = trees.root() / "my \"games\" \\ here";
    fs::create_directories(tree / "bin");
    ASSERT_EQ(registerTree(trees, tree), 0);
    EXPECT_EQ(readInstallPath(trees.registryFile()), fs::canonical(tree).string());
}

TEST(RegisterScript, AnExistingRegistryFileIsNeverOverwritten) {
    PatchTrees trees;
    fs::create_directories(trees.install());
    const std::string mine = "; the player's own\n";
    writeFile(trees.registryFile(), mine);
    ASSERT_EQ(registerTree(trees, trees.install()), 0);
    EXPECT_EQ(readFile(trees.registryFile()), mine);
}

}  // namespace
