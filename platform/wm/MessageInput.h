// Turning a backend input event into the message it becomes, at the moment the
// queue hands it out.
#pragma once

#include "platform/wm/WindowTable.h"

namespace wm {

// Fills msg and character when the event becomes a message; false when it is
// dropped (no window takes it) or was taken by a menu bar.
bool RouteInput(const InputEvent& event, MSG& msg, WORD& character);

}  // namespace wm
