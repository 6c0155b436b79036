// The file service: files written safely and read whole, folders made and
// listed, the names of temporary files, on the operating system's files and on
// the memory ones alike; the try-lock on the system's.
#include "platform/Files.h"

#include "platform/files/MemoryFiles.h"
#include "platform/files/PosixFiles.h"

#include <gtest/gtest.h>

#include <cstring>

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<unsigned char>;

Bytes BytesOf(const std::string& text)
{
    return Bytes(text.begin(), text.end());
}

bool Put(const char* path, const std::string& text)
{
    return WriteFileSafely(path, text.data(), static_cast<long>(text.size()));
}

std::vector<std::string> Listed(const char* folder)
{
    std::vector<std::string> names{"stale"};
    EXPECT_EQ(Files().listFolder(folder, names), 0) << folder;
    return names;
}

// Each test in a fresh empty directory, with the service it is given.
class FilesTest : public testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/handstack-files-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        folder = pattern;
        previous = fs::current_path();
        fs::current_path(folder);
        memory = std::string(GetParam()) == "memory";
        if (memory)
            memoryfiles::Install();
        else
            UseFiles(PosixFiles());
    }
    void TearDown() override
    {
        if (memory) memoryfiles::Uninstall();
        UseFiles(PosixFiles());
        fs::current_path(previous);
        fs::remove_all(folder);
    }
    bool memory = false;
    fs::path folder, previous;
};

TEST_P(FilesTest, WritesSafelyAndReadsWhole)
{
    ASSERT_EQ(Files().makeFolder("replays"), 0);
    ASSERT_TRUE(Put("replays/one", "first"));
    ASSERT_TRUE(Put("replays/one", "second, longer"));  // replaces
    ASSERT_TRUE(Put("replays/two", ""));
    Bytes bytes;
    ASSERT_TRUE(ReadWholeFile("replays/one", bytes, 100));
    EXPECT_EQ(bytes, BytesOf("second, longer"));
    ASSERT_TRUE(ReadWholeFile("replays/two", bytes, 100));
    EXPECT_TRUE(bytes.empty());
    // No temporary file is left beside them.
    EXPECT_EQ(Listed("replays"), (std::vector<std::string>{"one", "two"}));
}

TEST_P(FilesTest, ReadWholeRefusesMissingAndOversizedFiles)
{
    ASSERT_TRUE(Put("ten", "0123456789"));
    Bytes bytes;
    EXPECT_TRUE(ReadWholeFile("ten", bytes, 10));
    EXPECT_FALSE(ReadWholeFile("ten", bytes, 9));
    EXPECT_FALSE(ReadWholeFile("missing", bytes, 10));
}

TEST_P(FilesTest, WriteIntoAMissingFolderFailsAndMakesNothing)
{
    EXPECT_FALSE(Put("nowhere/file", "x"));
    EXPECT_EQ(Listed("."), std::vector<std::string>{});
    std::vector<std::string> names;
    EXPECT_EQ(Files().listFolder("nowhere", names), -1);
}

// A write that fails at any step leaves the old file whole and no temporary.
struct Fault {
    const char* what;
    void (*inject)(FileService&);
};

TEST_P(FilesTest, FailedWriteLeavesTheOldFile)
{
    const Fault faults[] = {
        {"create", [](FileService& f) { f.createNew = [](const char*, int) { return errno = ENOSPC, -1; }; }},
        {"write", [](FileService& f) { f.write = [](int, long, const void*, long) -> long { return -1; }; }},
        {"flush", [](FileService& f) { f.flush = [](int) { return -1; }; }},
        {"rename", [](FileService& f) { f.rename = [](const char*, const char*) { return -1; }; }},
    };
    ASSERT_TRUE(Put("file", "old"));
    const FileService working = Files();
    for (const Fault& fault : faults) {
        FileService failing = working;
        fault.inject(failing);
        UseFiles(failing);
        EXPECT_FALSE(Put("file", "new")) << fault.what;
        UseFiles(working);
        Bytes bytes;
        ASSERT_TRUE(ReadWholeFile("file", bytes, 100)) << fault.what;
        EXPECT_EQ(bytes, BytesOf("old")) << fault.what;
        EXPECT_EQ(Listed("."), std::vector<std::string>{"file"}) << fault.what;
    }
}

TEST_P(FilesTest, FoldersAreMadeOnceAndListedWithTheirFilesOnly)
{
    EXPECT_EQ(Files().makeFolder("a"), 0);
    EXPECT_EQ(Files().makeFolder("a"), 0);  // already there
    EXPECT_EQ(Files().makeFolder("a/b"), 0);
    EXPECT_EQ(Files().makeFolder("x/y"), -1);  // no parent
    ASSERT_TRUE(Put("a/zeta", "z"));
    ASSERT_TRUE(Put("a/alpha", "a"));
    ASSERT_TRUE(Put("a/b/deeper", "d"));
    EXPECT_EQ(Files().makeFolder("a/zeta"), -1);  // a file has the name
    EXPECT_EQ(Listed("a"), (std::vector<std::string>{"alpha", "zeta"}));
    EXPECT_EQ(Listed("."), std::vector<std::string>{});
}

TEST_P(FilesTest, AFileOpenForWritingReadsBackFromAnyOffset)
{
    ASSERT_TRUE(Put("file", "abcdef"));
    const int file = Files().openWrite("file");
    ASSERT_GE(file, 0);
    ASSERT_EQ(Files().write(file, 2, "XY", 2), 2);
    char buffer[16] = {};
    EXPECT_EQ(Files().readAt(file, 1, buffer, sizeof buffer), 5);
    EXPECT_STREQ(buffer, "bXYef");
    EXPECT_EQ(Files().readAt(file, 6, buffer, sizeof buffer), 0);
    EXPECT_EQ(Files().tryLock(file, "file", 1), 1);
    EXPECT_EQ(Files().close(file), 0);
}

INSTANTIATE_TEST_SUITE_P(Services, FilesTest, testing::Values("posix", "memory"),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

using PosixFilesTest = FilesTest;

// The try-lock answers at once while another holds the lock, and gets it once
// the other lets go; the listing leaves out links, pipes and folders.
TEST_P(PosixFilesTest, TryLockAndListing)
{
    ASSERT_TRUE(Put("file", "x"));
    const int holder = ::open("file", O_RDONLY);
    ASSERT_EQ(::flock(holder, LOCK_EX), 0);
    const int file = Files().openWrite("file");
    ASSERT_GE(file, 0);
    EXPECT_EQ(Files().tryLock(file, "file", 1), 0);
    EXPECT_EQ(errno, EWOULDBLOCK);
    EXPECT_EQ(Files().tryLock(file, "file", 0), 0);
    ::close(holder);
    EXPECT_EQ(Files().tryLock(file, "file", 1), 1);
    Files().close(file);
    // A file replaced since it was opened is not the one at the name.
    const int old = Files().openWrite("file");
    ASSERT_TRUE(Put("file", "y"));
    EXPECT_EQ(Files().tryLock(old, "file", 1), -1);
    Files().close(old);

    fs::create_symlink("file", "link");
    ASSERT_EQ(::mkfifo("pipe", 0644), 0);
    fs::create_directory("folder");
    EXPECT_EQ(Listed("."), std::vector<std::string>{"file"});
}

INSTANTIATE_TEST_SUITE_P(Posix, PosixFilesTest, testing::Values("posix"));

// The temporary names a write takes are the ones the stale sweep knows, and
// no other: a player's own files beside the table are never taken for them.
TEST(TempFileNames, AreKnownOnlyForTheirFile)
{
    char name[64];
    for (unsigned long long number : {0ULL, 35ULL, 36ULL, ~0ULL}) {
        TempFilePath("Handstack.scr", number, name, sizeof name);
        EXPECT_EQ(std::strlen(name), std::strlen("Handstack.scr..tmp") + 13) << name;
        EXPECT_TRUE(IsTempFileName(name, "Handstack.scr")) << name;
        EXPECT_FALSE(IsTempFileName(name, "Handstack")) << name;
    }
    TempFilePath("Handstack.scr", 36, name, sizeof name);
    EXPECT_STREQ(name, "Handstack.scr.0100000000000.tmp");  // the lowest digit first
    struct Case {
        const char* name;
        bool ours;
    };
    for (const Case& c : {
             Case{"Handstack.scr.0123456789abc.tmp", true},
             Case{"Handstack.scr.4242.tmp", true},             // an older name: a process id
             Case{"Handstack.scr.4194304.tmp", true},          // the largest process id
             Case{"Handstack.scr.backup.tmp", false},          // a player's own copy
             Case{"Handstack.scr.backupcopy12.tmp", false},    // twelve
             Case{"Handstack.scr.0123456789abcd.tmp", false},  // fourteen
             Case{"Handstack.scr.0123456789ABC.tmp", false},   // upper case is never made
             Case{"Handstack.scr.0123456789-bc.tmp", false},
             Case{"Handstack.scr.01234567890123.tmp", false},  // digits, too many for a process id
             Case{"Handstack.scr", false},
             Case{"Handstack.scr..tmp", false},
             Case{"Handstack.scr.a-b.tmp", false},
             Case{"Handstack.scr.0123456789abc.tmpx", false},
             Case{"Handstack.scr.0123456789abc.tmp.tmp", false},
             Case{"Handstack.scr0.0123456789abc.tmp", false},
             Case{"x.scr.0123456789abc.tmp", false},
         })
        EXPECT_EQ(IsTempFileName(c.name, "Handstack.scr"), c.ours) << c.name;
}

}  // namespace
