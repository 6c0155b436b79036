// The replays folder: every finished game kept as a file, the Top 10's rows
// linked to theirs even as they move down, the newest 100 and the linked ones
// kept, two copies saving at once both keeping their links, a failed write
// said once while the game goes on.
#include "engine/GameState.h"
#include "halloffame/HallOfFame.h"
#include "platform/Files.h"
#include "platform/files/PosixFiles.h"
#include "replay/DealCode.h"
#include "replay/Recording.h"
#include "replay/ReplayStore.h"
#include "tests/replay/ReplayPlay.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

namespace {

Replay Game(const char* name, std::int32_t score, std::int64_t startedAt)
{
    Replay replay;
    replay.name = name;
    replay.score = score;
    replay.startedAt = startedAt;
    replay.seed = static_cast<std::uint16_t>(startedAt);
    replay.ticks = 10;
    return replay;
}

// A game that ended: entered into the table (when it beats row 10) and kept.
std::string Finish(const Replay& replay)
{
    const bool entered = replay.score > HallOfFame[HALL_OF_FAME_ROWS - 1].score;
    if (entered) EnterHallOfFameRow(HallOfFame, replay.name.c_str(), static_cast<int>(replay.name.size()) + 1, replay.score);
    std::string file;
    EXPECT_TRUE(KeepReplay(replay, entered, &file));
    return "replays/" + file;
}

std::size_t ReplaysOnDisk()
{
    std::size_t n = 0;
    for (const auto& entry : std::filesystem::directory_iterator("replays")) n += entry.path().extension() == ".hsr";
    return n;
}

class ReplayStore : public ::testing::Test {
protected:
    GameHarness game;
};

TEST_F(ReplayStore, RowsKeepTheirReplaysAsTheyMoveDown)
{
    MakeFreshHallOfFame(HallOfFame);
    const std::string ann = Finish(Game("Ann", 100, 1798156800));
    EXPECT_EQ(RowReplayFiles()[0], ann);
    const std::string bob = Finish(Game("Bob", 300, 1798156801));
    const std::string ann2 = Finish(Game("Ann", 100, 1798156802));  // the same name and score again
    const std::vector<std::string> rows = RowReplayFiles();
    EXPECT_EQ(rows[0], bob);
    EXPECT_EQ(rows[1], ann) << "the row entered first stands higher, with its own game";
    EXPECT_EQ(rows[2], ann2);
    EXPECT_EQ(rows[3], "") << "a Guest row has no replay";
    Replay read;
    std::vector<unsigned char> bytes;
    std::string reason;
    ASSERT_TRUE(ReadWholeFile(rows[0].c_str(), bytes, 1 << 20));
    ASSERT_TRUE(ReadReplay(bytes.data(), bytes.size(), read, reason)) << reason;
    EXPECT_EQ(read.name, "Bob");
    EXPECT_EQ(read.score, 300);
}

TEST_F(ReplayStore, TheNewestHundredAndTheTablesGamesAreKept)
{
    MakeFreshHallOfFame(HallOfFame);
    const std::string first = Finish(Game("Old", 50, 1798000000));  // enters the table
    std::vector<std::string> others;
    for (int i = 1; i <= REPLAYS_KEPT + 5; ++i) others.push_back(Finish(Game("Guest", 0, 1798000000 + i)));  // do not
    EXPECT_EQ(ReplaysOnDisk(), static_cast<std::size_t>(REPLAYS_KEPT + 1));
    EXPECT_TRUE(std::filesystem::exists(first)) << "a row's replay stays, however old";
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(std::filesystem::exists(others[static_cast<std::size_t>(i)])) << i;
    EXPECT_TRUE(std::filesystem::exists(others.back()));
    EXPECT_EQ(RowReplayFiles()[0], first);

    // Ten better games push the old row out of the table: its link goes, and
    // its file with the next prune, being no longer among the newest.
    for (int i = 0; i < HALL_OF_FAME_ROWS; ++i) Finish(Game("Better", 1000 + i, 1798100000 + i));
    EXPECT_FALSE(std::filesystem::exists(first));
    EXPECT_EQ(ReadReplayLinks().size(), static_cast<std::size_t>(HALL_OF_FAME_ROWS));
}

TEST_F(ReplayStore, TwoGamesOfOneSecondAndDealGetTwoFiles)
{
    MakeFreshHallOfFame(HallOfFame);
    const std::string a = Finish(Game("Guest", 0, 1798156800));
    const std::string b = Finish(Game("Guest", 0, 1798156800));
    EXPECT_NE(a, b);
    EXPECT_EQ(a, "replays/20261225-000000-" + a.substr(a.size() - 8));
    EXPECT_TRUE(std::filesystem::exists(a) && std::filesystem::exists(b));
}

// Two copies of the game saving in one folder at once, as two processes: the
// second copy's save is let go while the first is putting its new index in
// place, and the first goes on once the second has ended or has come to the
// index's lock. Both rows' links must be in the index after.
struct TwoCopiesCase {
    const char* what;
    bool indexBefore;   // an older game's link in the index already
    bool tablesMerged;  // each copy's table holds both rows, else only its own
};

const TwoCopiesCase TWO_COPIES[] = {
    {"first saves in the folder", false, true},
    {"neither copy has read the other's row yet", true, false},
};

int goPipe[2];    // the first copy lets the second go
int notePipe[2];  // the second tells it comes to the lock (or ends: the pipe closes)

int LetTheSecondCopyGo(const char* from, const char* to)
{
    if (std::strcmp(to, REPLAY_INDEX) == 0 && goPipe[1] >= 0) {
        const char go = 'g';
        EXPECT_EQ(write(goPipe[1], &go, 1), 1);
        close(goPipe[1]);
        goPipe[1] = -1;
        char note = 0;
        const ssize_t told = read(notePipe[0], &note, 1);  // 0: the second copy ended without the lock
        EXPECT_GE(told, 0);
    }
    return PosixFiles().rename(from, to);
}

int NoteTheLock(int file, const char* path, int exclusive)
{
    const char note = 'L';
    if (write(notePipe[1], &note, 1) != 1) return 0;
    return PosixFiles().lock(file, path, exclusive);
}

class TwoCopies : public ::testing::TestWithParam<TwoCopiesCase> {
protected:
    GameHarness game;
};

TEST_P(TwoCopies, SavingAtOnceKeepBothLinks)
{
    const TwoCopiesCase& c = GetParam();
    MakeFreshHallOfFame(HallOfFame);
    std::string older;
    if (c.indexBefore) older = Finish(Game("Old", 5, 1798150000));
    const Replay ann = Game("Ann", 30, 1798156800);
    const Replay bob = Game("Bob", 20, 1798156801);
    if (c.tablesMerged) {
        EnterHallOfFameRow(HallOfFame, "Ann", 4, 30);
        EnterHallOfFameRow(HallOfFame, "Bob", 4, 20);
    }
    ASSERT_EQ(pipe(goPipe), 0);
    ASSERT_EQ(pipe(notePipe), 0);
    const pid_t second = fork();
    ASSERT_GE(second, 0);
    if (second == 0) {
        close(goPipe[1]);
        close(notePipe[0]);
        char go = 0;
        if (read(goPipe[0], &go, 1) != 1) _exit(3);
        if (!c.tablesMerged) EnterHallOfFameRow(HallOfFame, "Bob", 4, 20);
        FileService files = PosixFiles();
        files.lock = NoteTheLock;
        UseFiles(files);
        _exit(KeepReplay(bob, true) ? 0 : 1);
    }
    close(goPipe[0]);
    close(notePipe[1]);
    if (!c.tablesMerged) EnterHallOfFameRow(HallOfFame, "Ann", 4, 30);
    FileService files = PosixFiles();
    files.rename = LetTheSecondCopyGo;
    UseFiles(files);
    std::string annFile;
    const bool kept = KeepReplay(ann, true, &annFile);
    UseFiles(PosixFiles());
    int status = 0;
    ASSERT_EQ(waitpid(second, &status, 0), second);
    close(notePipe[0]);
    EXPECT_TRUE(kept);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the second copy's save failed";
    if (!c.tablesMerged) EnterHallOfFameRow(HallOfFame, "Bob", 4, 20);  // the other's row read at last
    const std::vector<std::string> rows = RowReplayFiles();
    EXPECT_EQ(rows[0], "replays/" + annFile) << "the first copy's link was dropped by the second";
    EXPECT_NE(rows[1], "") << "the second copy's link was lost";
    EXPECT_NE(rows[1], rows[0]);
    if (c.indexBefore) {
        EXPECT_EQ(rows[2], older);
    }
    EXPECT_EQ(ReadReplayLinks().size(), c.indexBefore ? 3u : 2u);
}

INSTANTIATE_TEST_SUITE_P(Table, TwoCopies, ::testing::ValuesIn(TWO_COPIES), [](const auto& info) { return RowTestName(info.param.what); });

TEST_F(ReplayStore, AFinishedGameIsKeptAndAFailedWriteIsSaidOnce)
{
    PlayedGame played;
    ASSERT_TRUE(PlayRecordedGame(game, 10, 31337, 8, played));
    ASSERT_EQ(ReplaysOnDisk(), 1u);
    const auto file = std::filesystem::directory_iterator("replays")->path();
    std::vector<unsigned char> bytes;
    ASSERT_TRUE(ReadWholeFile(("replays/" + file.filename().string()).c_str(), bytes, 1 << 20));
    EXPECT_EQ(bytes, WriteReplay(played.replay));

    FileService failing = PosixFiles();
    failing.rename = [](const char*, const char*) { return -1; };
    UseFiles(failing);
    ASSERT_TRUE(PlayRecordedGame(game, 10, 4711, 9, played));
    EXPECT_EQ(played.boxTexts, std::vector<std::string>{"Replay write failed."});
    EXPECT_EQ(ReplaysOnDisk(), 1u);
    game.PressF1();
    game.Tick(3);
    EXPECT_EQ(GameState.gameOver, 0) << "the game goes on";
}

// A replay's file name: its start's UTC date and time, zero-padded, then its
// deal's code.
TEST(ReplayFileNameTest, DateAndTimeZeroPaddedThenTheDeal)
{
    struct Case {
        std::int64_t startedAt;
        const char* dateAndTime;
    };
    const Case cases[] = {
        {0, "19700101-000000"},
        {5, "19700101-000005"},
        {-1, "19691231-235959"},  // before 1970: the day's time still counts up from midnight
        {1766664367, "20251225-120607"},
    };
    for (const Case& c : cases) {
        Replay replay;
        replay.startedAt = c.startedAt;
        replay.seed = 4321;
        EXPECT_EQ(ReplayFileName(replay), std::string(c.dateAndTime) + "-" + DealCodeOf(4321) + ".hsr") << c.startedAt;
    }
}

}  // namespace
