// The menus' tracking of a window's menu bar, which the window manager hands
// its bar's input through the menu-bar hook.
#pragma once

#include "platform/Backend.h"
#include "platform/Types.h"

// Input for the menu bar of a window that has a menu: a mouse press in the
// bar's rows (screen-surface coordinates), Alt released alone, or F10. Tracks
// the menu to its end, then returns true; false when the event is not the menu's.
bool HandleMenuBarInput(HWND window, const InputEvent& event);
