// The thread's message queue as the input routing sees it.
#pragma once

#include "platform/Messages.h"
#include "platform/Window.h"

namespace wm {

// A message stamped with the backend's time, as the queue hands messages out.
MSG MakeMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Calls a window procedure, noting a paint message while it runs.
LRESULT CallProcedure(WNDPROC procedure, HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace wm
