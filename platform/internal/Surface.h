// How the window manager and the drawing code meet: a device context that draws
// on a window's surface, and the screen updates the drawing asks for.
#pragma once

#include "platform/Framebuffer.h"
#include "platform/Types.h"

// Drawing code (Gdi*.cpp) provides these.

// A context drawing on target with its origin at surface pixel origin and
// writing only inside clip (surface coordinates). Every write widens *drawn
// (when not null) to take in the surface pixels it wrote.
HDC CreateSurfaceDC(Framebuffer* target, POINT origin, RECT clip, RECT* drawn);
void DestroySurfaceDC(HDC dc);
// Fills area (surface coordinates) with a brush's colour; a null brush does nothing.
void FillSurface(Framebuffer& target, RECT area, HBRUSH brush);
// The pixels of a bitmap handle (a loaded or created bitmap), null if none.
const Framebuffer* BitmapPixels(HBITMAP bitmap);
HBITMAP CreateBitmapFromPixels(Framebuffer pixels);
// The pixels of an icon from LoadIcon, null if none (an icon is kept as a bitmap).
const Framebuffer* IconPixels(HICON icon);
// Forgets every object and context (a new backend was installed).
void ResetGdi();

// The window manager (Window*.cpp, Message*.cpp) provides these.

// Composes and presents the screen when something changed since the last
// present and at least a frame's time has passed (force: regardless of time).
void PresentIfChanged(bool force);
// A visible flash: called after an inversion on a window so that a player can
// see a flicker even though the thread is held.
void ShowFlash();
