// The player's keys.
#pragma once

#include "platform/Types.h"

void OnChar(HWND window, WORD character);
void OnKeyUp(HWND window, UINT virtualKey);
