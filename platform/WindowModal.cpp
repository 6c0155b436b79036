// Nested modal loops (dialogs, message boxes, menu tracking) and mouse capture.
#include "platform/internal/WindowManager.h"

#include "platform/Messages.h"
#include "platform/Window.h"
#include "platform/internal/WindowTable.h"

#include <algorithm>

bool RunModalLoop(HWND modal, const bool* done)
{
    wm::State& state = wm::Wm();
    // The owners are shut out of input while the modal window is up.
    std::vector<HWND> disabled;
    const wm::Window* w = wm::Find(modal);
    for (HWND owner = w ? w->owner : nullptr; owner; ) {
        const wm::Window* o = wm::Find(owner);
        if (!o || std::find(disabled.begin(), disabled.end(), owner) != disabled.end()) break;
        if (o->enabled) {
            EnableWindow(owner, FALSE);
            disabled.push_back(owner);
        }
        owner = o->owner;
    }
    state.modalStack.push_back(modal);
    bool quit = false;
    // A modal window that is destroyed by anyone ends its loop as well.
    while (!(done && *done) && IsWindow(modal)) {
        MSG msg{};
        if (!GetMessage(&msg, nullptr, 0, 0)) {
            quit = true;
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    auto& stack = wm::Wm().modalStack;
    auto mine = std::find(stack.rbegin(), stack.rend(), modal);
    if (mine != stack.rend()) stack.erase(std::next(mine).base());
    for (auto it = disabled.rbegin(); it != disabled.rend(); ++it) EnableWindow(*it, TRUE);
    return !quit;
}

HWND SetCapture(HWND window)
{
    wm::State& state = wm::Wm();
    HWND previous = state.capture;
    state.capture = wm::Find(window) ? window : nullptr;
    return previous;
}

void ReleaseCapture()
{
    wm::Wm().capture = nullptr;
}
