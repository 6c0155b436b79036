// Game pad input in the window manager; the mapping itself is the table in
// Gamepad.cpp.
#include "platform/wm/PadInput.h"

#include "platform/Gamepad.h"
#include "platform/wm/MessageQueue.h"
#include "platform/wm/WindowTable.h"

namespace wm {

namespace {

bool Reached(DWORD now, DWORD due)
{
    return static_cast<LONG>(now - due) >= 0;
}

}  // namespace

bool PadToKey(InputEvent& event)
{
    if (event.kind != InputEvent::PadDown && event.kind != InputEvent::PadUp) return false;
    const int c = event.padControl;
    if (c < 0 || c >= PAD_CONTROL_COUNT) return false;
    State& state = Wm();
    const PadControl control = static_cast<PadControl>(c);
    PadKey key;
    if (event.kind == InputEvent::PadUp) {
        // The release is of the key the press became, whatever is open now.
        key = state.padKeys[c];
        state.padKeys[c] = PadKey{};
        if (state.padRepeating == c) state.padRepeating = -1;
        if (key.virtualKey == 0) return false;
        event.kind = InputEvent::KeyUp;
    } else if (event.repeat) {
        key = state.padKeys[c];
        if (key.virtualKey == 0) return false;
        event.kind = InputEvent::KeyDown;
    } else {
        key = PadKeyFor(control, !state.modalStack.empty());
        state.padKeys[c] = key;
        if (key.virtualKey == 0) return false;
        // Only the direction pressed last repeats, as on a keyboard.
        if (PadControlRepeats(control)) {
            state.padRepeating = c;
            state.padRepeatDue = CurrentBackend().NowMs() + PAD_REPEAT_DELAY_MS;
        }
        event.kind = InputEvent::KeyDown;
    }
    event.virtualKey = key.virtualKey;
    event.character = event.kind == InputEvent::KeyDown ? key.character : 0;
    return true;
}

void QueuePadRepeat()
{
    State& state = Wm();
    if (state.padRepeating < 0) return;
    const DWORD now = CurrentBackend().NowMs();
    if (!Reached(now, state.padRepeatDue)) return;
    // A thread busy for longer than the interval gets one repeat, not a burst.
    state.padRepeatDue += PAD_REPEAT_INTERVAL_MS;
    if (Reached(now, state.padRepeatDue)) state.padRepeatDue = now + PAD_REPEAT_INTERVAL_MS;
    QueueEntry entry;
    entry.isInput = true;
    entry.input.kind = InputEvent::PadDown;
    entry.input.padControl = state.padRepeating;
    entry.input.repeat = true;
    entry.msg.time = now;
    PostEntry(entry);
}

int MsUntilPadRepeat()
{
    const State& state = Wm();
    if (state.padRepeating < 0) return -1;
    const DWORD now = CurrentBackend().NowMs();
    return Reached(now, state.padRepeatDue) ? 0 : static_cast<int>(state.padRepeatDue - now);
}

bool NoticeToMessage(const InputEvent& event, MSG& msg)
{
    Window* main = MainWindow();
    if (!main) return false;
    switch (event.kind) {
    case InputEvent::PadConnected:
        msg = MakeMessage(main->handle, WM_DEVICECHANGE, DBT_DEVICEARRIVAL, 0);
        return true;
    case InputEvent::PadDisconnected:
        msg = MakeMessage(main->handle, WM_DEVICECHANGE, DBT_DEVICEREMOVECOMPLETE, 0);
        return true;
    case InputEvent::FocusLost:
        msg = MakeMessage(main->handle, WM_ACTIVATEAPP, FALSE, 0);
        return true;
    case InputEvent::FocusGained:
        msg = MakeMessage(main->handle, WM_ACTIVATEAPP, TRUE, 0);
        return true;
    default:
        return false;
    }
}

}  // namespace wm
