// What the engine's operations cost in the headless backend: one falling step
// as a timer tick, a drop from the spawn place to the floor, and the hand
// search over four full columns.
#include "engine/Falling.h"
#include "engine/GameState.h"
#include "engine/Hands.h"
#include "platform/Platform.h"
#include "platform/backends/headless/Headless.h"
#include "resources/HandstackResources.h"
#include "shell/MainWindow.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// The main window of a fresh run, in a directory of its own (window creation
// writes the Hall of Fame file), with a game running.
class BenchGame {
public:
    BenchGame()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "handstack-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
            std::abort();  // nowhere to run
        directory = pattern;
        previous = std::filesystem::current_path();
        std::filesystem::current_path(directory);
        GameState = {};
        headless::Install(1000);
        appInstance = CreateModuleInstance(&HandstackResources());
        RegisterMainClass(appInstance);
        window = CreateMainWindow(appInstance, SW_SHOWNORMAL);
        headless::PumpMessages();
        ResetGame(window);
        GameState.gameOver = 0;
    }
    ~BenchGame()
    {
        DestroyWindow(window);
        headless::PumpMessages();
        headless::Uninstall();
        std::filesystem::current_path(previous);
        std::filesystem::remove_all(directory);
    }
    HWND window = nullptr;

private:
    std::filesystem::path directory;
    std::filesystem::path previous;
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
        if (GameState.fallingRect.bottom + GameState.fallStep >= GameState.columns[1].stackTop)
            PlaceAtSpawn(1, &GameState.fallingRect);
        OnTimerTick(game.window);
    }
}
BENCHMARK(FallingStep);

void DropToTheFloor(benchmark::State& state)
{
    BenchGame game;
    for (auto _ : state) {
        EmptyColumn(GameState.columns[2]);
        PutAtSpawn(2);
        DropCard(game.window);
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
        for (int i = 0; i < 16; ++i)
            column.cards[i] = static_cast<CardNumber>(6 + 13 * c);
    }
    GameState.fallingColumn = 3;
    for (auto _ : state)
        benchmark::DoNotOptimize(EvaluateColumns(game.window));
}
BENCHMARK(EvaluateFourFullColumns);

}  // namespace
