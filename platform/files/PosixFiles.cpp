// The operating system's files (POSIX): what a save needs to stay safe against
// other copies, planted links and pipes, file size limits and a killed process.
#include "platform/files/PosixFiles.h"

#include <algorithm>
#include <cerrno>
#include <cstddef>  // before sys/random.h, which in some C libraries needs size_t and does not include it
#include <csignal>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A lock held by another save is given up on after this long: a save takes
// milliseconds, and no neighbour holding the file's lock may stop the program.
constexpr int LOCK_WAIT_MS = 2000;
constexpr int LOCK_POLL_MS = 2;
// A temporary file this old whose writer holds no lock on it was left by a
// save that was killed.
constexpr time_t STALE_SECONDS = 60;
constexpr int LINK_HOPS = 40;

std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool SameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

int SystemOpenRead(const char* path)
{
    // Looked at before it is opened: a pipe or a device is never opened.
    struct stat named {};
    if (::stat(path, &named) != 0) return -1;
    if (!S_ISREG(named.st_mode)) {
        errno = EINVAL;
        return -1;
    }
    // Should a pipe be put there in between, O_NONBLOCK keeps it from holding
    // the program, and the check below refuses it.
    const int file = ::open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (file < 0) return -1;
    struct stat opened {};
    if (::fstat(file, &opened) != 0 || !S_ISREG(opened.st_mode)) {
        ::close(file);
        errno = EINVAL;
        return -1;
    }
    return file;
}

long SystemRead(int file, void* buffer, long size)
{
    for (;;) {
        const ssize_t got = ::read(file, buffer, static_cast<std::size_t>(size));
        if (got >= 0 || errno != EINTR) return static_cast<long>(got);
    }
}

int SystemOpenWrite(const char* path)
{
    struct stat named {};
    if (::lstat(path, &named) != 0) return -1;  // ENOENT when there is no file yet
    if (!S_ISREG(named.st_mode)) {
        errno = EEXIST;  // something else has the name: not ours to replace
        return -1;
    }
    const int flags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
    int file = ::open(path, O_RDWR | flags);
    if (file < 0 && errno == EACCES) file = ::open(path, O_WRONLY | flags);  // written, not read back
    if (file < 0) return -1;
    struct stat opened {};
    if (::fstat(file, &opened) != 0 || !S_ISREG(opened.st_mode)) {
        ::close(file);
        errno = EEXIST;
        return -1;
    }
    return file;
}

int LockWithin(int file, const char* path, int exclusive, int waitMs)
{
    const int operation = (exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB;
    for (int waited = 0; ::flock(file, operation) != 0;) {
        if (errno == EINTR) continue;
        if (errno != EWOULDBLOCK || waited >= waitMs) return 0;
        const timespec pause{0, LOCK_POLL_MS * 1000000L};
        ::nanosleep(&pause, nullptr);
        waited += LOCK_POLL_MS;
    }
    if (!exclusive) return 1;
    // A save that held the lock before may have put a new file at path.
    struct stat held {
    }, named{};
    if (::fstat(file, &held) != 0 || ::lstat(path, &named) != 0 || !SameFile(held, named)) return -1;
    return 1;
}

int SystemLock(int file, const char* path, int exclusive)
{
    return LockWithin(file, path, exclusive, LOCK_WAIT_MS);
}

int SystemTryLock(int file, const char* path, int exclusive)
{
    return LockWithin(file, path, exclusive, 0);
}

int SystemCreateNew(const char* path, int like)
{
    const int file = ::open(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (file < 0) return -1;
    // Held until the file is closed, so that no other copy takes it for stale.
    ::flock(file, LOCK_EX | LOCK_NB);
    struct stat old {};
    if (like >= 0 && ::fstat(like, &old) == 0) {
        // The owner can be kept only by root, the group by its members; the
        // permissions always.
        if (::fchown(file, old.st_uid, old.st_gid) != 0) {
            const int groupKept = ::fchown(file, static_cast<uid_t>(-1), old.st_gid);
            static_cast<void>(groupKept);  // else the file is this user's, in this user's group
        }
        ::fchmod(file, old.st_mode & 0777);
    }
    return file;
}

long SystemWrite(int file, long offset, const void* data, long size)
{
    // Beyond the process's file size limit the system would write part of the
    // data and send SIGXFSZ, which ends the program: the write fails whole instead.
    struct rlimit limit {};
    if (::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY &&
        static_cast<rlim_t>(offset) + static_cast<rlim_t>(size) > limit.rlim_cur) {
        errno = EFBIG;
        return -1;
    }
    // Should the limit be lowered in between, the signal is ignored and the
    // write fails with EFBIG.
    struct sigaction ignore {
    }, previous{};
    ignore.sa_handler = SIG_IGN;
    ::sigemptyset(&ignore.sa_mask);
    const bool ignoring = ::sigaction(SIGXFSZ, &ignore, &previous) == 0;
    ssize_t put;
    do put = ::pwrite(file, data, static_cast<std::size_t>(size), static_cast<off_t>(offset));
    while (put < 0 && errno == EINTR);
    const int saved = errno;
    if (ignoring) ::sigaction(SIGXFSZ, &previous, nullptr);
    errno = saved;
    return static_cast<long>(put);
}

long SystemReadAt(int file, long offset, void* buffer, long size)
{
    for (;;) {
        const ssize_t got = ::pread(file, buffer, static_cast<std::size_t>(size), static_cast<off_t>(offset));
        if (got >= 0 || errno != EINTR) return static_cast<long>(got);
    }
}

int SystemTruncate(int file, long size)
{
    int result;
    do result = ::ftruncate(file, static_cast<off_t>(size));
    while (result != 0 && errno == EINTR);
    return result;
}

int SystemFlush(int file)
{
    return ::fsync(file);
}
int SystemClose(int file)
{
    return ::close(file);
}
int SystemRename(const char* from, const char* to)
{
    return ::rename(from, to);
}
int SystemRemove(const char* path)
{
    return ::unlink(path);
}

int SystemSyncFolder(const char* path)
{
    const int folder = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) return -1;
    const int result = ::fsync(folder);
    ::close(folder);
    return result;
}

int SystemResolve(const char* path, char* buffer, int size)
{
    // Only the last part of the path is followed: the folders on the way are
    // the system's to resolve, and the file is replaced in the folder it is in.
    std::string current = path;
    int hops = 0;
    for (;;) {
        struct stat named {};
        if (::lstat(current.c_str(), &named) != 0) {
            if (errno != ENOENT) return -1;
            break;  // a link to a file yet to be made makes it there
        }
        if (!S_ISLNK(named.st_mode)) break;
        if (++hops > LINK_HOPS) {
            errno = ELOOP;
            return -1;
        }
        char link[4096];
        const ssize_t length = ::readlink(current.c_str(), link, sizeof link);
        if (length < 0) return -1;
        if (length == static_cast<ssize_t>(sizeof link)) {
            errno = ENAMETOOLONG;
            return -1;
        }
        std::string next(link, static_cast<std::size_t>(length));
        if (next.empty() || next[0] != '/') {
            if (current.find('/') != std::string::npos) next = FolderOf(current) + "/" + next;
        }
        current = next;
    }
    if (current.size() + 1 > static_cast<std::size_t>(size)) {
        errno = ENAMETOOLONG;
        return -1;
    }
    std::memcpy(buffer, current.c_str(), current.size() + 1);
    return 0;
}

void SystemRemoveStale(const char* path)
{
    const std::string target = path;
    const std::string folder = FolderOf(target);
    const std::size_t slash = target.rfind('/');
    const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
    DIR* listing = ::opendir(folder.c_str());
    if (listing == nullptr) return;
    const time_t now = ::time(nullptr);
    while (const dirent* entry = ::readdir(listing)) {
        if (!IsTempFileName(entry->d_name, base)) continue;
        const std::string name = folder + "/" + entry->d_name;
        struct stat named {};
        if (::lstat(name.c_str(), &named) != 0 || !S_ISREG(named.st_mode) || now - named.st_mtime < STALE_SECONDS) continue;
        const int file = ::open(name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (file < 0) continue;
        // Removed only under its lock: a copy still writing it holds the lock.
        struct stat opened {};
        if (::fstat(file, &opened) == 0 && SameFile(opened, named) && ::flock(file, LOCK_EX | LOCK_NB) == 0) ::unlink(name.c_str());
        ::close(file);
    }
    ::closedir(listing);
}

int SystemMakeFolder(const char* path)
{
    if (::mkdir(path, 0777) == 0) return 0;
    const int reason = errno;
    struct stat named {};
    if (reason == EEXIST && ::stat(path, &named) == 0 && S_ISDIR(named.st_mode)) return 0;
    errno = reason;
    return -1;
}

int SystemListFolder(const char* path, std::vector<std::string>& names)
{
    DIR* listing = ::opendir(path);
    if (listing == nullptr) return -1;
    names.clear();
    const std::string folder = path;
    while (const dirent* entry = ::readdir(listing)) {
        struct stat named {};
        const std::string name = folder + "/" + entry->d_name;
        if (::lstat(name.c_str(), &named) == 0 && S_ISREG(named.st_mode)) names.emplace_back(entry->d_name);
    }
    ::closedir(listing);
    std::sort(names.begin(), names.end());
    return 0;
}

unsigned long long SystemRandomNumber()
{
    // getentropy rather than getrandom: every C library here has it (the
    // page's too, from the browser's randomness).
    unsigned long long number = 0;
    if (::getentropy(&number, sizeof number) == 0) return number;
    // Without the system's randomness, still different in every process and call.
    static unsigned long long counter;
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return (static_cast<unsigned long long>(now.tv_nsec) << 20) ^ static_cast<unsigned long long>(now.tv_sec) ^
           (static_cast<unsigned long long>(::getpid()) << 40) ^ ++counter * 0x9E3779B97F4A7C15ULL;
}

}  // namespace

FileService PosixFiles()
{
    return {
        .openRead = SystemOpenRead,
        .read = SystemRead,
        .openWrite = SystemOpenWrite,
        .lock = SystemLock,
        .createNew = SystemCreateNew,
        .write = SystemWrite,
        .truncate = SystemTruncate,
        .flush = SystemFlush,
        .close = SystemClose,
        .rename = SystemRename,
        .remove = SystemRemove,
        .syncFolder = SystemSyncFolder,
        .resolve = SystemResolve,
        .removeStale = SystemRemoveStale,
        .randomNumber = SystemRandomNumber,
        .tryLock = SystemTryLock,
        .readAt = SystemReadAt,
        .makeFolder = SystemMakeFolder,
        .listFolder = SystemListFolder,
    };
}
