// A replay watched in the window shows what its game showed: at every landing
// the same pixels (all but the Top 10, which the game itself changed at its
// end); it enters nothing into the table; its keys pause, speed and stop it.
#include "engine/GameState.h"
#include "halloffame/HallOfFame.h"
#include "platform/Platform.h"
#include "replay/Recording.h"
#include "replay/Watch.h"
#include "resources/ResourceIds.h"
#include "screen/Layout.h"
#include "shell/Commands.h"
#include "tests/replay/ReplayPlay.h"
#include "tests/support/GameHarness.h"
#include "tests/support/ModalScript.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// The client area at one landing, the Top 10 panel left out.
std::uint64_t ScreenHash(const GameHarness& game)
{
    const Framebuffer client = game.Client();
    const RECT& panel = ScreenLayout.topTenPanel;
    std::uint64_t hash = 1469598103934665603ull;
    for (int y = 0; y < client.height; ++y) {
        for (int x = 0; x < client.width; ++x) {
            if (x >= panel.left && x < panel.right && y >= panel.top && y < panel.bottom) continue;
            hash = (hash ^ client.At(x, y)) * 1099511628211ull;
        }
    }
    return hash;
}

// Takes the screen whenever a card has landed since the last look. The live
// game is looked at before each tick, once the keys after the tick before are
// taken; the replay after each of its ticks, which hands over those keys: the
// same moments of the same game.
class LandingWatch {
public:
    explicit LandingWatch(const GameHarness& game) : game(game) {}
    void Look()
    {
        int landed = 0;
        for (const Column& column : GameState.columns) landed += column.count;
        for (const std::int32_t hands : GameState.handsByKind) landed += 5 * hands;
        if (landed > last) {
            hashes.push_back(ScreenHash(game));
            ticks.push_back(GameState.liveTicks);
        }
        last = landed;
    }
    std::vector<std::uint64_t> hashes;
    std::vector<std::uint32_t> ticks;  // when each landing was seen

private:
    const GameHarness& game;
    int last = 0;
};

struct WatchCase {
    const char* what;
    int level;
    std::int64_t calendar;
    std::uint32_t player;
};

const WatchCase WATCHED[] = {
    {"level 1", 1, 5018, 11},
    {"level 10 with a hand", 10, 123456, 4},
    {"level 6", 6, 777, 12},
};

class WatchedReplay : public ::testing::TestWithParam<WatchCase> {};

TEST_P(WatchedReplay, ShowsThePixelsOfItsGameAtEveryLanding)
{
    const WatchCase& c = GetParam();
    GameHarness game;
    LandingWatch live(game);
    PlayedGame played;
    ASSERT_TRUE(PlayRecordedGame(game, c.level, c.calendar, c.player, played, [&live] { live.Look(); }));
    ASSERT_GT(live.hashes.size(), 5u);
    HallOfFameEntry table[HALL_OF_FAME_ROWS];
    std::memcpy(table, HallOfFame, sizeof table);
    game.Command(LevelCommandId(3));  // the watcher's own choices, put back at the end
    game.Command(IDM_SOUND);

    LandingWatch watched(game);
    WatchReplay(game.Window(), played.replay);
    EXPECT_EQ(GameState.level, c.level);
    watched.Look();
    for (int tick = 0; tick < 200000 && ReplayWatch.playing; ++tick) {
        game.Tick();
        watched.Look();
    }
    EXPECT_EQ(ReplayWatch.playing, 0);
    EXPECT_EQ(watched.ticks, live.ticks);
    EXPECT_EQ(watched.hashes, live.hashes);
    EXPECT_EQ(GameState.score, played.score);
    EXPECT_EQ(std::memcmp(table, HallOfFame, sizeof table), 0) << "a replay enters nothing";
    EXPECT_EQ(GameState.level, 3);
    EXPECT_EQ(GameState.soundOn, 0);
}

INSTANTIATE_TEST_SUITE_P(Table, WatchedReplay, ::testing::ValuesIn(WATCHED), [](const auto& info) { return RowTestName(info.param.what); });

TEST(WatchKeys, PauseSpeedAndStopButTheGamesKeysDoNotSteer)
{
    GameHarness game;
    PlayedGame played;
    ASSERT_TRUE(PlayRecordedGame(game, 5, 2024, 21, played));
    game.Command(IDM_REPLAY_LAST);
    ASSERT_EQ(ReplayWatch.playing, 1);
    game.Tick(20);
    const std::uint32_t at = GameState.liveTicks;
    headless::PressKey(VK_SPACE, ' ');
    game.Tick(20);
    EXPECT_EQ(GameState.liveTicks, at) << "paused";
    headless::PressKey(VK_SPACE, ' ');
    headless::PressKey(0xBB, '+');
    game.Pump();
    EXPECT_EQ(ReplayWatch.speed, 2);
    game.Tick(10);
    EXPECT_EQ(GameState.liveTicks, at + 20);
    game.Command(IDM_REPLAY_SPEED4);
    game.Tick(10);
    EXPECT_EQ(GameState.liveTicks, at + 60);
    headless::PressKey(0xBD, '-');
    game.Pump();
    EXPECT_EQ(ReplayWatch.speed, 2);
    // J, K, L, M and the arrows are the game's: a replay goes its own way.
    const short column = GameState.fallingColumn;
    const std::uint32_t before = GameState.liveTicks;
    for (UINT key : {VK_LEFT, VK_RIGHT, VK_DOWN}) headless::PressKey(key);
    headless::PressKey('J', 'j');
    headless::PressKey('M', 'm');
    game.Pump();
    EXPECT_EQ(GameState.fallingColumn, column);
    EXPECT_EQ(GameState.liveTicks, before);
    headless::PressKey(VK_ESCAPE, 0x1B);
    game.Pump();
    EXPECT_EQ(ReplayWatch.playing, 0);
    EXPECT_EQ(GameState.gameOver, 1);
    game.PressF1();
    EXPECT_EQ(GameState.gameOver, 0) << "F1 starts a game of the player's own again";
    EXPECT_EQ(GameState.replaying, 0);
}

}  // namespace
