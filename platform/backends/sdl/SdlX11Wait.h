// Waiting on the X connection itself: one look at the display per wake-up,
// where SDL's own wait looks several times (each a few system calls).
#pragma once

#include <SDL.h>

// The file descriptor of the X connection behind window; -1 when SDL does not
// run on X11 (then SDL's own wait serves).
int X11ConnectionOf(SDL_Window* window);
// Sleeps until the connection has something to read, a signal arrives or
// timeoutMs pass (-1: no limit): 1 for something to read or a signal, 0 for
// the time run out, -1 when the connection cannot be waited on.
int WaitForX11Connection(int fd, int timeoutMs);
