// The replays' and deals' boxes: a deal's code, a replay file to open or to
// save the last game to, and the Top 10's rows to watch.
#pragma once

#include "platform/Types.h"

// Each runs its box modally and acts on its answer; Cancel does nothing.
void AskDealCode(HWND window);
void AskReplayToOpen(HWND window);
void AskWhereToSaveLastGame(HWND window);
void AskTopTenRowToWatch(HWND window);
