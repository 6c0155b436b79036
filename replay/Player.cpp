// The replay's game driven through the same doors as the player's: StartGame,
// the timer's tick, ApplyGameInput and the option commands.
#include "replay/Player.h"

#include "engine/Falling.h"
#include "engine/GameClock.h"
#include "engine/GameInput.h"
#include "engine/GameState.h"
#include "resources/ResourceIds.h"
#include "shell/Commands.h"

namespace {

// Replays a recorded game by setting the global game state from the replay, starting the game, and
// then alternating one timer tick with the events due by then. The cursor carries the position in
// the event list between calls, and liveTicks decides what is due. StartReplayedGame must come
// first, because it points the cursor at the replay that each later step reads.
void HandOver(HWND window, const ReplayEvent& event, ReplayCursor& cursor)
{
    GameStateRecord& g = GameState;
    switch (event.input) {
    case ReplayInput::Left:
    case ReplayInput::Right:
    case ReplayInput::Cycle:
    case ReplayInput::Drop:
        if (GameIsLive() == 1)
            ApplyGameInput(window, static_cast<GameInput>(event.input));
        else
            ++cursor.inputsAfterEnd;
        break;
    case ReplayInput::Second:
        cursor.shownSeconds += event.elapsedStep;
        // The cursor's sum grows even after the game is over, but the game's own clock then stays
        // as it ended.
        if (g.gameOver == 0) {
            g.elapsedSeconds = static_cast<std::int64_t>(cursor.shownSeconds);
            DrawStatus(window);
        }
        break;
    case ReplayInput::SoundToggle:
        OnCommand(window, IDM_SOUND);
        break;
    case ReplayInput::PreviewToggle:
        OnCommand(window, IDM_PREVIEW);
        break;
    }
}

void HandOverDue(HWND window, ReplayCursor& cursor)
{
    const std::vector<ReplayEvent>& events = cursor.replay->events;
    // Several events may share a tick; they go in recorded order, and those of tick 0 are handed
    // over right after the start.
    while (cursor.next < events.size() && events[cursor.next].tick <= GameState.liveTicks) {
        HandOver(window, events[cursor.next], cursor);
        ++cursor.next;
    }
}

}  // namespace

void StartReplayedGame(HWND window, const Replay& replay, short mode, ReplayCursor& cursor)
{
    GameStateRecord& g = GameState;
    cursor = ReplayCursor{};
    cursor.replay = &replay;
    // Set before StartGame, since StartRecording reads it to leave replayed games unrecorded.
    g.replaying = mode;
    g.paused = 0;
    g.menuActive = 0;
    g.level = replay.startLevel;
    g.startLevel = replay.startLevel;
    g.soundOn = replay.soundOn ? 1 : 0;
    g.previewOn = replay.previewOn ? 1 : 0;
    g.dealRequested = 1;
    g.requestedSeed = replay.seed;
    SetTickRate(window, replay.startInterval);
    StartGame(window);
    HandOverDue(window, cursor);
}

void StepReplayedGame(HWND window, ReplayCursor& cursor)
{
    if (GameIsLive() != 1) return;
    OnTimerTick(window);
    HandOverDue(window, cursor);
}
