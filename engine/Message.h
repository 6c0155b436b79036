// The message box of the right panel: the text last written there is kept, so
// that a paint of the window shows it again.
#pragma once

#include "platform/Types.h"

// Writes text into the message field on grey, centred, and keeps it with its colour.
void DrawMessage(HDC dc, LPCSTR text, COLORREF textColor);
// Writes the kept text again (nothing while the box is empty).
void RedrawMessage(HDC dc);
