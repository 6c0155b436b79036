// Hand removal (the erased band and the column left behind), the score of a
// landing, and the level rise every twelve hands.
#include "engine/Scoring.h"

#include "EngineTest.h"
#include "platform/Clock.h"
#include "platform/Text.h"
#include "shell/Commands.h"

#include <gtest/gtest.h>

namespace {

class Scoring : public EngineTest {};

}  // namespace

TEST_F(Scoring, RemoveHandErasesTheTopFiveAndRestoresTheColumn)
{
    const struct {
        int cards;
        short eraseTop, eraseBottom;
        short stackTop, landingY;
    } cases[] = {
        {5, 226, 378, 380, 380},  // the whole column, from 20 above its top
        {6, 230, 308, 308, 364},  // stops where the first card's picture begins
        {7, 214, 294, 294, 348},
        {10, 166, 246, 246, 300},
    };
    for (const auto& c : cases) {
        ResetGame(window);
        StackColumn(2, std::vector<CardNumber>(c.cards, 6));
        PaintColumnBlack(2);
        const int beeps = BeepCount();
        RemoveHand(window, 2);
        const Column& column = GameState.columns[2];
        EXPECT_EQ(column.count, c.cards - 5);
        EXPECT_EQ(column.stackTop, c.stackTop) << c.cards << " cards";
        EXPECT_EQ(column.landingY, c.landingY) << c.cards << " cards";
        EXPECT_EQ(GameState.handsThisLevel, 1);
        EXPECT_EQ(BeepCount(), beeps + 1);
        ExpectWhiteBand(2, c.eraseTop, c.eraseBottom);
    }
}

TEST_F(Scoring, LevelRiseAfterTwelveHands)
{
    const struct {
        LONG level;
        short hands;
        LONG levelAfter;
        LONG bonus;
        short handsAfter;
        short fallStep;  // 3 at the start of every game
        UINT interval;   // the timer's after the rise; 150 at the start of the program
    } cases[] = {
        {1, 11, 1, 0, 11, 3, 150},
        {1, 12, 2, 539, 0, 3, 80},
        {3, 12, 4, 539, 0, 4, 60},
        {6, 12, 7, 539, 0, 5, 50},
        {9, 12, 10, 539, 0, 5, 0},
        {10, 12, 10, 0, 12, 3, 150},  // the top level: no rise, the count goes on
        {10, 13, 10, 0, 13, 3, 150},
    };
    for (const auto& c : cases) {
        ResetGame(window);
        SetTickRate(window, 150);
        GameState.level = c.level;
        GameState.handsThisLevel = c.hands;
        GameState.score = 100;
        const LONG second = GetCalendarSeconds();
        const int beeps = BeepCount();
        CheckLevelUp(window);
        EXPECT_EQ(GameState.level, c.levelAfter) << "level " << c.level << ", " << c.hands << " hands";
        EXPECT_EQ(GameState.score, 100 + c.bonus);
        EXPECT_EQ(GameState.handsThisLevel, c.handsAfter);
        EXPECT_EQ(GameState.fallStep, c.fallStep);
        EXPECT_EQ(CurrentTickInterval(), c.interval);
        if (c.bonus != 0) {
            // The game stood still until the calendar second changed, and beeped twice.
            EXPECT_GT(GetCalendarSeconds(), second);
            EXPECT_EQ(BeepCount(), beeps + 2);
        } else {
            EXPECT_EQ(BeepCount(), beeps);
        }
    }
}

TEST_F(Scoring, TwelfthHandScoresItsPointsAndTheBonus)
{
    GameState.handsThisLevel = 11;
    GameState.score = 35 * 11;
    StackColumn(1, {0, 9, 10, 11, 12});  // Ace, Ten .. King of spades
    GameState.fallingColumn = 1;
    const int beeps = BeepCount();
    ScoreLanding(window);
    EXPECT_EQ(GameState.score, 35 * 11 + 185 + 539);
    EXPECT_EQ(GameState.level, 2);
    EXPECT_EQ(BeepCount(), beeps + 3);  // one for the hand, two for the level
    // The level's message replaces the hand's name.
    ExpectField(ScreenLayout.messageField, "Level Increased.", RGB(255, 0, 0), DT_CENTER);
}

TEST_F(Scoring, SilentWithoutSound)
{
    GameState.soundOn = 0;
    GameState.handsThisLevel = 11;
    StackColumn(1, {0, 9, 10, 11, 12});
    GameState.fallingColumn = 1;
    const int beeps = BeepCount();
    ScoreLanding(window);
    EXPECT_EQ(GameState.level, 2);
    EXPECT_EQ(BeepCount(), beeps);
}
