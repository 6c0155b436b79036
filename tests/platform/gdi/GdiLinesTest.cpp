// Lines: the start point is drawn and the end point is not, in every
// direction; width-2 pens; the corners of a bevel drawn as four lines.
#include "tests/platform/gdi/GdiTestCanvas.h"

#include <gtest/gtest.h>

namespace {

class GdiLines : public ::testing::Test {
protected:
    void SetUp() override { ResetGdi(); }

    void Line(HDC dc, int x1, int y1, int x2, int y2, COLORREF color = RGB(0, 0, 0), int width = 1)
    {
        HPEN pen = CreatePen(PS_SOLID, width, color);
        HGDIOBJ old = SelectObject(dc, pen);
        MoveTo(dc, x1, y1);
        LineTo(dc, x2, y2);
        SelectObject(dc, old);
        DeleteObject(pen);
    }
};

struct LineCase {
    int x1, y1, x2, y2;
    const char* picture[6];
};

TEST_F(GdiLines, StartPointIsDrawnAndEndPointIsNot)
{
    const LineCase cases[] = {
        {1, 2, 5, 2, {"......", "......", ".####.", "......", "......", "......"}},
        {5, 2, 1, 2, {"......", "......", "..####", "......", "......", "......"}},
        {2, 0, 2, 4, {"..#...", "..#...", "..#...", "..#...", "......", "......"}},
        {2, 5, 2, 1, {"......", "......", "..#...", "..#...", "..#...", "..#..."}},
        {0, 0, 4, 4, {"#.....", ".#....", "..#...", "...#..", "......", "......"}},
        {5, 0, 1, 2, {".....#", "...##.", "..#...", "......", "......", "......"}},
        {3, 3, 3, 3, {"......", "......", "......", "......", "......", "......"}},
    };
    for (const LineCase& c : cases) {
        TestCanvas canvas(6, 6);
        Line(canvas.dc, c.x1, c.y1, c.x2, c.y2);
        std::string expected;
        for (const char* row : c.picture) expected += std::string(row) + "\n";
        EXPECT_EQ(canvas.Picture(0, 0, 6, 6), expected) << "(" << c.x1 << "," << c.y1 << ")-(" << c.x2 << "," << c.y2 << ")";
    }
}

TEST_F(GdiLines, MoveToReturnsThePreviousPositionAndLineToMovesIt)
{
    TestCanvas canvas(10, 10);
    EXPECT_EQ(MoveTo(canvas.dc, 3, 4), static_cast<DWORD>(MAKELONG(0, 0)));
    LineTo(canvas.dc, 7, 4);
    EXPECT_EQ(MoveTo(canvas.dc, 0, 0), static_cast<DWORD>(MAKELONG(7, 4)));
}

TEST_F(GdiLines, NullPenDrawsNothingButStillMoves)
{
    TestCanvas canvas(8, 8);
    SelectObject(canvas.dc, GetStockObject(NULL_PEN));
    MoveTo(canvas.dc, 0, 3);
    LineTo(canvas.dc, 8, 3);
    EXPECT_EQ(canvas.Picture(0, 3, 8, 4), "........\n");
    SelectObject(canvas.dc, GetStockObject(BLACK_PEN));
    LineTo(canvas.dc, 8, 6);
    EXPECT_EQ(canvas.At(8 - 1, 3), 0x00FFFFFFu);  // the line starts at (8, 3), off the bitmap
}

// A width-2 line covers the thin line and the pixels above and to the left of
// it; the end point stays excluded.
TEST_F(GdiLines, WidthTwoCoversTheLineAndItsUpperLeftNeighbours)
{
    TestCanvas canvas(8, 5);
    Line(canvas.dc, 2, 2, 6, 2, RGB(0, 0, 0), 2);
    EXPECT_EQ(canvas.Picture(0, 0, 8, 5), Rows({"........", ".#####..", ".#####..", "........", "........"}));
}

// The window's blue frame: four width-2 lines on a rectangle's own edges, in
// the order the frame is drawn, close at every corner.
TEST_F(GdiLines, WidthTwoFrameClosesAtEveryCorner)
{
    TestCanvas canvas(10, 8);
    const COLORREF blue = RGB(0, 0, 255);
    const int left = 2, top = 2, right = 7, bottom = 5;
    Line(canvas.dc, left, top, right, top, blue, 2);
    Line(canvas.dc, right, top, right, bottom, blue, 2);
    Line(canvas.dc, right, bottom, left, bottom, blue, 2);
    Line(canvas.dc, left, bottom, left, top, blue, 2);
    EXPECT_EQ(canvas.Picture(0, 0, 10, 8, {{0x000000FF, 'B'}}),
              Rows({
                  "..........",
                  ".BBBBBBB..",
                  ".BBBBBBB..",
                  ".BB...BB..",
                  ".BBBBBBB..",
                  ".BBBBBBB..",
                  "..........",
                  "..........",
              }));
}

// The bevelled box: a Rectangle with the default pen and a grey brush, then
// four lines w pixels inside: dark left and top, light right and bottom.
TEST_F(GdiLines, BevelCornersGoToTheLineThatStartsThere)
{
    for (int w : {3, 5, 6}) {
        TestCanvas canvas(40, 30);
        const RECT r{2, 3, 30, 25};
        HBRUSH grey = CreateSolidBrush(RGB(128, 128, 128));
        HGDIOBJ old = SelectObject(canvas.dc, grey);
        Rectangle(canvas.dc, r.left, r.top, r.right, r.bottom);
        const COLORREF light = RGB(192, 192, 192);
        Line(canvas.dc, r.left + w, r.bottom - w, r.left + w, r.top + w);
        Line(canvas.dc, r.left + w, r.top + w, r.right - w, r.top + w);
        Line(canvas.dc, r.right - w, r.top + w, r.right - w, r.bottom - w, light);
        Line(canvas.dc, r.right - w, r.bottom - w, r.left + w, r.bottom - w, light);
        SelectObject(canvas.dc, old);
        DeleteObject(grey);

        const std::uint32_t black = 0x000000, lightPixel = 0xC0C0C0, greyPixel = 0x808080;
        EXPECT_EQ(canvas.At(r.left + w, r.top + w), black) << w;
        EXPECT_EQ(canvas.At(r.left + w, r.bottom - w), black) << w;
        EXPECT_EQ(canvas.At(r.right - w, r.top + w), lightPixel) << w;
        EXPECT_EQ(canvas.At(r.right - w, r.bottom - w), lightPixel) << w;
        // Grey between the outline and the inner lines: w-1 on the left and
        // top, w-2 on the right and bottom.
        const int midY = (r.top + r.bottom) / 2, midX = (r.left + r.right) / 2;
        EXPECT_EQ(
            canvas.Picture(r.left, midY, r.right, midY + 1, {{greyPixel, 'g'}, {lightPixel, 'l'}}),
            "#" + std::string(w - 1, 'g') + "#" + std::string(r.right - r.left - 2 * w - 1, 'g') + "l" + std::string(w - 2, 'g') + "#\n")
            << w;
        std::string column;
        for (int y = r.top; y < r.bottom; ++y) column += canvas.Picture(midX, y, midX + 1, y + 1, {{greyPixel, 'g'}, {lightPixel, 'l'}})[0];
        EXPECT_EQ(
            column,
            "#" + std::string(w - 1, 'g') + "#" + std::string(r.bottom - r.top - 2 * w - 1, 'g') + "l" + std::string(w - 2, 'g') + "#")
            << w;
    }
}

}  // namespace
