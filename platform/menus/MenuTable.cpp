// The menu table: loading menus from templates, the window-menu pairing, and
// the check and enable states of items.
#include "platform/Menu.h"

#include "platform/menus/MenuTable.h"
#include "platform/Resources.h"
#include "platform/Window.h"
#include "platform/wm/WindowPaint.h"

#include <cstdint>
#include <map>

namespace menus {

namespace {

// Keeps the menus and the pairing of windows with menus in one table, and serves the menu calls
// from it. A handle is a number looked up through Find, not a pointer, so a handle to a destroyed
// menu gives null instead of reaching freed data. LoadMenu builds a tree of menus from a template,
// with a table entry for each submenu, and the state calls locate an item through FindItem and
// change its flags in place. Window pairs hold handles only, so they are dropped when their menu
// or window turns out to be gone.
struct Table {
    std::map<std::uintptr_t, Menu> menus;
    std::uintptr_t nextId = 1;
    std::map<HWND, HMENU> windowMenus;
};

Table& Menus()
{
    static Table table;
    return table;
}

constexpr UINT STATE_BITS = MF_CHECKED | MF_GRAYED | MF_DISABLED;

// Submenus are created before the menu that holds them: a bar with two plain drop-downs gets, in a
// new table, handles 1 and 2 for the drop-downs and 3 for itself. Ids are cut to 16 bits, as
// FindItem does with the id it looks for.
HMENU Build(const std::vector<MenuItemTemplate>& templates)
{
    Menu menu;
    for (const MenuItemTemplate& t : templates) {
        Item item;
        item.text = t.text;
        item.id = t.id & 0xFFFF;
        item.flags = t.flags & (STATE_BITS | MF_POPUP | MF_SEPARATOR);
        if (item.flags & MF_POPUP) item.popup = Build(t.items);
        menu.items.push_back(std::move(item));
    }
    return Create(std::move(menu));
}

bool FindCommand(HMENU handle, UINT id, ItemRef& found, int depth)
{
    Menu* menu = Find(handle);
    // Menus are built as trees; the bound only guards against a corrupted table.
    if (!menu || depth > 16) return false;
    for (std::size_t i = 0; i < menu->items.size(); ++i) {
        Item& item = menu->items[i];
        if (IsCommand(item) && item.id == id) {
            found = ItemRef{menu, handle, i};
            return true;
        }
        if ((item.flags & MF_POPUP) && FindCommand(item.popup, id, found, depth + 1)) return true;
    }
    return false;
}

// Erasing the entry frees its items, so the submenu handles are copied out first. Window pairs are
// left for DestroyMenu to clear.
void Destroy(HMENU handle, int depth)
{
    Table& table = Menus();
    auto it = table.menus.find(reinterpret_cast<std::uintptr_t>(handle));
    if (it == table.menus.end() || depth > 16) return;
    std::vector<HMENU> popups;
    for (const Item& item : it->second.items) {
        if (item.popup) popups.push_back(item.popup);
    }
    table.menus.erase(it);
    for (HMENU popup : popups) Destroy(popup, depth + 1);
}

}  // namespace

// The pointer stays good while other menus are added or removed, since a map does not move its
// entries, but ends with the menu's own removal.
Menu* Find(HMENU menu)
{
    auto& all = Menus().menus;
    auto it = all.find(reinterpret_cast<std::uintptr_t>(menu));
    return it == all.end() ? nullptr : &it->second;
}

// Numbering starts at 1 and goes up, so a null handle matches no entry and a destroyed menu's
// number is not given out again before a reset.
HMENU Create(Menu menu)
{
    Table& table = Menus();
    std::uintptr_t id = table.nextId++;
    table.menus.emplace(id, std::move(menu));
    return reinterpret_cast<HMENU>(id);
}

bool FindItem(HMENU menu, UINT item, UINT flags, ItemRef& found)
{
    if (flags & MF_BYPOSITION) {
        Menu* m = Find(menu);
        if (!m || item >= m->items.size()) return false;
        found = ItemRef{m, menu, item};
        return true;
    }
    return FindCommand(menu, item & 0xFFFF, found, 0);
}

}  // namespace menus

// Numbering starts again at 1, so handles from before a reset must not be kept: they could name
// new menus.
void ResetMenus()
{
    menus::Menus() = menus::Table{};
}

// Takes integer resource names only. Every call builds a separate tree, so checks and grays set on
// one copy do not show in another.
HMENU LoadMenu(HINSTANCE instance, LPCSTR name)
{
    const ResourceTable* table = GetModuleResources(instance);
    if (!table || !name || !IS_INTRESOURCE(name)) return nullptr;
    auto found = table->menus.find(RESOURCE_ID(name));
    if (found == table->menus.end()) return nullptr;
    return menus::Build(found->second.items);
}

HMENU GetMenu(HWND window)
{
    auto& pairs = menus::Menus().windowMenus;
    auto it = pairs.find(window);
    if (it == pairs.end()) return nullptr;
    if (!IsWindow(window) || !menus::Find(it->second)) {
        // A window that is gone (or a menu destroyed behind its back) carries nothing.
        pairs.erase(it);
        return nullptr;
    }
    return it->second;
}

// A null menu takes the window's bar away. The menu carried before is not destroyed and stays
// valid for its holder.
BOOL SetMenu(HWND window, HMENU menu)
{
    if (!IsWindow(window)) return FALSE;
    if (menu && !menus::Find(menu)) return FALSE;
    auto& pairs = menus::Menus().windowMenus;
    if (menu) {
        pairs[window] = menu;
    } else {
        pairs.erase(window);
    }
    RedrawMenuBar(window);
    return TRUE;
}

BOOL DestroyMenu(HMENU menu)
{
    if (!menus::Find(menu)) return FALSE;
    menus::Destroy(menu, 0);
    auto& pairs = menus::Menus().windowMenus;
    // Destroying a tree can orphan several pairs, also those of windows that carried one of its
    // submenus, so every pair is checked.
    for (auto it = pairs.begin(); it != pairs.end();) {
        it = menus::Find(it->second) ? std::next(it) : pairs.erase(it);
    }
    return TRUE;
}

// Without MF_CHECKED in flags the mark is cleared. Returns the earlier mark, or
// MENU_ITEM_NOT_FOUND. Nothing is redrawn here.
UINT CheckMenuItem(HMENU menu, UINT item, UINT flags)
{
    menus::ItemRef ref;
    if (!menus::FindItem(menu, item, flags, ref)) return MENU_ITEM_NOT_FOUND;
    UINT& state = ref.get().flags;
    UINT previous = state & MF_CHECKED;
    state = (state & ~MF_CHECKED) | (flags & MF_CHECKED);
    return previous;
}

// Both bits are replaced together, so flags with neither enables the item again. A bar on screen
// shows the change when it is next painted.
UINT EnableMenuItem(HMENU menu, UINT item, UINT flags)
{
    menus::ItemRef ref;
    if (!menus::FindItem(menu, item, flags, ref)) return MENU_ITEM_NOT_FOUND;
    UINT& state = ref.get().flags;
    UINT previous = state & (MF_GRAYED | MF_DISABLED);
    state = (state & ~(MF_GRAYED | MF_DISABLED)) | (flags & (MF_GRAYED | MF_DISABLED));
    return previous;
}

UINT GetMenuState(HMENU menu, UINT item, UINT flags)
{
    menus::ItemRef ref;
    if (!menus::FindItem(menu, item, flags, ref)) return MENU_ITEM_NOT_FOUND;
    return ref.get().flags & (MF_CHECKED | MF_GRAYED | MF_DISABLED | MF_POPUP | MF_SEPARATOR);
}

void DrawMenuBar(HWND window)
{
    RedrawMenuBar(window);
}
