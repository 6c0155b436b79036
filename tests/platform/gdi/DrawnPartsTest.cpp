// What a window has drawn, kept as a few rectangles: far pieces stay apart,
// near ones become one, and when all slots are taken a new piece joins the
// part it grows least; the bounds hold everything drawn.
#include "platform/gdi/DrawnParts.h"

#include "platform/Rect.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Copies the parts in the order the iterators give them, so that a test can check them by index.
std::vector<RECT> PartsOf(const DrawnParts& drawn)
{
    return std::vector<RECT>(drawn.begin(), drawn.end());
}

// True only when a single part contains the whole area, that is, when cutting the area with that
// part leaves it unchanged. An area covered half by one part and half by another does not count,
// and an empty area is never held.
bool Holds(const DrawnParts& drawn, const RECT& area)
{
    for (const RECT& part : drawn) {
        RECT both;
        if (IntersectRect(&both, &part, &area) && EqualRect(&both, &area)) return true;
    }
    return false;
}

}  // namespace

TEST(DrawnParts, FarPiecesStayApartNearOnesBecomeOne)
{
    struct Case {
        const char* what;
        std::vector<RECT> added;
        int parts;
    };
    // Right and bottom edges are exclusive, so the pixels of one row only touch, and touching is
    // near enough to join. In the last case the bridge, 30 to 90, overlaps 0 to 40 and 80 to 120,
    // so a part that has grown must be compared with the remaining parts too.
    const Case cases[] = {
        {"nothing", {}, 0},
        {"an empty area is no piece", {RECT{5, 5, 5, 9}, RECT{7, 3, 2, 8}}, 0},
        {"a card's step and the time box far above it", {RECT{300, 200, 350, 273}, RECT{420, 60, 500, 80}}, 2},
        {"an erase and the blit beside it", {RECT{300, 200, 350, 273}, RECT{300, 210, 350, 283}}, 1},
        {"a piece inside another", {RECT{0, 0, 100, 100}, RECT{10, 10, 20, 20}}, 1},
        {"pixels of one row", {RECT{0, 0, 1, 1}, RECT{1, 0, 2, 1}, RECT{2, 0, 3, 1}}, 1},
        {"a bridge between two parts joins all three", {RECT{0, 0, 40, 40}, RECT{80, 0, 120, 40}, RECT{30, 0, 90, 40}}, 1},
    };
    for (const Case& c : cases) {
        DrawnParts drawn;
        for (const RECT& area : c.added) drawn.Add(area);
        EXPECT_EQ(drawn.Count(), c.parts) << c.what;
        EXPECT_EQ(drawn.Empty(), c.parts == 0) << c.what;
        for (const RECT& area : c.added) {
            // Empty areas are left out because IntersectRect finds nothing in them and Holds would
            // fail.
            if (!IsRectEmpty(&area)) {
                EXPECT_TRUE(Holds(drawn, area)) << c.what;
            }
        }
    }
}

TEST(DrawnParts, AFifthPieceJoinsThePartItGrowsLeast)
{
    DrawnParts drawn;
    const RECT corners[] = {RECT{0, 0, 10, 10}, RECT{500, 0, 510, 10}, RECT{0, 300, 10, 310}, RECT{500, 300, 510, 310}};
    for (const RECT& corner : corners) drawn.Add(corner);
    ASSERT_EQ(drawn.Count(), DrawnParts::MAX_PARTS);
    // Joining the bottom right corner makes a box of 30 x 60, against 30 x 260 at the top right
    // and 490 x 60 at the bottom left.
    drawn.Add(RECT{480, 250, 490, 260});  // nearest the bottom right corner
    const std::vector<RECT> parts = PartsOf(drawn);
    ASSERT_EQ(parts.size(), 4u);
    // The other three parts must keep both their size and their place in the order.
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(EqualRect(&parts[i], &corners[i])) << i;
    const RECT joined{480, 250, 510, 310};
    EXPECT_TRUE(EqualRect(&parts[3], &joined));
    const RECT bounds = drawn.Bounds();
    const RECT all{0, 0, 510, 310};
    EXPECT_TRUE(EqualRect(&bounds, &all));
    drawn.Clear();
    EXPECT_TRUE(drawn.Empty());
    const RECT none = drawn.Bounds();
    EXPECT_TRUE(IsRectEmpty(&none));
}
