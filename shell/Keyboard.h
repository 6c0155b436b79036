// The player's keys.
#pragma once

#include "platform/Types.h"

// repeated: the character comes from a held key's auto-repeat (bit 30 of the
// key message's flags).
void OnChar(HWND window, WORD character, bool repeated = false);
// The arrows act on the press, and again at every repeat of a held key.
void OnKeyDown(HWND window, UINT virtualKey);
void OnKeyUp(HWND window, UINT virtualKey);
