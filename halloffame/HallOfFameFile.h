// Reading and writing the Hall of Fame file. A save never harms the file on
// disk: the new table goes to a fresh file beside it, is flushed to disk and
// then put in place of the old one in one step; a second copy of the program
// saving at the same moment waits for the file's lock and keeps its rows.
#pragma once

#include "halloffame/HallOfFame.h"

// The file operations the Hall of Fame uses; tests replace entries of
// HallOfFameFiles to make one of them fail. Files are descriptors, -1 for none;
// a failing operation leaves its reason in errno.
struct HallOfFameFileSystem {
    // A plain file for reading, through links; -1 when missing, unreadable or
    // not a plain file (a pipe or device is never opened, so never waited on).
    int (*openRead)(const char* path);
    long (*read)(int file, void* buffer, long size);  // bytes read, 0 at the end, -1 on failure
    // The plain file at path (no link) for writing, neither created nor
    // emptied, and for reading when it allows; -1 with ENOENT when nothing is there.
    int (*openWrite)(const char* path);
    // Takes the file's lock, waiting a few seconds at most: exclusive for a
    // save, shared for a load. 1 once held (exclusive: and file is still the one
    // at path), 0 when it cannot be had, -1 when path names another file now.
    int (*lock)(int file, const char* path, int exclusive);
    // Creates path exclusively (never through a link, never over anything),
    // with the permissions of the file like (-1: the usual ones for a new file);
    // -1 with EEXIST when the name is taken.
    int (*createNew)(const char* path, int like);
    long (*write)(int file, long offset, const void* data, long size);  // bytes written, -1 on failure
    int (*truncate)(int file, long size);
    int (*flush)(int file);                           // 0 once the data is on disk
    int (*close)(int file);                           // 0 on success
    int (*rename)(const char* from, const char* to);  // 0 on success; replaces to
    int (*remove)(const char* path);                  // 0 on success
    int (*syncFolder)(const char* path);              // puts the folder holding path on disk
    // The file path stands for once its links are followed (it need not exist);
    // 0 on success.
    int (*resolve)(const char* path, char* buffer, int size);
    // Removes temporary files of saves of path that were killed: plain files,
    // older than a minute, that no one holds locked.
    void (*removeStale)(const char* path);
    unsigned long long (*randomNumber)();  // unpredictable, for temporary names
};

// The operating system's file operations.
HallOfFameFileSystem SystemFileSystem();
// The operations in use: the system's, unless a test has replaced some to make
// a step fail; global because the table's own operations take no arguments.
extern HallOfFameFileSystem HallOfFameFiles;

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
// The name of a save's temporary file: path, a dot, number in 13 base-36
// digits (lower-case letters), ".tmp".
void HallOfFameTempPath(const char* path, unsigned long long number, char* buffer, int size);
// 1 when name (a name in a folder, no slash) is one a save of the file called
// base gives its temporary file: HallOfFameTempPath's, or the older
// base.<digits>.tmp; anything else, a player's base.backup.tmp included, is 0.
int IsHallOfFameTempName(const char* name, const char* base);
