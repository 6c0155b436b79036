// Reading and writing the Hall of Fame file: the text-mode bytes on disk, short
// and odd files, and saves that fail at every step without harming the file.
#include "halloffame/HallOfFameFile.h"

#include "halloffame/HallOfFameImage.h"
#include "platform/files/PosixFiles.h"
#include "TableHelpers.h"
#include "FileBytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
std::string Score(std::uint8_t b0, std::uint8_t b1, std::uint8_t b2, std::uint8_t b3)
{
    return std::string{static_cast<char>(b0), static_cast<char>(b1), static_cast<char>(b2), static_cast<char>(b3)};
}

// Every file test runs in its own empty directory with the system's file
// operations, whatever a test before it injected.
class HallOfFameFileTest : public testing::Test {
protected:
    void SetUp() override { UseFiles(PosixFiles()); }
    void TearDown() override { UseFiles(PosixFiles()); }

    // What lies in the directory besides the file itself: a save leaves nothing.
    std::vector<std::string> Leftovers() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(directory.Path()))
            if (entry.path().filename() != HALL_OF_FAME_FILE) names.push_back(entry.path().filename().string());
        return names;
    }

    TestDirectory directory;
};

// A table saved and read back: the exact bytes on disk and the table again.
struct SaveCase {
    const char* what;
    std::function<void(Table&)> change;
    std::size_t fileSize;
    // Bytes of the file expected at an offset; empty for none.
    std::size_t at;
    std::string bytes;
};

class HallOfFameSave : public HallOfFameFileTest, public testing::WithParamInterface<SaveCase> {};

TEST_P(HallOfFameSave, WritesTextModeAndReadsBack)
{
    Table table = FreshTable();
    GetParam().change(table);
    ASSERT_EQ(WriteHallOfFameFile(HALL_OF_FAME_FILE, table.data()), 1);
    const std::string file = ReadBytes(HALL_OF_FAME_FILE);
    EXPECT_EQ(file.size(), GetParam().fileSize);
    if (!GetParam().bytes.empty()) {
        EXPECT_EQ(file.substr(GetParam().at, GetParam().bytes.size()), GetParam().bytes);
    }
    EXPECT_TRUE(Leftovers().empty());

    ASSERT_EQ(HallOfFameFileOpens(HALL_OF_FAME_FILE), 1);
    Table back = FreshTable();
    back[9].score = 777;  // must be overwritten by the file
    ASSERT_EQ(ReadHallOfFameFile(HALL_OF_FAME_FILE, back.data()), 1);
    EXPECT_TRUE(SameTable(back, table));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HallOfFameSave,
    testing::Values(
        SaveCase{"fresh_table", [](Table&) {}, 200, 0, std::string("Guest\0\0\0\0\0\0\0\0\0\0\0", 16) + Score(0, 0, 0, 0) + "Guest"},
        SaveCase{"score_10", [](Table& t) { t[0].score = 10; }, 201, 16, Score(0x0D, 0x0A, 0, 0) + '\0' + 'G'},
        SaveCase{"score_cr_lf", [](Table& t) { t[3].score = 0x0A0D; }, 201, 76, Score(0x0D, 0x0D, 0x0A, 0) + '\0'},
        SaveCase{"score_ctrl_z",
                 [](Table& t) {
                     t[0].score = 0x041A;
                     t[9].score = 99;
                 },
                 200,
                 16,
                 Score(0x1A, 4, 0, 0)},
        SaveCase{"negative_and_extreme",
                 [](Table& t) {
                     t[0].score = INT32_MAX;
                     t[5].score = -1;
                     t[9].score = INT32_MIN;
                 },
                 200,
                 196,
                 Score(0, 0, 0, 0x80)},
        SaveCase{"every_byte_newline",
                 [](Table& t) {
                     for (auto& r : t) {
                         std::memset(&r, 0x0A, sizeof r);
                     }
                 },
                 400,
                 0,
                 "\r\n\r\n"},
        SaveCase{"name_without_zero", [](Table& t) { std::memcpy(t[2].name, "ABCDEFGHIJKLMNOP", 16); }, 200, 40, "ABCDEFGHIJKLMNOP"}),
    [](const testing::TestParamInfo<SaveCase>& info) { return info.param.what; });

// Files this program did not write: what the table holds after loading them.
struct LoadCase {
    const char* what;
    std::string file;
    std::function<void(Table&)> expect;  // applied to a fresh table
};

class HallOfFameLoad : public HallOfFameFileTest, public testing::WithParamInterface<LoadCase> {};

TEST_P(HallOfFameLoad, FillsOnlyWhatTheFileReaches)
{
    WriteBytes(HALL_OF_FAME_FILE, GetParam().file);
    Table table = FreshTable();
    ASSERT_EQ(ReadHallOfFameFile(HALL_OF_FAME_FILE, table.data()), 1);
    Table expected = FreshTable();
    GetParam().expect(expected);
    EXPECT_TRUE(SameTable(table, expected));
}

INSTANTIATE_TEST_SUITE_P(Cases, HallOfFameLoad,
                         testing::Values(LoadCase{"empty", "", [](Table&) {}},
                                         LoadCase{
                                             "one_name", std::string("Bob\0", 4), [](Table& t) { std::memcpy(t[0].name, "Bob\0", 4); }},
                                         LoadCase{"half_a_score",
                                                  std::string("Ann\0\0\0\0\0\0\0\0\0\0\0\0\0\x07\x01", 18),
                                                  [](Table& t) {
                                                      std::memset(t[0].name, 0, 16);
                                                      std::strcpy(t[0].name, "Ann");
                                                      t[0].score = 0x0107;
                                                  }},
                                         LoadCase{"lone_cr_at_end",
                                                  std::string(16, 'x') + "\r",
                                                  [](Table& t) {
                                                      std::memset(t[0].name, 'x', 16);
                                                      t[0].score = 0x0D;
                                                  }},
                                         LoadCase{"longer_than_the_table",
                                                  std::string(200, '\x01') + std::string(50, '\x02'),
                                                  [](Table& t) {
                                                      for (auto& r : t) std::memset(&r, 1, sizeof r);
                                                  }}),
                         [](const testing::TestParamInfo<LoadCase>& info) { return info.param.what; });

TEST_F(HallOfFameFileTest, NoFileIsNotThere)
{
    EXPECT_EQ(HallOfFameFileOpens(HALL_OF_FAME_FILE), 0);
    Table table = FreshTable();
    EXPECT_EQ(ReadHallOfFameFile(HALL_OF_FAME_FILE, table.data()), 0);
    EXPECT_TRUE(SameTable(table, FreshTable()));
}

TEST_F(HallOfFameFileTest, SecondSaveReplacesTheFirstWhole)
{
    Table first = FreshTable();
    for (auto& row : first) row.score = 10;  // 210 bytes
    ASSERT_EQ(WriteHallOfFameFile(HALL_OF_FAME_FILE, first.data()), 1);
    Table second = FreshTable();
    std::strcpy(second[0].name, "Second");
    second[0].score = 5;
    ASSERT_EQ(WriteHallOfFameFile(HALL_OF_FAME_FILE, second.data()), 1);
    EXPECT_EQ(ReadBytes(HALL_OF_FAME_FILE), ImageOf(second));
    EXPECT_TRUE(Leftovers().empty());
}

// A directory where the file should be: not a table to read, and no save
// replaces it.
TEST_F(HallOfFameFileTest, DirectoryOfTheFilesName)
{
    fs::create_directory(HALL_OF_FAME_FILE);
    EXPECT_EQ(HallOfFameFileOpens(HALL_OF_FAME_FILE), 0);
    Table table = FreshTable();
    EXPECT_EQ(ReadHallOfFameFile(HALL_OF_FAME_FILE, table.data()), 0);
    EXPECT_EQ(WriteHallOfFameFile(HALL_OF_FAME_FILE, table.data()), 0);
    EXPECT_TRUE(fs::is_directory(HALL_OF_FAME_FILE));
    EXPECT_TRUE(Leftovers().empty());
}

// A pipe of that name neither blocks the program nor counts as a table, and
// no save replaces it.
TEST_F(HallOfFameFileTest, PipeOfTheFilesName)
{
    ASSERT_EQ(::mkfifo(HALL_OF_FAME_FILE, 0644), 0);
    ::alarm(20);  // a pipe opened by mistake would hold the test for ever
    EXPECT_EQ(HallOfFameFileOpens(HALL_OF_FAME_FILE), 0);
    Table table = FreshTable();
    EXPECT_EQ(ReadHallOfFameFile(HALL_OF_FAME_FILE, table.data()), 0);
    EXPECT_EQ(WriteHallOfFameFile(HALL_OF_FAME_FILE, table.data()), 0);
    ::alarm(0);
    EXPECT_TRUE(fs::is_fifo(HALL_OF_FAME_FILE));
    EXPECT_TRUE(Leftovers().empty());
}

// A folder that takes no new file, the file itself writable: the file is
// rewritten in place, cut to its new length (root may create files anywhere,
// so the folder's refusal is injected; the ordinary user's case is run too).
TEST_F(HallOfFameFileTest, WrittenInPlaceWhereTheFolderTakesNoFile)
{
    Table old = FreshTable();
    for (auto& row : old) row.score = 10;  // 210 bytes
    ASSERT_EQ(WriteHallOfFameFile(HALL_OF_FAME_FILE, old.data()), 1);
    struct stat before {};
    ::stat(HALL_OF_FAME_FILE, &before);
    FileService files = PosixFiles();
    files.createNew = [](const char*, int) {
        errno = EACCES;
        return -1;
    };
    UseFiles(files);
    Table next = FreshTable();
    std::strcpy(next[0].name, "Here");
    ASSERT_EQ(WriteHallOfFameFile(HALL_OF_FAME_FILE, next.data()), 1);
    EXPECT_EQ(ReadBytes(HALL_OF_FAME_FILE), ImageOf(next));
    struct stat after {};
    ::stat(HALL_OF_FAME_FILE, &after);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_TRUE(Leftovers().empty());
}

// The in-place rewrite with one step failing: the save reads the file back
// and counts what it finds. Written whole (a truncate, a flush or a close
// failing after), it is saved; not written at all, it fails as any save; torn
// by a write failing halfway, it fails and the next save writes the whole
// table. In every case the next save leaves each row in the file once: this
// copy's own, the second copy's that was there before, and the old ones.
struct InPlaceFault {
    const char* what;
    int step;  // 0 the first write, 1 the second write (after half), 2 truncate, 3 flush, 4 close
    int saved;
};

class HallOfFameInPlaceFault : public HallOfFameFileTest, public testing::WithParamInterface<InPlaceFault> {};

TEST_P(HallOfFameInPlaceFault, CountsWhatTheFileHolds)
{
    static int failing;
    static int writes;
    failing = GetParam().step;
    writes = 0;
    // Ten rows that all differ: a torn table is told from a whole one.
    Table seen = FreshTable();
    for (int row = 0; row < HALL_OF_FAME_ROWS; ++row) {
        std::snprintf(seen[static_cast<std::size_t>(row)].name, HALL_OF_FAME_NAME_SIZE, "Old%d", row);
        seen[static_cast<std::size_t>(row)].score = 1000 - 100 * row;
    }
    Table onDisk = seen;  // a second copy has saved its row since
    EnterHallOfFameRow(onDisk.data(), "Rob", HALL_OF_FAME_NAME_SIZE, 750);
    WriteBytes(HALL_OF_FAME_FILE, FileBytesOf(onDisk));
    Table mine = seen;
    EnterHallOfFameRow(mine.data(), "Me", HALL_OF_FAME_NAME_SIZE, 950);
    Table meant = onDisk;
    EnterHallOfFameRow(meant.data(), "Me", HALL_OF_FAME_NAME_SIZE, 950);

    FileService files = PosixFiles();
    files.createNew = [](const char*, int) {
        errno = EACCES;  // the folder takes no new file
        return -1;
    };
    files.write = [](int file, long offset, const void* data, long size) -> long {
        ++writes;
        if (failing == 0 || (failing == 1 && writes == 2)) {
            errno = EIO;
            return -1;
        }
        // Half at a time, so that a second write is there to fail.
        return PosixFiles().write(file, offset, data, failing == 1 ? std::min(size, 100L) : size);
    };
    files.truncate = [](int file, long size) {
        if (failing != 2) return PosixFiles().truncate(file, size);
        errno = EIO;
        return -1;
    };
    files.flush = [](int file) {
        if (failing != 3) return PosixFiles().flush(file);
        errno = EIO;
        return -1;
    };
    files.close = [](int file) {
        const int closed = PosixFiles().close(file);
        if (failing != 4) return closed;
        errno = EIO;
        return -1;
    };
    UseFiles(files);
    HallOfFameMark mark{1, {}};
    std::memcpy(mark.rows, seen.data(), sizeof mark.rows);
    EXPECT_EQ(TryWriteHallOfFameFile(HALL_OF_FAME_FILE, mine.data(), &mark), GetParam().saved);
    if (GetParam().saved) {
        EXPECT_EQ(ReadBytes(HALL_OF_FAME_FILE), FileBytesOf(meant));
        EXPECT_TRUE(SameTable(mine, meant));
    }

    failing = -1;
    EXPECT_EQ(TryWriteHallOfFameFile(HALL_OF_FAME_FILE, mine.data(), &mark), 1);
    EXPECT_EQ(ReadBytes(HALL_OF_FAME_FILE), FileBytesOf(meant));
    EXPECT_TRUE(SameTable(mine, meant));
    EXPECT_TRUE(Leftovers().empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, HallOfFameInPlaceFault,
                         testing::Values(InPlaceFault{"first_write", 0, 0}, InPlaceFault{"write_after_half", 1, 0},
                                         InPlaceFault{"truncate", 2, 1}, InPlaceFault{"flush", 3, 1}, InPlaceFault{"close", 4, 1}),
                         [](const testing::TestParamInfo<InPlaceFault>& info) { return info.param.what; });

// With the table this copy last saw: a file that still holds it gets this
// copy's table byte for byte; one a second copy has saved since gets the
// merge. A file system that keeps no locks (ENOLCK) is merged with unlocked;
// a lock held by another is never saved past.
struct MergeCase {
    const char* what;
    bool secondCopySaved;
    int lockErrno;  // 0: the lock is had; else lock fails with it
    bool merged;
};

class HallOfFameSaveMerge : public HallOfFameFileTest, public testing::WithParamInterface<MergeCase> {};

TEST_P(HallOfFameSaveMerge, MergesOnlyWhatASecondCopySaved)
{
    Table seen = FreshTable();
    std::strcpy(seen[0].name, "Old");
    seen[0].score = 10;
    Table onDisk = seen;
    if (GetParam().secondCopySaved) {
        std::strcpy(onDisk[0].name, "You");
        onDisk[0].score = 30;
        std::strcpy(onDisk[1].name, "Old");
        onDisk[1].score = 10;
    }
    WriteBytes(HALL_OF_FAME_FILE, FileBytesOf(onDisk));
    static int lockErrno;
    lockErrno = GetParam().lockErrno;
    if (lockErrno != 0) {
        FileService files = PosixFiles();
        files.lock = [](int, const char*, int) {
            errno = lockErrno;
            return 0;
        };
        UseFiles(files);
    }
    Table mine = seen;
    std::memcpy(mine[1].name, "Old\0junk", 8);  // bytes after a zero are written as they are
    mine[1].score = 10;
    std::memcpy(mine[0].name, "Me\0\x7F", 4);
    mine[0].score = 20;
    const Table before = mine;
    if (GetParam().lockErrno == EWOULDBLOCK) {
        EXPECT_EQ(WriteHallOfFameFile(HALL_OF_FAME_FILE, mine.data(), seen.data()), 0);
        EXPECT_TRUE(SameTable(mine, before));
        EXPECT_EQ(ReadBytes(HALL_OF_FAME_FILE), FileBytesOf(onDisk));
        return;
    }
    ASSERT_EQ(WriteHallOfFameFile(HALL_OF_FAME_FILE, mine.data(), seen.data()), 1);
    if (GetParam().merged) {
        EXPECT_STREQ(mine[0].name, "You");
        EXPECT_STREQ(mine[1].name, "Me");
        EXPECT_STREQ(mine[2].name, "Old");
    } else {
        EXPECT_TRUE(SameTable(mine, before));
    }
    EXPECT_EQ(ReadBytes(HALL_OF_FAME_FILE), FileBytesOf(mine));
}

INSTANTIATE_TEST_SUITE_P(Cases, HallOfFameSaveMerge,
                         testing::Values(MergeCase{"one_copy_alone", false, 0, false}, MergeCase{"second_copy_saved", true, 0, true},
                                         MergeCase{"second_copy_saved_no_locks_kept", true, ENOLCK, true},
                                         MergeCase{"second_copy_saved_lock_held", true, EWOULDBLOCK, false}),
                         [](const testing::TestParamInfo<MergeCase>& info) { return info.param.what; });

// Whatever bytes the file holds, loading takes at most the table's 200 bytes
// and changes nothing outside it.
TEST_F(HallOfFameFileTest, RandomFilesOfEveryLengthLoad)
{
    std::mt19937 random(400);
    for (int length = 0; length <= 400; ++length) {
        std::string bytes(static_cast<std::size_t>(length), '\0');
        for (auto& b : bytes) b = static_cast<char>(random() % 3 == 0 ? "\r\n\x1A"[random() % 3] : random());
        WriteBytes(HALL_OF_FAME_FILE, bytes);
        struct {
            Table table;
            char guard[64];
        } loaded;
        loaded.table = FreshTable();
        std::memset(loaded.guard, 0x5A, sizeof loaded.guard);
        ASSERT_EQ(ReadHallOfFameFile(HALL_OF_FAME_FILE, loaded.table.data()), 1) << length;
        for (char g : loaded.guard) ASSERT_EQ(g, 0x5A) << length;

        std::uint8_t image[HALL_OF_FAME_IMAGE_SIZE];
        const int made = DecodeTextMode(reinterpret_cast<const std::uint8_t*>(bytes.data()), length, image, HALL_OF_FAME_IMAGE_SIZE);
        ASSERT_EQ(ImageOf(loaded.table).substr(0, static_cast<std::size_t>(made)),
                  std::string(reinterpret_cast<char*>(image), static_cast<std::size_t>(made)));
        ASSERT_EQ(ImageOf(loaded.table).substr(static_cast<std::size_t>(made)),
                  ImageOf(FreshTable()).substr(static_cast<std::size_t>(made)));
    }
}

// Fault injection: the step of a save that fails, and how.
long writeLimit = 0;  // bytes a failing write still puts down before it fails

struct FaultCase {
    const char* what;
    std::function<void(FileService&)> inject;
};

class HallOfFameSaveFault : public HallOfFameFileTest, public testing::WithParamInterface<FaultCase> {
protected:
    void SetUp() override
    {
        HallOfFameFileTest::SetUp();
        writeLimit = 0;
    }
    void InjectFault()
    {
        FileService files = PosixFiles();
        GetParam().inject(files);
        UseFiles(files);
    }
};

TEST_P(HallOfFameSaveFault, LeavesTheOldFileByteForByte)
{
    Table old = FreshTable();
    old[0].score = 10;
    std::strcpy(old[1].name, "Old");
    ASSERT_EQ(WriteHallOfFameFile(HALL_OF_FAME_FILE, old.data()), 1);
    const std::string before = ReadBytes(HALL_OF_FAME_FILE);

    InjectFault();
    Table next = FreshTable();
    std::strcpy(next[0].name, "New");
    next[0].score = 500;
    EXPECT_EQ(WriteHallOfFameFile(HALL_OF_FAME_FILE, next.data()), 0);
    EXPECT_EQ(ReadBytes(HALL_OF_FAME_FILE), before);
    EXPECT_TRUE(Leftovers().empty());

    // Once the fault is gone, the next save goes through.
    UseFiles(PosixFiles());
    EXPECT_EQ(WriteHallOfFameFile(HALL_OF_FAME_FILE, next.data()), 1);
    EXPECT_EQ(ReadBytes(HALL_OF_FAME_FILE), ImageOf(next));
}

TEST_P(HallOfFameSaveFault, MakesNoFileWhereThereWasNone)
{
    InjectFault();
    Table table = FreshTable();
    EXPECT_EQ(WriteHallOfFameFile(HALL_OF_FAME_FILE, table.data()), 0);
    EXPECT_FALSE(fs::exists(HALL_OF_FAME_FILE));
    EXPECT_TRUE(Leftovers().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Steps, HallOfFameSaveFault,
    testing::Values(
        FaultCase{"file_refused",
                  [](FileService& f) {
                      // A read-only file (root opens any, so the refusal is injected).
                      f.openWrite = [](const char*) {
                          errno = EACCES;
                          return -1;
                      };
                  }},
        FaultCase{"no_new_file",
                  [](FileService& f) {
                      // A full disk: the temporary file cannot be made.
                      f.createNew = [](const char*, int) {
                          errno = ENOSPC;
                          return -1;
                      };
                  }},
        FaultCase{"write_fails_at_once", [](FileService& f) { f.write = [](int, long, const void*, long) -> long { return -1; }; }},
        FaultCase{"write_fails_part_way",
                  [](FileService& f) {
                      writeLimit = 120;
                      f.write = [](int file, long offset, const void* data, long size) -> long {
                          if (writeLimit == 0) return -1;  // the disk is full
                          const long now = std::min(size, writeLimit);
                          writeLimit -= now;
                          return PosixFiles().write(file, offset, data, now);
                      };
                  }},
        FaultCase{"write_puts_nothing", [](FileService& f) { f.write = [](int, long, const void*, long) -> long { return 0; }; }},
        FaultCase{"flush_fails", [](FileService& f) { f.flush = [](int) { return -1; }; }},
        FaultCase{"close_fails",
                  [](FileService& f) {
                      f.close = [](int file) {
                          PosixFiles().close(file);
                          return -1;
                      };
                  }},
        FaultCase{"rename_fails", [](FileService& f) { f.rename = [](const char*, const char*) { return -1; }; }}),
    [](const testing::TestParamInfo<FaultCase>& info) { return info.param.what; });

TEST_F(HallOfFameFileTest, ReadFailureLeavesTheTable)
{
    WriteBytes(HALL_OF_FAME_FILE, std::string(200, 'x'));
    FileService files = PosixFiles();
    files.read = [](int, void*, long) -> long { return -1; };
    UseFiles(files);
    Table table = FreshTable();
    EXPECT_EQ(ReadHallOfFameFile(HALL_OF_FAME_FILE, table.data()), 0);
    EXPECT_TRUE(SameTable(table, FreshTable()));
}

// A file that comes in small pieces reads the same as one read at once.
TEST_F(HallOfFameFileTest, ReadsInPieces)
{
    Table table = FreshTable();
    table[4].score = 10;
    ASSERT_EQ(WriteHallOfFameFile(HALL_OF_FAME_FILE, table.data()), 1);
    FileService files = PosixFiles();
    files.read = [](int file, void* buffer, long size) -> long { return PosixFiles().read(file, buffer, std::min(size, 7L)); };
    UseFiles(files);
    Table back = FreshTable();
    ASSERT_EQ(ReadHallOfFameFile(HALL_OF_FAME_FILE, back.data()), 1);
    EXPECT_TRUE(SameTable(back, table));
}

}  // namespace
