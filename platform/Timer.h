// Window timers. WM_TIMER is posted about every interval, never more than one
// waiting per timer; intervals below 55 ms (0 included) fire every 55 ms.
#pragma once

#include "platform/Types.h"

using TIMERPROC = void (*)(HWND window, UINT message, UINT id, DWORD time);

constexpr UINT TIMER_GRANULARITY_MS = 55;

// Returns the timer id (nonzero) or 0 on failure. Setting an id again restarts it.
UINT SetTimer(HWND window, UINT id, UINT interval, TIMERPROC callback);
BOOL KillTimer(HWND window, UINT id);
