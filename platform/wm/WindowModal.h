// Nested modal loops for the menus, dialogs and message boxes built on the
// window manager, the end of them all when the program is told to end, and
// mouse capture.
#pragma once

#include "platform/Types.h"

// Runs a nested message loop until *done becomes true: every window's timer
// and paint messages are still dispatched, but keyboard and mouse input goes
// only to modal and the windows it owns (the owner chain of modal is disabled
// meanwhile and enabled again at the end). Returns false if WM_QUIT arrived;
// the quit is then posted again for the outer loop.
bool RunModalLoop(HWND modal, const bool* done);
// Mouse input goes to window (client coordinates of it) until released.
HWND SetCapture(HWND window);
void ReleaseCapture();

namespace wm {

// Posts WM_CLOSE to every main (overlapped top-level) window, and notes that
// it was done; for a program that is told to end.
void CloseMainWindows();
// Whether the program has been told to end (a terminating signal).
bool ProgramEnding();

}  // namespace wm
