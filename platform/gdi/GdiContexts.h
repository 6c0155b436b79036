// How the window manager gets a device context that draws on a window's surface.
#pragma once

#include "platform/Framebuffer.h"
#include "platform/Types.h"
#include "platform/gdi/DrawnParts.h"

// A context drawing on target with its origin at surface pixel origin and
// writing only inside clip (surface coordinates). Every write adds the
// surface pixels it wrote to *drawn (when not null).
HDC CreateSurfaceDC(Framebuffer* target, POINT origin, RECT clip, DrawnParts* drawn);
void DestroySurfaceDC(HDC dc);
