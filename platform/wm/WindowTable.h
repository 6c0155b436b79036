// The window manager's state: classes, windows, timers and the message queue,
// gathered in one object that the platform owns and UseBackend resets.
#pragma once

#include "platform/Backend.h"
#include "platform/Framebuffer.h"
#include "platform/Gamepad.h"
#include "platform/Messages.h"
#include "platform/Timer.h"
#include "platform/Window.h"
#include "platform/gdi/DrawnParts.h"

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace wm {

struct WindowClass {
    std::string name;
    UINT style = 0;
    WNDPROC procedure = nullptr;
    HINSTANCE instance = nullptr;
    HBRUSH background = nullptr;
    HICON icon = nullptr;
    LPCSTR menuName = nullptr;  // a MAKEINTRESOURCE id, null when none or named
    std::string menuNameText;   // a menu named by text, copied so that the caller's string may go
};

struct Window {
    HWND handle = nullptr;
    std::string className;
    UINT classStyle = 0;
    WNDPROC procedure = nullptr;
    HBRUSH background = nullptr;
    HICON icon = nullptr;  // the class's, what the desktop shows for a main window
    std::string title;
    DWORD style = 0;
    bool visible = false;
    bool enabled = true;
    bool destroying = false;
    HWND owner = nullptr;     // popups: the owner; children: the parent
    HWND topLevel = nullptr;  // the window whose surface this one draws on
    RECT windowRect{};        // overlapped: outer frame in desktop pixels; popups: screen-surface
                              // pixels; children: the parent's client coordinates
    int clientWidth = 0;
    int clientHeight = 0;
    int menuRows = 0;         // rows of menu bar above the client area
    POINT clientInSurface{};  // where the client area starts on the top-level surface
    Framebuffer surface;      // top-level windows only: menu bar + client area
    DrawnParts drawn;         // top-level windows only: the surface pixels drawn since the last present
    RECT invalid{};           // client coordinates, a bounding rectangle
    bool eraseInvalid = false;
    unsigned showOrder = 0;  // popups: the later shown sits higher
};

struct Timer {
    HWND window = nullptr;
    UINT id = 0;
    UINT interval = 0;
    TIMERPROC callback = nullptr;
    DWORD due = 0;
    bool waiting = false;  // a WM_TIMER for it is ready and not yet taken
};

// One entry of the queue: a posted message, or raw input from the backend
// that is routed when it is taken (so that it meets the windows as they are then).
struct QueueEntry {
    bool isInput = false;
    MSG msg{};
    InputEvent input{};
};

// A key press that was handed out, remembered so that TranslateMessage can
// find the character that came with it.
struct KeyCharacter {
    MSG msg{};
    WORD character = 0;
};

struct State {
    Backend* backend = nullptr;
    std::map<std::string, WindowClass> classes;  // by upper-cased name
    std::map<std::uintptr_t, std::unique_ptr<Window>> windows;
    std::uintptr_t nextWindowId = 1;
    std::vector<Timer> timers;
    UINT nextTimerId = 0x7F00;  // ids handed out for window-less timers
    std::deque<QueueEntry> queue;
    bool quitPosted = false;
    int quitCode = 0;
    std::deque<KeyCharacter> recentKeys;
    // The contexts handed out on window surfaces and their windows: a few at
    // a time, one taken and given back on every tick of a game.
    std::vector<std::pair<HDC, HWND>> windowDCs;
    std::size_t timerLimit = 32;
    bool altHeld = false;
    std::vector<UINT> keysDown;  // the keys pressed and not yet released, as routed
    bool leftButtonDown = false;
    HWND focus = nullptr;
    HWND capture = nullptr;
    std::vector<HWND> modalStack;
    unsigned showCounter = 0;
    bool altAlone = false;     // Alt went down and nothing else happened since
    bool terminating = false;  // the program was told to end: modal loops end at once
    bool closePosted = false;  // ...and its main windows have been sent WM_CLOSE
    // The main window whose close request came while a modal loop ran: it
    // gets its WM_CLOSE when GetMessage is next called with no loop running.
    HWND closeWhenUnwound = nullptr;
    bool screenDirty = true;  // the whole screen must be composed again (windows shown, hidden, gone)
    bool everPresented = false;
    DWORD lastPresentMs = 0;
    // What holds back a frame shown while the program holds the thread, so
    // that no frame shows half of a picture: the time the message being handled
    // was dispatched, and how many paint messages are being handled.
    DWORD handlingSinceMs = 0;
    int paintsRunning = 0;
    HICON iconPresented = nullptr;  // the icon last given to the backend
    // The key each held pad control became when pressed (its release is of
    // the same key), and the direction that repeats while held.
    PadKey padKeys[PAD_CONTROL_COUNT];
    int padRepeating = -1;  // a PadControl, -1 for none
    DWORD padRepeatDue = 0;
    // The composed screen, kept only while popups are shown: with the main
    // window alone its surface is presented as it is.
    Framebuffer screen;
};

// The one window-manager state of the platform.
State& Wm();
// Drops every window, timer and message (a new backend was installed).
void ResetState(Backend* backend);

Window* Find(HWND handle);
// The main window: the oldest overlapped top-level window still alive.
Window* MainWindow();
// Top-level popups that are shown, lowest first.
std::vector<Window*> ShownPopups();
// True when window is or is owned (through any chain of owners) by ancestor.
bool IsOwnedBy(HWND window, HWND ancestor);
// Whether a window and its top-level window and owners are visible.
bool IsShown(const Window& window);

// A window takes input when it, and every parent up to its top-level window,
// is shown and enabled.
bool TakesInput(const Window* window);

// Where the client area of window lies on the screen surface.
POINT ScreenOrigin(const Window& window);
void MarkScreenDirty();

std::string ClassKey(LPCSTR name);
// Makes the whole client area of window (and its children) invalid.
void InvalidateAll(Window& window);
// Draws the window's menu bar, if it has one, through the menu code.
void PaintBar(Window& window);
// Ends every device context still open on the window's surface.
void ForgetDCsOf(HWND window);

// The keys held down now (pressed, not yet released), oldest first.
std::vector<UINT> HeldKeys();

// Queue helpers
void PostEntry(QueueEntry entry);
void RemoveWindowMessages(HWND window);
// Looks at timers and input: marks due timers, takes what the backend has.
void CollectInput(int timeoutMs);
void CheckTimers();
// The earliest timer deadline in ms from now, -1 when there is none.
int MsUntilNextTimer();
void RemoveTimersOf(HWND window);
// Takes the next message (routing raw input); false when nothing is ready.
bool TakeMessage(MSG* msg, HWND window, UINT filterMin, UINT filterMax, bool remove);

}  // namespace wm

// Where a window's client area lies on the screen surface.
// Dialogs and menus are top-level popup windows: WS_POPUP windows made with
// CreateWindow whose client area is the whole window; x and y are screen-surface
// pixels, and the parent argument is their owner. They sit above the main
// window, in the order they were shown.
POINT ClientOriginOnScreen(HWND window);
