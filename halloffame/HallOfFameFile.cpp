// Reading and writing the Hall of Fame file through replaceable file
// operations: the lock, the merge with a second copy's save, the temporary
// file and its rename, and the write in place where the folder takes no file.
#include "halloffame/HallOfFameFile.h"

#include "halloffame/HallOfFameImage.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

HallOfFameFileSystem HallOfFameFiles = SystemFileSystem();

namespace {

constexpr int PATH_SIZE = 4096;
// Tries at names for the temporary file; a clash is as good as impossible
// unless someone plants files at the names.
constexpr int TEMP_NAME_TRIES = 100;
// Tries at locking the file while other copies keep replacing it.
constexpr int LOCK_TRIES = 20;
// A temporary file's number in base 36, and how many digits it always has;
// the older names held a process id, of at most 10 digits.
constexpr const char* BASE_36 = "0123456789abcdefghijklmnopqrstuvwxyz";
constexpr int TEMP_DIGITS = 13;
constexpr std::size_t PID_DIGITS = 10;

// Reads the file's bytes from its start and lays them over table.
int ReadTable(int file, HallOfFameEntry* table)
{
    // 400 file bytes always make the 200 image bytes; what lies beyond is
    // never looked at.
    std::uint8_t bytes[HALL_OF_FAME_FILE_MAX];
    long count = 0;
    while (count < HALL_OF_FAME_FILE_MAX) {
        const long got = HallOfFameFiles.read(file, bytes + count, HALL_OF_FAME_FILE_MAX - count);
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

bool WriteAll(int file, const std::uint8_t* bytes, long count)
{
    long done = 0;
    while (done < count) {
        const long put = HallOfFameFiles.write(file, done, bytes + done, count - done);
        if (put <= 0 || put > count - done) return false;
        done += put;
    }
    return true;
}

// Opens the file a save replaces and takes its lock. old receives the file
// (-1 when there is none yet) and locked whether the lock is held; false when
// the file is there but cannot be written (or is not a plain file).
bool OpenAndLock(const char* target, int& old, bool& locked)
{
    for (int attempt = 0;; ++attempt) {
        old = HallOfFameFiles.openWrite(target);
        locked = false;
        if (old < 0) return errno == ENOENT;
        if (attempt == LOCK_TRIES) return true;  // replaced again and again: saved without the lock
        const int got = HallOfFameFiles.lock(old, target, 1);
        if (got >= 0) {
            locked = got > 0;
            return true;
        }
        // Another copy put a new file in place of the one locked: lock that one.
        HallOfFameFiles.close(old);
    }
}

// Writes bytes to a new file beside target and puts it in target's place.
// createErrno receives why the new file could not be made, if it could not.
bool ReplaceFile(const char* target, int old, const std::uint8_t* bytes, long count, int& createErrno)
{
    char temp[PATH_SIZE + 32];  // room for the dot, the number and ".tmp"
    int file = -1;
    for (int attempt = 0; attempt < TEMP_NAME_TRIES && file < 0; ++attempt) {
        HallOfFameTempPath(target, HallOfFameFiles.randomNumber(), temp, sizeof temp);
        file = HallOfFameFiles.createNew(temp, old);
        if (file < 0 && errno != EEXIST) break;
    }
    if (file < 0) {
        createErrno = errno;
        return false;
    }
    bool ok = WriteAll(file, bytes, count) && HallOfFameFiles.flush(file) == 0;
    // A close can report a write that failed late; it counts like any other.
    if (HallOfFameFiles.close(file) != 0) ok = false;
    if (ok && HallOfFameFiles.rename(temp, target) != 0) ok = false;
    if (!ok) {
        HallOfFameFiles.remove(temp);
        return false;
    }
    // The rename is on disk only once the folder is: a power loss must not
    // bring back the old table. The new one is in place whatever this says.
    HallOfFameFiles.syncFolder(target);
    return true;
}

// Rewrites the file in place: the whole new content over the old, then cut to
// its length. A process killed in between leaves the new table followed by
// bytes of the old, which a load does not reach (but for a last byte 0x0D of
// the new table met by a 0x0A of the old, which makes it 0x0A).
bool WriteInPlace(int old, const std::uint8_t* bytes, long count)
{
    return WriteAll(old, bytes, count) && HallOfFameFiles.truncate(old, count) == 0 && HallOfFameFiles.flush(old) == 0;
}

}  // namespace

int HallOfFameFileOpens(const char* path)
{
    const int file = HallOfFameFiles.openRead(path);
    if (file < 0) return 0;
    HallOfFameFiles.close(file);
    return 1;
}

int ReadHallOfFameFile(const char* path, HallOfFameEntry* table)
{
    const int file = HallOfFameFiles.openRead(path);
    if (file < 0) return 0;
    // A file written in place is whole only outside a save; without the lock
    // it is read all the same.
    HallOfFameFiles.lock(file, path, 0);
    HallOfFameEntry read[HALL_OF_FAME_ROWS];
    std::memcpy(read, table, sizeof read);
    const int ok = ReadTable(file, read);
    HallOfFameFiles.close(file);
    if (ok) std::memcpy(table, read, sizeof read);
    return ok;
}

void HallOfFameTempPath(const char* path, unsigned long long number, char* buffer, int size)
{
    // Always 13 digits (36 to the 13th passes 2 to the 64th), so that the
    // stale sweep knows the names exactly.
    char digits[TEMP_DIGITS];
    for (char& digit : digits) {
        digit = BASE_36[number % 36];
        number /= 36;
    }
    std::snprintf(buffer, static_cast<std::size_t>(size), "%s.%.*s.tmp", path, TEMP_DIGITS, digits);
}

int IsHallOfFameTempName(const char* name, const char* base)
{
    const std::size_t baseLength = std::strlen(base);
    const std::size_t length = std::strlen(name);
    constexpr std::size_t SUFFIX_LENGTH = 4;  // ".tmp"
    if (length <= baseLength + 1 + SUFFIX_LENGTH || std::strncmp(name, base, baseLength) != 0 || name[baseLength] != '.' ||
        std::strcmp(name + length - SUFFIX_LENGTH, ".tmp") != 0)
        return 0;
    const char* middle = name + baseLength + 1;
    const std::size_t middleLength = length - baseLength - 1 - SUFFIX_LENGTH;
    bool digitsOnly = true;
    bool base36 = true;
    for (std::size_t k = 0; k < middleLength; ++k) {
        const char c = middle[k];
        const bool digit = c >= '0' && c <= '9';
        digitsOnly = digitsOnly && digit;
        base36 = base36 && (digit || (c >= 'a' && c <= 'z'));
    }
    // The older names held the saving process's id.
    if (digitsOnly && middleLength <= PID_DIGITS) return 1;
    return base36 && middleLength == TEMP_DIGITS ? 1 : 0;
}

int WriteHallOfFameFile(const char* path, HallOfFameEntry* table, const HallOfFameEntry* lastSeen)
{
    // A link is written through: the file it leads to is replaced, in its own
    // folder, and the link stays.
    char target[PATH_SIZE];
    if (HallOfFameFiles.resolve(path, target, sizeof target) != 0) return 0;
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

    HallOfFameFiles.removeStale(target);
    int createErrno = 0;
    bool ok = ReplaceFile(target, old, bytes, count, createErrno);
    // A folder that takes no new file (a shared score file in a folder only
    // its owner may change): the file itself is written, when it may be.
    const bool inPlace = !ok && old >= 0 && (createErrno == EACCES || createErrno == EPERM);
    if (inPlace) ok = WriteInPlace(old, bytes, count);
    // The close releases the lock; it can only report a failed write of the
    // file written in place.
    if (old >= 0 && HallOfFameFiles.close(old) != 0 && inPlace) ok = false;
    if (ok) std::memcpy(table, saved, sizeof saved);
    return ok ? 1 : 0;
}
