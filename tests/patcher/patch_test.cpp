/*
 * Runs copyPatchFiles against throwaway trees and checks the reported result, row and path as well
 * as what is on disk afterwards. A test builds a PatchTrees, alters it to make one situation,
 * patches and then compares files, modes or whole snapshots. Where nothing may change, the
 * snapshot is taken after the alteration and before the patch, so equal snapshots also rule out
 * staging files left behind. Rows in a PatchOutcome count from 1 while kPatchFiles is indexed from
 * 0, so kPatchFiles[3] is row 4.
 */
#include "patcher/patch.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <functional>

#include "patch_trees.h"

namespace {

// The options come by value because sourceDir is overwritten here, whatever the caller put in it;
// other fields, such as an injected write, pass through untouched.
PatchOutcome patchTrees(const PatchTrees& trees, PatchOptions options = {}) {
    options.sourceDir = trees.patch();
    return copyPatchFiles(trees.install().string(), options);
}

TEST(Patch, AllSevenReplacedKeepingTheirModes) {
    PatchTrees trees;
    const PatchOutcome outcome = patchTrees(trees);
    ASSERT_EQ(outcome.result, PatchResult::Patched) << outcome.path << ": " << outcome.reason;
    EXPECT_TRUE(allPatched(trees));
    // The fixture gives the program 0700 in the patch folder and 0755 in the installation, and the
    // other files 0600 and 0644, so these two modes can only come from the replaced files.
    EXPECT_EQ(modeOf(trees.install() / "bin/Spinvale Slots II"), 0755u) << "the program stays executable";
    EXPECT_EQ(modeOf(trees.install() / kPatchFiles[0].destination), 0644u);
    EXPECT_EQ(leftoverTemps(trees.root()), "");
    EXPECT_EQ(readFile(trees.patch() / kPatchFiles[4].source), "new Spinvale Slots II") << "sources stay";
}

TEST(Patch, NewDestinationTakesTheSourcesModeWithoutSetId) {
    PatchTrees trees;
    fs::remove(trees.install() / "bin/Spinvale Slots II");
    // With the destination gone there is no old mode to keep. The source's 04750 carries the
    // set-user-ID bit, which must be dropped while the permission bits 0750 survive.
    fs::permissions(trees.patch() / "Spinvale Slots II", fs::perms(04750));
    ASSERT_EQ(patchTrees(trees).result, PatchResult::Patched);
    EXPECT_EQ(modeOf(trees.install() / "bin/Spinvale Slots II"), 0750u);
}

// Every failure before the renames leaves the installation exactly as it was.
TEST(Patch, FailuresReplaceNothing) {
    // A null setup leaves the tree intact, and a null write leaves options.write empty. The path
    // is compared by its ending because the root is a fresh mkdtemp name in each run.
    struct Case {
        const char* name;
        std::function<void(const PatchTrees&)> setup;
        int row;
        const char* path;  // the reported path ends so
        std::function<ssize_t(int, const void*, size_t)> write;
    };
    // Fails only call number failOnCall with ENOSPC and hands the rest to the real write. The
    // counter lives inside the closure, so copying the std::function into the options copies it
    // still at 0. With 5, each of the tiny files before it takes one write, so the failure falls
    // on row 5.
    const auto failWriteOnce = [](int failOnCall) {
        return [calls = 0, failOnCall](int fd, const void* data, size_t size) mutable -> ssize_t {
            if (++calls == failOnCall) {
                errno = ENOSPC;
                return -1;
            }
            return ::write(fd, data, size);
        };
    };
    const Case cases[] = {
        {"row 4's source missing", [](const PatchTrees& t) { fs::remove(t.patch() / kPatchFiles[3].source); },
         4, "patch/DederoRurevPayglass.psd", nullptr},
        {"a destination directory missing",
         [](const PatchTrees& t) { fs::remove_all(t.install() / "gfx/RidaZaZar"); }, 7,
         "install/gfx/RidaZaZar", nullptr},
        {"a source that is a link",
         [](const PatchTrees& t) {
             // The link points at a readable file, so a patcher that followed it would succeed;
             // the expected failure shows that the link itself is refused.
             fs::remove(t.patch() / kPatchFiles[1].source);
             fs::create_symlink(t.outside() / "keep.txt", t.patch() / kPatchFiles[1].source);
         },
         2, "patch/VedidevAderiraReelPlate.psd", nullptr},
        {"a source that is a directory",
         [](const PatchTrees& t) {
             fs::remove(t.patch() / kPatchFiles[6].source);
             fs::create_directory(t.patch() / kPatchFiles[6].source);
         },
         7, "patch/RidaZaZarPay.psd", nullptr},
        {"a destination that is a directory",
         [](const PatchTrees& t) {
             fs::remove(t.install() / "bin/Spinvale Slots II");
             fs::create_directory(t.install() / "bin/Spinvale Slots II");
         },
         5, "install/bin/Spinvale Slots II", nullptr},
        {"a destination directory that is a link out of the installation",
         [](const PatchTrees& t) {
             // The link's target is an existing directory below the root, so the snapshot would
             // also show a file written there.
             fs::remove_all(t.install() / "gfx/DederoRurev");
             fs::create_symlink(t.outside(), t.install() / "gfx/DederoRurev");
         },
         4, "install/gfx/DederoRurev", nullptr},
        {"the disk fills while staging row 5", nullptr, 5, "install/bin/Spinvale Slots II", failWriteOnce(5)},
        {"the install directory missing", [](const PatchTrees& t) { fs::remove_all(t.install()); }, 1,
         "install", nullptr},
    };
    for (const Case& c : cases) {
        PatchTrees trees;
        if (c.setup) c.setup(trees);
        // Taken after setup, so the damage done by the case itself does not count as a change.
        const auto before = snapshot(trees.root());
        PatchOptions options;
        options.write = c.write;
        const PatchOutcome outcome = patchTrees(trees, options);
        EXPECT_EQ(outcome.result, PatchResult::Failed) << c.name;
        EXPECT_EQ(outcome.row, c.row) << c.name;
        EXPECT_TRUE(outcome.path.ends_with(c.path)) << c.name << ": " << outcome.path;
        EXPECT_FALSE(outcome.reason.empty()) << c.name;
        EXPECT_EQ(snapshot(trees.root()), before) << c.name << ": something changed";
    }
}

TEST(Patch, ReadOnlyDestinationDirectoryReplacesNothing) {
    // Root is not held back by the permission bits, so the 0555 directory below would not make the
    // patch fail.
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes into read-only directories; the injected write failure covers it";
    PatchTrees trees;
    fs::permissions(trees.install() / "gfx/Zerarovo Dudev", fs::perms(0555));
    const auto before = snapshot(trees.root());
    const PatchOutcome outcome = patchTrees(trees);
    EXPECT_EQ(outcome.result, PatchResult::Failed);
    EXPECT_EQ(outcome.row, 6);
    EXPECT_EQ(outcome.reason, "Permission denied");
    EXPECT_EQ(snapshot(trees.root()), before);
    // Gives write permission back so that the destructor's remove_all can delete the directory's
    // contents. The checks above are EXPECTs, so a failed one does not skip this.
    fs::permissions(trees.install() / "gfx/Zerarovo Dudev", fs::perms(0755));
}

TEST(Patch, LinkAtTheDestinationIsReplacedNotWrittenThrough) {
    PatchTrees trees;
    const fs::path dest = trees.install() / kPatchFiles[2].destination;
    fs::remove(dest);
    fs::create_symlink(trees.outside() / "keep.txt", dest);
    ASSERT_EQ(patchTrees(trees).result, PatchResult::Patched);
    // Writing through the link would have put the patch's bytes into this file.
    EXPECT_EQ(readFile(trees.outside() / "keep.txt"), "outside");
    EXPECT_FALSE(fs::is_symlink(dest));
    EXPECT_TRUE(allPatched(trees));
    // The link's target is 0644 and the source 0600, so 0600 shows that the mode was not taken
    // from the target.
    EXPECT_EQ(modeOf(dest), 0600u) << "a replaced link hands on no mode: the source's";
}

TEST(Patch, GamePathsMatchWithoutCase) {
    PatchTrees trees;
    // An install whose directories and files are cased otherwise, as a copied Windows tree may be.
    fs::rename(trees.install() / "gfx/DederoRurev", trees.install() / "gfx/DEDERORUREV");
    // The renames go from the inside out: this path already uses the directory's new name, and gfx
    // itself comes last because its rename changes the paths of the others. The test relies on a
    // file system that tells case apart.
    fs::rename(trees.install() / "gfx/DEDERORUREV/DederoRurevPayglass.psd",
               trees.install() / "gfx/DEDERORUREV/dederorurevpayglass.PSD");
    fs::rename(trees.install() / "gfx", trees.install() / "Gfx");
    ASSERT_EQ(patchTrees(trees).result, PatchResult::Patched);
    EXPECT_EQ(readFile(trees.install() / "Gfx/DEDERORUREV/dederorurevpayglass.PSD"),
              "new DederoRurevPayglass.psd");
    EXPECT_FALSE(fs::exists(trees.install() / "gfx"));
    EXPECT_FALSE(fs::exists(trees.install() / "Gfx/DEDERORUREV/DederoRurevPayglass.psd")) << "no twin";
    // Counting the entries catches a second copy under yet another casing and a leftover staging
    // file alike.
    EXPECT_EQ(
        std::distance(fs::directory_iterator(trees.install() / "Gfx/DEDERORUREV"), fs::directory_iterator()),
        1);
}

TEST(Patch, ExactNameWinsOverOtherCase) {
    PatchTrees trees;
    const fs::path exact = trees.install() / kPatchFiles[6].destination;
    // Puts a second file beside the exact name, differing only in case, so that a caseless search
    // has two candidates.
    writeFile(exact.parent_path() / "RIDAZAZARPAY.PSD", "twin");
    ASSERT_EQ(patchTrees(trees).result, PatchResult::Patched);
    EXPECT_EQ(readFile(exact), "new RidaZaZarPay.psd");
    EXPECT_EQ(readFile(exact.parent_path() / "RIDAZAZARPAY.PSD"), "twin");
}

TEST(Patch, EmptyInstallPathIsNotFound) {
    PatchTrees trees;
    const auto before = snapshot(trees.root());
    // An empty path gives NotFound, unlike a path whose directory is missing, which the failure
    // table expects as Failed at row 1.
    EXPECT_EQ(copyPatchFiles("").result, PatchResult::NotFound);
    EXPECT_EQ(snapshot(trees.root()), before);
}

}  // namespace
