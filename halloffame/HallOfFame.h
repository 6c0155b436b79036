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

// What this copy last read from or wrote to the file (known 0 before either):
// a save that finds another table in the file, saved by a second copy since,
// enters its own new rows into that one instead of overwriting it.
struct HallOfFameMark {
    int known;
    HallOfFameEntry rows[HALL_OF_FAME_ROWS];
};
extern HallOfFameMark HallOfFameLastSeen;

void ResetHallOfFame();
// The file's operations, beside the file code (HallOfFameFile.cpp).
int HallOfFameFileExists();
// window owns the message box of a failure. 1 on success, 0 on failure.
int LoadHallOfFame(HWND window);
int SaveHallOfFame(HWND window);

// Ten "Guest" rows with the score 0, every other byte zero.
void MakeFreshHallOfFame(HallOfFameEntry* table);
// Enters score with name (size bytes at most) into table where it belongs:
// below every score not lower, only when it beats the tenth row.
void EnterHallOfFameRow(HallOfFameEntry* table, const char* name, int size, std::int32_t score);
// The table to save when the file holds onDisk while this copy last saw
// lastSeen: onDisk with each row of table that lastSeen lacks entered into it.
void MergeHallOfFame(const HallOfFameEntry* onDisk, const HallOfFameEntry* lastSeen, HallOfFameEntry* table);
