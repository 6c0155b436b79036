// The paint cycle: the invalid area as a bounding rectangle, WM_PAINT only for
// shown windows with something invalid, UpdateWindow painting at once.
#include "tests/support/PlatformFixture.h"

#include "platform/Gdi.h"
#include "platform/Rect.h"

using namespace platformtest;

namespace {

// Each test makes windows and reads the update rectangles collected in painted. The handler paints
// as a real window procedure would, since the BeginPaint and EndPaint pair is what ends a paint
// and leaves nothing invalid.
class WindowPaintTest : public PlatformFixture {
protected:
    void SetUp() override
    {
        PlatformFixture::SetUp();
        Record().ownPaint = true;
        Record().onMessage = [this](HWND w, UINT m, WPARAM, LPARAM) {
            if (m != WM_PAINT) return;
            PAINTSTRUCT paint{};
            BeginPaint(w, &paint);
            painted.push_back(paint.rcPaint);
            EndPaint(w, &paint);
        };
    }
    std::vector<RECT> painted;
};

bool Same(const RECT& r, int left, int top, int right, int bottom)
{
    return r.left == left && r.top == top && r.right == right && r.bottom == bottom;
}

// Invalidating a hidden window and updating it paints nothing. Showing it makes the whole client
// due, and UpdateWindow delivers that without a Pump. The last Pump shows that no second paint was
// left waiting.
TEST_F(WindowPaintTest, ShowingMakesTheWholeClientInvalidAndUpdatePaintsAtOnce)
{
    HWND window = MakeMain(false);
    InvalidateRect(window, nullptr, TRUE);
    UpdateWindow(window);
    EXPECT_TRUE(painted.empty()) << "a hidden window is not painted";
    ShowWindow(window, SW_SHOW);
    UpdateWindow(window);
    ASSERT_EQ(painted.size(), 1u);
    EXPECT_TRUE(Same(painted[0], 0, 0, 523, 402));
    UpdateWindow(window);  // nothing invalid any more
    Pump();
    EXPECT_EQ(painted.size(), 1u);
}

TEST_F(WindowPaintTest, InvalidAreaIsTheBoundingRectangleCutToTheClient)
{
    HWND window = MakeMain();
    // A window just shown is wholly invalid; unless that is cleared first, the union below would
    // be the whole client.
    ValidateRect(window, nullptr);
    RECT a{10, 10, 20, 20}, b{100, 5, 110, 15}, outside{500, 390, 600, 500};
    InvalidateRect(window, &a, TRUE);
    InvalidateRect(window, &b, TRUE);
    InvalidateRect(window, &outside, TRUE);
    Pump();
    ASSERT_EQ(painted.size(), 1u);
    // The least left is 10 and the least top 5, from b. The outside rectangle reaches 600 by 500
    // and is cut to the client's 523 by 402.
    EXPECT_TRUE(Same(painted[0], 10, 5, 523, 402));
}

// The invalid area is one rectangle, so validating can only move an edge inwards: the valid part
// must span the full width or height and touch a side. Anything else leaves the area as it was.
TEST_F(WindowPaintTest, ValidateRectShrinksOnlyByWholeBands)
{
    struct Case {
        RECT valid;
        RECT left;  // what remains invalid of (0,0,100,100); empty when nothing
    };
    const Case cases[] = {
        {{0, 0, 100, 30}, {0, 30, 100, 100}},   // top band
        {{-5, 70, 120, 100}, {0, 0, 100, 70}},  // bottom band
        {{0, 0, 40, 100}, {40, 0, 100, 100}},   // left band
        {{60, 0, 100, 100}, {0, 0, 60, 100}},   // right band
        {{10, 10, 20, 20}, {0, 0, 100, 100}},   // a hole leaves the bounding rectangle
        {{0, 0, 100, 100}, {0, 0, 0, 0}},
    };
    HWND window = MakeMain();
    for (const Case& c : cases) {
        // Drops what the new window or the previous case left invalid, so that each case starts
        // from exactly (0,0,100,100).
        ValidateRect(window, nullptr);
        RECT all{0, 0, 100, 100};
        InvalidateRect(window, &all, TRUE);
        ValidateRect(window, &c.valid);
        painted.clear();
        Pump();
        if (IsRectEmpty(&c.left)) {
            EXPECT_TRUE(painted.empty());
        } else {
            ASSERT_EQ(painted.size(), 1u);
            EXPECT_TRUE(EqualRect(&painted[0], &c.left))
                << painted[0].left << "," << painted[0].top << "," << painted[0].right << "," << painted[0].bottom;
        }
    }
}

TEST_F(WindowPaintTest, InvalidatingWhilePaintingPaintsAgain)
{
    MakeMain();
    bool again = true;
    Record().onMessage = [&](HWND w, UINT m, WPARAM, LPARAM) {
        if (m != WM_PAINT) return;
        PAINTSTRUCT paint{};
        BeginPaint(w, &paint);
        painted.push_back(paint.rcPaint);
        // Invalidates once only, or each paint would ask for another. It happens after BeginPaint,
        // so EndPaint must not clear the new area.
        if (again) {
            RECT part{1, 2, 3, 4};
            InvalidateRect(w, &part, FALSE);
            again = false;
        }
        EndPaint(w, &paint);
    };
    Pump();
    ASSERT_EQ(painted.size(), 2u);
    EXPECT_TRUE(Same(painted[1], 1, 2, 3, 4));
}

TEST_F(WindowPaintTest, ExposeInvalidatesEveryWindow)
{
    HWND window = MakeMain();
    HWND popup = MakePopup(window, 20, 30, 40, 50);
    // Takes the paints due from creation first, so that only those caused by Expose are counted.
    Pump();
    painted.clear();
    headless::Expose();
    Pump();
    ASSERT_EQ(painted.size(), 2u);
    EXPECT_TRUE(Same(painted[0], 0, 0, 523, 402));
    // Client coordinates: the popup's position, 20 and 30, does not appear.
    EXPECT_TRUE(Same(painted[1], 0, 0, 40, 50));
    (void)popup;
}

TEST_F(WindowPaintTest, DeviceContextsComeOnlyForWindows)
{
    HWND window = MakeMain();
    HDC dc = GetDC(window);
    EXPECT_NE(dc, nullptr);
    EXPECT_EQ(ReleaseDC(window, dc), 1);
    EXPECT_EQ(ReleaseDC(window, dc), 0) << "released twice";
    EXPECT_EQ(GetDC(reinterpret_cast<HWND>(9999)), nullptr);
}

}  // namespace
