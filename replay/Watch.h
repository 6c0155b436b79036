// Watching a replay in the window: its game played at its own pace (or 2x,
// 4x), paused and stopped by the watcher; the game's own keys do not steer it.
#pragma once

#include "platform/Types.h"
#include "replay/Player.h"
#include "replay/Replay.h"

constexpr int WATCH_SPEEDS[] = {1, 2, 4};

struct ReplayWatchRecord {
    short playing;  // a replay is being shown
    short paused;
    int speed;  // engine ticks per timer tick: 1, 2 or 4
    Replay replay;
    ReplayCursor cursor;
    // What the watcher had chosen, put back when the replay ends.
    LONG level;
    LONG startLevel;
    short soundOn;
    short previewOn;
    UINT interval;
};
// The one replay the window shows at a time: global like the game it drives.
extern ReplayWatchRecord ReplayWatch;

// Shows replay's game from its start in window, stopping any game or replay.
void WatchReplay(HWND window, const Replay& replay);
// The game timer's tick while a replay is shown: speed ticks of its game.
void OnWatchTick(HWND window);
// Space pauses and goes on, + and - change the speed, Esc stops; true when
// character was one of the replay's keys (the others are ignored all the same).
bool OnWatchChar(HWND window, WORD character);
void PauseWatching(HWND window);
void SetWatchSpeed(HWND window, int speed);
// Ends the replay: the board stays as it is, the watcher's choices come back.
void StopWatching(HWND window);
// The window's title: "Handstack 1.0", with the deal's code while a game or a
// replay is on the board: "Handstack 1.0 - deal K7QF".
void ShowDealInTitle(HWND window);
