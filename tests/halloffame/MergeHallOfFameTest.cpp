// The table a save writes when a second copy has saved since this one last
// saw the file: the file's table with this copy's new rows entered into it.
#include "halloffame/HallOfFame.h"

#include "TableHelpers.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

// A table from its first rows as "name score" pairs; the rest "Guest" 0.
Table Rows(const std::string& rows)
{
    Table table = FreshTable();
    std::istringstream words(rows);
    std::string name;
    std::int32_t score = 0;
    for (std::size_t row = 0; words >> name >> score; ++row) {
        std::memset(table[row].name, 0, HALL_OF_FAME_NAME_SIZE);
        std::strcpy(table[row].name, name.c_str());
        table[row].score = score;
    }
    return table;
}

std::string Show(const Table& table)
{
    std::string shown;
    for (const HallOfFameEntry& row : table)
        if (row.score != 0) shown += std::string(shown.empty() ? "" : " ") + row.name + " " + std::to_string(row.score);
    return shown;
}

struct MergeCase {
    const char* what;
    const char* lastSeen;  // the table this copy last read or wrote
    const char* mine;      // its table now, its new rows entered
    const char* onDisk;    // what the other copies left in the file
    const char* merged;
};

class MergeHallOfFameCases : public testing::TestWithParam<MergeCase> {};

TEST_P(MergeHallOfFameCases, KeepsEveryCopysRows)
{
    const MergeCase& c = GetParam();
    Table table = Rows(c.mine);
    const Table lastSeen = Rows(c.lastSeen);
    const Table onDisk = Rows(c.onDisk);
    MergeHallOfFame(onDisk.data(), lastSeen.data(), table.data());
    EXPECT_EQ(Show(table), c.merged);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MergeHallOfFameCases,
    testing::Values(MergeCase{"other_above_mine", "Old 10", "Me 20 Old 10", "You 30 Old 10", "You 30 Me 20 Old 10"},
                    MergeCase{"other_below_mine", "Old 10", "Me 20 Old 10", "Old 10 You 5", "Me 20 Old 10 You 5"},
                    // The entry saved first stands higher among equal scores.
                    MergeCase{"equal_scores_mine_below", "", "Me 20", "You 20", "You 20 Me 20"},
                    MergeCase{"same_name_and_score_twice", "", "Ann 20", "Ann 20", "Ann 20 Ann 20"},
                    // Two rows of mine, the first save of them having failed.
                    MergeCase{"two_new_rows", "Old 10", "Me 30 Me 20 Old 10", "You 25 Old 10", "Me 30 You 25 Me 20 Old 10"},
                    MergeCase{"two_equal_new_rows_keep_their_order", "", "Me1 20 Me2 20", "You 20", "You 20 Me1 20 Me2 20"},
                    MergeCase{"mine_no_longer_good_enough",
                              "A 9 B 8 C 7 D 6 E 5 F 4 G 3 H 2 I 1 J 1",
                              "Me 2 A 9 B 8 C 7 D 6 E 5 F 4 G 3 H 2 I 1",
                              "A 9 B 8 C 7 D 6 E 5 F 4 G 3 H 2 Z 2 Y 2",
                              "A 9 B 8 C 7 D 6 E 5 F 4 G 3 H 2 Z 2 Y 2"},
                    // A file replaced by another altogether: my new rows go into it.
                    MergeCase{"file_replaced", "Old 10", "Me 20 Old 10", "X 50 Y 40", "X 50 Y 40 Me 20"},
                    MergeCase{"nothing_new_of_mine", "Old 10", "Old 10", "You 30 Old 10", "You 30 Old 10"}),
    [](const testing::TestParamInfo<MergeCase>& info) { return info.param.what; });

}  // namespace
