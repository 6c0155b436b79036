// Modal dialogs from templates, and their controls.
#pragma once

#include "platform/Window.h"

using DLGPROC = BOOL (*)(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Dialog styles
constexpr DWORD DS_SETFONT = 0x0040;
constexpr DWORD DS_MODALFRAME = 0x0080;

// Button styles
constexpr DWORD BS_PUSHBUTTON = 0x0000;
constexpr DWORD BS_DEFPUSHBUTTON = 0x0001;

// Edit styles
constexpr DWORD ES_LEFT = 0x0000;
constexpr DWORD ES_AUTOHSCROLL = 0x0080;

// Static styles
constexpr DWORD SS_LEFT = 0x0000;
constexpr DWORD SS_CENTER = 0x0001;

// Edit notifications, in HIWORD(lParam) of the WM_COMMAND an edit field sends
// its dialog: the text was changed by typing or deleting.
constexpr WORD EN_CHANGE = 0x0300;

// Edit messages: wParam is the most characters the field takes (0: no limit).
constexpr UINT EM_LIMITTEXT = WM_USER + 21;

constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;

// Procedure instances exist for the dialog procedures' sake and simply pass
// the procedure through.
DLGPROC MakeProcInstance(DLGPROC procedure, HINSTANCE instance);
void FreeProcInstance(DLGPROC procedure);

// Runs the dialog modally: the owner gets no input meanwhile but its timer and
// paint messages are still dispatched. Returns EndDialog's result, -1 when the
// template is missing.
int DialogBox(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC procedure);
BOOL EndDialog(HWND dialog, int result);
HWND GetDlgItem(HWND dialog, int id);
// Copies at most size - 1 characters and a zero; returns the characters copied.
int GetDlgItemText(HWND dialog, int id, LPSTR buffer, int size);
BOOL SetDlgItemText(HWND dialog, int id, LPCSTR text);
LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam);
HWND GetFocus();
HWND SetFocus(HWND window);
// For the dialog's first ms milliseconds from now, typed characters and Enter
// do nothing: keys meant for what was on the screen before it (a burst of
// drops, a menu's Enter) do not fill or close it. Called from WM_INITDIALOG.
// Whatever the delay, keys already held when a dialog opens do nothing in it
// until they are released.
void SetDialogTypingDelay(HWND dialog, DWORD ms);
