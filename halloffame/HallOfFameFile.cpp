// Reading and writing the Hall of Fame file through the installed file
// service: the lock, the merge with a second copy's save, the temporary file
// and its rename, the write in place where the folder takes no file; and the
// table's load and save at window creation and after a game.
#include "halloffame/HallOfFameFile.h"

#include "halloffame/HallOfFameImage.h"
#include "platform/Files.h"
#include "platform/MessageBox.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

constexpr int PATH_SIZE = 4096;
// Tries at locking the file while other copies keep replacing it.
constexpr int LOCK_TRIES = 20;

void MarkAsSeen(const HallOfFameEntry* table)
{
    HallOfFameLastSeen.known = 1;
    std::memcpy(HallOfFameLastSeen.rows, table, sizeof HallOfFameLastSeen.rows);
}

// Reads the file's bytes from its start and lays them over table.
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
    std::uint8_t image[HALL_OF_FAME_IMAGE_SIZE];
    const int made = DecodeTextMode(bytes, static_cast<int>(count), image, HALL_OF_FAME_IMAGE_SIZE);
    ImageToTable(image, made, table);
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

// Opens the file a save replaces and takes its lock. old receives the file
// (-1 when there is none yet) and locked whether the lock is held; false when
// the file is there but cannot be written (or is not a plain file).
bool OpenAndLock(const char* target, int& old, bool& locked)
{
    for (int attempt = 0;; ++attempt) {
        old = Files().openWrite(target);
        locked = false;
        if (old < 0) return errno == ENOENT;
        if (attempt == LOCK_TRIES) return true;  // replaced again and again: saved without the lock
        const int got = Files().lock(old, target, 1);
        if (got >= 0) {
            locked = got > 0;
            return true;
        }
        // Another copy put a new file in place of the one locked: lock that one.
        Files().close(old);
    }
}

// Rewrites the file in place: the whole new content over the old, then cut to
// its length. A process killed in between leaves the new table followed by
// bytes of the old, which a load does not reach (but for a last byte 0x0D of
// the new table met by a 0x0A of the old, which makes it 0x0A).
bool WriteInPlace(int old, const std::uint8_t* bytes, long count)
{
    return WriteAll(old, bytes, count) && Files().truncate(old, count) == 0 && Files().flush(old) == 0;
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
    const int file = Files().openRead(path);
    if (file < 0) return 0;
    // A file written in place is whole only outside a save; without the lock
    // it is read all the same.
    Files().lock(file, path, 0);
    HallOfFameEntry read[HALL_OF_FAME_ROWS];
    std::memcpy(read, table, sizeof read);
    const int ok = ReadTable(file, read);
    Files().close(file);
    if (ok) std::memcpy(table, read, sizeof read);
    return ok;
}

int WriteHallOfFameFile(const char* path, HallOfFameEntry* table, const HallOfFameEntry* lastSeen)
{
    // A link is written through: the file it leads to is replaced, in its own
    // folder, and the link stays.
    char target[PATH_SIZE];
    if (Files().resolve(path, target, sizeof target) != 0) return 0;
    int old = -1;
    bool locked = false;
    if (!OpenAndLock(target, old, locked)) return 0;

    HallOfFameEntry saved[HALL_OF_FAME_ROWS];
    std::memcpy(saved, table, sizeof saved);
    // Only a file read whole under the lock can be merged; any other is
    // replaced by this copy's table.
    if (locked && lastSeen != nullptr) {
        HallOfFameEntry onDisk[HALL_OF_FAME_ROWS];
        MakeFreshHallOfFame(onDisk);
        if (ReadTable(old, onDisk) && !SameImage(onDisk, lastSeen)) MergeHallOfFame(onDisk, lastSeen, saved);
    }
    std::uint8_t image[HALL_OF_FAME_IMAGE_SIZE];
    TableToImage(saved, image);
    std::uint8_t bytes[HALL_OF_FAME_FILE_MAX];
    const long count = EncodeTextMode(image, HALL_OF_FAME_IMAGE_SIZE, bytes);

    int createErrno = 0;
    bool ok = WriteFileSafely(target, bytes, count, old, &createErrno);
    // A folder that takes no new file (a shared score file in a folder only
    // its owner may change): the file itself is written, when it may be.
    const bool inPlace = !ok && old >= 0 && (createErrno == EACCES || createErrno == EPERM);
    if (inPlace) ok = WriteInPlace(old, bytes, count);
    // The close releases the lock; it can only report a failed write of the
    // file written in place.
    if (old >= 0 && Files().close(old) != 0 && inPlace) ok = false;
    if (ok) std::memcpy(table, saved, sizeof saved);
    return ok ? 1 : 0;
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
    MarkAsSeen(HallOfFame);
    return 1;
}

int SaveHallOfFame(HWND window)
{
    // On failure the table in memory stays as it is and goes on being used; on
    // success it is what the file holds, the rows a second copy saved included.
    if (!WriteHallOfFameFile(HALL_OF_FAME_FILE, HallOfFame, HallOfFameLastSeen.known ? HallOfFameLastSeen.rows : nullptr)) {
        MessageBox(window, "File write failed.", "Fatal Error", MB_OK);
        return 0;
    }
    MarkAsSeen(HallOfFame);
    return 1;
}
