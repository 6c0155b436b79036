// Sharing's commands and its dialog.
#include "shell/SharingCommands.h"

#include "engine/GameState.h"
#include "halloffame/HighScore.h"
#include "platform/Platform.h"
#include "resources/ResourceIds.h"
#include "shell/Commands.h"
#include "shell/MainWindow.h"
#include "shell/Settings.h"
#include "sharing/ScoreSharing.h"
#include "replay/Recording.h"
#include "replay/Watch.h"

#include <vector>

namespace {

// The window the dialog's address is chosen for.
HWND shareOwner = nullptr;

// The queue and the last failure, for the dialog's second line.
std::string SharingState()
{
    if (ScoreSharing.serverUrl.empty()) return "Nothing is shared.";
    size_t queued = QueuedScores().size();
    std::string state = queued == 0 ? "No game is waiting to be sent." : std::to_string(queued) + " game(s) waiting to be sent.";
    if (!ScoreSharing.lastProblem.empty()) state += " Last: " + ScoreSharing.lastProblem.substr(0, 80);
    return state;
}

BOOL ShareDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM /*lParam*/)
{
    switch (message) {
    case WM_INITDIALOG:
        SetDlgItemText(dialog, IDC_SHARE_SERVER, ScoreSharing.serverUrl.c_str());
        SetDlgItemText(dialog, IDC_SHARE_STATE, SharingState().c_str());
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK) {
            char text[256] = "";
            GetDlgItemText(dialog, IDC_SHARE_SERVER, text, sizeof text);
            std::string reason;
            // An emptied field is the player's "share nothing".
            std::string address = text;
            if (address.find_first_not_of(' ') == std::string::npos) address = "off";
            if (!ChooseSharingServer(shareOwner, address, reason)) {
                MessageBox(dialog, reason.c_str(), "Share Scores", MB_OK);
                return TRUE;
            }
            EndDialog(dialog, 1);
            return TRUE;
        }
        if (LOWORD(wParam) == IDCANCEL) {
            EndDialog(dialog, 0);
            return TRUE;
        }
        return FALSE;
    default:
        return FALSE;
    }
}

}  // namespace

bool ChooseSharingServer(HWND window, const std::string& url, std::string& reason)
{
    if (!SetSharingServer(url, reason)) return false;
    if (window == nullptr) return true;
    const bool on = !ScoreSharing.serverUrl.empty();
    EnableMenuItem(GetMenu(window), IDM_SHARED_TOP10, MF_BYCOMMAND | (on ? MF_ENABLED : MF_GRAYED));
    EnableMenuItem(GetMenu(window), IDM_DEAL_RANKED, MF_BYCOMMAND | (on ? MF_ENABLED : MF_GRAYED));
    if (!on && ScoreSharing.showShared == 1) {
        ScoreSharing.showShared = 0;
        CheckMenuItem(GetMenu(window), IDM_SHARED_TOP10, MF_BYCOMMAND | MF_UNCHECKED);
        RedrawTopTen(window);
    }
    if (on && ScoreSharing.showShared == 1) FetchSharedBoard();
    return true;
}

bool OnSharingCommand(HWND window, UINT commandId)
{
    if (commandId == IDM_SHARE_SCORES) {
        shareOwner = window;
        DLGPROC instance = MakeProcInstance(ShareDialogProc, appInstance);
        DialogBox(appInstance, MAKEINTRESOURCE(IDD_SHARE), window, instance);
        FreeProcInstance(instance);
        return true;
    }
    if (commandId == IDM_DEAL_RANKED) {
        // The game starts when the server's deal arrives (TakeRankedDeal).
        FetchRankedDeal();
        return true;
    }
    if (commandId == IDM_SHARED_TOP10) {
        if (ScoreSharing.serverUrl.empty()) return true;
        ScoreSharing.showShared = ScoreSharing.showShared == 1 ? 0 : 1;
        CheckMenuItem(GetMenu(window), IDM_SHARED_TOP10, MF_BYCOMMAND | (ScoreSharing.showShared == 1 ? MF_CHECKED : MF_UNCHECKED));
        // The board last known at once, the server's fresh one when it comes.
        if (ScoreSharing.showShared == 1) FetchSharedBoard();
        RedrawTopTen(window);
        return true;
    }
    return false;
}

void TakeRankedDeal(HWND window)
{
    if (ScoreSharing.dealReady == 0) return;
    const short ready = ScoreSharing.dealReady;
    ScoreSharing.dealReady = 0;
    if (ready < 0) {
        MessageBox(window, ("No ranked deal: " + ScoreSharing.lastProblem.substr(0, 120)).c_str(), "Ranked Deal", MB_OK);
        return;
    }
    if (ReplayWatch.playing) StopWatching(window);
    RequestDeal(ScoreSharing.dealSeed, false, 0, std::vector<std::uint8_t>(ScoreSharing.dealTicket.begin(), ScoreSharing.dealTicket.end()));
    StartGame(window);
}

void ShareFinishedGame(HWND /*window*/, const Replay& replay, short entered)
{
    if (entered != 1 || ScoreSharing.serverUrl.empty()) return;
    QueueSharedScore(WriteReplay(replay));
}
