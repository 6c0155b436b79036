// The falling card: spawn, steps, landings and the column they build, the
// moves and cycles the player may make, the drop, and the game's end.
#include "engine/Dealing.h"
#include "engine/Falling.h"
#include "halloffame/HallOfFame.h"
#include "platform/Rect.h"

#include "EngineTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace {

class Falling : public EngineTest {
protected:
    // A card drawn at the spawn place of column, as the tick after a spawn leaves it.
    void PlaceFallingCard(short column, CardNumber card = 6)
    {
        GameState.fallingColumn = column;
        GameState.fallingCard = card;
        GameState.currentCards[0] = card;
        GameState.cycleIndex = 0;
        PlaceAtSpawn(column, &GameState.fallingRect);
        GameState.needNewCard = 0;
    }

    // Steps until the card lands; returns the number of steps.
    int FallToRest()
    {
        int steps = 1;
        while (StepCard(window) != 1 && steps < 1000) ++steps;
        return steps;
    }

    void LandCards(short column, int count)
    {
        for (int i = 0; i < count; ++i) {
            // Copies of one card never make a hand.
            PlaceFallingCard(column, 6);
            FallToRest();
        }
    }
};

}  // namespace

TEST_F(Falling, LandingStepInAnEmptyColumn)
{
    const struct {
        short fallStep;
        int steps;
        short bottom;
    } cases[] = {{3, 102, 380}, {4, 77, 382}, {5, 62, 384}};
    for (const auto& c : cases) {
        ResetGame(window);
        GameState.gameOver = 0;
        GameState.fallStep = c.fallStep;
        PlaceFallingCard(2);
        EXPECT_EQ(FallToRest(), c.steps) << "step " << c.fallStep;
        EXPECT_EQ(GameState.fallingRect.bottom, c.bottom);
        const Column& column = GameState.columns[2];
        ASSERT_EQ(column.count, 1);
        const RECT expected{ColumnLeft(2), 308, static_cast<short>(ColumnLeft(2) + 50), 380};
        EXPECT_EQ(std::memcmp(&column.cardRects[0], &expected, sizeof expected), 0) << "step " << c.fallStep;
    }
}

TEST_F(Falling, ColumnGeometry)
{
    const struct {
        int cards;
        short stackTop;
        short landingY;
    } cases[] = {{0, 380, 380}, {1, 308, 364}, {2, 294, 348}, {16, 70, 124}};
    for (const auto& c : cases) {
        ResetGame(window);
        GameState.gameOver = 0;
        LandCards(1, c.cards);
        const Column& column = GameState.columns[1];
        EXPECT_EQ(column.count, c.cards);
        EXPECT_EQ(column.stackTop, c.stackTop) << c.cards << " cards";
        EXPECT_EQ(column.landingY, c.landingY) << c.cards << " cards";
        for (int i = 0; i < c.cards; ++i) {
            const RECT& r = column.cardRects[i];
            EXPECT_EQ(r.left, ColumnLeft(1));
            EXPECT_EQ(r.right, ColumnLeft(1) + 50);
            // Every rectangle is where its picture rests: the first card 72
            // rows from 308, every later one the 70 rows of its image.
            EXPECT_EQ(r.top, i == 0 ? 308 : 310 - 16 * i) << "card " << i;
            EXPECT_EQ(r.bottom, 380 - 16 * i) << "card " << i;
        }
    }
}

TEST_F(Falling, MovesAndTheirRefusals)
{
    // The card's bottom is bottom; the neighbours hold the given numbers of cards.
    const struct {
        const char* what;
        short column;
        short bottom;
        int ownCards, leftCards, rightCards;
        short afterLeft, afterRight;  // the column after MoveCardLeft, after MoveCardRight
    } cases[] = {
        {"free in the middle", 1, 74, 0, 0, 0, 0, 2},
        {"at the left edge", 0, 74, 0, 0, 0, 0, 1},
        {"at the right edge", 3, 74, 0, 0, 0, 2, 3},
        {"beside full columns", 1, 74, 0, 16, 16, 1, 1},
        {"neighbours' tops just one step below", 1, 163, 0, 10, 10, 0, 2},  // stackTop 166 = bottom + 3
        {"neighbours' tops less than one step below", 1, 164, 0, 10, 10, 1, 1},
        {"own stack within one step", 1, 164, 10, 0, 0, 1, 1},
        {"overlapping its own stack", 1, 200, 10, 0, 0, 1, 1},
    };
    for (const auto& c : cases) {
        for (int direction = 0; direction < 2; ++direction) {
            ResetGame(window);
            GameState.gameOver = 0;
            StackColumn(c.column, std::vector<CardNumber>(c.ownCards, 6));
            if (c.column > 0) StackColumn(c.column - 1, std::vector<CardNumber>(c.leftCards, 6));
            if (c.column < 3) StackColumn(c.column + 1, std::vector<CardNumber>(c.rightCards, 6));
            PlaceFallingCard(c.column);
            OffsetRect(&GameState.fallingRect, 0, c.bottom - GameState.fallingRect.bottom);
            direction == 0 ? MoveCardLeft(window) : MoveCardRight(window);
            const short expected = direction == 0 ? c.afterLeft : c.afterRight;
            EXPECT_EQ(GameState.fallingColumn, expected) << c.what << (direction == 0 ? ", left" : ", right");
            EXPECT_EQ(GameState.fallingRect.left, ColumnLeft(expected)) << c.what;
            EXPECT_EQ(GameState.fallingRect.bottom, c.bottom) << c.what;
        }
    }
}

TEST_F(Falling, NoMoveOrCycleWithoutASpawnedCard)
{
    // After a landing, and after a reset, the last card's rectangle still lies
    // at the top of the board: nothing may steer it.
    PlaceFallingCard(1, 20);
    GameState.currentCards[1] = 30;
    GameState.needNewCard = 1;
    const GameStateRecord before = GameState;
    MoveCardLeft(window);
    MoveCardRight(window);
    CycleCard(window);
    CycleCard(window);
    EXPECT_EQ(std::memcmp(&before, &GameState, sizeof before), 0);
}

TEST_F(Falling, CycleGoesRoundTheDealWhileAboveTheStack)
{
    PlaceFallingCard(0, 11);
    GameState.currentCards[0] = 11;
    GameState.currentCards[1] = 22;
    GameState.currentCards[2] = 33;
    // The first press shows the next card of the deal: none is lost.
    const CardNumber shown[] = {22, 33, 11, 22, 33};
    for (CardNumber card : shown) {
        CycleCard(window);
        EXPECT_EQ(GameState.fallingCard, card);
    }
    // Still allowed with the bottom on the stack's top, refused once below it.
    StackColumn(0, std::vector<CardNumber>(10, 6));  // stackTop 166
    OffsetRect(&GameState.fallingRect, 0, 166 - GameState.fallingRect.bottom);
    CycleCard(window);
    EXPECT_EQ(GameState.fallingCard, 11);
    OffsetRect(&GameState.fallingRect, 0, 1);
    CycleCard(window);
    EXPECT_EQ(GameState.fallingCard, 11);
    EXPECT_EQ(GameState.cycleIndex, 0);
}

TEST_F(Falling, SeedOneFirstSpawn)
{
    SeedRandom(1);
    NextRandom();
    NextRandom();
    DealNextThree();
    AdvanceGame(window);
    EXPECT_EQ(GameState.fallingColumn, 3);
    EXPECT_EQ(GameState.fallingCard, 31);
    EXPECT_EQ(GameState.nextCards[0], 6);
    EXPECT_EQ(GameState.nextCards[1], 33);
    EXPECT_EQ(GameState.nextCards[2], 40);
    const RECT spawn = ScreenLayout.spawnRect[3];
    EXPECT_EQ(std::memcmp(&GameState.fallingRect, &spawn, sizeof spawn), 0);
    EXPECT_EQ(GameState.needNewCard, 0);  // drawn, not yet moved
    AdvanceGame(window);
    EXPECT_EQ(GameState.fallingRect.bottom, 77);
}

TEST_F(Falling, DropSpawnsAndLandsAtOnce)
{
    SeedRandom(1);
    NextRandom();
    NextRandom();
    DealNextThree();
    DropCard(window);
    EXPECT_EQ(GameState.needNewCard, 1);
    EXPECT_EQ(GameState.columns[3].count, 1);
    EXPECT_EQ(GameState.columns[3].cards[0], 31);
    // The next drop spawns the following card and drops it too.
    DropCard(window);
    int landed = 0;
    for (const Column& column : GameState.columns) landed += column.count;
    EXPECT_EQ(landed, 2);
}

TEST_F(Falling, TicksMoveNothingWhilePausedOrInAMenu)
{
    PlaceFallingCard(2);
    for (short* flag : {&GameState.paused, &GameState.menuActive}) {
        *flag = 1;
        const RECT before = GameState.fallingRect;
        AdvanceGame(window);
        EXPECT_EQ(std::memcmp(&before, &GameState.fallingRect, sizeof before), 0);
        *flag = 0;
    }
}

TEST_F(Falling, TicksBeforeTheFirstResetDoNothing)
{
    GameState = GameStateRecord{};
    OnTimerTick(window);
    AdvanceGame(window);
    DropCard(window);
    const GameStateRecord zero{};
    EXPECT_EQ(std::memcmp(&zero, &GameState, sizeof zero), 0);
}

TEST_F(Falling, SpawnIntoAFullColumnEndsTheGame)
{
    // Column 3, where seed 1's first card goes, holds 16 cards; column 0 as well,
    // which ends nothing while the spawns go elsewhere.
    StackColumn(0, std::vector<CardNumber>(16, 6));
    SeedRandom(1);
    NextRandom();
    NextRandom();
    DealNextThree();
    AdvanceGame(window);
    EXPECT_EQ(GameState.gameOver, 0);

    ResetGame(window);
    GameState.gameOver = 0;
    StackColumn(3, std::vector<CardNumber>(16, 6));
    SeedRandom(1);
    NextRandom();
    NextRandom();
    DealNextThree();
    AdvanceGame(window);
    EXPECT_EQ(GameState.gameOver, 1);
    EXPECT_EQ(GameState.fallingColumn, 3);
    EXPECT_EQ(GameState.columns[3].count, 16);
    EXPECT_EQ(GameState.needNewCard, 1);
}

TEST(FallingGame, FirstTicksOfASeedOneGame)
{
    // Started with F1 at calendar second 65537: the game's reset is seeded with 1.
    GameHarness harness(65537);
    harness.PressF1();
    ASSERT_EQ(GameState.gameOver, 0);
    harness.Tick();  // spawns and draws the first card
    EXPECT_EQ(GameState.fallingColumn, 3);
    EXPECT_EQ(GameState.fallingCard, 31);
    EXPECT_EQ(GameState.fallingRect.bottom, 74);
    EXPECT_EQ(GameState.nextCards[0], 6);
    harness.Tick(4);
    EXPECT_EQ(GameState.fallingRect.bottom, 74 + 4 * 3);
}

TEST(FallingGame, PlayedGamesKeepTheColumnGeometry)
{
    // Whole games with steering, hands, removals and level rises: after every
    // landing each column has the stack top, landing height and rectangles its
    // count gives. Five drops in six are rigged towards full houses.
    const CardNumber fullHouse[5] = {6, 19, 32, 12, 25};  // three Sevens, two Kings
    int hands = 0;
    LONG levelReached = 1;
    for (LONG start : {65537, 4242, 777}) {
        GameHarness harness(start);
        for (auto& row : HallOfFame) row.score = 1000000;  // no name is asked for at the end
        harness.PressF1();
        std::uint32_t choice = static_cast<std::uint32_t>(start);
        int drops = 0;
        while (GameState.gameOver == 0 && drops < 300) {
            harness.Tick();  // spawns and draws the next card
            choice = choice * 1103515245u + 12345u;
            // Steered towards the lowest column, now and then a random way.
            int target = 0;
            for (int c = 1; c < COLUMN_COUNT; ++c)
                if (GameState.columns[c].count < GameState.columns[target].count) target = c;
            if ((choice >> 16) % 5 == 0) target = static_cast<int>((choice >> 20) % 4);
            for (int moves = 0; moves < 3 && GameState.fallingColumn != target; ++moves)
                GameState.fallingColumn > target ? MoveCardLeft(harness.Window()) : MoveCardRight(harness.Window());
            if ((choice >> 24) % 6 != 0) GameState.fallingCard = fullHouse[GameState.columns[GameState.fallingColumn].count % 5];
            const short handsBefore = GameState.handsThisLevel;
            const LONG levelBefore = GameState.level;
            DropCard(harness.Window());
            hands += GameState.level != levelBefore ? 1 : GameState.handsThisLevel - handsBefore;
            levelReached = std::max(levelReached, GameState.level);
            ++drops;
            for (int c = 0; c < COLUMN_COUNT; ++c) {
                const Column& column = GameState.columns[c];
                const int n = column.count;
                ASSERT_EQ(column.stackTop, n == 0 ? 380 : n == 1 ? 308 : 326 - 16 * n) << "column " << c << ", drop " << drops;
                ASSERT_EQ(column.landingY, n == 0 ? 380 : 380 - 16 * n) << "column " << c << ", drop " << drops;
                for (int i = 0; i < n; ++i) {
                    ASSERT_EQ(column.cardRects[i].top, i == 0 ? 308 : 310 - 16 * i);
                    ASSERT_EQ(column.cardRects[i].left, 162 + 50 * c);
                }
            }
        }
    }
    EXPECT_GT(hands, 12);
    EXPECT_GT(levelReached, 1);
}
