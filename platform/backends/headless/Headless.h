// The headless backend: no display, a framebuffer that tests read, clocks the
// test advances, input the test injects. Timers fire from that clock.
#pragma once

#include "platform/Backend.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace headless {

// Installs a fresh headless backend (clearing all platform state) with the
// millisecond clock at 0 and the calendar clock at calendarStart.
void Install(std::int64_t calendarStart = 1000);
// Removes it again; the platform has no backend afterwards.
void Uninstall();
// Whether a headless backend is installed now.
bool Installed();

// Advances the millisecond clock; the calendar clock follows whole seconds.
void AdvanceTime(DWORD ms);
void SetCalendarSeconds(std::int64_t seconds);
DWORD Now();

// Injected input, delivered through the queue like real input. A held key
// repeats its WM_KEYDOWN (and so its WM_CHAR) after 500 ms, every 33 ms, as the
// clock advances.
void KeyDown(UINT virtualKey, WORD character = 0);
void KeyUp(UINT virtualKey);
// A press and release of a key that makes character (0: none).
void PressKey(UINT virtualKey, WORD character = 0);
// Screen-surface coordinates (the main window's menu bar is at the top).
void MouseMove(int x, int y);
void MouseDown(int x, int y);
void MouseUp(int x, int y);
void Click(int x, int y);
// Any backend event as it is (a pad's, a focus change), delivered in turn.
void Inject(const InputEvent& event);
// The window's close button.
void RequestClose();
// The program is told to end (as by a signal): open boxes and menus end first.
void RequestTerminate();
void Expose();

// Dispatches every message that is ready now, without advancing the clock.
// Returns false once WM_QUIT has been taken.
bool PumpMessages();
// Advances the clock in steps of at most stepMs, dispatching what is ready.
bool RunFor(DWORD ms, DWORD stepMs = 5);

// Called when GetMessage would wait with nothing to do (in a modal loop of a
// dialog, a message box or a menu, or in the program's own loop); the hook
// injects input or advances time. A call that does neither (a step that only
// looks) is followed by another, up to 100. Without a hook the backend
// advances time to the next timer, and fails the program after 60 s of virtual
// time with no input, or at once when no timer runs. Returns the hook there was.
std::function<void()> SetIdleHook(std::function<void()> hook);

// The composed screen as the real window would show it.
const Framebuffer& Screen();
// Client-area pixel of a window (0x00RRGGBB).
std::uint32_t ClientPixel(HWND window, int x, int y);
// Copies of a window's client area; PNG of the composed screen.
Framebuffer ClientImage(HWND window);
// The same into image, reusing its storage.
void CopyClientImage(HWND window, Framebuffer& image);
bool SaveScreen(const char* path);
int BeepCount();
// The window's icon as the desktop would show it; empty until one is given.
const Framebuffer& WindowIcon();
// How many frames have been presented so far (Screen() itself presents when
// something changed).
int PresentCount();
// Called with every frame presented (the composed screen), until replaced.
void SetPresentHook(std::function<void(const Framebuffer& screen)> hook);

// The texts announced so far, oldest first, and whether each was urgent.
struct AnnouncedText {
    std::string text;
    bool urgent;
};
std::vector<AnnouncedText> Announcements();
void ClearAnnouncements();
// The desktop's screen reader starts or stops: the main window hears of it.
void SetScreenReaderRunning(bool running);

// How many timers SetTimer grants before it fails (32 after Install); 0 makes
// every SetTimer fail, as on a machine with no timer left.
void SetTimerLimit(int count);

}  // namespace headless
