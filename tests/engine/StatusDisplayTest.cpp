// The status display: score, level and elapsed time as drawn texts, compared
// with the same texts drawn straight into their fields.
#include "engine/Dealing.h"
#include "engine/Falling.h"
#include "engine/GameClock.h"
#include "halloffame/HallOfFame.h"
#include "platform/Text.h"

#include "EngineTest.h"

#include <gtest/gtest.h>

namespace {

class StatusDisplay : public EngineTest {
protected:
    void ExpectStatus(const char* score, const char* level, const char* minutes, const char* seconds) const
    {
        const ScreenLayoutRecord& layout = ScreenLayout;
        const COLORREF blue = RGB(0, 0, 255);
        ExpectField(layout.scoreField, score, blue, DT_CENTER);
        ExpectField(layout.levelField, level, blue, DT_CENTER);
        ExpectField(layout.minutesField, minutes, blue, DT_RIGHT);
        ExpectField(layout.colonField, ":", blue, DT_RIGHT);
        ExpectField(layout.secondsField, seconds, blue, DT_LEFT);
    }
};

}  // namespace

TEST_F(StatusDisplay, ScoreLevelAndMinutesSeconds)
{
    const struct {
        LONG score, level, elapsed;
        const char *scoreText, *levelText, *minutes, *seconds;
    } cases[] = {
        {0, 1, 9, "0", "1", "0", "09"},
        {539, 2, 65, "539", "2", "1", "05"},  // seconds in two digits, as a clock reads
        {20, 3, 243, "20", "3", "4", "03"},
        {35, 4, 59, "35", "4", "0", "59"},
        {-35, 10, 3725, "-35", "10", "62", "05"},  // no hour field
    };
    for (const auto& c : cases) {
        GameState.score = c.score;
        GameState.level = c.level;
        GameState.elapsedSeconds = c.elapsed;
        DrawStatus(window);
        ExpectStatus(c.scoreText, c.levelText, c.minutes, c.seconds);
    }
}

TEST_F(StatusDisplay, GameOverShowsTheFinalStatus)
{
    // The clock last counted 0:7; the points of the last second came after.
    GameState.elapsedSeconds = 7;
    GameState.score = 1234;
    GameState.level = 3;
    // A score the Hall of Fame does not take, so that no name is asked for.
    for (auto& row : HallOfFame) row.score = 5000;
    StackColumn(3, std::vector<CardNumber>(16, 6));
    SeedRandom(1);  // the first spawn goes to column 3
    NextRandom();
    NextRandom();
    DealNextThree();
    OnTimerTick(window);
    ASSERT_EQ(GameState.gameOver, 1);
    ExpectStatus("1234", "3", "0", "07");
    ExpectField(ScreenLayout.messageField, "Game is Over !", RGB(255, 0, 0), DT_CENTER);
    EXPECT_EQ(BeepCount(), 1);
}

TEST_F(StatusDisplay, GameOverIsShownWithTheSoundOffTooWithoutTheBeep)
{
    GameState.soundOn = 0;
    for (auto& row : HallOfFame) row.score = 5000;
    StackColumn(3, std::vector<CardNumber>(16, 6));
    SeedRandom(1);
    NextRandom();
    NextRandom();
    DealNextThree();
    OnTimerTick(window);
    ASSERT_EQ(GameState.gameOver, 1);
    ExpectField(ScreenLayout.messageField, "Game is Over !", RGB(255, 0, 0), DT_CENTER);
    EXPECT_EQ(BeepCount(), 0);
}
