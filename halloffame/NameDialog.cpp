// The dialog procedure of the "Hall Of Fame" name entry: OK is the only way out.
// (A close request that comes meanwhile is carried out once it is answered;
// the program's end keeps the name typed so far.)
#include "halloffame/HighScore.h"

#include "engine/GameState.h"
#include "platform/Dialog.h"
#include "platform/Sound.h"
#include "resources/ResourceIds.h"

namespace {

constexpr DWORD NAME_TYPING_DELAY_MS = 400;

// Control characters never reach a stored name, whatever the field held.
bool IsPrintable(unsigned char c)
{
    return c >= 0x20 && c != 0x7F;
}

// What OK keeps: the field's text, its control characters left out, as the
// whole new playerName.
void KeepTypedName(HWND dialog)
{
    char text[PLAYER_NAME_SIZE] = {};
    GetDlgItemText(dialog, IDC_NAME, text, PLAYER_NAME_SIZE);
    int length = 0;
    for (int i = 0; i < PLAYER_NAME_SIZE - 1 && text[i] != '\0'; ++i) {
        if (IsPrintable(static_cast<unsigned char>(text[i]))) playerName[length++] = text[i];
    }
    for (int i = length; i < PLAYER_NAME_SIZE; ++i) playerName[i] = '\0';
}

// A name is kept only as long as it shows whole in the Top 10 beside this
// game's score: the character that would make it too wide is taken back (the
// caret stands after it) with the beep of a full field.
void RefuseWhatCannotShow(HWND dialog)
{
    char text[PLAYER_NAME_SIZE] = {};
    GetDlgItemText(dialog, IDC_NAME, text, PLAYER_NAME_SIZE);
    if (NameShowsWhole(text, GameState.score)) return;
    SendMessage(dialog, WM_KEYDOWN, VK_BACK, 0);
    MessageBeep(static_cast<UINT>(-1));
}

}  // namespace

BOOL NameDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        // The player's typing goes straight into the name field (Enter still
        // means OK, the default button), which takes no more than is kept.
        SendDlgItemMessage(dialog, IDC_NAME, EM_LIMITTEXT, PLAYER_NAME_SIZE - 1, 0);
        SetFocus(GetDlgItem(dialog, IDC_NAME));
        // The dialog opens as the last card lands, often in a burst of drop
        // keys or just after a menu's Enter: those are not the name.
        SetDialogTypingDelay(dialog, NAME_TYPING_DELAY_MS);
        return FALSE;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDC_NAME && HIWORD(static_cast<DWORD>(lParam)) == EN_CHANGE) {
            RefuseWhatCannotShow(dialog);
            return TRUE;
        }
        if (LOWORD(wParam) != IDOK) return FALSE;  // Escape and Close leave the dialog open
        EndDialog(dialog, 1);
        KeepTypedName(dialog);
        return TRUE;
    case WM_ENDSESSION:
        // The program is told to end (a signal, the session's end) with the
        // dialog open: the name typed so far is kept as OK would keep it, not
        // lost, and not left to the last player's name.
        if (!wParam) return FALSE;
        EndDialog(dialog, 1);
        KeepTypedName(dialog);
        return TRUE;
    default:
        return FALSE;
    }
}
