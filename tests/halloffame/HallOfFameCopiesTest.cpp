// Two and three copies of the program entering scores at the same moment in
// one folder, as separate processes on a real file, round after round: every
// entry is kept, and the file is whole at every read.
#include "engine/GameState.h"
#include "halloffame/HallOfFame.h"
#include "halloffame/HighScore.h"
#include "platform/backends/headless/Headless.h"
#include "platform/files/PosixFiles.h"

#include "ChildProcess.h"
#include "TableHelpers.h"
#include "FileBytes.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <poll.h>
#include <set>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

struct CopiesCase {
    const char* what;
    int copies;
    bool inPlace;  // the copies may write the file but not its folder
    int rounds;
};

std::string EntryName(int copy, int round)
{
    return "c" + std::to_string(copy) + "r" + std::to_string(round);
}

// Round r's entries all score the same, above every earlier round's: each
// goes below the equal ones saved before it.
std::int32_t RoundScore(int round)
{
    return 1000 * (round + 1);
}

// One copy of the program: loads the table at start, then for each round it
// is told of, enters its score and saves, as the game's end does.
int RunCopy(int copy, int start, int done, bool inPlace)
{
    if (inPlace && !BecomeNobody()) return 100;
    headless::Install();
    UseFiles(PosixFiles());
    ResetHallOfFame();
    if (HallOfFameFileExists() != 1 || LoadHallOfFame(nullptr) != 1) return 101;
    int round = 0;
    while (::read(start, &round, sizeof round) == sizeof round) {
        GameState.score = RoundScore(round);
        std::snprintf(playerName, sizeof playerName, "%s", EntryName(copy, round).c_str());
        InsertHighScore();
        if (SaveHallOfFame(nullptr) != 1) return 102;
        // The table it shows now holds its own entry.
        bool shown = false;
        for (const HallOfFameEntry& row : HallOfFame) shown = shown || EntryName(copy, round) == row.name;
        if (!shown) return 103;
        if (::write(done, "x", 1) != 1) return 104;
    }
    return 0;
}

// The file's bytes, read under a shared lock when it is written in place.
std::string ReadFile(bool locked)
{
    const int file = ::open(HALL_OF_FAME_FILE, O_RDONLY);
    if (file < 0) return {};
    if (locked) ::flock(file, LOCK_SH);
    std::string bytes;
    char buffer[512];
    for (ssize_t got; (got = ::read(file, buffer, sizeof buffer)) > 0;) bytes.append(buffer, static_cast<std::size_t>(got));
    ::close(file);
    return bytes;
}

// A whole file: its bytes are exactly those a save writes for the table they hold.
bool Whole(const std::string& bytes, Table& table)
{
    std::uint8_t image[HALL_OF_FAME_IMAGE_SIZE];
    const int made =
        DecodeTextMode(reinterpret_cast<const std::uint8_t*>(bytes.data()), static_cast<int>(bytes.size()), image, HALL_OF_FAME_IMAGE_SIZE);
    if (made != HALL_OF_FAME_IMAGE_SIZE) return false;
    table = FreshTable();
    ImageToTable(image, made, table.data());
    return FileBytesOf(table) == bytes;
}

// After round r every entry is there: rows in groups of one round each, the
// newest round first, each group holding that round's entries in any order.
std::string MissingEntries(const Table& table, int copies, int round)
{
    for (int group = 0; group * copies < HALL_OF_FAME_ROWS; ++group) {
        const int r = round - group;
        std::set<std::string> expected, found;
        for (int copy = 0; copy < copies; ++copy) expected.insert(r >= 0 ? EntryName(copy, r) : "Guest");
        for (int row = group * copies; row < std::min(HALL_OF_FAME_ROWS, (group + 1) * copies); ++row) {
            const HallOfFameEntry& entry = table[static_cast<std::size_t>(row)];
            if (entry.score != (r >= 0 ? RoundScore(r) : 0) || expected.count(entry.name) == 0 ||
                (r >= 0 && !found.insert(entry.name).second))
                return "row " + std::to_string(row) + " holds " + entry.name + " " + std::to_string(entry.score) + " after round " +
                       std::to_string(round);
        }
    }
    return {};
}

class HallOfFameCopies : public testing::TestWithParam<CopiesCase> {
protected:
    TestDirectory directory;
};

TEST_P(HallOfFameCopies, KeepEveryEntry)
{
    const CopiesCase& c = GetParam();
    if (c.inPlace && !CanBecomeNobody()) GTEST_SKIP() << "needs root to take an ordinary user's part";
    WriteBytes(HALL_OF_FAME_FILE, FileBytesOf(FreshTable()));
    if (c.inPlace) {
        // The folder is root's alone; the file may be written by the user.
        ASSERT_EQ(::chmod(".", 0755), 0);
        ASSERT_EQ(::chown(HALL_OF_FAME_FILE, NOBODY, NOBODY), 0);
    }

    std::vector<int> starts, dones;
    std::vector<pid_t> children;
    for (int copy = 0; copy < c.copies; ++copy) {
        int start[2], done[2];
        ASSERT_EQ(::pipe(start), 0);
        ASSERT_EQ(::pipe(done), 0);
        children.push_back(StartChild([&, copy] {
            for (int other : starts) ::close(other);
            ::close(start[1]);
            ::close(done[0]);
            return RunCopy(copy, start[0], done[1], c.inPlace);
        }));
        ::close(start[0]);
        ::close(done[1]);
        starts.push_back(start[1]);
        dones.push_back(done[0]);
    }

    std::string fault;
    long reads = 0;
    for (int round = 0; round < c.rounds && fault.empty(); ++round) {
        for (int start : starts)
            if (::write(start, &round, sizeof round) != sizeof round) fault = "a copy is gone";
        // While the copies save, the file is read again and again.
        std::vector<pollfd> waiting;
        for (int done : dones) waiting.push_back({done, POLLIN, 0});
        int finished = 0;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (fault.empty() && finished < c.copies) {
            Table table;
            const std::string bytes = ReadFile(c.inPlace);
            ++reads;
            if (!Whole(bytes, table))
                fault = "in round " + std::to_string(round) + " a read found " + std::to_string(bytes.size()) +
                        " bytes that are not a whole table";
            if (::poll(waiting.data(), waiting.size(), 1) > 0) {
                for (pollfd& w : waiting) {
                    char x;
                    if ((w.revents & (POLLIN | POLLHUP)) == 0) continue;
                    if (::read(w.fd, &x, 1) != 1) fault = "a copy ended in round " + std::to_string(round);
                    w.fd = -1;  // done with this round
                    ++finished;
                }
            }
            if (std::chrono::steady_clock::now() > deadline) fault = "round " + std::to_string(round) + " did not finish";
        }
        Table table;
        if (fault.empty() && !Whole(ReadFile(c.inPlace), table)) fault = "the file is not whole after round " + std::to_string(round);
        if (fault.empty()) fault = MissingEntries(table, c.copies, round);
    }
    for (int start : starts) ::close(start);  // the copies end
    for (std::size_t copy = 0; copy < children.size(); ++copy) {
        if (!fault.empty()) ::kill(children[copy], SIGKILL);
        const int status = WaitForChild(children[copy]);
        EXPECT_TRUE(!fault.empty() || status == 0) << "copy " << copy << " ended with " << status;
        ::close(dones[copy]);
    }
    EXPECT_EQ(fault, "");
    RecordProperty("reads", static_cast<int>(reads));
    if (c.inPlace) {
        struct stat info {};
        ::stat(HALL_OF_FAME_FILE, &info);
        EXPECT_EQ(info.st_uid, NOBODY) << "the file written in place stays the user's";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, HallOfFameCopies,
                         testing::Values(CopiesCase{"two", 2, false, 150}, CopiesCase{"three", 3, false, 150},
                                         CopiesCase{"three_in_place", 3, true, 150}),
                         [](const testing::TestParamInfo<CopiesCase>& info) { return info.param.what; });

}  // namespace
