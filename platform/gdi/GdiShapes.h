// What drawing gives the window manager: the background fill, and the hook
// that shows an inversion on a window at once.
#pragma once

#include "platform/Framebuffer.h"
#include "platform/Types.h"

// Called after every inversion on a window (not on a memory bitmap), so that
// a flicker meant to be seen shows even while the thread is held; the window
// manager installs its present here. Null: nothing is shown at once.
void SetInversionShown(void (*show)());

// Fills area (surface coordinates) with a brush's colour; a null brush does nothing.
void FillSurface(Framebuffer& target, RECT area, HBRUSH brush);
