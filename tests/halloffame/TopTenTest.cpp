// The Top 10 panel: ten grey rows of 14 pixels, the name at the left, the score
// right-aligned in the right half.
#include "halloffame/HighScore.h"

#include "platform/Platform.h"
#include "screen/Layout.h"
#include "screen/Primitives.h"
#include "TableHelpers.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace {

constexpr std::uint32_t WHITE = Rgb(255, 255, 255);
constexpr std::uint32_t BLUE = Rgb(0, 0, 255);
constexpr std::uint32_t GREY = Rgb(128, 128, 128);
// The area around the panel that the checks look at.
constexpr RECT AROUND = {380, 190, 522, 352};

class TopTen : public testing::Test {
protected:
    void SetUp() override
    {
        ScreenLayout.topTenPanel = {388, 197, 517, 346};
        for (int row = 0; row < HALL_OF_FAME_ROWS; ++row) SetRow(row, "", 0);
    }

    void Clear()
    {
        HDC dc = GetDC(game.Window());
        FillRect(dc, &AROUND, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        ReleaseDC(game.Window(), dc);
    }

    void Draw()
    {
        Clear();
        HDC dc = GetDC(game.Window());
        DrawTopTen(dc);
        ReleaseDC(game.Window(), dc);
    }

    std::vector<std::uint32_t> Around() const
    {
        std::vector<std::uint32_t> pixels;
        for (int y = AROUND.top; y < AROUND.bottom; ++y)
            for (int x = AROUND.left; x < AROUND.right; ++x) pixels.push_back(game.Pixel(x, y));
        return pixels;
    }

    bool HasBlue(int left, int top, int right, int bottom) const
    {
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                if (game.Pixel(x, y) == BLUE) return true;
        return false;
    }

    GameHarness game;
};

// With the panel at (388, 197, 517, 346): rows from (394, 201) to (512, 341).
TEST_F(TopTen, RowsCoverTheirRectanglesExactly)
{
    Draw();
    for (int y = AROUND.top; y < AROUND.bottom; ++y) {
        for (int x = AROUND.left; x < AROUND.right; ++x) {
            const bool inRows = x >= 394 && x < 512 && y >= 201 && y < 341;
            if (inRows)
                ASSERT_NE(game.Pixel(x, y), WHITE) << x << "," << y;
            else
                ASSERT_EQ(game.Pixel(x, y), WHITE) << x << "," << y;
        }
    }
    EXPECT_EQ(game.Pixel(394, 201), GREY);
    EXPECT_EQ(game.Pixel(394, 340), GREY);
    for (int row = 0; row < HALL_OF_FAME_ROWS; ++row)
        EXPECT_TRUE(HasBlue(453, 201 + 14 * row, 512, 215 + 14 * row)) << "score of row " << row;
}

// The score's grey fill starts at x = 453 and hides a name that reaches there.
TEST_F(TopTen, ScoreHalfCoversTheName)
{
    SetRow(0, "WWWWWWWWWWWWWWW", 1);
    SetRow(1, "", 1);
    Draw();
    EXPECT_TRUE(HasBlue(394, 201, 453, 215));
    EXPECT_FALSE(HasBlue(394, 215, 453, 229));
    for (int y = 0; y < 14; ++y)
        for (int x = 453; x < 512; ++x) ASSERT_EQ(game.Pixel(x, 201 + y), game.Pixel(x, 215 + y)) << x << "," << y;
    EXPECT_TRUE(HasBlue(500, 215, 512, 229));  // right-aligned

    // Drawn alone, the same name does reach into the right half.
    HDC dc = GetDC(game.Window());
    const RECT row2 = {394, 229, 512, 243};
    DrawListText(dc, "WWWWWWWWWWWWWWW", &row2, RGB(0, 0, 255), RGB(128, 128, 128), DT_LEFT);
    ReleaseDC(game.Window(), dc);
    EXPECT_TRUE(HasBlue(453, 229, 480, 243));
}

// Row by row the panel is exactly two list texts: the name (at most 15
// characters of its field, whatever the field holds) and the decimal score.
TEST_F(TopTen, DrawsEachRowsNameAndScore)
{
    SetRow(0, "Ann", INT32_MAX);
    SetRow(1, "Bob", 12345);
    std::memcpy(HallOfFame[2].name, "NOZEROXXXXXXXXXX", 16);  // no zero in the field
    HallOfFame[2].score = 77;
    std::memcpy(HallOfFame[3].name, "Ab\0garbagegarb", 15);
    HallOfFame[3].score = 0;
    SetRow(4, "", -5);
    SetRow(5, "Zed", INT32_MIN);
    Draw();
    const auto drawn = Around();

    const char* names[] = {"Ann", "Bob", "NOZEROXXXXXXXXX", "Ab", "", "Zed", "", "", "", ""};
    const char* scores[] = {"2147483647", "12345", "77", "0", "-5", "-2147483648", "0", "0", "0", "0"};
    Clear();
    HDC dc = GetDC(game.Window());
    for (int row = 0; row < HALL_OF_FAME_ROWS; ++row) {
        const short top = static_cast<short>(201 + 14 * row);
        const RECT whole = {394, top, 512, static_cast<short>(top + 14)};
        const RECT right = {453, top, 512, static_cast<short>(top + 14)};
        DrawListText(dc, names[row], &whole, RGB(0, 0, 255), RGB(128, 128, 128), DT_LEFT);
        DrawListText(dc, scores[row], &right, RGB(0, 0, 255), RGB(128, 128, 128), DT_RIGHT);
    }
    ReleaseDC(game.Window(), dc);
    EXPECT_EQ(Around(), drawn);
}

}  // namespace
