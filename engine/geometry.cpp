/*
 * Fills caller-owned rectangles, boxes and points, returning the same pointer so calls can be
 * nested, and tests points against hit boxes.
 */
#include "engine/geometry.h"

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
    // With x = 10 and width = 5, px from 10 to 15 passes.
    return (px >= x && px <= right && py >= y && py <= bottom) ? 1 : 0;
}

int pointInBoxOffset(int px, int py, int x, int y, int width, int height, int dx, int dy) {
    // Moving the point back by the offset equals moving the box forward by it.
    return pointInBox(px - dx, py - dy, x, y, width, height);
}
