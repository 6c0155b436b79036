// Handles of pens, brushes, fonts and bitmaps: stock objects, a new context's
// defaults, what SelectObject returns, and what DeleteObject refuses.
#include "tests/platform/gdi/GdiTestCanvas.h"

#include "platform/Text.h"

#include <gtest/gtest.h>

namespace {

// Each test starts from a fresh set of handles, so objects a test leaves behind cannot change what
// the next one sees.
class GdiObjects : public ::testing::Test {
protected:
    void SetUp() override { ResetGdi(); }
};

TEST_F(GdiObjects, StockObjectsExistAndAreNeverDeleted)
{
    // Asking twice must give the same handle, because other tests compare SelectObject's result
    // with a new call of GetStockObject. Index 9 below falls in the gap between NULL_PEN and the
    // stock fonts.
    for (int index :
         {WHITE_BRUSH, LTGRAY_BRUSH, GRAY_BRUSH, DKGRAY_BRUSH, BLACK_BRUSH, NULL_BRUSH, WHITE_PEN, BLACK_PEN, NULL_PEN, SYSTEM_FONT}) {
        HGDIOBJ object = GetStockObject(index);
        ASSERT_NE(object, nullptr) << index;
        EXPECT_EQ(GetStockObject(index), object) << index;
        EXPECT_FALSE(DeleteObject(object)) << index;
    }
    EXPECT_EQ(GetStockObject(9), nullptr);
}

// Default state: a black pen of width 1, a white brush, black text on an
// opaque white background.
TEST_F(GdiObjects, NewContextHasTheDefaultPenBrushAndColours)
{
    TestCanvas canvas(6, 6);
    // The red ground shows that the white inside comes from the default brush and not from a
    // canvas that was white already. The rectangle ends before column 5 and row 5, which stay red.
    canvas.Fill(RGB(255, 0, 0));
    Rectangle(canvas.dc, 0, 0, 5, 5);
    EXPECT_EQ(canvas.Picture(0, 0, 6, 6, {{0xFF0000, 'r'}}), Rows({"#####r", "#...#r", "#...#r", "#...#r", "#####r", "rrrrrr"}));
    // Each setter returns the value it replaces, so the first call on a new context reads the
    // default.
    EXPECT_EQ(SetTextColor(canvas.dc, RGB(1, 1, 1)), RGB(0, 0, 0));
    EXPECT_EQ(SetBkColor(canvas.dc, RGB(2, 2, 2)), RGB(255, 255, 255));
    EXPECT_EQ(SetBkMode(canvas.dc, TRANSPARENT), OPAQUE);
    EXPECT_EQ(SelectObject(canvas.dc, GetStockObject(NULL_PEN)), GetStockObject(BLACK_PEN));
    EXPECT_EQ(SelectObject(canvas.dc, GetStockObject(BLACK_BRUSH)), GetStockObject(WHITE_BRUSH));
}

TEST_F(GdiObjects, SelectObjectReturnsThePreviousObjectOfTheSameKind)
{
    TestCanvas canvas(4, 4);
    HPEN red = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
    HPEN blue = CreatePen(PS_SOLID, 2, RGB(0, 0, 255));
    HBRUSH green = CreateSolidBrush(RGB(0, 255, 0));
    HGDIOBJ firstPen = SelectObject(canvas.dc, red);
    // The red pen was selected last, yet the white brush comes back: a context holds one object of
    // each kind, and selecting a brush leaves the pen alone.
    EXPECT_EQ(SelectObject(canvas.dc, green), GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(SelectObject(canvas.dc, blue), red);
    EXPECT_EQ(SelectObject(canvas.dc, firstPen), blue);
    EXPECT_EQ(SelectObject(canvas.dc, GetStockObject(WHITE_BRUSH)), green);
    EXPECT_EQ(SelectObject(canvas.dc, nullptr), nullptr);
    EXPECT_EQ(SelectObject(nullptr, red), nullptr);
    // The deletions succeed only because the first pen and the white brush were selected again
    // above. A context that still held one of these objects would make DeleteObject refuse it.
    for (HGDIOBJ object : {HGDIOBJ(red), HGDIOBJ(blue), HGDIOBJ(green)}) EXPECT_TRUE(DeleteObject(object));
}

TEST_F(GdiObjects, DeleteObjectRefusesWhatALiveContextHoldsAndForgetsTheRest)
{
    HDC dc = CreateCompatibleDC(nullptr);
    HBRUSH brush = CreateSolidBrush(RGB(9, 9, 9));
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 3, 3);
    HGDIOBJ oldBrush = SelectObject(dc, brush);
    HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
    EXPECT_FALSE(DeleteObject(brush));
    EXPECT_FALSE(DeleteObject(bitmap));
    // Selecting the old brush releases the new one, and the same DeleteObject call that failed
    // above now succeeds.
    SelectObject(dc, oldBrush);
    EXPECT_TRUE(DeleteObject(brush));
    EXPECT_FALSE(DeleteObject(brush)) << "already gone";
    EXPECT_EQ(SelectObject(dc, brush), nullptr) << "a deleted handle selects nothing";
    // Deleting the context lets go of its bitmap.
    EXPECT_TRUE(DeleteDC(dc));
    EXPECT_FALSE(DeleteDC(dc));
    EXPECT_TRUE(DeleteObject(bitmap));
    (void)oldBitmap;
}

TEST_F(GdiObjects, ABitmapGoesIntoOneMemoryContextAtATime)
{
    HDC first = CreateCompatibleDC(nullptr);
    HDC second = CreateCompatibleDC(first);
    HBITMAP bitmap = CreateCompatibleBitmap(first, 5, 4);
    HGDIOBJ original = SelectObject(first, bitmap);
    EXPECT_NE(original, nullptr) << "a new memory context holds a bitmap of its own";
    // The first context still holds the bitmap, so the second one gets null. Once the first has
    // its original back, the same call succeeds.
    EXPECT_EQ(SelectObject(second, bitmap), nullptr);
    EXPECT_EQ(SelectObject(first, original), bitmap);
    EXPECT_NE(SelectObject(second, bitmap), nullptr);
    DeleteDC(first);
    DeleteDC(second);
    // The second context was deleted with the bitmap still selected, which must release it just as
    // selecting another would.
    EXPECT_TRUE(DeleteObject(bitmap));
}

TEST_F(GdiObjects, GetObjectDescribesABitmap)
{
    HBITMAP bitmap = CreateCompatibleBitmap(nullptr, 50, 70);
    ASSERT_NE(bitmap, nullptr);
    BITMAP info{};
    // The result is the number of bytes written, so 0 below means that nothing was described.
    EXPECT_EQ(GetObject(bitmap, sizeof info, &info), static_cast<int>(sizeof info));
    EXPECT_EQ(info.bmWidth, 50);
    EXPECT_EQ(info.bmHeight, 70);
    EXPECT_EQ(info.bmBitsPixel, 24);
    EXPECT_EQ(info.bmPlanes, 1);
    EXPECT_EQ(GetObject(GetStockObject(BLACK_PEN), sizeof info, &info), 0);
    EXPECT_EQ(GetObject(nullptr, sizeof info, &info), 0);
}

TEST_F(GdiObjects, ResetForgetsEveryHandle)
{
    HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
    HDC dc = CreateCompatibleDC(nullptr);
    ResetGdi();
    EXPECT_FALSE(DeleteObject(brush));
    EXPECT_FALSE(DeleteDC(dc));
    // The stock pen is valid after a reset, so the null can only come from the forgotten context.
    EXPECT_EQ(SelectObject(dc, GetStockObject(BLACK_PEN)), nullptr);
    // An equal brush gets a different handle, so a handle kept from before the reset cannot come
    // to name a new object.
    HBRUSH again = CreateSolidBrush(RGB(1, 2, 3));
    EXPECT_NE(again, brush) << "handles are not reused";
}

}  // namespace
