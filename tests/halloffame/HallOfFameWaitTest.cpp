// A neighbour holding the Hall of Fame file's lock for seconds (any program
// holding a flock on it, a second copy stopped in the middle of its save):
// the game goes on meanwhile, its new row in the table and the Top 10 at
// once, and the save waits for the lock, merges under it and only then counts
// as saved; both rows end on disk. A save still waiting at the program's end
// fails with its message after a bounded wait; a load at start waits without
// holding up the first paint. Neighbours are forked children on the real file.
#include "engine/GameState.h"
#include "halloffame/HallOfFameFile.h"
#include "halloffame/HighScore.h"
#include "platform/backends/headless/Headless.h"
#include "platform/files/PosixFiles.h"
#include "screen/Layout.h"
#include "tests/support/GameHarness.h"
#include "tests/support/ModalScript.h"

#include "ChildProcess.h"
#include "TableHelpers.h"
#include "FileBytes.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <string>
#include <sys/file.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto HOLD = std::chrono::seconds(8);

// A neighbour in a forked child; it writes one byte to ready once it holds
// the lock, and holds it HOLD long.
enum class Neighbour {
    FlockHolder,      // any program: open, flock, sleep, close
    CopyInItsRename,  // a second copy whose save stops before its rename
    CopyInItsFlush,   // a second copy whose save stops in its fsync
};

int ready[2];

void HoldThenRename(const char* from, const char* to, int& result)
{
    const char x = 'x';
    if (::write(ready[1], &x, 1) != 1) result = -1;
    std::this_thread::sleep_for(HOLD);
    if (result == 0) result = PosixFiles().rename(from, to);
}

int RunNeighbour(Neighbour kind)
{
    if (kind == Neighbour::FlockHolder) {
        const int file = ::open(HALL_OF_FAME_FILE, O_RDONLY);
        if (file < 0 || ::flock(file, LOCK_EX) != 0) return 10;
        const char x = 'x';
        if (::write(ready[1], &x, 1) != 1) return 11;
        std::this_thread::sleep_for(HOLD);
        return 0;
    }
    // The second copy: it read the file at its start, as the table seeded it,
    // and enters its own row.
    Table table = FreshTable();
    if (ReadHallOfFameFile(HALL_OF_FAME_FILE, table.data()) != 1) return 12;
    const Table seen = table;
    EnterHallOfFameRow(table.data(), "Nei", HALL_OF_FAME_NAME_SIZE, 500);
    FileService files = PosixFiles();
    if (kind == Neighbour::CopyInItsRename) {
        files.rename = [](const char* from, const char* to) {
            int result = 0;
            HoldThenRename(from, to, result);
            return result;
        };
    } else {
        files.flush = [](int file) {
            const char x = 'x';
            if (::write(ready[1], &x, 1) != 1) return -1;
            std::this_thread::sleep_for(HOLD);
            return PosixFiles().flush(file);
        };
    }
    UseFiles(files);
    return WriteHallOfFameFile(HALL_OF_FAME_FILE, table.data(), seen.data()) == 1 ? 0 : 13;
}

class HallOfFameWait : public testing::TestWithParam<Neighbour> {
protected:
    void SetUp() override
    {
        ASSERT_EQ(::pipe(ready), 0);
        for (int row = 0; row < HALL_OF_FAME_ROWS; ++row) SetRow(row, "Seed", 100 - row);
        ASSERT_EQ(SaveHallOfFame(game.Window()), 1);
        GameState.gameOver = 1;
    }
    void TearDown() override
    {
        ::close(ready[0]);
        ::close(ready[1]);
    }

    // Starts the neighbour and waits until it holds the lock.
    pid_t StartNeighbour(Neighbour kind)
    {
        const pid_t child = StartChild([kind] { return RunNeighbour(kind); });
        char x;
        EXPECT_EQ(::read(ready[0], &x, 1), 1);
        return child;
    }

    // The rows of the file with name, read as any reader would, without the lock.
    int RowsOnDisk(const char* name) const
    {
        const std::string bytes = ReadBytes(HALL_OF_FAME_FILE);
        std::uint8_t image[HALL_OF_FAME_IMAGE_SIZE];
        const int made = DecodeTextMode(
            reinterpret_cast<const std::uint8_t*>(bytes.data()), static_cast<int>(bytes.size()), image, HALL_OF_FAME_IMAGE_SIZE);
        Table table = FreshTable();
        ImageToTable(image, made, table.data());
        int count = 0;
        for (const HallOfFameEntry& row : table) count += std::strcmp(row.name, name) == 0;
        return count;
    }

    bool PanelShowsTable()
    {
        const RECT& p = ScreenLayout.topTenPanel;
        std::vector<std::uint32_t> before;
        for (int y = p.top; y < p.bottom; ++y)
            for (int x = p.left; x < p.right; ++x) before.push_back(game.Pixel(x, y));
        HDC dc = GetDC(game.Window());
        DrawTopTen(dc);
        ReleaseDC(game.Window(), dc);
        std::vector<std::uint32_t> after;
        for (int y = p.top; y < p.bottom; ++y)
            for (int x = p.left; x < p.right; ++x) after.push_back(game.Pixel(x, y));
        return before == after;
    }

    // A game that ended with score, the name typed and confirmed.
    void EndGame(std::int32_t score, const char* name)
    {
        GameState.score = score;
        ModalScript script({[name] { Type(name); }, PressEnter});
        script.FailWhenDone();
        OfferHallOfFame(game.Window());
        EXPECT_TRUE(script.Finished());
    }

    GameHarness game;
};

TEST_P(HallOfFameWait, TheGameGoesOnAndBothRowsEndOnDisk)
{
    const Neighbour kind = GetParam();
    const pid_t neighbour = StartNeighbour(kind);
    const auto started = Clock::now();
    EndGame(300, "Me");
    // The window is not held: the dialog's end comes back at once, the row is
    // in the table and the panel, not yet in the file.
    EXPECT_LT(Clock::now() - started, std::chrono::milliseconds(500));
    EXPECT_STREQ(HallOfFame[0].name, "Me");
    EXPECT_TRUE(PanelShowsTable());
    EXPECT_EQ(RowsOnDisk("Me"), 0);
    EXPECT_EQ(HallOfFameWaiting.savePending, 1);

    // A new game meanwhile: its card falls while the save waits.
    game.PressF1();
    ASSERT_EQ(GameState.gameOver, 0);
    int moves = 0;
    short lastTop = GameState.fallingRect.top;
    auto longest = Clock::duration::zero();
    auto last = Clock::now();
    int status = -1;
    while (status < 0) {
        game.Tick();
        if (GameState.fallingRect.top != lastTop) ++moves;
        lastTop = GameState.fallingRect.top;
        const auto now = Clock::now();
        longest = std::max(longest, now - last);
        last = now;
        const int mine = RowsOnDisk("Me");
        if (::waitpid(neighbour, &status, WNOHANG) == neighbour) break;
        status = -1;
        ASSERT_EQ(mine, 0) << "written while the neighbour held the lock";
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ASSERT_LT(Clock::now() - started, HOLD + std::chrono::seconds(10)) << "the neighbour does not end";
    }
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_GT(moves, 20) << "the card fell all the while";
    EXPECT_LT(longest, std::chrono::milliseconds(100)) << "no tick held up the game";

    // The lock is free: the next try saves, the neighbour's row kept.
    for (int i = 0; i < 20 && HallOfFameWaiting.savePending; ++i) game.Tick();
    EXPECT_EQ(HallOfFameWaiting.savePending, 0);
    EXPECT_EQ(RowsOnDisk("Me"), 1);
    EXPECT_EQ(RowsOnDisk("Nei"), kind == Neighbour::FlockHolder ? 0 : 1);
    if (kind != Neighbour::FlockHolder) {
        EXPECT_STREQ(HallOfFame[0].name, "Nei");
        EXPECT_STREQ(HallOfFame[1].name, "Me");
    }
    EXPECT_TRUE(PanelShowsTable());
}

INSTANTIATE_TEST_SUITE_P(Neighbours, HallOfFameWait,
                         testing::Values(Neighbour::FlockHolder, Neighbour::CopyInItsRename, Neighbour::CopyInItsFlush),
                         [](const testing::TestParamInfo<Neighbour>& info) {
                             switch (info.param) {
                             case Neighbour::FlockHolder:
                                 return "flock_holder";
                             case Neighbour::CopyInItsRename:
                                 return "second_copy_stopped_before_its_rename";
                             default:
                                 return "second_copy_stopped_in_its_fsync";
                             }
                         });

// The other order: this copy's save first, the second copy's after it, the
// second copy having read the file before this one saved.
TEST_F(HallOfFameWait, ASecondCopySavingAfterThisOneKeepsBothRows)
{
    Table table = FreshTable();
    ASSERT_EQ(ReadHallOfFameFile(HALL_OF_FAME_FILE, table.data()), 1);
    const Table seen = table;
    EndGame(300, "Me");
    EXPECT_EQ(HallOfFameWaiting.savePending, 0);
    EXPECT_EQ(RowsOnDisk("Me"), 1);
    EnterHallOfFameRow(table.data(), "Nei", HALL_OF_FAME_NAME_SIZE, 500);
    ASSERT_EQ(RunInChild([&] { return WriteHallOfFameFile(HALL_OF_FAME_FILE, table.data(), seen.data()) == 1 ? 0 : 1; }), 0);
    EXPECT_EQ(RowsOnDisk("Me"), 1);
    EXPECT_EQ(RowsOnDisk("Nei"), 1);
}

// The program ends with the save still waiting behind a neighbour who never
// lets go: a bounded wait more, then "File write failed.", the file as it was.
TEST_F(HallOfFameWait, ASaveStillWaitingAtTheEndSaysSo)
{
    const std::string before = ReadBytes(HALL_OF_FAME_FILE);
    const int holder = ::open(HALL_OF_FAME_FILE, O_RDONLY);
    ASSERT_EQ(::flock(holder, LOCK_EX), 0);
    EndGame(300, "Me");
    game.Tick(3);
    EXPECT_EQ(HallOfFameWaiting.savePending, 1);
    ModalScript script({PressEnter});
    const auto started = Clock::now();
    DestroyWindow(game.Window());
    game.Pump();
    const auto waited = Clock::now() - started;
    EXPECT_GT(waited, std::chrono::milliseconds(1500));
    EXPECT_LT(waited, std::chrono::seconds(6));
    ASSERT_EQ(script.Boxes().size(), 1u);
    EXPECT_EQ(script.Boxes()[0].text, "File write failed.");
    EXPECT_EQ(ReadBytes(HALL_OF_FAME_FILE), before);
    ::close(holder);
}

// At start the file is locked by a save in progress: the window shows at once
// with the fresh table, and the file's table once the lock is free, with a
// row entered meanwhile kept in it.
TEST(HallOfFameLoadWait, TheFirstPaintComesFirst)
{
    int holder = -1;
    const auto started = Clock::now();
    GameHarness game(1000, [&] {
        Table table = TableWith("Disk", 900);
        WriteBytes(HALL_OF_FAME_FILE, FileBytesOf(table));
        holder = ::open(HALL_OF_FAME_FILE, O_RDONLY);
        ASSERT_EQ(::flock(holder, LOCK_EX), 0);
    });
    EXPECT_LT(Clock::now() - started, std::chrono::milliseconds(500));
    EXPECT_TRUE(IsWindowVisible(game.Window()));
    EXPECT_EQ(HallOfFameWaiting.loadPending, 1);
    EXPECT_STREQ(HallOfFame[0].name, "Guest");
    GameState.gameOver = 1;
    GameState.score = 20;
    {
        ModalScript script({[] { Type("Early"); }, PressEnter});
        OfferHallOfFame(game.Window());
    }
    game.Tick(3);
    EXPECT_STREQ(HallOfFame[0].name, "Early");
    ::close(holder);
    for (int i = 0; i < 10 && (HallOfFameWaiting.loadPending || HallOfFameWaiting.savePending); ++i) game.Tick();
    EXPECT_EQ(HallOfFameWaiting.loadPending, 0);
    EXPECT_EQ(HallOfFameWaiting.savePending, 0);
    EXPECT_STREQ(HallOfFame[0].name, "Disk");
    EXPECT_STREQ(HallOfFame[1].name, "Early");
    Table onDisk = FreshTable();
    ASSERT_EQ(ReadHallOfFameFile(HALL_OF_FAME_FILE, onDisk.data()), 1);
    EXPECT_TRUE(SameTable(onDisk,
                          Table{HallOfFame[0],
                                HallOfFame[1],
                                HallOfFame[2],
                                HallOfFame[3],
                                HallOfFame[4],
                                HallOfFame[5],
                                HallOfFame[6],
                                HallOfFame[7],
                                HallOfFame[8],
                                HallOfFame[9]}));
}

}  // namespace
