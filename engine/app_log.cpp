#include "engine/app_log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

int Log::open(const char* name) {
    name_ = name ? name : "";
    // Without blocking: a FIFO in its place (no reader) fails at once instead of hanging start-up.
    const int fd = ::open(name_.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0644);
    if (fd < 0) return 12;
    struct stat st {};
    const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    if (regular && ::ftruncate(fd, 0) != 0) {
        ::close(fd);
        return 12;
    }
    ::close(fd);
    return regular ? 0 : 12;
}

Log appLog;
