// Rectangle, FillRect, InvertRect and single pixels: exact coverage, and the
// clip and origin of a window's context.
#include "tests/platform/gdi/GdiTestCanvas.h"

#include "platform/gdi/GdiContexts.h"
#include "platform/Rect.h"

#include <gtest/gtest.h>

namespace {

// Handles and contexts are reset before each test, so a brush left selected in one does not reach
// the next.
class GdiShapes : public ::testing::Test {
protected:
    void SetUp() override { ResetGdi(); }
};

TEST_F(GdiShapes, RectangleOutlinesTheEdgeRowsAndColumnsAndFillsInside)
{
    TestCanvas canvas(8, 7);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    HGDIOBJ old = SelectObject(canvas.dc, red);
    // Right and bottom are exclusive, so the shape covers columns 1 to 6 and rows 1 to 5. The
    // outline lies within that area and leaves 4 x 3 pixels for the brush.
    Rectangle(canvas.dc, 1, 1, 7, 6);
    SelectObject(canvas.dc, old);
    DeleteObject(red);
    EXPECT_EQ(canvas.Picture(0, 0, 8, 7, {{0xFF0000, 'r'}}),
              Rows({
                  "........",
                  ".######.",
                  ".#rrrr#.",
                  ".#rrrr#.",
                  ".#rrrr#.",
                  ".######.",
                  "........",
              }));
}

TEST_F(GdiShapes, RectangleWithTheNullBrushOnlyOutlines)
{
    TestCanvas canvas(6, 5);
    // On a blue ground a brush that wrongly painted white would show inside the outline.
    canvas.Fill(RGB(0, 0, 255));
    SelectObject(canvas.dc, GetStockObject(NULL_BRUSH));
    Rectangle(canvas.dc, 0, 0, 6, 5);
    EXPECT_EQ(canvas.Picture(0, 0, 6, 5, {{0x0000FF, 'b'}}), Rows({"######", "#bbbb#", "#bbbb#", "#bbbb#", "######"}));
}

TEST_F(GdiShapes, FillRectCoversLeftToRightMinusOneAndTopToBottomMinusOne)
{
    TestCanvas canvas(6, 5);
    RECT r{1, 1, 4, 3};
    FillRect(canvas.dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    EXPECT_EQ(canvas.Picture(0, 0, 6, 5), Rows({"......", ".###..", ".###..", "......", "......"}));
}

TEST_F(GdiShapes, InvertRectInvertsEveryPixelAndTwiceRestores)
{
    TestCanvas canvas(6, 4);
    // The stripe gives the inversion two colours to work on: white turns black, and teal 0x008080
    // turns into 0xFF7F7F.
    RECT stripe{0, 1, 6, 2};
    HBRUSH teal = CreateSolidBrush(RGB(0, 128, 128));
    FillRect(canvas.dc, &stripe, teal);
    DeleteObject(teal);
    // This has to be a copy, since the second InvertRect changes the canvas's own pixels and a
    // reference would compare them with themselves.
    Framebuffer before = canvas.Pixels();
    RECT r{1, 0, 5, 3};
    InvertRect(canvas.dc, &r);
    EXPECT_EQ(canvas.Picture(0, 0, 6, 4, {{0x008080, 't'}, {0xFF7F7F, 'i'}}), Rows({".####.", "tiiiit", ".####.", "......"}));
    InvertRect(canvas.dc, &r);
    EXPECT_EQ(canvas.Pixels().pixels, before.pixels);
}

TEST_F(GdiShapes, PixelsOutsideTheSurfaceAreRefused)
{
    TestCanvas canvas(4, 4);
    EXPECT_EQ(SetPixel(canvas.dc, 2, 3, RGB(1, 2, 3)), RGB(1, 2, 3));
    EXPECT_EQ(GetPixel(canvas.dc, 2, 3), RGB(1, 2, 3));
    EXPECT_EQ(canvas.At(2, 3), 0x010203u);
    // One point just beyond each edge, as 3 is the last valid coordinate. The result 0xFFFFFFFF
    // cannot be mistaken for a colour, because RGB() leaves the top byte zero.
    for (POINT p : {POINT{-1, 0}, POINT{4, 0}, POINT{0, -1}, POINT{0, 4}}) {
        EXPECT_EQ(GetPixel(canvas.dc, p.x, p.y), 0xFFFFFFFFu);
        EXPECT_EQ(SetPixel(canvas.dc, p.x, p.y, 0), 0xFFFFFFFFu);
    }
}

// A window's context: logical (0, 0) at the origin, writes only inside the
// clip, and every write adds what it wrote to the parts drawn.
TEST_F(GdiShapes, SurfaceContextHonoursOriginClipAndNotesWhatItDrew)
{
    Framebuffer surface(12, 10);
    DrawnParts drawn;
    // The origin and the clip are given in surface coordinates, while drawing calls use logical
    // ones. The clip's corner (3, 4) is therefore logical (1, 1).
    HDC dc = CreateSurfaceDC(&surface, POINT{2, 3}, RECT{3, 4, 9, 8}, &drawn);
    ASSERT_NE(dc, nullptr);
    // Logical x = 7 is surface 9, which is the clip's exclusive right edge. Nothing is written, so
    // no part may be noted.
    RECT outside{7, 5, 9, 7};  // surface (9, 8) onwards: beyond the clip
    FillRect(dc, &outside, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    EXPECT_TRUE(drawn.Empty());
    // In surface coordinates this is the whole 12 x 10 area, so any write beyond the clip would
    // show.
    RECT all{-2, -3, 10, 7};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    RECT clip{3, 4, 9, 8};
    RECT bounds = drawn.Bounds();
    // The part noted is what was written after clipping, in surface coordinates, and not the
    // rectangle that was asked for.
    EXPECT_TRUE(EqualRect(&bounds, &clip));
    EXPECT_EQ(GetPixel(dc, 1, 1), RGB(0, 0, 0));  // surface (3, 4)
    EXPECT_EQ(GetPixel(dc, 0, 0), 0xFFFFFFFFu);   // surface (2, 3): outside the clip
    int black = 0;
    for (int y = 0; y < surface.height; ++y) {
        for (int x = 0; x < surface.width; ++x) {
            bool inClip = x >= 3 && x < 9 && y >= 4 && y < 8;
            EXPECT_EQ(surface.At(x, y), inClip ? 0x000000u : 0xFFFFFFu) << x << "," << y;
            black += surface.At(x, y) == 0;
        }
    }
    // The clip is 6 x 4 pixels.
    EXPECT_EQ(black, 24);
    EXPECT_EQ(DeleteDC(dc), FALSE);  // the window manager's to destroy
    DestroySurfaceDC(dc);
    // The same pixel could be read before, so the failure shows that the handle is gone.
    EXPECT_EQ(GetPixel(dc, 1, 1), 0xFFFFFFFFu);
}

}  // namespace
