// The signals that ask the desktop program to end (SIGINT, SIGTERM, and SIGHUP
// when its terminal closes), seen by the X11 backend's wait through a pipe, so
// that one arriving just before the wait begins still wakes it.
#pragma once

// Catches the three from now on, each unless it is ignored (nohup) or caught
// by someone else already; returns the descriptor that becomes readable when
// one comes (-1 when no pipe can be had: then the flag alone serves).
int CatchEndSignals();
// Whether one of them came since the last call (and then empties the pipe;
// pipeReadable: the wait saw the pipe readable, so it is emptied in any case).
bool TakeEndSignal(bool pipeReadable);
