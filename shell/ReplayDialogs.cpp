// The boxes of the Replay menu: each reads its field when OK is chosen and
// says in a message box, with the box still open, why an answer does not do.
#include "shell/ReplayDialogs.h"

#include "engine/GameState.h"
#include "halloffame/HallOfFame.h"
#include "platform/Dialog.h"
#include "platform/Files.h"
#include "platform/MessageBox.h"
#include "replay/DealCode.h"
#include "replay/Recording.h"
#include "replay/ReplayStore.h"
#include "replay/Watch.h"
#include "resources/ResourceIds.h"
#include "shell/MainWindow.h"
#include "shell/ReplayCommands.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int FIELD_SIZE = 512;

// What the boxes hand back to the command that opened them.
struct DialogAnswer {
    std::string text;
    std::vector<std::string> rowFiles;
    int row = -1;
};
DialogAnswer answer;

std::string FieldText(HWND dialog, int id)
{
    char text[FIELD_SIZE] = {};
    GetDlgItemText(dialog, id, text, FIELD_SIZE);
    return text;
}

int RunBox(HWND window, int id, DLGPROC procedure)
{
    const DLGPROC instance = MakeProcInstance(procedure, appInstance);
    const int result = DialogBox(appInstance, MAKEINTRESOURCE(id), window, instance);
    FreeProcInstance(instance);
    return result;
}

BOOL DealProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    if (message == WM_INITDIALOG) {
        SetFocus(GetDlgItem(dialog, IDC_DEAL_CODE));
        return FALSE;
    }
    if (message != WM_COMMAND) return FALSE;
    if (LOWORD(wParam) == IDCANCEL) {
        EndDialog(dialog, 0);
        return TRUE;
    }
    if (LOWORD(wParam) != IDOK) return FALSE;
    std::uint16_t seed = 0;
    std::string reason;
    answer.text = FieldText(dialog, IDC_DEAL_CODE);
    if (!ParseDealCode(answer.text, seed, reason)) {
        MessageBox(dialog, reason.c_str(), "Start Deal", MB_OK);
        return TRUE;
    }
    EndDialog(dialog, 1);
    return TRUE;
}

// The Open and Save boxes: a path in their one field.
BOOL PathProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    if (message == WM_INITDIALOG) {
        if (!answer.text.empty()) SetDlgItemText(dialog, IDC_REPLAY_PATH, answer.text.c_str());
        SetFocus(GetDlgItem(dialog, IDC_REPLAY_PATH));
        return FALSE;
    }
    if (message != WM_COMMAND) return FALSE;
    if (LOWORD(wParam) == IDCANCEL) {
        EndDialog(dialog, 0);
        return TRUE;
    }
    if (LOWORD(wParam) != IDOK) return FALSE;
    answer.text = FieldText(dialog, IDC_REPLAY_PATH);
    EndDialog(dialog, answer.text.empty() ? 0 : 1);
    return TRUE;
}

BOOL RowsProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    if (message == WM_INITDIALOG) {
        for (int row = 0; row < HALL_OF_FAME_ROWS; ++row) {
            const HallOfFameEntry& entry = HallOfFame[row];
            const std::string text = std::to_string(row + 1) + ".  " +
                                     std::string(entry.name, strnlen(entry.name, HALL_OF_FAME_NAME_SIZE)) + "  " +
                                     std::to_string(entry.score);
            SetDlgItemText(dialog, IDC_REPLAY_ROW1 + row, text.c_str());
            // A row whose game was not kept (a Guest row, a table from before
            // replays) cannot be watched.
            if (answer.rowFiles[static_cast<std::size_t>(row)].empty()) EnableWindow(GetDlgItem(dialog, IDC_REPLAY_ROW1 + row), FALSE);
        }
        return TRUE;
    }
    if (message != WM_COMMAND) return FALSE;
    const int id = LOWORD(wParam);
    if (id == IDCANCEL) {
        EndDialog(dialog, 0);
        return TRUE;
    }
    if (id < IDC_REPLAY_ROW1 || id >= IDC_REPLAY_ROW1 + HALL_OF_FAME_ROWS) return FALSE;
    answer.row = id - IDC_REPLAY_ROW1;
    EndDialog(dialog, 1);
    return TRUE;
}

}  // namespace

void AskDealCode(HWND window)
{
    answer = DialogAnswer{};
    if (RunBox(window, IDD_DEAL, DealProc) != 1) return;
    std::uint16_t seed = 0;
    std::string reason;
    if (ParseDealCode(answer.text, seed, reason)) StartDeal(window, seed);
}

void AskReplayToOpen(HWND window)
{
    answer = DialogAnswer{};
    answer.text = std::string(REPLAY_FOLDER) + "/";
    if (RunBox(window, IDD_OPEN_REPLAY, PathProc) != 1) return;
    WatchReplayFile(window, answer.text.c_str());
}

void AskWhereToSaveLastGame(HWND window)
{
    if (ReplayRecording.lastKept != 1) {
        MessageBox(window, "No game has ended yet.", "Save Last Game As", MB_OK);
        return;
    }
    answer = DialogAnswer{};
    const Replay& last = ReplayRecording.last;
    answer.text = "handstack-" + DealCodeOf(last.seed) + "-" + std::to_string(last.score) + ".hsr";
    if (RunBox(window, IDD_SAVE_REPLAY, PathProc) != 1) return;
    const std::vector<std::uint8_t> bytes = WriteReplay(last);
    if (!WriteFileSafely(answer.text.c_str(), bytes.data(), static_cast<long>(bytes.size())))
        MessageBox(window, "Replay write failed.", "Error", MB_OK);
}

void AskTopTenRowToWatch(HWND window)
{
    answer = DialogAnswer{};
    answer.rowFiles = RowReplayFiles();
    if (RunBox(window, IDD_TOP10_REPLAYS, RowsProc) != 1 || answer.row < 0) return;
    WatchReplayFile(window, answer.rowFiles[static_cast<std::size_t>(answer.row)].c_str());
}
