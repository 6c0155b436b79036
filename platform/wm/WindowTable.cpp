// The window manager's one state object and the lookups every part of it uses.
#include "platform/wm/WindowTable.h"

#include <algorithm>

namespace wm {

// Holds the window manager's whole state in one function-local object and answers questions about
// it: which window a handle names, which popups are shown, who owns whom and where a client area
// lies. Links between windows are handles, followed through Find, so a window no longer in the map
// turns up as null. The map owns the windows; the lookups return plain pointers that last only as
// long as the entry.
State& Wm()
{
    static State state;
    return state;
}

void ResetState(Backend* backend)
{
    State& state = Wm();
    // Destroys every Window in the map, so pointers got from Find end here; the backend is stored
    // afterwards because this clears it.
    state = State{};
    state.backend = backend;
}

Window* Find(HWND handle)
{
    if (!handle) return nullptr;
    auto& windows = Wm().windows;
    auto found = windows.find(reinterpret_cast<std::uintptr_t>(handle));
    return found == windows.end() ? nullptr : found->second.get();
}

Window* MainWindow()
{
    for (auto& [id, window] : Wm().windows) {
        if ((window->style & (WS_POPUP | WS_CHILD)) == 0 && !window->destroying) return window.get();
    }
    return nullptr;
}

std::vector<Window*> ShownPopups()
{
    std::vector<Window*> popups;
    for (auto& [id, window] : Wm().windows) {
        if ((window->style & WS_POPUP) && IsShown(*window)) popups.push_back(window.get());
    }
    std::sort(popups.begin(), popups.end(), [](const Window* a, const Window* b) { return a->showOrder < b->showOrder; });
    return popups;
}

bool IsOwnedBy(HWND window, HWND ancestor)
{
    // Owner chains are short; the bound guards against a cycle nobody should make.
    for (int depth = 0; window && depth < 64; ++depth) {
        if (window == ancestor) return true;
        const Window* w = Find(window);
        if (!w) return false;
        window = w->owner;
    }
    return false;
}

bool IsShown(const Window& window)
{
    if (!window.visible) return false;
    if (window.style & WS_CHILD) {
        const Window* parent = Find(window.owner);
        // A child whose parent is gone counts as hidden, while a popup answers by its own flag
        // alone.
        return parent && IsShown(*parent);
    }
    return true;
}

POINT ScreenOrigin(const Window& window)
{
    const Window* top = Find(window.topLevel);
    if (!top) return window.clientInSurface;
    POINT origin = window.clientInSurface;
    if (top->style & WS_POPUP) {
        // A client area at x 10 in a popup whose left edge is 100 gives 110.
        origin.x = static_cast<short>(origin.x + top->windowRect.left);
        origin.y = static_cast<short>(origin.y + top->windowRect.top);
    }
    // An overlapped window's surface is the screen surface itself.
    return origin;
}

void MarkScreenDirty()
{
    Wm().screenDirty = true;
}

}  // namespace wm

POINT ClientOriginOnScreen(HWND window)
{
    const wm::Window* w = wm::Find(window);
    return w ? wm::ScreenOrigin(*w) : POINT{0, 0};
}
