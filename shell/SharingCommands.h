// The commands of sharing scores: "Share Scores…" (the server's address),
// "Shared Top 10" (the Top 10 panel shows the server's board) and "Ranked
// Deal" (a game on a deal the server hands out); the start command's
// --server; the settings file's ShareServer.
#pragma once

#include "platform/Types.h"
#include "replay/Replay.h"

#include <string>

// True when commandId is one of sharing's commands (and it was carried out).
bool OnSharingCommand(HWND window, UINT commandId);
// The address chosen (from the dialog, --server or the settings file), with
// the menu following; false with reason for an address that is none.
bool ChooseSharingServer(HWND window, const std::string& url, std::string& reason);
// From the timer: starts the ranked deal the server has sent (or says why
// none came).
void TakeRankedDeal(HWND window);
// What the game does with each finished game: one that entered the local
// Top 10 is queued for the server.
void ShareFinishedGame(HWND window, const Replay& replay, short entered);
