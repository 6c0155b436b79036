// Reading and writing the Hall of Fame file through the installed file service.
// A save never harms the file on disk: the new table goes to a fresh file
// beside it, is flushed to disk and then put in place of the old one in one
// step; a second copy saving at the same moment waits for the file's lock and
// keeps its rows.
#pragma once

#include "halloffame/HallOfFame.h"

// What an attempt that does not wait gives when another holds the file's lock:
// nothing has been read or written.
constexpr int HALL_OF_FAME_BUSY = -1;

// 1 when path opens for reading (it is then closed again at once), else 0.
int HallOfFameFileOpens(const char* path);
// Loads the file into table: the bytes the file reaches are replaced, the rest
// keep their values. 0, with table untouched, when it cannot be opened or read.
// It waits a few seconds at most for a save in progress, then reads all the same.
int ReadHallOfFameFile(const char* path, HallOfFameEntry* table);
// The same under the file's shared lock, without waiting for it:
// HALL_OF_FAME_BUSY, table untouched, while a save holds it.
int TryReadHallOfFameFile(const char* path, HallOfFameEntry* table);
// Saves table to path (to the file a link at path leads to) under the file's
// lock, waiting a few seconds at most for it; 0 when any step fails or the lock
// cannot be had, and then the file is as it was and no temporary file is left
// (but for a file rewritten in place, which a failing disk may leave part
// new). With lastSeen, the table this copy last read from or wrote to the
// file: when the file, read under its lock, holds another table (a second copy
// has saved since), the rows table has beyond lastSeen are entered into the
// file's table and that is saved instead. On success table holds what was saved.
int WriteHallOfFameFile(const char* path, HallOfFameEntry* table, const HallOfFameEntry* lastSeen = nullptr);
// The same without waiting for the lock: HALL_OF_FAME_BUSY, nothing done,
// while another holds it. seen is what this copy last read from or wrote to
// the file (the lastSeen above, when known), and is kept up to date: on
// success it is the table saved. A table rewritten in place is read back when
// a step fails: written whole, it counts as saved, whatever failed after (a
// truncate, a flush); written in part (a disk failing mid-write), seen is what
// the file holds and table the table meant, which the next save writes whole.
// So no row is ever entered twice.
int TryWriteHallOfFameFile(const char* path, HallOfFameEntry* table, HallOfFameMark* seen);
