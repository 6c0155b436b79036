// Reading and writing the Hall of Fame file through the installed file
// service: the lock, the merge with a second copy's save, the temporary file
// and its rename, the write in place where the folder takes no file; and the
// table's load and save at window creation and after a game, which wait for a
// lock another holds from the message loop, never holding up the window.
#include "halloffame/HallOfFameFile.h"

#include "engine/GameState.h"
#include "halloffame/HallOfFameImage.h"
#include "halloffame/HighScore.h"
#include "platform/Files.h"
#include "platform/Gdi.h"
#include "platform/MessageBox.h"
#include "platform/Timer.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

constexpr int PATH_SIZE = 4096;
// Tries at locking the file while other copies keep replacing it: a few
// before a save that may wait later gives way, many more for one that may not
// (each try ends as soon as another copy's save does).
constexpr int LOCK_TRIES = 20;
constexpr int LOCK_TRIES_WAITING = 1000;

void MarkAsSeen(HallOfFameMark& mark, const HallOfFameEntry* table)
{
    mark.known = 1;
    std::memcpy(mark.rows, table, sizeof mark.rows);
}

// Decodes the file's first bytes over table.
void DecodeOver(const std::uint8_t* bytes, long count, HallOfFameEntry* table)
{
    std::uint8_t image[HALL_OF_FAME_IMAGE_SIZE];
    const int made = DecodeTextMode(bytes, static_cast<int>(count), image, HALL_OF_FAME_IMAGE_SIZE);
    ImageToTable(image, made, table);
}

// Reads the file's bytes from its read position and lays them over table.
int ReadTable(int file, HallOfFameEntry* table)
{
    // 400 file bytes always make the 200 image bytes; what lies beyond is
    // never looked at.
    std::uint8_t bytes[HALL_OF_FAME_FILE_MAX];
    long count = 0;
    while (count < HALL_OF_FAME_FILE_MAX) {
        const long got = Files().read(file, bytes + count, HALL_OF_FAME_FILE_MAX - count);
        if (got < 0 || got > HALL_OF_FAME_FILE_MAX - count) return 0;
        if (got == 0) break;
        count += got;
    }
    DecodeOver(bytes, count, table);
    return 1;
}

// Reads a file opened for writing back from its start (over a fresh table).
int ReadBack(int file, HallOfFameEntry* table)
{
    std::uint8_t bytes[HALL_OF_FAME_FILE_MAX];
    long count = 0;
    while (count < HALL_OF_FAME_FILE_MAX) {
        const long got = Files().readAt(file, count, bytes + count, HALL_OF_FAME_FILE_MAX - count);
        if (got < 0 || got > HALL_OF_FAME_FILE_MAX - count) return 0;
        if (got == 0) break;
        count += got;
    }
    MakeFreshHallOfFame(table);
    DecodeOver(bytes, count, table);
    return 1;
}

bool SameImage(const HallOfFameEntry* a, const HallOfFameEntry* b)
{
    std::uint8_t imageA[HALL_OF_FAME_IMAGE_SIZE];
    std::uint8_t imageB[HALL_OF_FAME_IMAGE_SIZE];
    TableToImage(a, imageA);
    TableToImage(b, imageB);
    return std::memcmp(imageA, imageB, sizeof imageA) == 0;
}

// What TakeLock gives when path names another file than the one locked.
constexpr int LOCKED_ANOTHER = -2;

// Takes the lock of file (open at path), waiting or not: 1 held, 0 failed,
// LOCKED_ANOTHER path names another file now, HALL_OF_FAME_BUSY another holds
// it (only when not waiting). A file system that keeps no locks at all counts
// as held: there is nothing to wait for.
int TakeLock(int file, const char* path, int exclusive, bool wait)
{
    const int got = wait ? Files().lock(file, path, exclusive) : Files().tryLock(file, path, exclusive);
    if (got > 0) return 1;
    if (got < 0) return LOCKED_ANOTHER;
    if (errno == EWOULDBLOCK) return wait ? 0 : HALL_OF_FAME_BUSY;
    return errno == ENOLCK || errno == EOPNOTSUPP || errno == ENOSYS ? 1 : 0;
}

// Opens the file a save replaces and takes its lock: 1 with old the file (-1
// when there is none yet), 0 when the file is there but cannot be written (or
// is not a plain file) or its lock cannot be had, HALL_OF_FAME_BUSY when
// another holds the lock (only when not waiting). Never a save without it.
int OpenAndLock(const char* target, bool wait, int& old)
{
    for (int attempt = 0; attempt < (wait ? LOCK_TRIES_WAITING : LOCK_TRIES); ++attempt) {
        old = Files().openWrite(target);
        if (old < 0) return errno == ENOENT ? 1 : 0;
        const int got = TakeLock(old, target, 1, wait);
        if (got == 1) return 1;
        Files().close(old);
        old = -1;
        if (got != LOCKED_ANOTHER) return got;
        // Another copy put a new file in place of the one locked: lock that one.
    }
    // Replaced again and again: busy, as long as the others go on saving.
    return wait ? 0 : HALL_OF_FAME_BUSY;
}

// Rewrites the file in place: the whole new content over the old, then cut to
// its length. A process killed in between leaves the new table followed by
// bytes of the old, which a load does not reach (but for a last byte 0x0D of
// the new table met by a 0x0A of the old, which makes it 0x0A).
bool WriteInPlace(int old, const std::uint8_t* bytes, long count)
{
    return WriteAll(old, bytes, count) && Files().truncate(old, count) == 0 && Files().flush(old) == 0;
}

int SaveTable(const char* path, HallOfFameEntry* table, HallOfFameMark* seen, bool wait)
{
    // A link is written through: the file it leads to is replaced, in its own
    // folder, and the link stays.
    char target[PATH_SIZE];
    if (Files().resolve(path, target, sizeof target) != 0) return 0;
    int old = -1;
    const int opened = OpenAndLock(target, wait, old);
    if (opened != 1) return opened;

    const HallOfFameEntry* lastSeen = seen != nullptr && seen->known ? seen->rows : nullptr;
    HallOfFameEntry saved[HALL_OF_FAME_ROWS];
    std::memcpy(saved, table, sizeof saved);
    HallOfFameEntry onDisk[HALL_OF_FAME_ROWS];
    MakeFreshHallOfFame(onDisk);
    const bool read = old >= 0 && ReadTable(old, onDisk);
    // Read under the lock: whole, and merged with when a second copy has saved since.
    if (read && lastSeen != nullptr && !SameImage(onDisk, lastSeen)) MergeHallOfFame(onDisk, lastSeen, saved);
    std::uint8_t image[HALL_OF_FAME_IMAGE_SIZE];
    TableToImage(saved, image);
    std::uint8_t bytes[HALL_OF_FAME_FILE_MAX];
    const long count = EncodeTextMode(image, HALL_OF_FAME_IMAGE_SIZE, bytes);

    int createErrno = 0;
    bool ok = WriteFileSafely(target, bytes, count, old, &createErrno);
    // A folder that takes no new file (a shared score file in a folder only
    // its owner may change): the file itself is written, when it may be.
    const bool inPlace = !ok && old >= 0 && (createErrno == EACCES || createErrno == EPERM);
    bool torn = false;
    HallOfFameEntry found[HALL_OF_FAME_ROWS];
    if (inPlace) {
        ok = WriteInPlace(old, bytes, count);
        // A step that fails may come after the new bytes are in the file (a
        // truncate, a flush): what the file holds now is what counts, read
        // back while the lock is still held. A table written whole is saved.
        if (!ok && ReadBack(old, found)) {
            ok = SameImage(found, saved);
            torn = !ok && !(read && SameImage(found, onDisk));
        }
    }
    // The close releases the lock. Of a file written in place it may report
    // a write that failed late, but the file holds what was read back (or
    // written whole and flushed) all the same.
    if (old >= 0) Files().close(old);
    if (ok) {
        std::memcpy(table, saved, sizeof saved);
        if (seen != nullptr) MarkAsSeen(*seen, saved);
    } else if (torn) {
        // Part of the new table is in the file, part of the old: that is what
        // this copy has now seen, and the next save writes the whole table
        // meant now, each row once.
        std::memcpy(table, saved, sizeof saved);
        if (seen != nullptr) MarkAsSeen(*seen, found);
    }
    return ok ? 1 : 0;
}

int ReadFile(const char* path, HallOfFameEntry* table, bool wait)
{
    const int file = Files().openRead(path);
    if (file < 0) return 0;
    const int locked = TakeLock(file, path, 0, wait);
    if (locked == HALL_OF_FAME_BUSY) {
        Files().close(file);
        return HALL_OF_FAME_BUSY;
    }
    // A file written in place is whole only outside a save; a load that
    // waited its while without the lock reads it all the same.
    HallOfFameEntry read[HALL_OF_FAME_ROWS];
    std::memcpy(read, table, sizeof read);
    const int ok = ReadTable(file, read);
    Files().close(file);
    if (ok) std::memcpy(table, read, sizeof read);
    return ok;
}

// One attempt at the save: 1 saved, 0 failed (said in a message box), busy.
int AttemptSave(HWND window)
{
    const int result = TryWriteHallOfFameFile(HALL_OF_FAME_FILE, HallOfFame, &HallOfFameLastSeen);
    if (result == HALL_OF_FAME_BUSY) return result;
    HallOfFameWaiting.savePending = 0;
    // A save read the file under the lock: a load still waiting has nothing to add.
    if (result == 1) HallOfFameWaiting.loadPending = 0;
    if (result == 0) MessageBox(window, "File write failed.", "Fatal Error", MB_OK);
    return result;
}

// One attempt at the load: the file's table, with the rows this copy entered
// meanwhile (on the fresh table it started with) entered into it.
int AttemptLoad(HWND window)
{
    HallOfFameEntry onDisk[HALL_OF_FAME_ROWS];
    MakeFreshHallOfFame(onDisk);
    const int result = TryReadHallOfFameFile(HALL_OF_FAME_FILE, onDisk);
    if (result == HALL_OF_FAME_BUSY) return result;
    HallOfFameWaiting.loadPending = 0;
    if (result == 0) {
        MessageBox(window, "File read failed.", "Fatal Error", MB_OK);
        return 0;
    }
    MergeHallOfFame(onDisk, HallOfFameLastSeen.rows, HallOfFame);
    MarkAsSeen(HallOfFameLastSeen, onDisk);
    return 1;
}

void StopWaiting()
{
    if (HallOfFameWaiting.window != nullptr) KillTimer(HallOfFameWaiting.window, IDT_HALL_OF_FAME);
    HallOfFameWaiting.window = nullptr;
}

// The timer's tick: the save first (it reads the file too), then the load.
void RetryFromMessageLoop(HWND window, UINT, UINT, DWORD)
{
    // A message box of an attempt runs its own loop, whose ticks come here.
    if (HallOfFameWaiting.retrying) return;
    HallOfFameWaiting.retrying = 1;
    int result = HALL_OF_FAME_BUSY;
    if (HallOfFameWaiting.savePending)
        result = AttemptSave(window);
    else if (HallOfFameWaiting.loadPending)
        result = AttemptLoad(window);
    if (result == 1) RedrawTopTen(window);
    if (!HallOfFameWaiting.savePending && !HallOfFameWaiting.loadPending) StopWaiting();
    HallOfFameWaiting.retrying = 0;
}

void StartWaiting(HWND window)
{
    if (HallOfFameWaiting.window == window) return;
    HallOfFameWaiting.window = window;
    SetTimer(window, IDT_HALL_OF_FAME, HALL_OF_FAME_RETRY_MS, RetryFromMessageLoop);
}

}  // namespace

int HallOfFameFileOpens(const char* path)
{
    const int file = Files().openRead(path);
    if (file < 0) return 0;
    Files().close(file);
    return 1;
}

int ReadHallOfFameFile(const char* path, HallOfFameEntry* table)
{
    return ReadFile(path, table, true);
}

int TryReadHallOfFameFile(const char* path, HallOfFameEntry* table)
{
    return ReadFile(path, table, false);
}

int WriteHallOfFameFile(const char* path, HallOfFameEntry* table, const HallOfFameEntry* lastSeen)
{
    HallOfFameMark seen{};
    if (lastSeen != nullptr) MarkAsSeen(seen, lastSeen);
    return SaveTable(path, table, &seen, true);
}

int TryWriteHallOfFameFile(const char* path, HallOfFameEntry* table, HallOfFameMark* seen)
{
    return SaveTable(path, table, seen, false);
}

int HallOfFameFileExists()
{
    return HallOfFameFileOpens(HALL_OF_FAME_FILE);
}

int LoadHallOfFame(HWND window)
{
    if (window == nullptr) {
        if (ReadHallOfFameFile(HALL_OF_FAME_FILE, HallOfFame) == 1) {
            MarkAsSeen(HallOfFameLastSeen, HallOfFame);
            return 1;
        }
        MessageBox(window, "File read failed.", "Fatal Error", MB_OK);
        return 0;
    }
    // The table in memory is the fresh one until the file is read: the rows
    // entered meanwhile are entered into the file's table then.
    MarkAsSeen(HallOfFameLastSeen, HallOfFame);
    HallOfFameWaiting.loadPending = 1;
    const int result = AttemptLoad(window);
    if (result != HALL_OF_FAME_BUSY) return result;
    // A save holds the file: the window opens with the fresh table meanwhile.
    StartWaiting(window);
    return 1;
}

int SaveHallOfFame(HWND window)
{
    // The table in memory has its new row at once, whatever the file does; on
    // failure it stays as it is and goes on being used; once saved it is what
    // the file holds, the rows a second copy saved included.
    if (window == nullptr) {
        // No window, no message loop to wait in: the lock is waited for here.
        if (SaveTable(HALL_OF_FAME_FILE, HallOfFame, &HallOfFameLastSeen, true) == 1) return 1;
        MessageBox(window, "File write failed.", "Fatal Error", MB_OK);
        return 0;
    }
    HallOfFameWaiting.savePending = 1;
    if (HallOfFameWaiting.window != nullptr) return 1;  // the next try, in a moment, saves this table too
    const int result = AttemptSave(window);
    if (result != HALL_OF_FAME_BUSY) return result;
    StartWaiting(window);
    return 1;
}

void ReloadHallOfFame(HWND window)
{
    if (HallOfFameWaiting.savePending || HallOfFameWaiting.loadPending) return;
    // Known since the load or the last save; the rows entered since are kept.
    if (!HallOfFameLastSeen.known) MarkAsSeen(HallOfFameLastSeen, HallOfFame);
    HallOfFameWaiting.loadPending = 1;
    const int result = AttemptLoad(window);
    if (result == 1) RedrawTopTen(window);
    if (result == HALL_OF_FAME_BUSY) StartWaiting(window);
}

void FinishHallOfFameSave(HWND window)
{
    StopWaiting();
    HallOfFameWaiting.loadPending = 0;
    if (!HallOfFameWaiting.savePending) return;
    HallOfFameWaiting.savePending = 0;
    // The last chance: the lock is waited for a few seconds, as long as no
    // neighbour holds it for ever.
    if (SaveTable(HALL_OF_FAME_FILE, HallOfFame, &HallOfFameLastSeen, true) != 1)
        MessageBox(window, "File write failed.", "Fatal Error", MB_OK);
}
