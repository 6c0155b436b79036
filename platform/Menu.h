// Menus: the bar of a window with its pop-ups, check marks and grayed items.
#pragma once

#include "platform/Types.h"

constexpr UINT MF_BYCOMMAND = 0x0000;
constexpr UINT MF_BYPOSITION = 0x0400;
constexpr UINT MF_ENABLED = 0x0000;
constexpr UINT MF_GRAYED = 0x0001;
constexpr UINT MF_DISABLED = 0x0002;
constexpr UINT MF_UNCHECKED = 0x0000;
constexpr UINT MF_CHECKED = 0x0008;
constexpr UINT MF_POPUP = 0x0010;
constexpr UINT MF_SEPARATOR = 0x0800;
constexpr UINT MENU_ITEM_NOT_FOUND = 0xFFFFFFFF;

// WM_MENUSELECT: wParam = item id (or pop-up position), lParam = MAKELONG(flags, menu);
// flags 0xFFFF with menu 0 means the menu has closed.
constexpr UINT MENUSELECT_CLOSED = 0xFFFF;

HMENU LoadMenu(HINSTANCE instance, LPCSTR name);
HMENU GetMenu(HWND window);
BOOL SetMenu(HWND window, HMENU menu);
BOOL DestroyMenu(HMENU menu);
// Both return the previous state of the item (MF_CHECKED / MF_GRAYED bits) or
// MENU_ITEM_NOT_FOUND. By command, items of submenus are found too.
UINT CheckMenuItem(HMENU menu, UINT item, UINT flags);
UINT EnableMenuItem(HMENU menu, UINT item, UINT flags);
// The item's MF_CHECKED / MF_GRAYED / MF_POPUP / MF_SEPARATOR bits, or MENU_ITEM_NOT_FOUND.
UINT GetMenuState(HMENU menu, UINT item, UINT flags);
void DrawMenuBar(HWND window);
