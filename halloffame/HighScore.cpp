// The end of a game: a score better than the tenth row asks for a name, enters
// the table, is saved and shows in the Top 10 panel.
#include "halloffame/HighScore.h"

#include "engine/GameState.h"
#include "halloffame/HallOfFame.h"
#include "platform/Dialog.h"
#include "platform/Gdi.h"
#include "resources/ResourceIds.h"
#include "shell/MainWindow.h"
#include "speech/Speech.h"

char playerName[PLAYER_NAME_SIZE];
short HighScoreEntered;

void OfferHallOfFame(HWND window)
{
    HighScoreEntered = 0;
    if (GameState.score <= HallOfFame[HALL_OF_FAME_ROWS - 1].score) return;
    HighScoreEntered = 1;
    const DLGPROC procedure = MakeProcInstance(NameDialogProc, appInstance);
    DialogBox(appInstance, MAKEINTRESOURCE(IDD_HALLOFFAME), window, procedure);
    FreeProcInstance(procedure);
    InsertHighScore();
    SayNameEntered();
    SaveHallOfFame(window);
    HDC dc = GetDC(window);
    if (GameState.showTopTen) DrawTopTen(dc);
    ReleaseDC(window, dc);
}

void RedrawTopTen(HWND window)
{
    if (!GameState.showTopTen) return;
    HDC dc = GetDC(window);
    DrawTopTen(dc);
    ReleaseDC(window, dc);
}

void InsertHighScore()
{
    EnterHallOfFameRow(HallOfFame, playerName, PLAYER_NAME_SIZE, GameState.score);
}
