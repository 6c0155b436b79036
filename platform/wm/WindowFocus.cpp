// The keyboard focus: the window that key messages go to.
#include "platform/Dialog.h"

#include "platform/wm/WindowTable.h"

HWND GetFocus()
{
    HWND focus = wm::Wm().focus;
    // A focus handle whose window no longer exists is reported as no focus.
    return wm::Find(focus) ? focus : nullptr;
}

HWND SetFocus(HWND window)
{
    wm::State& state = wm::Wm();
    HWND previous = GetFocus();
    if (window && !wm::Find(window)) return nullptr;
    if (window == previous) return previous;
    // Stored before the messages, so handlers see the new focus. If the WM_KILLFOCUS handler moves
    // it elsewhere, the check below skips the outdated WM_SETFOCUS.
    state.focus = window;
    if (previous) SendMessage(previous, WM_KILLFOCUS, static_cast<WPARAM>(reinterpret_cast<std::uintptr_t>(window)), 0);
    if (window && wm::Wm().focus == window)
        SendMessage(window, WM_SETFOCUS, static_cast<WPARAM>(reinterpret_cast<std::uintptr_t>(previous)), 0);
    return previous;
}
