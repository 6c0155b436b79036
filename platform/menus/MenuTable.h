// The menus behind HMENU handles: bars and pop-ups with their items, and the
// menu each window carries. Shared by the menu calls, painting and tracking.
#pragma once

#include "platform/Menu.h"

#include <string>
#include <vector>

namespace menus {

struct Item {
    std::string text;
    UINT id = 0;
    UINT flags = 0;         // MF_CHECKED, MF_GRAYED, MF_DISABLED, MF_POPUP, MF_SEPARATOR
    HMENU popup = nullptr;  // the submenu when MF_POPUP
};

struct Menu {
    std::vector<Item> items;
};

Menu* Find(HMENU menu);
HMENU Create(Menu menu);

// Where an item lives: the menu holding it and its position there.
struct ItemRef {
    Menu* menu = nullptr;
    HMENU handle = nullptr;
    std::size_t index = 0;
    Item& get() const { return menu->items[index]; }
};
// MF_BYPOSITION: position in menu itself; otherwise the first command item with
// that id, searched depth-first through submenus (separators and pop-ups have
// no command and are never found by id, so id 0 means a real item).
bool FindItem(HMENU menu, UINT item, UINT flags, ItemRef& found);

// An item that sends a command when chosen.
inline bool IsCommand(const Item& item)
{
    return !(item.flags & (MF_POPUP | MF_SEPARATOR));
}
inline bool IsGrayed(const Item& item)
{
    return (item.flags & (MF_GRAYED | MF_DISABLED)) != 0;
}

}  // namespace menus

// Forgets every menu and window-menu pairing (a new backend was installed).
void ResetMenus();
