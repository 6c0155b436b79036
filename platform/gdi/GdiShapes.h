// The window manager's background fill.
#pragma once

#include "platform/Framebuffer.h"
#include "platform/Types.h"

// Fills area (surface coordinates) with a brush's colour; a null brush does nothing.
void FillSurface(Framebuffer& target, RECT area, HBRUSH brush);
