#include "engine/gamepath.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <system_error>

namespace fs = std::filesystem;

namespace {

bool equalsNoCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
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

}  // namespace

fs::path resolveGamePath(const std::string& gamePath) {
    const bool absolute = !gamePath.empty() && (gamePath[0] == '/' || gamePath[0] == '\\');
    fs::path result = absolute ? fs::path("/") : fs::path();
    bool matching = true;  // every component so far exists on disk
    std::error_code ec;
    for (const std::string& part : splitPath(gamePath)) {
        if (part == "." || part == ".." || !matching) {
            result /= part;
            continue;
        }
        const fs::path dir = result.empty() ? fs::path(".") : result;
        if (fs::exists(dir / part, ec)) {
            result /= part;
            continue;
        }
        std::string found;
        for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
            const std::string name = it->path().filename().string();
            if (equalsNoCase(name, part)) {
                found = name;
                break;
            }
        }
        if (found.empty()) {
            matching = false;
            result /= part;
        } else {
            result /= found;
        }
    }
    return result;
}

std::FILE* openRegularFile(const std::filesystem::path& path, const char* mode) {
    if (!mode || mode[0] != 'r' || std::strchr(mode, '+')) return std::fopen(path.c_str(), mode);
    // Opening a FIFO or a device for reading can block forever: open without blocking, check, then read.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return nullptr;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        errno = ENOENT;  // anything but a regular file is treated as missing
        return nullptr;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    std::FILE* file = ::fdopen(fd, mode);
    if (!file) ::close(fd);
    return file;
}

std::FILE* openGameFile(const std::string& gamePath, const char* mode) {
    return openRegularFile(resolveGamePath(gamePath), mode);
}

bool gameFileExists(const std::string& gamePath) {
    std::error_code ec;
    return fs::exists(resolveGamePath(gamePath), ec);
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
    return fs::remove(p, ec);
}
