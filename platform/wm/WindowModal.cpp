// Nested modal loops (dialogs, message boxes, menu tracking), their end when
// the program is told to end, and mouse capture.
#include "platform/wm/WindowModal.h"

#include "platform/Messages.h"
#include "platform/Window.h"
#include "platform/wm/WindowTable.h"

#include <algorithm>

namespace wm {

void CloseMainWindows()
{
    State& state = Wm();
    state.closePosted = true;
    std::vector<HWND> mains;
    for (auto& [id, w] : state.windows) {
        if ((w->style & (WS_POPUP | WS_CHILD)) == 0 && !w->destroying) mains.push_back(w->handle);
    }
    for (HWND main : mains) PostMessage(main, WM_CLOSE, 0, 0);
}

bool ProgramEnding()
{
    return Wm().terminating;
}

}  // namespace wm

namespace {

// The program is ending and the last modal loop is gone: the main windows are
// asked to close. Posted, so that the code that opened the box finishes first.
void CloseOnceUnwound()
{
    wm::State& state = wm::Wm();
    if (state.terminating && !state.closePosted && state.modalStack.empty()) wm::CloseMainWindows();
}

}  // namespace

bool RunModalLoop(HWND modal, const bool* done)
{
    wm::State& state = wm::Wm();
    // A box opened while the program ends is over before it starts.
    if (state.terminating) {
        CloseOnceUnwound();
        return true;
    }
    // The owners are shut out of input while the modal window is up.
    std::vector<HWND> disabled;
    const wm::Window* w = wm::Find(modal);
    for (HWND owner = w ? w->owner : nullptr; owner;) {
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
    while (!(done && *done) && IsWindow(modal) && !state.terminating) {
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
    CloseOnceUnwound();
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
