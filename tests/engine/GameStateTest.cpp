// The reset to "no game running" and the spawn places of the columns.
#include "engine/GameState.h"
#include "platform/backends/headless/Headless.h"
#include "screen/Layout.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

#include <cstring>

// Each field set by hand here gets a value unlike the one expected after ResetGame, so a field the
// reset forgot would show; level and elapsedSeconds are set for the opposite reason, to prove they
// survive.
TEST(GameState, ResetSeedsFromTheCalendarAndEmptiesTheBoard)
{
    // 65537 has the low 16 bits 1: the deal of seed 1.
    GameHarness harness(65537);
    GameState.level = 6;
    GameState.score = 99;
    GameState.paused = 1;
    GameState.fallStep = 5;
    GameState.handsThisLevel = 7;
    GameState.columns[2].count = 3;
    GameState.elapsedSeconds = 42;
    // Set right before the reset, because startTime and lastSecond are compared with exactly this
    // second.
    headless::SetCalendarSeconds(65537);
    ResetGame(harness.Window());

    EXPECT_EQ(GameState.nextCards[0], 31);
    EXPECT_EQ(GameState.nextCards[1], 26);
    EXPECT_EQ(GameState.nextCards[2], 36);
    EXPECT_EQ(GameState.gameOver, 1);
    EXPECT_EQ(GameState.needNewCard, 1);
    EXPECT_EQ(GameState.paused, 0);
    EXPECT_EQ(GameState.fallStep, 3);
    EXPECT_EQ(GameState.fanOffset, 16);
    EXPECT_EQ(GameState.boardLeft, ScreenLayout.boardRect.left);
    EXPECT_EQ(GameState.boardRight, ScreenLayout.boardRect.right);
    EXPECT_EQ(GameState.score, 0);
    EXPECT_EQ(GameState.handsThisLevel, 0);
    EXPECT_EQ(GameState.startTime, 65537);
    EXPECT_EQ(GameState.lastSecond, 65537);
    EXPECT_EQ(GameState.pauseOffset, 0);
    // Kept: the level reached, the time last shown.
    EXPECT_EQ(GameState.level, 6);
    EXPECT_EQ(GameState.elapsedSeconds, 42);
    for (const Column& column : GameState.columns) {
        EXPECT_EQ(column.count, 0);
        EXPECT_EQ(column.stackTop, FLOOR_Y);
        EXPECT_EQ(column.landingY, FLOOR_Y);
        for (int i = 0; i < COLUMN_SLOTS; ++i) {
            // ASSERT stops at the first wrong slot instead of reporting every slot of every
            // column.
            ASSERT_EQ(column.cards[i], NO_CARD);
            const RECT empty{0, 0, 0, 0};
            ASSERT_EQ(std::memcmp(&column.cardRects[i], &empty, sizeof empty), 0);
        }
    }
}

// Column 0 starts at x 162 and each further column 50 to the right, so column 3 spans 312 to 362;
// every card spawns with its top at 4 and its bottom at 74.
TEST(GameState, SpawnPlaces)
{
    GameHarness harness;
    for (short column = 0; column < 4; ++column) {
        RECT rect{};
        PlaceAtSpawn(column, &rect);
        const RECT expected{static_cast<short>(162 + 50 * column), 4, static_cast<short>(212 + 50 * column), 74};
        EXPECT_EQ(std::memcmp(&rect, &expected, sizeof rect), 0) << "column " << column;
    }
    // The numbers just outside 0 to 3 must leave the caller's rectangle as it was, hence the
    // recognisable start values.
    for (short column : {-1, 4}) {
        RECT rect{1, 2, 3, 4};
        PlaceAtSpawn(column, &rect);
        EXPECT_EQ(rect.left, 1);
        EXPECT_EQ(rect.bottom, 4);
    }
}
