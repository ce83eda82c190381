#include "patcher/patch.h"

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>
#include <vector>

#include "platform/regular_file.h"

namespace fs = std::filesystem;

namespace {

class UniqueFd {
public:
    UniqueFd() = default;
    explicit UniqueFd(int fd) : fd_(fd) {}
    UniqueFd(UniqueFd&& other) noexcept : fd_(other.release()) {}
    UniqueFd& operator=(UniqueFd&& other) noexcept {
        if (this != &other) reset(other.release());
        return *this;
    }
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;
    ~UniqueFd() { reset(); }

    int get() const { return fd_; }
    int release() {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }
    void reset(int fd = -1) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = fd;
    }

private:
    int fd_ = -1;
};

struct Failure {
    std::string path;
    std::string reason;
};

// One row on its way in: the open source, the open destination directory and the names inside it.
struct Stage {
    UniqueFd source;
    fs::path sourcePath;
    UniqueFd dir;
    fs::path dirPath;
    std::string name;  // the destination's name as found in dir (its own case), or the row's when new
    mode_t mode = 0;
    std::string temp;  // the staged file's name in dir, once created
};

std::string errnoReason(int err) {
    if (err == ELOOP) return "is a symbolic link";
    return std::strerror(err);
}

// The entry of dir called name: that exact name when it exists, else the first one equal without case in
// the directory's own order, as the game's path resolver picks it. Empty when none.
std::string findEntry(int dir, const std::string& name) {
    struct stat st {};
    if (::fstatat(dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) return name;
    // A fresh descriptor, so the scan has its own position.
    const int scanFd = ::openat(dir, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (scanFd < 0) return {};
    DIR* scan = ::fdopendir(scanFd);
    if (!scan) {
        ::close(scanFd);
        return {};
    }
    std::string found;
    while (const dirent* entry = ::readdir(scan)) {
        if (::strcasecmp(entry->d_name, name.c_str()) == 0) {
            found = entry->d_name;
            break;
        }
    }
    ::closedir(scan);
    return found;
}

std::optional<Failure> openSource(const fs::path& sourceDir, const char* name, Stage& stage) {
    const fs::path path = sourceDir / name;
    stage.sourcePath = path;
    // No links followed: only a plain file is copied.
    mode_t refused = 0;
    stage.source.reset(platform::openRegularFile(path, O_NOFOLLOW, &refused));
    if (S_ISDIR(refused)) return Failure{path.string(), std::strerror(EISDIR)};
    if (refused) return Failure{path.string(), "not a regular file"};
    if (stage.source.get() < 0) return Failure{path.string(), errnoReason(errno)};
    struct stat st {};
    if (::fstat(stage.source.get(), &st) != 0) return Failure{path.string(), errnoReason(errno)};
    stage.mode = st.st_mode & 0777;
    return std::nullopt;
}

// Walks the destination's directories down from the install directory without following links, so
// nothing outside the installation can be reached through one planted inside it.
std::optional<Failure> openDestination(int installDir, const fs::path& installPath, const char* destination,
                                       Stage& stage) {
    std::vector<std::string> names;
    for (const char* p = destination; *p;) {
        const char* slash = std::strchr(p, '/');
        const size_t len = slash ? static_cast<size_t>(slash - p) : std::strlen(p);
        names.emplace_back(p, len);
        p += len + (slash ? 1 : 0);
    }
    const std::string fileName = names.back();
    names.pop_back();

    stage.dir.reset(::fcntl(installDir, F_DUPFD_CLOEXEC, 0));
    stage.dirPath = installPath;
    if (stage.dir.get() < 0) return Failure{installPath.string(), errnoReason(errno)};
    for (const std::string& want : names) {
        const std::string found = findEntry(stage.dir.get(), want);
        stage.dirPath /= found.empty() ? want : found;
        if (found.empty()) return Failure{stage.dirPath.string(), std::strerror(ENOENT)};
        UniqueFd next(
            ::openat(stage.dir.get(), found.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (next.get() < 0) return Failure{stage.dirPath.string(), errnoReason(errno)};
        stage.dir = std::move(next);
    }

    const std::string found = findEntry(stage.dir.get(), fileName);
    stage.name = found.empty() ? fileName : found;
    if (found.empty()) return std::nullopt;
    const fs::path path = stage.dirPath / stage.name;
    struct stat st {};
    if (::fstatat(stage.dir.get(), stage.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return Failure{path.string(), errnoReason(errno)};
    if (S_ISDIR(st.st_mode)) return Failure{path.string(), std::strerror(EISDIR)};
    // A replaced file hands on its permissions (the program stays executable); a link is replaced itself
    // and the new file keeps the source's.
    if (S_ISREG(st.st_mode)) {
        stage.mode = st.st_mode & 0777;
    } else if (!S_ISLNK(st.st_mode)) {
        return Failure{path.string(), "not a regular file"};
    }
    return std::nullopt;
}

ssize_t writeAll(const PatchOptions& options, int fd, const char* data, size_t size) {
    size_t done = 0;
    while (done < size) {
        const ssize_t n = options.write ? options.write(fd, data + done, size - done)
                                        : ::write(fd, data + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;
            return -1;
        }
        done += static_cast<size_t>(n);
    }
    return static_cast<ssize_t>(done);
}

// Writes the source into a new file beside the destination, created exclusively and never through a link,
// and forces it to the disk before it may replace anything.
std::optional<Failure> stageFile(const PatchOptions& options, Stage& stage, std::mt19937_64& names) {
    const fs::path path = stage.dirPath / stage.name;
    UniqueFd out;
    for (int attempt = 0; attempt < 100 && out.get() < 0; ++attempt) {
        char temp[40];
        std::snprintf(temp, sizeof temp, ".SVPatch-%016llx.tmp", static_cast<unsigned long long>(names()));
        out.reset(
            ::openat(stage.dir.get(), temp, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
        if (out.get() >= 0) stage.temp = temp;
        if (out.get() < 0 && errno != EEXIST) break;
    }
    if (out.get() < 0) return Failure{path.string(), errnoReason(errno)};

    std::vector<char> buffer(1 << 16);
    for (;;) {
        const ssize_t n = ::read(stage.source.get(), buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return Failure{stage.sourcePath.string(), errnoReason(errno)};
        if (n == 0) break;
        if (writeAll(options, out.get(), buffer.data(), static_cast<size_t>(n)) < 0)
            return Failure{path.string(), errnoReason(errno)};
    }
    if (::fchmod(out.get(), stage.mode) != 0 || ::fsync(out.get()) != 0 || ::close(out.release()) != 0)
        return Failure{path.string(), errnoReason(errno)};
    return std::nullopt;
}

void removeTemps(std::vector<Stage>& stages) {
    for (Stage& stage : stages) {
        if (!stage.temp.empty()) ::unlinkat(stage.dir.get(), stage.temp.c_str(), 0);
        stage.temp.clear();
    }
}

PatchOutcome failed(int row, Failure failure) {
    return {PatchResult::Failed, row, std::move(failure.path), std::move(failure.reason)};
}

}  // namespace

std::string readRegistryString(const std::optional<platform::RegistryKey>& key, std::string_view valueName,
                               size_t maxLength, std::string_view fallback) {
    if (key) {
        const std::optional<platform::RegistryValue> value = key->query(valueName);
        if (value && value->type == platform::RegistryValueType::String && !value->data.empty() &&
            value->data.size() <= maxLength)
            return value->data;
    }
    return std::string(fallback);
}

std::string readInstallPath(const fs::path& registryFile) {
    return readRegistryString(platform::openRegistryKey(registryFile, kInstallKey), kInstallValue,
                              kMaxInstallPathLength, "");
}

std::string readInstallPath() {
    return readInstallPath(platform::registryFilePath());
}

PatchOutcome copyPatchFiles(const std::string& installPath, const PatchOptions& options) {
    if (installPath.empty()) return {PatchResult::NotFound, 0, {}, {}};
    const UniqueFd installDir(::open(installPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (installDir.get() < 0) return failed(1, {installPath, errnoReason(errno)});

    std::vector<Stage> stages(kPatchFiles.size());
    for (size_t i = 0; i < kPatchFiles.size(); ++i) {
        std::optional<Failure> failure = openSource(options.sourceDir, kPatchFiles[i].source, stages[i]);
        if (!failure)
            failure = openDestination(installDir.get(), installPath, kPatchFiles[i].destination, stages[i]);
        if (failure) return failed(static_cast<int>(i + 1), std::move(*failure));
    }

    std::mt19937_64 names(std::random_device{}());
    for (size_t i = 0; i < stages.size(); ++i) {
        if (std::optional<Failure> failure = stageFile(options, stages[i], names)) {
            removeTemps(stages);
            return failed(static_cast<int>(i + 1), std::move(*failure));
        }
    }

    for (size_t i = 0; i < stages.size(); ++i) {
        Stage& stage = stages[i];
        if (::renameat(stage.dir.get(), stage.temp.c_str(), stage.dir.get(), stage.name.c_str()) != 0) {
            const Failure failure{(stage.dirPath / stage.name).string(), errnoReason(errno)};
            removeTemps(stages);
            return failed(static_cast<int>(i + 1), failure);
        }
        stage.temp.clear();
    }
    // The renames themselves reach the disk before success is reported.
    for (Stage& stage : stages) ::fsync(stage.dir.get());
    return {PatchResult::Patched, 0, {}, {}};
}
