// Game pad input in the window manager: pad events become the key messages of
// the mapping table, in play or in the menu or dialog open at that moment, and
// a held direction repeats; a pad that comes or goes, and the program's loss
// or return of the focus, become messages to the main window.
#pragma once

#include "platform/Backend.h"
#include "platform/Messages.h"

namespace wm {

// Pad events: rewrites event into the key event it stands for and returns
// true, or false when it stands for nothing now. Other events: false.
bool PadToKey(InputEvent& event);
// Queues the repeat of a held direction when it is due.
void QueuePadRepeat();
// Milliseconds until that repeat, -1 when no direction is held.
int MsUntilPadRepeat();
// PadConnected, PadDisconnected, FocusLost and FocusGained: the message to the
// main window (WM_DEVICECHANGE, WM_ACTIVATEAPP); false without a main window.
bool NoticeToMessage(const InputEvent& event, MSG& msg);

}  // namespace wm
