#include "engine/app_log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/gamepath.h"

namespace {

// Why the file described is not a log of the game's own, or "" when it is one: a regular file with no
// other name. Nothing needs the log to be reached through a link, and emptying a link or a second name of
// a file (a save, the last-player note) would empty that file.
std::string whyNotOwnLog(const struct stat& st) {
    if (!S_ISREG(st.st_mode)) return isNotRegular(st.st_mode & S_IFMT);
    if (st.st_nlink > 1) return "has " + std::to_string(st.st_nlink) + " names (hard links), not one";
    return "";
}

std::string whyNotOwnLog(int fd) {
    struct stat st {};
    return ::fstat(fd, &st) != 0 ? std::string("cannot be checked: ") + std::strerror(errno)
                                 : whyNotOwnLog(st);
}

}  // namespace

int Log::open(const char* name) {
    std::string notice;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        name_ = name ? name : "";
        path_.clear();
        said_.clear();
        std::string refused;
        if (openOwn(refused)) {
            std::error_code ec;
            const std::filesystem::path absolute = std::filesystem::absolute(name_, ec);
            path_ = ec ? name_ : absolute.string();
            return 0;
        }
        // The system refused it (a read-only install): a matter of course there, not worth a line a start.
        if (refused.empty()) return 12;
        notice = "Log file " + shownFilePath(name_) + " " + refused + "; no log is kept";
    }
    noteOnce(notice);
    return 12;
}

bool Log::openOwn(std::string& refused) {
    // Whatever is there and not the game's own log is looked at only, never opened: a FIFO's reader would
    // see its end, a device might act on being opened.
    struct stat st {};
    if (::lstat(name_.c_str(), &st) == 0) {
        refused = S_ISLNK(st.st_mode) ? isNotRegular(S_IFLNK) : whyNotOwnLog(st);
        if (!refused.empty()) return false;
    }
    // Not followed (a link put in its place meanwhile, a dangling one too, fails), never truncated on
    // opening: its type is checked on the descriptor first. Without blocking: a FIFO put there meanwhile
    // (no reader) fails at once instead of hanging start-up.
    const int fd =
        ::open(name_.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0644);
    if (fd < 0) {
        if (errno == ELOOP) {
            refused = isNotRegular(S_IFLNK);
        } else if (::lstat(name_.c_str(), &st) == 0) {
            refused = whyNotOwnLog(st);
        }
        return false;
    }
    refused = whyNotOwnLog(fd);
    const bool emptied = refused.empty() && ::ftruncate(fd, 0) == 0;
    ::close(fd);
    return emptied;
}

void Log::noteOnce(const std::string& line) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!said_.insert(line).second) return;
    std::fprintf(stderr, "%s\n", line.c_str());
    if (path_.empty()) return;
    // Appended, never created: a log removed meanwhile stays removed. A link or a second name put in its
    // place since is not written through.
    const int fd =
        ::open(path_.c_str(), O_WRONLY | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return;
    if (whyNotOwnLog(fd).empty()) {
        const std::string text = line + "\n";
        // A short or failed write leaves the notice on standard error alone; there is nowhere else to say it.
        [[maybe_unused]] const ssize_t written = ::write(fd, text.data(), text.size());
    }
    ::close(fd);
}

Log appLog;
