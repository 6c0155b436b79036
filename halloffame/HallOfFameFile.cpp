// Reading and writing the Hall of Fame file through replaceable file operations.
#include "halloffame/HallOfFameFile.h"

#include "halloffame/HallOfFameImage.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

int SystemOpenRead(const char* path)
{
    // Without O_NONBLOCK a pipe of that name would hold the program here.
    const int file = ::open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (file < 0)
        return -1;
    // A directory, pipe or device of that name may open, but holds no table.
    struct stat info {};
    if (::fstat(file, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(file);
        return -1;
    }
    return file;
}

long SystemRead(int file, void* buffer, long size)
{
    for (;;) {
        const ssize_t got = ::read(file, buffer, static_cast<std::size_t>(size));
        if (got >= 0 || errno != EINTR)
            return static_cast<long>(got);
    }
}

int SystemOpenWrite(const char* path)
{
    return ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
}

long SystemWrite(int file, const void* data, long size)
{
    for (;;) {
        const ssize_t put = ::write(file, data, static_cast<std::size_t>(size));
        if (put >= 0 || errno != EINTR)
            return static_cast<long>(put);
    }
}

int SystemFlush(int file) { return ::fsync(file); }
int SystemClose(int file) { return ::close(file); }
int SystemRename(const char* from, const char* to) { return std::rename(from, to); }
int SystemRemove(const char* path) { return ::unlink(path); }

}  // namespace

HallOfFameFileSystem SystemFileSystem()
{
    return {SystemOpenRead, SystemRead, SystemOpenWrite, SystemWrite,
            SystemFlush,    SystemClose, SystemRename,   SystemRemove};
}

HallOfFameFileSystem HallOfFameFiles = SystemFileSystem();

int HallOfFameFileOpens(const char* path)
{
    const int file = HallOfFameFiles.openRead(path);
    if (file < 0)
        return 0;
    HallOfFameFiles.close(file);
    return 1;
}

int ReadHallOfFameFile(const char* path, HallOfFameEntry* table)
{
    const int file = HallOfFameFiles.openRead(path);
    if (file < 0)
        return 0;
    // 400 file bytes always make the 200 image bytes; what lies beyond is
    // never looked at.
    std::uint8_t bytes[HALL_OF_FAME_FILE_MAX];
    long count = 0;
    bool failed = false;
    while (count < HALL_OF_FAME_FILE_MAX) {
        const long got = HallOfFameFiles.read(file, bytes + count, HALL_OF_FAME_FILE_MAX - count);
        if (got < 0 || got > HALL_OF_FAME_FILE_MAX - count) {
            failed = true;
            break;
        }
        if (got == 0)
            break;
        count += got;
    }
    HallOfFameFiles.close(file);
    if (failed)
        return 0;
    std::uint8_t image[HALL_OF_FAME_IMAGE_SIZE];
    const int made = DecodeTextMode(bytes, static_cast<int>(count), image, HALL_OF_FAME_IMAGE_SIZE);
    ImageToTable(image, made, table);
    return 1;
}

void HallOfFameTempPath(const char* path, char* buffer, int size)
{
    std::snprintf(buffer, static_cast<std::size_t>(size), "%s.%ld.tmp", path, static_cast<long>(::getpid()));
}

int WriteHallOfFameFile(const char* path, const HallOfFameEntry* table)
{
    std::uint8_t image[HALL_OF_FAME_IMAGE_SIZE];
    TableToImage(table, image);
    std::uint8_t bytes[HALL_OF_FAME_FILE_MAX];
    const long count = EncodeTextMode(image, HALL_OF_FAME_IMAGE_SIZE, bytes);

    char tempPath[4096];
    HallOfFameTempPath(path, tempPath, sizeof tempPath);
    const int file = HallOfFameFiles.openWrite(tempPath);
    if (file < 0)
        return 0;
    bool ok = true;
    long done = 0;
    while (ok && done < count) {
        const long put = HallOfFameFiles.write(file, bytes + done, count - done);
        if (put <= 0 || put > count - done)
            ok = false;
        else
            done += put;
    }
    if (ok && HallOfFameFiles.flush(file) != 0)
        ok = false;
    // A close can report a write that failed late; it counts like any other.
    if (HallOfFameFiles.close(file) != 0)
        ok = false;
    if (ok && HallOfFameFiles.rename(tempPath, path) != 0)
        ok = false;
    if (!ok)
        HallOfFameFiles.remove(tempPath);
    return ok ? 1 : 0;
}
