// An open menu on the screen: a window over the bar that takes the keys and
// the captured mouse, drop-down windows above it, and the modal loop that runs
// until the menu closes, with or without a command.
#include "platform/menus/MenuLoop.h"

#include "platform/Menu.h"

#include "platform/Gdi.h"
#include "platform/Messages.h"
#include "platform/Window.h"
#include "platform/Dialog.h"
#include "platform/menus/MenuTracker.h"
#include "platform/wm/WindowFrame.h"
#include "platform/wm/WindowModal.h"
#include "platform/wm/WindowTable.h"

#include <utility>
#include <vector>

namespace {

constexpr const char* BAR_CLASS = "#MenuBarTracking";
constexpr const char* DROPDOWN_CLASS = "#MenuDropDown";

// The one menu open at a time, with the windows that show it.
struct OpenMenu {
    explicit OpenMenu(menus::Tracker tracker) : tracker(std::move(tracker)) {}
    menus::Tracker tracker;
    HWND barView = nullptr;
    std::vector<HWND> dropDowns;    // one per open level
    std::vector<HMENU> shownMenus;  // the menu each drop-down shows
};
OpenMenu* openMenu = nullptr;

void PaintBarView(HDC dc)
{
    const menus::Menu* bar = menus::Find(openMenu->tracker.Bar());
    if (bar) menus::PaintBar(dc, *bar, openMenu->tracker.BarWidth(), openMenu->tracker.BarSelection());
}

void PaintDropDown(HWND view, HDC dc)
{
    const auto& levels = openMenu->tracker.Levels();
    for (std::size_t k = 0; k < openMenu->dropDowns.size() && k < levels.size(); ++k) {
        if (openMenu->dropDowns[k] != view) continue;
        if (const menus::Menu* menu = menus::Find(levels[k].menu)) menus::PaintPopup(dc, *menu, levels[k].highlight);
    }
}

void Redraw(HWND view)
{
    HDC dc = GetDC(view);
    if (!dc) return;
    if (view == openMenu->barView) {
        PaintBarView(dc);
    } else {
        PaintDropDown(view, dc);
    }
    ReleaseDC(view, dc);
    ValidateRect(view, nullptr);
}

void RegisterViewClass(const char* name, WNDPROC procedure)
{
    WNDCLASS windowClass{};
    windowClass.lpfnWndProc = procedure;
    windowClass.lpszClassName = name;
    RegisterClass(&windowClass);  // fails harmlessly when it exists already
}

// Brings the drop-down windows in line with the tracker's open levels and
// draws everything as it stands now.
void Show()
{
    const auto& levels = openMenu->tracker.Levels();
    std::size_t keep = 0;
    while (keep < levels.size() && keep < openMenu->dropDowns.size() && openMenu->shownMenus[keep] == levels[keep].menu) ++keep;
    while (openMenu->dropDowns.size() > keep) {
        DestroyWindow(openMenu->dropDowns.back());
        openMenu->dropDowns.pop_back();
        openMenu->shownMenus.pop_back();
    }
    HWND owner = openMenu->barView;
    for (std::size_t k = keep; k < levels.size(); ++k) {
        const RECT& f = levels[k].frame;
        HWND view =
            CreateWindow(DROPDOWN_CLASS, "", WS_POPUP, f.left, f.top, f.right - f.left, f.bottom - f.top, owner, nullptr, nullptr, nullptr);
        if (!view) break;
        ShowWindow(view, SW_SHOW);
        openMenu->dropDowns.push_back(view);
        openMenu->shownMenus.push_back(levels[k].menu);
    }
    Redraw(openMenu->barView);
    for (HWND view : openMenu->dropDowns) Redraw(view);
}

POINT ScreenPoint(HWND view, LPARAM lParam)
{
    POINT origin = ClientOriginOnScreen(view);
    int x = static_cast<short>(LOWORD(static_cast<DWORD>(lParam)));
    int y = static_cast<short>(HIWORD(static_cast<DWORD>(lParam)));
    return POINT{static_cast<short>(x + origin.x), static_cast<short>(y + origin.y)};
}

LRESULT BarViewProcedure(HWND view, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!openMenu || view != openMenu->barView) return DefWindowProc(view, message, wParam, lParam);
    menus::Tracker& tracker = openMenu->tracker;
    switch (message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        // F10 held down from the start must not close the menu it opened.
        if (wParam == VK_F10 && (static_cast<DWORD>(lParam) & (1u << 30))) return 0;
        tracker.KeyDown(wParam);
        break;
    case WM_KEYUP:
    case WM_SYSKEYUP:
        tracker.KeyUp(wParam);
        break;
    case WM_MOUSEMOVE: {
        POINT p = ScreenPoint(view, lParam);
        tracker.MouseMove(p.x, p.y);
        break;
    }
    case WM_LBUTTONDOWN: {
        POINT p = ScreenPoint(view, lParam);
        tracker.MouseDown(p.x, p.y);
        break;
    }
    case WM_LBUTTONUP: {
        POINT p = ScreenPoint(view, lParam);
        tracker.MouseUp(p.x, p.y);
        break;
    }
    case WM_PAINT: {
        PAINTSTRUCT paint{};
        HDC dc = BeginPaint(view, &paint);
        if (dc) PaintBarView(dc);
        EndPaint(view, &paint);
        return 0;
    }
    case WM_CLOSE:
        // The program is asked to close while its menu is open: the menu goes
        // first, then the request reaches the window.
        tracker.Cancel();
        PostMessage(tracker.Window(), WM_CLOSE, 0, 0);
        return 0;
    case WM_DESTROY:
        tracker.Cancel();
        return 0;
    default:
        return DefWindowProc(view, message, wParam, lParam);
    }
    if (!tracker.Done()) Show();
    return 0;
}

LRESULT DropDownProcedure(HWND view, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_PAINT) {
        PAINTSTRUCT paint{};
        HDC dc = BeginPaint(view, &paint);
        if (dc && openMenu) PaintDropDown(view, dc);
        EndPaint(view, &paint);
        return 0;
    }
    return DefWindowProc(view, message, wParam, lParam);
}

// Shows the menu and runs its modal loop to the end: view lies where the
// keys and the captured mouse are taken (over the bar, or under a lone drop-down).
void Run(OpenMenu& state, RECT view)
{
    RegisterViewClass(BAR_CLASS, BarViewProcedure);
    RegisterViewClass(DROPDOWN_CLASS, DropDownProcedure);
    HWND owner = state.tracker.Window();
    state.barView = CreateWindow(
        BAR_CLASS, "", WS_POPUP, view.left, view.top, view.right - view.left, view.bottom - view.top, owner, nullptr, nullptr, nullptr);
    if (!state.barView) return;
    HWND previousFocus = GetFocus();
    ShowWindow(state.barView, SW_SHOW);
    SetFocus(state.barView);
    SetCapture(state.barView);
    Show();
    if (!state.tracker.Done()) RunModalLoop(state.barView, state.tracker.DoneFlag());
    ReleaseCapture();
    for (auto it = state.dropDowns.rbegin(); it != state.dropDowns.rend(); ++it) DestroyWindow(*it);
    state.dropDowns.clear();
    if (IsWindow(state.barView)) DestroyWindow(state.barView);
    if (IsWindow(owner)) SetFocus(IsWindow(previousFocus) ? previousFocus : owner);
}

}  // namespace

bool HandleMenuBarInput(HWND window, const InputEvent& event)
{
    HMENU bar = GetMenu(window);
    const menus::Menu* barMenu = menus::Find(bar);
    // One menu at a time: input for another bar while one is open is not ours.
    if (!barMenu || barMenu->items.empty() || openMenu) return false;
    bool byMouse = event.kind == InputEvent::MouseDown;
    bool byKey = (event.kind == InputEvent::KeyUp && event.virtualKey == VK_MENU) ||
                 (event.kind == InputEvent::KeyDown && event.virtualKey == VK_F10);
    if (!byMouse && !byKey) return false;
    if (byMouse && event.button != 1) return true;

    OpenMenu state(menus::Tracker(window, bar));
    openMenu = &state;
    SendMessage(window, WM_INITMENU, static_cast<WPARAM>(reinterpret_cast<std::uintptr_t>(bar)), 0);
    bool started = true;
    if (byMouse) {
        started = state.tracker.StartWithMouse(event.x, event.y);
    } else {
        state.tracker.StartWithKeyboard();
    }
    if (started) {
        POINT origin = state.tracker.BarOrigin();
        Run(state,
            RECT{origin.x,
                 origin.y,
                 static_cast<short>(origin.x + state.tracker.BarWidth()),
                 static_cast<short>(origin.y + MENU_BAR_HEIGHT)});
    }
    // A press on the bar beside its items opens nothing, and reports nothing.
    openMenu = nullptr;
    if (started && IsWindow(window)) {
        SendMessage(window, WM_MENUSELECT, 0, MAKELONG(MENUSELECT_CLOSED, 0));
        if (auto choice = state.tracker.Choice()) PostMessage(window, WM_COMMAND, *choice, 0);
    }
    return true;
}

namespace menus {

std::optional<UINT> TrackPopup(HWND owner, HMENU popup, int x, int y)
{
    if (openMenu || !Find(popup)) return std::nullopt;
    OpenMenu state(Tracker(owner, nullptr));
    openMenu = &state;
    state.tracker.StartWithPopup(popup, x, y);
    // The view hides under the drop-down's corner, which is drawn over it.
    if (!state.tracker.Done())
        Run(state, RECT{static_cast<short>(x), static_cast<short>(y), static_cast<short>(x + 1), static_cast<short>(y + 1)});
    openMenu = nullptr;
    if (IsWindow(owner)) SendMessage(owner, WM_MENUSELECT, 0, MAKELONG(MENUSELECT_CLOSED, 0));
    return state.tracker.Choice();
}

}  // namespace menus
