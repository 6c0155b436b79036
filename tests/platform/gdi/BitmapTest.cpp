// Bitmaps: blank ones start white, ones made from pixels keep them, and sizes
// that cannot be are refused.
#include "tests/platform/gdi/GdiTestCanvas.h"

#include <gtest/gtest.h>

namespace {

// ResetGdi before each test drops the handles an earlier test left, so the bitmaps made here are
// not deleted one by one.
class Bitmaps : public ::testing::Test {
protected:
    void SetUp() override { ResetGdi(); }
};

TEST_F(Bitmaps, CompatibleBitmapStartsWhite)
{
    HBITMAP bitmap = CreateCompatibleBitmap(nullptr, 7, 3);
    const Framebuffer* pixels = BitmapPixels(bitmap);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(pixels->width, 7);
    EXPECT_EQ(pixels->height, 3);
    for (std::uint32_t p : pixels->pixels) EXPECT_EQ(p, 0xFFFFFFu);
}

TEST_F(Bitmaps, PixelsMadeIntoABitmapDrawAsGiven)
{
    Framebuffer image(3, 2);
    // Framebuffer pixels read 0xRRGGBB, while RGB() puts red in the lowest byte. The two checks of
    // (3, 2) below cover both forms of the same colour.
    image.At(0, 0) = 0x123456;
    image.At(2, 1) = 0xABCDEF;
    HBITMAP bitmap = CreateBitmapFromPixels(image);
    ASSERT_NE(bitmap, nullptr);
    TestCanvas screen(5, 5);
    HDC memory = CreateCompatibleDC(screen.dc);
    HGDIOBJ old = SelectObject(memory, bitmap);
    // The blit shifts by (1, 1), so the image's (0, 0) lands on (1, 1) and its last pixel (2, 1)
    // on (3, 2).
    BitBlt(screen.dc, 1, 1, 3, 2, memory, 0, 0, SRCCOPY);
    SelectObject(memory, old);
    DeleteDC(memory);
    EXPECT_EQ(screen.At(1, 1), 0x123456u);
    EXPECT_EQ(screen.At(3, 2), 0xABCDEFu);
    EXPECT_EQ(GetPixel(screen.dc, 3, 2), RGB(0xAB, 0xCD, 0xEF));
}

TEST_F(Bitmaps, ImpossibleSizesAreRefused)
{
    EXPECT_EQ(CreateCompatibleBitmap(nullptr, 0, 5), nullptr);
    EXPECT_EQ(CreateCompatibleBitmap(nullptr, 5, -1), nullptr);
    // Both sides are positive here, so a test of the sign alone would let these 900,000,000 pixels
    // through.
    EXPECT_EQ(CreateCompatibleBitmap(nullptr, 30000, 30000), nullptr);
    Framebuffer wrong(4, 4);
    // Leaves 15 pixels for a 4 x 4 image that needs 16.
    wrong.pixels.pop_back();
    EXPECT_EQ(CreateBitmapFromPixels(wrong), nullptr);
    EXPECT_EQ(BitmapPixels(nullptr), nullptr);
    // The cast only satisfies the compiler: the handle is live but names a brush, so the lookup
    // has to check the kind as well.
    EXPECT_EQ(BitmapPixels(static_cast<HBITMAP>(GetStockObject(WHITE_BRUSH))), nullptr);
}

}  // namespace
