#pragma once
// Temporary trees for the patch program's tests: an installed game, a patch folder and a config directory.
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "patcher/patch.h"

namespace fs = std::filesystem;

inline void writeFile(const fs::path& path, const std::string& bytes, fs::perms mode = fs::perms(0644)) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
    fs::permissions(path, mode);
}

inline std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

inline unsigned modeOf(const fs::path& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return 0;
    return st.st_mode & 07777;
}

// Everything below root as "relative path" -> what it is (type, mode, bytes or link target), links
// unfollowed.
inline std::map<std::string, std::string> snapshot(const fs::path& root) {
    std::map<std::string, std::string> out;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& p = it->path();
        const std::string key = fs::relative(p, root).string();
        const std::string mode = std::to_string(modeOf(p));
        if (it->is_symlink()) {
            out[key] = "link " + fs::read_symlink(p).string();
        } else if (it->is_directory()) {
            out[key] = "dir " + mode;
        } else {
            out[key] = "file " + mode + " " + readFile(p);
        }
    }
    return out;
}

// <root>/install: the game with the old files; <root>/patch: the new files; <root>/config: the registry's
// home; <root>/outside: a place no patch may touch.
class PatchTrees {
public:
    PatchTrees() {
        char pattern[] = "/tmp/svpatch-XXXXXX";
        root_ = ::mkdtemp(pattern);
        for (const PatchFile& file : kPatchFiles) {
            const bool program = fs::path(file.source).extension().empty();
            writeFile(install() / file.destination, std::string("old ") + file.source,
                      fs::perms(program ? 0755 : 0644));
            writeFile(patch() / file.source, std::string("new ") + file.source,
                      fs::perms(program ? 0700 : 0600));
        }
        writeFile(outside() / "keep.txt", "outside");
        fs::create_directories(config());
    }
    ~PatchTrees() {
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    PatchTrees(const PatchTrees&) = delete;
    PatchTrees& operator=(const PatchTrees&) = delete;

    const fs::path& root() const { return root_; }
    fs::path install() const { return root_ / "install"; }
    fs::path patch() const { return root_ / "patch"; }
    fs::path config() const { return root_ / "config"; }
    fs::path outside() const { return root_ / "outside"; }
    fs::path registryFile() const { return config() / "spinvale" / "registry.reg"; }

    void writeRegistry(const std::string& installPath) const {
        writeFile(registryFile(),
                  "[HKEY_LOCAL_MACHINE\\Software\\Quorvex Ziv\\Spinvale Slots II]\n\"Path\"=\"" +
                      installPath + "\"\n");
    }

private:
    fs::path root_;
};

// True when every row's destination holds its new bytes.
inline bool allPatched(const PatchTrees& trees) {
    for (const PatchFile& file : kPatchFiles)
        if (readFile(trees.install() / file.destination) != std::string("new ") + file.source) return false;
    return true;
}

// Names of files left by staging anywhere below root.
inline std::string leftoverTemps(const fs::path& root) {
    std::string names;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.path().filename().string().rfind(".SVPatch-", 0) == 0) names += entry.path().string() + " ";
    return names;
}
