// Window timers: at most one WM_TIMER waits per timer, so a busy thread loses
// ticks; intervals below the platform's 55 ms granularity fire every 55 ms.
#include "platform/Timer.h"

#include "platform/Messages.h"
#include "platform/wm/WindowTable.h"

#include <algorithm>

namespace wm {

namespace {

// Wrapping-safe "a is at or after b" for the millisecond clock.
bool Reached(DWORD now, DWORD due)
{
    return static_cast<LONG>(now - due) >= 0;
}

}  // namespace

void CheckTimers()
{
    DWORD now = CurrentBackend().NowMs();
    for (Timer& timer : Wm().timers) {
        if (timer.waiting || !Reached(now, timer.due)) continue;
        timer.waiting = true;
        timer.due += timer.interval;
        // Ticks missed while the thread was busy are lost, not caught up.
        if (Reached(now, timer.due)) timer.due = now + timer.interval;
    }
}

int MsUntilNextTimer()
{
    DWORD now = CurrentBackend().NowMs();
    int best = -1;
    for (const Timer& timer : Wm().timers) {
        if (timer.waiting) continue;
        int wait = Reached(now, timer.due) ? 0 : static_cast<int>(timer.due - now);
        if (best < 0 || wait < best) best = wait;
    }
    return best;
}

void RemoveTimersOf(HWND window)
{
    auto& timers = Wm().timers;
    timers.erase(std::remove_if(timers.begin(), timers.end(), [window](const Timer& t) { return t.window == window; }), timers.end());
}

}  // namespace wm

UINT SetTimer(HWND window, UINT id, UINT interval, TIMERPROC callback)
{
    wm::State& state = wm::Wm();
    if (window && !wm::Find(window)) return 0;
    if (!window) {
        if (!callback) return 0;  // nobody would ever see its ticks
        id = state.nextTimerId++;
    }
    UINT effective = std::max(interval, TIMER_GRANULARITY_MS);
    DWORD now = CurrentBackend().NowMs();
    auto existing =
        std::find_if(state.timers.begin(), state.timers.end(), [&](const wm::Timer& t) { return t.window == window && t.id == id; });
    if (existing == state.timers.end()) {
        if (state.timers.size() >= state.timerLimit) return 0;
        state.timers.push_back(wm::Timer{});
        existing = state.timers.end() - 1;
    }
    existing->window = window;
    existing->id = id;
    existing->interval = effective;
    existing->callback = callback;
    existing->due = now + effective;
    existing->waiting = false;
    return id ? id : 1;  // 0 means failure, so a timer numbered 0 still reports success
}

BOOL KillTimer(HWND window, UINT id)
{
    auto& timers = wm::Wm().timers;
    auto found = std::find_if(timers.begin(), timers.end(), [&](const wm::Timer& t) { return t.window == window && t.id == id; });
    if (found == timers.end()) return FALSE;
    timers.erase(found);
    return TRUE;
}
