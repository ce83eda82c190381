#include "engine/app_log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace {

bool isRegular(int fd) {
    struct stat st {};
    return ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

int Log::open(const char* name) {
    std::lock_guard<std::mutex> lock(mutex_);
    name_ = name ? name : "";
    path_.clear();
    said_.clear();
    // Without blocking: a FIFO in its place (no reader) fails at once instead of hanging start-up.
    const int fd = ::open(name_.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0644);
    if (fd < 0) return 12;
    const bool regular = isRegular(fd);
    if (regular && ::ftruncate(fd, 0) != 0) {
        ::close(fd);
        return 12;
    }
    ::close(fd);
    if (!regular) return 12;
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(name_, ec);
    path_ = ec ? name_ : absolute.string();
    return 0;
}

void Log::noteOnce(const std::string& line) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!said_.insert(line).second) return;
    std::fprintf(stderr, "%s\n", line.c_str());
    if (path_.empty()) return;
    // Appended, never created: a log removed meanwhile stays removed.
    const int fd = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return;
    if (isRegular(fd)) {
        const std::string text = line + "\n";
        // A short or failed write leaves the notice on standard error alone; there is nowhere else to say it.
        [[maybe_unused]] const ssize_t written = ::write(fd, text.data(), text.size());
    }
    ::close(fd);
}

Log appLog;
