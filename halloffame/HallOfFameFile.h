// Reading and writing the Hall of Fame file. A save never harms the file on
// disk: the new table goes to a temporary file beside it, is flushed to disk and
// then put in place of the old one in one step.
#pragma once

#include "halloffame/HallOfFame.h"

// The file operations the Hall of Fame uses; tests replace entries of
// HallOfFameFiles to make one of them fail. Files are descriptors, -1 for none.
struct HallOfFameFileSystem {
    int (*openRead)(const char* path);  // -1 when missing, unreadable or not a plain file
    long (*read)(int file, void* buffer, long size);  // bytes read, 0 at the end, -1 on failure
    int (*openWrite)(const char* path);  // creates or empties; -1 on failure
    long (*write)(int file, const void* data, long size);  // bytes written, -1 on failure
    int (*flush)(int file);  // 0 once the data is on disk
    int (*close)(int file);  // 0 on success
    int (*rename)(const char* from, const char* to);  // 0 on success; replaces to
    int (*remove)(const char* path);  // 0 on success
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
// Saves table to path; 0 when any step fails, and then the file at path is as
// it was and no temporary file is left.
int WriteHallOfFameFile(const char* path, const HallOfFameEntry* table);
// The temporary file a save of path writes first (path.<process id>.tmp, so
// that two copies of the program never share one).
void HallOfFameTempPath(const char* path, char* buffer, int size);
