// The menu commands of replays and deals, and what the command line asks for
// once the window is open.
#pragma once

#include "platform/Types.h"
#include "replay/Replay.h"

#include <cstdint>
#include <string>

// The commands after the game's own (IDM_REPLAY_*, IDM_DEAL_*); others do nothing.
void OnReplayCommand(HWND window, UINT commandId);
// Starts the deal of seed at once; daily: it is the day's deal of dailyDate.
void StartDeal(HWND window, std::uint16_t seed, bool daily = false, std::uint32_t dailyDate = 0);
// Starts the deal of the current UTC date.
void StartDailyDeal(HWND window);
// Reads the replay file at path; false with reason (one line) when it cannot.
bool LoadReplayFile(const char* path, Replay& replay, std::string& reason);
// Shows the replay at path, or says in a box why it cannot.
void WatchReplayFile(HWND window, const char* path);
// What the program's command line asked for, as AppMain receives it:
// "--deal CODE", "--daily" or "--replay FILE"; anything else does nothing.
void RunStartCommand(HWND window, LPCSTR commandLine);
