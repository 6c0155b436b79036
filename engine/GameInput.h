// The inputs the engine takes from the player, through one door, so that a
// recorder hears each as the engine receives it and a replay gives it back.
#pragma once

#include "platform/Types.h"

#include <cstdint>

enum class GameInput : std::uint8_t { Left, Right, Cycle, Drop };

// What the engine tells the layers above it as a game goes on (a replay's
// recorder listens); a hook left null is not called.
struct GameHooksRecord {
    void (*inputTaken)(GameInput input);  // an input reached the engine
    void (*secondCounted)();              // the clock counted a second and the status shows it
    void (*gameEnded)(HWND window);       // a game has ended, after its Hall of Fame entry
    void (*cardLanded)(HWND window);      // a card came to rest, its points scored and drawn
};
// Installed once by the shell at start-up; global like the state it reports on.
extern GameHooksRecord GameHooks;

// 1 while a game runs and neither a pause nor the menu holds it: the state in
// which a tick moves the game and the card inputs act.
short GameIsLive();
// Hands input to its operation (MoveCardLeft, MoveCardRight, CycleCard,
// DropCard); the caller has checked that the game is live.
void ApplyGameInput(HWND window, GameInput input);
