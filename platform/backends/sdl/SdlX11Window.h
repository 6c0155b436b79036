// The window's properties on X11 beyond what SDL sets: what makes it an
// ordinary top-level window for any window manager.
#pragma once

#include <SDL.h>

// Call once the window is shown. With no window manager running, SDL marks its
// window as transient for the root window (a dialog of every window of the
// group, to some window managers, without a task-bar entry); a window
// manager started later would take it so. The mark is removed. Harmless on
// other video drivers.
void MakeOrdinaryTopLevel(SDL_Window* window);
