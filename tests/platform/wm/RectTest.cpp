// Rectangle arithmetic: exclusive right and bottom edges, empty results.
#include "platform/Rect.h"

#include <gtest/gtest.h>

namespace {

// Checks the rectangle functions with small worked examples, among them negative coordinates,
// touching edges and an empty rectangle. R builds the inputs and expected values, and Is compares
// all four edges and reports the actual ones on failure. Intersection and union share one table of
// pairs, run through a parameterised test.
RECT R(int l, int t, int r, int b)
{
    RECT rect{};
    SetRect(&rect, l, t, r, b);
    return rect;
}

::testing::AssertionResult Is(const RECT& r, int l, int t, int rr, int b)
{
    if (r.left == l && r.top == t && r.right == rr && r.bottom == b) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << r.left << "," << r.top << "," << r.right << "," << r.bottom << ")";
}

TEST(RectTest, OffsetAndInflateMoveTheEdges)
{
    RECT r = R(10, 20, 30, 40);
    OffsetRect(&r, -5, 3);
    EXPECT_TRUE(Is(r, 5, 23, 25, 43));
    InflateRect(&r, 2, -1);
    // The negative height shrinks the rectangle while the width grows: left 5 - 2 = 3, right 25 +
    // 2 = 27, top 23 + 1 = 24, bottom 43 - 1 = 42.
    EXPECT_TRUE(Is(r, 3, 24, 27, 42));
    SetRectEmpty(&r);
    EXPECT_TRUE(IsRectEmpty(&r));
}

TEST(RectTest, PointsOnTheRightAndBottomEdgeAreOutside)
{
    RECT r = R(0, 0, 10, 5);
    struct Case {
        short x, y;
        bool inside;
    };
    for (Case c : {Case{0, 0, true}, Case{9, 4, true}, Case{10, 0, false}, Case{0, 5, false}, Case{-1, 2, false}}) {
        EXPECT_EQ(PtInRect(&r, POINT{c.x, c.y}) != 0, c.inside) << c.x << "," << c.y;
    }
}

// The intersection is compared even where intersects is false, and must then be all zeros. The
// union is the smallest rectangle around both.
struct PairCase {
    RECT a, b;
    bool intersects;
    RECT intersection;
    RECT unionRect;
};

class RectPairTest : public ::testing::TestWithParam<PairCase> {};

TEST_P(RectPairTest, IntersectAndUnion)
{
    const PairCase& c = GetParam();
    RECT out{};
    EXPECT_EQ(IntersectRect(&out, &c.a, &c.b) != 0, c.intersects);
    // Is serves here only to print the actual edges; its message is empty when they are all zero.
    EXPECT_TRUE(EqualRect(&out, &c.intersection)) << Is(out, 0, 0, 0, 0).message();
    RECT u{};
    UnionRect(&u, &c.a, &c.b);
    EXPECT_TRUE(EqualRect(&u, &c.unionRect)) << Is(u, 0, 0, 0, 0).message();
}

// In the last pair the intersection takes the larger of the left and top edges, -2 and -3, and the
// smaller of the right and bottom ones, 1 and 5.
INSTANTIATE_TEST_SUITE_P(Pairs, RectPairTest,
                         ::testing::Values(PairCase{R(0, 0, 10, 10), R(5, 5, 15, 15), true, R(5, 5, 10, 10), R(0, 0, 15, 15)},
                                           // touching edges share no pixel
                                           PairCase{R(0, 0, 10, 10), R(10, 0, 20, 10), false, R(0, 0, 0, 0), R(0, 0, 20, 10)},
                                           // an empty rectangle adds nothing to a union
                                           PairCase{R(0, 0, 10, 10), R(50, 50, 50, 60), false, R(0, 0, 0, 0), R(0, 0, 10, 10)},
                                           PairCase{R(-5, -5, 5, 5), R(-2, -3, 1, 8), true, R(-2, -3, 1, 5), R(-5, -5, 5, 8)}));

}  // namespace
