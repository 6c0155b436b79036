// How the window manager meets the menus, dialogs and message boxes that are
// built on it.
#pragma once

#include "platform/Backend.h"
#include "platform/Types.h"

// Rows of the menu bar between the top of a window's surface and its client area.
constexpr int MENU_BAR_HEIGHT = 20;

// The window manager (Window*.cpp, Message*.cpp) provides these.

// Runs a nested message loop until *done becomes true: every window's timer
// and paint messages are still dispatched, but keyboard and mouse input goes
// only to modal and the windows it owns (the owner chain of modal is disabled
// meanwhile and enabled again at the end). Returns false if WM_QUIT arrived;
// the quit is then posted again for the outer loop.
bool RunModalLoop(HWND modal, const bool* done);
// Where a window's client area lies on the screen surface.
POINT ClientOriginOnScreen(HWND window);
// Mouse input goes to window (client coordinates of it) until released.
HWND SetCapture(HWND window);
void ReleaseCapture();
// Draws the menu bar of window again now (through PaintMenuBar); for DrawMenuBar
// and SetMenu.
void RedrawMenuBar(HWND window);
// Dialogs and menus are top-level popup windows: WS_POPUP windows made with
// CreateWindow whose client area is the whole window; x and y are screen-surface
// pixels, and the parent argument is their owner. They sit above the main
// window, in the order they were shown.

// The menu code (Menu*.cpp) provides these.

// Input for the menu bar of a window that has a menu: a mouse press in the
// bar's rows (screen-surface coordinates), Alt released alone, or F10. Tracks
// the menu to its end, then returns true; false when the event is not the menu's.
bool HandleMenuBarInput(HWND window, const InputEvent& event);
// Draws the menu bar of window on dc, whose origin is the top-left of the bar,
// the bar being the window's client width wide and MENU_BAR_HEIGHT high.
void PaintMenuBar(HWND window, HDC dc);
