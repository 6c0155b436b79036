// The memory file system: descriptors are indexes into a table of open files,
// a write goes to the file's bytes at once, a rename replaces its target; one
// copy of the program alone, so a lock is always had.
#include "platform/files/MemoryFiles.h"

#include "platform/Files.h"

#include <algorithm>
#include <set>
#include <cerrno>
#include <cstring>

namespace memoryfiles {

namespace {

// A descriptor keeps a path, not bytes: every call looks the path up in files again, so after a
// rename onto that path it reaches the bytes that were moved there.
struct OpenFile {
    std::string path;
    bool writing = false;
    std::size_t position = 0;
    bool open = false;
    // Set by Write and Truncate, even by a Write that is made to fail; Close reads it.
    bool wrote = false;
};

std::map<std::string, Bytes> files;
std::set<std::string> folders;
std::vector<OpenFile> openFiles;
FileService previous;
int failCountdown[static_cast<int>(Operation::COUNT)];
long failPartial;
long writeLimit;
bool failureHappened;
unsigned long long nameCounter;

// Each call uses up one count. With a countdown of 3, two calls return false (3 to 2, 2 to 1) and
// the third reaches 0 and fails; the counter then rests at 0, so a planned failure happens once.
// Where a caller places this check decides which of its calls are counted.
bool Fails(Operation operation)
{
    int& countdown = failCountdown[static_cast<int>(operation)];
    if (countdown == 0) return false;
    if (--countdown != 0) return false;
    failureHappened = true;
    return true;
}

// The pointer leads into openFiles, so it must not be kept across NewDescriptor, whose push_back
// may move the table.
OpenFile* FileOf(int file)
{
    if (file < 0 || file >= static_cast<int>(openFiles.size()) || !openFiles[file].open) return nullptr;
    return &openFiles[file];
}

// Slots are not reused: a closed descriptor stays invalid until Install empties the table.
int NewDescriptor(const std::string& path, bool writing)
{
    openFiles.push_back(OpenFile{path, writing, 0, true, false});
    return static_cast<int>(openFiles.size()) - 1;
}

// A path's folder, "" for the current one (always there).
std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    // "a/b/c" gives "a/b"; "c" gives "".
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

bool FolderExists(const std::string& folder)
{
    return folder.empty() || folders.count(folder) == 1;
}

int OpenRead(const char* path)
{
    // The countdown comes first, so an attempt to open a missing file is counted too.
    if (Fails(Operation::OpenRead) || files.find(path) == files.end()) return -1;
    return NewDescriptor(path, false);
}

long Read(int file, void* buffer, long size)
{
    OpenFile* f = FileOf(file);
    if (f == nullptr || Fails(Operation::Read)) return -1;
    const Bytes& bytes = files[f->path];
    // The min keeps the unsigned subtraction from wrapping when the file was cut below position:
    // 10 bytes and position 12 leave 0, which reads as the end of the file.
    const std::size_t left = bytes.size() - std::min(bytes.size(), f->position);
    const std::size_t count = std::min(left, static_cast<std::size_t>(size));
    if (count > 0) std::memcpy(buffer, bytes.data() + f->position, count);
    f->position += count;
    return static_cast<long>(count);
}

int OpenWrite(const char* path)
{
    if (Fails(Operation::OpenWrite)) {
        errno = EACCES;
        return -1;
    }
    if (files.find(path) == files.end()) {
        errno = ENOENT;
        return -1;
    }
    return NewDescriptor(path, true);
}

int Lock(int file, const char*, int)
{
    return FileOf(file) == nullptr ? 0 : 1;  // one copy alone: always free
}

int CreateNew(const char* path, int)
{
    // These refusals come before the countdown, so only a call that would otherwise succeed uses
    // it up.
    if (files.find(path) != files.end() || folders.count(path) == 1) {
        errno = EEXIST;
        return -1;
    }
    if (!FolderExists(FolderOf(path))) {
        errno = ENOENT;
        return -1;
    }
    if (Fails(Operation::CreateNew)) {
        errno = ENOSPC;  // not a refusal of the folder, which a write in place would answer
        return -1;
    }
    files[path].clear();
    return NewDescriptor(path, true);
}

long Write(int file, long offset, const void* data, long size)
{
    OpenFile* f = FileOf(file);
    if (f == nullptr || !f->writing) return -1;
    long count = size;
    // Of 100 bytes with failPartial 30, a failing call stores 30 and returns -1; with writeLimit
    // 30 instead, it stores 30 and returns 30, and the caller has to write the rest.
    const bool fails = Fails(Operation::Write);
    if (fails)
        count = std::min(size, failPartial);
    else if (writeLimit > 0)
        count = std::min(size, writeLimit);
    f->wrote = true;
    Bytes& bytes = files[f->path];
    const auto at = static_cast<std::size_t>(offset);
    // Only ever grows the file. Four bytes at offset 10 of a 6-byte file make it 14 long, with
    // zeros in bytes 6 to 9.
    if (bytes.size() < at + static_cast<std::size_t>(count)) bytes.resize(at + static_cast<std::size_t>(count));
    if (count > 0) std::memcpy(bytes.data() + at, data, static_cast<std::size_t>(count));
    return fails ? -1 : count;
}

long ReadAt(int file, long offset, void* buffer, long size)
{
    OpenFile* f = FileOf(file);
    // Shares the Read countdown, but leaves position alone.
    if (f == nullptr || offset < 0 || Fails(Operation::Read)) return -1;
    const Bytes& bytes = files[f->path];
    const auto at = static_cast<std::size_t>(offset);
    const std::size_t left = bytes.size() - std::min(bytes.size(), at);
    const std::size_t count = std::min(left, static_cast<std::size_t>(size));
    if (count > 0) std::memcpy(buffer, bytes.data() + at, count);
    return static_cast<long>(count);
}

int Truncate(int file, long size)
{
    OpenFile* f = FileOf(file);
    if (f == nullptr || !f->writing) return -1;
    f->wrote = true;
    files[f->path].resize(static_cast<std::size_t>(size));
    return 0;
}

int Flush(int file)
{
    if (FileOf(file) == nullptr || Fails(Operation::Flush)) return -1;
    return 0;
}

int Close(int file)
{
    OpenFile* f = FileOf(file);
    if (f == nullptr) return -1;
    // Closed before the planned failure is looked at, so a Close that fails still gives up the
    // descriptor.
    f->open = false;
    // Only a close after writes can report data that failed to reach the disk.
    if (!f->wrote) return 0;
    return Fails(Operation::Close) ? -1 : 0;
}

int Rename(const char* from, const char* to)
{
    auto found = files.find(from);
    if (found == files.end() || !FolderExists(FolderOf(to)) || Fails(Operation::Rename)) return -1;
    // The bytes are taken out and the old entry erased before the target is assigned, so renaming
    // a file to its own name keeps its contents.
    Bytes moved = std::move(found->second);
    files.erase(found);
    files[to] = std::move(moved);
    return 0;
}

int Remove(const char* path)
{
    if (Fails(Operation::Remove)) return -1;
    return files.erase(path) == 1 ? 0 : -1;
}

int SyncFolder(const char*)
{
    return 0;
}

int Resolve(const char* path, char* buffer, int size)
{
    // No links here.
    const std::size_t length = std::strlen(path);
    // The 1 is for the terminating zero: a path of 7 characters needs a buffer of 8.
    if (length + 1 > static_cast<std::size_t>(size)) return -1;
    std::memcpy(buffer, path, length + 1);
    return 0;
}

// A save that fails removes its own temporary file; nothing is ever killed here.
void RemoveStale(const char*) {}

unsigned long long RandomNumber()
{
    // Starts again at 1 after each Install, so a run can be repeated exactly.
    return ++nameCounter;
}

int MakeFolder(const char* path)
{
    if (folders.count(path) == 1) return 0;
    if (files.find(path) != files.end()) {
        errno = EEXIST;
        return -1;
    }
    if (!FolderExists(FolderOf(path))) {
        errno = ENOENT;
        return -1;
    }
    folders.insert(path);
    return 0;
}

int ListFolder(const char* path, std::vector<std::string>& names)
{
    // Files in the current folder are stored without "./", and FolderOf gives "" for them.
    const std::string folder = std::strcmp(path, ".") == 0 ? std::string() : std::string(path);
    if (!FolderExists(folder)) {
        errno = ENOENT;
        return -1;
    }
    // Cleared only once the folder is known, so a failed call leaves names as it was. For "a", the
    // file "a/x" is listed as "x", while "a/b/y" is passed over because its folder is "a/b".
    names.clear();
    // The map is sorted by path, so the names come sorted.
    for (const auto& [name, bytes] : files)
        if (FolderOf(name) == folder) names.push_back(folder.empty() ? name : name.substr(folder.size() + 1));
    return 0;
}

}  // namespace

void Install()
{
    // There is room for one earlier service, so each Install needs its Uninstall before the next.
    previous = ::Files();
    files.clear();
    folders.clear();
    openFiles.clear();
    std::fill(std::begin(failCountdown), std::end(failCountdown), 0);
    failPartial = 0;
    writeLimit = 0;
    failureHappened = false;
    nameCounter = 0;
    // Lock serves as tryLock as well, since it never waits.
    UseFiles({
        .openRead = OpenRead,
        .read = Read,
        .openWrite = OpenWrite,
        .lock = Lock,
        .createNew = CreateNew,
        .write = Write,
        .truncate = Truncate,
        .flush = Flush,
        .close = Close,
        .rename = Rename,
        .remove = Remove,
        .syncFolder = SyncFolder,
        .resolve = Resolve,
        .removeStale = RemoveStale,
        .randomNumber = RandomNumber,
        .tryLock = Lock,
        .readAt = ReadAt,
        .makeFolder = MakeFolder,
        .listFolder = ListFolder,
    });
}

void Uninstall()
{
    // The files are kept, and can still be looked at through Files() until the next Install.
    UseFiles(previous);
}

std::map<std::string, Bytes>& Files()
{
    // The live map: changes made through it touch no countdown and need no folder.
    return files;
}

void FailAt(Operation operation, int countdown, long partialBytes)
{
    failCountdown[static_cast<int>(operation)] = countdown;
    if (operation == Operation::Write) failPartial = partialBytes;
}

void LimitWrites(long bytes)
{
    writeLimit = bytes;
}

bool FailureHappened()
{
    // Stays true until the next Install; a new FailAt does not reset it.
    return failureHappened;
}

}  // namespace memoryfiles
