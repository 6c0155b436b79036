// The program's entry, its one window class and main window, the message loop
// and the window procedure that hands every message to its handler.
#include "shell/MainWindow.h"

#include "engine/Falling.h"
#include "engine/GameInput.h"
#include "engine/GameState.h"
#include "halloffame/HallOfFame.h"
#include "platform/Platform.h"
#include "replay/Recording.h"
#include "replay/ReplayStore.h"
#include "replay/Watch.h"
#include "resources/ResourceIds.h"
#include "screen/Layout.h"
#include "screen/Painting.h"
#include "screen/Primitives.h"
#include "shell/Commands.h"
#include "shell/Keyboard.h"
#include "shell/ReplayCommands.h"
#include "shell/Settings.h"
#include "shell/SharingCommands.h"
#include "sharing/ScoreSharing.h"

CardImageSet CardImages;
HINSTANCE appInstance;

namespace {

constexpr const char* MAIN_CLASS = "Handstack 1.0";
constexpr const char* MAIN_TITLE = "Handstack 1.0";
// The plain overlapped style with bit 0 set, a bit left to the class: a title
// bar and a thin border, nothing to size, minimize or maximize the window with.
constexpr DWORD MAIN_STYLE = WS_OVERLAPPED | 1;
constexpr int MAIN_X = 30, MAIN_Y = 40, MAIN_WIDTH = 525, MAIN_HEIGHT = 422;
constexpr UINT FIRST_TICK_INTERVAL = 150;

// Every finished game: its replay kept, and shared when it entered the Top 10.
void OnGameFinished(HWND window, const Replay& replay, short entered)
{
    SaveFinishedReplay(window, replay, entered);
    ShareFinishedGame(window, replay, entered);
}

// For the window tests (the desktop's HANDSTACK_REPORT_SHOWN): the picture
// the window shows at every landing and at every game's end, read back from
// the display, so that a replay's pictures can be held against its game's.
// The Top 10 panel is left out: the game's own entry changes it.
void (*recordedGameEnd)(HWND window) = nullptr;

void ReportScreen(HWND window, const char* label)
{
    RECT client{};
    GetClientRect(window, &client);
    ReportShownPixels(window, label, client, ScreenLayout.topTenPanel);
}

void ReportLanding(HWND window)
{
    ReportScreen(window, "landing");
}

void ReportGameEnd(HWND window)
{
    if (recordedGameEnd != nullptr) recordedGameEnd(window);
    ReportScreen(window, "end");
}

void OnCreate(HWND window)
{
    MakeCaptionFont(0, "Arial");
    MakeListFont(0, "Arial");
    ResetHallOfFame();
    if (HallOfFameFileExists())
        LoadHallOfFame(window);
    else
        SaveHallOfFame(window);
    LoadCardImages(window);
    GameState.menuActive = 0;
    GameState.level = 1;
    GameState.soundOn = 1;
    GameState.showTopTen = 1;
    GameState.previewOn = 1;
    GameState.showTitle = 1;
    // Speech is on when the entry turned the announcements on (--speak, or
    // the page, whose live region is always there) or a screen reader runs.
    BOOL screenReader = FALSE;
    SystemParametersInfo(SPI_GETSCREENREADER, 0, &screenReader, 0);
    SetSpeak(window, AnnouncementsEnabled() || screenReader);
    SetFourColour(window, false);
    GameState.pauseWhenInactive = 1;
    GameState.startLevel = 1;
    InstallReplayRecorder();
    ReplayFinishedHook = OnGameFinished;
    if (ShownPixelsReported()) {
        GameHooks.cardLanded = ReportLanding;
        recordedGameEnd = GameHooks.gameEnded;
        GameHooks.gameEnded = ReportGameEnd;
    }
    GameState.chosenZoom = 0;
    // The options the player chose in earlier runs, over the start values.
    LoadSettings(window);
}

}  // namespace

int AppMain(HINSTANCE instance, HINSTANCE previousInstance, LPSTR commandLine, int showCommand)
{
    appInstance = instance;
    // A copy started while another runs shares the first copy's class.
    if (previousInstance == nullptr && !RegisterMainClass(instance)) return 0;
    HWND window = CreateMainWindow(instance, showCommand);
    if (window == nullptr) return 0;
    RunStartCommand(window, commandLine);
    MSG message;
    while (GetMessage(&message, nullptr, 0, 0)) {
        TranslateMessage(&message);
        DispatchMessage(&message);
    }
    return static_cast<int>(message.wParam);
}

BOOL RegisterMainClass(HINSTANCE instance)
{
    WNDCLASS windowClass;
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = MainWndProc;
    windowClass.cbClsExtra = 0;
    windowClass.cbWndExtra = 0;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIcon(instance, MAKEINTRESOURCE(IDI_APP));
    windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    windowClass.lpszMenuName = MAKEINTRESOURCE(IDR_MENU);
    windowClass.lpszClassName = MAIN_CLASS;
    return RegisterClass(&windowClass);
}

HWND CreateMainWindow(HINSTANCE instance, int showCommand)
{
    HWND window =
        CreateWindow(MAIN_CLASS, MAIN_TITLE, MAIN_STYLE, MAIN_X, MAIN_Y, MAIN_WIDTH, MAIN_HEIGHT, nullptr, nullptr, instance, nullptr);
    if (window == nullptr) return nullptr;
    ResetGame(window);
    ShowWindow(window, showCommand);
    UpdateWindow(window);
    return window;
}

LRESULT MainWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        OnCreate(window);
        return 1;
    case WM_DESTROY:
        OnDestroy(window);
        return 0;
    case WM_PAINT:
        PaintWindow(window);
        RedrawBoard(window);
        return 0;
    case WM_KEYDOWN:
        OnKeyDown(window, wParam);
        return 0;
    case WM_KEYUP:
        OnKeyUp(window, wParam);
        return 0;
    case WM_CHAR:
        OnChar(window, static_cast<WORD>(wParam), (lParam & (1L << 30)) != 0);
        return 0;
    case WM_COMMAND:
        OnCommand(window, LOWORD(wParam));
        return 0;
    case WM_TIMER:
        // While a replay is shown, the timer paces its game instead.
        if (ReplayWatch.playing)
            OnWatchTick(window);
        else
            OnTimerTick(window);
        // The network's answers are taken on the game's own thread.
        PumpScoreSharing(window);
        if (ScoreSharing.adopted == 1) {
            ScoreSharing.adopted = 0;
            std::string reason;
            ChooseSharingServer(window, ScoreSharing.serverUrl, reason);
        }
        TakeRankedDeal(window);
        return 0;
    case WM_MENUSELECT:
        // Any use of the menu freezes the game until the mouse comes back
        // over the client area or a key is released.
        GameState.menuActive = 1;
        return 0;
    case WM_LBUTTONUP:
        GameState.menuActive = 0;
        return 0;
    case WM_MOUSEMOVE:
        GameState.menuActive = 0;
        return DefWindowProc(window, message, wParam, lParam);
    case WM_SETTINGCHANGE:
        // A screen reader that starts turns speech on; one that stops leaves
        // it as the player has it.
        if (wParam == SPI_SETSCREENREADER) {
            BOOL screenReader = FALSE;
            SystemParametersInfo(SPI_GETSCREENREADER, 0, &screenReader, 0);
            if (screenReader && GameState.speakOn == 0) OnCommand(window, IDM_SPEAK);
        }
        // The stored files changed in another copy (another tab): its rows
        // show here too.
        if (wParam == 0) ReloadHallOfFame(window);
        return 0;
    case WM_INITMENU:
        ShowZoomMarks(window);
        return 0;
    case WM_ACTIVATEAPP:
        // Another window took the focus (or the window was minimised).
        if (wParam == FALSE) PauseWhenAway(window, false);
        return DefWindowProc(window, message, wParam, lParam);
    case WM_DEVICECHANGE:
        // The game pad was pulled out: the player has lost the controls.
        if (wParam == DBT_DEVICEREMOVECOMPLETE) PauseWhenAway(window, true);
        return DefWindowProc(window, message, wParam, lParam);
    default:
        return DefWindowProc(window, message, wParam, lParam);
    }
}

void LoadCardImages(HWND window)
{
    if (StartGameTimer(window, FIRST_TICK_INTERVAL) == 0) {
        MessageBox(window, "No Timer is Available", "Error", MB_OK);
        return;
    }
    for (int n = 0; n < CARD_COUNT; ++n) {
        CardImages.cards[n] = LoadBitmap(appInstance, MAKEINTRESOURCE(IDB_CARD_BASE + n));
        if (CardImages.cards[n] == nullptr) {
            // The images after the missing one stay unloaded.
            MessageBox(window, "Missing Resource.", "Fatal Error", MB_OK);
            return;
        }
    }
    CardImages.title = LoadBitmap(appInstance, MAKEINTRESOURCE(IDB_TITLE));
    if (CardImages.title == nullptr) {
        MessageBox(window, "Missing Resource.", "Fatal Error", MB_OK);
        return;
    }
    // The second deck is an option: without it the first one serves.
    for (int n = 0; n < CARD_COUNT; ++n)
        CardImages.fourColourCards[n] = LoadBitmap(appInstance, MAKEINTRESOURCE(IDB_FOUR_COLOUR_CARD_BASE + n));
}

void OnDestroy(HWND window)
{
    // A save still waiting for another copy's lock: its last chance.
    FinishHallOfFameSave(window);
    // The handles go back to null with their objects, so nothing can draw a
    // deleted image.
    for (HBITMAP& card : CardImages.cards) {
        DeleteObject(card);
        card = nullptr;
    }
    KillTimer(window, IDT_GAME);
    DeleteObject(captionFont);
    DeleteObject(listFont);
    captionFont = nullptr;
    listFont = nullptr;
    DeleteObject(CardImages.title);
    CardImages.title = nullptr;
    for (HBITMAP& card : CardImages.fourColourCards) {
        DeleteObject(card);
        card = nullptr;
    }
    PostQuitMessage(0);
}
