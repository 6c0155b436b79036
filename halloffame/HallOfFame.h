// The ten best scores with their players' names, and the file that keeps them
// between runs.
#pragma once

#include "platform/Types.h"

#include <cstdint>

constexpr int HALL_OF_FAME_ROWS = 10;
constexpr int HALL_OF_FAME_NAME_SIZE = 16;
constexpr const char* HALL_OF_FAME_FILE = "Handstack.scr";

struct HallOfFameEntry {
    char name[HALL_OF_FAME_NAME_SIZE];  // zero-terminated, at most 15 characters
    std::int32_t score;
};
static_assert(sizeof(HallOfFameEntry) == 20, "a row of the file is 20 bytes");

// The table the game shows and saves; global, like the game state, because the
// window creation, the game's end and the painting all work on this one table.
extern HallOfFameEntry HallOfFame[HALL_OF_FAME_ROWS];

void ResetHallOfFame();
int HallOfFameFileExists();
// window owns the message box of a failure. 1 on success, 0 on failure.
int LoadHallOfFame(HWND window);
int SaveHallOfFame(HWND window);
