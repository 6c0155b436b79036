// Plays a replay's game on the engine: the same start, then tick by tick the
// inputs it recorded, each at its tick. Shared by watching and verifying.
#pragma once

#include "platform/Types.h"
#include "replay/Replay.h"

struct ReplayCursor {
    const Replay* replay = nullptr;
    std::size_t next = 0;            // the next event to hand over
    std::uint64_t shownSeconds = 0;  // the elapsed time the recorded clock has reached
    std::size_t inputsAfterEnd = 0;  // inputs that found the game over
};

// Starts replay's game on window (null: no window, for a verification) in
// mode REPLAY_WATCHED or REPLAY_VERIFIED, and hands over the events that came
// before its first tick. The replay must outlive the cursor.
void StartReplayedGame(HWND window, const Replay& replay, short mode, ReplayCursor& cursor);
// One tick of the replayed game, then the events that came after it; nothing
// while the game is not live (over, paused, a menu open).
void StepReplayedGame(HWND window, ReplayCursor& cursor);
