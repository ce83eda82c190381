#pragma once
// Rectangles, points and the small shared services every screen uses.
#include <cstdint>
#include <cstdio>
#include <string>

// Four ints read either as a hit box (x, y, width, height) or as edges
// (left, top, right, bottom; right and bottom exclusive). Each use fixes one reading.
struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

struct Point {
    int x = 0;
    int y = 0;
};

Rect* makeRect(Rect* out, int left, int top, int right, int bottom);
Rect* setRect(Rect* out, int x, int y, int width, int height);
Rect* setRectXYWH(Rect* out, int x, int y, int width, int height);
Point* setPoint(Point* out, int x, int y);

// All four edges inclusive: a box of width w accepts w + 1 columns.
int pointInBox(int px, int py, int x, int y, int width, int height);
int pointInBoxOffset(int px, int py, int x, int y, int width, int height, int dx, int dy);
inline int pointInBox(int px, int py, const Rect& box) {
    return pointInBox(px, py, box.left, box.top, box.right, box.bottom);
}

// Size of an open file; the file position is left where it was.
long fileSize(std::FILE* file);

// The game's paths are ANSI; the wide form is kept for callers that want UTF-16.
void toWide(char16_t* out, const char* text, int length);

// 1 when the 64-bit SIMD blit and present paths are used. Tests may change it.
extern uint8_t hasMmx;
uint8_t detectMmx();

// "out.log": created empty at start-up; nothing writes to it.
class Log {
public:
    int open(const char* name);
    // Start-up turns buffering off; nothing is ever written, so there is nothing to buffer.
    void setBuffering(bool /*on*/) {}
    const std::string& fileName() const { return name_; }

private:
    std::string name_;
};
extern Log appLog;
