// The player's keys.
#pragma once

#include "platform/Types.h"

// repeated: the character comes from a held key's auto-repeat (bit 30 of the
// key message's flags).
void OnChar(HWND window, WORD character, bool repeated = false);
void OnKeyUp(HWND window, UINT virtualKey);
