// A whole game from a fixed seed in the headless backend: played to its end by
// a simple player, checked for the pixels the layout fixes at every landing,
// with screenshots at the start, mid-game and at the game's end.
#include "engine/GameState.h"
#include "halloffame/HallOfFame.h"
#include "resources/ResourceIds.h"
#include "screen/Layout.h"
#include "shell/Commands.h"
#include "tests/support/GameHarness.h"
#include "tests/support/GameScripts.h"
#include "tests/support/ModalScript.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

constexpr std::uint32_t BLACK = Rgb(0, 0, 0);
constexpr std::uint32_t GREY = Rgb(128, 128, 128);
constexpr std::uint32_t LIGHT = Rgb(192, 192, 192);
constexpr std::uint32_t WHITE = Rgb(255, 255, 255);
constexpr std::uint32_t BLUE = Rgb(0, 0, 255);
// This seed's game makes two Straights, one before the mid-game screenshot.
constexpr LONG SEED_TIME = 5018;

std::filesystem::path ScreenshotPath(const char* name)
{
    const char* dir = std::getenv("HANDSTACK_SCREENSHOTS");
    std::filesystem::path folder = dir != nullptr ? dir : SCREENSHOT_DIR;
    std::filesystem::create_directories(folder);
    return folder / name;
}

int CountInRect(const GameHarness& game, const RECT& r, std::uint32_t color)
{
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) n += game.Pixel(x, y) == color;
    return n;
}

void ExpectBevel(const GameHarness& game, const RECT& r, int w, const char* what)
{
    EXPECT_EQ(game.Pixel(r.left, r.top), BLACK) << what;
    EXPECT_EQ(game.Pixel(r.right - 1, r.bottom - 1), BLACK) << what;
    EXPECT_EQ(game.Pixel(r.left + w, r.top + w), BLACK) << what;
    EXPECT_EQ(game.Pixel(r.left + w, r.bottom - w), BLACK) << what;
    EXPECT_EQ(game.Pixel(r.right - w, r.top + w), LIGHT) << what;
    EXPECT_EQ(game.Pixel(r.right - w, r.bottom - w), LIGHT) << what;
    EXPECT_EQ(game.Pixel(r.left + 1, r.top + 1), GREY) << what;
}

// What the layout fixes on every screen of the game.
void ExpectFixedPixels(const GameHarness& game, bool repainted, const char* when)
{
    SCOPED_TRACE(when);
    const ScreenLayoutRecord& s = ScreenLayout;
    for (POINT p : {POINT{2, 100}, POINT{300, 2}, POINT{521, 300}, POINT{100, 380}})
        EXPECT_EQ(game.Pixel(p.x, p.y), BLUE) << "inner frame " << p.x << "," << p.y;
    EXPECT_EQ(game.Pixel(0, 100), repainted ? BLUE : WHITE) << "outer frame";
    ExpectBevel(game, s.leftStrip, 6, "left strip");
    ExpectBevel(game, s.rightStrip, 6, "right strip");
    for (const RECT* box : {&s.messageFrame, &s.scoreFrame, &s.levelFrame, &s.timeFrame, &s.topTenPanel})
        ExpectBevel(game, *box, 3, "right panel box");
    EXPECT_EQ(game.Pixel(151, 200), GREY) << "left strip";
    EXPECT_EQ(game.Pixel(373, 200), GREY) << "right strip";
    for (const RECT* caption : {&s.scoreCaption, &s.levelCaption, &s.timeCaption})
        EXPECT_GT(CountInRect(game, *caption, Rgb(0, 128, 0)), 10) << "caption";
}

// The column the player steers to: the lowest stack, leftmost among equals.
short TargetColumn()
{
    short best = 0;
    for (short c = 1; c < COLUMN_COUNT; ++c)
        if (GameState.columns[c].count < GameState.columns[best].count) best = c;
    return best;
}

// One card: spawned by a tick, steered towards the lowest stack, dropped.
void PlayOneCard(GameHarness& game)
{
    game.Tick(1);
    if (GameState.gameOver) return;
    const short target = TargetColumn();
    for (int tries = 0; tries < 4 && GameState.fallingColumn != target; ++tries) {
        const bool left = GameState.fallingColumn > target;
        headless::PressKey(left ? 'J' : 'L', left ? 'j' : 'l');
        game.Pump();
    }
    headless::PressKey('M', 'm');
    game.Pump();
}

std::string BoardFault(const GameHarness& game)
{
    for (int c = 0; c < COLUMN_COUNT; ++c) {
        std::string fault = ColumnPictureFault(game, c);
        if (!fault.empty()) return fault;
    }
    return "";
}

TEST(ScriptedGame, FromAFixedSeedToTheHallOfFame)
{
    int dialogs = 0;
    GameHarness game(SEED_TIME);
    // The Hall of Fame asks for a name at the end: type (the focus is in the field), Enter.
    ModalScript nameEntry;
    nameEntry.WhenDone([&] {
        ++dialogs;
        Type("Player");
        PressEnter();
    });

    // At the start: the title picture on the empty board.
    ExpectFixedPixels(game, false, "start");
    EXPECT_EQ(CountInRect(game, {186, 42, 340, 286}, WHITE) < 154 * 244 / 2, true) << "title picture";
    EXPECT_TRUE(game.SaveScreenshot(ScreenshotPath("start.png").c_str()));

    game.PressF1();
    ASSERT_EQ(GameState.gameOver, 0);
    ExpectFixedPixels(game, true, "after the start");

    int cards = 0;
    for (; cards < 24; ++cards) {
        PlayOneCard(game);
        ASSERT_EQ(GameState.gameOver, 0);
        ASSERT_EQ(BoardFault(game), "") << "after card " << cards;
    }
    // Mid-game: a card on its way down, the preview and the status shown.
    game.Tick(26);  // the next card spawned and some way down its column
    ASSERT_EQ(GameState.gameOver, 0);
    ASSERT_EQ(GameState.needNewCard, 0);
    const RECT& falling = GameState.fallingRect;
    ASSERT_LT(falling.bottom, GameState.columns[GameState.fallingColumn].stackTop);
    const BitmapResource& picture = CardBitmap(GameState.fallingCard);
    for (int y = 0; y < 70; y += 7)
        for (int x = 0; x < 50; x += 7)
            ASSERT_EQ(game.Pixel(falling.left + x, falling.top + y), picture.pixels[y * 50 + x]) << x << "," << y;
    ExpectFixedPixels(game, true, "mid-game");
    EXPECT_EQ(GameState.score, 35);
    EXPECT_GT(CountInRect(game, ScreenLayout.messageField, BLUE), 10) << "\"Straight\"";
    EXPECT_GT(CountInRect(game, ScreenLayout.scoreField, BLUE), 0) << "score shown";
    EXPECT_GT(CountInRect(game, ScreenLayout.levelField, BLUE), 0) << "level shown";
    EXPECT_GT(CountInRect(game, ScreenLayout.secondsField, BLUE), 0) << "time shown";
    const BitmapResource& next = CardBitmap(GameState.nextCards[0]);
    EXPECT_EQ(game.Pixel(ScreenLayout.previewBox1.left + 25, ScreenLayout.previewBox1.top + 35), next.pixels[35 * 50 + 25]);
    EXPECT_TRUE(game.SaveScreenshot(ScreenshotPath("midgame.png").c_str()));
    headless::PressKey('M', 'm');
    game.Pump();

    for (; cards < 600 && GameState.gameOver == 0; ++cards) {
        PlayOneCard(game);
        if (GameState.gameOver == 0) {
            ASSERT_EQ(BoardFault(game), "") << "after card " << cards;
        }
    }
    ASSERT_EQ(GameState.gameOver, 1) << "the game should have ended";
    game.Pump();
    ExpectFixedPixels(game, true, "game over");
    // The card that found no room stands at its spawn place over the full column.
    const RECT& last = GameState.fallingRect;
    EXPECT_EQ(last.top, 4);
    EXPECT_EQ(game.Pixel(last.left + 25, last.top + 35), CardBitmap(GameState.fallingCard).pixels[35 * 50 + 25]);
    EXPECT_GT(CountInRect(game, ScreenLayout.messageField, Rgb(255, 0, 0)), 10) << "\"Game is Over !\"";
    EXPECT_EQ(GameState.score, 70);
    EXPECT_EQ(dialogs, 1);
    EXPECT_STREQ(HallOfFame[0].name, "Player");
    EXPECT_EQ(HallOfFame[0].score, 70);
    EXPECT_STREQ(HallOfFame[1].name, "Guest");
    EXPECT_FALSE(GetMenuState(GetMenu(game.Window()), LevelCommandId(3), MF_BYCOMMAND) & MF_GRAYED);
    EXPECT_TRUE(game.SaveScreenshot(ScreenshotPath("gameover.png").c_str()));
}

}  // namespace
