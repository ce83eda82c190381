// The built SVPatch run headless as a player would: the patch folder as working directory, the registry
// file in a temporary config directory, the answer typed on standard input.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "patch_trees.h"
#include "patcher/dialog.h"

namespace {

// The status stays -1 when the fork fails or the program is ended by a signal, so neither can pass
// for an exit code.
struct ProgramRun {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs the program to its end with standard input, output and error tied to files in the tree's
// root. The input is a regular file, so the program meets end of input after the given text and
// cannot wait for more.
ProgramRun runSvPatch(const PatchTrees& trees, const std::string& input, const char* option = nullptr) {
    const fs::path in = trees.root() / "stdin.txt", out = trees.root() / "stdout.txt",
                   err = trees.root() / "stderr.txt";
    writeFile(in, input);
    // The environment is built afresh instead of inherited: the dummy drivers need no display or
    // sound device, and both directories point into the tree, so the user's own registry file is
    // not found.
    std::vector<std::string> env = {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy",
                                    "XDG_CONFIG_HOME=" + trees.config().string(),
                                    "HOME=" + trees.root().string()};
    // Passed on only when set.
    for (const char* name : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "PATH"})
        if (const char* value = std::getenv(name)) env.push_back(std::string(name) + "=" + value);
    // The pointers refer into the strings of env, so env must not grow or change after this loop.
    // execve needs the null at the end.
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string exe = SV_PATCH_EXE;
    std::string arg = option ? option : "";
    // Without an option the second entry is null and ends the argument list early.
    char* argv[] = {exe.data(), option ? arg.data() : nullptr, nullptr};

    const pid_t pid = ::fork();
    // The child leaves by execve or _exit, so it cannot return into the test runner or flush
    // output buffers copied from the parent. A failed redirection, chdir or execve shows up as
    // status 127, which no test here expects.
    if (pid == 0) {
        const int fdIn = ::open(in.c_str(), O_RDONLY);
        const int fdOut = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int fdErr = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fdIn < 0 || fdOut < 0 || fdErr < 0 || ::dup2(fdIn, 0) < 0 || ::dup2(fdOut, 1) < 0 ||
            ::dup2(fdErr, 2) < 0 || ::chdir(trees.patch().c_str()) != 0)
            ::_exit(127);
        ::execve(argv[0], argv, envp.data());
        ::_exit(127);
    }
    ProgramRun run;
    int wstatus = 0;
    if (pid > 0 && ::waitpid(pid, &wstatus, 0) == pid && WIFEXITED(wstatus))
        run.status = WEXITSTATUS(wstatus);
    run.out = readFile(out);
    run.err = readFile(err);
    // Removed so that tests can compare snapshots of the whole root from before and after the run.
    fs::remove(in);
    fs::remove(out);
    fs::remove(err);
    return run;
}

TEST(SvPatchProgram, PatchesOnEnter) {
    PatchTrees trees;
    trees.writeRegistry(trees.install().string());
    const ProgramRun run = runSvPatch(trees, "\n");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(allPatched(trees));
    // Compares the whole of standard error, so an extra warning would fail the test; the dialog
    // text is only searched for in the output.
    EXPECT_EQ(run.err, std::string("SVPatch: ") + kPatchedMessage + "\n");
    EXPECT_NE(run.out.find(kDialogText), std::string::npos);
}

TEST(SvPatchProgram, MissingSourceChangesNothing) {
    PatchTrees trees;
    trees.writeRegistry(trees.install().string());
    fs::remove(trees.patch() / kPatchFiles[3].source);
    const auto before = snapshot(trees.install());
    const ProgramRun run = runSvPatch(trees, "a\n");
    // A failed patch exits with 2, while an installation that is not found gives 1. Standard error
    // names the file and the system's reason as well as the general message.
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("DederoRurevPayglass.psd: No such file or directory\n"), std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find(std::string("SVPatch: ") + kProblemMessage + "\n"), std::string::npos) << run.err;
    EXPECT_EQ(snapshot(trees.install()), before);
}

TEST(SvPatchProgram, NoRegistryFileIsNotFound) {
    PatchTrees trees;
    const auto before = snapshot(trees.root());
    // The fixture creates an empty config directory, so leaving out writeRegistry is enough to
    // have no registry file.
    const ProgramRun run = runSvPatch(trees, "\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, std::string("SVPatch: ") + kNotFoundMessage + "\n");
    EXPECT_EQ(snapshot(trees.root()), before) << "nothing created, nothing copied";
}

TEST(SvPatchProgram, ExitAndEndOfInputChangeNothing) {
    for (const char* input : {"x\n", ""}) {
        PatchTrees trees;
        trees.writeRegistry(trees.install().string());
        const auto before = snapshot(trees.root());
        const ProgramRun run = runSvPatch(trees, input);
        // A successful patch exits with 0 too, so the empty standard error and the unchanged tree
        // are what tell the two apart.
        EXPECT_EQ(run.status, 0) << '"' << input << '"';
        EXPECT_EQ(run.err, "") << '"' << input << '"';
        EXPECT_EQ(snapshot(trees.root()), before) << '"' << input << '"';
    }
}

// Options: help is asked for (status 0, nothing patched); anything else is a usage error.
TEST(SvPatchProgram, HelpPrintsUsageAndPatchesNothing) {
    struct Case {
        const char* option;
        int status;
        bool usageOnStdout;
    };
    for (const Case& c : {Case{"--help", 0, true}, Case{"-h", 0, true}, Case{"--bogus", kExitUsage, false}}) {
        PatchTrees trees;
        trees.writeRegistry(trees.install().string());
        const auto before = snapshot(trees.root());
        // The registry is valid and the input is the Enter that patches in PatchesOnEnter, so a
        // program that ignored the option would change the tree.
        const ProgramRun run = runSvPatch(trees, "\n", c.option);
        EXPECT_EQ(run.status, c.status) << c.option;
        const std::string& usage = c.usageOnStdout ? run.out : run.err;
        EXPECT_NE(usage.find("usage: SVPatch"), std::string::npos) << c.option << ": " << usage;
        // The usage text has to show the path that results from this run's XDG_CONFIG_HOME.
        EXPECT_NE(usage.find(trees.registryFile().string()), std::string::npos) << c.option;
        EXPECT_EQ(snapshot(trees.root()), before) << c.option;
    }
}

}  // namespace
