// The end of a game: a score better than the tenth row asks for a name, enters
// the table, is saved and shows in the Top 10 panel.
#include "halloffame/HighScore.h"

#include "engine/GameState.h"
#include "halloffame/HallOfFame.h"
#include "halloffame/RowName.h"
#include "platform/Dialog.h"
#include "platform/Gdi.h"
#include "resources/ResourceIds.h"
#include "shell/MainWindow.h"

char playerName[PLAYER_NAME_SIZE];

void OfferHallOfFame(HWND window)
{
    if (GameState.score <= HallOfFame[HALL_OF_FAME_ROWS - 1].score)
        return;
    const DLGPROC procedure = MakeProcInstance(NameDialogProc, appInstance);
    DialogBox(appInstance, MAKEINTRESOURCE(IDD_HALLOFFAME), window, procedure);
    FreeProcInstance(procedure);
    InsertHighScore();
    SaveHallOfFame(window);
    HDC dc = GetDC(window);
    if (GameState.showTopTen)
        DrawTopTen(dc);
    ReleaseDC(window, dc);
}

void InsertHighScore()
{
    const std::int32_t score = GameState.score;
    // Repeated here so that no caller can make it write past the last row.
    if (score <= HallOfFame[HALL_OF_FAME_ROWS - 1].score)
        return;
    int place = 0;
    while (HallOfFame[place].score >= score)  // row 9 at the latest, by the test above
        ++place;
    for (int row = HALL_OF_FAME_ROWS - 1; row > place; --row) {
        CopyRowName(HallOfFame[row].name, HallOfFame[row - 1].name, HALL_OF_FAME_NAME_SIZE);
        HallOfFame[row].score = HallOfFame[row - 1].score;
    }
    CopyRowName(HallOfFame[place].name, playerName, PLAYER_NAME_SIZE);
    HallOfFame[place].score = score;
}
