// The replay shown in the window, driven by the game timer: every tick plays
// one, two or four ticks of the replayed game through the engine's own doors.
#include "replay/Watch.h"

#include "engine/GameState.h"
#include "platform/Platform.h"
#include "replay/DealCode.h"
#include "replay/Recording.h"
#include "resources/ResourceIds.h"
#include "shell/Commands.h"

#include <string>

// Holds the one replay on show and turns timer ticks, keys and menu commands into changes to it.
// WatchReplay saves the watcher's own settings, starts the replayed game and leaves a cursor.
// OnWatchTick then moves that cursor on until the game is over or StopWatching is called, which
// puts the settings back. The functions share ReplayWatch and the engine's GameState, so the
// settings must be saved before the replay's game starts.
ReplayWatchRecord ReplayWatch;

namespace {

constexpr const char* PLAIN_TITLE = "Handstack 1.0";

void MarkMenu(HWND window)
{
    const ReplayWatchRecord& w = ReplayWatch;
    HMENU menu = GetMenu(window);
    const UINT playing = w.playing ? MF_ENABLED : MF_GRAYED;
    for (const UINT id : {IDM_REPLAY_PAUSE, IDM_REPLAY_SPEED1, IDM_REPLAY_SPEED2, IDM_REPLAY_SPEED4, IDM_REPLAY_STOP})
        EnableMenuItem(menu, id, MF_BYCOMMAND | playing);
    // Pause is ticked only while a replay is on, but the speed marks below do not depend on
    // playing: a chosen speed outlives its replay and applies to the next one.
    CheckMenuItem(menu, IDM_REPLAY_PAUSE, MF_BYCOMMAND | (w.playing && w.paused ? MF_CHECKED : MF_UNCHECKED));
    CheckMenuItem(menu, IDM_REPLAY_SPEED1, MF_BYCOMMAND | (w.speed == 1 ? MF_CHECKED : MF_UNCHECKED));
    CheckMenuItem(menu, IDM_REPLAY_SPEED2, MF_BYCOMMAND | (w.speed == 2 ? MF_CHECKED : MF_UNCHECKED));
    CheckMenuItem(menu, IDM_REPLAY_SPEED4, MF_BYCOMMAND | (w.speed == 4 ? MF_CHECKED : MF_UNCHECKED));
}

// The watcher's own choices again; the board keeps the replay's last picture.
void PutBackChoices(HWND window)
{
    ReplayWatchRecord& w = ReplayWatch;
    GameStateRecord& g = GameState;
    g.replaying = 0;
    g.level = w.level;
    g.startLevel = w.startLevel;
    g.soundOn = w.soundOn;
    g.previewOn = w.previewOn;
    SetMenuCheck(window, IDM_SOUND, g.soundOn ? MF_CHECKED : MF_UNCHECKED);
    SetMenuCheck(window, IDM_PREVIEW, g.previewOn ? MF_CHECKED : MF_UNCHECKED);
    SetTickRate(window, w.interval);
    EnableLevelMenu(window);
}

}  // namespace

void ShowDealInTitle(HWND window)
{
    const GameStateRecord& g = GameState;
    std::string title = PLAIN_TITLE;
    // A plain dash: the desktop's older title property holds Latin-1 only.
    if (ReplayWatch.playing)
        title += " - replay of deal " + DealCodeOf(g.dealSeed) + (ReplayWatch.paused ? " (paused)" : "");
    else if (g.resetDone == 1 && (g.gameOver == 0 || g.liveTicks > 0))
        title += " - deal " + DealCodeOf(g.dealSeed);
    SetWindowText(window, title.c_str());
}

void WatchReplay(HWND window, const Replay& replay)
{
    ReplayWatchRecord& w = ReplayWatch;
    GameStateRecord& g = GameState;
    // While a replay is on, GameState holds that replay's settings, not the watcher's.
    // StopWatching puts the watcher's back and the saved fields still hold them, so only the other
    // branch takes a new copy.
    if (w.playing) {
        StopWatching(window);
    } else {
        w.level = g.level;
        w.startLevel = g.startLevel;
        w.soundOn = g.soundOn;
        w.previewOn = g.previewOn;
        w.interval = CurrentTickInterval();
    }
    ReplayRecording.active = 0;  // the game it replaces is dropped, as by Abort
    // The game is started from the record's own copy, not from the caller's object.
    w.replay = replay;
    w.playing = 1;
    w.paused = 0;
    // The global starts out zeroed, and a speed of 0 would make OnWatchTick play nothing.
    if (w.speed == 0) w.speed = 1;
    SetMenuCheck(window, IDM_SOUND, replay.soundOn ? MF_CHECKED : MF_UNCHECKED);
    SetMenuCheck(window, IDM_PREVIEW, replay.previewOn ? MF_CHECKED : MF_UNCHECKED);
    StartReplayedGame(window, w.replay, REPLAY_WATCHED, w.cursor);
    MarkMenu(window);
    ShowDealInTitle(window);
}

void OnWatchTick(HWND window)
{
    ReplayWatchRecord& w = ReplayWatch;
    if (!w.playing || w.paused) return;
    // The loop tests playing before each step because StopWatching clears it. At speed 4, a game
    // that ends on the second step skips the other two.
    for (int i = 0; i < w.speed && w.playing; ++i) {
        StepReplayedGame(window, w.cursor);
        if (GameState.gameOver == 1) StopWatching(window);
    }
}

bool OnWatchChar(HWND window, WORD character)
{
    const ReplayWatchRecord& w = ReplayWatch;
    if (character == ' ') {
        PauseWatching(window);
    } else if (character == '+' || character == '=') {
        // From 1 this gives 2, from 2 or 4 it gives 4. The minus branch mirrors it: 4 gives 2, and
        // 2 or 1 gives 1.
        SetWatchSpeed(window, w.speed >= 2 ? 4 : 2);
    } else if (character == '-' || character == '_') {
        SetWatchSpeed(window, w.speed <= 2 ? 1 : 2);
    } else if (character == 0x1B) {
        StopWatching(window);
    } else {
        return false;
    }
    return true;
}

void PauseWatching(HWND window)
{
    ReplayWatch.paused = ReplayWatch.paused ? 0 : 1;
    MarkMenu(window);
    ShowDealInTitle(window);
}

// The value is stored unchecked. Callers pass 1, 2 or 4, since MarkMenu has no mark for another
// speed.
void SetWatchSpeed(HWND window, int speed)
{
    ReplayWatch.speed = speed;
    MarkMenu(window);
}

void StopWatching(HWND window)
{
    ReplayWatchRecord& w = ReplayWatch;
    // Without this return, a second call would end a game the watcher has since started and
    // overwrite newer settings with the old saved ones.
    if (!w.playing) return;
    // Cleared before MarkMenu and ShowDealInTitle, which read both flags to gray the commands and
    // drop the replay from the title.
    w.playing = 0;
    w.paused = 0;
    // The replay's game ends where it stands: nothing moves any more.
    GameState.gameOver = 1;
    PutBackChoices(window);
    MarkMenu(window);
    ShowDealInTitle(window);
}
