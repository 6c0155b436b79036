// The file service: byte-stream files behind one table of operations, made by
// the operating system's files (platform/files/), the page's storage or memory.
// The entry installs one beside its backend; game code reaches files only here.
#pragma once

#include <string>
#include <vector>

// Files are descriptors, -1 for none; a failing operation leaves its reason in
// errno. A test may copy an installed table, replace an entry to make one step
// fail, and install the copy.
struct FileService {
    // A plain file for reading, through links; -1 when missing, unreadable or
    // not a plain file (a pipe or device is never opened, so never waited on).
    int (*openRead)(const char* path);
    long (*read)(int file, void* buffer, long size);  // bytes read, 0 at the end, -1 on failure
    // The plain file at path (no link) for writing, neither created nor
    // emptied, and for reading when it allows; -1 with ENOENT when nothing is there.
    int (*openWrite)(const char* path);
    // Takes the file's lock, waiting a few seconds at most: exclusive for a
    // writer, shared for a reader. 1 once held (exclusive: and file is still the
    // one at path), 0 when it cannot be had, -1 when path names another file now.
    int (*lock)(int file, const char* path, int exclusive);
    // Creates path exclusively (never through a link, never over anything),
    // with the permissions of the file like (-1: the usual ones for a new file);
    // -1 with EEXIST when the name is taken. Held locked until it is closed.
    int (*createNew)(const char* path, int like);
    long (*write)(int file, long offset, const void* data, long size);  // bytes written, -1 on failure
    int (*truncate)(int file, long size);
    int (*flush)(int file);                           // 0 once the data is on disk
    int (*close)(int file);                           // 0 on success; releases the file's lock
    int (*rename)(const char* from, const char* to);  // 0 on success; replaces to
    int (*remove)(const char* path);                  // 0 on success
    int (*syncFolder)(const char* path);              // puts the folder holding path on disk
    // The file path stands for once its links are followed (it need not exist);
    // 0 on success.
    int (*resolve)(const char* path, char* buffer, int size);
    // Removes the temporary files (TempFilePath) of writes of path that were
    // killed: plain files, older than a minute, that no one holds locked.
    void (*removeStale)(const char* path);
    unsigned long long (*randomNumber)();  // unpredictable, for temporary names
    // The same as lock, without waiting: 0 at once when another holds the lock
    // (errno EWOULDBLOCK), so that a caller can try again from its message loop.
    int (*tryLock)(int file, const char* path, int exclusive);
    // Reads from offset on, wherever the file's read position is (a file opened
    // for writing read back); bytes read, 0 at the end, -1 on failure.
    long (*readAt)(int file, long offset, void* buffer, long size);
    // Makes the folder path (its parent must exist); 0 when path is a folder
    // now, made or already there.
    int (*makeFolder)(const char* path);
    // Replaces names with the names of the plain files in the folder path (no
    // links, no folders), sorted; 0 on success, -1 when it cannot be read.
    int (*listFolder)(const char* path, std::vector<std::string>& names);
};

// Makes files (a copy of it) the service every file operation goes through.
void UseFiles(const FileService& files);
// The service installed; before any is, one whose every operation fails (ENOSYS).
const FileService& Files();

// The name of a temporary file beside path: path, a dot, number in 13 base-36
// digits (lowest first, lower-case letters), ".tmp". These are the names
// removeStale looks for.
void TempFilePath(const char* path, unsigned long long number, char* buffer, int size);
// Whether name (no folder) is one TempFilePath gives a file called base, or
// the older base.<process id>.tmp; nothing else (base.backup.tmp is not).
bool IsTempFileName(const std::string& name, const std::string& base);

// Helpers over the installed service, for files written whole and read whole
// (a settings file, a replay): no lock, no merge.
// The plain file at path, whole, into bytes; false when it cannot be opened
// or read, or holds more than limit bytes (bytes then undefined).
bool ReadWholeFile(const char* path, std::vector<unsigned char>& bytes, long limit);
// Puts size bytes of data at path so that a crash leaves either the old file
// or the new one: stale temporaries removed, the data written to a fresh
// temporary file beside path (with the owner and permissions of the file like
// where it may, -1: a new file's), flushed, renamed over path, the folder put
// on disk. False when a step fails, and then path is as it was and no
// temporary file is left; createErrno, when given, receives why the temporary
// file could not be made, if that was the step.
bool WriteFileSafely(const char* path, const void* data, long size, int like = -1, int* createErrno = nullptr);
// Writes size bytes of data to file from its start, in as many writes as it
// takes; false when one fails or writes nothing.
bool WriteAll(int file, const void* data, long size);
