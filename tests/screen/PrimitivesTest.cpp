// The drawing primitives' pixels as the game uses them, on the game window.
#include "screen/Primitives.h"
#include "shell/MainWindow.h"
#include "tests/support/GameHarness.h"
#include "tests/support/GameScripts.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Draws each primitive on the game window and reads the pixels back through GameHarness. The
// Primitives fixture takes the window's device context and floods the client area with red, so a
// pixel that is still red was left alone. BevelBox and CardBlit add parameters to that fixture.
// The Draw functions are given the fixture's dc, while BlitCard and BlitBitmap are given the
// window. The font test at the end stands apart, with a harness of its own.
constexpr std::uint32_t BLACK = Rgb(0, 0, 0);
constexpr std::uint32_t GREY = Rgb(128, 128, 128);
constexpr std::uint32_t LIGHT = Rgb(192, 192, 192);
constexpr std::uint32_t RED = Rgb(255, 0, 0);

// The primitives drawn on a device context of the game window, over a board
// painted red so that what they leave alone shows.
class Primitives : public ::testing::Test {
protected:
    void SetUp() override
    {
        dc = GetDC(game.Window());
        HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
        RECT all = {0, 0, 523, 382};
        FillRect(dc, &all, red);
        // FillRect does not leave the brush selected into the dc, so it can be deleted at once.
        DeleteObject(red);
    }
    // TearDown runs before the fixture's members are destroyed, so the window still exists when
    // its dc is released.
    void TearDown() override { ReleaseDC(game.Window(), dc); }

    GameHarness game;
    HDC dc = nullptr;
};

struct BevelCase {
    int inset;
};

// The fixture already derives from Test through Primitives, so the parameter comes from
// WithParamInterface; TestWithParam would bring in a second Test base.
class BevelBox : public Primitives, public ::testing::WithParamInterface<BevelCase> {};

TEST_P(BevelBox, OutlineFillAndSunkenCorners)
{
    // The inset places the inner lines at left + w and right - w. With w = 3 and this rectangle,
    // the dark line is at x = 103 and the light one at x = 157, while the outline lies at 100 and
    // 159. The two grey probes on the right then fall on the same pixel, 158.
    const int w = GetParam().inset;
    const RECT r = {100, 100, 160, 180};
    DrawBevelBox(dc, &r, w);
    // The centre of the rectangle, so that the probes on the edges stay clear of the corners,
    // where two lines meet.
    const int midX = 130, midY = 140;
    struct Probe {
        int x, y;
        std::uint32_t color;
        const char* what;
    } probes[] = {
        {r.left, r.top, BLACK, "outline top-left"},
        {r.right - 1, r.bottom - 1, BLACK, "outline bottom-right"},
        {r.right, midY, RED, "right of the box untouched"},
        {midX, r.bottom, RED, "below the box untouched"},
        {r.left + w, r.top + w, BLACK, "inner top-left corner"},
        {r.left + w, r.bottom - w, BLACK, "inner bottom-left corner"},
        {r.right - w, r.top + w, LIGHT, "inner top-right corner"},
        {r.right - w, r.bottom - w, LIGHT, "inner bottom-right corner"},
        {r.left + 1, midY, GREY, "grey between outline and dark line"},
        {r.left + w - 1, midY, GREY, "grey just left of the dark line"},
        {r.right - w + 1, midY, GREY, "grey just right of the light line"},
        {r.right - 2, midY, GREY, "grey just inside the right outline"},
        {midX, midY, GREY, "grey inside"},
        {midX, r.top + w, BLACK, "dark top line"},
        {midX, r.bottom - w, LIGHT, "light bottom line"},
    };
    for (const Probe& p : probes) EXPECT_EQ(game.Pixel(p.x, p.y), p.color) << p.what << " at " << p.x << "," << p.y << " inset " << w;
}

INSTANTIATE_TEST_SUITE_P(GameInsets, BevelBox, ::testing::Values(BevelCase{3}, BevelCase{5}, BevelCase{6}),
                         [](const auto& info) { return "inset" + std::to_string(info.param.inset); });

TEST_F(Primitives, FrameLinesLieOnTheRectanglesOwnEdges)
{
    const RECT r = {20, 30, 60, 70};
    // The lines run on right and bottom themselves, so the frame reaches x = 60 and y = 70, one
    // pixel further than a FillRect of the same rectangle. Hence x = 61 is the first column that
    // must still be red.
    DrawFrame(dc, &r, 0, 0, 255, 1);
    const std::uint32_t blue = Rgb(0, 0, 255);
    for (POINT p : {POINT{20, 30}, POINT{60, 30}, POINT{60, 70}, POINT{20, 70}, POINT{40, 30}, POINT{60, 50}, POINT{40, 70}, POINT{20, 50}})
        EXPECT_EQ(game.Pixel(p.x, p.y), blue) << p.x << "," << p.y;
    EXPECT_EQ(game.Pixel(40, 50), RED);
    EXPECT_EQ(game.Pixel(61, 50), RED);
}

TEST_F(Primitives, TextBoxFillsItsWholeRectangleAndDrawsInsideIt)
{
    const RECT box = {200, 50, 320, 66};
    DrawTextBox(dc, "Score", &box, RGB(0, 0, 255), RGB(128, 128, 128), DT_CENTER);
    int blue = 0;
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x) {
            const std::uint32_t p = game.Pixel(x, y);
            // Just two colours may occur: red would be a gap in the fill, and any mixture would be
            // a smoothed glyph edge.
            EXPECT_TRUE(p == GREY || p == Rgb(0, 0, 255)) << x << "," << y;
            blue += p == Rgb(0, 0, 255);
        }
    EXPECT_GT(blue, 10);
    // One point beyond each side. Right and bottom are exclusive here, so 320 and 66 are already
    // outside the box.
    for (POINT p : {POINT{199, 58}, POINT{320, 58}, POINT{260, 49}, POINT{260, 66}})
        EXPECT_EQ(game.Pixel(p.x, p.y), RED) << p.x << "," << p.y;
}

TEST_F(Primitives, EmptyTextOnlyFillsTheBox)
{
    const RECT box = {200, 50, 320, 66};
    DrawListText(dc, "", &box, RGB(0, 0, 255), RGB(128, 128, 128), 0);
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x) ASSERT_EQ(game.Pixel(x, y), GREY) << x << "," << y;
}

TEST_F(Primitives, RightAlignedTextTooWideIsCutOnTheLeft)
{
    const RECT box = {200, 50, 230, 66};
    // The text is far wider than the 30 pixels of the box. Blue must appear in the right half, x
    // 215 to 229, and the columns at 199 and 230 must stay red, so nothing spills over on either
    // side.
    DrawTextBox(dc, "Elapsed Time Elapsed Time", &box, RGB(0, 0, 255), RGB(128, 128, 128), DT_RIGHT);
    int rightHalf = 0;
    for (int y = box.top; y < box.bottom; ++y) {
        for (int x = box.left + 15; x < box.right; ++x) rightHalf += game.Pixel(x, y) == Rgb(0, 0, 255);
        EXPECT_EQ(game.Pixel(box.right, y), RED);
        EXPECT_EQ(game.Pixel(box.left - 1, y), RED);
    }
    EXPECT_GT(rightHalf, 0);
}

// A card image is 70 high; the landed cards' rectangles are 72 high.
struct BlitCase {
    const char* what;
    RECT rect;
};

// The three rectangles differ in size but must give the same result: only the top-left corner
// places the card. Even the empty rectangle at 50, 40 gets the whole 50 x 70 image.
class CardBlit : public Primitives, public ::testing::WithParamInterface<BlitCase> {};

TEST_P(CardBlit, CopiesTheImageAtTheTopLeftAndLeavesTheRest)
{
    const RECT r = GetParam().rect;
    const BitmapResource& image = CardBitmap(17);
    ASSERT_EQ(image.width, 50);
    ASSERT_EQ(image.height, 70);
    BlitCard(game.Window(), CardImages.cards[17], &r);
    for (int y = 0; y < 72; ++y)
        for (int x = 0; x < 50; ++x) {
            // Rows 70 and 71 lie inside a landed card's rectangle but below the image, so they
            // must keep the red and not be filled or stretched over.
            const std::uint32_t expected = y < 70 ? image.pixels[y * 50 + x] : RED;
            ASSERT_EQ(game.Pixel(r.left + x, r.top + y), expected) << GetParam().what << " " << x << "," << y;
        }
    EXPECT_EQ(game.Pixel(r.left + 50, r.top + 10), RED);
}

INSTANTIATE_TEST_SUITE_P(GameRects, CardBlit,
                         ::testing::Values(BlitCase{"landed, 72 high", {212, 308, 262, 380}},
                                           BlitCase{"falling, 70 high", {262, 4, 312, 74}}, BlitCase{"empty rectangle", {50, 40, 50, 40}}),
                         [](const auto& info) { return RowTestName(info.param.what); });

TEST_F(Primitives, MissingImageLeavesTheScreenAsItWas)
{
    const RECT r = {162, 4, 212, 74};
    // A null image must draw nothing at all, not even a blank block; any pixel in the 72 rows that
    // is no longer red fails.
    BlitCard(game.Window(), nullptr, &r);
    BlitBitmap(game.Window(), nullptr, &r);
    for (int y = r.top; y < r.top + 72; ++y)
        for (int x = r.left; x < r.right; ++x) ASSERT_EQ(game.Pixel(x, y), RED);
}

TEST_F(Primitives, BitmapBlockIsTheRectanglesSizeWithOnlyTheBitmapsPixels)
{
    // The title picture is 154 wide; the game gives it a 156-wide rectangle.
    const BitmapResource& title = ResourceBitmap(159);
    ASSERT_EQ(title.width, 154);
    ASSERT_EQ(title.height, 244);
    // 342 - 186 = 156, two more than the picture's width, so the columns at x = 340 and 341 have
    // no source pixel and must stay red.
    const RECT r = {186, 42, 342, 286};
    BlitBitmap(game.Window(), CardImages.title, &r);
    for (int y : {0, 100, 243})
        for (int x : {0, 77, 153}) EXPECT_EQ(game.Pixel(r.left + x, r.top + y), title.pixels[y * 154 + x]) << x << "," << y;
    EXPECT_EQ(game.Pixel(r.left + 154, r.top + 10), RED);
    EXPECT_EQ(game.Pixel(r.left + 155, r.top + 10), RED);
    EXPECT_EQ(game.Pixel(r.left + 10, r.bottom), RED);

    const RECT small = {10, 10, 30, 20};
    BlitBitmap(game.Window(), CardImages.title, &small);
    // The rectangle is 20 x 10, so its last pixel shows the picture's pixel (19, 9), element 9 *
    // 154 + 19 = 1405. The picture is cut off at the rectangle, not scaled down to it.
    EXPECT_EQ(game.Pixel(29, 19), title.pixels[9 * 154 + 19]);
    EXPECT_EQ(game.Pixel(30, 15), RED);
    EXPECT_EQ(game.Pixel(15, 20), RED);
}

TEST(Fonts, MadeAtCreationAndReleasedWithTheWindow)
{
    {
        GameHarness game;
        EXPECT_NE(captionFont, nullptr);
        EXPECT_NE(listFont, nullptr);
        EXPECT_NE(captionFont, listFont);
        // DestroyWindow delivers WM_DESTROY before it returns, so the fonts can be checked
        // straight away without pumping messages. The globals must be null afterwards, since a
        // leftover handle would name a deleted font.
        DestroyWindow(game.Window());
        EXPECT_EQ(captionFont, nullptr);
        EXPECT_EQ(listFont, nullptr);
    }
}

}  // namespace
