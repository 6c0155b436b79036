// The dialog window's procedure: the keys (Tab order, Enter, Esc, editing),
// the mouse on buttons and edit fields, closing, and painting.
#include "platform/dialogs/DialogProcedure.h"
#include "platform/dialogs/DialogSpeech.h"
#include "platform/dialogs/DialogPaint.h"
#include "platform/dialogs/DialogRun.h"
#include "platform/dialogs/DialogSystemMenu.h"
#include "platform/wm/WindowModal.h"

#include "platform/Backend.h"
#include "platform/Gdi.h"
#include "platform/Rect.h"
#include "platform/Sound.h"
#include "platform/look/ClassicLook.h"

#include <algorithm>
#include <utility>

namespace dialogs {

namespace {

// Turns the messages of an open dialog's window into changes of its Running record and into calls
// of the dialog's own procedure. DialogWindowProcedure finds the record, lets Ignored drop keys,
// and hands the rest to the key and mouse handlers. Focus and the held button are indexes into
// layout.controls. A button acts in two steps: the press by Space or mouse sets pressed, the
// release clears it and sends the command. After a handled key or mouse message the dialog is
// drawn again, unless that message ended it.
Control* Focused(Running& dialog)
{
    if (dialog.focus < 0 || dialog.focus >= static_cast<int>(dialog.layout.controls.size())) return nullptr;
    return &dialog.layout.controls[dialog.focus];
}

// Steps from the focused control, wrapping at both ends, until one takes the focus. With 4
// controls, index 0 and delta -1 the sum is (-1 % 4 + 4) % 4 = 3; the added count is needed
// because % keeps the minus sign. The loop ends after one full round, and an empty dialog never
// reaches the division.
void MoveFocus(Running& dialog, int delta)
{
    const auto& controls = dialog.layout.controls;
    int count = static_cast<int>(controls.size());
    // Without a focus the start lies just outside the list, so the first step lands on control 0
    // going forward or on the last one going back.
    int index = dialog.focus < 0 ? (delta > 0 ? -1 : count) : dialog.focus;
    for (int step = 0; step < count; ++step) {
        index = ((index + delta) % count + count) % count;
        if (controls[index].TakesFocus()) {
            SetControlFocus(dialog, index, true);
            return;
        }
    }
}

// Enter presses the focused push button, or else the default one.
int EnterCommand(Running& dialog)
{
    if (Control* focused = Focused(dialog); focused && focused->kind == Control::Button) return focused->id;
    for (const Control& control : dialog.layout.controls) {
        if (control.IsDefault()) return control.id;
    }
    // With no default button IDOK is sent even if no control has that id; the procedure then gets
    // a null control handle.
    return IDOK;
}

void Edit(Control& control, UINT key, bool shift)
{
    EditText& edit = control.edit;
    switch (key) {
    case VK_LEFT:
        edit.Left(shift);
        break;
    case VK_RIGHT:
        edit.Right(shift);
        break;
    case VK_HOME:
        edit.Home(shift);
        break;
    case VK_END:
        edit.End(shift);
        break;
    case VK_DELETE:
        edit.Delete();
        break;
    case VK_BACK:
        edit.Backspace();
        break;
    default:
        break;
    }
}

void KeyDown(Running& dialog, UINT key, bool system)
{
    // Tested before the system keys, so that Shift pressed together with Alt is tracked too.
    if (key == VK_SHIFT) {
        dialog.shift = true;
        return;
    }
    if (system) {
        // Alt+F4 takes the long way, WM_SYSCOMMAND, then WM_CLOSE, then IDCANCEL, so the dialog's
        // procedure can step in at each stage. Other Alt combinations do nothing here.
        if (key == VK_F4) SendMessage(dialog.window, WM_SYSCOMMAND, SC_CLOSE, 0);
        return;
    }
    Control* focused = Focused(dialog);
    switch (key) {
    case VK_TAB:
        MoveFocus(dialog, dialog.shift ? -1 : 1);
        return;
    case VK_RETURN:
        Command(dialog, EnterCommand(dialog));
        return;
    case VK_ESCAPE:
        Command(dialog, IDCANCEL);
        return;
    default:
        break;
    }
    if (!focused) return;
    if (focused->kind == Control::Edit) {
        // A copy to compare with afterwards: moving the caret or deleting nothing must not report
        // EN_CHANGE.
        const std::string before = focused->edit.Text();
        Edit(*focused, key, dialog.shift);
        if (focused->edit.Text() != before) Notify(dialog, *focused, EN_CHANGE);
    } else if (focused->kind == Control::Button) {
        if (key == VK_SPACE) {
            // Space only presses the button here; KeyUp sends the command. spaceHeld keeps the
            // mouse handlers from changing or ending this press.
            dialog.spaceHeld = true;
            dialog.pressed = dialog.focus;
            dialog.pressedInside = true;
        } else if (key == VK_LEFT || key == VK_UP) {
            MoveFocus(dialog, -1);
        } else if (key == VK_RIGHT || key == VK_DOWN) {
            MoveFocus(dialog, 1);
        }
    }
}

void KeyUp(Running& dialog, UINT key)
{
    if (key == VK_SHIFT) dialog.shift = false;
    // A button pressed with Space acts when Space comes up, as a click does.
    if (key == VK_SPACE && dialog.spaceHeld) {
        dialog.spaceHeld = false;
        int pressed = dialog.pressed;
        // Cleared before the command runs, since the procedure may open another dialog and this
        // button must not stay pressed meanwhile.
        dialog.pressed = -1;
        // Moving the focus away while Space is down cancels the press: pressed on control 2, then
        // Tab to control 3, and the release sends nothing.
        if (pressed >= 0 && pressed == dialog.focus) Command(dialog, dialog.layout.controls[pressed].id);
    }
}

void Character(Running& dialog, WPARAM code)
{
    Control* focused = Focused(dialog);
    if (!focused || focused->kind != Control::Edit) return;
    // Control characters (Backspace, Tab, Enter, Esc) come as keys instead.
    if (code < 0x20 || code == 0x7F) return;
    // A character the field cannot keep (no Windows-1252 code, or the field
    // is full) gets the standard beep instead of vanishing without a word.
    if (code > 0xFF || !focused->edit.Type(static_cast<char>(code))) {
        MessageBeep(static_cast<UINT>(-1));
        return;
    }
    // Said before the procedure hears of the change, as its answer may bring announcements of its
    // own.
    AnnounceTyped(static_cast<char>(code));
    Notify(dialog, *focused, EN_CHANGE);
}

// Index of the first control in layout order under p that can be clicked; static texts and
// disabled controls count as empty space, giving -1.
int ControlAt(const Running& dialog, POINT p)
{
    const auto& controls = dialog.layout.controls;
    for (std::size_t i = 0; i < controls.size(); ++i) {
        if (controls[i].kind != Control::Static && !(controls[i].style & WS_DISABLED) && PtInRect(&controls[i].rect, p))
            return static_cast<int>(i);
    }
    return -1;
}

// The character position under x in an edit field.
std::size_t EditPosition(const Control& control, int x)
{
    // A memory context used for measuring, so a position can be found outside painting.
    HDC dc = CreateCompatibleDC(nullptr);
    std::size_t position = 0;
    {
        // The inner block ends the font scope before DeleteDC; otherwise its destructor would run
        // on a deleted context.
        look::FontScope font(dc);
        Measure measure = [dc](const std::string& text, std::size_t begin, std::size_t count) {
            return look::TextWidth(dc, text.c_str() + begin, static_cast<int>(count));
        };
        // PositionAt wants x counted from the start of the text: with the field's left edge at 100
        // and an inset of 3, x = 120 becomes 17.
        position = control.edit.PositionAt(x - control.rect.left - EDIT_INSET, measure);
    }
    DeleteDC(dc);
    return position;
}

bool InSystemMenuBox(const Running& dialog, POINT p)
{
    // Compared with the whole mask because WS_CAPTION is itself made of two bits; a nonzero test
    // would accept a plain border.
    if ((dialog.layout.style & (WS_CAPTION | WS_SYSMENU)) != (WS_CAPTION | WS_SYSMENU)) return false;
    RECT box{FRAME, FRAME, FRAME + CAPTION, FRAME + CAPTION};
    return PtInRect(&box, p) != 0;
}

void MouseDown(Running& dialog, POINT p)
{
    if (InSystemMenuBox(dialog, p)) {
        OpenSystemMenu(dialog);
        return;
    }
    int index = ControlAt(dialog, p);
    if (index < 0) return;
    Control& control = dialog.layout.controls[index];
    // Not by keyboard, so an edit's text is not selected whole; the click places the caret itself
    // further down.
    SetControlFocus(dialog, index, false);
    // With the capture, moves and the release reach this window even when the mouse has left it.
    // MouseUp gives it back.
    SetCapture(dialog.window);
    if (control.kind == Control::Button) {
        dialog.pressed = index;
        dialog.pressedInside = true;
    } else if (control.kind == Control::Edit) {
        // With Shift down the click extends the selection instead of starting afresh.
        control.edit.MoveTo(EditPosition(control, p.x), dialog.shift);
        dialog.selecting = true;
    }
}

void MouseMove(Running& dialog, POINT p)
{
    if (dialog.pressed >= 0 && !dialog.spaceHeld) {
        // Records whether the held button still has the mouse over it; MouseUp tests its own point
        // again before it sends the command.
        dialog.pressedInside = PtInRect(&dialog.layout.controls[dialog.pressed].rect, p) != 0;
    } else if (dialog.selecting) {
        if (Control* focused = Focused(dialog); focused && focused->kind == Control::Edit)
            focused->edit.MoveTo(EditPosition(*focused, p.x), true);
    }
}

void MouseUp(Running& dialog, POINT p)
{
    ReleaseCapture();
    dialog.selecting = false;
    // A press begun with Space belongs to KeyUp, so a mouse release leaves it alone.
    if (dialog.pressed < 0 || dialog.spaceHeld) return;
    int pressed = dialog.pressed;
    dialog.pressed = -1;
    // Letting go outside the button cancels the click.
    if (PtInRect(&dialog.layout.controls[pressed].rect, p)) Command(dialog, dialog.layout.controls[pressed].id);
}

POINT MousePoint(LPARAM lParam)
{
    // The casts to short keep the sign: a captured mouse left of the window can report 0xFFFB,
    // which must become -5 and not 65531.
    return POINT{static_cast<short>(LOWORD(static_cast<DWORD>(lParam))), static_cast<short>(HIWORD(static_cast<DWORD>(lParam)))};
}

}  // namespace

// Whether a key message is one the dialog must not act on: a key already held
// when it opened (until its release), or Enter and typing in its first moments.
bool Ignored(Running& dialog, UINT message, WPARAM wParam)
{
    auto& held = dialog.heldAtOpen;
    const auto it = std::find(held.begin(), held.end(), static_cast<UINT>(wParam));
    // The signed difference stays right when the millisecond counter wraps: at 0xFFFFFFF0 with
    // typingFrom 0x10 it is -32, still early.
    const bool early = static_cast<LONG>(CurrentBackend().NowMs() - dialog.typingFrom) < 0;
    switch (message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        // Set anew on each key press, so a mark left by an earlier key cannot swallow a later
        // character. Of the keys not held at opening, just Enter is stopped early; Esc and Tab
        // work at once.
        dialog.swallowCharacter = it != held.end() || (early && wParam == VK_RETURN);
        return dialog.swallowCharacter;
    case WM_KEYUP:
    case WM_SYSKEYUP:
        if (it == held.end()) return false;
        held.erase(it);
        // Once released, the key is forgotten and its next press counts normally.
        return true;
    case WM_CHAR:
        // The mark is used up by one character. Other characters are dropped only while it is
        // early.
        if (std::exchange(dialog.swallowCharacter, false)) return true;
        return early;
    default:
        return false;
    }
}

LRESULT DialogWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    Running* dialog = FindRunning(window);
    if (!dialog) {
        // Only a window being made or unmade gets here; it must not close itself.
        return message == WM_CLOSE ? 0 : DefWindowProc(window, message, wParam, lParam);
    }
    if (Ignored(*dialog, message, wParam)) return 0;
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT paint{};
        HDC dc = BeginPaint(window, &paint);
        if (dc) PaintDialog(*dialog, dc);
        // Called even without a context, to close what BeginPaint started.
        EndPaint(window, &paint);
        return 0;
    }
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        KeyDown(*dialog, wParam, message == WM_SYSKEYDOWN);
        break;
    case WM_KEYUP:
    case WM_SYSKEYUP:
        KeyUp(*dialog, wParam);
        break;
    case WM_CHAR:
        Character(*dialog, wParam);
        break;
    case WM_LBUTTONDOWN:
        MouseDown(*dialog, MousePoint(lParam));
        break;
    case WM_MOUSEMOVE:
        MouseMove(*dialog, MousePoint(lParam));
        break;
    case WM_LBUTTONUP:
        MouseUp(*dialog, MousePoint(lParam));
        break;
    case WM_CLOSE:
        // Closing a dialog is asking it to cancel; the procedure decides.
        if (!CallProcedure(*dialog, WM_CLOSE, wParam, lParam)) Command(*dialog, IDCANCEL);
        break;
    case WM_SYSCOMMAND:
        // The low four bits of a system command are used by the system and must be masked off
        // before comparing. A nonzero answer from the procedure means it has dealt with the
        // command.
        if (!CallProcedure(*dialog, WM_SYSCOMMAND, wParam, lParam) && (wParam & 0xFFF0) == SC_CLOSE) SendMessage(window, WM_CLOSE, 0, 0);
        return 0;
    case WM_DESTROY:
        CallProcedure(*dialog, WM_DESTROY, wParam, lParam);
        // Ends the modal loop when the window goes away without EndDialog; ended stays false, so
        // RunDialog reports failure.
        dialog->done = true;
        return 0;
    default:
        // The procedure answers whether it handled the message, so zero hands it on to the default
        // handling.
        if (CallProcedure(*dialog, message, wParam, lParam)) return TRUE;
        return DefWindowProc(window, message, wParam, lParam);
    }
    // The handlers may have run the dialog's procedure and ended the dialog, so the record is
    // looked up again and a finished dialog is not drawn.
    if (Running* still = FindRunning(window); still && !still->done) Redraw(*still);
    return 0;
}

}  // namespace dialogs
