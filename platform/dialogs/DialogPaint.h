// Drawing a dialog in the classic look.
#pragma once

#include "platform/dialogs/DialogRun.h"

namespace dialogs {

// Horizontal room between an edit field's border and its text.
constexpr int EDIT_INSET = 3;
// Draws the whole dialog (frame, caption, controls) on dc, origin at the window's top-left.
void PaintDialog(Running& dialog, HDC dc);
// Draws the dialog now through a window context.
void Redraw(Running& dialog);

}  // namespace dialogs
