// The headless backend: time moves only when the test (or a wait of the program)
// moves it, and input comes only from the test.
//
// Implements (Backend): NowMs and CalendarSeconds (the test's clocks),
// WaitInput (the test's queued input; a wait with none runs the test's idle
// hook or moves the clock), Present (keeps the frame for the test to read),
// PresentParts (one Present: one frame a present, as a test counts them),
// Sleep (moves the clock), Beep (counted), FlashHoldMs (0: a flash costs no
// time), SetIcon (kept), Announce and ScreenReaderRunning (kept, and set by
// the test). Keeps the default: PresentArea (a whole Present).
// Reaches past nothing: no display, no sound, no library.
#include "platform/backends/headless/HeadlessBackend.h"

#include <cstdio>
#include <cstdlib>

namespace headless {

void HeadlessBackend::Advance(DWORD ms)
{
    DWORD target = now + ms;
    while (keyHeld && static_cast<LONG>(target - nextRepeat) >= 0) {
        now = nextRepeat;
        InputEvent repeat = heldKey;
        repeat.repeat = true;
        pending.push_back(repeat);
        nextRepeat += REPEAT_INTERVAL_MS;
    }
    now = target;
}

void HeadlessBackend::SetCalendar(std::int64_t seconds)
{
    calendarBase = seconds;
    calendarBaseMs = now;
}

void HeadlessBackend::Inject(const InputEvent& event)
{
    idleMs = 0;
    if (event.kind == InputEvent::KeyDown && !event.repeat) {
        keyHeld = true;  // only the key pressed last repeats, as on a keyboard
        heldKey = event;
        nextRepeat = now + REPEAT_DELAY_MS;
    } else if (event.kind == InputEvent::KeyUp && keyHeld && heldKey.virtualKey == event.virtualKey) {
        keyHeld = false;
    }
    pending.push_back(event);
}

void HeadlessBackend::TakePending(std::vector<InputEvent>& events)
{
    events.insert(events.end(), pending.begin(), pending.end());
    pending.clear();
}

void HeadlessBackend::WaitInput(int timeoutMs, std::vector<InputEvent>& events)
{
    if (!pending.empty() || timeoutMs == 0) {
        TakePending(events);
        return;
    }
    // The program would sleep: the test's hook may answer it. A hook step may
    // only look at the screen, so it is asked again a few times before the
    // wait goes on without it.
    for (int asked = 0; idleHook && asked < IDLE_HOOK_TRIES; ++asked) {
        DWORD before = now;
        auto hook = idleHook;  // the hook may replace itself
        hook();
        if (!pending.empty() || now != before) {
            TakePending(events);
            return;
        }
    }
    if (timeoutMs < 0) Fail("the program waits for input with no timer running and nothing to do");
    idleMs += static_cast<DWORD>(timeoutMs);
    if (idleMs > IDLE_LIMIT_MS) Fail("the program waited 60 s of virtual time with no input (a modal loop nobody answers?)");
    Advance(static_cast<DWORD>(timeoutMs));
    TakePending(events);
}

void HeadlessBackend::Present(const Framebuffer& composed, const char* windowTitle)
{
    screen = composed;
    ++presents;
    title = windowTitle ? windowTitle : "";
    if (presentHook) {
        auto hook = presentHook;  // the hook may replace itself
        hook(screen);
    }
}

void HeadlessBackend::Fail(const char* why)
{
    std::fprintf(stderr, "headless backend: %s; set an idle hook (headless::SetIdleHook) to drive it.\n", why);
    std::fflush(stderr);
    std::abort();
}

}  // namespace headless
