// The thread's message queue: posted and input messages in arrival order, then
// WM_QUIT, then WM_PAINT for an invalid window, then WM_TIMER.
#include "platform/wm/MessageQueue.h"

#include "platform/Messages.h"

#include "platform/Rect.h"
#include "platform/Window.h"
#include "platform/wm/MessageInput.h"
#include "platform/wm/PadInput.h"
#include "platform/wm/Present.h"
#include "platform/wm/WindowTable.h"

#include <algorithm>

namespace wm {

namespace {

constexpr std::size_t REMEMBERED_KEYS = 16;

bool SameMessage(const MSG& a, const MSG& b)
{
    return a.hwnd == b.hwnd && a.message == b.message && a.wParam == b.wParam && a.lParam == b.lParam && a.time == b.time;
}

bool InRange(UINT message, UINT filterMin, UINT filterMax)
{
    if (filterMin == 0 && filterMax == 0) return true;
    return message >= filterMin && message <= filterMax;
}

bool ForWindow(HWND target, HWND filter)
{
    if (!filter) return true;
    // A window filter takes the window's children too.
    for (int depth = 0; target && depth < 64; ++depth) {
        if (target == filter) return true;
        const Window* w = Find(target);
        if (!w || !(w->style & WS_CHILD)) return false;
        target = w->owner;
    }
    return false;
}

void Remember(const MSG& msg, WORD character)
{
    auto& keys = Wm().recentKeys;
    keys.push_back(KeyCharacter{msg, character});
    while (keys.size() > REMEMBERED_KEYS) keys.pop_front();
}

bool TakePaint(MSG* msg, HWND filter)
{
    for (auto& [id, w] : Wm().windows) {
        if (IsRectEmpty(&w->invalid) || !IsShown(*w) || !ForWindow(w->handle, filter)) continue;
        *msg = MakeMessage(w->handle, WM_PAINT, 0, 0);
        return true;
    }
    return false;
}

bool TakeTimer(MSG* msg, HWND filter, bool remove)
{
    CheckTimers();
    for (Timer& timer : Wm().timers) {
        if (!timer.waiting || !ForWindow(timer.window, filter)) continue;
        *msg = MakeMessage(timer.window, WM_TIMER, timer.id, 0);
        if (remove) timer.waiting = false;
        return true;
    }
    return false;
}

}  // namespace

LRESULT CallProcedure(WNDPROC procedure, HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_PAINT) return procedure(window, message, wParam, lParam);
    // A paint is shown once it is whole (see PresentIfChanged).
    State& state = Wm();
    ++state.paintsRunning;
    const LRESULT result = procedure(window, message, wParam, lParam);
    --state.paintsRunning;
    return result;
}

MSG MakeMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    MSG msg{};
    msg.hwnd = window;
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    msg.time = CurrentBackend().NowMs();
    return msg;
}

void PostEntry(QueueEntry entry)
{
    Wm().queue.push_back(std::move(entry));
}

void RemoveWindowMessages(HWND window)
{
    auto& queue = Wm().queue;
    for (auto it = queue.begin(); it != queue.end();) {
        if (!it->isInput && it->msg.hwnd == window) {
            it = queue.erase(it);
        } else {
            ++it;
        }
    }
}

void CollectInput(int timeoutMs)
{
    QueuePadRepeat();
    std::vector<InputEvent> events;
    CurrentBackend().WaitInput(timeoutMs, events);
    auto& queue = Wm().queue;
    for (const InputEvent& event : events) {
        // Moves pile up while the program is busy; only where the mouse is now matters.
        if (event.kind == InputEvent::MouseMove && !queue.empty() && queue.back().isInput &&
            queue.back().input.kind == InputEvent::MouseMove) {
            queue.back().input = event;
            continue;
        }
        QueueEntry entry;
        entry.isInput = true;
        entry.input = event;
        entry.msg.time = CurrentBackend().NowMs();
        PostEntry(entry);
    }
}

bool TakeMessage(MSG* msg, HWND window, UINT filterMin, UINT filterMax, bool remove)
{
    State& state = Wm();
    for (std::size_t i = 0; i < state.queue.size(); ++i) {
        QueueEntry& entry = state.queue[i];
        WORD character = 0;
        if (entry.isInput) {
            // Routed now, against the windows as they are when it is taken.
            InputEvent event = entry.input;
            DWORD time = entry.msg.time;
            state.queue.erase(state.queue.begin() + static_cast<std::ptrdiff_t>(i));
            MSG routed{};
            if (!RouteInput(event, routed, character)) {
                --i;
                continue;
            }
            routed.time = time;
            QueueEntry converted;
            converted.msg = routed;
            converted.input.character = character;
            state.queue.insert(state.queue.begin() + static_cast<std::ptrdiff_t>(std::min(i, state.queue.size())), converted);
        }
        QueueEntry& ready = state.queue[i];
        if (!ForWindow(ready.msg.hwnd, window) || !InRange(ready.msg.message, filterMin, filterMax)) continue;
        *msg = ready.msg;
        character = ready.input.character;
        if (remove) state.queue.erase(state.queue.begin() + static_cast<std::ptrdiff_t>(i));
        if (msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN) Remember(*msg, character);
        return true;
    }
    if (state.quitPosted && !window && InRange(WM_QUIT, filterMin, filterMax)) {
        *msg = MakeMessage(nullptr, WM_QUIT, static_cast<WPARAM>(state.quitCode), 0);
        if (remove) state.quitPosted = false;
        return true;
    }
    if (InRange(WM_PAINT, filterMin, filterMax) && TakePaint(msg, window)) return true;
    if (InRange(WM_TIMER, filterMin, filterMax) && TakeTimer(msg, window, remove)) return true;
    return false;
}

WORD CharacterOf(const MSG& msg)
{
    // Newest first: the same key pressed twice in one millisecond (with Shift
    // the first time) makes two messages that only their characters tell apart.
    // Used once: a second translation of the same message makes no second character.
    auto& keys = Wm().recentKeys;
    for (auto key = keys.rbegin(); key != keys.rend(); ++key) {
        if (SameMessage(key->msg, msg)) {
            WORD character = key->character;
            keys.erase(std::next(key).base());
            return character;
        }
    }
    return 0;
}

}  // namespace wm

namespace {

// A close request that came while a box was open is carried out once the
// program takes its messages with no box open, every box answered.
void PostCloseWhenUnwound()
{
    wm::State& state = wm::Wm();
    if (!state.closeWhenUnwound || !state.modalStack.empty()) return;
    HWND main = state.closeWhenUnwound;
    state.closeWhenUnwound = nullptr;
    if (IsWindow(main)) PostMessage(main, WM_CLOSE, 0, 0);
}

}  // namespace

BOOL GetMessage(MSG* msg, HWND window, UINT filterMin, UINT filterMax)
{
    if (!msg) return FALSE;
    for (;;) {
        wm::CollectInput(0);
        PostCloseWhenUnwound();
        if (wm::TakeMessage(msg, window, filterMin, filterMax, true)) return msg->message == WM_QUIT ? FALSE : TRUE;
        // Idle: show what was drawn, then sleep until input or the next timer.
        PresentIfChanged(true);
        // A held pad direction's next repeat wakes it as a timer does.
        const int timer = wm::MsUntilNextTimer();
        const int repeat = wm::MsUntilPadRepeat();
        wm::CollectInput(timer < 0 ? repeat : repeat < 0 ? timer : std::min(timer, repeat));
    }
}

BOOL PeekMessage(MSG* msg, HWND window, UINT filterMin, UINT filterMax, UINT removeFlags)
{
    if (!msg) return FALSE;
    wm::CollectInput(0);
    PostCloseWhenUnwound();
    return wm::TakeMessage(msg, window, filterMin, filterMax, (removeFlags & PM_REMOVE) != 0) ? TRUE : FALSE;
}

BOOL TranslateMessage(const MSG* msg)
{
    if (!msg || msg->message != WM_KEYDOWN) return FALSE;
    WORD character = wm::CharacterOf(*msg);
    if (character == 0) return FALSE;
    // The character comes next, before anything that arrived after the key.
    wm::QueueEntry entry;
    entry.msg = *msg;
    entry.msg.message = WM_CHAR;
    entry.msg.wParam = character;
    wm::Wm().queue.push_front(entry);
    return TRUE;
}

LRESULT DispatchMessage(const MSG* msg)
{
    if (!msg) return 0;
    if (msg->message == WM_TIMER) {
        for (const wm::Timer& timer : wm::Wm().timers) {
            if (timer.window == msg->hwnd && timer.id == msg->wParam && timer.callback) {
                TIMERPROC callback = timer.callback;
                callback(msg->hwnd, WM_TIMER, timer.id, msg->time);
                return 0;
            }
        }
    }
    const wm::Window* w = wm::Find(msg->hwnd);
    if (!w || !w->procedure) return 0;
    wm::Wm().handlingSinceMs = CurrentBackend().NowMs();
    return wm::CallProcedure(w->procedure, msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

BOOL PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (window && !wm::Find(window)) return FALSE;
    wm::QueueEntry entry;
    entry.msg = wm::MakeMessage(window, message, wParam, lParam);
    wm::PostEntry(entry);
    return TRUE;
}

LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    const wm::Window* w = wm::Find(window);
    if (!w || !w->procedure) return 0;
    return wm::CallProcedure(w->procedure, window, message, wParam, lParam);
}

void PostQuitMessage(int exitCode)
{
    wm::Wm().quitPosted = true;
    wm::Wm().quitCode = exitCode;
}
