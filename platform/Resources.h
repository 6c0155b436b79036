// A program's resources (menus, dialog templates, bitmaps, icons) and the
// calls that load them. A module instance is made from a resource table.
#pragma once

#include "platform/ResourcePixels.h"
#include "platform/Types.h"

#include <map>
#include <string>
#include <vector>

// Pixels top row first, each 0x00RRGGBB (or a palette index standing for one).
struct BitmapResource {
    int width = 0;
    int height = 0;
    ResourcePixels pixels;
};

struct MenuItemTemplate {
    std::string text;                     // empty for a separator
    UINT id = 0;                          // command id (16 bits)
    UINT flags = 0;                       // MF_POPUP, MF_SEPARATOR, MF_CHECKED, MF_GRAYED
    std::vector<MenuItemTemplate> items;  // the pop-up's items when MF_POPUP
};

struct MenuTemplate {
    std::vector<MenuItemTemplate> items;  // the pop-ups on the bar
};

struct DialogItemTemplate {
    std::string className;  // "BUTTON", "EDIT" or "STATIC"
    int id = 0;
    short x = 0, y = 0, cx = 0, cy = 0;  // dialog units
    DWORD style = 0;
    std::string text;
};

struct DialogTemplate {
    DWORD style = 0;
    short x = 0, y = 0, cx = 0, cy = 0;  // dialog units, relative to the owner's client area
    std::string caption;
    std::string faceName;  // DS_SETFONT face, "MS Sans Serif"
    int pointSize = 8;
    std::vector<DialogItemTemplate> items;
};

struct ResourceTable {
    std::string moduleName;   // e.g. "DECKFALL"
    std::string description;  // e.g. "Deckfall 1.0"
    std::map<int, MenuTemplate> menus;
    std::map<int, DialogTemplate> dialogs;
    std::map<int, BitmapResource> bitmaps;
    std::map<int, BitmapResource> icons;
};

// An instance handle whose resources are those of table; the table must
// outlive every use of the instance.
HINSTANCE CreateModuleInstance(const ResourceTable* table);
const ResourceTable* GetModuleResources(HINSTANCE instance);

inline const LPCSTR IDC_ARROW = MAKEINTRESOURCE(32512);  // only with a null instance

// Each returns null when the resource is not in the instance's table.
HBITMAP LoadBitmap(HINSTANCE instance, LPCSTR name);
HICON LoadIcon(HINSTANCE instance, LPCSTR name);
HCURSOR LoadCursor(HINSTANCE instance, LPCSTR name);
