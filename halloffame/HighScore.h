// The name entry at the end of a game and the Top 10 panel.
#pragma once

#include "platform/Types.h"

constexpr int PLAYER_NAME_SIZE = 10;

// The name typed in the last Hall of Fame dialog, at most 9 characters.
extern char playerName[PLAYER_NAME_SIZE];
// 1 when the last OfferHallOfFame entered its game into the table.
extern short HighScoreEntered;

void OfferHallOfFame(HWND window);
BOOL NameDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
void InsertHighScore();
void DrawTopTen(HDC dc);
// The Top 10 panel, where it shows, drawn again from the table as it is now.
void RedrawTopTen(HWND window);
// Whether name shows whole in a row of the Top 10 panel beside score.
bool NameShowsWhole(LPCSTR name, LONG score);
