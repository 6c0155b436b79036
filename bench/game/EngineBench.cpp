// What the engine's operations cost in the headless backend: one falling step
// as a timer tick, a drop from the spawn place to the floor, and the hand
// search over four full columns.
#include "engine/Falling.h"
#include "engine/GameState.h"
#include "engine/Hands.h"
#include "platform/Platform.h"
#include "tests/support/GameHarness.h"

#include <benchmark/benchmark.h>

namespace {

// The main window of a fresh run of the program (the tests' harness: its
// globals cleared, a directory of its own for the Hall of Fame file), with a
// game running.
class BenchGame : public GameHarness {
public:
    BenchGame()
    {
        ResetGame(Window());
        GameState.gameOver = 0;
    }
};

void EmptyColumn(Column& column)
{
    column.count = 0;
    column.stackTop = FLOOR_Y;
    column.landingY = FLOOR_Y;
}

void PutAtSpawn(short column)
{
    GameState.fallingColumn = column;
    GameState.fallingCard = 6;
    PlaceAtSpawn(column, &GameState.fallingRect);
    GameState.needNewCard = 0;
}

void FallingStep(benchmark::State& state)
{
    BenchGame game;
    PutAtSpawn(1);
    for (auto _ : state) {
        // Back to the top before the card would land: every tick is a free step.
        if (GameState.fallingRect.bottom + GameState.fallStep >= GameState.columns[1].stackTop) PlaceAtSpawn(1, &GameState.fallingRect);
        OnTimerTick(game.Window());
    }
}
BENCHMARK(FallingStep);

void DropToTheFloor(benchmark::State& state)
{
    BenchGame game;
    for (auto _ : state) {
        EmptyColumn(GameState.columns[2]);
        PutAtSpawn(2);
        DropCard(game.Window());
    }
}
BENCHMARK(DropToTheFloor);

void EvaluateFourFullColumns(benchmark::State& state)
{
    BenchGame game;
    // Sixteen copies of one card per column: every test of every column runs,
    // and none finds a hand.
    for (int c = 0; c < COLUMN_COUNT; ++c) {
        Column& column = GameState.columns[c];
        column.count = 16;
        for (int i = 0; i < 16; ++i) column.cards[i] = static_cast<CardNumber>(6 + 13 * c);
    }
    GameState.fallingColumn = 3;
    for (auto _ : state) benchmark::DoNotOptimize(EvaluateColumns(game.Window()));
}
BENCHMARK(EvaluateFourFullColumns);

}  // namespace
