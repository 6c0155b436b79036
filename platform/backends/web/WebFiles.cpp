// The page's file service: the files in the module's memory, with the page's
// storage behind the renames and removes that make files last.
#include "platform/backends/web/WebFiles.h"

#include "platform/backends/web/WebStorage.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

// A file's bytes, held by its name and by the descriptors open on it: a file
// renamed over or removed stays readable through them, as on a disk.
struct File {
    Bytes bytes;
};

struct Descriptor {
    std::shared_ptr<File> file;
    bool writing = false;
    std::size_t position = 0;
    std::string lockedName;  // the stored file whose lock it holds, if any
};

std::map<std::string, std::shared_ptr<File>>& Named()
{
    static std::map<std::string, std::shared_ptr<File>> named;
    return named;
}

std::set<std::string>& Folders()
{
    static std::set<std::string> folders;
    return folders;
}

// Indexes are the descriptors; a closed one's slot is empty, and taken again.
std::vector<std::unique_ptr<Descriptor>>& Descriptors()
{
    static std::vector<std::unique_ptr<Descriptor>> descriptors;
    return descriptors;
}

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

// A path's folder, "" for the current one (always there).
std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

bool FolderExists(const std::string& folder)
{
    return folder.empty() || folder == "." || Folders().count(folder) == 1;
}

Descriptor* DescriptorOf(int file)
{
    auto& descriptors = Descriptors();
    if (file < 0 || file >= static_cast<int>(descriptors.size()) || !descriptors[file]) {
        errno = EBADF;
        return nullptr;
    }
    return descriptors[file].get();
}

int Open(std::shared_ptr<File> file, bool writing)
{
    auto& descriptors = Descriptors();
    auto descriptor = std::make_unique<Descriptor>();
    descriptor->file = std::move(file);
    descriptor->writing = writing;
    const auto free = std::find(descriptors.begin(), descriptors.end(), nullptr);
    if (free != descriptors.end()) {
        *free = std::move(descriptor);
        return static_cast<int>(free - descriptors.begin());
    }
    descriptors.push_back(std::move(descriptor));
    return static_cast<int>(descriptors.size()) - 1;
}

std::shared_ptr<File> Find(const char* path)
{
    const auto found = Named().find(path);
    return found == Named().end() ? nullptr : found->second;
}

// Another tab may have stored a newer file since this one read it: the
// module's file takes the storage's bytes (the same file, so that a
// descriptor open on it reads them).
void RefreshFromStorage(const char* path)
{
    if (!IsStorageName(path)) return;
    Bytes bytes;
    if (!web::LoadStoredFile(path, bytes)) return;
    if (!FolderExists(FolderOf(path))) return;
    std::shared_ptr<File>& file = Named()[path];
    if (!file) file = std::make_shared<File>();
    file->bytes = std::move(bytes);
}

int OpenRead(const char* path)
{
    RefreshFromStorage(path);
    std::shared_ptr<File> file = Find(path);
    if (!file) {
        errno = Folders().count(path) == 1 ? EISDIR : ENOENT;
        return -1;
    }
    return Open(std::move(file), false);
}

long Read(int file, void* buffer, long size)
{
    Descriptor* descriptor = DescriptorOf(file);
    if (descriptor == nullptr || size < 0) return -1;
    const Bytes& bytes = descriptor->file->bytes;
    const std::size_t at = std::min(descriptor->position, bytes.size());
    const std::size_t count = std::min(bytes.size() - at, static_cast<std::size_t>(size));
    if (count > 0) std::memcpy(buffer, bytes.data() + at, count);
    descriptor->position = at + count;
    return static_cast<long>(count);
}

long ReadAt(int file, long offset, void* buffer, long size)
{
    Descriptor* descriptor = DescriptorOf(file);
    if (descriptor == nullptr || offset < 0 || size < 0) {
        errno = EINVAL;
        return -1;
    }
    const Bytes& bytes = descriptor->file->bytes;
    const std::size_t at = std::min(static_cast<std::size_t>(offset), bytes.size());
    const std::size_t count = std::min(bytes.size() - at, static_cast<std::size_t>(size));
    if (count > 0) std::memcpy(buffer, bytes.data() + at, count);
    return static_cast<long>(count);
}

int OpenWrite(const char* path)
{
    RefreshFromStorage(path);
    std::shared_ptr<File> file = Find(path);
    if (!file) {
        errno = Folders().count(path) == 1 ? EISDIR : ENOENT;
        return -1;
    }
    return Open(std::move(file), true);
}

int CreateNew(const char* path, int)
{
    if (Named().count(path) == 1 || Folders().count(path) == 1) {
        errno = EEXIST;
        return -1;
    }
    if (!FolderExists(FolderOf(path))) {
        errno = ENOENT;
        return -1;
    }
    auto file = std::make_shared<File>();
    Named()[path] = file;
    return Open(std::move(file), true);
}

long Write(int file, long offset, const void* data, long size)
{
    Descriptor* descriptor = DescriptorOf(file);
    if (descriptor == nullptr) return -1;
    if (!descriptor->writing || offset < 0 || size < 0) {
        errno = descriptor->writing ? EINVAL : EBADF;
        return -1;
    }
    Bytes& bytes = descriptor->file->bytes;
    const auto at = static_cast<std::size_t>(offset);
    const auto count = static_cast<std::size_t>(size);
    if (bytes.size() < at + count) bytes.resize(at + count);
    if (count > 0) std::memcpy(bytes.data() + at, data, count);
    return size;
}

int Truncate(int file, long size)
{
    Descriptor* descriptor = DescriptorOf(file);
    if (descriptor == nullptr) return -1;
    if (!descriptor->writing || size < 0) {
        errno = descriptor->writing ? EINVAL : EBADF;
        return -1;
    }
    descriptor->file->bytes.resize(static_cast<std::size_t>(size));
    return 0;
}

// The memory keeps nothing; a file lasts from the rename that stores it.
int Flush(int file)
{
    return DescriptorOf(file) == nullptr ? -1 : 0;
}

int SyncFolder(const char*)
{
    return 0;
}

// A stored file's lock is every tab's: while one tab saves, the others wait,
// and once a tab has it, it reads what the storage holds now. Another file is
// this tab's alone, and so always free.
int Lock(int file, const char* path, int exclusive, bool wait)
{
    Descriptor* descriptor = DescriptorOf(file);
    if (descriptor == nullptr) return 0;
    if (!IsStorageName(path)) return 1;
    if (descriptor->lockedName.empty()) {
        if (web::LockStoredFile(path, exclusive != 0, wait) == 0) {
            errno = EWOULDBLOCK;
            return 0;
        }
        descriptor->lockedName = path;
    }
    RefreshFromStorage(path);
    // A writer's file renamed over meanwhile (by this tab's own save, while
    // this one waited): another file has the name now.
    return exclusive != 0 && Find(path) != descriptor->file ? -1 : 1;
}

int LockWaiting(int file, const char* path, int exclusive)
{
    return Lock(file, path, exclusive, true);
}

int LockAtOnce(int file, const char* path, int exclusive)
{
    return Lock(file, path, exclusive, false);
}

int Close(int file)
{
    Descriptor* descriptor = DescriptorOf(file);
    if (descriptor == nullptr) return -1;
    if (!descriptor->lockedName.empty()) web::UnlockStoredFile(descriptor->lockedName);
    Descriptors()[file].reset();
    return 0;
}

int Rename(const char* from, const char* to)
{
    std::shared_ptr<File> file = Find(from);
    if (!file) {
        errno = ENOENT;
        return -1;
    }
    if (!FolderExists(FolderOf(to))) {
        errno = ENOENT;
        return -1;
    }
    if (Folders().count(to) == 1) {
        errno = EISDIR;
        return -1;
    }
    // A storage that refuses the file (full) fails the rename, as a full disk would.
    if (IsStorageName(to) && !web::StoreFile(to, file->bytes)) {
        errno = ENOSPC;
        return -1;
    }
    if (IsStorageName(from) && std::strcmp(from, to) != 0) web::RemoveStoredFile(from);
    Named().erase(from);
    Named()[to] = std::move(file);
    return 0;
}

int Remove(const char* path)
{
    if (IsStorageName(path)) web::RemoveStoredFile(path);
    if (Named().erase(path) == 0) {
        errno = ENOENT;
        return -1;
    }
    return 0;
}

// No links here.
int Resolve(const char* path, char* buffer, int size)
{
    const std::size_t length = std::strlen(path);
    if (size < 0 || length + 1 > static_cast<std::size_t>(size)) {
        errno = ENAMETOOLONG;
        return -1;
    }
    std::memcpy(buffer, path, length + 1);
    return 0;
}

// A temporary file is only ever in this tab's memory, never stored: none of
// a killed tab's is left.
void RemoveStale(const char*) {}

// Temporary names need only differ within this tab.
unsigned long long RandomNumber()
{
    static unsigned long long counter = 0;
    return ++counter;
}

int MakeFolder(const char* path)
{
    if (FolderExists(path)) return 0;
    if (Named().count(path) == 1) {
        errno = EEXIST;
        return -1;
    }
    if (!FolderExists(FolderOf(path))) {
        errno = ENOENT;
        return -1;
    }
    Folders().insert(path);
    return 0;
}

int ListFolder(const char* path, std::vector<std::string>& names)
{
    const std::string folder = std::strcmp(path, ".") == 0 ? std::string() : std::string(path);
    if (!FolderExists(folder)) {
        errno = ENOENT;
        return -1;
    }
    names.clear();
    // The map is sorted by path, so the names come sorted.
    for (const auto& [name, file] : Named())
        if (FolderOf(name) == folder) names.push_back(folder.empty() ? name : name.substr(folder.size() + 1));
    return 0;
}

}  // namespace

void RestoreStoredFiles()
{
    for (const std::string& name : web::StoredFileNames()) {
        if (!IsStorageName(name)) continue;
        Bytes bytes;
        if (!web::LoadStoredFile(name, bytes)) continue;
        // The folders on the way.
        for (std::size_t slash = name.find('/'); slash != std::string::npos; slash = name.find('/', slash + 1))
            Folders().insert(name.substr(0, slash));
        auto file = std::make_shared<File>();
        file->bytes = std::move(bytes);
        Named()[name] = std::move(file);
    }
}

FileService WebFiles()
{
    return FileService{
        .openRead = OpenRead,
        .read = Read,
        .openWrite = OpenWrite,
        .lock = LockWaiting,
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
        .tryLock = LockAtOnce,
        .readAt = ReadAt,
        .makeFolder = MakeFolder,
        .listFolder = ListFolder,
    };
}
