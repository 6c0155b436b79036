// The signals the desktop program answers itself: SIGHUP (the terminal it runs
// in is closed) as a request to end, like the SIGTERM and SIGINT that SDL turns
// into its quit event, and SIGXFSZ, which a file size limit would end it with.
#pragma once

// Catches SIGHUP from now on, unless it is ignored (nohup) or caught by
// someone else already. A wait for input it interrupts ends at once.
void CatchHangUp();
// Whether a SIGHUP has come since the last call.
bool TakeHangUp();
// Ignores SIGXFSZ from now on (unless someone else catches it): a write past
// the file size limit (ulimit -f) then fails with EFBIG, which every writer
// handles, instead of ending the program; the libraries' own writes included
// (a font cache, a line on a stderr that is a file).
void IgnoreFileSizeSignal();
