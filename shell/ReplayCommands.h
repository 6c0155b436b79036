// The menu commands of replays and deals, and what the command line asks for
// once the window is open.
#pragma once

#include "platform/Types.h"

#include <cstdint>

// The commands after the game's own (IDM_REPLAY_*, IDM_DEAL_*); others do nothing.
void OnReplayCommand(HWND window, UINT commandId);
// Starts the deal of seed at once; daily: it is the day's deal of dailyDate.
void StartDeal(HWND window, std::uint16_t seed, bool daily = false, std::uint32_t dailyDate = 0);
// Starts the deal of the current UTC date.
void StartDailyDeal(HWND window);
// What the program's command line asked for, as AppMain receives it:
// "--deal CODE", "--daily" or "--replay FILE"; anything else does nothing.
void RunStartCommand(HWND window, LPCSTR commandLine);
