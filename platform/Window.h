// Window classes, windows and the paint cycle.
#pragma once

#include "platform/Messages.h"

using WNDPROC = LRESULT (*)(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Class styles
constexpr UINT CS_VREDRAW = 0x0001;
constexpr UINT CS_HREDRAW = 0x0002;

// Window styles
constexpr DWORD WS_OVERLAPPED = 0x00000000;
constexpr DWORD WS_POPUP = 0x80000000;
constexpr DWORD WS_CHILD = 0x40000000;
constexpr DWORD WS_VISIBLE = 0x10000000;
constexpr DWORD WS_DISABLED = 0x08000000;
constexpr DWORD WS_CAPTION = 0x00C00000;
constexpr DWORD WS_BORDER = 0x00800000;
constexpr DWORD WS_SYSMENU = 0x00080000;
constexpr DWORD WS_GROUP = 0x00020000;
constexpr DWORD WS_TABSTOP = 0x00010000;

// ShowWindow commands
constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_SHOW = 5;

struct WNDCLASS {
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;
    LPCSTR lpszMenuName;  // MAKEINTRESOURCE(id) of the class menu, or null
    LPCSTR lpszClassName;
};

// Returns nonzero on success; 0 when the name is taken or the class is incomplete.
BOOL RegisterClass(const WNDCLASS* windowClass);

// Creates a top-level window. width and height include the outer frame; the
// platform's frame metrics decide what remains as client area (a window of
// 525 x 422 with a menu gets a 523 x 382 client area). WM_CREATE reaches the
// window procedure before this returns; -1 from it destroys the window and
// makes this return null.
HWND CreateWindow(LPCSTR className, LPCSTR title, DWORD style, int x, int y, int width, int height, HWND parent, HMENU menu,
                  HINSTANCE instance, void* createParam);
BOOL ShowWindow(HWND window, int showCommand);
// Sends WM_PAINT at once when the window has an invalid area.
void UpdateWindow(HWND window);
// Sends WM_DESTROY, then removes the window and its timers.
BOOL DestroyWindow(HWND window);
LRESULT DefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
BOOL IsWindow(HWND window);
BOOL IsWindowVisible(HWND window);
BOOL EnableWindow(HWND window, BOOL enable);
BOOL IsWindowEnabled(HWND window);
void SetWindowText(HWND window, LPCSTR text);
int GetWindowText(HWND window, LPSTR buffer, int size);

void GetClientRect(HWND window, RECT* rect);
// Window rectangle in screen pixels, outer frame included.
void GetWindowRect(HWND window, RECT* rect);
// rect null = the whole client area.
void InvalidateRect(HWND window, const RECT* rect, BOOL erase);
void ValidateRect(HWND window, const RECT* rect);
