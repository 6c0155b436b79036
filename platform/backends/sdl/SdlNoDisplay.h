// The one line the program prints when SDL gives it no display to show on.
#pragma once

// After SDL_Init failed, or settled for a driver that shows nothing: says on
// stderr why, in SDL's own words where a display was named (DISPLAY,
// WAYLAND_DISPLAY) but could not be opened. Leaves SDL shut down.
void ReportNoDisplay(const char* initError);
