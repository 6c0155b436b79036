// The Hall of Fame table in memory: made fresh, loaded from and saved to its
// file, with a message box for every failure.
#include "halloffame/HallOfFame.h"

#include "halloffame/HallOfFameFile.h"
#include "platform/MessageBox.h"

#include <cstring>

HallOfFameEntry HallOfFame[HALL_OF_FAME_ROWS];

void ResetHallOfFame()
{
    for (HallOfFameEntry& row : HallOfFame) {
        std::memset(row.name, 0, sizeof row.name);
        std::strcpy(row.name, "Guest");
        row.score = 0;
    }
}

int HallOfFameFileExists()
{
    return HallOfFameFileOpens(HALL_OF_FAME_FILE);
}

int LoadHallOfFame(HWND window)
{
    if (!ReadHallOfFameFile(HALL_OF_FAME_FILE, HallOfFame)) {
        MessageBox(window, "File read failed.", "Fatal Error", MB_OK);
        return 0;
    }
    return 1;
}

int SaveHallOfFame(HWND window)
{
    // The table in memory stays as it is either way and goes on being used.
    if (!WriteHallOfFameFile(HALL_OF_FAME_FILE, HallOfFame)) {
        MessageBox(window, "File write failed.", "Fatal Error", MB_OK);
        return 0;
    }
    return 1;
}
