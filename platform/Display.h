// The screen the program is shown on: the whole zoom of its pixels, which the
// player may choose (a desktop window; the page fits the browser's window).
#pragma once

// The zoom now, 1 to 4; 0 where the backend chooses it alone.
int GetDisplayZoom();
// Asks for zoom from now on; returns the zoom taken (lower when the screen
// holds no more), 0 where the backend chooses alone.
int SetDisplayZoom(int zoom);
