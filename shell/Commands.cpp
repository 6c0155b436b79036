// The menu commands and options, and what the menu shares with the keys and
// the engine: starting a game, the timer's rate, the level items.
#include "shell/Commands.h"
#include "shell/SharingCommands.h"

#include "engine/GameState.h"
#include "engine/Message.h"
#include "halloffame/HighScore.h"
#include "platform/Platform.h"
#include "replay/Recording.h"
#include "replay/Watch.h"
#include "resources/ResourceIds.h"
#include "screen/Layout.h"
#include "screen/Painting.h"
#include "screen/Primitives.h"
#include "shell/MainWindow.h"
#include "shell/ReplayCommands.h"
#include "shell/Settings.h"
#include "speech/Speech.h"

const LevelSpeedRow LevelSpeed[MAX_LEVEL] = {
    {120, 3},
    {80, 3},
    {40, 3},
    {60, 4},
    {40, 4},
    {30, 4},
    {50, 5},
    {30, 5},
    {20, 5},
    {0, 5},
};

UINT tickInterval;

namespace {

// Flips an option's flag and its item's check mark together.
void ToggleOption(HWND window, UINT commandId, short& flag)
{
    if (flag == 1) {
        SetMenuCheck(window, commandId, MF_UNCHECKED);
        flag = 0;
    } else {
        SetMenuCheck(window, commandId, MF_CHECKED);
        flag = 1;
    }
}

void ChooseLevel(HWND window, UINT commandId)
{
    const LONG level = static_cast<LONG>(commandId - IDM_LEVEL1 + 1);
    // The level rise moves no mark, so the marked item need not be the one of
    // the current level: clear them all, so that exactly one carries it.
    for (LONG n = 1; n <= MAX_LEVEL; ++n) SetMenuCheck(window, LevelCommandId(n), MF_UNCHECKED);
    SetMenuCheck(window, commandId, MF_CHECKED);
    const LevelSpeedRow& row = LevelSpeed[level - 1];
    GameState.startLevel = level;
    GameState.level = level;
    GameState.fallStep = row.fallStep;
    SetTickRate(window, row.interval);
}

void TogglePause(HWND window)
{
    GameStateRecord& g = GameState;
    ToggleOption(window, IDM_PAUSE, g.paused);
    if (g.paused == 1)
        DrawPauseMark(window);
    else
        ErasePauseMark(window);
    SayPaused();
}

void Abort(HWND window)
{
    SayGameAborted();
    ResetGame(window);
    SetMenuCheck(window, IDM_PAUSE, MF_UNCHECKED);  // the reset has cleared paused
    RepaintAll(window);
    GameState.gameOver = 1;
    EnableLevelMenu(window);
    ShowDealInTitle(window);
}

void HideTopTen(HWND window)
{
    SetMenuCheck(window, IDM_TOP10, MF_UNCHECKED);
    GameState.showTopTen = 0;
    HDC dc = GetDC(window);
    DrawBevelBox(dc, &ScreenLayout.topTenPanel, 3);
    ReleaseDC(window, dc);
}

// An option switched on shows what it shows at once, as a paint would draw it.
void ShowTopTen(HWND window)
{
    SetMenuCheck(window, IDM_TOP10, MF_CHECKED);
    GameState.showTopTen = 1;
    HDC dc = GetDC(window);
    DrawBevelBox(dc, &ScreenLayout.topTenPanel, 3);
    DrawTopTen(dc);
    ReleaseDC(window, dc);
}

void ShowPreview(HWND window)
{
    SetMenuCheck(window, IDM_PREVIEW, MF_CHECKED);
    GameState.previewOn = 1;
    DrawPreview(window);
}

void HidePreview(HWND window)
{
    SetMenuCheck(window, IDM_PREVIEW, MF_UNCHECKED);
    GameState.previewOn = 0;
    DrawPreviewFrames(window);
}

void OpenBox(HWND window, int dialogId, DLGPROC procedure)
{
    DLGPROC instance = MakeProcInstance(procedure, appInstance);
    DialogBox(appInstance, MAKEINTRESOURCE(dialogId), window, instance);
    FreeProcInstance(instance);
}

// The Help and About boxes close only through OK (or Enter, OK being the
// default button); Esc and Close are left to the platform, which ignores them.
BOOL OkOnlyDialogProc(HWND dialog, UINT message, WPARAM wParam)
{
    if (message == WM_INITDIALOG) return TRUE;
    // The boxes carry no decision: Esc and a close request (IDCANCEL) end
    // them as OK does.
    if (message == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
        EndDialog(dialog, 1);
        return TRUE;
    }
    return FALSE;
}

}  // namespace

void OnCommand(HWND window, UINT commandId)
{
    GameStateRecord& g = GameState;
    // A new game or an abort ends the replay shown first.
    if ((commandId == IDM_START || commandId == IDM_ABORT) && ReplayWatch.playing) StopWatching(window);
    if (commandId >= IDM_LEVEL1 && commandId <= IDM_LEVEL10) {
        ChooseLevel(window, commandId);
        SaveSettingsIfChanged();
        return;
    }
    if (commandId >= IDM_ZOOM1 && commandId <= IDM_ZOOM4) {
        ChooseZoom(window, static_cast<int>(commandId - IDM_ZOOM1) + 1);
        SaveSettingsIfChanged();
        return;
    }
    switch (commandId) {
    case IDM_START:
        StartGame(window);
        break;
    case IDM_PAUSE:
        TogglePause(window);
        break;
    case IDM_PAUSE_INACTIVE:
        ToggleOption(window, IDM_PAUSE_INACTIVE, g.pauseWhenInactive);
        SayOption(IDM_PAUSE_INACTIVE, g.pauseWhenInactive == 1);
        break;
    case IDM_ABORT:
        Abort(window);
        break;
    case IDM_SOUND:
        ToggleOption(window, IDM_SOUND, g.soundOn);
        RecordToggle(ReplayInput::SoundToggle);
        SayOption(IDM_SOUND, g.soundOn == 1);
        break;
    case IDM_TOP10:
        if (g.showTopTen == 1)
            HideTopTen(window);
        else
            ShowTopTen(window);
        SayOption(IDM_TOP10, g.showTopTen == 1);
        break;
    case IDM_PREVIEW:
        if (g.previewOn == 1)
            HidePreview(window);
        else
            ShowPreview(window);
        RecordToggle(ReplayInput::PreviewToggle);
        SayOption(IDM_PREVIEW, g.previewOn == 1);
        break;
    case IDM_SPEAK:
        // Said while still on, so that turning it off is heard too.
        if (g.speakOn == 1) SayOption(IDM_SPEAK, false);
        SetSpeak(window, g.speakOn == 0);
        if (g.speakOn == 1) SayOption(IDM_SPEAK, true);
        break;
    case IDM_FOUR_COLOUR:
        SetFourColour(window, g.fourColourOn == 0);
        // Every card on the screen is drawn again from the other deck.
        InvalidateRect(window, nullptr, TRUE);
        UpdateWindow(window);
        SayOption(IDM_FOUR_COLOUR, g.fourColourOn == 1);
        break;
    case IDM_HELP:
        OpenBox(window, IDD_HELP, HelpDialogProc);
        break;
    case IDM_ABOUT:
        OpenBox(window, IDD_ABOUT, AboutDialogProc);
        break;
    case IDM_EXIT:
        DestroyWindow(window);
        break;
    default:
        if (!OnSharingCommand(window, commandId)) OnReplayCommand(window, commandId);
        break;
    }
    // Whatever option the command changed, the settings file follows.
    SaveSettingsIfChanged();
}

void ChooseZoom(HWND window, int zoom)
{
    GameState.chosenZoom = static_cast<short>(zoom);
    SetDisplayZoom(zoom);
    ShowZoomMarks(window);
}

void ShowZoomMarks(HWND window)
{
    const int now = GetDisplayZoom();
    for (int n = 1; n <= MAX_ZOOM_CHOICE; ++n) {
        const UINT id = IDM_ZOOM1 + static_cast<UINT>(n) - 1;
        SetMenuCheck(window, id, n == now ? MF_CHECKED : MF_UNCHECKED);
        EnableMenuItem(GetMenu(window), id, MF_BYCOMMAND | (now == 0 ? MF_GRAYED : MF_ENABLED));
    }
}

void StartGame(HWND window)
{
    GameStateRecord& g = GameState;
    // A game begins at the level the menu marks, not at the one the last game
    // rose to; the timer is restarted only when that differs.
    const bool levelRose = g.level != g.startLevel;
    ResetGame(window);
    if (levelRose && g.startLevel >= 1 && g.startLevel <= MAX_LEVEL) {
        g.level = g.startLevel;
        SetTickRate(window, LevelSpeed[g.startLevel - 1].interval);
    }
    // The game moves at once, however it was started (the menu's freeze is
    // for browsing, not for the game the player just asked for).
    g.menuActive = 0;
    SetMenuCheck(window, IDM_PAUSE, MF_UNCHECKED);  // the reset has cleared paused
    RepaintAll(window);
    GameState.gameOver = 0;
    DisableLevelMenu(window);
    StartRecording();
    ShowDealInTitle(window);
    SayGameStarted();
}

void SetSpeak(HWND window, bool on)
{
    GameState.speakOn = on ? 1 : 0;
    SetMenuCheck(window, IDM_SPEAK, on ? MF_CHECKED : MF_UNCHECKED);
    EnableAnnouncements(on ? TRUE : FALSE);
}

void SetFourColour(HWND window, bool on)
{
    GameState.fourColourOn = on ? 1 : 0;
    SetMenuCheck(window, IDM_FOUR_COLOUR, on ? MF_CHECKED : MF_UNCHECKED);
}

void PauseWhenAway(HWND window, bool always)
{
    const GameStateRecord& g = GameState;
    if (g.gameOver != 0 || g.paused != 0) return;
    if (always || g.pauseWhenInactive == 1) TogglePause(window);
}

UINT StartGameTimer(HWND window, UINT interval)
{
    tickInterval = interval;
    return SetTimer(window, IDT_GAME, interval, nullptr);
}

UINT CurrentTickInterval()
{
    return tickInterval;
}

void SetTickRate(HWND window, UINT interval)
{
    // A replay verified without a window drives its ticks itself.
    if (window == nullptr) {
        tickInterval = interval;
        return;
    }
    KillTimer(window, IDT_GAME);
    if (StartGameTimer(window, interval) == 0) MessageBox(window, "No Timer is Available", "Error", MB_OK);
}

UINT LevelCommandId(LONG level)
{
    return IDM_LEVEL1 + static_cast<UINT>(level) - 1;
}

void SetMenuCheck(HWND window, UINT commandId, UINT check)
{
    CheckMenuItem(GetMenu(window), commandId, MF_BYCOMMAND | check);
}

void DisableLevelMenu(HWND window)
{
    for (UINT id = IDM_LEVEL1; id <= IDM_LEVEL10; ++id) EnableMenuItem(GetMenu(window), id, MF_BYCOMMAND | MF_GRAYED);
}

void EnableLevelMenu(HWND window)
{
    for (UINT id = IDM_LEVEL1; id <= IDM_LEVEL10; ++id) EnableMenuItem(GetMenu(window), id, MF_BYCOMMAND | MF_ENABLED);
}

BOOL HelpDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM /*lParam*/)
{
    return OkOnlyDialogProc(dialog, message, wParam);
}

BOOL AboutDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM /*lParam*/)
{
    return OkOnlyDialogProc(dialog, message, wParam);
}
