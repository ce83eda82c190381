#pragma once
// Rectangles, points and hit boxes.

// Edges (left, top, right, bottom; right and bottom exclusive): blit source and destination rectangles,
// meters. A hit box is a Box, never a Rect.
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

// A hit box: corner, width and height, all four edges inclusive (a box of width w accepts w + 1 columns).
struct Box {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;

    bool contains(int px, int py) const;
    Point centre() const { return {x + w / 2, y + h / 2}; }
    // The same place as edges, for a blit of what lies under it.
    Rect edges() const { return {x, y, x + w, y + h}; }
};

inline bool isEmpty(const Rect& r) {
    return r.left >= r.right || r.top >= r.bottom;
}
inline bool overlaps(const Rect& a, const Rect& b) {
    return !isEmpty(a) && !isEmpty(b) && a.left < b.right && b.left < a.right && a.top < b.bottom &&
           b.top < a.bottom;
}
// The smallest rectangle holding both.
inline Rect joined(const Rect& a, const Rect& b) {
    return Rect{a.left < b.left ? a.left : b.left, a.top < b.top ? a.top : b.top,
                a.right > b.right ? a.right : b.right, a.bottom > b.bottom ? a.bottom : b.bottom};
}

Rect* makeRect(Rect* out, int left, int top, int right, int bottom);
// A hit box from its corner, width and height.
Box* setRect(Box* out, int x, int y, int width, int height);
// Edges from a corner, width and height: (x, y, x + width, y + height).
Rect* setRectXYWH(Rect* out, int x, int y, int width, int height);
Point* setPoint(Point* out, int x, int y);

// All four edges inclusive: a box of width w accepts w + 1 columns.
int pointInBox(int px, int py, int x, int y, int width, int height);
int pointInBoxOffset(int px, int py, int x, int y, int width, int height, int dx, int dy);
inline int pointInBox(int px, int py, const Box& box) {
    return pointInBox(px, py, box.x, box.y, box.w, box.h);
}
inline bool Box::contains(int px, int py) const {
    return pointInBox(px, py, *this) != 0;
}
