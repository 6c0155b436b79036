// What the window manager gives the menus: a bar redrawn at once, and the hook
// through which it hands them the bars of its windows (it knows no menu).
#pragma once

#include "platform/Backend.h"
#include "platform/Types.h"

// The menus' part in every window with a menu bar, installed at the
// platform's start (UseBackend); a null entry is done without.
struct MenuBarHook {
    // Input for the bar of a window that has one: a mouse press in the bar's
    // rows (screen-surface coordinates), Alt released alone, or F10. Tracks the
    // menu to its end, then returns true; false when the event is not the menu's.
    bool (*input)(HWND window, const InputEvent& event);
    // Draws the bar of window on dc, whose origin is the bar's top-left.
    void (*paint)(HWND window, HDC dc);
};
void SetMenuBarHook(const MenuBarHook& hook);
const MenuBarHook& CurrentMenuBarHook();

// Draws the menu bar of window again now (through PaintMenuBar); for DrawMenuBar
// and SetMenu.
void RedrawMenuBar(HWND window);
