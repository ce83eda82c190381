#pragma once
// Every file the game and SVPatch read is opened here. Opening a FIFO can block for ever (no writer) and a
// device can be anything: the path is opened without blocking, its type checked on the open descriptor (no
// race with a swap), and only a regular file is handed on, with blocking reads again.
#include <sys/types.h>

#include <filesystem>

namespace platform {

// A descriptor open for reading, or -1 with errno set. Anything but a regular file is refused with errno
// ENOENT, as a missing file; its type then goes to *refusedType when given. extraFlags adds open flags
// (O_NOFOLLOW).
int openRegularFile(const std::filesystem::path& path, int extraFlags = 0, mode_t* refusedType = nullptr);

}  // namespace platform
