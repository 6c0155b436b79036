// Where backend input goes: keys to the focus (or the active window), the mouse
// to the window under it (or the capture), menu-bar input to the menus, nothing
// to disabled windows or to windows a modal loop shuts out.
#include "platform/wm/MessageInput.h"

#include "platform/Announce.h"

#include "platform/Rect.h"

#include <algorithm>
#include "platform/Window.h"
#include "platform/wm/MessageQueue.h"
#include "platform/wm/PadInput.h"
#include "platform/wm/WindowPaint.h"
#include "platform/wm/WindowModal.h"

namespace wm {

bool TakesInput(const Window* w)
{
    for (int depth = 0; w && depth < 64; ++depth) {
        if (!w->visible || !w->enabled) return false;
        if (!(w->style & WS_CHILD)) return true;
        w = Find(w->owner);
    }
    return false;
}

namespace {

bool ModalAllows(HWND window)
{
    const auto& stack = Wm().modalStack;
    return stack.empty() || IsOwnedBy(window, stack.back());
}

Window* TopLevelOf(Window* w)
{
    return w ? Find(w->topLevel) : nullptr;
}

Window* KeyboardTarget()
{
    State& state = Wm();
    if (Window* focus = Find(state.focus); focus && TakesInput(focus)) return focus;
    std::vector<Window*> popups = ShownPopups();
    for (auto it = popups.rbegin(); it != popups.rend(); ++it) {
        if (TakesInput(*it)) return *it;
    }
    Window* main = MainWindow();
    return main && TakesInput(main) ? main : nullptr;
}

// The deepest shown child of w whose rectangle holds the client point p.
Window* ChildAt(Window* w, POINT& p)
{
    for (int depth = 0; depth < 64; ++depth) {
        Window* hit = nullptr;
        for (auto& [id, child] : Wm().windows) {
            if ((child->style & WS_CHILD) && child->owner == w->handle && child->visible && PtInRect(&child->windowRect, p))
                hit = child.get();
        }
        if (!hit) return w;
        p.x = static_cast<short>(p.x - hit->windowRect.left);
        p.y = static_cast<short>(p.y - hit->windowRect.top);
        w = hit;
    }
    return w;
}

LPARAM KeyFlags(bool repeat, bool up)
{
    DWORD flags = 1;
    if (repeat || up) flags |= 1u << 30;
    if (up) flags |= 1u << 31;
    return static_cast<LPARAM>(flags);
}

// Keeps keysDown: a press adds its key (once), a release takes it out.
void NoteKey(State& state, const InputEvent& event)
{
    if (event.virtualKey == 0) return;
    auto& keys = state.keysDown;
    auto it = std::find(keys.begin(), keys.end(), event.virtualKey);
    if (event.kind == InputEvent::KeyDown && it == keys.end()) keys.push_back(event.virtualKey);
    if (event.kind == InputEvent::KeyUp && it != keys.end()) keys.erase(it);
}

bool RouteKey(const InputEvent& event, MSG& msg, WORD& character)
{
    State& state = Wm();
    NoteKey(state, event);
    bool down = event.kind == InputEvent::KeyDown;
    bool isAlt = event.virtualKey == VK_MENU;
    bool altAlone = state.altAlone;
    if (isAlt) {
        state.altHeld = down;
        state.altAlone = down;
    } else if (down) {
        state.altAlone = false;
    }
    Window* target = KeyboardTarget();
    if (!target || !ModalAllows(target->handle)) return false;
    Window* top = TopLevelOf(target);
    bool topHasMenu = top && top->menuRows > 0;
    if (topHasMenu && ((isAlt && !down && altAlone) || (down && !event.repeat && event.virtualKey == VK_F10))) {
        if (CurrentMenuBarHook().input && CurrentMenuBarHook().input(top->handle, event)) return false;
    }
    bool system = isAlt || state.altHeld || (topHasMenu && event.virtualKey == VK_F10);
    UINT message = down ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
    msg = MakeMessage(target->handle, message, event.virtualKey, KeyFlags(event.repeat, !down));
    character = (down && !system) ? event.character : 0;
    return true;
}

bool RouteMouse(const InputEvent& event, MSG& msg)
{
    State& state = Wm();
    UINT message = WM_MOUSEMOVE;
    if (event.kind == InputEvent::MouseDown || event.kind == InputEvent::MouseUp) {
        bool down = event.kind == InputEvent::MouseDown;
        if (event.button == 1) {
            message = down ? WM_LBUTTONDOWN : WM_LBUTTONUP;
            state.leftButtonDown = down;
        } else if (event.button == 3) {
            message = down ? WM_RBUTTONDOWN : WM_RBUTTONUP;
        } else {
            return false;
        }
        if (down) state.altAlone = false;
    }
    POINT screenPoint{static_cast<short>(event.x), static_cast<short>(event.y)};
    Window* target = nullptr;
    POINT p{};
    if (Window* capture = Find(state.capture)) {
        target = capture;
        POINT origin = ScreenOrigin(*capture);
        p = POINT{static_cast<short>(event.x - origin.x), static_cast<short>(event.y - origin.y)};
    } else {
        std::vector<Window*> popups = ShownPopups();
        for (auto it = popups.rbegin(); it != popups.rend() && !target; ++it) {
            if (PtInRect(&(*it)->windowRect, screenPoint)) {
                p = POINT{static_cast<short>(event.x - (*it)->windowRect.left), static_cast<short>(event.y - (*it)->windowRect.top)};
                target = ChildAt(*it, p);
            }
        }
        Window* main = MainWindow();
        if (!target && main && IsShown(*main) && main->surface.Contains(event.x, event.y)) {
            if (event.y < main->menuRows) {
                // The menu bar's rows: presses open menus, nothing else happens there.
                if (message == WM_LBUTTONDOWN && TakesInput(main) && ModalAllows(main->handle) && CurrentMenuBarHook().input)
                    CurrentMenuBarHook().input(main->handle, event);
                return false;
            }
            p = POINT{static_cast<short>(event.x), static_cast<short>(event.y - main->menuRows)};
            target = ChildAt(main, p);
        }
        if (!target || !TakesInput(target) || !ModalAllows(target->handle)) return false;
    }
    WPARAM buttons = state.leftButtonDown ? MK_LBUTTON : 0;
    msg = MakeMessage(target->handle, message, buttons, MAKELONG(static_cast<WORD>(p.x), static_cast<WORD>(p.y)));
    return true;
}

}  // namespace

std::vector<UINT> HeldKeys()
{
    return Wm().keysDown;
}

bool RouteInput(const InputEvent& original, MSG& msg, WORD& character)
{
    character = 0;
    State& state = Wm();
    InputEvent event = original;
    // A pad's control is the key it stands for, from here on.
    if (event.kind == InputEvent::PadDown || event.kind == InputEvent::PadUp) {
        if (!PadToKey(event)) return false;
    }
    switch (event.kind) {
    case InputEvent::KeyDown:
    case InputEvent::KeyUp:
        return RouteKey(event, msg, character);
    case InputEvent::MouseMove:
    case InputEvent::MouseDown:
    case InputEvent::MouseUp:
        return RouteMouse(event, msg);
    case InputEvent::CloseRequest: {
        // The request is the main window's. While a modal box is open its
        // owner is disabled: the box is asked to close (one that must be
        // answered stays), and the main window is closed once the last box
        // is gone, so that the request is never lost.
        Window* main = MainWindow();
        HWND box = state.modalStack.empty() ? nullptr : state.modalStack.back();
        if (Find(box)) {
            if (main) state.closeWhenUnwound = main->handle;
            msg = MakeMessage(box, WM_CLOSE, 0, 0);
            return true;
        }
        if (!main) return false;
        msg = MakeMessage(main->handle, WM_CLOSE, 0, 0);
        return true;
    }
    case InputEvent::Terminate:
        // The program is told to end. Modal loops (boxes, menus) see the mark
        // and end; the last one to go closes the main windows. The empty
        // message wakes a loop that waits. With none running they close now.
        state.terminating = true;
        if (!state.modalStack.empty()) {
            msg = MakeMessage(nullptr, WM_NULL, 0, 0);
            return true;
        }
        CloseMainWindows();
        return false;
    case InputEvent::ScreenReaderChanged: {
        // A setting of the desktop: the main window hears of it, as of any
        // change of the system's parameters.
        Window* main = MainWindow();
        if (!main) return false;
        msg = MakeMessage(main->handle, WM_SETTINGCHANGE, SPI_SETSCREENREADER, 0);
        return true;
    }
    case InputEvent::StoredFilesChanged: {
        // As a change of the shared settings store: WM_SETTINGCHANGE, with
        // wParam 0 (no system parameter), to the main window.
        Window* main = MainWindow();
        if (!main) return false;
        msg = MakeMessage(main->handle, WM_SETTINGCHANGE, 0, 0);
        return true;
    }
    case InputEvent::PadConnected:
    case InputEvent::PadDisconnected:
    case InputEvent::FocusLost:
        // Keys released while another window has the focus come up unseen.
        state.keysDown.clear();
        return NoticeToMessage(event, msg);
    case InputEvent::FocusGained:
        return NoticeToMessage(event, msg);
    case InputEvent::PadDown:
    case InputEvent::PadUp:
        return false;  // made keys above
    case InputEvent::Exposed:
        for (auto& [id, w] : state.windows) {
            InvalidateAll(*w);
            PaintBar(*w);
        }
        MarkScreenDirty();
        return false;
    }
    return false;
}

}  // namespace wm
