// Bitmaps loaded from palette-indexed resources stay their indices: copies
// out of them go through the palette and match, pixel for pixel, what a
// bitmap of the same colours gives; drawing on one makes its pixels first.
#include "tests/platform/gdi/GdiTestCanvas.h"

#include "platform/Resources.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr std::uint32_t PALETTE[16] = {0x000000,
                                       0x800000,
                                       0x008000,
                                       0x808000,
                                       0x000080,
                                       0x800080,
                                       0x008080,
                                       0xC0C0C0,
                                       0x808080,
                                       0xFF0000,
                                       0x00FF00,
                                       0xFFFF00,
                                       0x0000FF,
                                       0xFF00FF,
                                       0x00FFFF,
                                       0xFFFFFF};
// 5 x 4, every row different; an odd width, so that rows start inside a byte.
constexpr int INDEX_OF[20] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 0, 15, 9, 12};
// The same two a byte, the first pixel in the high four bits.
constexpr char INDICES[10] = {'\x01', '\x23', '\x45', '\x67', '\x89', '\xAB', '\xCD', '\xEF', '\x0F', '\x9C'};

class IndexedBitmap : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetGdi();
        BitmapResource picture;
        picture.width = 5;
        picture.height = 4;
        picture.pixels = ResourcePixels::Indexed(INDICES, 20, PALETTE);
        table.bitmaps[300] = picture;
        instance = CreateModuleInstance(&table);
    }
    ResourceTable table;
    HINSTANCE instance = nullptr;
};

bool StillIndexed(HBITMAP bitmap)
{
    const gdi::BitmapObject* object = gdi::Find<gdi::BitmapObject>(bitmap);
    return object && object->indices != nullptr && object->pixels.pixels.empty();
}

// The canvas after a BitBlt of the bitmap's block (sourceX, sourceY, width,
// height) to (x, y) of a grey 12 x 9 canvas.
std::vector<std::uint32_t> BlitOf(HBITMAP bitmap, int x, int y, int width, int height, int sourceX, int sourceY)
{
    TestCanvas canvas(12, 9);
    canvas.Fill(RGB(128, 128, 128));
    HDC memory = CreateCompatibleDC(canvas.dc);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(canvas.dc, x, y, width, height, memory, sourceX, sourceY, SRCCOPY);
    SelectObject(memory, old);
    DeleteDC(memory);
    return canvas.Pixels().pixels;
}

TEST_F(IndexedBitmap, CopiesGoThroughThePaletteAsFromItsColours)
{
    HBITMAP indexed = LoadBitmap(instance, MAKEINTRESOURCE(300));
    ASSERT_NE(indexed, nullptr);
    ASSERT_TRUE(StillIndexed(indexed));
    Framebuffer colours(5, 4);
    for (int i = 0; i < 20; ++i) colours.pixels[static_cast<std::size_t>(i)] = PALETTE[INDEX_OF[i]];
    HBITMAP plain = CreateBitmapFromPixels(colours);
    struct Case {
        int x, y, width, height, sourceX, sourceY;
    };
    const Case cases[] = {
        {1, 1, 5, 4, 0, 0},    // the whole picture
        {0, 0, 50, 72, 0, 0},  // a block larger than the picture: only its pixels
        {3, 2, 3, 2, 2, 1},    // a block from inside
        {-2, -1, 5, 4, 0, 0},  // partly off the canvas
        {9, 7, 5, 4, 0, 0},    // cut at the canvas's far edges
        {2, 2, 4, 4, -1, -2},  // the source block starts before the picture
        {2, 2, 4, 4, 5, 0},    // and after it: nothing
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BlitOf(indexed, c.x, c.y, c.width, c.height, c.sourceX, c.sourceY),
                  BlitOf(plain, c.x, c.y, c.width, c.height, c.sourceX, c.sourceY))
            << c.x << "," << c.y << " " << c.width << "x" << c.height << " from " << c.sourceX << "," << c.sourceY;
    }
    EXPECT_TRUE(StillIndexed(indexed)) << "copies out of it made no pixels";
    BITMAP info{};
    ASSERT_GT(GetObject(indexed, sizeof info, &info), 0);
    EXPECT_EQ(info.bmWidth, 5);
    EXPECT_EQ(info.bmHeight, 4);
}

TEST_F(IndexedBitmap, DrawingOnItMakesItsPixelsFirst)
{
    HBITMAP bitmap = LoadBitmap(instance, MAKEINTRESOURCE(300));
    HDC memory = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(memory, bitmap);
    HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
    RECT corner{0, 0, 1, 1};
    FillRect(memory, &corner, white);
    DeleteObject(white);
    SelectObject(memory, old);
    DeleteDC(memory);
    EXPECT_FALSE(StillIndexed(bitmap));
    const Framebuffer* pixels = BitmapPixels(bitmap);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(pixels->At(0, 0), 0xFFFFFFu) << "the drawing";
    EXPECT_EQ(pixels->At(1, 0), PALETTE[1]) << "the rest is the picture";
    EXPECT_EQ(pixels->At(4, 3), PALETTE[12]);
    // A second bitmap of the same resource is the picture still.
    HBITMAP fresh = LoadBitmap(instance, MAKEINTRESOURCE(300));
    EXPECT_TRUE(StillIndexed(fresh));
    EXPECT_EQ(BlitOf(fresh, 0, 0, 5, 4, 0, 0)[0], PALETTE[0]);
}

// A resource picture's pixels read through the palette; changing one gives
// that picture values of its own and leaves the compiled indices as they are.
TEST(ResourcePixelView, ReadThroughThePaletteAndChangedAsACopy)
{
    const ResourcePixels indexed = ResourcePixels::Indexed(INDICES, 20, PALETTE);
    std::vector<std::uint32_t> expected;
    for (int i = 0; i < 20; ++i) expected.push_back(PALETTE[INDEX_OF[i]]);
    EXPECT_EQ(indexed.size(), 20u);
    EXPECT_EQ(std::vector<std::uint32_t>(indexed.begin(), indexed.end()), expected);
    EXPECT_TRUE(indexed == expected);
    EXPECT_EQ(indexed.end() - indexed.begin(), 20);
    EXPECT_EQ(indexed.begin()[19], PALETTE[12]);

    ResourcePixels changed = indexed;
    changed[3] = 0x123456;
    EXPECT_EQ(changed.Indices(), nullptr);
    EXPECT_EQ(changed[3], 0x123456u);
    EXPECT_EQ(changed[4], expected[4]);
    EXPECT_EQ(indexed.Indices(), INDICES) << "the original still reads the table";
    EXPECT_EQ(indexed[3], expected[3]);
    EXPECT_FALSE(changed == expected);
}

}  // namespace
