// A running dialog: its frame, its controls laid out in pixels, the focus and
// the procedure; shared by dialog boxes and message boxes.
#pragma once

#include "platform/Dialog.h"
#include "platform/Resources.h"
#include "platform/dialogs/EditText.h"

#include <string>
#include <vector>

namespace dialogs {

// The frame of a dialog window: a 4-pixel modal frame around a caption bar
// (with the system-menu box at its left) and the client area.
constexpr int FRAME = 4;
constexpr int CAPTION = 18;                      // the caption bar's rows
constexpr int CLIENT_TOP = FRAME + CAPTION + 1;  // a line under the caption

// Dialog base units: pixels per 4 horizontal and per 8 vertical dialog units.
struct BaseUnits {
    int x = 6;
    int y = 13;
};
// The units of the 8-point dialog font as it resolves here: its average width,
// never more than the original's 6 so that the template's boxes fit their
// window, and its cell height, never less than the original's 13.
BaseUnits DialogBaseUnits();

struct Control {
    enum Kind { Button, Edit, Static } kind = Static;
    int id = 0;
    DWORD style = 0;
    RECT rect{};            // pixels of the dialog window (frame and caption included)
    std::string text;       // buttons and statics
    EditText edit;          // edit fields
    HWND handle = nullptr;  // what GetDlgItem gives out
    bool TakesFocus() const { return kind != Static && (style & WS_TABSTOP) && !(style & WS_DISABLED); }
    bool IsDefault() const { return kind == Button && (style & 0x0F) == BS_DEFPUSHBUTTON; }
};

// Everything a dialog window shows, in pixels.
struct Layout {
    std::string caption;
    DWORD style = 0;
    RECT window{};  // screen-surface pixels, frame included
    std::vector<Control> controls;
};

// Pixels from a template: the controls in template order, the window placed
// relative to the owner's client area.
Layout LayoutFromTemplate(const DialogTemplate& dialog, HWND owner);

// The first row of the client area: under the caption when there is one.
inline int ClientTop(DWORD style)
{
    return (style & WS_CAPTION) ? CLIENT_TOP : FRAME;
}

}  // namespace dialogs
