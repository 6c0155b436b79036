// The player's inputs handed to their operations, and the hooks that hear them.
#include "engine/GameInput.h"

#include "engine/Dealing.h"
#include "engine/Falling.h"
#include "engine/GameState.h"

GameHooksRecord GameHooks;

short GameIsLive()
{
    const GameStateRecord& g = GameState;
    return g.resetDone == 1 && g.gameOver == 0 && g.paused == 0 && g.menuActive == 0 ? 1 : 0;
}

void ApplyGameInput(HWND window, GameInput input)
{
    // Heard first: a drop may end the game, and the end's hook must find the
    // input that ended it already told.
    if (GameHooks.inputTaken != nullptr) GameHooks.inputTaken(input);
    switch (input) {
    case GameInput::Left:
        MoveCardLeft(window);
        break;
    case GameInput::Right:
        MoveCardRight(window);
        break;
    case GameInput::Cycle:
        CycleCard(window);
        break;
    case GameInput::Drop:
        DropCard(window);
        break;
    }
}
