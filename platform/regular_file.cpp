/*
 * Opens a path for reading, then checks the descriptor itself; a failure after the open closes it
 * before returning -1.
 */
#include "platform/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

namespace {
int closeFailing(int fd, int error) {
    ::close(fd);
    // Set after close, which may change errno itself.
    errno = error;
    return -1;
}
}  // namespace

int openRegularFile(const std::filesystem::path& path, int extraFlags, mode_t* refusedType) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | extraFlags);
    if (fd < 0) return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0) return closeFailing(fd, errno);
    if (!S_ISREG(st.st_mode)) {
        // Written only on this refusal; a failed open or fstat leaves it untouched.
        if (refusedType) *refusedType = st.st_mode & S_IFMT;
        return closeFailing(fd, ENOENT);
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) return closeFailing(fd, errno);
    return fd;
}

}  // namespace platform
