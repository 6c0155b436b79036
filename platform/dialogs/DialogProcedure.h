// The dialog window's procedure, which every dialog window is made with.
#pragma once

#include "platform/dialogs/DialogRun.h"

namespace dialogs {

// The dialog window's procedure: keys, mouse, closing, painting.
LRESULT DialogWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace dialogs
