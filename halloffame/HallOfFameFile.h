// Reading and writing the Hall of Fame file through the installed file service.
// A save never harms the file on disk: the new table goes to a fresh file
// beside it, is flushed to disk and then put in place of the old one in one
// step; a second copy saving at the same moment waits for the file's lock and
// keeps its rows.
#pragma once

#include "halloffame/HallOfFame.h"

// 1 when path opens for reading (it is then closed again at once), else 0.
int HallOfFameFileOpens(const char* path);
// Loads the file into table: the bytes the file reaches are replaced, the rest
// keep their values. 0, with table untouched, when it cannot be opened or read.
int ReadHallOfFameFile(const char* path, HallOfFameEntry* table);
// Saves table to path (to the file a link at path leads to); 0 when any step
// fails, and then the file is as it was and no temporary file is left (but for
// a file rewritten in place, which a failing disk may leave part new). With
// lastSeen, the table this copy last read from or wrote to the file: when the
// file, read under its lock, holds another table (a second copy has saved
// since), the rows table has beyond lastSeen are entered into the file's table
// and that is saved instead. On success table holds what was saved.
int WriteHallOfFameFile(const char* path, HallOfFameEntry* table, const HallOfFameEntry* lastSeen = nullptr);