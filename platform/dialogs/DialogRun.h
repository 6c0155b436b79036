// The dialogs that are open now, and what their window procedure, painting and
// modal run share about each.
#pragma once

#include "platform/dialogs/DialogUnits.h"

#include <vector>

namespace dialogs {

struct Running {
    HWND window = nullptr;
    DLGPROC procedure = nullptr;
    Layout layout;
    int width = 0;
    int height = 0;
    int focus = -1;             // index of the control with the focus, -1 none
    int pressed = -1;           // the button held down by mouse or Space
    bool pressedInside = true;  // the mouse still over the held button
    bool spaceHeld = false;
    bool selecting = false;  // the mouse drags a selection in the focused edit
    bool shift = false;
    bool done = false;
    bool ended = false;      // EndDialog was called
    bool announced = false;  // its texts have been said; focus moves are said from now on
    int result = 0;
    // Keys held down when the dialog opened: they do nothing in it until they
    // come up. Typing counts from typingFrom (the backend's milliseconds).
    std::vector<UINT> heldAtOpen;
    DWORD typingFrom = 0;
    bool swallowCharacter = false;  // the key just ignored made a character: ignore it too
};

// The open dialog whose window is window, or null.
Running* FindRunning(HWND window);

BOOL CallProcedure(Running& dialog, UINT message, WPARAM wParam, LPARAM lParam);
// WM_COMMAND with a control's id, as a click or Enter sends it.
void Command(Running& dialog, int id);
// WM_COMMAND with a control's notification code (EN_CHANGE).
void Notify(Running& dialog, const Control& control, WORD code);
// Gives control index the focus; from the keyboard an edit's text is selected whole.
void SetControlFocus(Running& dialog, int index, bool byKeyboard);

// Runs a dialog modally until EndDialog (or the window's end); procedure may be
// null. Returns EndDialog's result, or failure when the loop ended otherwise.
int RunDialog(Layout layout, HWND owner, DLGPROC procedure, int failure);

}  // namespace dialogs
