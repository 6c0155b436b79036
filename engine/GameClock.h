// The elapsed time of a running game and the status display of score, level and time.
#pragma once

#include "platform/Types.h"

// 1 when a new second has been counted for a running game.
short UpdateClock();
void DrawStatus(HWND window);

constexpr int DECIMAL_TEXT_SIZE = 12;  // "-2147483648" and its zero
// Writes value's digits, without leading zeros and with "-" when negative.
void DecimalText(LONG value, char (&text)[DECIMAL_TEXT_SIZE]);
