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

// A load or a save that found the file locked by another copy (or any program
// holding its lock) and waits for it, tried again from the message loop on
// the timer IDT_HALL_OF_FAME of window, so that the game goes on meanwhile.
// Global with the table it belongs to.
struct HallOfFameWait {
    int savePending;  // the table in memory is to be saved once the lock is free
    int loadPending;  // the file is to be read once the lock is free
    HWND window;      // owns the timer and the message boxes; null while none waits
    int retrying;     // an attempt runs (its message box's loop may tick again)
};
extern HallOfFameWait HallOfFameWaiting;
constexpr UINT IDT_HALL_OF_FAME = 2;
constexpr UINT HALL_OF_FAME_RETRY_MS = 55;

void ResetHallOfFame();
// The file's operations, beside the file code (HallOfFameFile.cpp).
int HallOfFameFileExists();
// window owns the message box of a failure. 1 on success (or waiting for the
// lock: then done from the message loop, the Top 10 drawn anew), 0 on failure.
// Without a window (no message loop) they wait for the lock a few seconds.
int LoadHallOfFame(HWND window);
int SaveHallOfFame(HWND window);
// At the program's end: a save still waiting for the lock waits a few seconds
// more, then says "File write failed." and leaves the file as it was.
void FinishHallOfFameSave(HWND window);

// Ten "Guest" rows with the score 0, every other byte zero.
void MakeFreshHallOfFame(HallOfFameEntry* table);
// Enters score with name (size bytes at most) into table where it belongs:
// below every score not lower, only when it beats the tenth row.
void EnterHallOfFameRow(HallOfFameEntry* table, const char* name, int size, std::int32_t score);
// The table to save when the file holds onDisk while this copy last saw
// lastSeen: onDisk with each row of table that lastSeen lacks entered into it.
void MergeHallOfFame(const HallOfFameEntry* onDisk, const HallOfFameEntry* lastSeen, HallOfFameEntry* table);
