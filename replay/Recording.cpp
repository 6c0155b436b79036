// The recording of a game: the engine's hooks append each input and counted
// second to the replay; the game's end completes it with the claimed outcome.
#include "replay/Recording.h"

#include "engine/GameInput.h"
#include "engine/GameState.h"
#include "halloffame/HighScore.h"
#include "platform/Clock.h"
#include "shell/Commands.h"

#include <cstring>

ReplayRecordingRecord ReplayRecording;
void (*ReplayFinishedHook)(HWND window, const Replay& replay, short entered);

namespace {

bool Recording()
{
    return ReplayRecording.active == 1 && GameState.replaying == 0;
}

void Append(ReplayInput input, std::uint32_t step = 1)
{
    ReplayRecordingRecord& r = ReplayRecording;
    // A game past the caps is no longer told by its replay: it is not kept.
    if (r.replay.events.size() >= REPLAY_MAX_EVENTS || GameState.liveTicks > REPLAY_MAX_TICKS) {
        r.active = 0;
        return;
    }
    r.replay.events.push_back(ReplayEvent{GameState.liveTicks, input, step});
}

void OnInputTaken(GameInput input)
{
    if (Recording()) Append(static_cast<ReplayInput>(input));
}

void OnSecondCounted()
{
    if (!Recording()) return;
    ReplayRecordingRecord& r = ReplayRecording;
    const std::int64_t shown = GameState.elapsedSeconds;
    const std::int64_t step = shown - static_cast<std::int64_t>(r.shownSeconds);
    // The shown time never goes back while a game runs; kept to its range.
    const std::uint32_t kept = step < 0 ? 0 : static_cast<std::uint32_t>(std::min<std::int64_t>(step, 0xFFFFFFFF));
    Append(ReplayInput::Second, kept);
    r.shownSeconds += kept;
}

void OnGameEnded(HWND window)
{
    if (!Recording()) return;
    ReplayRecordingRecord& r = ReplayRecording;
    const GameStateRecord& g = GameState;
    r.active = 0;
    Replay& replay = r.replay;
    replay.score = g.score;
    replay.level = static_cast<std::uint8_t>(g.level);
    for (int k = 0; k < REPLAY_HAND_KINDS; ++k)
        replay.hands[k] = static_cast<std::uint16_t>(std::min<std::int32_t>(g.handsByKind[k], 0xFFFF));
    replay.elapsedSeconds = r.shownSeconds;
    replay.ticks = g.liveTicks;
    // The name the game entered the table with; a game that did not enter
    // carries the last name typed in this run, or the fresh table's.
    const short entered = HighScoreEntered;
    replay.name.assign(playerName, strnlen(playerName, PLAYER_NAME_SIZE));
    if (entered == 0 && replay.name.empty()) replay.name = "Guest";
    r.last = replay;
    r.lastKept = 1;
    if (ReplayFinishedHook != nullptr) ReplayFinishedHook(window, r.last, entered);
}

}  // namespace

void InstallReplayRecorder()
{
    GameHooks.inputTaken = OnInputTaken;
    GameHooks.secondCounted = OnSecondCounted;
    GameHooks.gameEnded = OnGameEnded;
}

void RequestDeal(std::uint16_t seed, bool daily, std::uint32_t dailyDate, std::vector<std::uint8_t> ticket)
{
    GameState.dealRequested = 1;
    GameState.requestedSeed = seed;
    ReplayRecording.dailyNext = daily ? 1 : 0;
    ReplayRecording.dailyDateNext = daily ? dailyDate : 0;
    ReplayRecording.ticketNext = std::move(ticket);
}

void StartRecording()
{
    ReplayRecordingRecord& r = ReplayRecording;
    const GameStateRecord& g = GameState;
    // A replay's own game, watched or verified, is no new game.
    if (g.replaying != 0) return;
    const bool daily = r.dailyNext == 1 && g.dealChosen == 1;
    const std::uint32_t dailyDate = r.dailyDateNext;
    std::vector<std::uint8_t> ticket = g.dealChosen == 1 ? std::move(r.ticketNext) : std::vector<std::uint8_t>{};
    r.dailyNext = 0;
    r.dailyDateNext = 0;
    r.ticketNext.clear();
    r.active = 1;
    r.shownSeconds = 0;
    r.replay = Replay{};
    Replay& replay = r.replay;
    replay.seed = g.dealSeed;
    replay.dealChosen = g.dealChosen == 1;
    replay.daily = daily;
    replay.dailyDate = daily ? dailyDate : 0;
    replay.ticket = std::move(ticket);
    if (replay.ticket.size() > REPLAY_MAX_TICKET) replay.ticket.resize(REPLAY_MAX_TICKET);
    replay.startLevel = static_cast<std::uint8_t>(g.level);
    replay.level = replay.startLevel;
    replay.startInterval = static_cast<std::uint16_t>(std::min<UINT>(CurrentTickInterval(), 0xFFFF));
    replay.soundOn = g.soundOn == 1;
    replay.previewOn = g.previewOn == 1;
    replay.startedAt = GetCalendarSeconds();
}

void RecordToggle(ReplayInput toggle)
{
    if (Recording() && GameState.gameOver == 0) Append(toggle);
}
