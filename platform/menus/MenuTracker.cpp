// The menu's selection logic: mouse and keys move the selection over the bar
// and its drop-downs; every newly selected item is reported with WM_MENUSELECT.
#include "platform/menus/MenuTracker.h"

#include "platform/Announce.h"
#include "platform/speech/Announcements.h"

#include "platform/Gdi.h"
#include "platform/Messages.h"
#include "platform/Rect.h"
#include "platform/Window.h"
#include "platform/wm/WindowFrame.h"
#include "platform/wm/WindowTable.h"

#include <algorithm>

namespace menus {

namespace {

// Turns keys and mouse events into a selection on the bar and a stack of open drop-downs, and ends
// with a chosen command or none. A tracker is made for a window, started by one of the three Start
// methods, then fed events until done is set. levels holds the open drop-downs from outermost to
// innermost, with rectangles in the same screen coordinates as the bar items and the mouse.
// Selection changes go through SelectBar, Highlight and Reselect to SendSelect, which tells both
// the player and the window. Nothing is drawn here: the owner of the tracker reads its levels and
// shows them.
RECT Offset(RECT r, int dx, int dy)
{
    OffsetRect(&r, dx, dy);
    return r;
}

bool Inside(const RECT& r, int x, int y)
{
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

WORD MenuWord(HMENU menu)
{
    return static_cast<WORD>(reinterpret_cast<std::uintptr_t>(menu));
}

}  // namespace

// Bar items are laid out once, on a memory context used only for measuring, and moved from bar to
// screen coordinates. With a null bar, as for a lone pop-up, barItems stays empty, which makes
// hits on the bar and MoveBar come to nothing.
Tracker::Tracker(HWND window, HMENU bar) : window(window), bar(bar)
{
    POINT client = ClientOriginOnScreen(window);
    barOrigin = POINT{client.x, static_cast<short>(client.y - MENU_BAR_HEIGHT)};
    RECT clientRect{};
    GetClientRect(window, &clientRect);
    barWidth = clientRect.right;
    const wm::Window* main = wm::MainWindow();
    screenWidth = main ? main->surface.width : wm::DEFAULT_SCREEN_WIDTH;
    if (const Menu* menu = BarMenu()) {
        HDC dc = CreateCompatibleDC(nullptr);
        for (const RECT& r : LayoutBar(dc, *menu)) barItems.push_back(Offset(r, barOrigin.x, barOrigin.y));
        DeleteDC(dc);
    }
}

// Looked up by handle at each use instead of kept as a pointer, so a menu destroyed during
// tracking shows up as null.
const Menu* Tracker::BarMenu() const
{
    return Find(bar);
}

const Item* Tracker::BarItem(int index) const
{
    const Menu* menu = BarMenu();
    if (!menu || index < 0 || index >= static_cast<int>(menu->items.size())) return nullptr;
    return &menu->items[index];
}

// Null for a level that is not open, a menu that is gone or an index out of range; a highlight of
// -1 therefore simply means no item.
const Item* Tracker::LevelItem(int level, int index) const
{
    if (level < 0 || level >= static_cast<int>(levels.size())) return nullptr;
    const Menu* menu = Find(levels[level].menu);
    if (!menu || index < 0 || index >= static_cast<int>(menu->items.size())) return nullptr;
    return &menu->items[index];
}

Tracker::Hit Tracker::HitTest(int x, int y) const
{
    // Innermost first, because a submenu overlaps its parent and lies above it. A point inside a
    // drop-down but on none of its rows is LevelFrame, so it does not fall through to what lies
    // below.
    for (int k = static_cast<int>(levels.size()) - 1; k >= 0; --k) {
        const Level& level = levels[k];
        if (!Inside(level.frame, x, y)) continue;
        for (std::size_t i = 0; i < level.items.size(); ++i) {
            if (Inside(level.items[i], x, y)) return Hit{Hit::LevelItem, k, static_cast<int>(i)};
        }
        return Hit{Hit::LevelFrame, k, -1};
    }
    for (std::size_t i = 0; i < barItems.size(); ++i) {
        if (Inside(barItems[i], x, y)) return Hit{Hit::BarItem, -1, static_cast<int>(i)};
    }
    return Hit{};
}

void Tracker::SendSelect(const Item& item, UINT idOrPosition, HMENU menu)
{
    // Flags and menu share one LONG in the message, so each is cut to 16 bits.
    UINT flags = (item.flags | MF_HILITE) & 0xFFFF;
    // The item now highlighted, for the player who cannot see it; the next
    // highlight makes it stale.
    if (!(item.flags & MF_SEPARATOR)) {
        Announce(speech::JoinSpoken({speech::Spoken(item.text),
                                     (item.flags & MF_POPUP) ? speech::WORD_SUBMENU : "",
                                     (item.flags & MF_CHECKED) ? speech::WORD_CHECKED : "",
                                     (item.flags & (MF_GRAYED | MF_DISABLED)) ? speech::WORD_GRAYED : ""})
                     .c_str(),
                 ANNOUNCE_URGENT);
    }
    if (IsWindow(window)) SendMessage(window, WM_MENUSELECT, idOrPosition, MAKELONG(static_cast<WORD>(flags), MenuWord(menu)));
}

// False when the press misses the bar's items; no selection is made and no message sent then.
bool Tracker::StartWithMouse(int x, int y)
{
    Hit hit = HitTest(x, y);
    if (hit.kind != Hit::BarItem) return false;
    buttonDown = true;
    SelectBar(hit.index);
    OpenDropDown(false);
    return true;
}

void Tracker::StartWithKeyboard()
{
    if (!barItems.empty()) SelectBar(0);
}

// Selecting the item that is already selected sends nothing, so mouse moves within one title do
// not repeat the report.
void Tracker::SelectBar(int index)
{
    const Item* item = BarItem(index);
    if (!item || index == barIndex) return;
    barIndex = index;
    // WM_MENUSELECT names an item with a submenu by its position and a command by its id;
    // Highlight and Reselect keep to the same rule.
    SendSelect(*item, (item->flags & MF_POPUP) ? static_cast<UINT>(index) : item->id, bar);
}

void Tracker::MoveBar(int delta)
{
    int count = static_cast<int>(barItems.size());
    if (count == 0) return;
    bool wasOpen = !levels.empty();
    CloseFrom(0);
    // The extra count keeps the remainder from going negative: from item 0 of 3, a step of -1
    // gives (-1 + 3) % 3 = 2. An open drop-down carries over to the new title.
    SelectBar(((barIndex + delta) % count + count) % count);
    if (wasOpen) OpenDropDown(true);
}

void Tracker::OpenDropDown(bool highlightFirst)
{
    const Item* item = BarItem(barIndex);
    if (!item || !(item->flags & MF_POPUP) || IsGrayed(*item) || !Find(item->popup)) return;
    CloseFrom(0);
    // The window hears of the pop-up before it is measured, so items it checks, grays or renames
    // in answer are laid out as they then stand.
    if (IsWindow(window))
        SendMessage(window, WM_INITMENUPOPUP, static_cast<WPARAM>(MenuWord(item->popup)), MAKELONG(static_cast<WORD>(barIndex), 0));
    // The drop-down's top row lies on the bar's bottom line, 19 rows below the bar's origin.
    AddLevel(item->popup, barItems[barIndex].left, barOrigin.y + MENU_BAR_HEIGHT - 1);
    if (highlightFirst) MoveHighlight(1);
}

void Tracker::AddLevel(HMENU handle, int x, int y)
{
    const Menu* popup = Find(handle);
    if (!popup) return;
    HDC dc = CreateCompatibleDC(nullptr);
    PopupLayout layout = LayoutPopup(dc, *popup);
    DeleteDC(dc);
    // Shifts the drop-down left to fit: on a 640-pixel screen, a 100-pixel one asked for at 600
    // opens at 540. One wider than the screen starts at 0.
    x = std::max(0, std::min(x, screenWidth - layout.width));
    Level level;
    level.menu = handle;
    level.frame =
        RECT{static_cast<short>(x), static_cast<short>(y), static_cast<short>(x + layout.width), static_cast<short>(y + layout.height)};
    for (const RECT& r : layout.items) level.items.push_back(Offset(r, x, y));
    levels.push_back(std::move(level));
}

void Tracker::StartWithPopup(HMENU popup, int x, int y)
{
    popupOnly = true;
    if (IsWindow(window)) SendMessage(window, WM_INITMENUPOPUP, static_cast<WPARAM>(MenuWord(popup)), MAKELONG(0, 1));
    AddLevel(popup, x, y);
    // A pop-up that could not be opened ends the tracking at once with no choice, so no modal loop
    // is started for it.
    if (levels.empty()) {
        done = true;
        return;
    }
    MoveHighlight(1);
}

// parent must be an open level. Levels deeper than it are closed before the new one is added, so
// the stack stays a single chain.
void Tracker::OpenSubmenu(int parent, bool highlightFirst)
{
    const Item* item = LevelItem(parent, levels[parent].highlight);
    if (!item || !(item->flags & MF_POPUP) || IsGrayed(*item) || !Find(item->popup)) return;
    CloseFrom(parent + 1);
    if (IsWindow(window))
        SendMessage(
            window, WM_INITMENUPOPUP, static_cast<WPARAM>(MenuWord(item->popup)), MAKELONG(static_cast<WORD>(levels[parent].highlight), 0));
    const Menu* popup = Find(item->popup);
    if (!popup) return;
    HDC dc = CreateCompatibleDC(nullptr);
    PopupLayout layout = LayoutPopup(dc, *popup);
    DeleteDC(dc);
    const RECT& from = levels[parent].frame;
    const RECT& row = levels[parent].items[levels[parent].highlight];
    // The submenu overlaps its parent by two pixels on either side. With a parent from 500 to 600
    // and a width of 81 on a 640-pixel screen, 598 + 81 = 679 is too far, so it opens at 500 - 81
    // + 2 = 421.
    int x = from.right - 2;
    // No room on the right: the submenu opens to the left of its parent.
    if (x + layout.width > screenWidth) x = std::max(0, from.left - layout.width + 2);
    // Rows start two pixels below a drop-down's top, so this puts the submenu's first row level
    // with the item that opened it.
    int y = row.top - POPUP_FRAME - 1;
    Level level;
    level.menu = item->popup;
    level.frame =
        RECT{static_cast<short>(x), static_cast<short>(y), static_cast<short>(x + layout.width), static_cast<short>(y + layout.height)};
    for (const RECT& r : layout.items) level.items.push_back(Offset(r, x, y));
    levels.push_back(std::move(level));
    if (highlightFirst) MoveHighlight(1);
}

// Closes this level and all deeper ones; 0 closes every drop-down. The window is told nothing, so
// callers that go back to an outer item report it through Reselect.
void Tracker::CloseFrom(int level)
{
    if (level < static_cast<int>(levels.size())) levels.resize(static_cast<std::size_t>(std::max(level, 0)));
}

// level must be open. Only a change is reported, and an index of -1 clears the highlight without a
// message.
void Tracker::Highlight(int level, int index)
{
    Level& l = levels[level];
    if (l.highlight == index) return;
    l.highlight = index;
    const Item* item = LevelItem(level, index);
    if (!item) return;
    SendSelect(*item, (item->flags & MF_POPUP) ? static_cast<UINT>(index) : item->id, l.menu);
}

void Tracker::MoveHighlight(int delta)
{
    if (levels.empty()) return;
    int k = static_cast<int>(levels.size()) - 1;
    const Menu* menu = Find(levels[k].menu);
    if (!menu || menu->items.empty()) return;
    int count = static_cast<int>(menu->items.size());
    int index = levels[k].highlight;
    // With nothing highlighted, the start lies just outside the list, so the first step down lands
    // on item 0 and the first step up on the last: with 3 items, (3 - 1) % 3 = 2.
    if (index < 0) index = delta > 0 ? -1 : count;
    // Separators are stepped over; grayed items can be selected but not chosen.
    for (int step = 0; step < count; ++step) {
        index = ((index + delta) % count + count) % count;
        if (!(menu->items[index].flags & MF_SEPARATOR)) {
            Highlight(k, index);
            return;
        }
    }
}

// Reports the current item again after a submenu closed. Highlight would stay silent here, since
// the outer level's highlight has not changed.
void Tracker::Reselect()
{
    if (levels.empty()) {
        if (const Item* item = BarItem(barIndex)) SendSelect(*item, (item->flags & MF_POPUP) ? static_cast<UINT>(barIndex) : item->id, bar);
        return;
    }
    int k = static_cast<int>(levels.size()) - 1;
    if (const Item* item = LevelItem(k, levels[k].highlight)) {
        SendSelect(*item, (item->flags & MF_POPUP) ? static_cast<UINT>(levels[k].highlight) : item->id, levels[k].menu);
    }
}

// Only records the id and ends the tracking; the command goes out after the menu has closed. A
// grayed item, separator or submenu title leaves the menu open.
void Tracker::Choose(const Item& item)
{
    if (!IsCommand(item) || IsGrayed(item)) return;
    choice = item.id;
    done = true;
}

void Tracker::KeyDown(UINT key)
{
    int deepest = static_cast<int>(levels.size()) - 1;
    const Item* current = deepest >= 0 ? LevelItem(deepest, levels[deepest].highlight) : nullptr;
    switch (key) {
    case VK_F10:
        done = true;
        break;
    case VK_ESCAPE:
        if (levels.empty()) {
            done = true;
        } else {
            // Escape steps back one level at a time. A bar menu falls back to its title and needs
            // one more Escape, while a lone pop-up has no bar to return to and ends.
            CloseFrom(deepest);
            if (popupOnly && levels.empty()) {
                done = true;
            } else {
                Reselect();
            }
        }
        break;
    case VK_LEFT:
        // Left backs out of a submenu; from a first-level drop-down or the bare bar it goes to the
        // neighbouring title.
        if (levels.size() > 1) {
            CloseFrom(deepest);
            Reselect();
        } else {
            MoveBar(-1);
        }
        break;
    case VK_RIGHT:
        // A grayed submenu title counts as a plain item here, so Right moves on along the bar.
        if (current && (current->flags & MF_POPUP) && !IsGrayed(*current)) {
            OpenSubmenu(deepest, true);
        } else {
            MoveBar(1);
        }
        break;
    case VK_UP:
    case VK_DOWN:
        // With only the bar selected, Up and Down both open the drop-down at its first selectable
        // item.
        if (levels.empty()) {
            OpenDropDown(true);
        } else {
            MoveHighlight(key == VK_DOWN ? 1 : -1);
        }
        break;
    case VK_RETURN:
        if (levels.empty()) {
            const Item* item = BarItem(barIndex);
            if (item && (item->flags & MF_POPUP)) {
                OpenDropDown(true);
            } else if (item) {
                Choose(*item);
            }
        } else if (current && (current->flags & MF_POPUP)) {
            OpenSubmenu(deepest, true);
        } else if (current) {
            Choose(*current);
        }
        break;
    default:
        break;
    }
}

void Tracker::KeyUp(UINT key)
{
    // Alt pressed and released again leaves the menu, as it entered it.
    if (key == VK_MENU) done = true;
}

void Tracker::MouseMove(int x, int y)
{
    Hit hit = HitTest(x, y);
    switch (hit.kind) {
    case Hit::LevelItem: {
        const Item* item = LevelItem(hit.level, hit.index);
        bool isPopup = item && (item->flags & MF_POPUP);
        // Over the item whose submenu is open already: the submenu stays as it is.
        bool keepsSubmenu = isPopup && levels[hit.level].highlight == hit.index && static_cast<int>(levels.size()) > hit.level + 1 &&
                            levels[hit.level + 1].menu == item->popup;
        if (!keepsSubmenu) CloseFrom(hit.level + 1);
        Highlight(hit.level, hit.index);
        if (isPopup && !keepsSubmenu) OpenSubmenu(hit.level, false);
        break;
    }
    case Hit::LevelFrame:
        break;
    case Hit::BarItem:
        // Passing over the titles switches menus only while a drop-down is open or the button is
        // held, so a bar entered by keyboard keeps its selection under an idle mouse.
        if (hit.index != barIndex && (!levels.empty() || buttonDown)) {
            CloseFrom(0);
            SelectBar(hit.index);
            OpenDropDown(false);
        }
        break;
    case Hit::Outside:
        // Off every menu: the innermost drop-down shows no selection (its
        // parents keep theirs, which hold it open).
        if (!levels.empty()) levels.back().highlight = -1;
        break;
    }
}

void Tracker::MouseDown(int x, int y)
{
    buttonDown = true;
    Hit hit = HitTest(x, y);
    switch (hit.kind) {
    case Hit::LevelItem:
    case Hit::LevelFrame:
        // A press on a drop-down only moves the selection; the choice waits for the release, so
        // the player can still drag to another item.
        MouseMove(x, y);
        break;
    case Hit::BarItem:
        if (hit.index == barIndex && !levels.empty()) {
            done = true;  // a press on the open menu's own title closes it
        } else {
            CloseFrom(0);
            SelectBar(hit.index);
            OpenDropDown(false);
        }
        break;
    case Hit::Outside:
        done = true;
        break;
    }
}

void Tracker::MouseUp(int x, int y)
{
    bool wasDown = buttonDown;
    buttonDown = false;
    Hit hit = HitTest(x, y);
    switch (hit.kind) {
    case Hit::LevelItem:
        // Brings the highlight to the released item first, so the window hears of it before it is
        // chosen. This closes only levels deeper than the hit one, so the lookup that follows
        // still finds it.
        MouseMove(x, y);
        if (const Item* item = LevelItem(hit.level, hit.index)) Choose(*item);
        break;
    case Hit::BarItem:
        // A title with a drop-down stays open after the release, which lets a click open the menu
        // and a second click choose. A bar item that is a command itself is chosen here.
        if (const Item* item = BarItem(hit.index); item && hit.index == barIndex && !(item->flags & MF_POPUP)) Choose(*item);
        break;
    case Hit::LevelFrame:
        break;
    case Hit::Outside:
        // Dragged off every menu and let go: nothing is chosen.
        if (wasDown) done = true;
        break;
    }
}

}  // namespace menus
