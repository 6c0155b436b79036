// The page's file service: POSIX calls on emscripten's memory file system, with
// the page's storage behind the renames and removes that make files last.
#include "platform/backends/web/WebFiles.h"

#include "platform/backends/web/WebStorage.h"
#include "platform/files/PosixFiles.h"

#include <cerrno>
#include <cstdio>
#include <map>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

// The storage keeps files under their paths from the current directory; an
// absolute path or one that climbs out is the module's alone.
bool IsStorageName(const std::string& path)
{
    if (path.empty() || path[0] == '/') return false;
    std::size_t start = 0;
    for (;;) {
        const std::size_t slash = path.find('/', start);
        const std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (part.empty() || part == "." || part == "..") return false;
        if (slash == std::string::npos) return true;
        start = slash + 1;
    }
}

// C files here, not streams: the streams bring the C++ library's locales, a
// fifth of the module.
bool ReadWhole(const char* path, std::vector<unsigned char>& bytes)
{
    std::FILE* file = std::fopen(path, "rb");
    if (file == nullptr) return false;
    unsigned char block[512];
    std::size_t count = 0;
    while ((count = std::fread(block, 1, sizeof block, file)) > 0) bytes.insert(bytes.end(), block, block + count);
    const bool read = std::ferror(file) == 0;
    std::fclose(file);
    return read;
}

int RenameIntoStorage(const char* from, const char* to)
{
    if (IsStorageName(to)) {
        std::vector<unsigned char> bytes;
        if (!ReadWhole(from, bytes)) return -1;
        if (!web::StoreFile(to, bytes)) return -1;
    }
    return std::rename(from, to);
}

int RemoveFromStorage(const char* path)
{
    if (IsStorageName(path)) web::RemoveStoredFile(path);
    return PosixFiles().remove(path);
}

// Another tab may have stored a newer file since this one read it: the
// module's copy is made the storage's again (the same file, so that a
// descriptor open on it reads the new bytes).
void RefreshFromStorage(const char* path)
{
    if (!IsStorageName(path)) return;
    std::vector<unsigned char> bytes;
    if (!web::LoadStoredFile(path, bytes)) return;
    std::vector<unsigned char> held;
    if (ReadWhole(path, held) && held == bytes) return;
    std::FILE* file = std::fopen(path, "wb");
    if (file == nullptr) return;
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
}

int OpenReadFresh(const char* path)
{
    RefreshFromStorage(path);
    return PosixFiles().openRead(path);
}

int OpenWriteFresh(const char* path)
{
    RefreshFromStorage(path);
    return PosixFiles().openWrite(path);
}

// The stored files' locks this tab holds, by descriptor: released at close.
std::map<int, std::string>& HeldLocks()
{
    static std::map<int, std::string> held;
    return held;
}

// A stored file's lock is every tab's: while one tab saves, the others wait,
// and once a tab has it, it reads what the storage holds now.
int StorageLock(int file, const char* path, int exclusive, bool wait)
{
    if (!IsStorageName(path)) return wait ? PosixFiles().lock(file, path, exclusive) : PosixFiles().tryLock(file, path, exclusive);
    if (HeldLocks().count(file) == 0) {
        if (web::LockStoredFile(path, exclusive != 0, wait) == 0) {
            errno = EWOULDBLOCK;
            return 0;
        }
        HeldLocks()[file] = path;
    }
    RefreshFromStorage(path);
    return 1;
}

int LockWaiting(int file, const char* path, int exclusive)
{
    return StorageLock(file, path, exclusive, true);
}

int LockAtOnce(int file, const char* path, int exclusive)
{
    return StorageLock(file, path, exclusive, false);
}

int CloseAndUnlock(int file)
{
    auto held = HeldLocks().find(file);
    if (held != HeldLocks().end()) {
        web::UnlockStoredFile(held->second);
        HeldLocks().erase(held);
    }
    return PosixFiles().close(file);
}

}  // namespace

void RestoreStoredFiles()
{
    for (const std::string& name : web::StoredFileNames()) {
        if (!IsStorageName(name)) continue;
        std::vector<unsigned char> bytes;
        if (!web::LoadStoredFile(name, bytes)) continue;
        // The folders on the way, each made once.
        for (std::size_t slash = name.find('/'); slash != std::string::npos; slash = name.find('/', slash + 1))
            ::mkdir(name.substr(0, slash).c_str(), 0777);
        std::FILE* file = std::fopen(name.c_str(), "wb");
        if (file == nullptr) continue;
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
    }
}

FileService WebFiles()
{
    FileService files = PosixFiles();
    files.rename = RenameIntoStorage;
    files.remove = RemoveFromStorage;
    files.openRead = OpenReadFresh;
    files.openWrite = OpenWriteFresh;
    files.lock = LockWaiting;
    files.tryLock = LockAtOnce;
    files.close = CloseAndUnlock;
    return files;
}
