// The services a backend gives the platform layer: input, clocks, showing the
// screen, the beep. The SDL, headless and web backends implement it.
#pragma once

#include "platform/Framebuffer.h"
#include "platform/Types.h"
#include "platform/encoding/Cp1252.h"  // NO_CP1252_CHARACTER, which key events carry

#include <cstdint>
#include <vector>

struct InputEvent {
    // CloseRequest: the window's close button. Terminate: the program is told
    // to end (a signal); it ends even while a modal box or a menu is open.
    // PadDown, PadUp: a game pad's control (platform/Gamepad.h, whose
    // PadReader makes these); PadConnected, PadDisconnected: a pad came or
    // went. FocusLost, FocusGained: the program's window lost the keyboard
    // focus to another program (or was minimised, or its page hidden), or
    // has it again. ScreenReaderChanged: whether the desktop's screen reader
    // runs has become known or has changed (Backend::ScreenReaderRunning).
    // StoredFilesChanged: files the program keeps were changed by another
    // copy of it (another tab of the page, its storage event).
    enum Kind {
        KeyDown,
        KeyUp,
        MouseMove,
        MouseDown,
        MouseUp,
        CloseRequest,
        Exposed,
        Terminate,
        PadDown,
        PadUp,
        PadConnected,
        PadDisconnected,
        FocusLost,
        FocusGained,
        ScreenReaderChanged,
        StoredFilesChanged
    };
    Kind kind = KeyDown;
    UINT virtualKey = 0;  // KeyDown, KeyUp
    WORD character = 0;   // KeyDown: the Windows-1252 character the key makes, 0 for none
    bool repeat = false;  // KeyDown: an auto-repeat of a held key
    int x = 0, y = 0;     // mouse events: screen-surface pixels (zoom already taken out)
    int button = 1;       // MouseDown, MouseUp: 1 left, 2 middle, 3 right
    int padControl = 0;   // PadDown, PadUp: a PadControl (platform/Gamepad.h)
};

// Appends a key press and the characters it types (Windows-1252): the first
// rides on the key's own event, the rest (a dead key's leftovers) follow as
// key-less presses. A key the platform has no name for that types nothing
// appends nothing.
inline void AppendKeyDown(InputEvent key, const std::vector<WORD>& text, std::vector<InputEvent>& events)
{
    std::size_t next = 0;
    if (key.character == 0 && !text.empty()) key.character = text[next++];
    if (key.virtualKey == 0 && key.character == 0 && next == text.size()) return;
    events.push_back(key);
    for (; next < text.size(); ++next) {
        InputEvent more;
        more.kind = InputEvent::KeyDown;
        more.character = text[next];
        more.repeat = key.repeat;
        events.push_back(more);
    }
}

class Backend {
public:
    virtual ~Backend() = default;
    // Milliseconds from an arbitrary start, never going back.
    virtual DWORD NowMs() = 0;
    // The calendar clock in whole seconds, 64 bits wide: it goes on past 2038.
    virtual std::int64_t CalendarSeconds() = 0;
    // Appends the input that has arrived to events. Waits up to timeoutMs
    // (-1: without limit) when none is there yet; returns at once otherwise.
    virtual void WaitInput(int timeoutMs, std::vector<InputEvent>& events) = 0;
    // Shows the composed screen. Called when the message queue goes idle and
    // while the program holds the thread; the backend skips unchanged frames.
    virtual void Present(const Framebuffer& screen, const char* title) = 0;
    // The same, told that only the pixels inside changed (screen pixels) differ
    // from the screen presented last; a backend may look at those alone.
    virtual void PresentArea(const Framebuffer& screen, const char* title, RECT changed)
    {
        (void)changed;
        Present(screen, title);
    }
    // The same, told the few separate parts (screen pixels, none empty, count
    // at least 1) outside which nothing differs: by default each through
    // PresentArea, in one tick, for a backend that sends them all at its next
    // wait. A backend that shows a frame a present overrides it.
    virtual void PresentParts(const Framebuffer& screen, const char* title, const RECT* parts, int count)
    {
        for (int i = 0; i < count; ++i) PresentArea(screen, title, parts[i]);
    }
    // The rectangle that holds all count parts (count at least 1).
    static RECT PartsBounds(const RECT* parts, int count)
    {
        RECT bounds = parts[0];
        for (int i = 1; i < count; ++i) {
            if (parts[i].left < bounds.left) bounds.left = parts[i].left;
            if (parts[i].top < bounds.top) bounds.top = parts[i].top;
            if (parts[i].right > bounds.right) bounds.right = parts[i].right;
            if (parts[i].bottom > bounds.bottom) bounds.bottom = parts[i].bottom;
        }
        return bounds;
    }
    // Holds the thread about ms milliseconds (the headless clock just advances).
    virtual void Sleep(DWORD ms) = 0;
    virtual void Beep() = 0;
    // How long a flash (an inversion meant to be seen) holds the thread after it
    // is shown; a backend without a display returns 0.
    virtual DWORD FlashHoldMs() { return 30; }
    // The picture the desktop shows for the window (title bar, task switcher):
    // the main window's class icon, given before the first present and again
    // whenever it changes.
    virtual void SetIcon(const Framebuffer& icon) { (void)icon; }
    // Says a short text (Windows-1252) to the player and returns at once,
    // whatever the speech service does; urgent: see ANNOUNCE_URGENT. Silent
    // where the backend has no way to say it.
    virtual void Announce(const char* text, bool urgent)
    {
        (void)text;
        (void)urgent;
    }
    // Whether the desktop's screen reader runs, as far as known now.
    virtual bool ScreenReaderRunning() { return false; }
    // The whole zoom the screen is shown at; 0 for a backend with none of its
    // own to choose (the page fits the browser's window).
    virtual int Zoom() { return 0; }
    // Asks for a zoom from now on (a window not yet open opens at it); the
    // backend takes at most what the screen holds and returns what it took.
    virtual int SetZoom(int zoom)
    {
        (void)zoom;
        return 0;
    }
    // For the window tests: whether ReportShown tells anyone (the desktop's,
    // when HANDSTACK_REPORT_SHOWN names a file). Asked before every report.
    virtual bool ReportsShown() { return false; }
    // Reads the pixels inside area (screen pixels) back from what the display
    // shows of the screen presented last, those inside leftOut taken for
    // black, and appends "label HASH L T R B without L T R B" to the report
    // (HASH: FNV-1a 64 over their red, green and blue bytes, row by row, 16
    // hex digits; then area and leftOut), "label unread: why" when it cannot.
    virtual void ReportShown(const char* label, RECT area, RECT leftOut)
    {
        (void)label;
        (void)area;
        (void)leftOut;
    }
};

// Makes backend the one the platform uses; it must outlive every platform call.
// Changing the backend clears every window, timer, object and message.
void UseBackend(Backend* backend);
Backend& CurrentBackend();
