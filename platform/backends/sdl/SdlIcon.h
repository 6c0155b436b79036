// The window's icon as SDL takes it: from the program's own pixels, no file.
#pragma once

#include "platform/Framebuffer.h"

#include <SDL.h>

// Gives window the picture icon (opaque 0x00RRGGBB pixels) for its title bar
// and the task switcher; on X11 it becomes the window's _NET_WM_ICON.
void SetSdlWindowIcon(SDL_Window* window, const Framebuffer& icon);
