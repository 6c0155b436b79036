// SIGHUP (the terminal the program runs in is closed) as a request to end,
// like the SIGTERM and SIGINT that SDL turns into its quit event.
#pragma once

// Catches SIGHUP from now on, unless it is ignored (nohup) or caught by
// someone else already. A wait for input it interrupts ends at once.
void CatchHangUp();
// Whether a SIGHUP has come since the last call.
bool TakeHangUp();
