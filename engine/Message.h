// The message box of the right panel: the text last written there is kept, so
// that a paint of the window shows it again.
#pragma once

#include "platform/Types.h"

// Writes text into the message field on grey, centred, and keeps it with its colour.
void DrawMessage(HDC dc, LPCSTR text, COLORREF textColor);
// Writes the kept text again (nothing while the box is empty); while the game
// is paused, the pause mark instead.
void RedrawMessage(HDC dc);
// Shows PAUSE_TEXT in the message box (on pausing), or puts back what the box
// showed before it (on going on): the kept text, or an empty box.
void DrawPauseMark(HWND window);
void ErasePauseMark(HWND window);

constexpr const char* PAUSE_TEXT = "Paused";
