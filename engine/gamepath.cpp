#include "engine/gamepath.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <memory>
#include <mutex>
#include <system_error>
#include <unordered_map>
#include <unordered_set>

#include "platform/regular_file.h"

namespace fs = std::filesystem;

namespace {

std::string foldCase(const std::string& name) {
    std::string folded = name;
    for (char& c : folded) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return folded;
}

// One directory's names as one reading of it gave them.
struct Listing {
    std::unordered_set<std::string> exact;
    std::unordered_map<std::string, std::string> folded;  // lower case -> the first such name listed
};

// Each directory is read once, not looked at per path component per file. The data tree does not change
// while the game runs; what does (a save written, a file a test creates) is a name a listing lacks, and a
// name missing from a listing has that directory read again before it counts as missing. A listed name
// that has gone since fails where it is opened, and the listings are read again then.
struct ListingCache {
    std::mutex mutex;  // the loader threads resolve paths too
    std::unordered_map<std::string, std::shared_ptr<const Listing>> byDirectory;  // working dir '\0' dir
};

ListingCache& listingCache() {
    static ListingCache& cache = *new ListingCache;  // never destroyed: static destructors may still look
    return cache;
}

std::shared_ptr<const Listing> readListing(const fs::path& dir) {
    auto listing = std::make_shared<Listing>();
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        listing->folded.emplace(foldCase(name), name);
        listing->exact.insert(std::move(name));
    }
    return listing;
}

// The name in dir that part names (itself first, else its first case-insensitive match), or "".
std::string findInDirectory(const std::string& key, const fs::path& dir, const std::string& part) {
    ListingCache& cache = listingCache();
    const auto lookUp = [&](const Listing& listing) -> std::string {
        if (listing.exact.count(part)) return part;
        const auto found = listing.folded.find(foldCase(part));
        return found == listing.folded.end() ? std::string() : found->second;
    };
    std::shared_ptr<const Listing> listing;
    {
        std::lock_guard<std::mutex> lock(cache.mutex);
        const auto found = cache.byDirectory.find(key);
        if (found != cache.byDirectory.end()) listing = found->second;
    }
    if (listing) {
        std::string name = lookUp(*listing);
        if (!name.empty()) return name;
    }
    listing = readListing(dir);
    {
        std::lock_guard<std::mutex> lock(cache.mutex);
        cache.byDirectory[key] = listing;
    }
    return lookUp(*listing);
}

void forgetListings() {
    ListingCache& cache = listingCache();
    std::lock_guard<std::mutex> lock(cache.mutex);
    cache.byDirectory.clear();
}

// '*' any run, '?' one character; case-insensitive.
bool wildcardMatch(const char* pattern, const char* name) {
    const char* starP = nullptr;
    const char* starN = nullptr;
    while (*name) {
        if (*pattern == '*') {
            starP = pattern++;
            starN = name;
        } else if (*pattern == '?' || std::tolower(static_cast<unsigned char>(*pattern)) ==
                                          std::tolower(static_cast<unsigned char>(*name))) {
            ++pattern;
            ++name;
        } else if (starP) {
            pattern = starP + 1;
            name = ++starN;
        } else {
            return false;
        }
    }
    while (*pattern == '*') ++pattern;
    return *pattern == 0;
}

std::vector<std::string> splitPath(const std::string& gamePath) {
    std::vector<std::string> parts;
    std::string part;
    for (char c : gamePath) {
        if (c == '\\' || c == '/') {
            if (!part.empty()) parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    if (!part.empty()) parts.push_back(part);
    return parts;
}

struct Resolved {
    fs::path path;
    bool found = false;  // every name was listed in its directory
};

Resolved resolve(const std::string& gamePath) {
    const bool absolute = !gamePath.empty() && (gamePath[0] == '/' || gamePath[0] == '\\');
    Resolved r;
    r.path = absolute ? fs::path("/") : fs::path();
    r.found = true;
    char cwd[4096];
    const std::string base = absolute ? std::string() : std::string(getcwd(cwd, sizeof cwd) ? cwd : "");
    for (const std::string& part : splitPath(gamePath)) {
        if (part == "." || part == ".." || !r.found) {
            r.path /= part;
            continue;
        }
        const fs::path dir = r.path.empty() ? fs::path(".") : r.path;
        const std::string name = findInDirectory(base + '\0' + dir.string(), dir, part);
        if (name.empty()) {
            r.found = false;
            r.path /= part;
        } else {
            r.path /= name;
        }
    }
    return r;
}

}  // namespace

fs::path resolveGamePath(const std::string& gamePath) {
    return resolve(gamePath).path;
}

std::FILE* openRegularFile(const std::filesystem::path& path, const char* mode) {
    if (!mode || mode[0] != 'r' || std::strchr(mode, '+')) return std::fopen(path.c_str(), mode);
    const int fd = platform::openRegularFile(path);
    if (fd < 0) return nullptr;
    std::FILE* file = ::fdopen(fd, mode);
    if (!file) ::close(fd);
    return file;
}

std::FILE* openGameFile(const std::string& gamePath, const char* mode) {
    const Resolved r = resolve(gamePath);
    std::FILE* file = openRegularFile(r.path, mode);
    if (file || !r.found) return file;
    // Listed, yet gone: the listings are out of date.
    forgetListings();
    return openRegularFile(resolveGamePath(gamePath), mode);
}

namespace {

const char* fileKind(mode_t type) {
    switch (type) {
        case S_IFDIR:
            return "a directory";
        case S_IFIFO:
            return "a FIFO";
        case S_IFCHR:
            return "a character device";
        case S_IFBLK:
            return "a block device";
        case S_IFSOCK:
            return "a socket";
        case S_IFLNK:
            return "a symbolic link";
        default:
            return "an unknown kind of file";
    }
}

std::string cannotBeRead(int error) {
    return std::string("cannot be read: ") + std::strerror(error);
}

int openReading(const fs::path& path, std::string& whyNot) {
    mode_t refused = 0;
    const int fd = platform::openRegularFile(path, 0, &refused);
    if (fd >= 0) {
        whyNot.clear();
    } else if (refused != 0) {
        whyNot = isNotRegular(refused);
    } else if (errno == ENOENT) {
        whyNot.clear();
    } else {
        // A socket does not open at all (ENXIO): it is said by its type, as a listing that never opens it
        // says it, so one file gets one wording.
        const int error = errno;
        struct stat st {};
        whyNot = ::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode) ? isNotRegular(st.st_mode & S_IFMT)
                                                                        : cannotBeRead(error);
    }
    return fd;
}

std::FILE* readingStream(int fd) {
    if (fd < 0) return nullptr;
    std::FILE* file = ::fdopen(fd, "rb");
    if (!file) ::close(fd);
    return file;
}

}  // namespace

std::string isNotRegular(mode_t type) {
    return std::string("is ") + fileKind(type) + ", not a regular file";
}

std::FILE* openGameFileForReading(const std::string& gamePath, std::string& whyNot) {
    const Resolved r = resolve(gamePath);
    std::FILE* file = readingStream(openReading(r.path, whyNot));
    if (file || !r.found || !whyNot.empty()) return file;
    forgetListings();
    return readingStream(openReading(resolveGamePath(gamePath), whyNot));
}

std::string whyNotRegular(const fs::path& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return errno == ENOENT ? "" : cannotBeRead(errno);
    return S_ISREG(st.st_mode) ? "" : isNotRegular(st.st_mode & S_IFMT);
}

bool gameFileExists(const std::string& gamePath) {
    std::error_code ec;
    Resolved r = resolve(gamePath);
    if (r.found && !fs::exists(r.path, ec)) {
        forgetListings();
        r = resolve(gamePath);
    }
    return r.found && fs::exists(r.path, ec);
}

std::vector<std::string> listGameDirectory(const std::string& gameDir, const std::string& pattern) {
    std::vector<std::string> names;
    std::error_code ec;
    const fs::path dir = resolveGamePath(gameDir);
    for (fs::directory_iterator it(dir.empty() ? fs::path(".") : dir, ec), end; !ec && it != end;
         it.increment(ec)) {
        std::error_code typeEc;
        if (!it->is_regular_file(typeEc)) continue;
        const std::string name = it->path().filename().string();
        if (wildcardMatch(pattern.c_str(), name.c_str())) names.push_back(name);
    }
    return names;
}

bool deleteGameFile(const std::string& gamePath) {
    std::error_code ec;
    const fs::path p = resolveGamePath(gamePath);
    if (!fs::is_regular_file(p, ec)) return false;
    const bool removed = fs::remove(p, ec);
    forgetListings();
    return removed;
}

std::string shownFilePath(const fs::path& path) {
    std::error_code ec;
    const fs::path dir = path.parent_path().empty() ? fs::path(".") : path.parent_path();
    fs::path shown = fs::weakly_canonical(dir, ec);
    if (ec) shown = fs::absolute(dir, ec).lexically_normal();
    if (ec) shown = dir;
    return (shown / path.filename()).string();
}

std::string shownGamePath(const std::string& gamePath) {
    return shownFilePath(resolveGamePath(gamePath));
}
