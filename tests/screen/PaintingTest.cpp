// The two full paints and the pieces drawn on their own: frames, strips,
// preview, title picture, Top 10 panel and the board's cards.
#include "engine/GameState.h"
#include "resources/ResourceIds.h"
#include "screen/Layout.h"
#include "screen/Painting.h"
#include "shell/MainWindow.h"
#include "tests/support/GameHarness.h"
#include "tests/support/GameScripts.h"

#include <gtest/gtest.h>

namespace {

constexpr std::uint32_t BLACK = Rgb(0, 0, 0);
constexpr std::uint32_t GREY = Rgb(128, 128, 128);
constexpr std::uint32_t WHITE = Rgb(255, 255, 255);
constexpr std::uint32_t BLUE = Rgb(0, 0, 255);

// The whole client area invalidated and painted, as an uncovered window is.
void PaintAll(GameHarness& game)
{
    InvalidateRect(game.Window(), nullptr, TRUE);
    UpdateWindow(game.Window());
    game.Pump();
}

int CountInRect(GameHarness& game, const RECT& r, std::uint32_t color)
{
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) n += game.Pixel(x, y) == color;
    return n;
}

// True when the rectangle's pixels are the picture's, from its top-left corner.
bool ShowsPicture(GameHarness& game, int left, int top, const BitmapResource& picture, int rows)
{
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < picture.width; ++x)
            if (game.Pixel(left + x, top + y) != picture.pixels[y * picture.width + x]) return false;
    return true;
}

TEST(Painting, TitlePictureStaysThroughEveryPaintUntilTheFirstStart)
{
    GameHarness game;
    EXPECT_TRUE(ShowsPicture(game, 186, 42, ResourceBitmap(IDB_TITLE), 244));
    EXPECT_EQ(game.Pixel(170, 200), WHITE);  // board beside the picture
    EXPECT_EQ(game.Pixel(186 + 154, 100), WHITE);

    // Uncovered again before any game, the board shows it again.
    PaintAll(game);
    EXPECT_TRUE(ShowsPicture(game, 186, 42, ResourceBitmap(IDB_TITLE), 244));

    // The Start wipes it for good: later paints leave the board white.
    game.PressF1();
    EXPECT_EQ(CountInRect(game, {186, 42, 340, 286}, WHITE), 154 * 244);
    game.Command(IDM_ABORT);
    PaintAll(game);
    EXPECT_EQ(CountInRect(game, {186, 42, 340, 286}, WHITE), 154 * 244);
    EXPECT_EQ(GameState.showTitle, 0);
}

TEST(Painting, AbortBeforeAnyGameWipesTheTitlePictureForGood)
{
    GameHarness game;
    game.Command(IDM_ABORT);
    EXPECT_EQ(CountInRect(game, {186, 42, 340, 286}, WHITE), 154 * 244);
    PaintAll(game);
    EXPECT_EQ(CountInRect(game, {186, 42, 340, 286}, WHITE), 154 * 244);
}

// Pixels where the first paint of the program and the repaint after a Start
// differ; every later paint keeps what the Start drew.
struct FrameProbe {
    const char* what;
    int x, y;
    std::uint32_t afterPaint;
    std::uint32_t afterStart;
};

const FrameProbe FRAME_PROBES[] = {
    {"outer frame, left edge", 0, 200, WHITE, BLUE},
    {"outer frame, top edge", 250, 0, WHITE, BLUE},
    {"inner frame, left edge", 2, 200, BLUE, BLUE},
    {"inner frame, top edge", 250, 2, BLUE, BLUE},
    {"inner frame, right edge", 521, 200, BLUE, BLUE},
    {"inner frame, bottom edge", 250, 380, BLUE, BLUE},
    {"first preview frame, outer outline", 44, 70, WHITE, BLACK},
    {"first preview frame, preview's outline", 45, 70, BLACK, BLACK},
    {"second preview frame, outside", 44, 180, WHITE, WHITE},
    {"second preview frame, outline", 45, 180, BLACK, BLACK},
    {"third preview frame, outside", 44, 290, WHITE, WHITE},
    {"left strip's bevel corner", 146, 8, BLACK, BLACK},
    {"right strip's light corner", 378, 374, Rgb(192, 192, 192), Rgb(192, 192, 192)},
    {"message box inside", 450, 29, GREY, GREY},
    {"score box's dark corner", 391, 70, BLACK, BLACK},
    {"time box's light corner", 514, 168, Rgb(192, 192, 192), Rgb(192, 192, 192)},
    {"board", 300, 300, WHITE, WHITE},
};

class PaintsDiffer : public ::testing::TestWithParam<FrameProbe> {};

TEST_P(PaintsDiffer, PaintWindowVersusRepaintAll)
{
    const FrameProbe& p = GetParam();
    GameHarness game;
    PaintAll(game);
    EXPECT_EQ(game.Pixel(p.x, p.y), p.afterPaint) << p.what << " after a paint";
    game.PressF1();
    EXPECT_EQ(game.Pixel(p.x, p.y), p.afterStart) << p.what << " after a Start";
    PaintAll(game);
    EXPECT_EQ(game.Pixel(p.x, p.y), p.afterStart) << p.what << " after a paint in the game";
    game.Command(IDM_ABORT);
    EXPECT_EQ(game.Pixel(p.x, p.y), p.afterStart) << p.what << " after an Abort";
    PaintAll(game);
    EXPECT_EQ(game.Pixel(p.x, p.y), p.afterStart) << p.what << " after a paint after the Abort";
}

INSTANTIATE_TEST_SUITE_P(Probes, PaintsDiffer, ::testing::ValuesIn(FRAME_PROBES),
                         [](const auto& info) { return RowTestName(info.param.what); });

TEST(Painting, CaptionsAreDarkGreenOnWhite)
{
    GameHarness game;
    for (const RECT* caption : {&ScreenLayout.scoreCaption, &ScreenLayout.levelCaption, &ScreenLayout.timeCaption}) {
        const int green = CountInRect(game, *caption, Rgb(0, 128, 0));
        const int white = CountInRect(game, *caption, WHITE);
        EXPECT_GT(green, 10);
        EXPECT_EQ(green + white, (caption->right - caption->left) * 16);
    }
}

TEST(Painting, PreviewShowsTheWaitingDeal)
{
    GameHarness game;
    const RECT* boxes[] = {&ScreenLayout.previewBox1, &ScreenLayout.previewBox2, &ScreenLayout.previewBox3};
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(ShowsPicture(game, boxes[i]->left, boxes[i]->top, CardBitmap(GameState.nextCards[i]), 70)) << i;
        // The frame's dark left line shows only in its lowest pixel beside the card.
        EXPECT_EQ(game.Pixel(boxes[i]->left, boxes[i]->bottom - 2), BLACK) << i;
        EXPECT_EQ(game.Pixel(boxes[i]->right, boxes[i]->top + 10), Rgb(192, 192, 192)) << i;
    }
}

TEST(Painting, TopTenPanelShowsTheTableOrAnEmptyBox)
{
    GameHarness game;
    const RECT& panel = ScreenLayout.topTenPanel;
    EXPECT_GT(CountInRect(game, panel, BLUE), 100);

    game.Command(IDM_TOP10);
    EXPECT_EQ(CountInRect(game, panel, BLUE), 0);
    PaintAll(game);
    EXPECT_EQ(CountInRect(game, panel, BLUE), 0);
    game.PressF1();
    EXPECT_EQ(CountInRect(game, panel, BLUE), 0);
    EXPECT_EQ(game.Pixel(450, 270), GREY);
}

TEST(Painting, WithThePreviewOffAPaintKeepsTheEmptyFrames)
{
    GameHarness game;
    game.Command(IDM_PREVIEW);
    // The switch draws empty frames over the cards; a paint draws them again.
    for (const char* when : {"switched off", "painted"}) {
        EXPECT_EQ(game.Pixel(75, 75), GREY) << when;
        EXPECT_EQ(game.Pixel(44, 70), BLACK) << when;
        EXPECT_EQ(game.Pixel(44, 180), WHITE) << when;
        PaintAll(game);
    }
    // A Start draws the empty frames again, the first one larger.
    game.PressF1();
    EXPECT_EQ(game.Pixel(75, 75), GREY);
    EXPECT_EQ(game.Pixel(44, 70), BLACK);
    EXPECT_EQ(game.Pixel(44, 180), WHITE);
}

// A running game: the first card spawned and drawn.
class RunningGame : public ::testing::Test {
protected:
    void SetUp() override
    {
        game.PressF1();
        game.Tick(5);
        ASSERT_EQ(GameState.needNewCard, 0);
    }
    GameHarness game;
};

TEST_F(RunningGame, PaintWhilePausedRedrawsTheFallingCardWhereItStands)
{
    game.Command(IDM_PAUSE);
    const RECT falling = GameState.fallingRect;
    HDC dc = GetDC(game.Window());
    HBRUSH white = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    FillRect(dc, &ScreenLayout.boardRect, white);
    ReleaseDC(game.Window(), dc);
    PaintAll(game);
    EXPECT_TRUE(ShowsPicture(game, falling.left, falling.top, CardBitmap(GameState.fallingCard), 70));
    game.Tick(3);
    EXPECT_EQ(GameState.fallingRect.top, falling.top);
}

void WhiteOutBoard(GameHarness& game)
{
    HDC dc = GetDC(game.Window());
    FillRect(dc, &ScreenLayout.boardRect, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    ReleaseDC(game.Window(), dc);
}

TEST_F(RunningGame, PaintRedrawsTheColumnsAsTheLandingsLeftThem)
{
    int landed = 0;
    for (int i = 0; i < 6; ++i) {
        headless::PressKey('M', 'm');
        game.Pump();
        ++landed;
    }
    int cards = 0;
    for (int c = 0; c < COLUMN_COUNT; ++c) {
        EXPECT_EQ(ColumnPictureFault(game, c), "") << "as landed";
        cards += GameState.columns[c].count;
    }
    ASSERT_EQ(cards, landed);  // this seed's six cards make no hand

    WhiteOutBoard(game);
    PaintAll(game);
    for (int c = 0; c < COLUMN_COUNT; ++c) EXPECT_EQ(ColumnPictureFault(game, c), "") << "as painted";
}

TEST_F(RunningGame, AfterTheEndAPaintShowsNoFallingCard)
{
    const RECT falling = GameState.fallingRect;
    ASSERT_LT(falling.bottom, 200);
    GameState.gameOver = 1;
    WhiteOutBoard(game);
    PaintAll(game);
    EXPECT_EQ(CountInRect(game, falling, WHITE), 50 * 70);
}

TEST(Painting, NoCardIsDrawnBeforeTheFirstSpawnOfAGame)
{
    // A game started from the menu stands still until the mouse moves; a paint
    // meanwhile must not show a card that is not on the board: neither the
    // all-zero falling card of a fresh program nor the last card of a game.
    GameHarness game;
    const RECT& board = ScreenLayout.boardRect;
    const RECT inside = {board.left, static_cast<short>(board.top + 2), board.right, static_cast<short>(board.bottom - 2)};
    for (int run = 0; run < 2; ++run) {
        SendMessage(game.Window(), WM_MENUSELECT, 0, 0);
        game.Command(IDM_START);
        PaintAll(game);
        EXPECT_EQ(CountInRect(game, inside, WHITE), 200 * 374) << run;
        EXPECT_EQ(game.Pixel(10, 0), BLUE) << run << ": the outer frame the Start drew";
        EXPECT_EQ(game.Pixel(0, 10), BLUE) << run;
        GameState.fallingRect = {212, 200, 262, 270};  // as a previous game may leave it
        GameState.fallingCard = 5;
    }
}

}  // namespace
