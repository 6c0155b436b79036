// BitBlt copies only pixels that exist in the source; ScrollDC moves a block,
// writes only inside its clip rectangle and reports what it uncovered.
#include "tests/platform/gdi/GdiTestCanvas.h"

#include "platform/gdi/GdiContexts.h"
#include "platform/Rect.h"

#include <gtest/gtest.h>

namespace {

class GdiBlit : public ::testing::Test {
protected:
    void SetUp() override { ResetGdi(); }
};

// Each pixel of a numbered canvas is its own colour, so that a moved pixel
// tells where it came from.
void Number(TestCanvas& canvas)
{
    const Framebuffer& pixels = canvas.Pixels();
    for (int y = 0; y < pixels.height; ++y) {
        for (int x = 0; x < pixels.width; ++x) SetPixel(canvas.dc, x, y, RGB(x, y, 7));
    }
}
std::uint32_t Numbered(int x, int y)
{
    return static_cast<std::uint32_t>((x << 16) | (y << 8) | 7);
}

TEST_F(GdiBlit, CardBlockLeavesTheRowsBelowTheBitmap)
{
    TestCanvas card(50, 70);
    card.Fill(RGB(200, 0, 0));
    TestCanvas screen(60, 80);
    screen.Fill(RGB(0, 0, 90));
    EXPECT_TRUE(BitBlt(screen.dc, 5, 4, 50, 72, card.dc, 0, 0, SRCCOPY));
    for (int y = 0; y < 80; ++y) {
        for (int x = 0; x < 60; ++x) {
            bool copied = x >= 5 && x < 55 && y >= 4 && y < 74;
            EXPECT_EQ(screen.At(x, y), copied ? 0xC80000u : 0x00005Au) << x << "," << y;
        }
    }
}

TEST_F(GdiBlit, SourceOffsetAndDestinationEdgesCutTheBlock)
{
    TestCanvas source(6, 6);
    Number(source);
    TestCanvas target(5, 5);
    BitBlt(target.dc, -1, 2, 6, 6, source.dc, 2, 1, SRCCOPY);
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 5; ++x) {
            // target (x, y) takes source (x + 1 + 2, y - 2 + 1) where that exists
            int sx = x + 3, sy = y - 1;
            bool copied = y >= 2 && sx < 6 && sy < 6;
            EXPECT_EQ(target.At(x, y), copied ? Numbered(sx, sy) : 0xFFFFFFu) << x << "," << y;
        }
    }
}

TEST_F(GdiBlit, OverlappingBlitOnOneSurfaceCopiesAsIfAtOnce)
{
    TestCanvas canvas(8, 8);
    Number(canvas);
    BitBlt(canvas.dc, 2, 2, 5, 5, canvas.dc, 0, 0, SRCCOPY);
    for (int y = 2; y < 7; ++y) {
        for (int x = 2; x < 7; ++x) EXPECT_EQ(canvas.At(x, y), Numbered(x - 2, y - 2)) << x << "," << y;
    }
}

TEST_F(GdiBlit, OnlySourceCopyIsKnown)
{
    TestCanvas a(4, 4), b(4, 4);
    EXPECT_FALSE(BitBlt(a.dc, 0, 0, 4, 4, b.dc, 0, 0, 0x00EE0086));
    EXPECT_FALSE(BitBlt(a.dc, 0, 0, 4, 4, nullptr, 0, 0, SRCCOPY));
}

struct ScrollCase {
    const char* name;
    RECT scroll;
    RECT clip;
    int dy;
    RECT uncovered;
};

// The falling card moving freely (the clip reaches the card's new bottom) and
// sliding behind the stack (scroll and clip end at the stack's top).
TEST_F(GdiBlit, ScrollWritesOnlyInsideTheClipAndReportsTheUncoveredStrip)
{
    const ScrollCase cases[] = {
        {"free fall", {3, 4, 13, 18}, {3, 4, 13, 22}, 4, {3, 4, 13, 8}},
        {"over the stack", {3, 4, 13, 15}, {3, 4, 13, 15}, 5, {3, 4, 13, 9}},
        {"past the stack", {3, 4, 13, 8}, {3, 4, 13, 8}, 6, {3, 4, 13, 8}},
    };
    for (const ScrollCase& c : cases) {
        TestCanvas canvas(16, 30);
        Number(canvas);
        RECT uncovered{-1, -1, -1, -1};
        EXPECT_TRUE(ScrollDC(canvas.dc, 0, c.dy, &c.scroll, &c.clip, nullptr, &uncovered));
        EXPECT_EQ(uncovered.left, c.uncovered.left) << c.name;
        EXPECT_EQ(uncovered.top, c.uncovered.top) << c.name;
        EXPECT_EQ(uncovered.right, c.uncovered.right) << c.name;
        EXPECT_EQ(uncovered.bottom, c.uncovered.bottom) << c.name;
        for (int y = 0; y < 30; ++y) {
            for (int x = 0; x < 16; ++x) {
                bool inClip = x >= c.clip.left && x < c.clip.right && y >= c.clip.top && y < c.clip.bottom;
                bool fromScroll = y - c.dy >= c.scroll.top && y - c.dy < c.scroll.bottom && x >= c.scroll.left && x < c.scroll.right;
                // Written: moved pixels landing in the clip. Everything else,
                // the uncovered strip included, keeps its old pixel.
                std::uint32_t expected = inClip && fromScroll ? Numbered(x, y - c.dy) : Numbered(x, y);
                EXPECT_EQ(canvas.At(x, y), expected) << c.name << " at " << x << "," << y;
            }
        }
    }
}

TEST_F(GdiBlit, ScrollUpAndSidewaysMoveEachPixelOnce)
{
    TestCanvas canvas(10, 10);
    Number(canvas);
    RECT all{0, 0, 10, 10};
    RECT uncovered;
    ScrollDC(canvas.dc, 2, -3, &all, &all, nullptr, &uncovered);
    for (int y = 0; y < 7; ++y) {
        for (int x = 2; x < 10; ++x) EXPECT_EQ(canvas.At(x, y), Numbered(x - 2, y + 3)) << x << "," << y;
    }
    // Uncovered: an L of the left two columns and the bottom three rows, as its bounds.
    EXPECT_EQ(uncovered.left, 0);
    EXPECT_EQ(uncovered.top, 0);
    EXPECT_EQ(uncovered.right, 10);
    EXPECT_EQ(uncovered.bottom, 10);
}

TEST_F(GdiBlit, ScrollOnAWindowContextStaysInsideItsClip)
{
    Framebuffer surface(20, 20);
    DrawnParts drawn;
    // Client area at (4, 4), 10 x 10.
    HDC dc = CreateSurfaceDC(&surface, POINT{4, 4}, RECT{4, 4, 14, 14}, &drawn);
    for (RECT dot : {RECT{2, 0, 5, 3}, RECT{2, 6, 5, 9}}) FillRect(dc, &dot, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    drawn.Clear();
    RECT scroll{0, 0, 10, 10};
    RECT uncovered;
    ScrollDC(dc, 0, 3, &scroll, &scroll, nullptr, &uncovered);
    EXPECT_FALSE(drawn.Empty());
    // Client rows 3-9 take rows 0-6; rows 0-2 are uncovered and keep their
    // pixels; rows 7-9 would land below the client area and are not written.
    std::string column;
    for (int y = 0; y < 20; ++y) column += surface.At(4 + 3, y) == 0 ? '#' : '.';
    EXPECT_EQ(column, "....######...#......");
    int black = 0;
    for (std::uint32_t p : surface.pixels) black += p == 0;
    EXPECT_EQ(black, 7 * 3);
    DestroySurfaceDC(dc);
}

}  // namespace
