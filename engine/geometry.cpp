#include "engine/geometry.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include "platform/cpu.h"

Rect* makeRect(Rect* out, int left, int top, int right, int bottom) {
    out->left = left;
    out->top = top;
    out->right = right;
    out->bottom = bottom;
    return out;
}

Box* setRect(Box* out, int x, int y, int width, int height) {
    *out = Box{x, y, width, height};
    return out;
}

Rect* setRectXYWH(Rect* out, int x, int y, int width, int height) {
    return makeRect(out, x, y, x + width, y + height);
}

Point* setPoint(Point* out, int x, int y) {
    out->x = x;
    out->y = y;
    return out;
}

int pointInBox(int px, int py, int x, int y, int width, int height) {
    // 64-bit sums: a box near INT_MAX must not wrap into accepting points.
    const long long right = static_cast<long long>(x) + width;
    const long long bottom = static_cast<long long>(y) + height;
    return (px >= x && px <= right && py >= y && py <= bottom) ? 1 : 0;
}

int pointInBoxOffset(int px, int py, int x, int y, int width, int height, int dx, int dy) {
    return pointInBox(px - dx, py - dy, x, y, width, height);
}

long fileSize(std::FILE* file) {
    const long here = std::ftell(file);
    std::fseek(file, 0, SEEK_END);
    const long size = std::ftell(file);
    std::fseek(file, here, SEEK_SET);
    return size;
}

void toWide(char16_t* out, const char* text, int length) {
    if (!out || !text) return;
    if (length == -1) length = static_cast<int>(std::strlen(text)) + 1;
    if (length <= 0) return;
    // The game's paths are Latin-1 at most: each byte is its own code point.
    int i = 0;
    for (; i < length - 1 && text[i]; ++i) out[i] = static_cast<unsigned char>(text[i]);
    out[i] = 0;
}

uint8_t detectMmx() {
    return platform::cpuHas64BitSimd() ? 1 : 0;
}

uint8_t hasMmx = detectMmx();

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
