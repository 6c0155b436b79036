// The installed file service, the names of temporary files, and the helpers
// for files read and written whole.
#include "platform/Files.h"

#include <algorithm>
#include <cerrno>
#include <string>
#include <cstring>

namespace {

// What an entry that installed no service gets: every operation fails, so a
// forgotten installation shows as the program's own file errors.
int NoOpen(const char*)
{
    errno = ENOSYS;
    return -1;
}
long NoRead(int, void*, long)
{
    errno = ENOSYS;
    return -1;
}
int NoLock(int, const char*, int)
{
    errno = ENOSYS;
    return 0;
}
int NoCreate(const char*, int)
{
    errno = ENOSYS;
    return -1;
}
long NoWrite(int, long, const void*, long)
{
    errno = ENOSYS;
    return -1;
}
int NoFileOperation(int)
{
    errno = ENOSYS;
    return -1;
}
int NoTruncate(int, long)
{
    errno = ENOSYS;
    return -1;
}
int NoRename(const char*, const char*)
{
    errno = ENOSYS;
    return -1;
}
int NoResolve(const char*, char*, int)
{
    errno = ENOSYS;
    return -1;
}
void NoRemoveStale(const char*) {}
unsigned long long NoRandomNumber()
{
    return 0;
}
long NoReadAt(int, long, void*, long)
{
    errno = ENOSYS;
    return -1;
}
int NoList(const char*, std::vector<std::string>&)
{
    errno = ENOSYS;
    return -1;
}

FileService installed = {
    .openRead = NoOpen,
    .read = NoRead,
    .openWrite = NoOpen,
    .lock = NoLock,
    .createNew = NoCreate,
    .write = NoWrite,
    .truncate = NoTruncate,
    .flush = NoFileOperation,
    .close = NoFileOperation,
    .rename = NoRename,
    .remove = NoOpen,
    .syncFolder = NoOpen,
    .resolve = NoResolve,
    .removeStale = NoRemoveStale,
    .randomNumber = NoRandomNumber,
    .tryLock = NoLock,
    .readAt = NoReadAt,
    .makeFolder = NoOpen,
    .listFolder = NoList,
};

// Tries at names for a temporary file; a clash is as good as impossible
// unless someone plants files at the names.
constexpr int TEMP_NAME_TRIES = 100;
constexpr int PATH_SIZE = 4096;
// A temporary file's number in base 36 and how many digits it always has; the
// older names held a process id, of at most 10 digits. Nothing else is a
// temporary: a player's Handstack.scr.backup.tmp is never swept away.
constexpr const char* BASE_36 = "0123456789abcdefghijklmnopqrstuvwxyz";
constexpr int TEMP_DIGITS = 13;
constexpr std::size_t PID_DIGITS = 10;

}  // namespace

void UseFiles(const FileService& files)
{
    installed = files;
}

const FileService& Files()
{
    return installed;
}

void TempFilePath(const char* path, unsigned long long number, char* buffer, int size)
{
    // Always 13 digits (36 to the 13th passes 2 to the 64th), so that the stale
    // sweep knows the names exactly.
    char digits[TEMP_DIGITS];
    for (char& digit : digits) {
        digit = BASE_36[number % 36];
        number /= 36;
    }
    // Cut to size as snprintf would; not snprintf itself, whose formatting
    // brings the C library's float code (3 KB gzip) into the page.
    if (size <= 0) return;
    const std::string name = std::string(path) + "." + std::string(digits, TEMP_DIGITS) + ".tmp";
    buffer[name.copy(buffer, static_cast<std::size_t>(size) - 1)] = '\0';
}

bool IsTempFileName(const std::string& name, const std::string& base)
{
    static const std::string SUFFIX = ".tmp";
    if (name.size() <= base.size() + 1 + SUFFIX.size() || name.compare(0, base.size(), base) != 0 || name[base.size()] != '.' ||
        name.compare(name.size() - SUFFIX.size(), SUFFIX.size(), SUFFIX) != 0)
        return false;
    const std::string middle = name.substr(base.size() + 1, name.size() - base.size() - 1 - SUFFIX.size());
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    const auto isBase36 = [&](char c) { return isDigit(c) || (c >= 'a' && c <= 'z'); };
    // The older names held the writing process's id.
    if (middle.size() <= PID_DIGITS && std::all_of(middle.begin(), middle.end(), isDigit)) return true;
    return middle.size() == TEMP_DIGITS && std::all_of(middle.begin(), middle.end(), isBase36);
}

bool ReadWholeFile(const char* path, std::vector<unsigned char>& bytes, long limit)
{
    const FileService& files = Files();
    const int file = files.openRead(path);
    if (file < 0) return false;
    bytes.clear();
    bool ok = true;
    unsigned char chunk[4096];
    for (;;) {
        const long got = files.read(file, chunk, sizeof chunk);
        if (got < 0 || got > static_cast<long>(sizeof chunk) || static_cast<long>(bytes.size()) + got > limit) {
            ok = false;
            break;
        }
        if (got == 0) break;
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
    files.close(file);
    return ok;
}

bool WriteAll(int file, const void* data, long size)
{
    const auto* bytes = static_cast<const unsigned char*>(data);
    long done = 0;
    while (done < size) {
        const long put = Files().write(file, done, bytes + done, size - done);
        if (put <= 0 || put > size - done) return false;
        done += put;
    }
    return true;
}

bool WriteFileSafely(const char* path, const void* data, long size, int like, int* createErrno)
{
    const FileService& files = Files();
    files.removeStale(path);
    char temp[PATH_SIZE + 32];  // room for the dot, the number and ".tmp"
    int file = -1;
    for (int attempt = 0; attempt < TEMP_NAME_TRIES && file < 0; ++attempt) {
        TempFilePath(path, files.randomNumber(), temp, sizeof temp);
        file = files.createNew(temp, like);
        if (file < 0 && errno != EEXIST) break;
    }
    if (file < 0) {
        if (createErrno != nullptr) *createErrno = errno;
        return false;
    }
    bool ok = WriteAll(file, data, size) && files.flush(file) == 0;
    // A close can report a write that failed late; it counts like any other.
    if (files.close(file) != 0) ok = false;
    if (ok && files.rename(temp, path) != 0) ok = false;
    if (!ok) {
        files.remove(temp);
        return false;
    }
    // The rename is on disk only once the folder is: a power loss must not
    // bring back the old file. The new one is in place whatever this says.
    files.syncFolder(path);
    return true;
}
