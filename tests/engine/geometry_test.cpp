/*
 * Checks the point-in-box tests and the rectangle fillers against fixed numbers. A box is a corner
 * with a width and height, a rect is four edges, and compile-time checks keep the two types apart.
 * The tests share no state, so their order does not matter.
 */
#include "engine/geometry.h"

#include <gtest/gtest.h>

TEST(Geometry, PointInBoxHasInclusiveEdges) {
    struct Case {
        const char* name;
        int px, py, x, y, w, h;
        int expected;
    };
    // The far edge is x + w itself: 1 + 60 = 61 is inside, 62 is not. In the last row 2147483600 +
    // 100 exceeds the largest 32-bit int.
    const Case cases[] = {
        {"zero-size box holds its corner", 10, 10, 10, 10, 0, 0, 1},
        {"right edge inclusive", 61, 34, 1, 0, 60, 34, 1},
        {"one past right edge", 62, 34, 1, 0, 60, 34, 0},
        {"bottom edge inclusive", 5, 34, 1, 0, 60, 34, 1},
        {"one past bottom edge", 5, 35, 1, 0, 60, 34, 0},
        {"left edge inclusive", 1, 10, 1, 0, 60, 34, 1},
        {"left of box", 0, 10, 1, 0, 60, 34, 0},
        {"above box", 5, -1, 1, 0, 60, 34, 0},
        {"unsigned-read negative pointer", 65535, 65535, 0, 0, 800, 600, 0},
        {"box at the far edge does not wrap", -5, 0, 2147483600, 0, 100, 10, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(pointInBox(c.px, c.py, c.x, c.y, c.w, c.h), c.expected) << c.name;
    }
    Box box;
    setRect(&box, 1, 0, 60, 34);
    EXPECT_EQ(pointInBox(61, 34, box), 1);
    // The offset shifts the box, so its far corner is 1 + 60 + 100 = 161 and 0 + 34 + 200 = 234.
    EXPECT_EQ(pointInBoxOffset(161, 234, 1, 0, 60, 34, 100, 200), 1);
    EXPECT_EQ(pointInBoxOffset(162, 234, 1, 0, 60, 34, 100, 200), 0);
}

// A hit box is a Box; a Rect is only ever edges, so it cannot be handed to pointInBox by mistake.
template <typename T>
constexpr bool kIsHitBox = requires(const T& box) {
    // Only checked for whether it compiles, never run; a type that doesn't fit gives false, not an
    // error.
    pointInBox(0, 0, box);
};
static_assert(kIsHitBox<Box>);
static_assert(!kIsHitBox<Rect>);

TEST(Geometry, BoxAsEdgesForABlitOfWhatLiesUnderIt) {
    const Box box{1, 0, 60, 34};
    const Rect e = box.edges();
    EXPECT_EQ(e.left, 1);
    EXPECT_EQ(e.top, 0);
    EXPECT_EQ(e.right, 61);
    EXPECT_EQ(e.bottom, 34);
    // The box accepts its far column and row; the blit, right and bottom exclusive, leaves them out.
    EXPECT_TRUE(box.contains(e.right, e.bottom));
    EXPECT_FALSE(box.contains(e.right + 1, e.bottom));
    EXPECT_EQ(box.centre().x, 31);
    EXPECT_EQ(box.centre().y, 17);
}

TEST(Geometry, RectFillersKeepTheirReading) {
    Rect r;
    EXPECT_EQ(makeRect(&r, 1, 2, 3, 4), &r);
    // Each edge has its own decimal digit, so two swapped edges change the sum.
    EXPECT_EQ(r.left + r.top * 10 + r.right * 100 + r.bottom * 1000, 4321);
    Box b;
    setRect(&b, 10, 20, 30, 40);
    EXPECT_EQ(b.w, 30);
    EXPECT_EQ(b.h, 40);
    // Width and height become edges here: 10 + 30 = 40 and 20 + 40 = 60.
    setRectXYWH(&r, 10, 20, 30, 40);
    EXPECT_EQ(r.right, 40);
    EXPECT_EQ(r.bottom, 60);
    Point p;
    EXPECT_EQ(setPoint(&p, -3, 7), &p);
    EXPECT_EQ(p.x, -3);
    EXPECT_EQ(p.y, 7);
}
