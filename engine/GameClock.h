// The elapsed time of a running game and the status display of score, level and time.
#pragma once

#include "platform/Types.h"

// 1 when a new second has been counted for a running game.
short UpdateClock();
// Draws score, level and elapsed time into their boxes, and keeps them as shown.
void DrawStatus(HWND window);
// Draws the values last shown again (nothing while the boxes are empty).
void RedrawStatus(HDC dc);

constexpr int DECIMAL_TEXT_SIZE = 12;  // "-2147483648" and its zero
// Writes value's digits, without leading zeros and with "-" when negative.
void DecimalText(LONG value, char (&text)[DECIMAL_TEXT_SIZE]);
