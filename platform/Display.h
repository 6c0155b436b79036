// The screen the program is shown on: the whole zoom of its pixels, which the
// player may choose (a desktop window; the page fits the browser's window);
// and, for the window tests, a window's pixels as the display shows them.
#pragma once

#include "platform/Types.h"

// The zoom now, 1 to 4; 0 where the backend chooses it alone.
int GetDisplayZoom();
// Asks for zoom from now on; returns the zoom taken (lower when the screen
// holds no more), 0 where the backend chooses alone.
int SetDisplayZoom(int zoom);

// Whether the backend reports what the window shows (the desktop's, when the
// environment's HANDSTACK_REPORT_SHOWN names a file to append to).
bool ShownPixelsReported();
// When it does: shows the screen now, then reads back from the display the
// pixels of window's client area inside area (client coordinates), those
// inside leftOut taken for black, and reports their hash under label. Only
// for the main window or windows on its surface; nothing otherwise.
void ReportShownPixels(HWND window, const char* label, RECT area, RECT leftOut);
