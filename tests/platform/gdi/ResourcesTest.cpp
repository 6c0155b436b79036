// Module instances and the loading of their bitmaps and icons; the system's
// arrow cursor.
#include "platform/Resources.h"

#include "platform/Gdi.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/GdiState.h"

#include <gtest/gtest.h>

namespace {

// Checks what a ResourceTable yields through its module instance: bitmaps, icons and, without an
// instance, the arrow cursor. Each test starts from a reset GDI and a new table with one sound
// picture, filed as bitmap 201 and as icon 162, and one malformed bitmap, 202. A test wraps the
// table in an instance, loads by id and reads the pixels back through BitmapPixels or IconPixels.
class Resources : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetGdi();
        BitmapResource card;
        card.width = 2;
        card.height = 3;
        // The first pixel has bits set above its colour, so 0xFF112233 must read back as 0x112233.
        // Two pixels make a row, so At(1, 2) is the sixth value, 0x000001.
        card.pixels = {0xFF000000u | 0x112233u, 0x445566, 0x778899, 0xAABBCC, 0xDDEEFF, 0x000001};
        table.bitmaps[201] = card;
        BitmapResource broken;
        broken.width = 4;
        broken.height = 4;
        // A 4 x 4 picture needs 16 pixels; with only three, LoadBitmap must give null.
        broken.pixels.assign(3, 0);
        table.bitmaps[202] = broken;
        table.icons[162] = card;
    }
    ResourceTable table;
};

TEST_F(Resources, InstanceLeadsBackToItsTable)
{
    HINSTANCE instance = CreateModuleInstance(&table);
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(GetModuleResources(instance), &table);
    EXPECT_EQ(CreateModuleInstance(&table), instance);
    EXPECT_EQ(CreateModuleInstance(nullptr), nullptr);
    EXPECT_EQ(GetModuleResources(nullptr), nullptr);
    // An instance is not a drawing object: a new backend keeps it.
    ResetGdi();
    EXPECT_EQ(GetModuleResources(instance), &table);
}

TEST_F(Resources, LoadBitmapMakesANewBitmapOfTheResourcePixels)
{
    HINSTANCE instance = CreateModuleInstance(&table);
    HBITMAP bitmap = LoadBitmap(instance, MAKEINTRESOURCE(201));
    const Framebuffer* pixels = BitmapPixels(bitmap);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(pixels->width, 2);
    EXPECT_EQ(pixels->height, 3);
    EXPECT_EQ(pixels->At(0, 0), 0x112233u) << "only the colour bits";
    EXPECT_EQ(pixels->At(1, 2), 0x000001u);
    BITMAP info{};
    GetObject(bitmap, sizeof info, &info);
    EXPECT_EQ(info.bmWidth, 2);
    // "#201" is the text form of the same id. Every load makes a bitmap of its own, so both
    // handles are deleted.
    HBITMAP again = LoadBitmap(instance, "#201");
    EXPECT_NE(again, nullptr);
    EXPECT_NE(again, bitmap);
    EXPECT_TRUE(DeleteObject(bitmap));
    EXPECT_TRUE(DeleteObject(again));
}

TEST_F(Resources, MissingOrMalformedResourcesGiveNull)
{
    HINSTANCE instance = CreateModuleInstance(&table);
    EXPECT_EQ(LoadBitmap(instance, MAKEINTRESOURCE(999)), nullptr);
    EXPECT_EQ(LoadBitmap(instance, MAKEINTRESOURCE(202)), nullptr);
    EXPECT_EQ(LoadBitmap(instance, "CARD"), nullptr);
    EXPECT_EQ(LoadBitmap(nullptr, MAKEINTRESOURCE(201)), nullptr);
    EXPECT_EQ(LoadIcon(instance, MAKEINTRESOURCE(201)), nullptr) << "a bitmap is not an icon";
    // The arrow is the system's, so it is found only with a null instance.
    EXPECT_EQ(LoadCursor(instance, IDC_ARROW), nullptr);
}

TEST_F(Resources, IconsAndTheArrowCursorLoad)
{
    HINSTANCE instance = CreateModuleInstance(&table);
    HICON icon = LoadIcon(instance, MAKEINTRESOURCE(162));
    ASSERT_NE(icon, nullptr);
    const Framebuffer* pixels = IconPixels(icon);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(pixels->At(1, 0), 0x445566u);
    HCURSOR arrow = LoadCursor(nullptr, IDC_ARROW);
    EXPECT_NE(arrow, nullptr);
    // The arrow is shared: a second load gives the same handle, and DeleteObject refuses it.
    EXPECT_EQ(LoadCursor(nullptr, IDC_ARROW), arrow);
    EXPECT_FALSE(DeleteObject(arrow));
}

}  // namespace
