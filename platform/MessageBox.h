// The modal message box.
#pragma once

#include "platform/Types.h"

constexpr UINT MB_OK = 0x0000;
constexpr UINT MB_ICONHAND = 0x0010;
constexpr UINT MB_ICONEXCLAMATION = 0x0030;

// Shows text (wrapped when long) under caption with one OK button; Enter,
// Space or a click on OK closes it. Modal like DialogBox. Returns IDOK.
int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type);
