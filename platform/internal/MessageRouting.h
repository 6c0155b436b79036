// Turning a backend input event into the message it becomes, at the moment the
// queue hands it out.
#pragma once

#include "platform/internal/WindowTable.h"

namespace wm {

// A message stamped with the backend's time, as the queue hands messages out.
MSG MakeMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Fills msg and character when the event becomes a message; false when it is
// dropped (no window takes it) or was taken by a menu bar.
bool RouteInput(const InputEvent& event, MSG& msg, WORD& character);

// Posts WM_CLOSE to every main (overlapped top-level) window, and notes that
// it was done; for a program that is told to end.
void CloseMainWindows();

}  // namespace wm
