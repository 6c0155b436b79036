// The game clock: one count per calendar second of a running game, standing
// still (and not counting) while the game is paused, a menu is open or no game runs.
#include "engine/GameClock.h"
#include "engine/GameState.h"
#include "platform/Clock.h"
#include "platform/backends/headless/Headless.h"
#include "resources/ResourceIds.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>

namespace {

class GameClock : public ::testing::Test {
protected:
    void SetUp() override
    {
        headless::Install(500);
        // The clock's part of a reset at second 500, then the game started.
        GameState.startTime = GameState.lastSecond = GetCalendarSeconds();
        GameState.pauseOffset = 0;
        GameState.elapsedSeconds = 0;
        GameState.gameOver = GameState.paused = GameState.menuActive = 0;
    }
    void TearDown() override { headless::Uninstall(); }
};

struct Tick {
    LONG second;
    short paused;
    short menuActive;
    short counted;  // what UpdateClock returns
    LONG shown;     // elapsedSeconds afterwards
};

}  // namespace

TEST_F(GameClock, CountsOnlyTheTimeTheGameRan)
{
    const Tick ticks[] = {
        {500, 0, 0, 0, 0},
        {501, 0, 0, 1, 1},
        {501, 0, 0, 0, 1},  // a second tick within one second counts nothing
        {510, 0, 0, 1, 10},
        {510, 1, 0, 0, 10},  // paused
        {515, 1, 0, 0, 10},
        {519, 1, 0, 0, 10},
        {520, 1, 0, 0, 10},
        {520, 0, 0, 0, 10},  // running again within the same second
        {521, 0, 0, 1, 11},  // goes on from where it stood
        {522, 0, 0, 1, 12},
        {523, 0, 1, 0, 12},  // a menu open
        {530, 0, 1, 0, 12},
        {531, 0, 0, 1, 13},
        {525, 0, 0, 0, 13},  // the calendar clock set back: stands still
        {531, 0, 0, 0, 13},
        {532, 0, 0, 1, 14},
    };
    for (const Tick& t : ticks) {
        headless::SetCalendarSeconds(t.second);
        GameState.paused = t.paused;
        GameState.menuActive = t.menuActive;
        EXPECT_EQ(UpdateClock(), t.counted) << "second " << t.second;
        EXPECT_EQ(GameState.elapsedSeconds, t.shown) << "second " << t.second;
    }
}

TEST(GameClockPast2038, CountsOnAcrossTheEndOfA32BitClock)
{
    // 2038-01-19 03:14:07 is the last second a signed 32-bit count holds.
    constexpr std::int64_t LAST_32_BIT_SECOND = 2147483647;
    GameHarness harness(LAST_32_BIT_SECOND - 5);
    harness.PressF1();
    harness.RunFor(10500);
    EXPECT_EQ(GameState.elapsedSeconds, 10);
    EXPECT_GT(GetCalendarSeconds(), LAST_32_BIT_SECOND);
}

TEST(GameClockPast2038, TheSeedKeepsTheLow16BitsOfA64BitSecond)
{
    // Seconds whose low 16 bits are 1 deal like the second 65537 (seed 1).
    for (const std::int64_t second : {std::int64_t{65537}, (std::int64_t{1} << 32) + 1, (std::int64_t{5} << 40) + 65537}) {
        GameHarness harness(second);
        headless::SetCalendarSeconds(second);
        ResetGame(harness.Window());
        EXPECT_EQ(GameState.nextCards[0], 31) << second;
        EXPECT_EQ(GameState.nextCards[1], 26) << second;
        EXPECT_EQ(GameState.nextCards[2], 36) << second;
        EXPECT_EQ(GameState.startTime, second);
    }
}

TEST_F(GameClock, StandsStillWhileNoGameRuns)
{
    GameState.gameOver = 1;
    headless::SetCalendarSeconds(520);
    EXPECT_EQ(UpdateClock(), 0);
    EXPECT_EQ(GameState.elapsedSeconds, 0);
}

TEST(GameClockInGame, APauseNeverSetsTheTimeBack)
{
    GameHarness harness(500);
    harness.PressF1();
    LONG shown = 0;
    // Every 100 ms: the time shown never goes back and moves by one second at most.
    auto run = [&](int tenths) {
        for (int i = 0; i < tenths; ++i) {
            harness.RunFor(100);
            ASSERT_GE(GameState.elapsedSeconds, shown);
            ASSERT_LE(GameState.elapsedSeconds, shown + 1);
            shown = GameState.elapsedSeconds;
        }
    };
    run(105);  // the tenth second is counted at its first tick
    EXPECT_EQ(shown, 10);
    harness.Command(IDM_PAUSE);
    run(100);
    EXPECT_EQ(shown, 10);
    harness.Command(IDM_PAUSE);
    run(15);
    EXPECT_GE(shown, 11);
    EXPECT_LE(shown, 12);
}

TEST(DecimalText, DigitsWithoutLeadingZeros)
{
    const struct {
        LONG value;
        const char* text;
    } cases[] = {{0, "0"}, {5, "5"}, {62, "62"}, {539, "539"}, {-35, "-35"}, {INT_MAX, "2147483647"}, {INT_MIN, "-2147483648"}};
    for (const auto& c : cases) {
        char text[DECIMAL_TEXT_SIZE];
        DecimalText(c.value, text);
        EXPECT_EQ(std::string(text), c.text);
    }
}
