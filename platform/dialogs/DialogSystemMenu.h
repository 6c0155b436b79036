// The dialog's system menu.
#pragma once

#include "platform/dialogs/DialogRun.h"

namespace dialogs {

// The system menu from the caption's box: Close sends SC_CLOSE.
void OpenSystemMenu(Running& dialog);

}  // namespace dialogs
