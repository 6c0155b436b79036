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
#include <cstdio>
#include <cstring>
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

// A name that reaches past the middle is not covered by its score, which moves
// right; a name too wide for that (only a file can hold one) leaves the score whole.
TEST_F(TopTen, NamesReachingPastTheMiddleShowWholeBesideTheirScores)
{
    struct Case {
        const char* name;
        LONG score;
        bool nameWhole;
    };
    const Case cases[] = {
        {"Alexandra", 12345, true},  // nine letters, 62 pixels: past the middle (59)
        {"wwwwwwwww", 5, true},
        {"WWWWWWWWWWWWWWW", 1, false},
    };
    for (const Case& c : cases) {
        SetRow(0, c.name, c.score);
        Draw();
        const auto drawn = Around();
        // The name alone, and the score alone at the row's right end.
        Clear();
        HDC dc = GetDC(game.Window());
        const RECT row = {394, 201, 512, 215};
        DrawListText(dc, c.name, &row, RGB(0, 0, 255), RGB(128, 128, 128), DT_LEFT);
        const auto nameAlone = Around();
        char score[16];
        std::snprintf(score, sizeof score, "%ld", static_cast<long>(c.score));
        DrawListText(dc, score, &row, RGB(0, 0, 255), RGB(128, 128, 128), DT_RIGHT);
        ReleaseDC(game.Window(), dc);
        const auto scoreAlone = Around();
        SIZE nameSize{}, scoreSize{};
        dc = GetDC(game.Window());
        SelectObject(dc, listFont);
        GetTextExtentPoint(dc, c.name, static_cast<int>(std::strlen(c.name)), &nameSize);
        GetTextExtentPoint(dc, score, static_cast<int>(std::strlen(score)), &scoreSize);
        ReleaseDC(game.Window(), dc);
        EXPECT_EQ(nameSize.cx > 59, true) << c.name;
        const int width = AROUND.right - AROUND.left;
        for (int y = 201; y < 215; ++y) {
            for (int x = 394; x < 512; ++x) {
                const std::size_t at = static_cast<std::size_t>(y - AROUND.top) * width + (x - AROUND.left);
                if (c.nameWhole && x < 394 + nameSize.cx) {
                    ASSERT_EQ(drawn[at], nameAlone[at]) << c.name << " name at " << x << "," << y;
                }
                if (x >= 512 - scoreSize.cx) {
                    ASSERT_EQ(drawn[at], scoreAlone[at]) << c.name << " score at " << x << "," << y;
                }
            }
        }
        EXPECT_EQ(NameShowsWhole(c.name, c.score), c.nameWhole) << c.name;
    }
}

// Row by row the panel is exactly two list texts: the name (at most 15
// characters of its field, whatever the field holds) and the decimal score.
TEST_F(TopTen, DrawsEachRowsNameAndScore)
{
    SetRow(0, "Ann", INT32_MAX);
    SetRow(1, "Bob", 12345);
    std::memcpy(HallOfFame[2].name, "iiiiiiiiiiiiiiii", 16);  // no zero in the field
    HallOfFame[2].score = 77;
    std::memcpy(HallOfFame[3].name, "Ab\0garbagegarb", 15);
    HallOfFame[3].score = 0;
    SetRow(4, "", -5);
    SetRow(5, "Zed", INT32_MIN);
    Draw();
    const auto drawn = Around();

    const char* names[] = {"Ann", "Bob", "iiiiiiiiiiiiiii", "Ab", "", "Zed", "", "", "", ""};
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
