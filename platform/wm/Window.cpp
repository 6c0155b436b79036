// Creating, showing and destroying windows, and the default window procedure.
#include "platform/Window.h"

#include "platform/Dialog.h"
#include "platform/Gdi.h"
#include "platform/Menu.h"
#include "platform/Rect.h"
#include "platform/wm/WindowFrame.h"
#include "platform/wm/WindowTable.h"

#include <algorithm>
#include <cstring>

namespace {

short Short(int v)
{
    return static_cast<short>(v);
}

// Lays out the window's client area from its outer size and kind.
void PlaceWindow(wm::Window& w, int x, int y, int width, int height, HWND parent)
{
    width = std::max(width, 0);
    height = std::max(height, 0);
    // For a child, x and y count from the parent's client area, and windowRect keeps them that
    // way; InvalidateRect depends on this when it overlaps an area with the children.
    w.windowRect = RECT{Short(x), Short(y), Short(x + width), Short(y + height)};
    if (w.style & WS_CHILD) {
        const wm::Window* p = wm::Find(parent);
        // A child gets no surface of its own: it returns before one is made and draws on that of
        // its topLevel window, at the parent's client offset plus its own position.
        w.topLevel = p ? p->topLevel : w.handle;
        w.clientWidth = width;
        w.clientHeight = height;
        POINT base = p ? p->clientInSurface : POINT{0, 0};
        w.clientInSurface = POINT{Short(base.x + x), Short(base.y + y)};
        return;
    }
    w.topLevel = w.handle;
    if (w.style & WS_POPUP) {
        w.clientWidth = width;
        w.clientHeight = height;
        w.clientInSurface = POINT{0, 0};
    } else {
        w.clientWidth = std::max(width - 2 * wm::FRAME_BORDER, 0);
        // An outer size of 523 by 402 with a 20-row menu bar leaves a client area of 521 by 362,
        // the height being 402 - 19 - 20 - 1.
        w.clientHeight = std::max(height - wm::CAPTION_ROWS - w.menuRows - wm::FRAME_BORDER, 0);
        w.clientInSurface = POINT{0, Short(w.menuRows)};
    }
    // The surface holds the menu rows and the client area but neither caption nor border: 362
    // client rows under a 20-row bar make 382.
    w.surface = Framebuffer(w.clientWidth, w.clientHeight + w.menuRows, 0x00FFFFFF);
}

HWND MakeHandle(std::uintptr_t id)
{
    return reinterpret_cast<HWND>(id);
}

}  // namespace

HWND CreateWindow(LPCSTR className, LPCSTR title, DWORD style, int x, int y, int width, int height, HWND parent, HMENU menu,
                  HINSTANCE instance, void* createParam)
{
    (void)createParam;  // LPARAM cannot carry a pointer here; nothing reads it
    wm::State& state = wm::Wm();
    auto found = state.classes.find(wm::ClassKey(className));
    if (found == state.classes.end()) return nullptr;
    const wm::WindowClass& windowClass = found->second;
    if ((style & WS_CHILD) && !wm::Find(parent)) return nullptr;

    auto window = std::make_unique<wm::Window>();
    wm::Window& w = *window;
    std::uintptr_t id = state.nextWindowId++;
    w.handle = MakeHandle(id);
    w.className = windowClass.name;
    w.classStyle = windowClass.style;
    w.procedure = windowClass.procedure;
    w.background = windowClass.background;
    w.icon = windowClass.icon;
    w.title = title ? title : "";
    w.style = style;
    w.enabled = (style & WS_DISABLED) == 0;
    // An unknown parent makes only a child fail; other windows are then created without an owner.
    w.owner = wm::Find(parent) ? parent : nullptr;

    HMENU windowMenu = nullptr;
    if ((style & (WS_POPUP | WS_CHILD)) == 0) {
        windowMenu = menu;
        if (!windowMenu && (windowClass.menuName || !windowClass.menuNameText.empty())) {
            LPCSTR name = windowClass.menuName ? windowClass.menuName : windowClass.menuNameText.c_str();
            windowMenu = LoadMenu(windowClass.instance ? windowClass.instance : instance, name);
        }
        // Must be set before PlaceWindow, which takes these rows off the client height and adds
        // them to the surface.
        if (windowMenu) w.menuRows = MENU_BAR_HEIGHT;
    }
    PlaceWindow(w, x, y, width, height, parent);
    // The window enters the table before any message goes out, since calls that its procedure
    // makes on the handle look it up there.
    state.windows.emplace(id, std::move(window));
    HWND handle = MakeHandle(id);
    if (windowMenu) SetMenu(handle, windowMenu);

    if (SendMessage(handle, WM_CREATE, 0, 0) == -1) {
        DestroyWindow(handle);
        return nullptr;
    }
    if (!wm::Find(handle)) return nullptr;  // the window destroyed itself while being created
    if (style & WS_VISIBLE) {
        // The WM_CREATE handler may have shown the window already; clearing the flag makes
        // ShowWindow go through its first-show branch, with a new showOrder and full invalidation.
        wm::Find(handle)->visible = false;
        ShowWindow(handle, SW_SHOW);
    }
    return handle;
}

BOOL ShowWindow(HWND window, int showCommand)
{
    wm::Window* w = wm::Find(window);
    if (!w) return FALSE;
    bool wasVisible = w->visible;
    if (showCommand == SW_HIDE) {
        w->visible = false;
        if (wm::Wm().capture && wm::IsOwnedBy(wm::Wm().capture, window)) wm::Wm().capture = nullptr;
    } else {
        w->visible = true;
        if (!wasVisible) {
            w->showOrder = ++wm::Wm().showCounter;
            wm::InvalidateAll(*w);
            wm::PaintBar(*w);
            // A top-level window that appears is activated and takes the focus,
            // unless a window that takes input holds it. Popups (menus,
            // dialogs) place the focus themselves.
            if ((w->style & (WS_POPUP | WS_CHILD)) == 0 && !wm::TakesInput(wm::Find(GetFocus()))) SetFocus(window);
        }
    }
    wm::MarkScreenDirty();
    return wasVisible ? TRUE : FALSE;
}

BOOL DestroyWindow(HWND window)
{
    wm::Window* w = wm::Find(window);
    // The flag stops recursion: a WM_DESTROY handler that destroys the same window again gets
    // FALSE here.
    if (!w || w->destroying) return FALSE;
    w->destroying = true;
    SendMessage(window, WM_DESTROY, 0, 0);

    // Owned popups and children go with their window.
    std::vector<HWND> dependants;
    // Only handles are collected in this loop, because each DestroyWindow below erases entries
    // from the table being walked. A dependant that is already gone by its turn just returns
    // FALSE.
    for (auto& [id, other] : wm::Wm().windows) {
        if (other->owner == window) dependants.push_back(other->handle);
    }
    for (HWND d : dependants) DestroyWindow(d);

    w = wm::Find(window);
    if (!w) return TRUE;
    if (w->menuRows > 0) {
        HMENU menu = GetMenu(window);
        if (menu) {
            SetMenu(window, nullptr);
            DestroyMenu(menu);
        }
    }
    wm::State& state = wm::Wm();
    // Whatever refers to the handle goes before the entry does; device contexts in particular may
    // draw on the surface that the erase frees.
    wm::RemoveTimersOf(window);
    wm::RemoveWindowMessages(window);
    wm::ForgetDCsOf(window);
    if (state.focus == window) state.focus = nullptr;
    if (state.capture == window) state.capture = nullptr;
    state.windows.erase(reinterpret_cast<std::uintptr_t>(window));
    wm::MarkScreenDirty();
    return TRUE;
}

LRESULT DefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    (void)lParam;
    switch (message) {
    case WM_CLOSE:
        DestroyWindow(window);
        return 0;
    case WM_SYSCOMMAND:
        if ((wParam & 0xFFF0) == SC_CLOSE) SendMessage(window, WM_CLOSE, 0, 0);
        return 0;
    case WM_PAINT: {
        // BeginPaint empties the invalid area and erases the background; without this pair the
        // window would stay invalid and each UpdateWindow would send WM_PAINT again.
        PAINTSTRUCT paint{};
        BeginPaint(window, &paint);
        EndPaint(window, &paint);
        return 0;
    }
    default:
        return 0;
    }
}

BOOL IsWindow(HWND window)
{
    return wm::Find(window) ? TRUE : FALSE;
}

BOOL IsWindowVisible(HWND window)
{
    const wm::Window* w = wm::Find(window);
    return w && wm::IsShown(*w) ? TRUE : FALSE;
}

BOOL EnableWindow(HWND window, BOOL enable)
{
    wm::Window* w = wm::Find(window);
    if (!w) return FALSE;
    bool wasDisabled = !w->enabled;
    bool now = enable != FALSE;
    if (w->enabled != now) {
        w->enabled = now;
        if (!now && wm::Wm().capture == window) wm::Wm().capture = nullptr;
        // Sent only on a change and after the flag is set, so a handler that asks IsWindowEnabled
        // gets the new state.
        SendMessage(window, WM_ENABLE, now ? TRUE : FALSE, 0);
    }
    return wasDisabled ? TRUE : FALSE;
}

BOOL IsWindowEnabled(HWND window)
{
    const wm::Window* w = wm::Find(window);
    return w && w->enabled ? TRUE : FALSE;
}

void SetWindowText(HWND window, LPCSTR text)
{
    wm::Window* w = wm::Find(window);
    if (!w) return;
    w->title = text ? text : "";
    // The title reaches the backend only with a present, and PresentIfChanged returns early when
    // nothing is marked or drawn.
    wm::MarkScreenDirty();
}

int GetWindowText(HWND window, LPSTR buffer, int size)
{
    const wm::Window* w = wm::Find(window);
    if (!buffer || size <= 0) return 0;
    if (!w) {
        buffer[0] = '\0';
        return 0;
    }
    // One byte is kept for the terminator: a 10-character title in a buffer of 5 gives 4
    // characters and returns 4.
    int count = std::min(static_cast<int>(w->title.size()), size - 1);
    std::memcpy(buffer, w->title.data(), static_cast<std::size_t>(count));
    buffer[count] = '\0';
    return count;
}

void GetClientRect(HWND window, RECT* rect)
{
    if (!rect) return;
    const wm::Window* w = wm::Find(window);
    if (!w) {
        SetRectEmpty(rect);
        return;
    }
    SetRect(rect, 0, 0, w->clientWidth, w->clientHeight);
}

void GetWindowRect(HWND window, RECT* rect)
{
    if (!rect) return;
    const wm::Window* w = wm::Find(window);
    if (!w) {
        SetRectEmpty(rect);
        return;
    }
    *rect = w->windowRect;
}
