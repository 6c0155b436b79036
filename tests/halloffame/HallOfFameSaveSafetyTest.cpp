// The save where the file system is not friendly: permissions as an ordinary
// user, links, links and pipes planted at the names a save uses, temporary
// files left by killed saves, and a file size limit.
#include "halloffame/HallOfFameFile.h"

#include "ChildProcess.h"
#include "TableHelpers.h"
#include "FileBytes.h"
#include "platform/files/PosixFiles.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <set>
#include <string>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// A table the tests save over an old one: its file is shorter (the old one
// holds scores of 10, each a byte more), so a file cut short or mixed shows.
const Table OLD = [] {
    Table table = TableWith("Old", 10);
    table[1].score = 10;
    return table;
}();
const Table NEW = TableWith("New", 500);

struct stat StatOf(const fs::path& path)
{
    struct stat info {};
    ::lstat(path.c_str(), &info);
    return info;
}

// Every name under the current folder, folders and links included.
std::set<std::string> Names()
{
    std::set<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(".")) names.insert(entry.path().lexically_normal().string());
    return names;
}

class HallOfFameSafety : public testing::Test {
protected:
    // A pipe opened by mistake would hold the test for ever: fail it instead.
    void SetUp() override
    {
        UseFiles(PosixFiles());
        ::alarm(20);
    }
    void TearDown() override
    {
        ::alarm(0);
        UseFiles(PosixFiles());
    }

    TestDirectory directory;
};

// The permission cases, each run as an ordinary user in the folder "scores".
struct PermissionCase {
    const char* what;
    bool folderWritable;  // the folder belongs to the user and may be written; else root's
    int fileMode;         // -1: no file
    bool fileOwned;       // the file belongs to the user; else to root
    int opens;            // HallOfFameFileOpens as the user
    int saved;            // WriteHallOfFameFile as the user
    bool inPlace;         // the saved file is the old one rewritten
};

class HallOfFamePermissions : public HallOfFameSafety, public testing::WithParamInterface<PermissionCase> {};

TEST_P(HallOfFamePermissions, SaveAsAnOrdinaryUser)
{
    if (!CanBecomeNobody()) GTEST_SKIP() << "needs root to take an ordinary user's part";
    const PermissionCase& c = GetParam();
    ASSERT_EQ(::chmod(".", 0755), 0);
    fs::create_directory("scores");
    const fs::path file = "scores/Handstack.scr";
    if (c.fileMode >= 0) {
        WriteBytes(file, FileBytesOf(OLD));
        ASSERT_EQ(::chmod(file.c_str(), static_cast<mode_t>(c.fileMode)), 0);
        if (c.fileOwned) {
            ASSERT_EQ(::chown(file.c_str(), NOBODY, NOBODY), 0);
        }
    }
    if (c.folderWritable) {
        ASSERT_EQ(::chown("scores", NOBODY, NOBODY), 0);
    }
    const struct stat before = StatOf(file);

    const int status = RunInChild([] {
        ::umask(022);
        if (::chdir("scores") != 0 || !BecomeNobody()) return 100;
        const int opens = HallOfFameFileOpens(HALL_OF_FAME_FILE);
        Table table = NEW;
        return 10 * opens + WriteHallOfFameFile(HALL_OF_FAME_FILE, table.data());
    });
    EXPECT_EQ(status, 10 * c.opens + c.saved);

    const std::set<std::string> expectNames =
        c.fileMode >= 0 || c.saved ? std::set<std::string>{"scores", file.string()} : std::set<std::string>{"scores"};
    EXPECT_EQ(Names(), expectNames) << "nothing left beside the file";
    if (c.saved == 0) {
        if (c.fileMode >= 0) {
            EXPECT_EQ(ReadBytes(file), FileBytesOf(OLD));
        }
    } else {
        EXPECT_EQ(ReadBytes(file), FileBytesOf(NEW));
    }
    if (c.fileMode >= 0 || c.saved) {
        const struct stat after = StatOf(file);
        EXPECT_TRUE(S_ISREG(after.st_mode));
        EXPECT_EQ(after.st_mode & 07777, c.fileMode >= 0 ? static_cast<mode_t>(c.fileMode) : 0644u);
        if (c.saved && c.fileMode >= 0) {
            EXPECT_EQ(after.st_ino == before.st_ino, c.inPlace) << "written in place, or replaced";
        }
        if (c.fileMode >= 0) {
            EXPECT_EQ(after.st_uid, before.st_uid);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, HallOfFamePermissions,
                         testing::Values(
                             // A file no one may read is not there for the existence test, and still
                             // may not be replaced: its scores stay.
                             PermissionCase{"mode_000", true, 0, true, 0, 0, false},
                             PermissionCase{"read_only_file", true, 0444, true, 1, 0, false},
                             PermissionCase{"mode_kept", true, 0640, true, 1, 1, false},
                             PermissionCase{"write_only_file", true, 0222, true, 0, 1, false},
                             PermissionCase{"own_file_in_read_only_folder", false, 0644, true, 1, 1, true},
                             PermissionCase{"shared_file_of_another_user", false, 0666, false, 1, 1, true},
                             PermissionCase{"read_only_file_and_folder", false, 0644, false, 1, 0, false},
                             PermissionCase{"no_file_read_only_folder", false, -1, false, 0, 0, false},
                             PermissionCase{"no_file_writable_folder", true, -1, false, 0, 1, false}),
                         [](const testing::TestParamInfo<PermissionCase>& info) { return info.param.what; });

// Links at the file's name: the save writes through them, into the folder of
// the file they lead to, and leaves them links.
struct LinkCase {
    const char* what;
    void (*make)();
    const char* real;  // where the table ends up; nullptr when the save must fail
};

class HallOfFameLinks : public HallOfFameSafety, public testing::WithParamInterface<LinkCase> {};

TEST_P(HallOfFameLinks, WritesThroughTheLink)
{
    const LinkCase& c = GetParam();
    fs::create_directory("elsewhere");
    WriteBytes("elsewhere/Real.scr", FileBytesOf(OLD));
    ASSERT_EQ(::chmod("elsewhere/Real.scr", 0604), 0);
    ASSERT_EQ(::mkfifo("elsewhere/pipe", 0644), 0);
    c.make();
    const std::set<std::string> before = Names();
    const bool existed = c.real != nullptr && fs::exists(c.real);

    EXPECT_EQ(HallOfFameFileOpens(HALL_OF_FAME_FILE), existed ? 1 : 0);
    Table table = NEW;
    EXPECT_EQ(WriteHallOfFameFile(HALL_OF_FAME_FILE, table.data()), c.real != nullptr ? 1 : 0);

    EXPECT_TRUE(fs::is_symlink(HALL_OF_FAME_FILE));
    std::set<std::string> expected = before;
    if (c.real != nullptr) {
        expected.insert(fs::path(c.real).lexically_normal().string());
        EXPECT_EQ(ReadBytes(c.real), FileBytesOf(NEW));
        if (existed) {
            EXPECT_EQ(StatOf(c.real).st_mode & 0777, 0604u);
        }
        Table back = FreshTable();
        EXPECT_EQ(ReadHallOfFameFile(HALL_OF_FAME_FILE, back.data()), 1);
        EXPECT_TRUE(SameTable(back, NEW));
    }
    if (c.real == nullptr || std::string(c.real) != "elsewhere/Real.scr") {
        EXPECT_EQ(ReadBytes("elsewhere/Real.scr"), FileBytesOf(OLD));
    }
    EXPECT_TRUE(fs::is_fifo("elsewhere/pipe"));
    EXPECT_EQ(Names(), expected) << "nothing left behind in either folder";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HallOfFameLinks,
    testing::Values(
        LinkCase{"relative", [] { fs::create_symlink("elsewhere/Real.scr", HALL_OF_FAME_FILE); }, "elsewhere/Real.scr"},
        LinkCase{"absolute", [] { fs::create_symlink(fs::absolute("elsewhere/Real.scr"), HALL_OF_FAME_FILE); }, "elsewhere/Real.scr"},
        LinkCase{"chain",
                 [] {
                     fs::create_symlink("hop", HALL_OF_FAME_FILE);
                     fs::create_symlink("elsewhere/Real.scr", "hop");
                 },
                 "elsewhere/Real.scr"},
        // A relative link means a name in the link's own folder.
        LinkCase{"relative_to_its_folder",
                 [] {
                     fs::create_symlink("elsewhere/hop", HALL_OF_FAME_FILE);
                     fs::create_symlink("Real.scr", "elsewhere/hop");
                 },
                 "elsewhere/Real.scr"},
        LinkCase{"to_a_file_yet_to_be_made", [] { fs::create_symlink("elsewhere/New.scr", HALL_OF_FAME_FILE); }, "elsewhere/New.scr"},
        LinkCase{"to_a_pipe", [] { fs::create_symlink("elsewhere/pipe", HALL_OF_FAME_FILE); }, nullptr},
        LinkCase{"to_a_folder", [] { fs::create_symlink("elsewhere", HALL_OF_FAME_FILE); }, nullptr},
        LinkCase{"loop", [] { fs::create_symlink(HALL_OF_FAME_FILE, HALL_OF_FAME_FILE); }, nullptr}),
    [](const testing::TestParamInfo<LinkCase>& info) { return info.param.what; });

unsigned long long nextNumber;

// Whatever is planted at the names the save may take for its temporary file
// is passed over and left as it is; nothing is written through it.
TEST_F(HallOfFameSafety, PlantedNamesArePassedOver)
{
    Table old = OLD;
    ASSERT_EQ(WriteHallOfFameFile(HALL_OF_FAME_FILE, old.data()), 1);
    fs::create_directory("elsewhere");
    WriteBytes("elsewhere/victim", "precious");
    auto temp = [](unsigned long long number) {
        char name[256];
        TempFilePath(HALL_OF_FAME_FILE, number, name, sizeof name);
        return std::string(name);
    };
    fs::create_symlink(fs::absolute("elsewhere/victim"), temp(1));
    ASSERT_EQ(::mkfifo(temp(2).c_str(), 0644), 0);
    fs::create_directory(temp(3));
    fs::create_symlink("elsewhere/nothing", temp(4));  // would be made through the link
    WriteBytes(temp(5), "someone's");
    // The name the first round's save took, predictable from the process id.
    const std::string byPid = std::string(HALL_OF_FAME_FILE) + "." + std::to_string(::getpid()) + ".tmp";
    fs::create_symlink(fs::absolute("elsewhere/victim"), byPid);
    const std::set<std::string> planted = Names();

    nextNumber = 0;
    FileService files = PosixFiles();
    files.randomNumber = [] { return ++nextNumber; };
    UseFiles(files);
    Table table = NEW;
    ASSERT_EQ(WriteHallOfFameFile(HALL_OF_FAME_FILE, table.data()), 1);
    EXPECT_EQ(nextNumber, 6u);
    EXPECT_EQ(ReadBytes(HALL_OF_FAME_FILE), FileBytesOf(NEW));
    EXPECT_EQ(ReadBytes("elsewhere/victim"), "precious");
    EXPECT_FALSE(fs::exists("elsewhere/nothing"));
    EXPECT_TRUE(fs::is_fifo(temp(2)));
    EXPECT_TRUE(fs::is_directory(temp(3)));
    EXPECT_EQ(ReadBytes(temp(5)), "someone's");
    EXPECT_EQ(Names(), planted);

    // Every name it tries taken: the save fails and harms nothing.
    files.randomNumber = [] { return 3ULL; };
    UseFiles(files);
    Table later = TableWith("Later", 9);
    EXPECT_EQ(WriteHallOfFameFile(HALL_OF_FAME_FILE, later.data()), 0);
    EXPECT_EQ(ReadBytes(HALL_OF_FAME_FILE), FileBytesOf(NEW));
    EXPECT_EQ(Names(), planted);
}

// Temporary files of killed saves are removed once they are certainly stale;
// nothing else is, whatever its name.
TEST_F(HallOfFameSafety, StaleTemporaryFilesAreRemoved)
{
    enum Kind { FILE, LINK, PIPE, FOLDER };
    struct Planted {
        const char* name;
        Kind kind;
        bool old;     // last changed two minutes ago
        bool locked;  // held by a copy still writing it
        bool removed;
    };
    const Planted planted[] = {
        {"Handstack.scr.k1lled0ne0000.tmp", FILE, true, false, true},
        {"Handstack.scr.4242.tmp", FILE, true, false, true},  // the first round's name
        {"Handstack.scr.wr1ting000000.tmp", FILE, true, true, false},
        {"Handstack.scr.fresh00000000.tmp", FILE, false, false, false},
        {"Handstack.scr.l1nk00000000a.tmp", LINK, true, false, false},
        {"Handstack.scr.p1pe00000000a.tmp", PIPE, true, false, false},
        {"Handstack.scr.f0lder000000a.tmp", FOLDER, true, false, false},
        // A player's own files beside it, whatever their age.
        {"Handstack.scr.backup.tmp", FILE, true, false, false},
        {"Handstack.scr.not-ours.tmp", FILE, true, false, false},
        {"Handstack.scr.notes.txt", FILE, true, false, false},
        {"Other.scr.k1lled0ne0000.tmp", FILE, true, false, false},
    };
    WriteBytes("victim", "precious");
    int lockHolder = -1;
    for (const Planted& p : planted) {
        if (p.kind == FILE)
            WriteBytes(p.name, "left");
        else if (p.kind == LINK)
            fs::create_symlink("victim", p.name);
        else if (p.kind == PIPE) {
            ASSERT_EQ(::mkfifo(p.name, 0644), 0);
        } else {
            fs::create_directory(p.name);
        }
        const timespec times[2] = {{::time(nullptr) - 120, 0}, {::time(nullptr) - 120, 0}};
        if (p.old) {
            ASSERT_EQ(::utimensat(AT_FDCWD, p.name, times, AT_SYMLINK_NOFOLLOW), 0);
        }
        if (p.locked) {
            lockHolder = ::open(p.name, O_RDONLY);
            ASSERT_EQ(::flock(lockHolder, LOCK_EX), 0);
        }
    }

    Table table = NEW;
    ASSERT_EQ(WriteHallOfFameFile(HALL_OF_FAME_FILE, table.data()), 1);
    for (const Planted& p : planted) EXPECT_EQ(!fs::exists(fs::symlink_status(p.name)), p.removed) << p.name;
    EXPECT_EQ(ReadBytes("victim"), "precious");
    ::close(lockHolder);
}

// A neighbour who holds the file's lock and never lets go: a load waits a
// little and reads all the same; a save that may wait fails after a little
// and leaves the file, and one that may not wait says so at once. No save is
// ever made without the lock, which would lose the neighbour's rows.
TEST_F(HallOfFameSafety, LockHeldForEverStopsNothing)
{
    WriteBytes(HALL_OF_FAME_FILE, FileBytesOf(OLD));
    const int neighbour = ::open(HALL_OF_FAME_FILE, O_RDONLY);
    ASSERT_EQ(::flock(neighbour, LOCK_EX), 0);
    Table table = FreshTable();
    EXPECT_EQ(ReadHallOfFameFile(HALL_OF_FAME_FILE, table.data()), 1);
    EXPECT_TRUE(SameTable(table, OLD));
    table = FreshTable();
    EXPECT_EQ(TryReadHallOfFameFile(HALL_OF_FAME_FILE, table.data()), HALL_OF_FAME_BUSY);
    EXPECT_TRUE(SameTable(table, FreshTable()));
    Table seen = FreshTable();  // as if a second copy had saved OLD since
    Table mine = NEW;
    EXPECT_EQ(WriteHallOfFameFile(HALL_OF_FAME_FILE, mine.data(), seen.data()), 0);
    HallOfFameMark mark{1, {}};
    std::memcpy(mark.rows, seen.data(), sizeof mark.rows);
    EXPECT_EQ(TryWriteHallOfFameFile(HALL_OF_FAME_FILE, mine.data(), &mark), HALL_OF_FAME_BUSY);
    EXPECT_TRUE(SameTable(mine, NEW));
    EXPECT_EQ(ReadBytes(HALL_OF_FAME_FILE), FileBytesOf(OLD));
    EXPECT_EQ(Names(), (std::set<std::string>{HALL_OF_FAME_FILE}));
    ::close(neighbour);
}

// A file size limit: the save fails like any other, the program is not killed
// by SIGXFSZ, and the old file stays whole, also when written in place.
struct LimitCase {
    const char* what;
    rlim_t limit;
    bool oldFile;
    bool scoreTen;  // the new table needs 201 bytes
    bool inPlace;   // the folder takes no new file
    int saved;
};

class HallOfFameSizeLimit : public HallOfFameSafety, public testing::WithParamInterface<LimitCase> {};

TEST_P(HallOfFameSizeLimit, IsAWriteFailure)
{
    const LimitCase& c = GetParam();
    if (c.oldFile) WriteBytes(HALL_OF_FAME_FILE, FileBytesOf(OLD));
    const int status = RunInChild([&c] {
        if (c.inPlace) {
            FileService files = PosixFiles();
            files.createNew = [](const char*, int) {
                errno = EACCES;
                return -1;
            };
            UseFiles(files);
        }
        const rlimit limit{c.limit, RLIM_INFINITY};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 100;
        Table table = NEW;
        if (c.scoreTen) table[5].score = 10;
        const int saved = WriteHallOfFameFile(HALL_OF_FAME_FILE, table.data());
        // The program's own handling of the signal is as it was.
        struct sigaction now {};
        ::sigaction(SIGXFSZ, nullptr, &now);
        return now.sa_handler == SIG_DFL ? saved : 101;
    });
    EXPECT_EQ(status, c.saved) << "128 + " << SIGXFSZ << " is death by SIGXFSZ";
    if (c.saved == 1) {
        EXPECT_EQ(ReadBytes(HALL_OF_FAME_FILE).size(), c.scoreTen ? 201u : 200u);
    } else if (c.oldFile) {
        EXPECT_EQ(ReadBytes(HALL_OF_FAME_FILE), FileBytesOf(OLD));
    }
    EXPECT_EQ(Names(), c.oldFile || c.saved ? std::set<std::string>{HALL_OF_FAME_FILE} : std::set<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HallOfFameSizeLimit,
    testing::Values(LimitCase{"zero_first_start", 0, false, false, false, 0}, LimitCase{"limit_100", 100, true, false, false, 0},
                    LimitCase{"a_byte_short", 200, true, true, false, 0}, LimitCase{"just_enough", 200, true, false, false, 1},
                    LimitCase{"limit_100_in_place", 100, true, false, true, 0}, LimitCase{"enough_in_place", 400, true, true, true, 1}),
    [](const testing::TestParamInfo<LimitCase>& info) { return info.param.what; });

}  // namespace
