// The standard beep.
#pragma once

#include "platform/Types.h"

// Plays a short beep and returns at once; silent where there is no audio device.
BOOL MessageBeep(UINT type);
