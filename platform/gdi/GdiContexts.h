// How the window manager gets a device context that draws on a window's surface.
#pragma once

#include "platform/Framebuffer.h"
#include "platform/Types.h"

// A context drawing on target with its origin at surface pixel origin and
// writing only inside clip (surface coordinates). Every write widens *drawn
// (when not null) to take in the surface pixels it wrote.
HDC CreateSurfaceDC(Framebuffer* target, POINT origin, RECT clip, RECT* drawn);
void DestroySurfaceDC(HDC dc);
