// Running dialogs modally: DialogBox, EndDialog, the dialog items' texts and
// the procedure instances.
#include "platform/Dialog.h"

#include "platform/BackendTesting.h"

#include "platform/dialogs/DialogRun.h"
#include "platform/Rect.h"
#include "platform/dialogs/DialogProcedure.h"
#include "platform/dialogs/DialogPaint.h"
#include "platform/dialogs/DialogSpeech.h"
#include "platform/wm/WindowModal.h"
#include "platform/wm/WindowTable.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace dialogs {

namespace {

// Runs dialogs modally and serves the calls that programs make on them. RunDialog adds a Running
// record to the open list, creates the window and a hidden child for each control, lets the
// procedure initialise, and then loops until done is set. EndDialog just stores the result and
// sets flags; RunDialog destroys the window and removes the record afterwards. The item functions
// find their control through that record, so they work from before WM_INITDIALOG until the record
// is removed.
constexpr const char* DIALOG_CLASS = "#Dialog";
constexpr const char* CONTROL_CLASS = "#DialogItem";

// Open dialogs, innermost last; a dialog may open another (a message box).
std::vector<std::unique_ptr<Running>>& Open()
{
    // Held by pointer so that a record keeps its address when a nested dialog makes the vector
    // grow; the outer dialog's handlers still hold references to it.
    static std::vector<std::unique_ptr<Running>> open;
    return open;
}

// Dialog items are not windows of their own on the screen: the dialog draws
// them and takes their input. Each still has a hidden child window so that it
// has a handle.
LRESULT ItemProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

void RegisterClasses()
{
    WNDCLASS dialogClass{};
    dialogClass.lpfnWndProc = DialogWindowProcedure;
    dialogClass.lpszClassName = DIALOG_CLASS;
    RegisterClass(&dialogClass);  // fails harmlessly when it exists already
    WNDCLASS itemClass{};
    itemClass.lpfnWndProc = ItemProcedure;
    itemClass.lpszClassName = CONTROL_CLASS;
    RegisterClass(&itemClass);
}

Control* FindControl(HWND dialog, int id)
{
    Running* running = FindRunning(dialog);
    if (!running) return nullptr;
    // Item ids are 16-bit: -1 and 0xFFFF name the same item.
    for (Control& control : running->layout.controls) {
        // The first match in layout order wins when several items share an id.
        if (static_cast<WORD>(control.id) == static_cast<WORD>(id)) return &control;
    }
    return nullptr;
}

// The low 16 bits of a handle, all that fits beside the notification code in the LPARAM of
// WM_COMMAND. The procedure cannot rebuild a full handle from it; GetDlgItem gives that.
WORD HandleWord(HWND window)
{
    return static_cast<WORD>(reinterpret_cast<std::uintptr_t>(window));
}

LRESULT ItemProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == EM_LIMITTEXT) {
        // The message carries just the child's handle, so the controls of all open dialogs are
        // searched for it. The limit goes to the control's EditText, where typing takes place, not
        // to the hidden window.
        for (auto& running : Open()) {
            for (Control& control : running->layout.controls) {
                if (control.handle == window && control.kind == Control::Edit) control.edit.SetLimit(static_cast<std::size_t>(wParam));
            }
        }
        return 0;
    }
    return DefWindowProc(window, message, wParam, lParam);
}

}  // namespace

Running* FindRunning(HWND window)
{
    // Needed because a record has a null window until RunDialog has created one; a null argument
    // would match it.
    if (!window) return nullptr;
    for (auto& running : Open()) {
        if (running->window == window) return running.get();
    }
    return nullptr;
}

BOOL CallProcedure(Running& dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Without a procedure the answer is FALSE, so callers go on to their default action.
    return dialog.procedure ? dialog.procedure(dialog.window, message, wParam, lParam) : FALSE;
}

void Command(Running& dialog, int id)
{
    HWND control = nullptr;
    for (const Control& c : dialog.layout.controls) {
        if (c.id == id) control = c.handle;
    }
    // Sent even when no control has the id, with a null handle: Esc gives IDCANCEL in a dialog
    // without a Cancel button. The zero in the high word is the code of a button click.
    CallProcedure(dialog, WM_COMMAND, static_cast<WPARAM>(static_cast<WORD>(id)), MAKELONG(HandleWord(control), 0));
}

void Notify(Running& dialog, const Control& control, WORD code)
{
    CallProcedure(dialog, WM_COMMAND, static_cast<WPARAM>(static_cast<WORD>(control.id)), MAKELONG(HandleWord(control.handle), code));
}

void SetControlFocus(Running& dialog, int index, bool byKeyboard)
{
    // RunDialog passes -1 when no control takes the focus; the focus then stays as it was.
    if (index < 0 || index >= static_cast<int>(dialog.layout.controls.size())) return;
    const bool moved = dialog.focus != index;
    dialog.focus = index;
    Control& control = dialog.layout.controls[index];
    // Done even if the focus did not move, so Tab in a dialog with a single edit field selects its
    // text again.
    if (control.kind == Control::Edit && byKeyboard) control.edit.SelectAll();
    // Before the dialog shows, its opening announcement names the focus.
    if (moved && dialog.announced) AnnounceFocus(dialog);
}

int RunDialog(Layout layout, HWND owner, DLGPROC procedure, int failure)
{
    RegisterClasses();
    auto& open = Open();
    open.push_back(std::make_unique<Running>());
    // Stays valid while nested dialogs come and go, since the list owns the record by pointer.
    Running* dialog = open.back().get();
    dialog->layout = std::move(layout);
    dialog->procedure = procedure;
    // Taken before the window exists, so the key that caused the dialog to open, if still down,
    // does not act in it.
    dialog->heldAtOpen = wm::HeldKeys();
    // No delay by default; the procedure can set one with SetDialogTypingDelay, already in
    // WM_INITDIALOG.
    dialog->typingFrom = CurrentBackend().NowMs();
    const RECT& place = dialog->layout.window;
    dialog->width = place.right - place.left;
    dialog->height = place.bottom - place.top;
    // Just these two style groups are taken over. WS_VISIBLE is left out, so the window stays
    // hidden until it has been initialised.
    DWORD style = WS_POPUP | (dialog->layout.style & (WS_CAPTION | WS_SYSMENU));
    HWND window = CreateWindow(DIALOG_CLASS,
                               dialog->layout.caption.c_str(),
                               style,
                               place.left,
                               place.top,
                               dialog->width,
                               dialog->height,
                               owner,
                               nullptr,
                               nullptr,
                               nullptr);
    int result = failure;
    if (window) {
        // From here FindRunning knows the dialog. This must precede WM_INITDIALOG, where the
        // procedure fills in its items; messages sent during creation find no record.
        dialog->window = window;
        for (Control& control : dialog->layout.controls) {
            const RECT& r = control.rect;
            // Created without WS_VISIBLE, because the dialog draws the control itself.
            control.handle = CreateWindow(CONTROL_CLASS,
                                          control.text.c_str(),
                                          WS_CHILD | (control.style & ~WS_VISIBLE),
                                          r.left,
                                          r.top,
                                          r.right - r.left,
                                          r.bottom - r.top,
                                          window,
                                          nullptr,
                                          nullptr,
                                          nullptr);
        }
        // Remembered before WM_INITDIALOG, in which the procedure may move the focus.
        HWND previousFocus = GetFocus();
        auto& controls = dialog->layout.controls;
        auto first = std::find_if(controls.begin(), controls.end(), [](const Control& c) { return c.TakesFocus(); });
        int firstIndex = first == controls.end() ? -1 : static_cast<int>(first - controls.begin());
        HWND firstHandle = firstIndex >= 0 ? controls[firstIndex].handle : nullptr;
        // A nonzero answer asks for the focus on the first control that takes it; zero means that
        // the procedure has chosen for itself.
        if (CallProcedure(*dialog, WM_INITDIALOG, static_cast<WPARAM>(HandleWord(firstHandle)), 0)) {
            SetControlFocus(*dialog, firstIndex, true);
        } else if (HWND chosen = GetFocus()) {
            // The procedure put the focus on an item itself.
            for (std::size_t i = 0; i < controls.size(); ++i) {
                if (controls[i].handle == chosen) SetControlFocus(*dialog, static_cast<int>(i), true);
            }
        }
        // The procedure may already have ended the dialog or destroyed its window in
        // WM_INITDIALOG; then it is not shown, but a result given is still returned.
        if (!dialog->done && IsWindow(window)) {
            ShowWindow(window, SW_SHOW);
            // The dialog's window takes the real focus, not an item's, so that keys arrive at
            // DialogWindowProcedure.
            SetFocus(window);
            Redraw(*dialog);
            AnnounceDialog(*dialog);
            // Set after the opening announcement, which names the focus itself; set earlier, the
            // initial focus would be said twice.
            dialog->announced = true;
            RunModalLoop(window, &dialog->done);
            // Ended by the program's end, not by an answer: the procedure
            // is told, while its items still hold what was entered.
            if (!dialog->done && IsWindow(window) && wm::ProgramEnding()) CallProcedure(*dialog, WM_ENDSESSION, TRUE, 0);
        }
        // The result counts only if EndDialog was called; a destroyed window or the program's end
        // leaves failure in place.
        if (dialog->ended) result = dialog->result;
        // Set before the window is destroyed, so that an EndDialog called from WM_DESTROY is
        // refused.
        dialog->done = true;
        // The record is still listed here, so the procedure receives WM_DESTROY and can read its
        // items in it.
        if (IsWindow(window)) DestroyWindow(window);
        // The earlier focus may be null or gone by now; the owner is the second choice.
        if (IsWindow(previousFocus)) {
            SetFocus(previousFocus);
        } else if (IsWindow(owner)) {
            SetFocus(owner);
        }
    }
    // Searched by address, not taken from the end, so that the right record goes whatever the
    // order.
    auto mine = std::find_if(open.begin(), open.end(), [&](const auto& r) { return r.get() == dialog; });
    if (mine != open.end()) open.erase(mine);
    return result;
}

}  // namespace dialogs

DLGPROC MakeProcInstance(DLGPROC procedure, HINSTANCE)
{
    return procedure;
}

// MakeProcInstance hands back the procedure itself, so there is nothing to release.
void FreeProcInstance(DLGPROC) {}

int DialogBox(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC procedure)
{
    const ResourceTable* table = GetModuleResources(instance);
    // Templates are found by number; a name given as a string is refused with -1.
    if (!table || !templateName || !IS_INTRESOURCE(templateName)) return -1;
    auto found = table->dialogs.find(RESOURCE_ID(templateName));
    if (found == table->dialogs.end()) return -1;
    // A null owner is allowed, one that is no longer a window is not.
    if (owner && !IsWindow(owner)) return -1;
    return dialogs::RunDialog(dialogs::LayoutFromTemplate(found->second, owner), owner, procedure, -1);
}

void SetDialogTypingDelay(HWND dialog, DWORD ms)
{
    // The sum may wrap past the top of the counter; Ignored and DialogTypingWaitMs take signed
    // differences to allow for that.
    if (dialogs::Running* running = dialogs::FindRunning(dialog)) running->typingFrom = CurrentBackend().NowMs() + ms;
}

DWORD DialogTypingWaitMs(HWND dialog)
{
    const dialogs::Running* running = dialogs::FindRunning(dialog);
    if (!running) return 0;
    // With typingFrom 5500 and the clock at 5000, 500 ms are left; at 5600 the difference is -100
    // and the answer 0.
    const LONG left = static_cast<LONG>(running->typingFrom - CurrentBackend().NowMs());
    return left > 0 ? static_cast<DWORD>(left) : 0;
}

BOOL EndDialog(HWND dialog, int result)
{
    dialogs::Running* running = dialogs::FindRunning(dialog);
    // A second call is refused, so the first result stands.
    if (!running || running->done) return FALSE;
    running->result = result;
    running->ended = true;
    // The window and its items live on until RunDialog leaves its loop, so the procedure can still
    // read them after this call.
    running->done = true;
    return TRUE;
}

HWND GetDlgItem(HWND dialog, int id)
{
    dialogs::Control* control = dialogs::FindControl(dialog, id);
    return control ? control->handle : nullptr;
}

int GetDlgItemText(HWND dialog, int id, LPSTR buffer, int size)
{
    if (!buffer || size <= 0) return 0;
    dialogs::Control* control = dialogs::FindControl(dialog, id);
    const std::string empty;
    // An edit's current text is in its EditText; control->text is what the other kinds show. An
    // unknown id reads as empty text.
    const std::string& text = !control ? empty : (control->kind == dialogs::Control::Edit ? control->edit.Text() : control->text);
    // Leaves room for the terminating zero: seven characters into a buffer of 5 give min(7, 4) =
    // 4, then the zero. The count returned leaves the zero out.
    int count = std::min(static_cast<int>(text.size()), size - 1);
    std::memcpy(buffer, text.data(), static_cast<std::size_t>(count));
    buffer[count] = '\0';
    return count;
}

BOOL SetDlgItemText(HWND dialog, int id, LPCSTR text)
{
    dialogs::Control* control = dialogs::FindControl(dialog, id);
    if (!control) return FALSE;
    std::string value = text ? text : "";
    if (control->kind == dialogs::Control::Edit) {
        control->edit.SetText(value);
        // Puts the caret at the start with nothing selected. No EN_CHANGE is sent for text set
        // this way.
        control->edit.MoveTo(0, false);
    } else {
        control->text = value;
    }
    // During WM_INITDIALOG the window is not visible yet, so filling the items draws nothing;
    // RunDialog draws them together afterwards.
    if (dialogs::Running* running = dialogs::FindRunning(dialog); running && IsWindowVisible(dialog)) dialogs::Redraw(*running);
    return TRUE;
}

LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam)
{
    dialogs::Control* control = dialogs::FindControl(dialog, id);
    // Goes to the hidden child and so to ItemProcedure. The answer is 0 if the item is unknown or
    // its window could not be created.
    return control && control->handle ? SendMessage(control->handle, message, wParam, lParam) : 0;
}
